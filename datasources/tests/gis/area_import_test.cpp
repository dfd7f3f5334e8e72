// The area import as the planner runs it on compartment 5: the rules read and checked, the check's lines, the
// plots the table has and the part lacks made, the areas summed and the owner numbers collected, the current
// elements kept; and every way it stops without changing anything.
#include "datasources_gis/NactiPlochy.h"
#include "datasources_gis/TabulkuDoOdd.h"
#include "framework/U_props.h"
#include "framework/U_string.h"
#include "gis_fixture.h"
#include "platform/cz.h"
#include "testsupport/recorder_notifier.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

using namespace lhp;
using namespace lhp::datasources;
using namespace lhp::literals;

namespace {

const std::vector<test::PlochaP0110> kPlochyOddeleni5 = {
    {5, "a", "1", "1a", 1.5, 11}, {5, "a", "1", "1a", 2.0, 12}, {5, "a", "1", "2b", 0.5, 13},
    {5, "a", "1", "101", 0.3, 14}, {5, "a", "1", "501", 0.2, 15}, {5, "b", "1", "7", 0.8, 16},
    {5, "b", "1", "7", 0.1, 17}, {6, "a", "1", "1", 9.0, 18},
};

// What the check presenter was handed.
struct ZaznamKontroly : KontrolaNacitanychPloch {
    std::vector<std::string> radky;
    int zobrazeno = 0;
    void zobraz(TSumNactP0110Mn& mn, TLesniCelek&, TOddeleni&, int) override
    {
        ++zobrazeno;
        for (TSumNactP0110* r : mn.Radky())
            radky.push_back(std::to_string(r->LOdd) + "/" + r->LDIL + "/" + r->LPOR + "/" + r->LPSK + " " + r->JeVPimu +
                            " " + std::to_string(r->PocetVP0110));
    }
};

double cislo(TElement* e, const char* vlastnost)
{
    return U_string::StrToFloatAny(U_props::GetPropValueByName(e, vlastnost));
}

std::vector<std::string> cislaTel(TLesniPlosnyPrvek* e)
{
    std::vector<std::string> out;
    for (TElement* c : e->CISLO_TELmn()->Prvky()) out.push_back(U_props::GetPropValueByName(c, "CISLO_TEL"));
    return out;
}

} // namespace

TEST(GisAreaImport, ACompartmentTakesItsAreasPlotsAndOwnerNumbers)
{
    test::GisFixture f(kPlochyOddeleni5);
    test::RecorderNotifier rec;
    ZaznamKontroly kontrola;
    ScopedKontrolaNacitanychPloch scope(kontrola);
    ScopedZobrazitVyberP0110 picker(false);
    const std::string before = f.bytes();
    // A storey area the planner typed stays when the group's area changes.
    auto* etaz = as<TEtaz>(f.g1a->EtazMN()->Prvky().at(0));
    etaz->ZajistiVlastnosti();
    etaz->NastavBarvuProperty("ETAZ_PS", clAqua);
    UPrevod::NactiPlochyZP0110(*f.unit, *f.odd, 0);
    EXPECT_FALSE(etaz->ETAZ_PSMenit);
    EXPECT_TRUE(etaz->PRO_PMenit && etaz->TO_PMenit);
    EXPECT_TRUE(rec.messages().empty()) << ::testing::PrintToString(rec.messages());
    EXPECT_TRUE(f.fx.chooser.requests.empty());
    // The check: the part's groups and plots with their mapped areas, and the areas the data lack.
    EXPECT_EQ(kontrola.radky, (std::vector<std::string>{"5/b/1/ 1  ANO 0", "5/a/1/ 2b ANO 1", "5/a/1/ 1a ANO 2",
                                                         "5/a/1/101 ANO 1", "5/a/1/501 NENI!!! 1",
                                                         "5/b/1/7 NENI!!! 2"}));
    EXPECT_DOUBLE_EQ(cislo(f.g1a, "PSK_V"), 3.5);
    EXPECT_DOUBLE_EQ(cislo(f.g2b, "PSK_V"), 0.5);
    EXPECT_DOUBLE_EQ(cislo(f.gb1, "PSK_V"), 0.0);  // reset, and no row of its own
    EXPECT_EQ(cislaTel(f.g1a), (std::vector<std::string>{"11", "12"}));
    EXPECT_DOUBLE_EQ(cislo(f.bzl, "BZL_P"), 0.3);
    // Other land 501 of the table is made under the stand of its row.
    TPorost* pa = f.g1a->OwnerPorost();
    ASSERT_EQ(pa->JinyPozemekMN()->PocetPrvku(), 1);
    auto* jp = as<TJinyPozemek>(pa->JinyPozemekMN()->Prvky()[0]);
    EXPECT_EQ(jp->JP, 501);
    EXPECT_DOUBLE_EQ(cislo(jp, "JP_P"), 0.2);
    // The same current elements as before; the compartment is marked edited throughout.
    EXPECT_EQ(f.odd->DilecMN()->JmenoAktualnihoPrvku(), "a");
    EXPECT_EQ(pa->PorostniSkupinaMN()->AktualniPrvek(), f.g1a);
    EXPECT_TRUE(f.odd->BylEditovan && f.g2b->BylEditovan && jp->BylEditovan);
    EXPECT_EQ(f.bytes(), before);
}

// Rules that cannot be parsed or do not fit the table, and a table not found: the message, and nothing changed.
TEST(GisAreaImport, RulesThatDoNotFitAndATableNotFoundChangeNothing)
{
    const std::string file = "P0110NAC.INI";
    struct Case {
        const char* name;
        std::string rules;
        std::vector<std::string> messages;  // each ending of a message, in order
        bool tableMissing = false;
    };
    std::string pravidla = test::kPravidlaP0110;
    const auto nahrad = [&](const std::string& co, const std::string& cim) {
        std::string r = pravidla;
        r.replace(r.find(co), co.size(), cim);
        return r;
    };
    const std::string spatne = std::string(" není v pořádku připojení na tabulku"_cz);
    const std::vector<Case> cases = {
        {"a kind XYZ", nahrad("ODDELENI=ODD", "XYZ=ODD"),
         {std::string(" je na řádku 1 chybně levá strana \"XYZ\". Může být jen "_cz) +
              "ODDELENI,DILEC,POROST,POROSTNISKUPINA,BEZLESI,JINYPOZEMEK,OSTATNI,ETAZ,ZALESNENI,DREVINA,POSKOZENI.",
          spatne}},
        {"a property DREVINA lacks", nahrad("BEZLESI=BZL_P", "DREVINA=NEMA"),
         {std::string(" je polozka \"NEMA\", která není žádnou lesnicku vlastostí prvku DREVINA."_cz), spatne}},
        {"keys that differ", nahrad("DIL=DILEC", "DIX=DILEC"),
         {std::string(" na řádku 2 není levá strana sekce podminkypolozekVyberu_P0110_skupina rovna pravé straně "
                      "sekce PolozkyVyberu_P0110_skupina"_cz),
          spatne}},
        {"a column the table lacks", nahrad("PSK_V=SUM:PLOCHA", "PSK_V=SUM:VYMERA"),
         {std::string(" je polozka VYMERA, která není v tabulce "_cz), spatne}},
        {"a fill kind FOO", nahrad("JP_P=SUM:PLOCHA", "JP_P=FOO:PLOCHA"),
         {std::string(" je u položky \"JINYPOZEMEK\" před dvojtečkou nesmyslný údaj \"FOO\". Může být jen "
                      "TAB_FIELD,CONST,SUM."_cz),
          spatne + ". "}},
        {"fewer fill sources", nahrad("JP_P=SUM:PLOCHA\r\n", ""),
         {"Chyba v P0110nac.iniI=3Names=JINYPOZEMEK", spatne + ". "}},
        {"no table", pravidla, {"Oddělení \"5\" neni v P0110."}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::GisFixture f(kPlochyOddeleni5, {}, c.rules);
        if (c.tableMissing) std::filesystem::remove(f.table);
        const auto tree = f.strom();
        const std::string before = c.tableMissing ? std::string() : f.bytes();
        test::RecorderNotifier rec;
        if (c.tableMissing) rec.scriptFormAnswer({});
        ZaznamKontroly kontrola;
        ScopedKontrolaNacitanychPloch scope(kontrola);
        ScopedZobrazitVyberP0110 picker(false);
        UPrevod::NactiPlochyZP0110(*f.unit, *f.odd, 0);
        const auto messages = rec.messages();
        ASSERT_EQ(messages.size(), c.messages.size()) << ::testing::PrintToString(messages);
        for (size_t i = 0; i < messages.size(); ++i) {
            const std::string& m = messages[i];
            const std::string& end = c.messages[i];
            const bool matches = m.find(end) != std::string::npos;
            EXPECT_TRUE(matches) << m << "\n  expected to hold: " << end;
        }
        EXPECT_EQ(kontrola.zobrazeno, 0);
        EXPECT_EQ(f.strom(), tree);
        EXPECT_FALSE(f.odd->BylEditovan || f.g1a->BylEditovan || f.g2b->BylEditovan || f.bzl->BylEditovan);
        if (!c.tableMissing) {
            EXPECT_EQ(f.bytes(), before);
        }
        EXPECT_EQ(ZobrazitVyberP0110(), c.tableMissing);
    }
}

// A stand group alone: only it is reset and filled, the rest of the compartment keeps its values.
TEST(GisAreaImport, AStandGroupAloneIsFilled)
{
    test::GisFixture f(kPlochyOddeleni5);
    U_props::SetPropValueByName(f.g2b, "PSK_V", "7");
    U_props::SetPropValueByName(f.gb1, "PSK_V", "4");
    test::RecorderNotifier rec;
    ZaznamKontroly kontrola;
    ScopedKontrolaNacitanychPloch scope(kontrola);
    ScopedZobrazitVyberP0110 picker(false);
    UPrevod::NactiPlochyZP0110(*f.unit, *f.odd, 3);
    EXPECT_TRUE(rec.messages().empty()) << ::testing::PrintToString(rec.messages());
    EXPECT_EQ(kontrola.radky, (std::vector<std::string>{"5/a/1/ 1a ANO 2"}));
    EXPECT_DOUBLE_EQ(cislo(f.g1a, "PSK_V"), 3.5);
    EXPECT_DOUBLE_EQ(cislo(f.g2b, "PSK_V"), 7.0);
    EXPECT_DOUBLE_EQ(cislo(f.gb1, "PSK_V"), 4.0);
    EXPECT_TRUE(f.g1a->BylEditovan);
    EXPECT_FALSE(f.g2b->BylEditovan);
}

// Fill sources and rules of other shapes: a constant is taken upper-case without blanks; rules without the
// sub-compartment and stand columns match every sub-compartment and stand; the take note keeps its segment unless
// groups are copied.
TEST(GisAreaImport, ConstantsAndTablesWithoutSubCompartmentColumns)
{
    {
        std::string rules = test::kPravidlaP0110;
        rules.replace(rules.find("BEZLESI=BZL_P"), 13, "POROSTNISKUPINA=PSK_TEXT");
        rules.replace(rules.find("BZL_P=SUM:PLOCHA"), 16, "PSK_TEXT=CONST: ano");
        test::GisFixture f(kPlochyOddeleni5, {}, rules);
        test::RecorderNotifier rec;
        ScopedZobrazitVyberP0110 picker(false);
        UPrevod::NactiPlochyZP0110(*f.unit, *f.odd, 0);
        EXPECT_TRUE(rec.messages().empty()) << ::testing::PrintToString(rec.messages());
        EXPECT_EQ(f.g1a->PSK_TEXT, "ANO");
        EXPECT_EQ(f.g2b->PSK_TEXT, "ANO");
        EXPECT_EQ(f.gb1->PSK_TEXT, "ANO");  // the reset pass covers the whole part
    }
    {
        // Rules without the sub-compartment and stand columns: every sub-compartment and stand matches, so a plot
        // the data lack goes to the last of them.
        std::string rules = test::kPravidlaP0110;
        for (const char* line : {"DILEC=DIL\r\n", "POROST=POR\r\n", "DIL=DILEC\r\n", "POR=POROST\r\n"})
            rules.erase(rules.find(line), std::string(line).size());
        std::vector<test::PlochaP0110> rows = kPlochyOddeleni5;
        rows.push_back({5, "c", "2", "505", 0.4, 19});
        test::GisFixture f(rows, {}, rules);
        test::RecorderNotifier rec;
        ScopedZobrazitVyberP0110 picker(false);
        UPrevod::NactiPlochyZP0110(*f.unit, *f.odd, 0);
        EXPECT_TRUE(rec.messages().empty()) << ::testing::PrintToString(rec.messages());
        TPorost* pa = f.g1a->OwnerPorost();
        ASSERT_EQ(pa->JinyPozemekMN()->PocetPrvku(), 2);
        auto* jp = as<TJinyPozemek>(pa->JinyPozemekMN()->Prvky()[1]);
        EXPECT_EQ(jp->JP, 505);
        EXPECT_DOUBLE_EQ(cislo(jp, "JP_P"), 0.4);
        // Without the stand column every group of the compartment that has the designation sums its rows.
        EXPECT_DOUBLE_EQ(cislo(f.g1a, "PSK_V"), 3.5);
        EXPECT_EQ(f.g2b->PSK_TEXT, "xyz take::3; abc");
    }
}

// Damaged input never crashes or changes the part: a truncated table and one whose compartment column holds text
// lead to the search's question, a rule file of binary bytes to the missing-section messages, a rule file of
// 10,000 lines is read and checked like any other. Rules that are missing leave nothing to fill.
TEST(GisAreaImport, DamagedTablesAndRuleFilesChangeNothing)
{
    struct Case {
        const char* name;
        std::function<void(test::GisFixture&)> damage;
        bool question;  // the search asks for another table
        size_t messages;
    };
    const Case cases[] = {
        {"a truncated table",
         [](test::GisFixture& f) {
             const std::string bytes = test::TempDir::readFile(f.table);
             std::ofstream(f.table, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);
         },
         true, 1},
        {"a compartment column of text",
         [](test::GisFixture& f) {
             DBFHandle h = DBFCreate(f.table.c_str());
             DBFAddField(h, "ODDELENI", FTString, 5, 0);
             DBFAddField(h, "DILEC", FTString, 1, 0);
             DBFAddField(h, "POROST", FTString, 1, 0);
             DBFAddField(h, "SKUPINA", FTString, 3, 0);
             DBFAddField(h, "PLOCHA", FTDouble, 9, 2);
             DBFAddField(h, "CISLO", FTInteger, 6, 0);
             DBFWriteStringAttribute(h, 0, 0, "pet");
             DBFWriteStringAttribute(h, 0, 1, "a");
             DBFWriteStringAttribute(h, 0, 2, "1");
             DBFWriteStringAttribute(h, 0, 3, "1a");
             DBFWriteDoubleAttribute(h, 0, 4, 1.0);
             DBFWriteIntegerAttribute(h, 0, 5, 1);
             DBFClose(h);
             std::filesystem::path made = f.table;
             std::filesystem::rename(made.replace_extension(".dbf"), f.table);
         },
         true, 1},
        {"a rule file of binary bytes",
         [](test::GisFixture& f) {
             std::string bytes;
             for (int i = 0; i < 4096; ++i) bytes += static_cast<char>((i * 37) % 256);
             f.fx.dir.writeFile("lhp/P0110NAC.INI", bytes);
         },
         false, 5},  // each section missing, the fill sources read twice
        {"a rule file of 10,000 lines",
         [](test::GisFixture& f) {
             std::string rules = test::kPravidlaP0110;
             std::string more = "[PolozkyVyberu_P0110_skupina]\r\n";
             for (int i = 0; i < 10000; ++i) more += "; comment " + std::to_string(i) + "\r\n";
             f.fx.dir.writeFile("lhp/P0110NAC.INI", more + rules.substr(rules.find("\r\n") + 2));
         },
         false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::GisFixture f(kPlochyOddeleni5);
        c.damage(f);
        const auto tree = f.strom();
        const std::string before = f.bytes();
        test::RecorderNotifier rec;
        if (c.question) rec.scriptFormAnswer({});
        ScopedZobrazitVyberP0110 picker(false);
        UPrevod::NactiPlochyZP0110(*f.unit, *f.odd, 0);
        EXPECT_EQ(rec.forms().size(), c.question ? 1u : 0u);
        EXPECT_EQ(rec.messages().size(), c.messages) << ::testing::PrintToString(rec.messages());
        if (c.messages == 0) {
            EXPECT_DOUBLE_EQ(cislo(f.g1a, "PSK_V"), 3.5);  // the long file's rules still apply
        } else {
            EXPECT_EQ(f.strom(), tree);
        }
        EXPECT_EQ(f.bytes(), before);
    }
}

// Groups copied by their take notes: a row of group 3 that no group or plot of its stand has copies group 2b, whose
// note names 3, with its storeys, as group 3 of that stand; afterwards the notes no longer hold the segment.
TEST(GisAreaImport, AGroupNamedInATakeNoteIsCopiedWithItsStoreys)
{
    std::string rules = test::kPravidlaP0110;
    rules += "[KopirovatSkupinyPodleTabulky]\r\nKopirovatSkupiny=ANO\r\n";
    std::vector<test::PlochaP0110> rows = kPlochyOddeleni5;
    rows.push_back({5, "a", "1", "3", 0.7, 31});
    test::GisFixture f(rows, {}, rules);
    f.g2b->EtazMN()->NovyPrvekVzdy("1");
    auto* etaz = as<TEtaz>(f.g2b->EtazMN()->AktualniPrvek());
    etaz->SetETAZ("1");
    etaz->DrevinaMN()->NovyPrvekVzdy("BK");
    f.g2b->PO_KOD = 5;
    f.g2b->SetEVL_KOD("310001$310002");
    f.g2b->SetNPP_KOD("401");
    test::RecorderNotifier rec;
    ScopedZobrazitVyberP0110 picker(false);
    UPrevod::NactiPlochyZP0110(*f.unit, *f.odd, 0);
    EXPECT_TRUE(rec.messages().empty()) << ::testing::PrintToString(rec.messages());
    TPorost* pa = f.g1a->OwnerPorost();
    std::vector<std::string> groups;
    for (TElement* e : pa->PorostniSkupinaMN()->Prvky()) groups.push_back(as<TPorostniSkupina>(e)->PSK);
    EXPECT_EQ(groups, (std::vector<std::string>{" 2b", " 1a", " 3 "}));
    auto* copy = as<TPorostniSkupina>(pa->PorostniSkupinaMN()->Prvky().back());
    ASSERT_EQ(copy->EtazMN()->PocetPrvku(), 1);
    EXPECT_EQ(as<TEtaz>(copy->EtazMN()->Prvky()[0])->DrevinaMN()->PocetPrvku(), 1);
    // The copy starts from 2b's summed area and takes its own row.
    EXPECT_DOUBLE_EQ(cislo(copy, "PSK_V"), 1.2);
    EXPECT_EQ(f.g2b->PSK_TEXT, "xyz  abc");
    EXPECT_EQ(copy->PSK_TEXT, "xyz  abc");
    // Protected as 2b is, the codes of every kind alike.
    EXPECT_EQ(copy->PO_KOD, 5);
    EXPECT_EQ(copy->GetEVL_KOD(), "310001$310002");
    EXPECT_EQ(copy->GetNPP_KOD(), "401");
}

// Take notes the planner wrote wrongly: a blank inside the marker still names the group and is reported; a list
// without its semicolon is reported and names nothing.
TEST(GisAreaImport, TakeNotesWrittenWronglyAreReported)
{
    std::string rules = test::kPravidlaP0110;
    rules += "[KopirovatSkupinyPodleTabulky]\r\nKopirovatSkupiny=ANO\r\n";
    struct Case {
        std::string note;
        bool copied;
        std::string message;
    };
    const Case cases[] = {
        {"ta ke::3;", true, std::string(" ,nesmí být ve slově \"take::\" mezery."_cz)},
        {"TAKE:: 4 , 3", false, std::string(". Seznam porostních skupin za \"Take::\" musí být ukončen středníkem."_cz)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        std::vector<test::PlochaP0110> rows = kPlochyOddeleni5;
        rows.push_back({5, "a", "1", "3", 0.7, 31});
        test::GisFixture f(rows, {}, rules);
        f.g2b->PSK_TEXT = c.note;
        test::RecorderNotifier rec;
        ScopedZobrazitVyberP0110 picker(false);
        UPrevod::NactiPlochyZP0110(*f.unit, *f.odd, 0);
        TPorost* pa = f.g1a->OwnerPorost();
        EXPECT_EQ(pa->PorostniSkupinaMN()->PocetPrvku(), c.copied ? 3 : 2);
        const auto messages = rec.messages();
        ASSERT_FALSE(messages.empty());
        EXPECT_NE(messages[0].find(c.message), std::string::npos) << messages[0];
    }
}
