// The server databases' windows offscreen: captions, bold labels and buttons, the key dialog's check through real
// typing and clicks, and the unit list showing the list query's rows and handing the chosen unit to its model.
#include <gtest/gtest.h>

#include "../oracle/plan_db_fixture.h"
#include "datasources_oracle_gui/OracleOkna.h"
#include "platform/cz.h"
#include "platform_qt/qstring_bridge.h"
#include "testsupport/recorder_notifier.h"

#include <QApplication>
#include <QDir>
#include <QTest>

using namespace lhp;
using namespace lhp::literals;
using qt::toQString;
using test::put;

namespace {

// Saves a PNG of the widget as name.png under LHP_TEST_OUTPUT_DIR, creating the directory first if
// needed.
void grabTo(QWidget& w, const char* name)
{
    QDir().mkpath(LHP_TEST_OUTPUT_DIR);
    w.grab().save(QString(LHP_TEST_OUTPUT_DIR) + "/" + name + ".png");
}

// Collects label texts, only bold ones when boldOnly is set, then button texts unless boldOnly;
// the order follows findChildren, which the exact-list checks rely on.
QStringList texts(QWidget& w, bool boldOnly = false)
{
    QStringList out;
    for (QLabel* l : w.findChildren<QLabel*>()) {
        if (!boldOnly || l->font().bold()) {
            out << l->text();
        }
    }
    for (QPushButton* b : w.findChildren<QPushButton*>()) {
        if (!boldOnly) {
            out << b->text();
        }
    }
    return out;
}

// Logs in with fixed credentials, cancels the key dialog and leaves the list dialog untouched, so
// a window test can open its model without any other window.
struct AutoLogin : oracle::OracleDialogy {
    void prihlaseni(oracle::Prihlaseni& data) override { data = {"LHP", "LHP", "ruv", true}; }
    void seznamLHC(oracle::TFU_DTB_LES&) override {}
    void klicLHC(oracle::KlicLHC& data) override { data.ok = false; }
    bool ukonceniTransakce() override { return false; }
    void vyberOddId(oracle::VyberOddId&) override {}
};

} // namespace

TEST(OracleWindows, CaptionsLabelsAndButtons)
{
    oracle_gui::TFVybBase login;
    EXPECT_EQ(login.windowTitle(), toQString("Vyběr database LHP :"_cz));
    EXPECT_EQ(texts(login, true), (QStringList{"ALIAS :", "USER NAME :", "PASSWORD :"}));
    EXPECT_EQ(login.EPassword->echoMode(), QLineEdit::Normal);
    login.show();
    grabTo(login, "login");

    oracle_gui::TFUkonTrans end;
    EXPECT_EQ(end.windowTitle(), toQString("Ukončení transakce"_cz));
    EXPECT_EQ(texts(end), (QStringList{toQString("ANO - provést definitivně změny"_cz),
                                       toQString("NE - žádná ze změn nebude provedena"_cz)}));

    // Compartment "12", two candidate ids and "900" preset as the new id: the window should list
    // two ids and prefill the edit with 900.
    oracle::VyberOddId ids{"12", {"900", "901"}, "900"};
    oracle_gui::TFVyODDID choice(ids);
    EXPECT_EQ(choice.windowTitle(), toQString("Výběr ODD_ID"_cz));
    EXPECT_TRUE(texts(choice).contains(toQString("s níže uvedenými  ID:"_cz)));
    EXPECT_EQ(choice.Ids->count(), 2);
    EXPECT_EQ(choice.EODD_IDNove->text(), "900");
}

TEST(OracleWindows, TheKeyDialogTrimsAndRefusesWhatIsNoNumber)
{
    test::RecorderNotifier notices;
    oracle_gui::TFVybLHCID key;
    EXPECT_EQ(key.windowTitle(), "Zadej LHC");
    EXPECT_EQ(texts(key, true), (QStringList{"LHC_KOD :", "LHC_KOD_ID :"}));
    key.show();
    // "12a" is no number, so OK must leave the dialog open, keep OK false and raise the notice
    // checked below.
    QTest::keyClicks(key.ELHC_KOD, "12a");
    QTest::keyClicks(key.ELHC_KOD_ID, "3");
    QTest::mouseClick(key.ButOK, Qt::LeftButton);
    EXPECT_TRUE(key.isVisible()) << "a key that is no number keeps the dialog open";
    EXPECT_FALSE(key.OK);
    ASSERT_FALSE(notices.messages().empty());
    EXPECT_EQ(notices.messages().back(), std::string("Zadání není v pořádku."_cz));
    // Cleared first, because keyClicks would otherwise append to "12a".
    key.ELHC_KOD->clear();
    // Spaces around a valid number are accepted: the text is trimmed, accepted and written back.
    QTest::keyClicks(key.ELHC_KOD, " 12 ");
    QTest::mouseClick(key.ButOK, Qt::LeftButton);
    EXPECT_TRUE(key.OK);
    EXPECT_FALSE(key.isVisible());
    EXPECT_EQ(key.ELHC_KOD->text(), "12") << "the trimmed text is written back";
}

TEST(OracleWindows, TheUnitListShowsTheListRowsAndHandsOverTheChosenUnit)
{
    test::PlanDb db;
    // Two units; row 1 is the second one, "Druhý", whose name shows in column 4.
    db.create([](sql::Connection& c) {
        put(c, "LHC", {{"LHC_KOD", std::int64_t{123}}, {"LHC_KOD_ID", std::int64_t{7}},
                       {"LHC_NAZ", std::string("První"_cz)}});
        put(c, "LHC", {{"LHC_KOD", std::int64_t{124}}, {"LHC_KOD_ID", std::int64_t{1}},
                       {"LHC_NAZ", std::string("Druhý"_cz)}});
    });
    test::RecorderNotifier notices;
    AutoLogin dialogs;
    oracle::ScopedOracleDialogy scope(dialogs);
    oracle::TFU_DTB_LES model;
    oracle_gui::TFU_DTB_LESOkno window(model);
    EXPECT_EQ(window.windowTitle(), "Seznam LHC");
    window.show();
    ASSERT_EQ(window.GU_LHC->rowCount(), 2);
    EXPECT_EQ(window.GU_LHC->item(1, 4)->text(), toQString("Druhý"_cz));
    EXPECT_EQ(window.Edit1->text(), "Tabulka LHC nastavena.");
    grabTo(window, "unit_list");
    // Clicking the centre of row 1's first cell selects that row before OK hands the selection to
    // the model.
    const QRect second = window.GU_LHC->visualItemRect(window.GU_LHC->item(1, 0));
    QTest::mouseClick(window.GU_LHC->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseClick(window.ButOK, Qt::LeftButton);
    // The model reports the clicked row's unit: code 124, id 1.
    EXPECT_EQ(model.vybranyKod(), 124);
    EXPECT_EQ(model.vybraneId(), 1);
}

// The selections window lets go of its unit's connection however it is closed (Esc, which a dialog answers by
// rejecting without a close event, or the close box): a second window for the same unit opens afterwards.
TEST(OracleWindows, TheSelectionsWindowLetsGoOfItsConnectionOnEveryWayOfClosing)
{
    // Each way of closing runs with a fresh database, dialogs and notices, so the second pass does
    // not inherit the first one's connection.
    for (bool esc : {true, false}) {
        SCOPED_TRACE(esc ? "Esc" : "close box");
        test::PlanDb db;
        db.create([](sql::Connection& c) {
            put(c, "LHC", {{"LHC_KOD", std::int64_t{123}}, {"LHC_KOD_ID", std::int64_t{7}},
                           {"LHC_NAZ", std::string("Zdroj")}});
        });
        test::RecorderNotifier notices;
        AutoLogin dialogs;
        oracle::ScopedOracleDialogy scope(dialogs);
        oracle::TFU_DTB_LES list;
        list.OtevriSeznamLHC();
        list.NastavNaLHC(123, 7);
        // The returned form holds the unit's connection; while it is open, a second request gives
        // nothing.
        auto form = list.ButLHCVyberyClick();
        ASSERT_TRUE(form);
        {
            oracle_gui::TFDtbVybOkno window(std::move(form));
            window.show();
            // The window is made active so the Esc key reaches its focused widget.
            QApplication::setActiveWindow(&window);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            ASSERT_FALSE(list.ButLHCVyberyClick()) << "the open window holds the unit";
            // Cleared so that only messages raised by closing are reported below.
            notices.clear();
            if (esc)
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_Escape);
            else
                window.close();
            EXPECT_FALSE(window.isVisible());
            // Still in memory, as a window closed by hand stays until its owner goes.
            EXPECT_TRUE(list.ButLHCVyberyClick());
        }
        // Any notice raised while closing fails the test.
        for (const std::string& m : notices.messages()) ADD_FAILURE() << m;
    }
}
