// The code-list combos over tables and grids, the compartment selector and the data-aware Enter-as-Tab controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <shapefil.h>

#include <memory>

#include "codelists_model/Context.h"
#include "forest_testsupport/test_elements.h"
#include "platform/cz.h"
#include "tables/cursor.h"
#include "tables/errors.h"
#include "tables/schema.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/temp_dir.h"
#include "ui_gui/BoundGrid.h"
#include "ui_gui/CodeListCombo.h"
#include "ui_gui/KEdit.h"

using namespace lhp;
using namespace lhp::literals;
using tables::FieldType;

namespace {

// One code-list row: the code written to KOD and the text written to POPIS.
struct CodeRow {
    const char* kod;
    const char* popis;
};
// The codes are neither in numeric nor in text order, and one has leading zeros. This lets the
// tests tell table order from any sorting and see how each mode treats "007".
const CodeRow kCodeRows[] = {{"12", "Buk"}, {"5", "Jedle"}, {"007", "Dub"}};

// The code list as a Paradox table without a key (rows stay in the order written) and as a dBASE table.
class CodeTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both tables live in the per-test temporary directory, so every test starts from the same
        // three rows.
        db = (dir.path() / "CIS.DB").string();
        tables::createTable(session(), db, {{"KOD", FieldType::Alpha, 3}, {"POPIS", FieldType::Alpha, 20}}, 0);
        {
            // The cursor is scoped so that it is closed before the tests open the table again.
            tables::Cursor c(session());
            c.setTableName(db);
            c.open();
            for (const CodeRow& r : kCodeRows) {
                c.append();
                c.fieldByName("KOD").setString(r.kod);
                c.fieldByName("POPIS").setString(r.popis);
                c.post();
            }
        }
        dbf = (dir.path() / "CIS.DBF").string();
        // The dBASE copy is written directly through shapelib, with the same two column widths and
        // with rows at record indices 0 to 2. The loop bound 3 must match the size of kCodeRows.
        DBFHandle h = DBFCreate(dbf.c_str());
        DBFAddField(h, "KOD", FTString, 3, 0);
        DBFAddField(h, "POPIS", FTString, 20, 0);
        for (int i = 0; i < 3; ++i) {
            DBFWriteStringAttribute(h, i, 0, kCodeRows[i].kod);
            DBFWriteStringAttribute(h, i, 1, kCodeRows[i].popis);
        }
        DBFClose(h);
    }
    // Every cursor in the fixture uses the code-list context's session, which is what lets the
    // tests count held table images through it.
    tables::TableSession& session() { return context.session(); }
    static std::vector<std::string> items(const TComboBoxMuj& combo) { return combo.Polozky(); }

    // Members are built in declaration order: the directory, then the context, then useContext,
    // which makes that context current for the test and is torn down before it.
    test::TempDir dir;
    codelists::CodeListContext context;
    codelists::ScopedCodeListContext useContext{context};
    // Collects the messages the controls report, so the tests can assert on them.
    test::RecorderNotifier recorder;
    std::string db;
    std::string dbf;
};

TEST_F(CodeTables, FillsFromParadoxAndDbaseInTableOrder)
{
    // Each assertion runs once for the Paradox path and once for the dBASE path, and SCOPED_TRACE
    // names the failing one.
    for (const std::string& path : {db, dbf}) {
        SCOPED_TRACE(path);
        TComboBoxMuj plain;
        plain.NactiZTabulky(path, "POPIS");
        EXPECT_EQ(items(plain), (std::vector<std::string>{"Buk", "Jedle", "Dub"}));
        EXPECT_EQ(plain.currentIndex(), 0);

        TComboBoxMuj byCode;
        // In mode 4 the value list comes from the KOD column. The test expects code 007 to come
        // back as 7, while the item texts stay in table order.
        byCode.SetZpPrevodu(4);
        byCode.NactiZTabulkyIJinySloupec(path, "POPIS", "KOD");
        EXPECT_EQ(items(byCode), (std::vector<std::string>{"Buk", "Jedle", "Dub"}));
        EXPECT_EQ(byCode.HodnotyMN(), (std::vector<std::string>{"12", "5", "7"}));
        EXPECT_EQ(byCode.currentIndex(), 0);
    }
    // Filling from either format reports nothing and leaves no table image held.
    EXPECT_TRUE(recorder.messages().empty());
    EXPECT_EQ(session().heldImageCount(), 0u);
}

// Both loaders check the combo's mode first and report a mismatch by the combo's object name. The
// failures that follow must leave the items and the held images as they were.
TEST_F(CodeTables, WrongModesAndMissingTables)
{
    TComboBoxMuj byText;
    byText.setObjectName("CobDR");
    byText.SetZpPrevodu(3);
    byText.NastavPolozky({"x"}, {"1"});
    byText.NactiZTabulky(db, "POPIS");  // shown, then filled all the same; the value list stays
    // The three POPIS rows replace the single item "x", even though the mode was reported as
    // wrong.
    EXPECT_EQ(items(byText).size(), 3u);
    EXPECT_EQ(byText.HodnotyMN(), std::vector<std::string>{"1"});

    TComboBoxMuj plain;
    plain.setObjectName("CobOLH");
    plain.NastavPolozky({"x"});
    // A combo not in mode 3 is reported by the column loader and left empty, which drops its "x"
    // item.
    plain.NactiZTabulkyIJinySloupec(db, "POPIS", "KOD");
    EXPECT_EQ(plain.count(), 0);
    EXPECT_EQ(recorder.messages(),
              (std::vector<std::string>{
                  std::string("V číselníku \"CobDR\" je ZpPrevodu=dleJinehoSloupce. Nelze použít NactiZTabulky."_cz),
                  std::string("V číselníku \"CobOLH\" není ZpPrevodu=dleJinehoSloupce. Nelze použít IJinySloupec."_cz)}));

    // Snapshot of the open images, so each later failure can be checked for leaving no table open.
    const std::size_t held = session().heldImageCount();
    const std::string missing = (dir.path() / "NENI.DB").string();
    byText.NactiZTabulkyIJinySloupec(missing, "POPIS", "KOD");
    // The two mode mismatches gave two messages, and the missing table adds the third, which ends
    // with the path and its own code.
    ASSERT_EQ(recorder.messages().size(), 3u);
    EXPECT_EQ(recorder.messages().back(),
              std::string("Cau pozor chyba NactiZTabulkyIJinySloupec toto číslo potřebuji="_cz) + missing + "A4");
    EXPECT_EQ(items(byText).size(), 3u);  // kept
    EXPECT_EQ(session().heldImageCount(), held);

    // A column the table lacks: the step after opening; the table is closed again.
    byText.NactiZTabulkyIJinySloupec(db, "NAZEV", "KOD");
    EXPECT_EQ(recorder.messages().back(), std::string("Cau pozor chyba NactiZTabulkyIJinySloupec toto číslo potřebuji="_cz) + "A5");
    EXPECT_EQ(session().heldImageCount(), held);

    // Unlike the two-column loader, the plain loader lets the table error escape, yet it still
    // releases the image.
    EXPECT_THROW(plain.NactiZTabulky(missing, "POPIS"), tables::TableError);
    EXPECT_EQ(session().heldImageCount(), held);
}

// The combo fills in mode 3 from the dBASE table and writes into the Paradox cursor, which is on
// the second row ("5").
TEST_F(CodeTables, ChoosingInTheTableComboPostsTheRow)
{
    tables::Cursor row(session());
    row.setTableName(db);
    row.open();
    row.next();  // "5"
    TComboBoxCiselnikProTabulku combo;
    combo.SetZpPrevodu(3);
    combo.NactiZTabulkyIJinySloupec(dbf, "POPIS", "KOD");
    combo.Tabulka = &row;
    combo.sloupecTabulkyProVkl = "KOD";
    combo.sloupecTabulkyProCelyNaz = "POPIS";

    combo.setEditText(QStringLiteral("napsano"));  // typed by hand: no code, nothing written
    combo.Vybrano();
    // Index 2 is Dub with the value 007, so the current row gets KOD 007 and POPIS Dub; mode 3
    // keeps the leading zeros.
    combo.setCurrentIndex(2);
    combo.Vybrano();
    row.close();

    // A separate session reads the file again, so the check sees only what was posted.
    tables::TableSession fresh;
    tables::Cursor check(fresh);
    check.setTableName(db);
    check.open();
    std::vector<std::string> rows;
    for (check.first(); !check.eof(); check.next())
        rows.push_back(check.fieldByName("KOD").asString() + "/" + check.fieldByName("POPIS").asString());
    // The second row was overwritten and the other two rows are untouched.
    EXPECT_EQ(rows, (std::vector<std::string>{"12/Buk", "007/Dub", "007/Dub"}));
}

// When a mark column is named, choosing also writes the fixed Znacka text into it.
TEST_F(CodeTables, TheMarkColumnTakesTheFixedText)
{
    tables::createTable(session(), (dir.path() / "ZVL.DB").string(),
                        {{"KOD", FieldType::Alpha, 3}, {"NAZ", FieldType::Alpha, 20}, {"ZN", FieldType::Alpha, 4}}, 0);
    tables::Cursor row(session());
    row.setTableName((dir.path() / "ZVL.DB").string());
    row.open();
    row.append();
    row.fieldByName("KOD").setString("1");
    row.post();
    TComboBoxCiselnikProTabulku combo;
    // No value list is given. The test expects KOD to get the code part of the chosen item and NAZ
    // the whole item text.
    combo.NastavPolozky({"12 - Buk", "5 - Jedle"});
    combo.Tabulka = &row;
    combo.sloupecTabulkyProVkl = "KOD";
    combo.sloupecTabulkyProCelyNaz = "NAZ";
    combo.sloupecTabulkyProZnacku = "ZN";
    combo.Znacka = "EVL";
    combo.setCurrentIndex(1);
    combo.Vybrano();
    // Browse state means the change was posted, not left pending.
    EXPECT_EQ(row.state(), tables::CursorState::Browse);
    EXPECT_EQ(row.fieldByName("KOD").asString(), "5");
    EXPECT_EQ(row.fieldByName("NAZ").asString(), "5 - Jedle");
    EXPECT_EQ(row.fieldByName("ZN").asString(), "EVL");
}

// The bound controls follow cursor moves, post when Enter is pressed and pass focus on as Tab
// would. A read-only cursor rejects the post.
TEST_F(CodeTables, DataAwareEditsShowTheRowAndPostWhenEditingFinishes)
{
    tables::Cursor row(session());
    row.setTableName(db);
    row.open();
    QWidget window;
    auto* edit = new TKDBEdit(&window);
    auto* combo = new TKDBComboBox(&window);
    // A plain control after the combo, so focus has somewhere to go.
    auto* next = new QLineEdit(&window);
    edit->SetDataField(&row, "POPIS");
    combo->SetDataField(&row, "KOD");
    combo->addItems({QStringLiteral("12"), QStringLiteral("99")});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(edit->text(), QStringLiteral("Buk"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("12"));
    // Moving the cursor refreshes both bound controls without any other call.
    row.next();
    EXPECT_EQ(edit->text(), QStringLiteral("Jedle"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("5"));

    edit->setFocus();
    edit->selectAll();
    // The non-ASCII text is sent as one key event carrying text, which replaces the selection.
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QStringLiteral("Jedle bělokorá"), Qt::NoModifier);
    QTest::keyClick(edit, Qt::Key_Return);
    // The combo may hold focus itself or through its line edit.
    EXPECT_TRUE(QApplication::focusWidget() == combo || QApplication::focusWidget() == combo->lineEdit());
    EXPECT_EQ(row.state(), tables::CursorState::Browse);
    EXPECT_EQ(row.fieldByName("POPIS").asString(), "Jedle bělokorá"_cz);

    combo->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand, and that triggers
    // the write of "99".
    emit combo->activated(1);
    EXPECT_EQ(row.fieldByName("KOD").asString(), "99");
    (void)next;

    // A table opened read-only refuses the change: the row stays, its message is shown, the edit shows the row.
    tables::Cursor readOnly(session());
    readOnly.setTableName(db);
    readOnly.setReadOnly(true);
    readOnly.open();
    edit->SetDataField(&readOnly, "POPIS");
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "Dub");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(readOnly.state(), tables::CursorState::Browse);
    EXPECT_EQ(readOnly.fieldByName("POPIS").asString(), "Buk");
    // The refused post is reported once, and that is the only message in this test.
    EXPECT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(edit->text(), QStringLiteral("Buk"));
    // readOnly is declared after window and so is destroyed first. Unbinding both controls here
    // keeps them from referring to cursors during teardown.
    edit->SetDataField(nullptr, {});
    combo->SetDataField(nullptr, {});
}

} // namespace

namespace {

// Sorting reorders the value list together with the items, so each text keeps its value.
TEST(ui_combo, SortingKeepsTheValueListWithItsItems)
{
    TComboBoxMuj combo;
    combo.SetZpPrevodu(3);
    combo.NastavPolozky({"12 - Buk", "5 - Jedle", "007 - Dub"}, {"B", "J", "D"});
    combo.TridPolozky(0, true);  // shorter numbers first
    EXPECT_EQ(combo.Polozky(), (std::vector<std::string>{"5 - Jedle", "12 - Buk", "007 - Dub"}));
    EXPECT_EQ(combo.HodnotyMN(), (std::vector<std::string>{"J", "B", "D"}));
    // With the arguments 1 and false, the expected order 5, 007, 12 follows the numeric value of
    // the codes, not their text.
    combo.TridPolozky(1, false);
    EXPECT_EQ(combo.Polozky(), (std::vector<std::string>{"5 - Jedle", "007 - Dub", "12 - Buk"}));
    EXPECT_EQ(combo.HodnotyMN(), (std::vector<std::string>{"J", "D", "B"}));
    EXPECT_EQ(combo.HledanyStr(), "Blbina");
}

// A form with a grid showing a two-element set, and a combo that edits the grid's current cell.
class ProGridWindow : public QWidget, public BoundForm {
public:
    ProGridWindow()
    {
        // The test element classes must be registered before the set creates its elements.
        test::registerForestTestClasses();
        resize(400, 300);
        grid->setObjectName("stGrmDrevina");
        grid->setGeometry(0, 0, 300, 150);
        grid->setBoundForm(this);
        combo->setObjectName("CobDrevina");
        combo->setBoundForm(this);
        // Both elements start with Text "5", so the test can tell which one the combo changed.
        for (const char* name : {"BK", "JD"}) {
            set->NovyPrvekVzdy(name);
            // After NovyPrvekVzdy, the new element is the set's current one.
            auto* e = static_cast<test::TTestPrvek*>(set->AktualniPrvek());
            e->Text = "5";
            e->ZajistiVlastnosti();
        }
        GridBinding& b = grid->Binding;
        b.FObLesMN = set.get();
        b.VytvorSloupce();
        for (TElement* e : b.FSloupceMN()->Prvky()) {
            auto* col = static_cast<TVlastnostiSloupcu*>(e);
            // Only the Text and Cislo columns stay visible. NastavSloupce then applies these
            // settings, and MnozinaDoGridu fills the grid from the set.
            col->Viditelny = col->JmenoProperty == "Text" || col->JmenoProperty == "Cislo";
            col->Sirka = 60;
        }
        b.NastavSloupce();
        grid->MnozinaDoGridu();
        // The combo is attached to the grid and edits the Text property. Its items carry no value
        // list.
        combo->SetGrid(grid);
        combo->JmenoHlProperty = "Text";
        combo->NastavPolozky({"12 - Buk", "5 - Jedle"});
    }
    QWidget* formWidget() override { return this; }
    QList<QObject*> components() const override { return {grid, combo}; }
    test::TTestPrvek* element(int i) const { return static_cast<test::TTestPrvek*>(set->Prvky()[i]); }

    std::unique_ptr<test::TTestMnozina> set = std::make_unique<test::TTestMnozina>("DR");
    TStringGridMuj* grid = new TStringGridMuj(this);
    TComboBoxCiselnikProGrid* combo = new TComboBoxCiselnikProGrid(this);
};

// The test expects grid row 2 to be the second element, so only element(1) is written, coloured
// and marked as edited.
TEST(ui_combo, TheGridComboEditsTheCurrentRowsCell)
{
    ProGridWindow w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.grid->SetLRow(2);
    w.combo->show();
    w.combo->setFocus();
    w.combo->showPopup();
    EXPECT_EQ(w.combo->currentIndex(), 1);  // the cell holds "5"
    w.combo->hidePopup();
    w.combo->setCurrentIndex(0);
    w.combo->Vybrano();
    EXPECT_EQ(w.element(1)->Text, "12");
    EXPECT_EQ(w.element(1)->BarvaProperty("Text"), clAqua);
    EXPECT_TRUE(w.element(1)->BylEditovan);
    EXPECT_EQ(w.element(0)->Text, "5");
    EXPECT_FALSE(w.element(0)->BylEditovan);
    // Choosing gives focus back to the grid.
    EXPECT_EQ(QApplication::focusWidget(), w.grid);
    EXPECT_FALSE(w.combo->isVisible());  // leaving hides it
}

// A unit of three compartments that can switch between them.
class FakeUnit : public CompartmentStore {
public:
    // The numbers are right-aligned to three characters, and the selector shows them as they are.
    std::vector<std::string> SeznamOddeleni() const override { return {"  1", " 12", "123"}; }
    std::string CurrentNumber() const override { return current; }
    bool CurrentChanged() const override { return false; }
    // Load accepts only the three listed numbers. It stores 123 as loaded but reports failure for
    // it, so the selector must not switch to it.
    bool Load(int number) override
    {
        loaded = number == 1 || number == 12 || number == 123 ? std::to_string(number) : std::string();
        return !loaded.empty() && number != 123;  // 123 is listed but cannot be read
    }
    bool MarksFromEntryMethods() override { return false; }
    // Switching copies the loaded number, and this is the only place current changes.
    void SwitchToLoaded() override { current = loaded; }
    void DropLoaded() override {}
    bool SaveCurrent() override { return true; }
    std::string current = "1";
    std::string loaded;
};

class SelectorWindow : public QWidget, public BoundForm {
public:
    QWidget* formWidget() override { return this; }
    QList<QObject*> components() const override { return {selector}; }
    // Counts the refreshes and records whether the form was enabled at that moment.
    void refreshForm() override
    {
        ++refreshes;
        enabledWhileRefreshing = isEnabled();
    }
    TComboBoxMujOdd* selector = new TComboBoxMujOdd(this);
    int refreshes = 0;
    bool enabledWhileRefreshing = false;
};

TEST(ui_combo, TheCompartmentSelectorListsAndSwitches)
{
    test::RecorderNotifier recorder;
    SelectorWindow w;
    w.selector->setBoundForm(&w);
    FakeUnit unit;
    // Giving the unit fills the selector from its list and selects the current number, "  1" at
    // index 0.
    w.selector->LesniCelek(&unit);
    EXPECT_EQ(w.selector->count(), 3);
    EXPECT_EQ(w.selector->currentIndex(), 0);
    EXPECT_EQ(w.selector->itemText(1), QStringLiteral(" 12"));

    w.selector->setCurrentIndex(1);
    // Vybrano loads 12, switches to it and refreshes the form once; the test expects the form to
    // be enabled while it refreshes.
    w.selector->Vybrano(1);
    EXPECT_EQ(unit.current, "12");
    EXPECT_EQ(w.refreshes, 1);
    EXPECT_TRUE(w.enabledWhileRefreshing);

    w.selector->setCurrentIndex(2);
    // 123 fails to load, so the unit stays at 12 and exactly one message is recorded.
    w.selector->Vybrano(2);
    EXPECT_EQ(unit.current, "12");
    EXPECT_EQ(recorder.messages(), std::vector<std::string>{std::string("Vybrané oddělení neexistuje."_cz)});
    EXPECT_EQ(w.selector->currentIndex(), 1);  // the selector shows the compartment still current

    // A null unit empties the selector.
    w.selector->LesniCelek(nullptr);
    EXPECT_EQ(w.selector->count(), 0);
}

} // namespace
