// The stand-category table's rules: the column reaction, storing under a free ID, the row copies, the bulk fill
// and the conversion into the side tables; and the side tables' own store rule.
#include "codelists_model/Ciselnik.h"
#include "codelists_model/ComboWriting.h"
#include "codelists_model/editors/SPKatPor.h"
#include "codelists_model/editors/SpKtgZvlOchr.h"
#include "fixture.h"
#include "platform/cz.h"
#include "tables/errors.h"

namespace lhp::codelists {
namespace {

using namespace lhp::literals;
using tables::ColumnSpec;
using tables::FieldType;
using tables::Value;

// The twelve columns of the stand-category table, in the order that categoryRow fills them.
const std::vector<ColumnSpec> kKategpor{
    {"ODD", FieldType::Alpha, 4},        {"DIL", FieldType::Alpha, 1},       {"POR", FieldType::Alpha, 1},
    {"ID", FieldType::Long, 0},          {"KATEGORIE", FieldType::Alpha, 4}, {"Org_Uroven2", FieldType::Alpha, 20},
    {"Poznamka", FieldType::Alpha, 100}, {"SpecOchr", FieldType::Long, 0},   {"PskBzlJp", FieldType::Alpha, 12},
    {"ZONA", FieldType::Long, 0},        {"OchrPrir", FieldType::Alpha, 4},  {"OchrJmeno", FieldType::Alpha, 100},
};

// Fills ODD, DIL, POR, ID, KATEGORIE, Org_Uroven2 from statute and OchrPrir from kind. Poznamka,
// SpecOchr, PskBzlJp, ZONA and OchrJmeno stay null.
std::vector<Value> categoryRow(const char* odd, const char* dil, const char* por, long long id, const char* ktg,
                               const char* statute, const char* kind = "")
{
    return {Value(odd), Value(dil), Value(por), Value(id), Value(ktg), Value(statute), Value(),
            Value(),    Value(),    Value(),    Value(kind), Value()};
}

class editors_kategpor : public test::ProgramFolder {
protected:
    void SetUp() override
    {
        ProgramFolder::SetUp();
        // These are the two code lists the area-name look-up reads: codes 3 and 4 in C_OCHR_NPR,
        // code 1 in C_OCHR_NP.
        createCodeList("C_OCHR_NPR.DB", {{"Kod", FieldType::Alpha, 10}, {"POPIS", FieldType::Alpha, 40}}, 1,
                       {{Value("3"), Value("3 - Boubínský prales"_cz)}, {Value("4"), Value("4 - Žofín"_cz)}});
        createCodeList("C_OCHR_NP.DB", {{"Kod", FieldType::Alpha, 10}, {"POPIS", FieldType::Alpha, 40}}, 1,
                       {{Value("1"), Value("1 - Šumava"_cz)}});
        // The manager is created after the code lists exist, so its look-ups find them.
        manager.reset(static_cast<tciselnik*>(tciselnik::staticClassInfo().create()));
        std::filesystem::create_directories(dir.path() / "rur");
    }
    std::string rur() const { return native(dir.path() / "rur"); }
    // Writes into the rur folder through context.session(), the session that the TTable objects
    // below also use.
    std::string create(const char* file, const std::vector<ColumnSpec>& columns, int keys,
                       const std::vector<std::vector<Value>>& rows)
    {
        const std::string path = native(dir.path() / "rur" / file);
        tables::createTable(context.session(), path, columns, keys);
        tables::Cursor c(context.session());
        c.setTableName(path);
        c.open();
        for (const auto& row : rows) {
            c.append();
            for (size_t i = 0; i < row.size(); ++i) c.field(static_cast<int>(i)).setValue(row[i]);
            c.post();
        }
        return path;
    }
    // Recreates KATEGPOR.DB from the given rows with 4 as the key count, then opens it as Table1.
    std::unique_ptr<TTable> categories(const std::vector<std::vector<Value>>& rows)
    {
        auto t = std::make_unique<TTable>(context.session());
        t->SetName("Table1");
        t->SetTableName(create("KATEGPOR.DB", kKategpor, 4, rows));
        t->Open();
        return t;
    }
    // Reads back only the named fields, joined by "|", using a fresh session.
    static std::vector<std::string> reload(const std::string& path, std::initializer_list<const char*> fields)
    {
        tables::TableSession fresh;
        tables::Cursor c(fresh);
        c.setTableName(path);
        c.open();
        std::vector<std::string> rows;
        for (c.first(); !c.eof(); c.next()) {
            std::string r;
            for (const char* f : fields) r += (r.empty() ? "" : "|") + c.fieldByName(f).asString();
            rows.push_back(r);
        }
        return rows;
    }
    // The manager is released through lhp::destroy rather than delete.
    struct Destroy {
        void operator()(tciselnik* m) const { ::lhp::destroy(m); }
    };
    std::unique_ptr<tciselnik, Destroy> manager;
};

TEST_F(editors_kategpor, TheColumnReactionFollowsTheEditedColumn)
{
    struct Case {
        std::string_view label;
        const char* statute;
        const char* kind;
        bool asked;
        const char* stored; // ORG_UROVEN2|OchrPrir|ZONA
    };
    // Each case gives the edited column's label, the starting Org_Uroven2 and OchrPrir values,
    // whether a question is expected, and what ends up stored. Statute 10 over CHKO asks, and the
    // scripted yes gives NPR with zone 0. Statute 10 with no kind, or statute 6 over CHKO, stores
    // nothing new. Editing OchrPrir sets the statute from the kind: npr gives 10, xy gives 999, an
    // empty kind gives 0 and PP gives 13. The column label and the kind are both matched
    // regardless of case.
    const Case cases[] = {
        {"Zvláštní statut"_cz, "10", "CHKO", true, "10|NPR|0"},
        {"Zvláštní statut"_cz, "10", "", false, "10||"},
        {"Zvláštní statut"_cz, "6", "CHKO", false, "6|CHKO|"},
        {"OchrPrir", "", "npr", false, "10|npr|"},
        {"OchrPrir", "", "xy", false, "999|xy|"},
        {"OchrPrir", "5", "", false, "0||"},
        {"ochrprir", "", "PP", false, "13|PP|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " " + c.statute + " " + c.kind);
        // The file is removed so that every case starts from a single fresh row.
        std::filesystem::remove(dir.path() / "rur" / "KATEGPOR.DB");
        auto t = categories({categoryRow("1", "a", "1", 0, "", c.statute, c.kind)});
        notifier.clear();
        // Scripts a yes answer, only for the case where a question is expected.
        if (c.asked) notifier.scriptFormAnswer({true, false});
        SPKatPor::ReactToColumn(*t, c.label, manager.get());
        EXPECT_EQ(notifier.forms().size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(notifier.forms()[0].Caption, std::string("Dotaz na změnu."_cz));
            // The question quotes the column as "ochrPrir" together with the value currently in
            // it.
            EXPECT_EQ(notifier.forms()[0].Label1, "V kolonce \"ochrPrir\" už je hodnota \"CHKO\".");
            EXPECT_EQ(notifier.forms()[0].Label2, std::string("Má se změnit na \"NPR\"?"_cz));
            EXPECT_TRUE(notifier.forms()[0].FocusAno);
        }
        // The table is closed before the row is read back through another session.
        t->Close();
        EXPECT_EQ(reload(t->GetTableName(), {"ORG_UROVEN2", "OchrPrir", "ZONA"})[0], c.stored);
    }
}

TEST_F(editors_kategpor, SpecialProtectionFillsKindZoneAndNameButNotWhileAComboWrites)
{
    auto t = categories({categoryRow("1", "a", "1", 0, "", "3"), categoryRow("1", "a", "2", 0, "", "10")});
    // The last row is put into edit with SpecOchr set to 4 but not posted, so the reaction below
    // works on an open edit.
    t->cursor().last();
    t->cursor().edit();
    t->cursor().fieldByName("SpecOchr").setInteger(4);
    {
        // While a ComboWritingScope is alive, the reaction leaves the row in edit and writes
        // nothing.
        const ComboWritingScope writing;
        SPKatPor::ReactToColumn(*t, "SpecOchr", manager.get());
        EXPECT_EQ(t->cursor().state(), tables::CursorState::Edit);
    }
    // Outside the scope the row is stored: kind NPR, zone 0 and the name for code 4 from
    // C_OCHR_NPR.
    SPKatPor::ReactToColumn(*t, "SpecOchr", manager.get());
    EXPECT_EQ(reload(t->GetTableName(), {"OchrPrir", "ZONA", "OchrJmeno"})[1], std::string("NPR|0|4 - Žofín"_cz));
    // Kinds without a code table, and no manager, give an empty name; a missing code the look-up's marker.
    EXPECT_EQ(SPKatPor::ProtectedAreaName(manager.get(), "SCHU", "4"), "");
    EXPECT_EQ(SPKatPor::ProtectedAreaName(nullptr, "NPR", "4"), "");
    // A code missing from the list gives the marker with the code appended.
    EXPECT_EQ(SPKatPor::ProtectedAreaName(manager.get(), "NPR", "77"), "*zz2*77");
    EXPECT_EQ(SPKatPor::ProtectedAreaName(manager.get(), "NP", "1"), std::string("1 - Šumava"_cz));
}

TEST_F(editors_kategpor, RowsAreStoredAndCopiedUnderTheFirstFreeId)
{
    auto t = categories({categoryRow("1", "a", "1", 0, "", ""), categoryRow("1", "a", "1", 1, "", ""),
                         categoryRow("2", "b", "1", 99, "", "")});
    // StoreRow runs before every post on this cursor, so each new row passes through the ID rule.
    t->cursor().hooks().beforePost = [&](tables::Cursor&) { SPKatPor::StoreRow(*t, "", manager.get()); };
    // A new row of the stand with an empty ID.
    t->cursor().insert();
    t->cursor().fieldByName("ODD").setString("1");
    t->cursor().fieldByName("DIL").setString("a");
    t->cursor().fieldByName("POR").setString("1");
    t->cursor().post();
    EXPECT_EQ(reload(t->GetTableName(), {"ODD", "ID"}),
              (std::vector<std::string>{"1|0", "1|1", "1|2", "2|99"}));
    // The copy of the first row goes to 3.
    t->cursor().first();
    // A copy of the first row finds 0, 1 and 2 taken and goes to 3, giving five rows.
    SPKatPor::CopyRow(*t);
    EXPECT_EQ(reload(t->GetTableName(), {"ODD", "ID"}).size(), 5u);
    EXPECT_EQ(reload(t->GetTableName(), {"ODD", "ID"})[3], "1|3");
    // At 99 the retries end and the post reports the taken key.
    t->cursor().insert();
    t->cursor().fieldByName("ODD").setString("2");
    t->cursor().fieldByName("DIL").setString("b");
    t->cursor().fieldByName("POR").setString("1");
    // Stand 2/b/1 already holds 99, so this insert cannot move to another ID and the post throws
    // KeyViolation.
    t->cursor().fieldByName("ID").setInteger(99);
    try {
        t->cursor().post();
        FAIL() << "stored";
    } catch (const tables::TableError& e) {
        EXPECT_EQ(e.kind(), tables::ErrorKind::KeyViolation);
    }
    // Cancel drops the rejected insert, and the file still holds five rows.
    t->cursor().cancel();
    EXPECT_EQ(reload(t->GetTableName(), {"ODD", "ID"}).size(), 5u);
}

TEST_F(editors_kategpor, AStandCopyTakesOnlyThatStandEvenWithAnApostrophe)
{
    auto t = categories({categoryRow("1", "'", "1", 0, "01", ""), categoryRow("1", "'", "1", 1, "02", ""),
                         categoryRow("1", "b", "1", 0, "03", "")});
    t->cursor().first();
    // Only the rows of the current stand, the one whose DIL is an apostrophe, are copied, under
    // the next free IDs 2 and 3. The other stand's row is left alone.
    SPKatPor::CopyStandRows(*t);
    EXPECT_EQ(reload(t->GetTableName(), {"DIL", "ID", "KATEGORIE"}),
              (std::vector<std::string>{"'|0|01", "'|1|02", "'|2|01", "'|3|02", "b|0|03"}));
}

TEST_F(editors_kategpor, BulkFillSetsKindZoneAndName)
{
    auto t = categories({categoryRow("1", "a", "1", 0, "", "10", "PO"), categoryRow("1", "a", "2", 0, "", "2")});
    // On open the cursor sits on the first row, so SpecOchr 3 goes to the row with statute 10.
    t->cursor().edit();
    t->cursor().fieldByName("SpecOchr").setInteger(3);
    t->cursor().post();
    // Statute 10 gives NPR, zone 0 and the name for code 3. Statute 2 gives NP and zone 1, and
    // since no SpecOchr is set the name is only the marker.
    SPKatPor::BulkFill(*t, manager.get());
    EXPECT_EQ(reload(t->GetTableName(), {"OchrPrir", "ZONA", "OchrJmeno"}),
              (std::vector<std::string>{std::string("NPR|0|3 - Boubínský prales"_cz), "NP|1|*zz2*"}));
}

TEST_F(editors_kategpor, ConvertingTwiceAddsNothingTheSecondTime)
{
    const std::vector<ColumnSpec> ktg{{"ODDELENI", FieldType::Long, 0}, {"DILEC", FieldType::Alpha, 1},
                                      {"POROST", FieldType::Alpha, 1},   {"ID", FieldType::Long, 0},
                                      {"KTG", FieldType::Alpha, 4},      {"TEXT", FieldType::Alpha, 50}};
    // The statute table shares the category table's columns except for a numeric ZVL_KOD in place
    // of KTG.
    const std::vector<ColumnSpec> zvl{ktg[0], ktg[1], ktg[2], ktg[3], {"ZVL_KOD", FieldType::Number, 0}, ktg[5]};
    const std::string porKtg = create("PorKtg.DB", ktg, 4, {});
    const std::string porZvl = create("PorZvl.DB", zvl, 4, {});
    // Compartment "012" is stored as 12. A row with an empty KATEGORIE adds no category row.
    // Statutes 57 and 5a become 57 and 5, and statute x adds nothing. IDs are numbered from 1
    // within each stand.
    auto t = categories({categoryRow("012", "", "", 0, "10", "x"), categoryRow("3", "a", "1", 0, "", "57"),
                         categoryRow("3", "a", "1", 1, "20", "5a")});
    SPKatPor::ConvertToSideTables(*t, rur());
    const std::vector<std::string> done{
        std::string("Převedeno. Převedené kategorie se objeví až po znovu spuštění programu."_cz),
        std::string("Převedeno. Převedené zvláštní statuty se objeví až po znovu spuštění programu."_cz)};
    // One message is shown for each side table, and no question is asked while both tables are
    // empty.
    EXPECT_EQ(notifier.messages(), done);
    EXPECT_TRUE(notifier.forms().empty());
    // Side tables order by the compartment's number; the statutes in the category table's order.
    const std::vector<std::string> categoriesStored{"3|a|1|1|20", "12|||1|10"};
    const std::vector<std::string> statutesStored{"3|a|1|1|57", "3|a|1|2|5"};
    EXPECT_EQ(reload(porKtg, {"ODDELENI", "DILEC", "POROST", "ID", "KTG"}), categoriesStored);
    EXPECT_EQ(reload(porZvl, {"ODDELENI", "DILEC", "POROST", "ID", "ZVL_KOD"}), statutesStored);

    notifier.clear();
    // On the second run both side tables already hold rows, so each one prompts a question.
    // Declining both leaves the two tables as they were.
    notifier.scriptFormAnswer({false, false});
    notifier.scriptFormAnswer({false, false});
    SPKatPor::ConvertToSideTables(*t, rur());
    ASSERT_EQ(notifier.forms().size(), 2u);
    // The question has an empty caption and does not put the focus on yes.
    EXPECT_EQ(notifier.forms()[0].Caption, "");
    EXPECT_EQ(notifier.forms()[0].Label1, std::string("Tabulka kategorií v samostaných tabulkách není prázdná."_cz));
    EXPECT_FALSE(notifier.forms()[0].FocusAno);
    EXPECT_EQ(reload(porKtg, {"ODDELENI", "DILEC", "POROST", "ID", "KTG"}), categoriesStored);
    EXPECT_EQ(reload(porZvl, {"ODDELENI", "DILEC", "POROST", "ID", "ZVL_KOD"}), statutesStored);

    // Emptying first: the same rows again.
    notifier.scriptFormAnswer({true, false});
    // Two yes answers are scripted, one for each side table's question.
    notifier.scriptFormAnswer({true, false});
    SPKatPor::ConvertToSideTables(*t, rur());
    EXPECT_EQ(reload(porKtg, {"ODDELENI", "DILEC", "POROST", "ID", "KTG"}), categoriesStored);
}

// The side tables' store rule shares the category table's fixture.
class editors_side_rules : public editors_kategpor {};

TEST_F(editors_side_rules, SideTablesTakeTheAreaNameAndFreeIds)
{
    const std::vector<ColumnSpec> np{{"ODDELENI", FieldType::Long, 0}, {"DILEC", FieldType::Alpha, 1},
                                     {"POROST", FieldType::Alpha, 1},   {"PSKBzlJP", FieldType::Alpha, 12},
                                     {"ID", FieldType::Long, 0},        {"NP_KOD", FieldType::Number, 0},
                                     {"NP_Z_KOD", FieldType::Long, 0},  {"NAZEV", FieldType::Alpha, 30}};
    TTable side(context.session());
    side.SetName("Tb_PorNP");
    // PorNP.DB is created with 5 as the key count.
    side.SetTableName(create("PorNP.DB", np, 5, {}));
    side.Open();
    // SpkKtgZvlOchr::StoreRow runs before every post on the side table.
    side.cursor().hooks().beforePost = [&](tables::Cursor&) { SpKtgZvlOchr::StoreRow(side, manager.get()); };
    // Two rows for the same compartment are stored under IDs 0 and 1. Each one has NAZEV replaced
    // by the C_OCHR_NP text for code 1, whatever text was typed in.
    for (int i = 0; i < 2; ++i) {
        side.cursor().append();
        side.cursor().fieldByName("ODDELENI").setInteger(4);
        side.cursor().fieldByName("NP_KOD").setInteger(1);
        side.cursor().fieldByName("NAZEV").setString("1 - text of the combo");
        side.cursor().post();
    }
    EXPECT_EQ(reload(side.GetTableName(), {"ODDELENI", "ID", "NP_KOD", "NAZEV"}),
              (std::vector<std::string>{std::string("4|0|1|1 - Šumava"_cz), std::string("4|1|1|1 - Šumava"_cz)}));
    EXPECT_TRUE(static_cast<bool>(side.cursor().hooks().beforePost)) << "the rule stays attached";
}

} // namespace
} // namespace lhp::codelists
