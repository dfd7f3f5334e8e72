// The demo unit in every kind the data-set generator writes reads as the current Paradox layout stores it: each
// value a format holds, field by field in the loaded tree; what a format cannot hold is listed here per format.
#include "forest/LHCPrezCele.h"
#include "forest/LesniPrvky.h"
#include "framework/U_props.h"
#include "platform/cz.h"
#include "platform/paths.h"
#include "testsupport/recorder_notifier.h"
#include "tables/cursor.h"
#include "tables/session.h"
#include "codelists_model/CiselNebix.h"
#include "codelists_model/CodeListSets.h"
#include "datasources/CiselnikyRur.h"
#include "datasources/Ovr98.h"
#include "demo_rur.h"
#include "text_sources.h"
#include "unit_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>

using namespace lhp;
using namespace lhp::datasources;
using namespace lhp::literals;

namespace {

// "odd/dil/por/etaz[/species] FIELD" -> the value as the element publishes it. Storeys are named within their
// stand (the demo numbers them so), as the older text records know no group of several storeys.
using Fakta = std::map<std::string, std::string>;

std::string bezMezer(std::string s)
{
    std::erase(s, ' ');
    return s;
}

void faktaOddeleni(TOddeleni* odd, Fakta& out)
{
    auto hodnoty = [&](TPersistent* e, const std::string& klic, std::initializer_list<const char*> pole) {
        for (const char* p : pole) out[klic + " " + p] = U_props::GetPropValueByName(e, p);
    };
    for (TElement* de : odd->DilecMN()->Prvky()) {
        auto* d = as<TDilec>(de);
        for (TElement* pe : d->PorostMN()->Prvky()) {
            auto* p = as<TPorost>(pe);
            if (p->PorostniSkupinaMN()->PocetPrvku() == 0) continue;
            const std::string pk = std::to_string(odd->ODD) + "/" + d->DIL + "/" + p->POR;
            hodnoty(p, pk, {"MAJ_KOD", "MAJ_DRUH", "ORG_UROVEN", "POR_TEXT_Vse"});
            std::string kategorie;
            for (TElement* k : p->Kategorie1MN()->Prvky()) kategorie += as<TKategorie1>(k)->KATEGORIE + ";";
            out[pk + " KATEGORIE"] = kategorie;
            for (TElement* ge : p->PorostniSkupinaMN()->Prvky()) {
                auto* g = as<TPorostniSkupina>(ge);
                for (TElement* ee : g->EtazMN()->Prvky()) {
                    auto* e = as<TEtaz>(ee);
                    const std::string ek = pk + "/" + bezMezer(e->ETAZ);
                    hodnoty(g, ek, {"PSK", "PSK_P", "PSK_V", "LT", "SLT", "PSK_TEXT", "KVAL_P", "HOSP_ZP"});
                    hodnoty(e, ek, {"ETAZ", "VEK", "HS", "ZAKM", "OBMYTI", "OBN_DOBA", "ETAZ_PS", "ETAZ_PP", "PODIL_ET"});
                    for (TElement* se : e->DrevinaMN()->Prvky()) {
                        auto* s = as<TDrevina>(se);
                        hodnoty(s, ek + "/" + bezMezer(s->GetDR_ZKR()),
                                {"ZAST", "TLOUSTKA", "VYSKA", "BON_A", "ZAS_TAB_HA", "DR_ZAS_HA", "DR_ZAS_CEL"});
                    }
                }
            }
        }
    }
}

struct Format {
    const char* name;
    bool olderLayout = false;
    std::optional<tools::EdiceStandardu> edition;
    bool lhp160 = false;
    const char* file = nullptr;  // the LHP160 source: the text part or its dBASE variant
    int kind;
    // Fields the format cannot hold; they read as the format's reader fills them, not as the demo stores them.
    std::set<std::string> cannotHold;
};

Fakta nactiDemo(const Format& f)
{
    tools::DatasetOptions options;
    options.olderLayout = f.olderLayout;
    test::UnitFixture fx(true, options);
    tools::writeDemoUnit(fx.root, options);
    std::string folder = fx.zdroj();
    if (f.edition) folder = paths::fromNative(tools::writeStandardFiles(fx.root, *f.edition));
    if (f.lhp160) folder = paths::fromNative(tools::writeTextRecords(fx.root, true));
    test::RecorderNotifier rec;
    auto unit = fx.unit();
    fx.chooser.pick(folder);
    if (f.file) fx.chooser.pick(folder + "/" + f.file);
    fx.chooser.pick(folder);
    unit->NastavZdrojDat();
    EXPECT_EQ(unit->VlastniDruhZdroje(), f.kind);
    unit->NactiCelek();
    Fakta out;
    for (int number : {1, 2, 7}) {
        TOddeleni* odd = unit->PrepniOddeleni(number);
        EXPECT_NE(odd, nullptr) << number;
        if (odd) faktaOddeleni(odd, out);
    }
    EXPECT_TRUE(rec.messages().empty()) << ::testing::PrintToString(rec.messages());
    return out;
}

std::string pole(const std::string& klic) { return klic.substr(klic.rfind(' ') + 1); }

// The rows of a table, each as "FIELD=value" joined, to say what differs.
std::vector<std::string> radkyTabulky(const std::filesystem::path& file)
{
    tables::TableSession session;
    tables::Cursor c(session);
    c.setTableName(paths::fromNative(file));
    c.setReadOnly(true);
    c.open();
    std::vector<std::string> out;
    for (c.first(); !c.eof(); c.next()) {
        std::string row;
        for (int i = 0; i < c.fieldCount(); ++i) row += c.field(i).name() + "=" + c.field(i).asString() + " ";
        out.push_back(row);
    }
    return out;
}

// The unit over the generated data set, read whole as the start reads it.
auto otevriCelek(test::UnitFixture& fx)
{
    auto unit = fx.unit();
    fx.chooser.pick(fx.zdroj());
    unit->NastavZdrojDat();
    unit->NactiCelek();
    return unit;
}

// Every storey of a compartment, with its sub-compartment, stand and group; made current down the levels where a
// command works on the current storey as the main window's row leaves it.
void kazdaEtaz(TOddeleni* odd, const std::function<void(TDilec*, TPorost*, TPorostniSkupina*, TEtaz*)>& f,
               bool aktualni = false)
{
    for (TElement* de : odd->DilecMN()->Prvky()) {
        auto* d = as<TDilec>(de);
        if (aktualni) odd->DilecMN()->SetAktualniPrvek(d);
        for (TElement* pe : d->PorostMN()->Prvky()) {
            auto* p = as<TPorost>(pe);
            if (aktualni) d->PorostMN()->SetAktualniPrvek(p);
            for (TElement* ge : p->PorostniSkupinaMN()->Prvky()) {
                auto* g = as<TPorostniSkupina>(ge);
                if (aktualni) p->PorostniSkupinaMN()->SetAktualniPrvek(g);
                for (TElement* ee : g->EtazMN()->Prvky()) {
                    auto* e = as<TEtaz>(ee);
                    if (aktualni) g->EtazMN()->SetAktualniPrvek(e);
                    f(d, p, g, e);
                }
            }
        }
    }
}

} // namespace

TEST(DemoInEveryFormat, EachFormatReadsTheValuesItHoldsAsTheParadoxDemoStoresThem)
{
    const Fakta paradox = nactiDemo(Format{"Paradox", false, std::nullopt, false, nullptr, 2, {}});
    ASSERT_FALSE(paradox.empty());
    // The demo's own forms: stand letters, a group named by its storeys, storeys' areas from their shares.
    EXPECT_EQ(paradox.at("1/A/a/1 PSK"), " 3 / 2 / 1 ");
    EXPECT_EQ(paradox.at("1/A/a/2 ETAZ_PS"), "0,36");
    EXPECT_EQ(paradox.at("2/B/b KATEGORIE"), "32a;");
    EXPECT_EQ(paradox.at("2/B/b MAJ_KOD"), "20");

    // The exchange standard has no column for a storey's share (the share is that of the storey's area); the older
    // text records know one storey per group (each storey a group of its own, named and sized by the storey), no
    // group note, a stand category of two characters, and stand texts under the description's own captions; their
    // stock per hectare is the total divided by the area (to a unit either way), and their organisation level 2 is
    // dropped when it repeats level 1.
    const std::set<std::string> lhp160Lacks{"PSK", "PSK_P", "PSK_V", "PSK_TEXT", "KVAL_P", "HOSP_ZP", "PODIL_ET",
                                            "KATEGORIE", "POR_TEXT_Vse", "ORG_UROVEN", "ETAZ", "DR_ZAS_HA"};
    const std::vector<Format> formats{
        {"older Paradox layout", true, std::nullopt, false, nullptr, 1, {"PODIL_ET"}},
        {"IS 97", false, tools::EdiceStandardu::IS97, false, nullptr, 3, {"PODIL_ET"}},
        {"IS 98", false, tools::EdiceStandardu::IS98, false, nullptr, 4, {"PODIL_ET"}},
        {"IS 2000", false, tools::EdiceStandardu::IS2000, false, nullptr, 8, {"PODIL_ET"}},
        {"LHP160", false, std::nullopt, true, nullptr, 0, lhp160Lacks},
        {"LHP160 dBASE", false, std::nullopt, true, "101.DBF", 0, lhp160Lacks},
    };
    for (const Format& f : formats) {
        SCOPED_TRACE(f.name);
        const Fakta read = nactiDemo(f);
        int compared = 0;
        for (const auto& [klic, hodnota] : paradox) {
            if (f.cannotHold.count(pole(klic))) continue;
            const auto it = read.find(klic);
            if (it == read.end()) {
                ADD_FAILURE() << klic << " is missing";
                continue;
            }
            EXPECT_EQ(it->second, hodnota) << klic;
            ++compared;
        }
        EXPECT_GT(compared, 100);
    }
}

// What the older text records do hold of the fields above, in their own form.
TEST(DemoInEveryFormat, TheOlderTextRecordsHoldEachStoreyAsAGroupOfItsOwn)
{
    const Fakta paradox = nactiDemo(Format{"Paradox", false, std::nullopt, false, nullptr, 2, {}});
    const Fakta lhp160 = nactiDemo(Format{"LHP160", false, std::nullopt, true, nullptr, 0, {}});
    for (const auto& [klic, hodnota] : paradox) {
        const std::string p = pole(klic);
        const std::string kde = klic.substr(0, klic.rfind(' '));
        if (p == "PSK") {
            // The storey's own key names its group.
            EXPECT_EQ(lhp160.at(klic), " " + kde.substr(kde.rfind('/') + 1) + " ") << klic;
        } else if (p == "PSK_P") {
            EXPECT_EQ(lhp160.at(klic), paradox.at(kde + " ETAZ_PS")) << klic;
        } else if (p == "DR_ZAS_HA") {
            EXPECT_NEAR(std::stoi(lhp160.at(klic)), std::stoi(hodnota), 1) << klic;
        } else if (p == "KATEGORIE") {
            EXPECT_EQ(lhp160.at(klic), hodnota.substr(0, 2) + ";") << klic;
        } else if (p == "POR_TEXT_Vse") {
            // The first line is the description's first text under its caption.
            std::string prvni = "Popis porostu: " + hodnota;
            prvni.erase(prvni.find_last_not_of(' ') + 1);
            EXPECT_EQ(lhp160.at(klic).rfind(prvni, 0), 0u) << klic << ": " << lhp160.at(klic);
        }
    }
}

// Right after the start, a save of any demo compartment writes back what the tables hold: no byte of any table
// changes.
TEST(DemoInEveryFormat, SavingEveryDemoCompartmentUnchangedChangesNoByte)
{
    test::UnitFixture fx;
    tools::writeDemoUnit(fx.root);
    std::map<std::string, std::vector<std::string>> rowsBefore;
    for (const char* t : {"ETAZ.DB", "DREVINA.DB", "PS.DB", "POROST.DB"}) rowsBefore[t] = radkyTabulky(fx.root / "ZDROJ" / t);
    auto tables = [&] {
        std::map<std::string, std::string> out;
        for (const char* folder : {"ZDROJ", "RUR"})
            for (const auto& e : std::filesystem::directory_iterator(fx.root / folder))
                if (e.is_regular_file()) out[std::string(folder) + "/" + e.path().filename().string()] = test::TempDir::readFile(e.path());
        return out;
    };
    test::RecorderNotifier rec;
    auto unit = otevriCelek(fx);
    ASSERT_EQ(unit->VlastniDruhZdroje(), 2);
    const auto before = tables();
    for (int number : {1, 2, 7}) {
        TOddeleni* odd = unit->PrepniOddeleni(number);
        ASSERT_NE(odd, nullptr) << number;
        // As it is, and with every element of it written again (as a save after an edit and its undoing writes).
        for (bool everyRow : {false, true}) {
            if (everyRow) odd->NastavBylEditovanRekurz();
            ASSERT_TRUE(unit->UlozOddeleni(*odd)) << number;
            const auto after = tables();
            for (const auto& [name, bytes] : before)
                EXPECT_TRUE(after.at(name) == bytes) << name << " after " << number << (everyRow ? ", every row" : "");
            EXPECT_EQ(after.size(), before.size());
            for (const auto& [t, rows] : rowsBefore) {
                const auto now = radkyTabulky(fx.root / "ZDROJ" / t);
                ASSERT_EQ(now.size(), rows.size()) << t;
                for (size_t i = 0; i < rows.size(); ++i) {
                    // Field by field, to say which value the save computed differently.
                    std::istringstream a(rows[i]), b(now[i]);
                    for (std::string x, y; a >> x && b >> y;) EXPECT_EQ(y, x) << t << " row " << i + 1;
                }
            }
        }
    }
    EXPECT_TRUE(rec.messages().empty()) << ::testing::PrintToString(rec.messages());
}

// "Výpočet zastoupení, zakmenění" on every storey of the demo finds the stock, shares and stocking the demo stores.
TEST(DemoInEveryFormat, TheComputationOfEveryStoreyChangesNothing)
{
    test::UnitFixture fx;
    tools::writeDemoUnit(fx.root);
    tools::makeProgramFiles(fx.root);
    test::RecorderNotifier rec;
    auto unit = otevriCelek(fx);
    TLHCPrezCele radek(unit->GetLHC());
    for (int number : {1, 2, 7}) {
        TOddeleni* odd = unit->PrepniOddeleni(number);
        ASSERT_NE(odd, nullptr) << number;
        Fakta before;
        faktaOddeleni(odd, before);
        kazdaEtaz(
            odd,
            [&](TDilec*, TPorost*, TPorostniSkupina*, TEtaz*) {
                radek.SetPropertyValue("VypoctiVsechnyZasobyvEtazi", "True");
                radek.SetPropertyValue("VypoctiZakmeneni", "True");
            },
            true);
        Fakta after;
        faktaOddeleni(odd, after);
        for (const auto& [klic, hodnota] : before) EXPECT_EQ(after[klic], hodnota) << klic;
    }
    EXPECT_TRUE(rec.messages().empty()) << ::testing::PrintToString(rec.messages());
}

// "Určení hospodářského souboru" on the demo finds each storey's management set in the demo's model files (from
// its group's forest type) with the rotation and regeneration period of the unit's list, and the save stores them.
TEST(DemoInEveryFormat, TheManagementSetOfEveryStoreyIsFoundAndStored)
{
    test::UnitFixture fx;
    tools::writeDemoUnit(fx.root);
    tools::writeDemoRurModels(fx.root);
    std::map<std::string, int> expected;  // storey -> management set
    {
        test::RecorderNotifier rec;
        auto unit = otevriCelek(fx);
        // The model files and the unit's management-set list as the start reads them.
        codelists::TCiselNebix& nebix = codelists::EnsureCiselNebix(*unit);
        nebix.LoadRurTables(unit->GetRURNazev(), true);
        NactiCiselNebix_DB98(nebix, unit->Ovr98());
        TLHCPrezCele radek(unit->GetLHC());
        for (int number : {1, 2, 7}) {
            TOddeleni* odd = unit->PrepniOddeleni(number);
            ASSERT_NE(odd, nullptr) << number;
            kazdaEtaz(
                odd,
                [&](TDilec* d, TPorost* p, TPorostniSkupina* g, TEtaz* e) {
                    // Emptied first, so that what follows is the command's.
                    e->HS = 0;
                    e->OBMYTI = e->OBN_DOBA = e->POC_OBNOVY = 0;
                    radek.SetPropertyValue("VypoctiHospSoub", "True");
                    radek.SetPropertyValue("VypoctiObmytiObnDobu", "True");
                    const std::string kde = std::to_string(number) + d->DIL + p->POR + e->ETAZ;
                    expected[kde] = g->LT[1] == 'K' ? 2 : 3;
                    EXPECT_EQ(e->HS, expected[kde]) << kde << " " << g->LT;
                    EXPECT_EQ(e->OBMYTI, 100) << kde;
                    EXPECT_EQ(e->OBN_DOBA, 20) << kde;
                    EXPECT_EQ(e->POC_OBNOVY, 91) << kde;
                },
                true);
            ASSERT_TRUE(unit->UlozOddeleni(*odd)) << number;
        }
        EXPECT_TRUE(rec.messages().empty()) << ::testing::PrintToString(rec.messages());
    }
    ASSERT_EQ(expected.size(), 12u);
    auto again = fx.unit();
    fx.chooser.pick(fx.zdroj());
    again->NastavZdrojDat();
    for (int number : {1, 2, 7}) {
        TOddeleni* odd = again->PrepniOddeleni(number);
        ASSERT_NE(odd, nullptr);
        kazdaEtaz(odd, [&](TDilec* d, TPorost* p, TPorostniSkupina*, TEtaz* e) {
            const std::string kde = std::to_string(number) + d->DIL + p->POR + e->ETAZ;
            EXPECT_EQ(e->HS, expected[kde]) << kde;
            EXPECT_EQ(e->POC_OBNOVY, 91) << kde;
        });
    }
}

// The large unit's keys are in the forms the program keeps: a save that writes every row of a compartment stores
// each stand, group, storey and species key back as it was.
TEST(GeneratedUnitKeys, ASaveOfEveryRowOfALargeCompartmentKeepsItsKeys)
{
    tools::DatasetOptions o;
    o.large = true;
    o.counts = {3, 5, 8, 12, 16, 24, 0, 0, 0};
    test::UnitFixture fx(true, o);
    auto klice = [&](const char* table, const char* field) {
        tables::TableSession session;
        tables::Cursor c(session);
        c.setTableName(paths::fromNative(fx.root / "ZDROJ" / table));
        c.setReadOnly(true);
        c.open();
        std::vector<std::string> out;
        for (c.first(); !c.eof(); c.next()) out.push_back("'" + c.fieldByName(field).asString() + "'");
        return out;
    };
    const std::vector<std::pair<const char*, const char*>> keys{
        {"POROST.DB", "POR"}, {"PS.DB", "PSK"}, {"ETAZ.DB", "ETAZ"}, {"DREVINA.DB", "DR_ZKR"}};
    std::map<std::string, std::vector<std::string>> before;
    for (const auto& [table, field] : keys) before[table] = klice(table, field);
    EXPECT_EQ(before["PS.DB"].front(), "' 1 / 1 '");
    test::RecorderNotifier rec;
    auto unit = otevriCelek(fx);
    for (int number : {1, 2, 3}) {
        TOddeleni* odd = unit->PrepniOddeleni(number);
        ASSERT_NE(odd, nullptr) << number;
        odd->NastavBylEditovanRekurz();
        ASSERT_TRUE(unit->UlozOddeleni(*odd)) << number;
    }
    for (const auto& [table, field] : keys) EXPECT_EQ(klice(table, field), before[table]) << table;
    EXPECT_TRUE(rec.messages().empty()) << ::testing::PrintToString(rec.messages());
}
