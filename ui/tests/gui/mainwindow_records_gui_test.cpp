// The main window's records on a demo data set of its own: a compartment added and written at once, renumbered
// through its number field, the keys of the key fields and child grids, the "Pr" buttons and the command buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <shapefil.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "codelists_model/Context.h"
#include "dataset_generator.h"
#include "datasources_unit/LesniCelek.h"
#include "codelists/mat1.h"
#include "forest/LHCPrezCele.h"
#include "forest/LesniPrvky.h"
#include "forest/Probirky.h"
#include "forest/Prepinace.h"
#include "framework/Messages.h"
#include "framework/Tools.h"
#include "framework/World.h"
#include "platform/pump.h"
#include "ui/EKursor.h"
#include "platform/cz.h"
#include "platform/paths.h"
#include "platform_qt/qstring_bridge.h"
#include "tables/session.h"
#include "tables/write_batch.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/refusing_file_ops.h"
#include "testsupport/temp_dir.h"
#include "ui/CompartmentSwitch.h"
#include "ui/LesniCelekStore.h"
#include "ui_gui/BoundField.h"
#include "ui_gui/BoundGrid.h"
#include "ui_gui/CodeListCombo.h"
#include "ui_gui/Dialogs.h"
#include "ui_gui/MainForm.h"
#include "unit_fixture.h"
#include "modal_driver.h"
#include "pxlib_rows.h"

using namespace lhp;
using namespace lhp::literals;

namespace mainwindow_records_gui_tests {

// The demo unit (compartments 1, 2 and 7) in a folder of its own, one compartment loaded, in a window of its own.
struct RecordsDemo {
    // The fixture owns the temporary root folder that the demo unit is written into.
    test::UnitFixture fx;
    // The unit is created by the fixture and released through its deleter when the struct is
    // destroyed.
    std::unique_ptr<datasources::TLesniCelek, test::UnitDeleter> unit = fx.unit();
    // Members initialise before the constructor body runs, so this copy of the UI settings is
    // taken before the body changes PtatSeNaUkladani; the destructor puts it back.
    UiSettings settings = uiSettings();
    forest::ScopedForestSwitches switches;
    std::unique_ptr<TMainForm> form;

    // loaded is the compartment number read in; ask sets whether saving asks first.
    explicit RecordsDemo(int loaded, bool ask = false)
    {
        // The demo data set is written, then the unit is pointed at it as its data source.
        tools::writeDemoUnit(fx.root);
        fx.writeKel("");
        fx.chooser.pick(fx.zdroj());
        unit->NastavZdrojDat();
        // NactiOddeleni gives null when no compartment has that number; then nothing is made
        // current and the tests' current() checks catch it.
        TOddeleni* odd = unit->NactiOddeleni(loaded);
        if (odd) {
            // The read compartment joins the unit's compartment list, where current() then finds
            // it, and the first row of every level below it is made current.
            unit->GetLHC()->OddeleniMN()->NextElement(odd);
            odd->DilecMN()->NastavNaPrvniRekurz();
            odd->NastavBarvyDleZpZad();
        }
        uiSettings().PtatSeNaUkladani = ask;
        // The window is built only after the settings change, then bound to the unit and made to
        // show the current compartment.
        form = std::make_unique<TMainForm>();
        form->setUnit(unit.get());
        form->ZobrazAktualni();
    }
    // The window goes first because it refers to the unit; the write hook is cleared so no later
    // test writes through a RefusingFileOps that no longer exists.
    ~RecordsDemo()
    {
        form.reset();
        uiSettings() = settings;
        codelists::context().session().writeState().settings.fileOps = nullptr;
    }
    // A fatal assertion here returns only from show(), not from the test that called it.
    void show()
    {
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // The unit's current compartment, or null when there is none.
    TOddeleni* current() { return unit->GetLHC()->OddeleniKdyzJe(); }
    // The list lines as the unit holds them, numbers right-aligned in three places, e.g. "  7" and
    // " 12".
    std::vector<std::string> listed() { return unit->SeznamOddeleni().Lines; }
    // The stored compartment numbers as a fresh look at the folder lists them.
    std::vector<std::string> stored()
    {
        // Rebuilding the list from the folder first makes this a check on what was written, not on
        // what is held in memory.
        unit->ObnovSeznamOddeleni();
        return listed();
    }
    // The bytes of every file of the data folder.
    std::map<std::string, std::string> bytes() const
    {
        // Keyed by full path and skipping dot-named files, so comparing two snapshots catches a
        // file added, removed or changed.
        std::map<std::string, std::string> files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(fx.root / "ZDROJ"))
            if (e.is_regular_file() && e.path().filename().string()[0] != '.')
                files[e.path().string()] = test::TempDir::readFile(e.path());
        return files;
    }
    // Every write of the session goes through ops until the destructor clears it, so ops must
    // outlive this demo or be cleared first.
    void refuseWrites(test::RefusingFileOps& ops)
    {
        codelists::context().session().writeState().settings.fileOps = &ops;
    }
    void grabTo(const std::string& name) const
    {
        form->grab().save(QString::fromStdString((std::filesystem::path(LHP_GUI_TEST_OUTPUT_DIR) / name).string()));
    }
};

// A "yes" answer for a scripted question; a default-constructed QuestionAnswer, written {} in the
// tests, is the "no".
QuestionAnswer recAno()
{
    QuestionAnswer a;
    a.Odpoved = true;
    return a;
}

// True only when one message equals text exactly, not when it merely contains it.
bool recHas(const std::vector<std::string>& messages, std::string_view text)
{
    return std::find(messages.begin(), messages.end(), std::string(text)) != messages.end();
}

TEST(mainwindow_add, ACompartmentIsAddedWrittenAtOnceAndNotTwice)
{
    test::RecorderNotifier notes;
    RecordsDemo demo(1);
    ASSERT_NE(demo.current(), nullptr);
    // Adding succeeds and the new compartment 0 becomes current; RId at or above zero and no edit
    // flag show it was written and read back at once.
    EXPECT_TRUE(demo.form->PridejOddeleni());
    ASSERT_NE(demo.current(), nullptr);
    EXPECT_EQ(demo.current()->ODD, 0);
    EXPECT_GE(demo.current()->RId, 0);  // read again as stored
    EXPECT_FALSE(demo.current()->BylEditovanNeboNoveVytvorenRekurz());
    // The held list and the list read again from the folder agree, with 0 sorted before the
    // others.
    EXPECT_EQ(demo.listed(), (std::vector<std::string>{"  0", "  1", "  2", "  7"}));
    EXPECT_EQ(demo.stored(), (std::vector<std::string>{"  0", "  1", "  2", "  7"}));
    // Its levels are a copy of compartment 1's last ones, under a sub-compartment "-".
    TDilec* dil = demo.unit->GetLHC()->DilecKdyzJe();
    ASSERT_NE(dil, nullptr);
    EXPECT_EQ(dil->DIL, "-");
    ASSERT_NE(demo.unit->GetLHC()->PorostKdyzJe(), nullptr);
    EXPECT_EQ(demo.unit->GetLHC()->PorostKdyzJe()->POR, "-");
    ASSERT_NE(demo.unit->GetLHC()->EtazKdyzJe(), nullptr);
    demo.form->ZobrazAktualni();
    // The number field shows the new compartment once the window is refreshed.
    EXPECT_EQ(demo.form->field("StGrm1ODD")->text(), QStringLiteral("0"));
    EXPECT_TRUE(notes.messages().empty());
    // Compartment 1 was left without changes: it is stored as it was.
    std::unique_ptr<TOddeleni, test::UnitDeleter> one(demo.unit->NactiOddeleni(1));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->DilecMN()->PocetPrvku(), 2);

    // Again: compartment 0 is there.
    EXPECT_FALSE(demo.form->PridejOddeleni());
    EXPECT_EQ(notes.messages(),
              std::vector<std::string>{std::string("Oddělení 0 už existuje. Napřed vyplň stávající oddělení."_cz)});
    EXPECT_EQ(demo.form->compartmentSelector()->currentText(), QStringLiteral("  0"));
    EXPECT_EQ(demo.stored(), (std::vector<std::string>{"  0", "  1", "  2", "  7"}));
}

TEST(mainwindow_add, AFailedSaveKeepsTheWork)
{
    test::RecorderNotifier notes;
    {
        // The edited compartment cannot be saved first: nothing is added, it stays current with its edit.
        RecordsDemo demo(1, true);
        TPorostniSkupina* psk = demo.unit->GetLHC()->PorostniSkupinaKdyzJe();
        ASSERT_NE(psk, nullptr);
        psk->TxtNepis = "upraveno";
        psk->BylEditovan = true;
        const auto before = demo.bytes();
        test::RefusingFileOps ops;
        demo.refuseWrites(ops);
        notes.scriptFormAnswer(recAno());
        EXPECT_FALSE(demo.form->PridejOddeleni());
        ASSERT_EQ(notes.forms().size(), 1u);
        // The question's text comes from the scripted form; the "yes" button has the focus.
        EXPECT_EQ(notes.forms()[0].Label1, std::string("V oddělení 1 byly provedeny změny ."_cz));
        EXPECT_TRUE(notes.forms()[0].FocusAno);
        EXPECT_TRUE(recHas(notes.messages(), "Přidané oddělení nelze uložit"_cz));
        ASSERT_NE(demo.current(), nullptr);
        EXPECT_EQ(demo.current()->ODD, 1);
        EXPECT_EQ(demo.unit->GetLHC()->PorostniSkupinaKdyzJe(), psk);
        EXPECT_EQ(psk->TxtNepis, "upraveno");
        EXPECT_TRUE(psk->BylEditovan);
        EXPECT_EQ(demo.listed(), (std::vector<std::string>{"  1", "  2", "  7"}));
        // Refused writes leave every byte of the data folder as it was.
        EXPECT_EQ(demo.bytes(), before);
    }
    notes.clear();
    {
        // The new compartment's own save fails: it stays current and new, nothing is read again.
        RecordsDemo demo(1);
        test::RefusingFileOps ops;
        demo.refuseWrites(ops);
        const auto before = demo.bytes();
        EXPECT_TRUE(demo.form->PridejOddeleni());
        EXPECT_TRUE(recHas(notes.messages(), "Přidané oddělení 0 nelze uložit"_cz));
        ASSERT_NE(demo.current(), nullptr);
        EXPECT_EQ(demo.current()->ODD, 0);
        EXPECT_EQ(demo.current()->RId, -1);
        EXPECT_TRUE(demo.current()->BylEditovanNeboNoveVytvorenRekurz());
        EXPECT_EQ(demo.bytes(), before);
        EXPECT_EQ(demo.stored(), (std::vector<std::string>{"  1", "  2", "  7"}));
    }
}

// Types a number over StGrm1ODD and leaves it, as the user does.
void recRenumber(RecordsDemo& demo, const QString& text)
{
    // Focus, select all, type, then Tab away: the renumbering runs when the field is left, and the
    // events in between are processed so each step sees the focus change.
    TStringGridMujJednoPole* f = demo.form->field("StGrm1ODD");
    f->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(f->hasFocus());
    // Selecting all makes the typed text replace the old number rather than add to it.
    f->selectAll();
    // The field takes no text that is no number; an emptied one (its text put in place) is the renumbering's.
    if (text.isEmpty())
        f->setText(text);
    else
        QTest::keyClicks(f, text);
    QTest::keyClick(f, Qt::Key_Tab);
    QApplication::processEvents();
}

TEST(mainwindow_renumber, AFreeNumberRewritesTheRowFirst)
{
    test::RecorderNotifier notes;
    RecordsDemo demo(7);
    // Marks are kept only when BezBarev is off, which the mark check below needs.
    demo.unit->BezBarev = false;  // as the program's start has it
    demo.show();
    recRenumber(demo, "12");
    ASSERT_NE(demo.current(), nullptr);
    EXPECT_EQ(demo.current()->ODD, 12);
    // 12 takes the place of 7 in the held list; the folder list agrees, so the old row was
    // rewritten under the new number.
    EXPECT_EQ(demo.listed(), (std::vector<std::string>{"  1", "  2", " 12"}));
    EXPECT_EQ(demo.form->compartmentSelector()->currentText(), QStringLiteral(" 12"));
    EXPECT_EQ(demo.stored(), (std::vector<std::string>{"  1", "  2", " 12"}));
    std::unique_ptr<TOddeleni, test::UnitDeleter> reread(demo.unit->NactiOddeleni(12));
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->ODD, 12);
    // The number typed is entered by hand, and its mark is in the row written with it (nothing left for a save).
    EXPECT_EQ(demo.current()->BarvaProperty("ODD"), clAqua);
    EXPECT_FALSE(demo.current()->BylEditovanNeboNoveVytvorenRekurz());
    std::vector<std::string> columns{"ODD", "ODD_br"};
    // The ODD and ODD_br columns of every stored row, joined by "|"; the test expects the
    // renumbered row with the mark value shown.
    const std::vector<std::string> marks = test::pxlibRows(paths::fromNative(demo.fx.root / "ZDROJ" / "ODDELENI.DB"), columns);
    EXPECT_NE(std::find(marks.begin(), marks.end(), "12|5|"), marks.end()) << ::testing::PrintToString(marks);
    EXPECT_TRUE(notes.messages().empty());
    demo.grabTo("mainwindow_renumbered.png");
    // The next save of the renumbered compartment is not taken for another program's change.
    demo.unit->GetLHC()->PorostniSkupinaKdyzJe()->BylEditovan = true;
    EXPECT_TRUE(demo.form->UlozAktualniOddeleni());
}

TEST(mainwindow_renumber, ARowThatCannotBeWrittenChangesNothing)
{
    test::RecorderNotifier notes;
    RecordsDemo demo(7);
    demo.show();
    const auto before = demo.bytes();
    test::RefusingFileOps ops;
    // With writes refused, the renumbering's row cannot be written, so one message is shown, the
    // number stays 7, no hand-entry mark is set and the field shows 7 again.
    demo.refuseWrites(ops);
    recRenumber(demo, "12");
    EXPECT_EQ(notes.messages(), std::vector<std::string>{"Nelze nastavit oddeleni 7."});
    EXPECT_EQ(demo.current()->ODD, 7);
    EXPECT_NE(demo.current()->BarvaProperty("ODD"), clAqua);
    EXPECT_FALSE(demo.current()->BylEditovanNeboNoveVytvorenRekurz());
    EXPECT_EQ(demo.listed(), (std::vector<std::string>{"  1", "  2", "  7"}));
    EXPECT_EQ(demo.form->field("StGrm1ODD")->text(), QStringLiteral("7"));
    EXPECT_EQ(demo.bytes(), before);

    // No number at all (the field takes no letters) is refused the same way, the number kept.
    ops.refusing = false;
    for (const QString& text : {QString(), QStringLiteral("a")}) {
        notes.clear();
        recRenumber(demo, text);
        EXPECT_EQ(notes.messages(),
                  text.isEmpty() ? std::vector<std::string>{"Nelze nastavit oddeleni ."} : std::vector<std::string>{});
        EXPECT_EQ(demo.current()->ODD, 7);
        EXPECT_EQ(demo.form->field("StGrm1ODD")->text(), QStringLiteral("7"));
    }
    EXPECT_EQ(demo.bytes(), before);
}

TEST(mainwindow_renumber, AListedNumberSavesThisOneAndShowsThatOne)
{
    test::RecorderNotifier notes;
    {
        // ask is set, so renumbering to a listed number first asks whether to save compartment 7.
        RecordsDemo demo(7, true);
        demo.show();
        TPorostniSkupina* psk = demo.unit->GetLHC()->PorostniSkupinaKdyzJe();
        psk->TxtNepis = "upraveno";
        psk->BylEditovan = true;
        // "Ne": compartment 7 stays with its edit.
        notes.scriptFormAnswer({});
        // A "no" answer keeps 7 current with its edit untouched.
        recRenumber(demo, "2");
        EXPECT_EQ(demo.current()->ODD, 7);
        EXPECT_EQ(psk->TxtNepis, "upraveno");
        EXPECT_TRUE(psk->BylEditovan);
        EXPECT_EQ(notes.forms().back().Label1, std::string("V oddělení 7 byly provedeny změny ."_cz));
        // "Ano": 7 saved under its own number, 2 shown.
        notes.scriptFormAnswer(recAno());
        // A "yes" saves 7 under its own number and then shows the existing compartment 2; the list
        // is unchanged.
        recRenumber(demo, "2");
        ASSERT_NE(demo.current(), nullptr);
        EXPECT_EQ(demo.current()->ODD, 2);
        EXPECT_TRUE(recHas(notes.messages(), "Oddělení   2 již je v seznamu. Zobrazuji stávající oddělení."_cz));
        EXPECT_EQ(demo.listed(), (std::vector<std::string>{"  1", "  2", "  7"}));
        // Compartment 7 is read fresh from storage and every group of it searched for the edited
        // text.
        std::unique_ptr<TOddeleni, test::UnitDeleter> seven(demo.unit->NactiOddeleni(7));
        ASSERT_NE(seven, nullptr);
        bool found = false;
        for (TElement* d : seven->DilecMN()->Prvky())
            for (TElement* p : as<TDilec>(d)->PorostMN()->Prvky())
                for (TElement* s : as<TPorost>(p)->PorostniSkupinaMN()->Prvky())
                    found = found || as<TPorostniSkupina>(s)->TxtNepis == "upraveno";
        EXPECT_TRUE(found);
    }
    notes.clear();
    {
        RecordsDemo demo(7);
        demo.show();
        // a real change: a save whose values are all as stored writes nothing and cannot fail
        demo.unit->GetLHC()->PorostniSkupinaKdyzJe()->TxtNepis = "zmeneno";
        demo.unit->GetLHC()->PorostniSkupinaKdyzJe()->BylEditovan = true;
        test::RefusingFileOps ops;
        demo.refuseWrites(ops);
        // Writes are refused, so the save of 7 fails: 7 stays current and one message gives both
        // reasons.
        recRenumber(demo, "2");
        EXPECT_EQ(demo.current()->ODD, 7);
        EXPECT_TRUE(recHas(notes.messages(),
                           "Oddělení   2 již je v seznamu a zároveň nemohu uložit oddělení 7."_cz));
    }
}

TEST(mainwindow_keys, TheAddButtonsAddTheirLevelAndFocusItsField)
{
    test::RecorderNotifier notes;
    RecordsDemo demo(1);
    demo.show();
    // Each button and the field that must have the focus after it; skipsTexts is what the switch
    // must read after the click, having been cleared just before it.
    const struct {
        const char* button;
        const char* field;
        bool skipsTexts;
    } cases[] = {
        {"ButPrEtaz", "StGrm1ETAZ", false},
        {"ButPrPSK", "StGrm1PSK", true},
        {"ButPrPor", "StGrm1POR", true},
        {"ButPrDil", "stGrm1DIL", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        forest::switches().NezobrazovatNMD_DTO = false;
        // Each click adds a level below the current one, so the buttons run from the storey up to
        // the sub-compartment.
        QTest::mouseClick(demo.form->control(c.button), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), demo.form->control(c.field));
        EXPECT_EQ(forest::switches().NezobrazovatNMD_DTO, c.skipsTexts);
    }
    // The levels added get the placeholder keys "-" and "xxx".
    TLHC* lhc = demo.unit->GetLHC();
    EXPECT_EQ(lhc->DilecKdyzJe()->DIL, "-");
    EXPECT_EQ(lhc->PorostKdyzJe()->POR, "-");
    EXPECT_EQ(lhc->PorostniSkupinaKdyzJe()->PSK, "xxx");
    EXPECT_EQ(lhc->EtazKdyzJe()->ETAZ, "xxx");
    EXPECT_EQ(demo.form->field("stGrm1DIL")->text(), QStringLiteral("-"));
    // Any message at all is reported as its own failure, with its text.
    for (const std::string& m : notes.messages()) ADD_FAILURE() << m;
    demo.grabTo("mainwindow_added.png");

    // The compartment's button pressed while the number field has the focus: compartment 0, the field focused, and
    // leaving it renumbers nothing.
    demo.form->field("StGrm1ODD")->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::mouseClick(demo.form->control("ButPrOdd"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(demo.current()->ODD, 0);
    EXPECT_EQ(QApplication::focusWidget(), demo.form->control("StGrm1ODD"));
    demo.form->field("stGrm1DIL")->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(demo.current()->ODD, 0);
    for (const std::string& m : notes.messages()) ADD_FAILURE() << m;
}

// The add buttons from the compartment down to the stand group skip the next automatic opening of the stand-group
// texts (their focus passes the text field); the storey's button neither sets nor clears that switch.
TEST(mainwindow_keys, TheAddButtonsToTheStandGroupSkipTheTextsAndTheStoreysLeavesTheSwitch)
{
    test::RecorderNotifier notes;
    RecordsDemo demo(1);
    demo.show();
    const struct {
        const char* button;
        bool sets;
    } cases[] = {
        {"ButPrOdd", true}, {"ButPrDil", true}, {"ButPrPor", true}, {"ButPrPSK", true}, {"ButPrEtaz", false},
    };
    // Each button is clicked with the switch cleared and then set; the check below expects the
    // setting buttons to leave it set either way and the storey's button to leave it as it was.
    for (const auto& c : cases)
        for (bool before : {false, true}) {
            SCOPED_TRACE(std::string(c.button) + (before ? " set before" : " clear before"));
            forest::switches().NezobrazovatNMD_DTO = before;
            QTest::mouseClick(demo.form->control(c.button), Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_EQ(forest::switches().NezobrazovatNMD_DTO, before || c.sets);
        }
}

// "Určení hospodářského souboru" on a storey whose group's forest type the RUR tables do not know determines
// nothing: it says so once, and the management set, rotation and regeneration period the planner stored stay, in
// memory and through the next save.
TEST(mainwindow_commands, AManagementSetThatCannotBeDeterminedLeavesTheStoredValuesAndSaysWhyOnce)
{
    const struct {
        const char* lt;
        // Selects which determination method the case runs through the switch set below.
        bool postaru;  // the category-text method or the species vote
        std::string why;
    } cases[] = {
        {"", true, "Lesni typ \"\" neni v ZODAra."},
        // The vote looks for the species' row before the forest type's column.
        {"9Z", false, std::string("V ZODARA jsem nenašel odpovídající řádek pro kategorii, zvl.st. a ochranu přírody."_cz)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("LT \"") + c.lt + "\"");
        test::RecorderNotifier notes;
        RecordsDemo demo(1);
        demo.show();
        forest::switches().PocitatHSdleZODAraPostaru = c.postaru;
        TLHC* lhc = demo.unit->GetLHC();
        // The row commands run over this unit, as over the program's loaded one.
        EKursor::setPresenterFactory([lhc] { return new TLHCPrezCele(lhc); });
        struct FactoryReset {
            ~FactoryReset() { EKursor::setPresenterFactory({}); }
        } factoryReset;
        TEtaz* etaz = lhc->EtazKdyzJe();
        TPorostniSkupina* skupina = lhc->PorostniSkupinaKdyzJe();
        ASSERT_TRUE(etaz && skupina);
        // Both cases need at least two species rows; the message must still come only once.
        ASSERT_GE(etaz->DrevinaMN()->PocetPrvku(), 2) << "two species fail alike";
        skupina->LT = c.lt;
        skupina->BylEditovan = true;
        // Known values are saved first, so storage and memory agree before the command runs.
        etaz->HS = 1;
        etaz->OBMYTI = 100;
        etaz->OBN_DOBA = 20;
        etaz->BylEditovan = true;
        ASSERT_TRUE(LesniCelekStore(demo.unit.get()).SaveCurrent());
        demo.form->ZobrazAktualni();

        QTest::mouseClick(demo.form->control("ButAkce"), Qt::LeftButton);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        // The menu is walked by keys and the active item's text checked before Return, so a
        // reordered menu fails here instead of running another command.
        for (int i = 0; i < 4; ++i) QTest::keyClick(menu, Qt::Key_Down);
        ASSERT_NE(menu->activeAction(), nullptr);
        ASSERT_EQ(menu->activeAction()->text(), qt::toQString("Určení hospodářského souboru"_cz));
        QTest::keyClick(menu, Qt::Key_Return);
        QApplication::processEvents();

        const std::string& why = c.why;
        // Exactly one message, holding the reason once: a second search from just past the first
        // match must find nothing.
        ASSERT_EQ(notes.messages().size(), 1u);
        const std::string told = notes.messages()[0];
        const auto first = told.find(why);
        EXPECT_NE(first, std::string::npos) << told;
        EXPECT_EQ(told.find(why, first + 1), std::string::npos) << told;
        EXPECT_EQ(etaz->HS, 1);
        EXPECT_EQ(etaz->OBMYTI, 100);
        EXPECT_EQ(etaz->OBN_DOBA, 20);
        EXPECT_EQ(demo.form->field("StGrm1HS")->text().trimmed(), QStringLiteral("1"));

        // The save button then writes the storey; the values must come back unchanged from a fresh
        // read.
        QTest::mouseClick(demo.form->control("ButUlOdd"), Qt::LeftButton);
        EXPECT_TRUE(recHas(notes.messages(), "Oddělení uloženo."_cz));
        const int32_t rid = etaz->RId;
        std::unique_ptr<TOddeleni, test::UnitDeleter> again(demo.unit->NactiOddeleni(1));
        ASSERT_NE(again, nullptr);
        // The fresh copy is walked along the current row of each level down to the storey, which
        // must be the same stored row (same RId).
        again->DilecMN()->NastavNaPrvniRekurz();
        auto* dil = as<TDilec>(again->DilecMN()->AktualniPrvek());
        auto* por = dil ? as<TPorost>(dil->PorostMN()->AktualniPrvek()) : nullptr;
        auto* psk = por ? as<TPorostniSkupina>(por->PorostniSkupinaMN()->AktualniPrvek()) : nullptr;
        auto* stored = psk ? as<TEtaz>(psk->EtazMN()->AktualniPrvek()) : nullptr;
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->RId, rid);
        EXPECT_EQ(stored->HS, 1);
        EXPECT_EQ(stored->OBMYTI, 100);
        EXPECT_EQ(stored->OBN_DOBA, 20);
        std::vector<std::string> columns{"ID", "HS", "OBMYTI", "OBN_DOBA"};
        // Exactly one ETAZ.DB row matches, e.g. an RId of 42 gives "42|1|100|20|".
        const std::vector<std::string> rows = test::pxlibRows(demo.fx.zdroj() + "\\ETAZ.DB", columns);
        EXPECT_EQ(std::count(rows.begin(), rows.end(), std::to_string(rid) + "|1|100|20|"), 1);
    }
}

TEST(mainwindow_keys, TheChildGridsAddAndDropTheirRows)
{
    test::RecorderNotifier notes;
    RecordsDemo demo(1);
    demo.show();
    TLHC* lhc = demo.unit->GetLHC();
    TPorost* por = lhc->PorostKdyzJe();
    ASSERT_NE(por, nullptr);
    // A stand without categories.
    while (por->Kategorie1MN()->PocetPrvku() > 0)
        por->Kategorie1MN()->FreeElement(por->Kategorie1MN()->Prvky().front());
    demo.form->ZobrazAktualni();
    TStringGridMuj* kat = demo.form->grid("stGrmKategorie1");
    kat->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // Entering an empty category grid adds one blank row (three spaces for its code).
    ASSERT_EQ(por->Kategorie1MN()->PocetPrvku(), 1);
    EXPECT_EQ(as<TKategorie1>(por->Kategorie1MN()->Prvky().front())->KATEGORIE, "   ");
    // Down on the last row: one more (the empty one exists: shown, not doubled).
    QTest::keyClick(kat, Qt::Key_Down);
    EXPECT_EQ(por->Kategorie1MN()->PocetPrvku(), 1);
    EXPECT_TRUE(recHas(notes.messages(), "Prázdný řádek Kategorie existuje. Zobrazuji existujicí řádek Kategorie."_cz));
    // Left without a code: the row goes, no deletion is pending.
    demo.form->field("StGrm1POR")->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(por->Kategorie1MN()->PocetPrvku(), 0);
    EXPECT_EQ(por->SmazanyKategorie1MN()->PocetPrvku(), 0);

    // The species grid: Ctrl+Delete asks; "Ne" keeps the row and the species rules on, "Ano" deletes it.
    TEtaz* etaz = lhc->EtazKdyzJe();
    ASSERT_NE(etaz, nullptr);
    const int rows = etaz->DrevinaMN()->PocetPrvku();
    ASSERT_GE(rows, 1);
    TStringGridMuj* species = demo.form->grid("stGrmDrevina");
    species->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    notes.clear();
    // The first Ctrl+Delete is answered "no", the second "yes"; the species switch reads 1 after
    // both.
    notes.scriptFormAnswer({});
    QTest::keyClick(species, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(notes.forms().size(), 1u);
    EXPECT_EQ(notes.forms()[0].Caption, std::string("Ověření příkazu"_cz));
    EXPECT_EQ(notes.forms()[0].Label1, std::string("Mám opravdu smazat řádek dřeviny?"_cz));
    EXPECT_EQ(etaz->DrevinaMN()->PocetPrvku(), rows);
    EXPECT_EQ(forest::switches().ProvadetDrevinaExit, 1);
    notes.scriptFormAnswer(recAno());
    QTest::keyClick(species, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(etaz->DrevinaMN()->PocetPrvku(), rows - 1);
    EXPECT_EQ(etaz->SmazanyDrevinaMN()->PocetPrvku(), 1);
    EXPECT_EQ(forest::switches().ProvadetDrevinaExit, 1);
    // The grid still counts the original number of rows after the deletion, as the test expects.
    EXPECT_EQ(species->Binding.RowCount(), rows);

    // Ctrl+Delete in the sub-compartment field of a compartment with one... compartment 1 has two: the question.
    TStringGridMujJednoPole* dil = demo.form->field("stGrm1DIL");
    dil->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    notes.clear();
    notes.scriptFormAnswer({});
    // Compartment 1 has two sub-compartments, so deleting one asks first; the "no" answer keeps
    // it.
    QTest::keyClick(dil, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(notes.forms().size(), 1u);
    EXPECT_EQ(notes.forms()[0].Label1, std::string("Mám opravdu smazat celoý dilec?"_cz));
    demo.grabTo("mainwindow_rows.png");
}

TEST(mainwindow_keys, TheOnlySubCompartmentIsRefused)
{
    test::RecorderNotifier notes;
    RecordsDemo demo(2);
    demo.show();
    TOddeleni* odd = demo.current();
    ASSERT_NE(odd, nullptr);
    while (odd->DilecMN()->PocetPrvku() > 1) odd->DilecMN()->FreeElement(odd->DilecMN()->Prvky().back());
    odd->DilecMN()->NastavNaPrvniRekurz();
    demo.form->ZobrazAktualni();
    TStringGridMujJednoPole* dil = demo.form->field("stGrm1DIL");
    dil->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // Deleting the only sub-compartment is refused with one message and no question.
    QTest::keyClick(dil, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(notes.messages(),
              std::vector<std::string>{
                  std::string("V oddělění musí být alespoň jeden dílec. Smažte celé oddělení."_cz)});
    EXPECT_TRUE(notes.forms().empty());
    EXPECT_EQ(odd->DilecMN()->PocetPrvku(), 1);

    // The compartment's field asks about the whole compartment; "Ne" keeps it, in the data set too.
    TStringGridMujJednoPole* number = demo.form->field("StGrm1ODD");
    number->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    notes.clear();
    notes.scriptFormAnswer({});
    // Ctrl+Delete on the number field asks about the whole compartment; "no" keeps it current and
    // stored.
    QTest::keyClick(number, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(notes.forms().size(), 1u);
    EXPECT_EQ(notes.forms()[0].Label1, std::string("Mám opravdu smazat celé oddělení?"_cz));
    EXPECT_EQ(demo.current(), odd);
    EXPECT_EQ(demo.stored(), (std::vector<std::string>{"  1", "  2", "  7"}));
}

TEST(mainwindow_keys, TheDamageColumnAndTheDoubleClicks)
{
    test::RecorderNotifier notes;
    RecordsDemo demo(1);
    demo.show();
    TEtaz* etaz = demo.unit->GetLHC()->EtazKdyzJe();
    ASSERT_NE(etaz, nullptr);
    ASSERT_GE(etaz->DrevinaMN()->PocetPrvku(), 1);
    TStringGridMuj* species = demo.form->grid("stGrmDrevina");
    TStringGridMuj* damage = demo.form->grid("stGrmPoskozeni");
    // The column index of the damage property in the species grid; it must be past the first
    // column.
    const int k = species->Binding.SloupecDleProperty("Poskozeni_Ciselne_Prelamane");
    ASSERT_GT(k, 0);
    // Row 1 is the first species row: rows 1 and 2 below match list elements 0 and 1.
    QTest::mouseClick(species, Qt::LeftButton, {}, species->CellRect(k, 1).center());
    QApplication::processEvents();
    EXPECT_TRUE(damage->isVisible());
    // The damage grid opens at the left edge of column k-1 of the species grid, takes the focus,
    // and the species grid keeps its column 0.
    EXPECT_EQ(damage->x(), species->x() + species->LevyOkrajSloupce(k - 1));
    EXPECT_EQ(QApplication::focusWidget(), damage);
    EXPECT_EQ(species->Col(), 0);  // the selection was refused
    demo.grabTo("mainwindow_damage.png");
    // Leaving the damage rows puts them away.
    species->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_FALSE(damage->isVisible());
    // A row without a species code only becomes current.
    if (etaz->DrevinaMN()->PocetPrvku() >= 2) {
        auto* second = as<TDrevina>(etaz->DrevinaMN()->Prvky()[1]);
        second->FDR_ZKR = "   ";
        demo.form->ZobrazAktualni();
        QTest::mouseClick(species, Qt::LeftButton, {}, species->CellRect(k, 2).center());
        QApplication::processEvents();
        EXPECT_FALSE(damage->isVisible());
        EXPECT_EQ(etaz->DrevinaMN()->AktualniPrvek(), second);
        EXPECT_EQ(QApplication::focusWidget(), species);
        second->FDR_ZKR = "BK ";
        etaz->DrevinaMN()->SetAktualniPrvek(etaz->DrevinaMN()->Prvky().front());
        demo.form->ZobrazAktualni();
    }

    // A double click on the genetic class opens its editor over the cell.
    const int gen = species->Binding.SloupecDleProperty("GEN_KLAS");
    ASSERT_GT(gen, 0);
    const QPoint at = species->CellRect(gen, 1).center();
    QTest::mouseClick(species, Qt::LeftButton, {}, at);
    QTest::mouseDClick(species, Qt::LeftButton, {}, at);
    QApplication::processEvents();
    QWidget* editor = demo.form->control("CobGEN_KLAS");
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->x(), species->x() + species->LevyOkrajSloupce(gen + 1));
    EXPECT_EQ(editor->width(), species->width() / 3);
    demo.grabTo("mainwindow_editor.png");
}

TEST(mainwindow_commands, TheSaveButtonSavesWithoutAskingAndSaysSo)
{
    test::RecorderNotifier notes;
    RecordsDemo demo(1, true);
    demo.show();
    TPorostniSkupina* psk = demo.unit->GetLHC()->PorostniSkupinaKdyzJe();
    psk->TxtNepis = "ulozeno";
    psk->BylEditovan = true;
    {
        test::RefusingFileOps ops;
        demo.refuseWrites(ops);
        // A refused write gives the error message as the last one and keeps the edit flag.
        QTest::mouseClick(demo.form->control("ButUlOdd"), Qt::LeftButton);
        EXPECT_EQ(notes.messages().back(), std::string("Chyba v uložení."_cz));
        EXPECT_TRUE(psk->BylEditovan);
        // Cleared inside the block, since ops ends here and would otherwise be left installed.
        codelists::context().session().writeState().settings.fileOps = nullptr;
    }
    notes.clear();
    // ask is set, yet the save button asks nothing: one message and no form, and the flag clears.
    QTest::mouseClick(demo.form->control("ButUlOdd"), Qt::LeftButton);
    EXPECT_EQ(notes.messages(), std::vector<std::string>{std::string("Oddělení uloženo."_cz)});
    EXPECT_TRUE(notes.forms().empty());
    EXPECT_FALSE(psk->BylEditovan);
    std::unique_ptr<TOddeleni, test::UnitDeleter> reread(demo.unit->NactiOddeleni(1));
    ASSERT_NE(reread, nullptr);
    bool found = false;
    for (TElement* d : reread->DilecMN()->Prvky())
        for (TElement* p : as<TDilec>(d)->PorostMN()->Prvky())
            for (TElement* s : as<TPorost>(p)->PorostniSkupinaMN()->Prvky())
                found = found || as<TPorostniSkupina>(s)->TxtNepis == "ulozeno";
    EXPECT_TRUE(found);
}

TEST(mainwindow_commands, TheMarkButtonSwitchesTheFieldLeftLast)
{
    test::RecorderNotifier notes;
    RecordsDemo demo(1);
    demo.show();
    TDrevina* row = demo.unit->GetLHC()->DrevinaKdyzJe();
    ASSERT_NE(row, nullptr);
    TStringGridMuj* species = demo.form->grid("stGrmDrevina");
    // The cell clicked is the ZAST column of the current row, so Button8 works on the field left
    // last.
    const int zast = species->Binding.SloupecDleProperty("ZAST");
    const QPoint cell = species->CellRect(zast, species->Binding.RadekAktualnihoPrvku()).center();
    QTest::mouseClick(species, Qt::LeftButton, {}, cell);
    TElement* clicked = species->Binding.RowElement(species->Row());
    auto* element = as<TObecnyLesniPrvek>(clicked);
    ASSERT_NE(element, nullptr);
    const TColor was = element->BarvaProperty("ZAST");
    QTest::mouseClick(demo.form->control("Button8"), Qt::LeftButton);
    const TColor first = element->BarvaProperty("ZAST");
    // Each press swaps the mark between aqua and yellow: aqua becomes yellow and anything else
    // becomes aqua; the element is then flagged as edited.
    EXPECT_EQ(first, was == clAqua ? clYellow : clAqua);
    EXPECT_TRUE(element->BylEditovan);
    QTest::mouseClick(demo.form->control("Button8"), Qt::LeftButton);
    EXPECT_EQ(element->BarvaProperty("ZAST"), first == clAqua ? clYellow : clAqua);
}

TEST(mainwindow_commands, TheThinningCheckShowsTheRowsPercentageAtAgeThirtyFiveAndKeepsTheAge)
{
    test::RecorderNotifier notes;
    RecordsDemo demo(1);
    demo.show();
    TDrevina* row = demo.unit->GetLHC()->DrevinaKdyzJe();
    ASSERT_NE(row, nullptr);
    TEtaz* storey = demo.unit->GetLHC()->EtazKdyzJe();
    ASSERT_NE(storey, nullptr);
    const int32_t age = storey->VEK;
    notes.clear();
    QTest::mouseClick(demo.form->control("Button9"), Qt::LeftButton);
    ASSERT_EQ(notes.messages().size(), 1u);
    // The one message is the percentage computed for the row at age 35; the storey's own age is
    // left as it was.
    EXPECT_EQ(notes.messages()[0], std::to_string(forest::ProcentoTVProVek(*row, 35)));
    EXPECT_EQ(storey->VEK, age);
}

TEST(mainwindow_commands, InsertingAStandPutsANewStandBeforeTheCurrentAndReLettersTheRest)
{
    test::RecorderNotifier notes;
    RecordsDemo demo(1);
    demo.show();
    TLHC* lhc = demo.unit->GetLHC();
    TDilec* dil = lhc->DilecKdyzJe();
    ASSERT_NE(dil, nullptr);
    std::vector<std::string> before;
    for (TElement* p : dil->PorostMN()->Prvky()) before.push_back(as<TPorost>(p)->POR);
    ASSERT_FALSE(before.empty());
    TPorost* first = as<TPorost>(dil->PorostMN()->Prvky().front());
    dil->PorostMN()->SetAktualniPrvek(first);
    demo.form->ZobrazAktualni();
    // The seventh item of the actions popup is triggered directly, with the first stand current.
    demo.form->findChild<QMenu*>("PopupMenu1")->actions().at(6)->trigger();
    const std::vector<TElement*> after = dil->PorostMN()->Prvky();
    ASSERT_EQ(after.size(), before.size() + 1);
    TPorost* added = lhc->PorostKdyzJe();
    ASSERT_NE(added, nullptr);
    EXPECT_NE(added, first);
    // The new stand takes the first stand's letter, the first stand moves on, and the stand field
    // gets the focus.
    EXPECT_EQ(added->POR, before.front()) << "the new stand takes the letter of the stand it went before";
    EXPECT_NE(first->POR, before.front()) << "the stand it went before moved on a letter";
    EXPECT_EQ(QApplication::focusWidget(), demo.form->control("StGrm1POR"));
}

TEST(mainwindow_commands, TheActionsPopupOpensBelowItsButtonAndSaysWhenNoUnitIsLoaded)
{
    test::RecorderNotifier notes;
    RecordsDemo demo(1);
    demo.show();
    QWidget* akce = demo.form->control("ButAkce");
    // The window position plus the button's position inside it, moved down by the button's height
    // and 20 pixels more.
    const QPoint expected(demo.form->pos().x() + akce->mapTo(demo.form.get(), QPoint()).x(),
                          demo.form->pos().y() + akce->mapTo(demo.form.get(), QPoint()).y() + akce->height() + 20);
    EXPECT_EQ(demo.form->popupMenu1Point(), expected);
    QTest::mouseClick(akce, Qt::LeftButton);
    QApplication::processEvents();
    auto* menu = demo.form->findChild<QMenu*>("PopupMenu1");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->pos(), expected);
    menu->hide();
    // Without a row presenter (no unit in the object model) a command says it is not available and changes nothing.
    menu->actions()[1]->trigger();
    EXPECT_EQ(notes.messages(),
              std::vector<std::string>{std::string("Příkaz \"Výpočet bonit\" nelze provést: není načten lesní celek."_cz)});
    EXPECT_FALSE(demo.current()->BylEditovanNeboNoveVytvorenRekurz());
}

} // namespace mainwindow_records_gui_tests

namespace mainwindow_records_gui_tests {

// One generator row; kats is written as one text, e.g. "10, 32".
struct GenRow {
    int odd;
    const char* dil;
    const char* por;
    const char* kats;
};

// The generator's table as the customer's program leaves it (dBASE, written by shapelib).
std::filesystem::path genTable(const std::filesystem::path& dir, const std::vector<GenRow>& rows, bool withZona = true)
{
    const std::filesystem::path path = dir / "GEN.DBF";
    DBFHandle h = DBFCreate(path.c_str());
    DBFAddField(h, "ODDELENI", FTInteger, 3, 0);
    DBFAddField(h, "DILEC", FTString, 3, 0);
    DBFAddField(h, "POROST", FTString, 3, 0);
    DBFAddField(h, "KATS", FTString, 20, 0);
    DBFAddField(h, "TVL", FTString, 5, 0);
    DBFAddField(h, "MANAGEMENT", FTString, 10, 0);
    if (withZona) DBFAddField(h, "ZONA", FTString, 5, 0);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const GenRow& r = rows[static_cast<std::size_t>(i)];
        DBFWriteIntegerAttribute(h, i, 0, r.odd);
        DBFWriteStringAttribute(h, i, 1, r.dil);
        DBFWriteStringAttribute(h, i, 2, r.por);
        DBFWriteStringAttribute(h, i, 3, r.kats);
        DBFWriteStringAttribute(h, i, 4, "T5");
        DBFWriteStringAttribute(h, i, 5, "M1");
        if (withZona) DBFWriteStringAttribute(h, i, 6, "Z2");
    }
    // The table is complete on disk only once the handle is closed.
    DBFClose(h);
    return path;
}

TEST(mainwindow_commands, TheGeneratorBuildsCompartmentsFromItsTable)
{
    test::RecorderNotifier notes;
    RecordsDemo demo(1, true);
    // Compartment 0 is added first, so the generator starts from a new, empty compartment.
    ASSERT_TRUE(demo.form->PridejOddeleni());
    const std::filesystem::path table =
        genTable(demo.fx.root, {{20, "a", "1", "10, 32"}, {20, "a", "2", "10"}, {21, "b", "1", "32"}});
    demo.form->VygenerujData(paths::fromNative(table));
    // A single "hotovo", no question though ask is set, and the ask setting is on again
    // afterwards.
    EXPECT_EQ(notes.messages(), std::vector<std::string>{"hotovo"});
    EXPECT_TRUE(notes.forms().empty());
    EXPECT_TRUE(uiSettings().PtatSeNaUkladani);
    ASSERT_NE(demo.current(), nullptr);
    EXPECT_EQ(demo.current()->ODD, 21);
    // Each number took the place of the one it replaced.
    EXPECT_EQ(demo.listed(), (std::vector<std::string>{" 21", " 20", "  1", "  2", "  7"}));
    TPorostniSkupina* current = demo.unit->GetLHC()->PorostniSkupinaKdyzJe();
    ASSERT_NE(current, nullptr);
    // The current group carries the generator's values; "M1" is the MANAGEMENT column written
    // above.
    EXPECT_EQ(current->PSK, "99 ");
    EXPECT_EQ(current->CIL_HS, 5);
    EXPECT_EQ(current->TypManag, "M1");
    EXPECT_EQ(current->NP_KOD, 66);
    EXPECT_EQ(current->NP_Z_KOD, 2);
    EXPECT_EQ(demo.unit->GetLHC()->DilecKdyzJe()->DIL, "b");
    EXPECT_TRUE(demo.form->UlozAktualniOddeleni());
    // After the save the folder list is sorted by number, unlike the held list above.
    EXPECT_EQ(demo.stored(), (std::vector<std::string>{"  1", "  2", "  7", " 20", " 21"}));
    std::unique_ptr<TOddeleni, test::UnitDeleter> twenty(demo.unit->NactiOddeleni(20));
    ASSERT_NE(twenty, nullptr);
    // The two rows of compartment 20 with the same sub-compartment give one sub-compartment "a"
    // with stands "1" and "2".
    ASSERT_EQ(twenty->DilecMN()->PocetPrvku(), 1);
    auto* dil = as<TDilec>(twenty->DilecMN()->Prvky().front());
    EXPECT_EQ(dil->DIL, "a");
    std::vector<std::string> stands;
    for (TElement* e : dil->PorostMN()->Prvky()) stands.push_back(as<TPorost>(e)->POR);
    EXPECT_EQ(stands, (std::vector<std::string>{"1", "2"}));
    auto* stand = as<TPorost>(dil->PorostMN()->Prvky().front());
    auto* psk = as<TPorostniSkupina>(stand->PorostniSkupinaMN()->Prvky().front());
    ASSERT_NE(psk, nullptr);
    EXPECT_EQ(psk->PSK, "99 ");
    EXPECT_EQ(psk->CIL_HS, 5);
}

TEST(mainwindow_commands, TheGeneratorStopsWhereACompartmentCannotBeAdded)
{
    test::RecorderNotifier notes;
    {
        RecordsDemo demo(1, true);
        ASSERT_TRUE(demo.form->PridejOddeleni());
        const std::filesystem::path table = genTable(demo.fx.root, {{20, "a", "1", "10"}, {21, "b", "1", "32"}});
        test::RefusingFileOps ops;
        // Writes are refused only after the first add, so the generator's first new compartment
        // cannot be stored.
        demo.refuseWrites(ops);
        notes.clear();
        demo.form->VygenerujData(paths::fromNative(table));
        EXPECT_TRUE(recHas(notes.messages(), "Přidané oddělení nelze uložit"_cz));
        EXPECT_FALSE(recHas(notes.messages(), "hotovo"));
        // The generator stops without "hotovo" and puts the ask setting back; compartment 20,
        // whose save failed, stays current.
        EXPECT_TRUE(uiSettings().PtatSeNaUkladani);  // back as it was
        ASSERT_NE(demo.current(), nullptr);
        EXPECT_EQ(demo.current()->ODD, 20);
        EXPECT_EQ(demo.unit->GetLHC()->DilecKdyzJe()->DIL, "a");
    }
    {
        // A table that is not there, or lacks a column: the engine's message, nothing changed.
        RecordsDemo demo(1);
        // A missing file and a table without ZONA each give exactly one message other than
        // "hotovo", and compartment 1 stays current and unedited.
        const std::filesystem::path partial = genTable(demo.fx.root, {{20, "a", "1", "10"}}, false);
        for (const std::filesystem::path& table : {demo.fx.root / "NENI.DBF", partial}) {
            notes.clear();
            demo.form->VygenerujData(paths::fromNative(table));
            ASSERT_EQ(notes.messages().size(), 1u);
            EXPECT_NE(notes.messages()[0], "hotovo");
            EXPECT_EQ(demo.current()->ODD, 1);
            EXPECT_FALSE(demo.current()->BylEditovanNeboNoveVytvorenRekurz());
        }
    }
}

} // namespace mainwindow_records_gui_tests

namespace lhp::test {

// A row presenter whose command properties count their runs by name.
class TRecordsPresenter : public TOwnerElement {
    // Registered under the "Tests" group.
    NBX_CLASS(TRecordsPresenter, TOwnerElement, "Tests")
public:
    // Shared by every instance and every test; RecordsPresenterScope clears it.
    static inline std::map<std::string, int> runs;
// Each command is a bool property: reading it gives false, and each write of true adds one to the
// counter under the property's own name.
#define LHP_RECORDS_COMMAND(name)                                                                                    \
    bool Get##name() const { return false; }                                                                         \
    void Set##name(bool v)                                                                                           \
    {                                                                                                                \
        if (v) ++runs[#name];                                                                                        \
    }
    LHP_RECORDS_COMMAND(NavrhniPror)
    LHP_RECORDS_COMMAND(NavrhniTVDleVyhl)
    LHP_RECORDS_COMMAND(NavrhniTO)
    LHP_RECORDS_COMMAND(NavrhniZalesneni)
    LHP_RECORDS_COMMAND(VypoctiVsechnyZasobyvEtazi)
    LHP_RECORDS_COMMAND(VypoctiZakmeneni)
    LHP_RECORDS_COMMAND(PridejDrevinu)
#undef LHP_RECORDS_COMMAND
};

// A main tool that keeps the framework messages reaching it.
class TRecordsMainTool : public TTechnology {
    NBX_CLASS(TRecordsMainTool, TTechnology, "Tests")
public:
    // Each message's number and data pointer, in the order received; the pointer is only compared,
    // never owned.
    std::vector<std::pair<int32_t, TElement*>> seen;
    void ReceiveMessage(TNebixMessage& m, bool& handled) override
    {
        // The base class handles the message first, and it is recorded whether or not it was
        // handled.
        TTechnology::ReceiveMessage(m, handled);
        seen.emplace_back(m.Message, m.Data.get());
    }
};

} // namespace lhp::test

#include "framework/reflect_builder.h"
// Each property is registered under the same name that its setter counts under, so a command run
// by name shows in runs.
NBX_PROPERTIES(lhp::test::TRecordsPresenter, p)
{
    using P = lhp::test::TRecordsPresenter;
    p.prop("NavrhniPror", &P::GetNavrhniPror, &P::SetNavrhniPror);
    p.prop("NavrhniTVDleVyhl", &P::GetNavrhniTVDleVyhl, &P::SetNavrhniTVDleVyhl);
    p.prop("NavrhniTO", &P::GetNavrhniTO, &P::SetNavrhniTO);
    p.prop("NavrhniZalesneni", &P::GetNavrhniZalesneni, &P::SetNavrhniZalesneni);
    p.prop("VypoctiVsechnyZasobyvEtazi", &P::GetVypoctiVsechnyZasobyvEtazi, &P::SetVypoctiVsechnyZasobyvEtazi);
    p.prop("VypoctiZakmeneni", &P::GetVypoctiZakmeneni, &P::SetVypoctiZakmeneni);
    p.prop("PridejDrevinu", &P::GetPridejDrevinu, &P::SetPridejDrevinu);
}
// No properties of its own.
NBX_PROPERTIES(lhp::test::TRecordsMainTool, p) {}

namespace mainwindow_records_gui_tests {

// The presenter installed for a scope, its counts cleared.
struct RecordsPresenterScope {
    // Clears the counts and makes every row presenter a counting one for the lifetime of the
    // scope.
    RecordsPresenterScope()
    {
        test::TRecordsPresenter::runs.clear();
        EKursor::setPresenterFactory([] { return new test::TRecordsPresenter; });
    }
    ~RecordsPresenterScope() { EKursor::setPresenterFactory({}); }
    // An unseen name reads 0 (and is inserted with 0).
    int runs(const std::string& name) { return test::TRecordsPresenter::runs[name]; }
};

TEST(mainwindow_commands, TheProposalTogglesAskTheStoreyWhetherItHasAProposal)
{
    test::RecorderNotifier notes;
    RecordsDemo demo(1);
    demo.show();
    // Made after the demo, so it is destroyed first and the factory is cleared before the window
    // goes.
    RecordsPresenterScope presenter;
    TEtaz* etaz = demo.unit->GetLHC()->EtazKdyzJe();
    ASSERT_NE(etaz, nullptr);
    // The storey starts without thinning and harvest proposals, with a harvest method typed and
    // one afforestation row.
    etaz->PRO_P = 0;
    etaz->TO_P = 0;
    etaz->SetTO_NAL("1");
    while (etaz->ZalesneniMN()->PocetPrvku() > 0)
        etaz->ZalesneniMN()->FreeElement(etaz->ZalesneniMN()->Prvky().front());
    auto* zal = new TZalesneni();
    etaz->ZalesneniMN()->NextElement(zal);
    etaz->SetZAL_P_PIM(0);
    demo.form->ZobrazAktualni();
    const struct {
        const char* button;
        const char* command;
        int runs;              // the proposal made
        const char* focused;   // empty: the focus stays
    } cases[] = {
        {"ButPror", "NavrhniPror", 1, "StGrm1PRO_POC"},
        {"ButTO", "NavrhniTO", 0, ""},          // a harvest method typed is a proposal already
        {"ButZales", "NavrhniZalesneni", 0, ""},  // one afforestation row is one too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        notes.clear();
        QWidget* before = QApplication::focusWidget();
        QTest::mouseClick(demo.form->control(c.button), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(presenter.runs(c.command), c.runs);
        // An empty focused name means the click must leave the focus where it was.
        if (*c.focused) {
            EXPECT_EQ(QApplication::focusWidget(), demo.form->control(c.focused));
            EXPECT_TRUE(notes.messages().empty());
        } else {
            // the storey's proposal is cancelled and the focus stays
            EXPECT_EQ(QApplication::focusWidget(), before);
            EXPECT_TRUE(notes.messages().empty());
        }
    }
    EXPECT_TRUE(mat1::RemoveBlanks(etaz->GetTO_NAL()).empty()) << "the harvest proposal went";
    EXPECT_EQ(etaz->ZalesneniMN()->PocetPrvku(), 0) << "the afforestation proposal went";

    // The actions popup's first item runs both of its commands.
    auto* menu = demo.form->findChild<QMenu*>("PopupMenu1");
    // Triggered directly, without opening the popup.
    menu->actions()[0]->trigger();
    EXPECT_EQ(presenter.runs("VypoctiVsechnyZasobyvEtazi"), 1);
    EXPECT_EQ(presenter.runs("VypoctiZakmeneni"), 1);

    // An empty species grid entered: the presenter adds the row.
    while (etaz->DrevinaMN()->PocetPrvku() > 0) etaz->DrevinaMN()->FreeElement(etaz->DrevinaMN()->Prvky().front());
    demo.form->ZobrazAktualni();
    demo.form->grid("stGrmDrevina")->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // Entering the emptied species grid runs the add-species command once, and the grid keeps the
    // focus.
    EXPECT_EQ(presenter.runs("PridejDrevinu"), 1);
    EXPECT_EQ(QApplication::focusWidget(), demo.form->control("stGrmDrevina"));
}

TEST(mainwindow_commands, TheExplorerButtonsPostTheirMessageWithTheUnitOrTheWorld)
{
    test::RecorderNotifier notes;
    RecordsDemo demo(1);
    // The global world is swapped for one with a recording main tool and put back at the end.
    TWCSWorld* previous = WCSWorld;
    auto world = std::make_unique<TWCSWorld>();
    WCSWorld = world.get();
    auto* tool = new test::TRecordsMainTool();
    world->SetMainTool(tool);
    // The buttons post their messages; they arrive at the tool only when the pump is processed.
    world->InstallMessageHook(messagePump());
    QTest::mouseClick(demo.form->control("ButNebix"), Qt::LeftButton);
    QTest::mouseClick(demo.form->control("ButSvet"), Qt::LeftButton);
    messagePump().processPending();
    QApplication::processEvents();
    EXPECT_GE(world->ObjectModel()->IndexOf(demo.unit.get()), 0);
    std::vector<std::pair<int32_t, TElement*>> explorers;
    // Only explorer messages are kept; they must come in click order, with the unit first and the
    // world second.
    for (const auto& m : tool->seen)
        if (m.first == msg::OpenExplorer) explorers.push_back(m);
    EXPECT_EQ(explorers, (std::vector<std::pair<int32_t, TElement*>>{{msg::OpenExplorer, demo.unit.get()},
                                                                     {msg::OpenExplorer, world.get()}}));
    // The unit is the test's: the object model lets it go before the world ends.
    world->ObjectModel()->ElementToRemove(demo.unit.get());
    world.reset();
    WCSWorld = previous;
}

} // namespace mainwindow_records_gui_tests

namespace mainwindow_records_gui_tests {

// A stock value typed by hand, then Alt+PgDn: the move saves the compartment with the entry method of the stock.
TEST(mainwindow_commands, AMoveToTheNextCompartmentStoresTheEntryMethodTyped)
{
    test::RecorderNotifier notes;
    RecordsDemo demo(1);
    demo.show();
    TDrevina* row = demo.unit->GetLHC()->DrevinaKdyzJe();
    ASSERT_NE(row, nullptr);
    const int32_t rid = row->RId;
    row->ZajistiVlastnosti();
    // The whole-stock column is marked as entered by hand and the other stock columns are cleared,
    // so the marks point to one entry method.
    for (const char* p : {"DR_ZAS_HA", "POCET_KMENU", "VYCETNI_ZAKLADNA", "ZAST"}) row->NastavBarvuProperty(p, clWhite);
    row->NastavBarvuProperty("DR_ZAS_CEL", clAqua);
    row->BylEditovan = true;
    notes.scriptFormAnswer(recAno());
    TStringGridMujJednoPole* vek = demo.form->field("StGrm1VEK");
    vek->setFocus(Qt::TabFocusReason);
    // Alt+PgDn from the age field moves to compartment 2, saving compartment 1 on the way.
    QTest::keyClick(vek, Qt::Key_PageDown, Qt::AltModifier);
    ASSERT_NE(demo.current(), nullptr);
    EXPECT_EQ(demo.current()->ODD, 2);
    std::unique_ptr<TOddeleni, test::UnitDeleter> one(demo.unit->NactiOddeleni(1));
    ASSERT_NE(one, nullptr);
    one->DilecMN()->NastavNaPrvniRekurz();
    TDrevina* stored = nullptr;
    // The stored copy of the species row is found by its RId anywhere in compartment 1; its
    // ZPZADZAS must read "2".
    for (TElement* d : one->DilecMN()->Prvky())
        for (TElement* p : as<TDilec>(d)->PorostMN()->Prvky())
            for (TElement* s : as<TPorost>(p)->PorostniSkupinaMN()->Prvky())
                for (TElement* e : as<TPorostniSkupina>(s)->EtazMN()->Prvky())
                    for (TElement* r : as<TEtaz>(e)->DrevinaMN()->Prvky())
                        if (as<TDrevina>(r)->RId == rid) stored = as<TDrevina>(r);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->ZPZADZAS, "2");
}

} // namespace mainwindow_records_gui_tests

namespace mainwindow_records_gui_tests {

TEST(mainwindow_commands, TheWhatsNewAndDeveloperButtons)
{
    test::RecorderNotifier notes;
    RecordsDemo demo(1);
    demo.show();
    // "Co je nového": the release notes in their own modal window.
    bool shown = false;
    // The callback runs once the dialog is shown modally; reject() closes it so the click below
    // returns.
    test::whenModal<TFSpCoJeNov>([&](TFSpCoJeNov* w) {
        shown = !w->Memo1->toPlainText().isEmpty();
        w->grab().save(QString::fromStdString(
            (std::filesystem::path(LHP_GUI_TEST_OUTPUT_DIR) / "mainwindow_whatsnew.png").string()));
        w->reject();
    });
    QTest::mouseClick(demo.form->control("ButCoJeNov"), Qt::LeftButton);
    EXPECT_TRUE(shown);

    // "Chyby": error numbers on the compartment and the stand, two marks.
    TLHC* lhc = demo.unit->GetLHC();
    // The errors button sets error numbers and marks on the compartment and the stand, and the
    // test checks exactly these values.
    qobject_cast<QPushButton*>(demo.form->control("ButBarvy"))->click();
    EXPECT_EQ(lhc->OddeleniKdyzJe()->ChybaProperty("ODD"), 54);
    TPorost* por = lhc->PorostKdyzJe();
    EXPECT_EQ(por->ChybaProperty("LES_OBL"), 55);
    EXPECT_EQ(por->ChybaProperty("MAJ_KOD"), 56);
    EXPECT_EQ(por->ChybaProperty("SDR_POR"), 59);
    EXPECT_EQ(por->BarvaProperty("LES_OBL"), clYellow);
    EXPECT_EQ(por->BarvaProperty("PAS_OHR"), clAqua);

    // Button6: the species row and its stock entry, then the name of the entry method its marks give.
    TDrevina* row = lhc->DrevinaKdyzJe();
    ASSERT_NE(row, nullptr);
    row->ZajistiVlastnosti();
    // The same marks as in the move test, so Button6 reports one entry method.
    for (const char* p : {"DR_ZAS_HA", "POCET_KMENU", "VYCETNI_ZAKLADNA", "ZAST"}) row->NastavBarvuProperty(p, clWhite);
    row->NastavBarvuProperty("DR_ZAS_CEL", clAqua);
    notes.clear();
    qobject_cast<QPushButton*>(demo.form->control("Button6"))->click();
    // Two messages: the row's full designation with its ZPZADZAS, then the method's name.
    EXPECT_EQ(notes.messages(),
              (std::vector<std::string>{row->GetCeleOznaceni() + " " + row->ZPZADZAS, "dleVsCel"}));
}

} // namespace mainwindow_records_gui_tests

namespace mainwindow_records_gui_tests {

// The rows of the first stand's groups and the first storey's species rows, as stored.
struct StoredCounts {
    int groups = 0;
    int species = 0;
};
// Reads compartment 1 fresh and expects its first sub-compartment, stand, group and storey to
// exist; a compartment that cannot be read gives zero counts.
StoredCounts recStored(RecordsDemo& demo)
{
    std::unique_ptr<TOddeleni, test::UnitDeleter> odd(demo.unit->NactiOddeleni(1));
    StoredCounts n;
    if (!odd) return n;
    auto* dil = as<TDilec>(odd->DilecMN()->Prvky().front());
    auto* por = as<TPorost>(dil->PorostMN()->Prvky().front());
    n.groups = por->PorostniSkupinaMN()->PocetPrvku();
    auto* psk = as<TPorostniSkupina>(por->PorostniSkupinaMN()->Prvky().front());
    auto* etaz = as<TEtaz>(psk->EtazMN()->Prvky().front());
    n.species = etaz->DrevinaMN()->PocetPrvku();
    return n;
}

TEST(mainwindow_delete, ADeletedGroupAndASpeciesRowLeftEmptyAreGoneAfterTheSave)
{
    test::RecorderNotifier notes;
    RecordsDemo demo(1);
    demo.show();
    const StoredCounts before = recStored(demo);
    // At least two groups are needed: the last one is deleted while the first one is counted.
    ASSERT_GE(before.groups, 2);
    ASSERT_GE(before.species, 1);
    TLHC* lhc = demo.unit->GetLHC();
    TPorost* por = lhc->PorostKdyzJe();
    TPorostniSkupina* first = as<TPorostniSkupina>(por->PorostniSkupinaMN()->Prvky().front());
    // The first species row without a code (as a row stored blank reads; the setter takes no empty code), then the
    // species grid left.
    TEtaz* etaz = as<TEtaz>(first->EtazMN()->Prvky().front());
    auto* row = as<TDrevina>(etaz->DrevinaMN()->Prvky().front());
    // The code is written straight into the field, since the setter takes no empty code.
    row->FDR_ZKR = "   ";
    row->BylEditovan = true;
    demo.form->ZobrazAktualni();
    TStringGridMuj* species = demo.form->grid("stGrmDrevina");
    // Entering and then leaving the species grid moves the blank row into the deleted rows.
    species->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    demo.form->field("StGrm1VEK")->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(etaz->SmazanyDrevinaMN()->PocetPrvku(), 1);
    // The last stand group deleted with Ctrl+Delete.
    por->PorostniSkupinaMN()->SetAktualniPrvek(por->PorostniSkupinaMN()->Prvky().back());
    demo.form->ZobrazAktualni();
    TStringGridMujJednoPole* psk = demo.form->field("StGrm1PSK");
    psk->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    notes.scriptFormAnswer(recAno());
    // With "yes" scripted, Ctrl+Delete on the last group moves it into the deleted groups.
    QTest::keyClick(psk, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(por->SmazanyPorostniSkupinaMN()->PocetPrvku(), 1);
    EXPECT_TRUE(demo.form->UlozAktualniOddeleni());
    // After the save the first stand has one group fewer and the first storey one species row
    // fewer.
    const StoredCounts after = recStored(demo);
    EXPECT_EQ(after.groups, before.groups - 1);
    EXPECT_EQ(after.species, before.species - 1);
}

} // namespace mainwindow_records_gui_tests
