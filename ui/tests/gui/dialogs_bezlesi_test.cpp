// The land-rows dialog opened from the main window: rows added and dropped, deleted rows parked for the save, the
// management columns, the kind combo and the nature-protection dialog per row, whose change reaches the save.
#include <gtest/gtest.h>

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
#include "pxlib_rows.h"
#include "platform/cz.h"
#include "testsupport/recorder_notifier.h"
#include "ui/LesniCelekStore.h"
#include "ui_gui/BoundField.h"
#include "ui_gui/BoundGrid.h"
#include "ui_gui/Bzl2000Form.h"
#include "ui_gui/CodeListCombo.h"
#include "ui_gui/MainForm.h"
#include "ui_gui/OchrPrirForm.h"
#include "dialog_demo.h"
#include "unit_fixture.h"

using namespace lhp;
using namespace lhp::literals;

namespace dialogs_bezlesi_tests {

// The constructor loads compartment 1 with its marks coloured and shows the main window, so each
// test starts with the window open over that compartment.
struct BzlDemo : test::DialogDemo {
    BzlDemo()
    {
        nactiPrvni();
        ukaz();
    }
    // The unit's current stand, or null. The tests assert it before using it.
    TPorost* porost() { return unit->GetLHC()->PorostKdyzJe(); }
    // whenModal registers the handler before the button is clicked, so it runs once the TFBzl2000
    // dialog is shown modally. `ran` is read after the click returns, telling the test whether the
    // dialog appeared at all.
    bool otevri(std::function<void(TFBzl2000*)> act)
    {
        bool ran = false;
        test::whenModal<TFBzl2000>([&ran, act = std::move(act)](TFBzl2000* d) {
            ran = true;
            // The dialog is resized and activated before `act` runs, so the clicks and key presses
            // in `act` go to this dialog.
            d->resize(1500, 560);
            QApplication::setActiveWindow(d);
            d->activateWindow();
            QApplication::processEvents();
            act(d);
        });
        QTest::mouseClick(form->findChild<QPushButton*>("ButBezl"), Qt::LeftButton);
        return ran;
    }
};

// The first stand of compartment 1 read again (the stand the demo's dialog edits); none where the compartment has
// no stand.
TPorost* bzlPrvniPorost(TOddeleni* again)
{
    // The compartment's plot iteration is reset recursively first, so the current plot is the
    // first one. A compartment without a plot gives null rather than a stand.
    again->DilecMN()->NastavNaPrvniRekurz();
    auto* dil = as<TDilec>(again->DilecMN()->AktualniPrvek());
    return dil ? as<TPorost>(dil->PorostMN()->AktualniPrvek()) : nullptr;
}

void bzlGrab(QWidget* w, const std::string& name)
{
    // The image name is joined to the output folder with a filesystem path, so the separator fits
    // the platform.
    w->grab().save(QString::fromStdString((std::filesystem::path(LHP_GUI_TEST_OUTPUT_DIR) / name).string()));
}

// Used both for the nested nature-protection dialog and for returning to the land-rows dialog
// after it closes.
void bzlActivate(QWidget* d)
{
    QApplication::setActiveWindow(d);
    d->activateWindow();
    QApplication::processEvents();
}

TEST(dialogs_bezlesi, RowsAreAddedDroppedAndColumnsFollowThePark)
{
    // Each pass builds a fresh demo and notifier, so the park pass does not inherit the first
    // pass's rows or messages.
    for (bool park : {false, true}) {
        test::RecorderNotifier notes;
        BzlDemo demo;
        // Set after the demo is built but before the dialog opens, so the dialog's columns are
        // built for this version.
        demo.unit->GetLHC()->VerzeProPark1 = park;
        TPorost* p = demo.porost();
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->BezlesiMN()->PocetPrvku(), 0);
        ASSERT_TRUE(demo.otevri([&](TFBzl2000* d) {
            auto* g = d->findChild<TStringGridMuj*>("stGrmBezlesi");
            auto* odd = d->findChild<TStringGridMujJednoPole*>("ODD");
            ASSERT_TRUE(g && odd);
            // MAJ_KOD_BZL has no column in either version. BZL_MNG_REZIM has one, titled "Mng.r.",
            // only in the park version.
            EXPECT_EQ(g->SloupecDleProperty("MAJ_KOD_BZL"), -1);
            const int mng = g->SloupecDleProperty("BZL_MNG_REZIM");
            if (park) {
                ASSERT_GE(mng, 0);
                EXPECT_EQ(g->Binding.Column(mng)->Popis, "Mng.r.");
            } else {
                EXPECT_EQ(mng, -1);
            }
            // CellRect takes the column first and the row second. Row 1 is the first row under the
            // titles, and clicking it in an empty grid adds a row to the stand.
            QTest::mouseClick(g, Qt::LeftButton, {}, g->CellRect(0, 1).center());
            EXPECT_EQ(p->BezlesiMN()->PocetPrvku(), 1);
            bzlGrab(d, park ? "dialogs_bezlesi_park.png" : "dialogs_bezlesi.png");
            // The ODD button drops the current row again.
            QTest::mouseClick(odd, Qt::LeftButton);
            EXPECT_EQ(p->BezlesiMN()->PocetPrvku(), 0);
            d->close();
        }));
        // The dropped row left through the stand's deletion; the save then stores no row.
        EXPECT_EQ(p->BezlesiMN()->PocetPrvku(), 0);
        // The save must succeed with no message, storing no land row.
        ASSERT_TRUE(LesniCelekStore(demo.unit.get()).SaveCurrent());
        EXPECT_TRUE(notes.messages().empty());
    }
}

TEST(dialogs_bezlesi, ADeletedStoredRowWaitsForTheSaveAndNoKeepsIt)
{
    test::RecorderNotifier notes;
    BzlDemo demo;
    TPorost* p = demo.porost();
    ASSERT_NE(p, nullptr);
    // A stored row: added, numbered and saved.
    p->BezlesiMN()->NovyNeboAktualniPrvek("7");
    auto* row = as<TBezlesi>(p->BezlesiMN()->AktualniPrvek());
    ASSERT_NE(row, nullptr);
    row->BZL = 7;
    row->Vazba = p->RId;
    row->BylEditovan = true;
    ASSERT_TRUE(LesniCelekStore(demo.unit.get()).SaveCurrent());
    ASSERT_GE(row->RId, 0);
    // Scripted in order: the first Ctrl+Delete is answered no, the second yes.
    QuestionAnswer ne;
    QuestionAnswer ano;
    ano.Odpoved = true;
    notes.scriptFormAnswer(ne);
    notes.scriptFormAnswer(ano);
    ASSERT_TRUE(demo.otevri([&](TFBzl2000* d) {
        auto* g = d->findChild<TStringGridMuj*>("stGrmBezlesi");
        ASSERT_NE(g, nullptr);
        QTest::mouseClick(g, Qt::LeftButton, {}, g->CellRect(0, 1).center());
        QTest::keyClick(g, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(p->BezlesiMN()->PocetPrvku(), 1);
        QTest::keyClick(g, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(p->BezlesiMN()->PocetPrvku(), 0);
        d->close();
    }));
    ASSERT_EQ(notes.forms().size(), 2u);
    EXPECT_EQ(notes.forms()[0].Label1, "Mám opravdu smazat řádek bezlesí ?"_cz);
    // The deleted stored row is parked until the save. Only after the save and a reload does the
    // stand show no rows, so the delete reached the table.
    EXPECT_EQ(p->SmazanyBezlesiMN()->PocetPrvku(), 1);
    ASSERT_TRUE(LesniCelekStore(demo.unit.get()).SaveCurrent());
    std::unique_ptr<TOddeleni, test::UnitDeleter> again(demo.unit->NactiOddeleni(1));
    ASSERT_NE(again, nullptr);
    auto* por = bzlPrvniPorost(again.get());
    ASSERT_NE(por, nullptr);
    EXPECT_EQ(por->BezlesiMN()->PocetPrvku(), 0);
}

TEST(dialogs_bezlesi, TheNatureColumnOpensTheDialogOnceAndItsChangeReachesTheSave)
{
    test::RecorderNotifier notes;
    BzlDemo demo;
    TPorost* p = demo.porost();
    ASSERT_NE(p, nullptr);
    p->BezlesiMN()->NovyNeboAktualniPrvek("3");
    auto* row = as<TBezlesi>(p->BezlesiMN()->AktualniPrvek());
    row->BZL = 3;
    row->Vazba = p->RId;
    row->BylEditovan = true;
    ASSERT_TRUE(LesniCelekStore(demo.unit.get()).SaveCurrent());
    // The flag is cleared after the save, so its true value later can only come from the change
    // made in the dialog.
    row->BylEditovan = false;
    int opened = 0;
    ASSERT_TRUE(demo.otevri([&](TFBzl2000* d) {
        auto* g = d->findChild<TStringGridMuj*>("stGrmBezlesi");
        ASSERT_NE(g, nullptr);
        const int nature = g->SloupecDleProperty("OCHR_PRIR_BZL");
        ASSERT_GE(nature, 0);
        // Registered before the nature cell is clicked. It fills the first EVL row with the code
        // "310002" and closes the nature-protection dialog.
        test::whenModal<TFOchrPrir>([&](TFOchrPrir* o) {
            ++opened;
            bzlActivate(o);
            auto* evl = o->findChild<TStringGridMuj*>("stGrmEVL");
            QTest::mouseClick(evl, Qt::LeftButton, {}, evl->CellRect(0, 1).center());
            QTest::keyClicks(evl, "310002");
            QTest::keyClick(evl, Qt::Key_Return);
            o->close();
        });
        // A second dialog of the same click would show here; the guard closes it.
        QTimer::singleShot(1500, [&] {
            if (qobject_cast<TFOchrPrir*>(QApplication::activeModalWidget())) ++opened;
            test::closeEveryModal();
        });
        QTest::mouseClick(g, Qt::LeftButton, {}, g->CellRect(nature, 1).center());
        // The 1.7 s wait outlasts the 1.5 s timer, so the check runs before the land-rows dialog
        // is closed.
        QTest::qWait(1700);
        bzlActivate(d);
        d->close();
    }));
    EXPECT_EQ(opened, 1);
    // One EVL row, and the row marked edited, so the save below writes the change. The reloaded
    // stand must carry the same nature value containing the code.
    ASSERT_EQ(row->GetEVL_KODmn()->PocetPrvku(), 1);
    EXPECT_TRUE(row->BylEditovan);
    ASSERT_TRUE(LesniCelekStore(demo.unit.get()).SaveCurrent());
    std::unique_ptr<TOddeleni, test::UnitDeleter> again(demo.unit->NactiOddeleni(1));
    ASSERT_NE(again, nullptr);
    auto* por = bzlPrvniPorost(again.get());
    ASSERT_NE(por, nullptr);
    ASSERT_EQ(por->BezlesiMN()->PocetPrvku(), 1);
    auto* stored = as<TBezlesi>(por->BezlesiMN()->Prvky().front());
    EXPECT_EQ(stored->GetOCHR_PRIR_BZL(), row->GetOCHR_PRIR_BZL());
    EXPECT_NE(stored->GetOCHR_PRIR_BZL().find("310002"), std::string::npos);
}

// The row's number is its key: the number cell refuses a letter at once with a message (a letter would leave the
// row numbered 0, which leaving the grid drops), and a row typed into but never numbered is not dropped without a
// word. The numbered row reaches the table.
TEST(dialogs_bezlesi, TheNumberCellRefusesWhatTheKeyCannotHoldAndATypedRowDoesNotGoSilently)
{
    test::RecorderNotifier notes;
    BzlDemo demo;
    TPorost* p = demo.porost();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->BezlesiMN()->PocetPrvku(), 0);
    ASSERT_TRUE(demo.otevri([&](TFBzl2000* d) {
        auto* g = d->findChild<TStringGridMuj*>("stGrmBezlesi");
        ASSERT_NE(g, nullptr);
        const int number = g->SloupecDleProperty("BZL");
        const int use = g->SloupecDleProperty("BZL_VYUZ");
        ASSERT_GE(use, 0);
        // Clicking the number cell of the empty grid adds a row.
        QTest::mouseClick(g, Qt::LeftButton, {}, g->CellRect(number, 1).center());
        ASSERT_EQ(p->BezlesiMN()->PocetPrvku(), 1);
        QTest::keyClicks(g, "x");
        ASSERT_EQ(notes.messages().size(), 1u);
        EXPECT_EQ(notes.messages()[0], "Číslo bezlesí smí obsahovat jen číslice."_cz);
        // Of "1-2." only the digits are kept, giving 12. The minus and the point each add a
        // message: 1 + 2 = 3 messages.
        QTest::keyClicks(g, "1-2.");
        QTest::keyClick(g, Qt::Key_Return);
        EXPECT_EQ(as<TBezlesi>(p->BezlesiMN()->Prvky().front())->BZL, 12);
        EXPECT_EQ(notes.messages().size(), 3u) << "the minus and the point refused too";
        // A second row typed into but left without a number.
        QTest::mouseClick(g, Qt::LeftButton, {}, g->CellRect(number, 1).center());
        // Down from the numbered row adds a second one.
        QTest::keyClick(g, Qt::Key_Down);
        ASSERT_EQ(p->BezlesiMN()->PocetPrvku(), 2);
        QTest::mouseClick(g, Qt::LeftButton, {}, g->CellRect(use, 2).center());
        QTest::keyClicks(g, "louka");
        QTest::keyClick(g, Qt::Key_Return);
        // The messages are cleared so that only the one from closing the dialog with Escape is
        // counted below.
        notes.clear();
        QTest::keyClick(g, Qt::Key_Escape);
    }));
    ASSERT_EQ(notes.messages().size(), 1u);
    EXPECT_EQ(notes.messages()[0], "Řádek bezlesí bez čísla nelze uložit, byl vypuštěn."_cz);
    ASSERT_EQ(p->BezlesiMN()->PocetPrvku(), 1);
    ASSERT_TRUE(LesniCelekStore(demo.unit.get()).SaveCurrent());
    std::unique_ptr<TOddeleni, test::UnitDeleter> again(demo.unit->NactiOddeleni(1));
    ASSERT_NE(again, nullptr);
    auto* por = bzlPrvniPorost(again.get());
    ASSERT_NE(por, nullptr);
    ASSERT_EQ(por->BezlesiMN()->PocetPrvku(), 1);
    EXPECT_EQ(as<TBezlesi>(por->BezlesiMN()->Prvky().front())->BZL, 12);
    std::vector<std::string> columns{"VAZBA", "BZL"};
    // The rows are read straight from the table file: VAZBA and BZL joined by "|". Exactly one row
    // of this stand is numbered 12, and none is numbered 0.
    const std::vector<std::string> rows = test::pxlibRows(demo.fx.zdroj() + "\\BEZLESI.DB", columns);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), std::to_string(por->RId) + "|12|"), 1);
    for (const std::string& r : rows) EXPECT_NE(r, std::to_string(por->RId) + "|0|");
}

TEST(dialogs_bezlesi, AnUnknownKindIsClearedWhenItsComboIsOpened)
{
    test::RecorderNotifier notes;
    BzlDemo demo;
    TPorost* p = demo.porost();
    ASSERT_NE(p, nullptr);
    p->BezlesiMN()->NovyNeboAktualniPrvek("4");
    auto* row = as<TBezlesi>(p->BezlesiMN()->AktualniPrvek());
    row->BZL = 4;
    // "ZZ" is a kind the code list does not know, as the failed GetBZL_DRUHVPoradku check
    // confirms.
    row->BZL_DRUH = "ZZ";
    ASSERT_FALSE(row->GetBZL_DRUHVPoradku());
    ASSERT_TRUE(demo.otevri([&](TFBzl2000* d) {
        auto* g = d->findChild<TStringGridMuj*>("stGrmBezlesi");
        auto* combo = d->findChild<TComboBoxCiselnikProGrid*>("CobBZL_DRUH");
        ASSERT_TRUE(g && combo);
        const int kind = g->SloupecDleProperty("BZL_DRUH");
        ASSERT_GE(kind, 0);
        QTest::mouseClick(g, Qt::LeftButton, {}, g->CellRect(kind, 1).center());
        // The double click opens the kind combo, and opening it clears the unknown kind.
        QTest::mouseDClick(g, Qt::LeftButton, {}, g->CellRect(kind, 1).center());
        EXPECT_EQ(row->BZL_DRUH, "");
        ASSERT_TRUE(combo->isVisible());
        // The combo's left edge matches where the column after the current one starts. It
        // stretches to 5 pixels short of its parent's right edge and sits one title row below the
        // grid's top.
        const int left = g->x() + g->LevyOkrajSloupce(g->Col() + 1);
        EXPECT_EQ(combo->x(), left);
        EXPECT_EQ(combo->width(), combo->parentWidget()->width() - left - 5);
        EXPECT_EQ(combo->y(), g->y() + g->RowHeight(0));
        bzlGrab(d, "dialogs_bezlesi_druh.png");
        // Closes the land-rows dialog, so the click in otevri returns.
        test::closeEveryModal();
    }));
    EXPECT_TRUE(notes.messages().empty());
}

} // namespace dialogs_bezlesi_tests
