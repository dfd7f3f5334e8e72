// Leaving a compartment in the running program: what the save keeps of an edit, and that a compartment nobody
// touched is never offered for saving.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <functional>
#include <set>

#include "codelists_model/CiselNebix.h"
#include "dataset_generator.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "platform/cz.h"
#include "platform/paths.h"
#include "platform_qt/qstring_bridge.h"
#include "program_run.h"
#include "pxlib_rows.h"
#include "tables/cursor.h"
#include "tables/session.h"
#include "tables/write_batch.h"
#include "ui_gui/BoundField.h"
#include "ui_gui/CodeListCombo.h"
#include "ui_gui/MainForm.h"

using namespace lhp::literals;

namespace lhp::test {
namespace {

struct leave_compartment : ProgramRun {
    static TLHC* lhc() { return mainForm()->unit()->GetLHC(); }
    // Presses a page key until the compartment shown changes (at most `limit` times).
    static void pressUntilAnotherCompartment(Qt::KeyboardModifiers modifiers, int limit = 50)
    {
        const std::string odd = shown("StGrm1ODD");
        for (int i = 0; i < limit && shown("StGrm1ODD") == odd; ++i) mainForm()->FormKeyDown(Qt::Key_PageDown, modifiers);
    }
    void typedStockKeepsItsEntryMethod(const std::function<void()>& leave);
};

// The stored entry method of the species rows of one storey (ID of the storey -> ZPZADZAS by row ID).
std::map<int, std::string> storedStockMethods(const std::filesystem::path& data, int storey)
{
    tables::TableSession session;
    tables::Cursor c(session);
    c.setTableName(paths::fromNative(data / "DREVINA.DB"));
    c.setReadOnly(true);
    c.open();
    std::map<int, std::string> out;
    for (c.first(); !c.eof(); c.next())
        if (c.fieldByName("VAZBA").asInteger() == storey)
            out[c.fieldByName("ID").asInteger()] = c.fieldByName("ZPZADZAS").asString();
    return out;
}

// Every species row of the data set stored as entered by its whole volume.
void storeEveryRowByWholeVolume(const std::filesystem::path& data)
{
    tables::TableSession session;
    tables::WriteBatch batch(session, data, "test");
    {
        tables::Cursor c(session);
        c.setTableName(paths::fromNative(data / "DREVINA.DB"));
        c.open();
        for (c.first(); !c.eof(); c.next()) {
            c.edit();
            c.fieldByName("ZPZADZAS").setString("2");
            c.post();
        }
    }
    batch.commit();
}

// Types a storey stock by hand in the demo's first compartment, leaves it by `leave` answering "Ano", and checks
// that the rows keep the typed entry method in the table and after a reload.
void leave_compartment::typedStockKeepsItsEntryMethod(const std::function<void()>& leave)
{
    ownDemo();
    // Loaded with the whole volume marked as typed; the stock per hectare typed then makes the rows' method 1.
    storeEveryRowByWholeVolume(data);
    int storey = 0;
    std::set<int> rows;
    std::string odd, oddAfter;
    EXPECT_EQ(run([&] {
        TEtaz* etaz = lhc()->EtazKdyzJe();
        ASSERT_NE(etaz, nullptr);
        ASSERT_GT(etaz->DrevinaMN()->PocetPrvku(), 0);
        storey = etaz->RId;
        for (TElement* e : etaz->DrevinaMN()->Prvky()) {
            rows.insert(as<TDrevina>(e)->RId);
            EXPECT_EQ(as<TDrevina>(e)->GetZpZadZasT(), TZpZadZas::dleVsCel);
        }
        odd = shown("StGrm1ODD");
        // The storey's stock per hectare typed by hand: every species row's stock per hectare is aqua.
        typeInto("StGrm1Etaz_ZAS_HA", "250");
        for (TElement* e : etaz->DrevinaMN()->Prvky()) EXPECT_EQ(as<TDrevina>(e)->BarvaProperty("DR_ZAS_HA"), clAqua);
        notes.scriptFormAnswer(QuestionAnswer{true});
        leave();
        oddAfter = shown("StGrm1ODD");
        mainForm()->close();
    }),
              0);
    ASSERT_NE(oddAfter, odd);
    ASSERT_EQ(notes.forms().size(), 1u);
    EXPECT_EQ(notes.forms()[0].Label1, std::string("V oddělení "_cz) + odd + std::string(" byly provedeny změny ."_cz));
    // Stored by the stock per hectare (method 1), read back by the table and by the program.
    const std::map<int, std::string> stored = storedStockMethods(data, storey);
    ASSERT_EQ(stored.size(), rows.size());
    for (const auto& [id, method] : stored) EXPECT_EQ(method, "1") << "row " << id;
    std::map<int, std::string> reloaded;
    EXPECT_EQ(run([&] {
        mainForm()->FormKeyDown(Qt::Key_PageUp, Qt::AltModifier);
        EXPECT_EQ(shown("StGrm1ODD"), odd);
        TOddeleni* first = lhc()->OddeleniKdyzJe();
        for (TElement* d : first->DilecMN()->Prvky())
            for (TElement* p : as<TDilec>(d)->PorostMN()->Prvky())
                for (TElement* s : as<TPorost>(p)->PorostniSkupinaMN()->Prvky())
                    for (TElement* e : as<TPorostniSkupina>(s)->EtazMN()->Prvky())
                        if (as<TEtaz>(e)->RId == storey)
                            for (TElement* r : as<TEtaz>(e)->DrevinaMN()->Prvky()) {
                                auto* row = as<TDrevina>(r);
                                reloaded[row->RId] = row->ZPZADZAS;
                                EXPECT_EQ(row->GetZpZadZasT(), TZpZadZas::dleVsHA);
                            }
        mainForm()->close();
    }),
              0);
    EXPECT_EQ(reloaded, stored);
}

TEST_F(leave_compartment, APageKeyMoveStoresTheEntryMethodOfAValueTypedByHand)
{
    typedStockKeepsItsEntryMethod([] { pressUntilAnotherCompartment(Qt::ControlModifier); });
}

TEST_F(leave_compartment, TheCompartmentSelectorStoresTheEntryMethodOfAValueTypedByHand)
{
    typedStockKeepsItsEntryMethod([] {
        TComboBoxMujOdd* selector = mainForm()->compartmentSelector();
        ASSERT_NE(selector, nullptr);
        const QString odd = qt::toQString(shown("StGrm1ODD"));
        int other = -1;
        for (int i = 0; i < selector->count() && other < 0; ++i)
            if (selector->itemText(i).trimmed() != odd) other = i;
        ASSERT_GE(other, 0);
        emit selector->activated(other);
    });
}

// The shown compartment's number typed again into its field, the way a planner retypes it, is no edit: the move to
// the next compartment (Alt+PgDn) asks nothing, nor does the close, and the tables keep their bytes (the number's
// mark ODD_br read by pxlib too).
TEST_F(leave_compartment, TheShownCompartmentNumberTypedAgainIsNoEdit)
{
    ownDemo();
    const std::map<std::string, std::string> before = tablesUnder(data);
    std::vector<std::string> columns{"ODD", "ODD_br"};
    const std::vector<std::string> marksBefore = pxlibRows(paths::fromNative(data / "ODDELENI.DB"), columns);
    struct Way {
        const char* name;
        std::function<void(TStringGridMujJednoPole*, const QString&)> type;
    };
    const Way ways[] = {
        {"its last digit rubbed out and typed again",
         [](TStringGridMujJednoPole* f, const QString& number) {
             QTest::keyClick(f, Qt::Key_End);
             QTest::keyClick(f, Qt::Key_Backspace);
             QTest::keyClicks(f, number.right(1));
         }},
        {"by way of another number",
         [](TStringGridMujJednoPole* f, const QString& number) {
             QTest::keyClicks(f, QStringLiteral("99"));
             QTest::keyClick(f, Qt::Key_Backspace);
             QTest::keyClick(f, Qt::Key_Backspace);
             QTest::keyClicks(f, number);
         }},
        {"another number given up with Escape",
         [](TStringGridMujJednoPole* f, const QString&) {
             QTest::keyClicks(f, QStringLiteral("99"));
             QTest::keyClick(f, Qt::Key_Escape);
         }},
    };
    std::vector<std::string> walked;
    EXPECT_EQ(run([&] {
        for (const Way& way : ways) {
            SCOPED_TRACE(way.name);
            TStringGridMujJednoPole* f = mainForm()->field("StGrm1ODD");
            const QString number = f->text();
            walked.push_back(qt::fromQString(number));
            f->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            ASSERT_TRUE(f->hasFocus());
            way.type(f, number);
            QTest::keyClick(f, Qt::Key_Return);
            QApplication::processEvents();
            EXPECT_EQ(f->text(), number);
            TOddeleni* odd = lhc()->OddeleniKdyzJe();
            EXPECT_FALSE(odd->BylEditovanNeboNoveVytvorenRekurz());
            EXPECT_NE(odd->BarvaProperty("ODD"), clAqua);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::AltModifier);
            QApplication::processEvents();
        }
        walked.push_back(shown("StGrm1ODD"));
        mainForm()->close();
    }),
              0);
    // Each compartment of the demo once, the last one staying at the end of the list.
    EXPECT_EQ(walked, (std::vector<std::string>{"1", "2", "7", "7"}));
    EXPECT_TRUE(notes.forms().empty()) << notes.forms().front().Label1;
    EXPECT_EQ(notes.messages(), std::vector<std::string>{std::string(" Konec seznamu oddělení."_cz)});
    EXPECT_EQ(pxlibRows(paths::fromNative(data / "ODDELENI.DB"), columns), marksBefore);
    EXPECT_EQ(tablesUnder(data), before);
}

// A generated unit like `mkdataset --large` makes, small enough for every compartment to be shown: walking it with
// the page keys and closing asks nothing and writes nothing.
TEST_F(leave_compartment, CompartmentsNobodyTouchedAreNeverOfferedForSaving)
{
    tools::DatasetOptions large;
    large.large = true;
    large.counts = {6, 14, 40, 120, 200, 640, 800, 80, 24};
    tools::makeDataset(dir.path() / "large", large);
    codelists::TCiselNebix().SaveRurTables(paths::fromNative(dir.path() / "large" / "RUR"));
    data = dir.path() / "large" / "ZDROJ";
    const std::map<std::string, std::string> before = tablesUnder(data);
    std::vector<std::string> shownCompartments, editedCompartments;
    EXPECT_EQ(run([&] {
        // Every storey of every compartment shown once, as a planner paging through the unit would, up to the end
        // of the list.
        const size_t startMessages = notes.messages().size();
        for (int k = 0; k < 5000 && notes.messages().size() == startMessages; ++k) {
            const std::string odd = shown("StGrm1ODD");
            if (shownCompartments.empty() || shownCompartments.back() != odd) shownCompartments.push_back(odd);
            TOddeleni* current = lhc()->OddeleniKdyzJe();
            if (current && current->BylEditovanNeboNoveVytvorenRekurz() &&
                (editedCompartments.empty() || editedCompartments.back() != odd))
                editedCompartments.push_back(odd);
            mainForm()->FormKeyDown(Qt::Key_PageDown, Qt::NoModifier);
        }
        mainForm()->close();
    }),
              0);
    EXPECT_EQ(shownCompartments.size(), static_cast<size_t>(large.counts.compartments));
    EXPECT_EQ(editedCompartments, std::vector<std::string>{});
    EXPECT_TRUE(notes.forms().empty()) << notes.forms().front().Label1;
    EXPECT_EQ(shownCompartments.front(), "1");
    ASSERT_FALSE(notes.messages().empty());
    EXPECT_EQ(notes.messages().back(), std::string(" Konec seznamu oddělení."_cz));
    EXPECT_EQ(tablesUnder(data), before);
}

} // namespace
} // namespace lhp::test
