/*
 * Checks the record classes that the tciselnik manager builds over code-list tables. It covers
 * splitting addresses, making each class once and caching it per property, walking and finding
 * records through a reused element, reading fields by address, the empty answers from data sets
 * that cannot open, and the joined and split values of TDatabaseMel_DrevClass. The Records fixture
 * swaps two generated lists for small ones before it creates the manager, so every count and key
 * order asserted here follows from those rows. Beeps recorded by the notifier tell the failure
 * path apart from an ordinary empty result.
 */
#include "codelists_model/Ciselnik.h"
#include "codelists_model/DatabaseClass.h"
#include "fixture.h"

#include "tables/errors.h"

#include <gtest/gtest.h>

namespace lhp::codelists::test {
namespace {

using tables::FieldType;
using tables::Value;

TEST(AddressParts, PartsAndCounts)
{
    // AddressPart takes a 1-based index into a semicolon-separated address. An index past the last
    // part, an index of 0, or an empty part between two separators all give an empty string.
    EXPECT_EQ(AddressPart("A;B;", 2), "B");
    EXPECT_EQ(AddressPart("A;B;", 3), "");
    EXPECT_EQ(AddressPart("KOD", 1), "KOD");
    EXPECT_EQ(AddressPart("KOD", 2), "");
    EXPECT_EQ(AddressPart("A;;C", 2), "");
    EXPECT_EQ(AddressPart("A;;C", 3), "C");
    EXPECT_EQ(AddressPart("A;B", 0), "");
    TDatabaseClass cls;
    // AddressFieldCount counts parts, but a trailing separator adds none: "A;B;" counts 2, as
    // "A;B" does. A lone ";" still counts 1, and an empty field counts 0.
    for (auto [field, count] : {std::pair{"KOD", 1}, {"A;B", 2}, {"A;B;", 2}, {"", 0}, {";", 1}}) {
        cls.AdressField = field;
        EXPECT_EQ(cls.AddressFieldCount(), count) << field;
    }
}

class Records : public ProgramFolder {
protected:
    void SetUp() override
    {
        // makeCodeLists writes the generated files first so that the removals below have something
        // to replace.
        ProgramFolder::SetUp();
        makeCodeLists();
        // Lists of the test's own in place of the generated ones; key order 1, 2, 3, 3K.
        for (const char* file : {"CIS_LT.DB", "CIS_LT.PX", "Cis_SLT.DB", "Cis_SLT.PX"})
            std::filesystem::remove(dir.path() / "CISELNIK" / file);
        // Both replacement lists use these two columns with a key count of 1, so their records
        // come back ordered by Kod: 1, 2, 3, 3K.
        const std::vector<tables::ColumnSpec> columns{{"Kod", FieldType::Alpha, 3}, {"POPIS", FieldType::Alpha, 30}};
        auto rows = [](std::initializer_list<std::pair<const char*, const char*>> list) {
            std::vector<std::vector<Value>> out;
            for (const auto& [code, text] : list) out.push_back({Value(std::string(code)), Value(std::string(text))});
            return out;
        };
        createCodeList("CIS_LT.DB", columns, 1,
                       rows({{"1", "1 - bor"}, {"2", "2 - doubrava"}, {"3", "3 - bu\xE8ina"},
                             {"3K", "Kysel\xE1 bukov\xE1"}}));
        createCodeList("Cis_SLT.DB", columns, 1, rows({{"3K", "3K - kysel\xE1"}, {"4S", "4S - sv\xEC\x9E\xED"},
                                                       {"5K", "5K - kysel\xE1 jedlov\xE1"}}));
        // The manager is created only after the lists are rewritten, so its classes read the rows
        // written here.
        manager.reset(static_cast<tciselnik*>(tciselnik::staticClassInfo().create()));
    }
    // Maps a property name to its index in kElementClasses and asks the manager for the class at
    // that index, returning null for an unknown property. Asking is what adds a class to the
    // manager: Count goes from 1 to 3 after two more look-ups.
    TDatabaseClass* cls(std::string_view property)
    {
        for (int i = 0; i < kElementClassCount; ++i)
            if (kElementClasses[static_cast<size_t>(i)].property == property) return manager->ElementClass(i);
        return nullptr;
    }
    // Counts only the Beep calls among everything the notifier recorded. The failure path is
    // recognised by exactly one beep.
    int beeps() const
    {
        int n = 0;
        for (const auto& call : notifier.calls()) n += call.type == lhp::test::RecorderNotifier::CallType::Beep;
        return n;
    }

    std::unique_ptr<tciselnik> manager;
};

TEST_F(Records, AClassIsMadeOnceAndAppendedOnceWithTheNamesOfItsRow)
{
    TDatabaseClass* lt = cls("Tb_LTClass");
    ASSERT_NE(lt, nullptr);
    EXPECT_EQ(cls("Tb_LTClass"), lt);
    EXPECT_EQ(manager->Count(), 1);
    EXPECT_EQ(lt->GetName(), "LT");
    EXPECT_EQ(lt->AdressField, "KOD");
    // The manager reports a class property as the class's handle written out in decimal.
    EXPECT_EQ(manager->GetPropertyValue("Tb_LTClass"), std::to_string(lt->Handle()));
    // Classes sharing an element name stay distinct children.
    EXPECT_NE(cls("Tb_LeOb99Class"), cls("Tb_LeOb98Class"));
    EXPECT_EQ(manager->Count(), 3);
    TDatabaseClass* mel = cls("Tb_Mel_DrevClass");
    EXPECT_TRUE(mel->Is<TDatabaseMel_DrevClass>());
    // The text after << is the message gtest prints if the check fails.
    EXPECT_EQ(mel->DataSource, "") << "a bound-only table that nobody bound";
    EXPECT_EQ(cls("Tb_RustTabClass")->GetName(), "TDatabaseClass");
    EXPECT_EQ(cls("Tb_DrevCisClass")->NameField, "CKOD");
    EXPECT_EQ(cls("Tb_DrevCisClass")->AdressField, "");
    // A class over a bound-only table nobody bound takes the failure path.
    EXPECT_EQ(mel->Count(), 0);
    EXPECT_EQ(beeps(), 1);
    // Binding later leaves a class already made with the names it copied; it never opened the lazy table either.
    const std::string before = cls("Tb_SLTClass")->DataSource;
    EXPECT_NE(before.find("Cis_SLT.db"), std::string::npos);
    auto other = openTable("CIS_TETY.DB");
    manager->SetTable(tableSlot("Tb_SLT"), other.get());
    EXPECT_EQ(cls("Tb_SLTClass")->DataSource, before);
    // The count of 3 comes from the three Cis_SLT rows written in SetUp, not from the table bound
    // afterwards.
    EXPECT_EQ(cls("Tb_SLTClass")->Count(), 3);
}

TEST_F(Records, RecordsAreWalkedFoundAndReadByTheirColumns)
{
    TDatabaseClass* lt = cls("Tb_LTClass");
    EXPECT_EQ(lt->Count(), 4);
    EXPECT_EQ(lt->PropertyCount(), 2);
    EXPECT_GT(lt->RecordSize(), 0);
    // WholeSize is the record count times the record size: 4 × RecordSize for this list.
    EXPECT_EQ(lt->WholeSize(), 4 * lt->RecordSize());
    const char* keys[] = {"1", "2", "3", "3K"};
    for (int i = 0; i < 4; ++i) {
        TElement* e = lt->GetElement(i);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->GetName(), keys[i]);
        EXPECT_EQ(e->GetPropertyValue("Name"), keys[i]);
        // IndexOf returns the element's position, so it matches the loop index of the record just
        // fetched.
        EXPECT_EQ(lt->IndexOf(e), i);
        EXPECT_EQ(e->Size(), lt->RecordSize());
    }
    // The path asks for "3k" in lower case and still gets record 3K, so the look-up by name
    // ignores case.
    EXPECT_EQ(manager->GetPathValue("Tb_LTClass.FINDELEMENTBYNAME(3k).POPIS"), "Kysel\xE1 bukov\xE1");
    // Leaves the cursor on the last record, so the search that follows has to find a key that lies
    // before it.
    lt->GetElement(3);
    TElement* two = lt->FindElementByName("2");
    ASSERT_NE(two, nullptr) << "found before the cursor";
    EXPECT_EQ(two->GetPropertyValue("POPIS"), "2 - doubrava");
    // Property names are matched without regard to case.
    EXPECT_EQ(two->GetPropertyValue("popis"), "2 - doubrava");
    // An element's address is its key followed by one semicolon.
    EXPECT_EQ(two->GetPropertyValue("ElementAdress"), "2;");
    EXPECT_EQ(lt->FindElementByName("9"), nullptr);
    // Both calls throw TableError instead of taking the beeping path, which is why the beep count
    // stays at 0 afterwards.
    EXPECT_THROW(cls("Tb_DrevCisClass")->FindElementByName("SM"), tables::TableError);
    EXPECT_THROW(cls("Tb_RustTabClass")->GetElement(0), tables::TableError);
    EXPECT_EQ(beeps(), 0);
}

TEST_F(Records, AnUnkeptRecordElementIsReusedAndAKeptOneIsNot)
{
    TDatabaseClass* lt = cls("Tb_LTClass");
    TElement* first = lt->GetElement(0);
    TElement* second = lt->GetElement(1);
    // An element nobody keeps is the same object refilled with the next record, so both pointers
    // are equal and the element now names record 2.
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->GetName(), "2");
    TOwnerEntity keeper;
    // Once an owner takes the element, the next GetElement has to hand out a different object, and
    // the kept one keeps record 2's values.
    keeper.NextElement(second);
    TElement* third = lt->GetElement(2);
    EXPECT_NE(third, second);
    EXPECT_EQ(second->GetName(), "2");
    EXPECT_EQ(second->GetPropertyValue("POPIS"), "2 - doubrava");
    EXPECT_EQ(third->GetPropertyValue("POPIS"), "3 - bu\xE8ina");
    // Past the end: the last record, and the tracked index is taken as given.
    EXPECT_EQ(lt->GetElement(10)->GetName(), "3K");
    // A kept record outliving its class reads only its own properties.
    manager.reset();
    EXPECT_EQ(second->GetPropertyValue("POPIS"), "");
    EXPECT_EQ(second->GetPropertyValue("ElementAdress"), "2;");
    EXPECT_EQ(second->GetPropertyInt("PropertyCount"), 0);
    // Without its class, the kept element reports the size of a bare TVirtualElement plus 2.
    EXPECT_EQ(second->Size(), static_cast<int32_t>(TVirtualElement::staticClassInfo().instanceSize() + 2));
}

TEST_F(Records, DataSetsThatCannotOpenAnswerEmptyValues)
{
    TDatabaseClass qbe;
    // A QBE data set answers zero and null without beeping.
    qbe.DataSourceType = TDSType::dstQBE;
    EXPECT_EQ(qbe.Count(), 0);
    EXPECT_EQ(qbe.GetElement(0), nullptr);
    EXPECT_EQ(beeps(), 0);

    TDatabaseClass missing;
    // With a path to a file that does not exist, the first open attempt beeps once; the queries
    // after it all answer empty.
    missing.DataSource = codeListPath("NONE.DB");
    missing.AdressField = "KOD";
    EXPECT_EQ(missing.Count(), 0);
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(missing.FindElementByName("1"), nullptr);
    EXPECT_EQ(missing.FieldValueAt("POPIS", "1;"), "");
    EXPECT_EQ(missing.PropertyCount(), 0);
    EXPECT_EQ(missing.RecordSize(), 0);

    // SQL, SQLdef and Text data sets each take the failure path even over an existing file. The
    // notifier is cleared on each pass so that every pass expects exactly one beep.
    for (TDSType kind : {TDSType::dstSQL, TDSType::dstSQLdef, TDSType::dstText}) {
        TDatabaseClass other;
        other.DataSourceType = kind;
        other.DataSource = codeListPath("CIS_LT.DB");
        notifier.clear();
        EXPECT_EQ(other.Count(), 0);
        EXPECT_EQ(beeps(), 1);
    }
    // A damaged file is a data set that cannot open.
    lhp::test::TempDir bad;
    // A hundred identical bytes do not form a readable table, so Count answers 0.
    const auto file = bad.writeFile("BAD.DB", std::string(100, '\x07'));
    TDatabaseClass damaged;
    damaged.DataSource = native(file);
    EXPECT_EQ(damaged.Count(), 0);
}

TEST_F(Records, StandRowsAreReadByTheirOwnAddressWhateverTheKey)
{
    // Two stands' category rows; the class addresses ID, which is not the leading key field.
    createCodeList("KATEGPOR.DB",
        {{"ODD", FieldType::Alpha, 4}, {"DIL", FieldType::Alpha, 1}, {"POR", FieldType::Alpha, 1},
            {"ID", FieldType::Long, 0}, {"KATEGORIE", FieldType::Alpha, 4}},
        4,
        {{Value("1"), Value("A"), Value("1"), Value(5ll), Value("10")},
            {Value("2"), Value("B"), Value("1"), Value(7ll), Value("32a")}});
    auto kategpor = openTable("KATEGPOR.DB");
    // The table is bound before the class is first asked for, because a class copies its names
    // when it is made.
    manager->SetTable(tableSlot("Tb_PorKtg1"), kategpor.get());
    TDatabaseClass* ktg = cls("Tb_PorKtgClass");
    TElement* first = ktg->GetElement(0);
    TOwnerEntity keeper;
    // Keeping the first element makes the second fetch a new object. Reading the first again after
    // the second shows that each element reads its own row by its ID address.
    keeper.NextElement(first);
    TElement* second = ktg->GetElement(1);
    EXPECT_EQ(first->GetPropertyValue("KATEGORIE"), "10");
    EXPECT_EQ(second->GetPropertyValue("KATEGORIE"), "32a");
    EXPECT_EQ(first->GetPropertyValue("KATEGORIE"), "10");
    // No row has ID 9, so the read gives an empty value.
    EXPECT_EQ(ktg->FieldValueAt("KATEGORIE", "9;"), "");
    // An address over the leading key field is sought by key.
    EXPECT_EQ(cls("Tb_LTClass")->FieldValueAt("POPIS", "3K;"), "Kysel\xE1 bukov\xE1");
    EXPECT_EQ(cls("Tb_LTClass")->FieldValueAt("POPIS", "4;"), "");
}

TEST_F(Records, SoilImprovingSpeciesAreJoinedAndForestTypesSplit)
{
    std::vector<tables::ColumnSpec> columns{{"Cislo_HS", FieldType::Number, 0}};
    // The code list has one number column, ten three-letter species columns Mel_DR1 to Mel_DR10,
    // and an 80-character LT column.
    for (int i = 1; i <= 10; ++i) columns.push_back({"Mel_DR" + std::to_string(i), FieldType::Alpha, 3});
    columns.push_back({"LT", FieldType::Alpha, 80});
    // The first row holds BK, a blank value "   ", JD and seven nulls. DR_ZKR joins only the
    // non-blank values with "&", which gives "BK&JD".
    std::vector<Value> row{Value(1.0), Value("BK"), Value("   "), Value("JD")};
    for (int i = 4; i <= 10; ++i) row.emplace_back();
    // The spaces and the comma split this LT text, and the empty pieces are dropped, which gives
    // "3K&4B&5A".
    row.emplace_back(" 3K   4B 5A, ");
    // The second row sets only its number, so LT_SLT is empty for it.
    std::vector<Value> empty{Value(2.0)};
    createCodeList("MEL_DREV.DB", columns, 1, {row, empty});
    auto table = openTable("MEL_DREV.DB");
    manager->SetTable(tableSlot("TB_Mel_Drev"), table.get());
    auto* mel = static_cast<TDatabaseMel_DrevClass*>(cls("Tb_Mel_DrevClass"));
    mel->GetElement(0);
    EXPECT_EQ(mel->GetPropertyValue("DR_ZKR"), "BK&JD");
    EXPECT_EQ(mel->GetPropertyValue("LT_SLT"), "3K&4B&5A");
    mel->GetElement(1);
    EXPECT_EQ(mel->LT_SLT(), "");

    // A class whose file cannot open answers empty for both joined values.
    TDatabaseMel_DrevClass unopenable;
    unopenable.DataSource = codeListPath("NONE.DB");
    EXPECT_EQ(unopenable.DR_ZKR(), "");
    EXPECT_EQ(unopenable.LT_SLT(), "");
}

} // namespace
} // namespace lhp::codelists::test
