// The nature-protection dialog opened from the main window's protection field: the list grids' rows, the in-place
// combo, the check of the codes on closing, the sort button and the stand group's edited mark.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <memory>
#include <string>

#include "dataset_generator.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "forest/Prepinace.h"
#include "modal_driver.h"
#include "platform/cz.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "testsupport/recorder_notifier.h"
#include "ui/OchranaPrirody.h"
#include "ui_gui/BoundField.h"
#include "ui_gui/BoundGrid.h"
#include "ui_gui/CodeListCombo.h"
#include "ui_gui/MainForm.h"
#include "ui_gui/OchrPrirForm.h"
#include "dialog_demo.h"
#include "unit_fixture.h"

using namespace lhp;
using namespace lhp::literals;

namespace dialogs_ochrana_tests {

// The demo unit with compartment 1 loaded in a shown main window.
struct OchranaDemo : test::DialogDemo {
    OchranaDemo()
    {
        nactiPrvni();
        ukaz();
    }
    // Returns the loaded unit's stand group through PorostniSkupinaKdyzJe; each test asserts the
    // result is not null before using it.
    TPorostniSkupina* skupina() { return unit->GetLHC()->PorostniSkupinaKdyzJe(); }
    // Clicks the protection field; `act` runs in the dialog.
    void otevri(std::function<void(TFOchrPrir*)> act)
    {
        // The handler is registered before the click below opens the dialog, so `act` runs inside
        // the dialog's modal loop. Making the dialog the active window and processing events first
        // lets later key clicks and focus changes land in the dialog rather than the main window.
        test::whenModal<TFOchrPrir>([act = std::move(act)](TFOchrPrir* d) {
            QApplication::setActiveWindow(d);
            d->activateWindow();
            QApplication::processEvents();
            act(d);
        });
        // This click on the main form's protection field opens the dialog. Every `act` in this
        // file ends by closing the dialog, which ends that loop.
        QTest::mouseClick(form->field("StGrm1OCHR_PRIR"), Qt::LeftButton);
    }
};

// Saves a screenshot of `w` under LHP_GUI_TEST_OUTPUT_DIR; std::filesystem::path joins the
// directory and the file name with the platform's separator.
void ochrGrab(QWidget* w, const std::string& name)
{
    w->grab().save(QString::fromStdString((std::filesystem::path(LHP_GUI_TEST_OUTPUT_DIR) / name).string()));
}

// Collects CISLO_LongInt of each element in list order, so a comparison checks both the codes and
// their order. An empty list gives an empty vector.
std::vector<int32_t> ochrCisla(TNasobny_LongIntMN* list)
{
    std::vector<int32_t> out;
    for (TElement* e : list->Prvky()) out.push_back(as<TNasobny_LongInt>(e)->CISLO_LongInt);
    return out;
}

// Returns the centre of the column 0 cell in `row`. Row 0 is the header, so row 1 is the first
// code: with one code in the list, RowCount is 2.
QPoint ochrBunka(TStringGridMuj* g, int row) { return g->CellRect(0, row).center(); }

TEST(dialogs_ochrana, ListRowsAreAddedChosenDeletedAndDroppedWhenLeft)
{
    test::RecorderNotifier notes;
    OchranaDemo demo;
    TPorostniSkupina* s = demo.skupina();
    ASSERT_NE(s, nullptr);
    TNasobny_LongIntMN* evl = s->GetEVL_KODmn();
    ASSERT_EQ(evl->PocetPrvku(), 0);
    ASSERT_EQ(s->GetChybaVOchrPrir(), "");
    bool ran = false;
    demo.otevri([&](TFOchrPrir* d) {
        ran = true;
        auto* g = d->findChild<TStringGridMuj*>("stGrmEVL");
        auto* po = d->findChild<TStringGridMujJednoPole*>("PO_KOD");
        auto* combo = d->findChild<TComboBoxCiselnikProGrid*>("CobEVL");
        ASSERT_TRUE(g && po && combo);
        EXPECT_EQ(g->Binding.FObLesMN.get(), evl);
        EXPECT_EQ(po->Binding.element(), s);
        // Entering the empty list gives one row numbered 0; leaving drops it again.
        QTest::mouseClick(g, Qt::LeftButton, {}, ochrBunka(g, 1));
        EXPECT_EQ(ochrCisla(evl), std::vector<int32_t>{0});
        // The header row plus the one new row.
        EXPECT_EQ(g->Binding.RowCount(), 2);
        // Clicking the single-code field takes the focus out of the list, which drops the row
        // still numbered 0.
        QTest::mouseClick(po, Qt::LeftButton);
        EXPECT_TRUE(ochrCisla(evl).empty());
        // A code chosen in the in-place combo lands in the row.
        QTest::mouseClick(g, Qt::LeftButton, {}, ochrBunka(g, 1));
        // A double click on the cell opens the in-place combo over it.
        QTest::mouseDClick(g, Qt::LeftButton, {}, ochrBunka(g, 1));
        ASSERT_TRUE(combo->isVisible());
        // The combo starts at the left edge of the column after the current one and reaches to 50
        // pixels short of the dialog's right edge.
        EXPECT_EQ(combo->x(), g->x() + g->LevyOkrajSloupce(g->Col() + 1));
        EXPECT_EQ(combo->width(), d->width() - combo->x() - 50);
        ochrGrab(d, "dialogs_ochrana_combo.png");
        // The entry is found by the code followed by " - ". Its index drives the key presses: for
        // example, index 3 means Home to entry 0, then three Downs, then Return commits that
        // entry.
        const int two = combo->findText(QStringLiteral("310002 - "), Qt::MatchStartsWith);
        ASSERT_GE(two, 0);
        QTest::keyClick(combo->view(), Qt::Key_Home);
        for (int i = 0; i < two; ++i) QTest::keyClick(combo->view(), Qt::Key_Down);
        QTest::keyClick(combo->view(), Qt::Key_Return);
        EXPECT_EQ(ochrCisla(evl), std::vector<int32_t>{310002});
        // Down twice on the last row adds one row numbered 0.
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Down);
        QTest::keyClick(g, Qt::Key_Down);
        EXPECT_EQ(ochrCisla(evl), (std::vector<int32_t>{310002, 0}));
        // Ctrl+Delete on the code's row removes it without a question.
        QTest::mouseClick(g, Qt::LeftButton, {}, ochrBunka(g, 1));
        QTest::keyClick(g, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(ochrCisla(evl), std::vector<int32_t>{0});
        ochrGrab(d, "dialogs_ochrana.png");
        // Closing ends the modal loop that `otevri` started.
        d->close();
    });
    // Without this check, a dialog that never opened would leave every expectation in the handler
    // unchecked.
    ASSERT_TRUE(ran);
    // Closing dropped the row numbered 0; nothing was asked.
    EXPECT_TRUE(ochrCisla(evl).empty());
    // No question form was raised at any point.
    EXPECT_TRUE(notes.forms().empty());
}

// A code of a list is the row's number: the cell refuses a letter at once with a message (the row would be left
// numbered 0 and dropped when the list is left), and the code typed in digits stays.
TEST(dialogs_ochrana, AListCodeRefusesALetterAtOnceAndKeepsTheDigits)
{
    test::RecorderNotifier notes;
    OchranaDemo demo;
    TPorostniSkupina* s = demo.skupina();
    ASSERT_NE(s, nullptr);
    TNasobny_LongIntMN* evl = s->GetEVL_KODmn();
    ASSERT_EQ(evl->PocetPrvku(), 0);
    bool ran = false;
    demo.otevri([&](TFOchrPrir* d) {
        ran = true;
        auto* g = d->findChild<TStringGridMuj*>("stGrmEVL");
        ASSERT_NE(g, nullptr);
        QTest::mouseClick(g, Qt::LeftButton, {}, ochrBunka(g, 1));
        // The 'x' brings up the message at once. The digits typed before and after it stay, so the
        // cell ends up holding 310002.
        QTest::keyClicks(g, "3x10002");
        // Exactly one message is expected for the one refused letter.
        ASSERT_EQ(notes.messages().size(), 1u);
        EXPECT_EQ(notes.messages()[0], "Kód smí obsahovat jen číslice."_cz);
        // Return commits the typed code into the row.
        QTest::keyClick(g, Qt::Key_Return);
        EXPECT_EQ(ochrCisla(evl), std::vector<int32_t>{310002});
        d->close();
    });
    ASSERT_TRUE(ran);
    // The code survives the closing of the dialog.
    EXPECT_EQ(ochrCisla(evl), std::vector<int32_t>{310002});
}

// A code the list holds already, typed or chosen in the in-place combo into another row, is refused once: the row
// shows its own code again, keeps its mark, and leaving the list afterwards says nothing more.
TEST(dialogs_ochrana, ACodeTheListHoldsIsRefusedOnceTypedOrChosen)
{
    // The same scenario runs twice, once typed and once chosen in the combo. Each pass has its own
    // notifier and demo, so messages and data from the first pass do not carry into the second.
    for (const bool combem : {false, true}) {
        SCOPED_TRACE(combem ? "chosen" : "typed");
        test::RecorderNotifier notes;
        OchranaDemo demo;
        TPorostniSkupina* s = demo.skupina();
        ASSERT_NE(s, nullptr);
        // The two codes are joined by '$'. ZobrazAktualni redisplays the main form so the dialog
        // opens on the new list.
        s->SetEVL_KOD("310001$310002");
        demo.form->ZobrazAktualni();
        TNasobny_LongIntMN* evl = s->GetEVL_KODmn();
        ASSERT_EQ(ochrCisla(evl), (std::vector<int32_t>{310001, 310002}));
        // This is the second code, 310002. ZajistiVlastnosti runs before its colour is read; the
        // colour is kept to show later that the refused edit left the mark unchanged.
        auto* druhy = as<TNasobny_LongInt>(evl->Prvky()[1]);
        druhy->ZajistiVlastnosti();
        const TColor barva = druhy->BarvaProperty("CISLO_LongInt");
        const std::string zprava = std::string("Označení \"310001\" už existuje. Stávající označení zůstává."_cz);
        bool ran = false;
        demo.otevri([&](TFOchrPrir* d) {
            ran = true;
            auto* g = d->findChild<TStringGridMuj*>("stGrmEVL");
            auto* po = d->findChild<TStringGridMujJednoPole*>("PO_KOD");
            auto* combo = d->findChild<TComboBoxCiselnikProGrid*>("CobEVL");
            ASSERT_TRUE(g && po && combo);
            // Clearing here means only messages raised inside the dialog are counted.
            notes.clear();
            // Row 2 holds the second code, 310002; row 0 is the header.
            QTest::mouseClick(g, Qt::LeftButton, {}, ochrBunka(g, 2));
            if (combem) {
                QTest::mouseDClick(g, Qt::LeftButton, {}, ochrBunka(g, 2));
                ASSERT_TRUE(combo->isVisible());
                const int jedna = combo->findText(QStringLiteral("310001 - "), Qt::MatchStartsWith);
                ASSERT_GE(jedna, 0);
                QTest::keyClick(combo->view(), Qt::Key_Home);
                for (int i = 0; i < jedna; ++i) QTest::keyClick(combo->view(), Qt::Key_Down);
                QTest::keyClick(combo->view(), Qt::Key_Return);
            } else {
                QTest::keyClicks(g, "310001");
                QTest::keyClick(g, Qt::Key_Return);
            }
            // The list is left three times in all, counting the click after this loop. Yet exactly
            // one message is expected below.
            for (int i = 0; i < 2; ++i) {
                QTest::mouseClick(po, Qt::LeftButton);
                QTest::mouseClick(g, Qt::LeftButton, {}, ochrBunka(g, 2));
            }
            QTest::mouseClick(po, Qt::LeftButton);
            EXPECT_EQ(notes.messages(), std::vector<std::string>{zprava});
            // The row shows its own code again, not the refused 310001.
            EXPECT_EQ(g->Binding.Cell(0, 2), "310002");
            EXPECT_EQ(ochrCisla(evl), (std::vector<int32_t>{310001, 310002}));
            EXPECT_EQ(druhy->BarvaProperty("CISLO_LongInt"), barva);
            d->close();
        });
        ASSERT_TRUE(ran);
        EXPECT_EQ(ochrCisla(evl), (std::vector<int32_t>{310001, 310002}));
    }
}

TEST(dialogs_ochrana, AnUnknownCodeIsAskedAboutOnClosing)
{
    test::RecorderNotifier notes;
    OchranaDemo demo;
    TPorostniSkupina* s = demo.skupina();
    ASSERT_NE(s, nullptr);
    // The protection text before the dialog, used to show afterwards that it changed.
    const std::string pred = s->GetOCHR_PRIR();
    // `ne` keeps its default answer and `ano` answers yes. The scripted answers are used in order:
    // the first close gets `ne` and the second gets `ano`.
    QuestionAnswer ne;
    QuestionAnswer ano;
    ano.Odpoved = true;
    notes.scriptFormAnswer(ne);
    notes.scriptFormAnswer(ano);
    bool stayed = false;
    demo.otevri([&](TFOchrPrir* d) {
        auto* po = d->findChild<TStringGridMujJednoPole*>("PO_KOD");
        ASSERT_NE(po, nullptr);
        QTest::mouseClick(po, Qt::LeftButton);
        // Selecting everything first makes the typed "77" replace the field's current code.
        po->selectAll();
        QTest::keyClicks(po, "77");
        d->close();
        // The first close was answered with `ne`, so the dialog is expected to stay open.
        stayed = d->isVisible();
        // The new code is already in the stand group while the dialog is still open.
        EXPECT_EQ(s->PO_KOD, 77);
        EXPECT_EQ(po->text(), QStringLiteral("77"));
        // The second close is answered with `ano`, so the dialog closes with the error.
        d->close();
    });
    // Lets events still queued from the dialog run before the results are read.
    QTest::qWait(50);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(notes.forms().size(), 2u);
    EXPECT_EQ(notes.forms()[0].Caption, "Chyba v údajích ochrany přírody"_cz);
    EXPECT_EQ(notes.forms()[0].Label2, "Mám přesto zavřít formulář a uložit data s chybou ?"_cz);
    // The question's first label names the field with its value.
    EXPECT_NE(notes.forms()[0].Label1.find("PO=77"), std::string::npos);
    EXPECT_EQ(s->PO_KOD, 77);
    // The stand group's text changed: it is marked edited.
    EXPECT_NE(s->GetOCHR_PRIR(), pred);
    EXPECT_TRUE(s->BylEditovan);
}

TEST(dialogs_ochrana, TheSortButtonTogglesAndStoresTheOrderAndNothingChangedMarksNothing)
{
    test::RecorderNotifier notes;
    OchranaDemo demo;
    TPorostniSkupina* s = demo.skupina();
    ASSERT_NE(s, nullptr);
    // Cleared here so the last check shows that opening, sorting and closing set no edited mark.
    s->BylEditovan = false;
    std::vector<std::string> stored;
    std::vector<QString> captions;
    // The lists of a single code and of several codes, as the planner sees them after each click.
    std::vector<std::vector<std::string>> po, npr;
    demo.otevri([&](TFOchrPrir* d) {
        auto* b = d->findChild<QPushButton*>("ButTridCisOchr");
        auto* cobPO = d->findChild<TComboBoxMuj*>("CobPO_KOD");
        auto* cobNPR = d->findChild<TComboBoxMuj*>("CobNPR");
        ASSERT_TRUE(b && cobPO && cobNPR);
        // One snapshot is taken before any click and one after each of the two clicks, so every
        // vector ends with three entries.
        captions.push_back(b->text());
        po.push_back(cobPO->Polozky());
        npr.push_back(cobNPR->Polozky());
        // Reads kel.ini in the program directory. It is read again after each click to see the
        // order the button stored.
        const IniFile kel(paths::programDir() + "\\kel.ini");
        for (int i = 0; i < 2; ++i) {
            QTest::mouseClick(b, Qt::LeftButton);
            // After the first click the key reads "NE", after the second "ANO".
            stored.push_back(kel.readString("DATABASE", "triditAbecedneCiselnikyOchrPrir", ""));
            captions.push_back(b->text());
            po.push_back(cobPO->Polozky());
            npr.push_back(cobNPR->Polozky());
        }
        d->close();
    });
    // By name in the Czech order: lower and upper case together, so "bez ochrany" leads; "Č" after "C".
    const std::vector<std::string> poJmenem{"0 - bez ochrany", std::string("101 - Horské louky"_cz),
                                            std::string("102 - Rybniční soustava"_cz)};
    const std::vector<std::string> nprJmenem{"0 - bez ochrany", std::string("502 - Černé jezero"_cz),
                                             std::string("501 - Pralesní údolí"_cz)};
    ASSERT_EQ(po.size(), 3u);
    EXPECT_EQ(po[0], poJmenem);
    EXPECT_EQ(npr[0], nprJmenem);
    EXPECT_EQ(npr[1], (std::vector<std::string>{nprJmenem[0], nprJmenem[2], nprJmenem[1]}));  // by code
    // Two clicks bring the lists back to the order by name.
    EXPECT_EQ(po[2], poJmenem);
    EXPECT_EQ(npr[2], nprJmenem);
    // Gives events queued by the dialog's closing time to run before the edited mark is read.
    QTest::qWait(20);
    EXPECT_EQ(stored, (std::vector<std::string>{"NE", "ANO"}));
    ASSERT_EQ(captions.size(), 3u);
    // At the start the lists are ordered by name, and the caption offers ordering by number. The
    // caption always names the order the next click switches to, so after two clicks it matches
    // the first caption again.
    EXPECT_EQ(captions[0], QString::fromUtf8("Třídit číselniky číselně"));
    EXPECT_EQ(captions[1], QString::fromUtf8("Třídit číselniky abecedně"));
    EXPECT_EQ(captions[2], captions[0]);
    EXPECT_FALSE(s->BylEditovan);
}

TEST(dialogs_ochrana, EachCodeFieldShowsItsCodeWithTheDropDownButtonBesideIt)
{
    test::RecorderNotifier notes;
    OchranaDemo demo;
    bool ran = false;
    demo.otevri([&](TFOchrPrir* d) {
        ran = true;
        // True when the widget at that point of the dialog is `w` or one of its children, meaning
        // nothing covers `w` there.
        const auto hits = [d](QWidget* w, QPoint at) {
            QWidget* hit = d->childAt(at);
            return hit == w || w->isAncestorOf(hit);
        };
        // A point 4 pixels inside the combo's right edge, at its vertical centre, where the
        // drop-down button sits.
        const auto button = [](const QWidget* c) {
            return QPoint(c->geometry().right() - 4, c->geometry().center().y());
        };
        // Each of the eight code fields is paired with a combo named "Cob" plus the field's name.
        for (const char* name :
             {"PO_KOD", "CHKO_KOD", "CHKO_Z_KOD", "NP_KOD", "NP_Z_KOD", "PP_KOD", "PR_KOD", "SCHU_KOD"}) {
            SCOPED_TRACE(name);
            auto* f = d->findChild<TStringGridMujJednoPole*>(name);
            auto* c = d->findChild<TComboBoxCiselnik*>(QStringLiteral("Cob") + QString::fromLatin1(name));
            ASSERT_TRUE(f && c);
            EXPECT_TRUE(f->isVisible());
            // The field's centre belongs to the field, which lies over its combo. The point near
            // the combo's right edge belongs to the combo's button.
            EXPECT_TRUE(hits(f, f->geometry().center()));
            EXPECT_TRUE(hits(c, button(c)));
        }
        // Clicked through the window: the field takes the focus, the button beside it drops the list down at its
        // full width over the hidden field, and the list closed puts both back.
        auto* po = d->findChild<TStringGridMujJednoPole*>("PO_KOD");
        auto* cob = d->findChild<TComboBoxCiselnik*>("CobPO_KOD");
        // The click goes through the window handle, so Qt picks the target widget by position as
        // it would for a real click.
        QTest::mouseClick(d->windowHandle(), Qt::LeftButton, {}, po->geometry().center());
        EXPECT_EQ(QApplication::focusWidget(), po);
        const int narrow = cob->width();
        // The closed combo is 15 pixels wider than the field, which leaves its button showing
        // beside the field.
        EXPECT_EQ(narrow, po->width() + 15);
        QTest::mouseClick(d->windowHandle(), Qt::LeftButton, {}, button(cob));
        ASSERT_TRUE(cob->view()->isVisible());
        // With the list open, the combo widens to 185 pixels and the field is hidden.
        EXPECT_EQ(cob->width(), 185);
        EXPECT_FALSE(po->isVisible());
        // Escape closes the list, which brings back the field and the narrow width.
        QTest::keyClick(cob->view(), Qt::Key_Escape);
        EXPECT_TRUE(po->isVisible());
        EXPECT_EQ(cob->width(), narrow);
        ochrGrab(d, "dialogs_ochrana_codes.png");
        d->close();
    });
    ASSERT_TRUE(ran);
    EXPECT_TRUE(notes.forms().empty());
}

TEST(dialogs_ochrana, AMissingCodeListOpensNothingAndSaysWhy)
{
    test::RecorderNotifier notes;
    OchranaDemo demo;
    TPorostniSkupina* s = demo.skupina();
    ASSERT_NE(s, nullptr);
    s->BylEditovan = false;
    bool removed = false;
    // The data root is searched recursively for the code list file, comparing names with sameText.
    // Only the first match is removed.
    for (const auto& e : std::filesystem::recursive_directory_iterator(demo.fx.root))
        if (e.is_regular_file() && text::sameText(e.path().filename().string(), "C_OCHR_PO.DB")) {
            std::filesystem::remove(e.path());
            removed = true;
            break;
        }
    ASSERT_TRUE(removed);
    bool opened = false;
    // After one second the timer records whether any modal widget is active. It then closes every
    // modal, so a dialog that did open cannot leave the test hanging.
    QTimer::singleShot(1000, [&] {
        opened = QApplication::activeModalWidget() != nullptr;
        test::closeEveryModal();
    });
    QTest::mouseClick(demo.form->field("StGrm1OCHR_PRIR"), Qt::LeftButton);
    // The wait is longer than the timer's delay, so the timer has fired before the checks below.
    QTest::qWait(1100);
    EXPECT_FALSE(opened);
    // Exactly one message explains why nothing opened.
    ASSERT_EQ(notes.messages().size(), 1u);
    EXPECT_FALSE(s->BylEditovan);
}

} // namespace dialogs_ochrana_tests
