#include "codelists_model/Context.h"
#include "codelists_model/Register.h"
#include "datasources_text/Bajty.h"
#include "datasources_text/ImportStandardu.h"
#include "datasources_text/Standard.h"
#include "forest/LesniPrvky.h"
#include "forest_base/ELesObec.h"
#include "fst_files.h"
#include "framework/U_string.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "testsupport/recorder_notifier.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace lhp;
using namespace lhp::datasources;
using namespace lhp::literals;
using lhp::test::fstData;

namespace {

struct ImportDeleter {
    void operator()(TElement* e) const { destroy(e); }
};

struct ImportFixture {
    codelists::CodeListContext context;
    codelists::ScopedCodeListContext scope{context};
    std::unique_ptr<TLHC, ImportDeleter> lhc;
    ImportFixture()
    {
        registerForestBaseClasses();
        registerForestClasses();
        codelists::registerCodeListClasses();
        lhc.reset(new TLHC());
    }
    // Both passes on every row of the file, as the unit runs them; through the framework's walk when asked.
    void nacti(const std::string& file, const std::string& bytes, bool walk = false)
    {
        nactiSeZmenou(file, bytes, walk, {});
    }
    // As nacti, with `mezi` run after the first row: other code changing the tree between two rows.
    void nactiSeZmenou(const std::string& file, const std::string& bytes, bool walk,
                       const std::function<void()>& mezi)
    {
        ScopedBytes files(std::map<std::string, std::string, std::less<>>{{file, bytes}});
        std::unique_ptr<TPrenasecZeStandarduData, ImportDeleter> reader(new TPrenasecZeStandarduData(file));
        std::unique_ptr<TImportStandardPP_FST, ImportDeleter> imp(new TImportStandardPP_FST());
        imp->NastavLHC(lhc.get());
        imp->JmenoTextFile = file;
        imp->Oddelovac = reader->OddelovacMeziNasobnymiHodnotami;
        imp->PUVOD_DAT_PP = "IS 97";
        bool prvni = true;
        for (reader->NactiRadek(); !reader->GetKonec(); reader->NactiRadek()) {
            for (bool pass : {true, false}) {
                imp->Nastavuj = pass;
                if (walk) {
                    imp->SetInput(reader.get());
                    imp->Execute();
                } else {
                    imp->ZpracujRadek(*reader);
                }
            }
            if (mezi && prvni) mezi();
            prvni = false;
        }
    }
    TEtaz* etaz() { return lhc->EtazKdyzJe(); }
};

std::vector<std::string> druhyEtaze(TEtaz* e)
{
    std::vector<std::string> out;
    for (TElement* d : e->DrevinaMN()->Prvky()) out.push_back(as<TDrevina>(d)->GetDR_ZKR());
    return out;
}

} // namespace

TEST(FstImport, SpeciesRowsAreAlwaysNewAndAnEmptyOneTakesNothing)
{
    for (bool walk : {false, true}) {
        SCOPED_TRACE(walk ? "through the walk" : "through the fixed handlers");
        ImportFixture fx;
        fx.nacti("PP.FST", fstData({"LHC_KOD", "ODD", "DIL", "POR", "PSK", "ETAZ", "DR_ZKR", "ZAST", "KATEGORIE", "VEK"},
                                   {"77;7;A;a;1;1;SM;60;10$21;80", "77;7;A;a;1;1;BK;40;10;80", "77;7;A;a;1;1;SM;5;;80",
                                    "77;7;A;a;1;2;;99;;30"}),
                 walk);
        EXPECT_EQ(fx.lhc->LHC_KOD, 77);
        EXPECT_EQ(fx.lhc->PUVOD_DAT, "IS 97");
        TPorostniSkupina* g = fx.lhc->PorostniSkupinaKdyzJe();
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->EtazMN()->PocetPrvku(), 2);
        TEtaz* e1 = as<TEtaz>(g->EtazMN()->Prvky().at(0));
        EXPECT_EQ(druhyEtaze(e1), (std::vector<std::string>{"SM", "BK", "SM"}));
        EXPECT_EQ(as<TDrevina>(e1->DrevinaMN()->Prvky().at(2))->ZAST, 5);
        // An empty species: none is made, the storey has no current species and the species columns are not taken.
        TEtaz* e2 = as<TEtaz>(g->EtazMN()->Prvky().at(1));
        EXPECT_TRUE(druhyEtaze(e2).empty());
        EXPECT_EQ(e2->Drevina(), nullptr);
        EXPECT_EQ(e2->VEK, 30);
        TPorost* p = fx.lhc->PorostKdyzJe();
        std::vector<std::string> kategorie;
        for (TElement* k : p->Kategorie1MN()->Prvky()) kategorie.push_back(as<TKategorie1>(k)->KATEGORIE);
        EXPECT_EQ(kategorie, (std::vector<std::string>{"10", "21"}));
    }
}

TEST(FstImport, AfforestationKindsDamageAndTheFileRules)
{
    struct Case {
        const char* what;
        std::vector<std::string> columns;
        std::string row;
        std::string storeyKind;
        std::vector<std::string> rowKinds;
    };
    const Case cases[] = {
        {"kind before species", {"ODD", "PSK", "ETAZ", "ZAL_DRUH", "ZAL_DR"}, "7;1;1;1;SM$BK", "1", {"1", "1"}},
        {"species before kind", {"ODD", "PSK", "ETAZ", "ZAL_DR", "ZAL_DRUH"}, "7;1;1;SM$BK;1", "-", {"1", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImportFixture fx;
        fx.nacti("PP.FST", fstData(c.columns, {c.row}));
        TEtaz* e = fx.etaz();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(U_string::TrimSpaces(e->FZAL_DRUH), c.storeyKind);
        std::vector<std::string> kinds;
        for (TElement* z : e->ZalesneniMN()->Prvky()) kinds.push_back(U_string::TrimSpaces(as<TZalesneni>(z)->ZAL_DRUH));
        EXPECT_EQ(kinds, c.rowKinds);
    }
    {
        ImportFixture fx;
        fx.nacti("PP.FST", fstData({"ODD", "PSK", "ETAZ", "DR_ZKR", "POSKOZ_D", "POSKOZ_R"}, {"7;1;1;SM;3;3"}));
        TDrevina* d = fx.etaz()->Drevina();
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->PoskozeniMN()->PocetPrvku(), 1);
        EXPECT_EQ(as<TPoskozeni>(d->PoskozeniMN()->Prvky().at(0))->GetPOSKOZ_R10(), 3);
    }
    // "PSK.FST" is read as PP: its owner columns count; BZL and JP take the area quality to their own plots.
    {
        ImportFixture fx;
        fx.nacti("PSK.FST", fstData({"ODD", "DIL", "POR", "PSK", "MAJ_KOD", "KVAL_P"}, {"7;A;a;1;12 500;3x"}));
        EXPECT_EQ(fx.lhc->PorostKdyzJe()->MAJ_KOD, "12500");
        EXPECT_EQ(fx.lhc->PorostniSkupinaKdyzJe()->KVAL_P, 3);
        fx.nacti("JP.FST", fstData({"ODD", "DIL", "JP", "MAJ_KOD", "KVAL_P"}, {"7;A;5;999;2"}));
        EXPECT_EQ(fx.lhc->PorostKdyzJe()->MAJ_KOD, "12500");
        EXPECT_EQ(fx.lhc->JinyPozemekKdyzJe()->KVAL_P, 2);
        EXPECT_EQ(fx.lhc->PorostniSkupinaKdyzJe()->KVAL_P, 3);
    }
    // An integer column that is no integer fails the row; what went before stays.
    {
        ImportFixture fx;
        EXPECT_THROW(fx.nacti("PP.FST", fstData({"ODD", "PSK", "ETAZ", "VEK", "ZAKM"}, {"7;1;1;x;5"})), EConvertError);
        ASSERT_NE(fx.etaz(), nullptr);
        EXPECT_EQ(fx.etaz()->ZAKM, 0);
    }
}

namespace {
// One line per storey: the names down the tree, the stand's owner, the group's quality, the storey's age and its
// species with their shares.
std::vector<std::string> fstImportStoreyLines(TLHC& lhc)
{
    std::vector<std::string> out;
    for (TElement* o : lhc.OddeleniMN()->Prvky())
        for (TElement* d : as<TOddeleni>(o)->DilecMN()->Prvky())
            for (TElement* p : as<TDilec>(d)->PorostMN()->Prvky())
                for (TElement* g : as<TPorost>(p)->PorostniSkupinaMN()->Prvky())
                    for (TElement* e : as<TPorostniSkupina>(g)->EtazMN()->Prvky()) {
                        std::string line = o->GetName() + "/" + d->GetName() + "/" + p->GetName() + " " +
                                           as<TPorost>(p)->MAJ_KOD + "/" + g->GetName() + " " +
                                           std::to_string(as<TPorostniSkupina>(g)->KVAL_P) + "/" + e->GetName() +
                                           " " + std::to_string(as<TEtaz>(e)->VEK) + ":";
                        for (TElement* s : as<TEtaz>(e)->DrevinaMN()->Prvky())
                            line += " " + as<TDrevina>(s)->GetDR_ZKR() + std::to_string(as<TDrevina>(s)->ZAST);
                        out.push_back(line);
                    }
    return out;
}
} // namespace

// Rows of a compartment that leave a sub-compartment, stand, group or storey and come back to it, with the values of
// each level between the keys: every value lands in the element its row's keys name, and an empty species takes
// none of the species columns.
TEST(FstImport, RowsGoingBackAndForthWriteIntoTheElementsTheirKeysName)
{
    for (bool walk : {false, true}) {
        SCOPED_TRACE(walk ? "through the walk" : "through the fixed handlers");
        ImportFixture fx;
        fx.nacti("PP.FST",
                 fstData({"ODD", "DIL", "POR", "MAJ_KOD", "PSK", "KVAL_P", "ETAZ", "VEK", "DR_ZKR", "ZAST"},
                         {"7;A;a;100;1;1;1;10;SM;60", "7;A;a;100;2;2;1;20;BK;40", "7;B;a;200;1;3;1;30;SM;50",
                          "7;A;a;100;1;4;2;40;JD;70", "7;A;b;150;1;5;1;45;DB;10", "7;B;a;200;1;7;1;35;BK;20",
                          "7;A;a;100;2;6;1;25;;0"}),
                 walk);
        EXPECT_EQ(fstImportStoreyLines(*fx.lhc), (std::vector<std::string>{
                                                     "ODD 7/DIL A/POR a 100/SKUP  1  4/ETAZ  1  10: SM60",
                                                     "ODD 7/DIL A/POR a 100/SKUP  1  4/ETAZ  2  40: JD70",
                                                     "ODD 7/DIL A/POR a 100/SKUP  2  6/ETAZ  1  25: BK40",
                                                     "ODD 7/DIL A/POR b 150/SKUP  1  5/ETAZ  1  45: DB10",
                                                     "ODD 7/DIL B/POR a 200/SKUP  1  7/ETAZ  1  35: SM50 BK20",
                                                 }));
    }
}

namespace {
// Each case twice, the change between the two rows made once by the fixed handlers and once through the
// framework's walk; `run` reads the file into the fresh fixture (elements the change takes out go into `held`).
using HeldElements = std::vector<std::unique_ptr<TElement, ImportDeleter>>;
template <class Case, std::size_t N, class Run> void eachImportChangeBothWays(const Case (&cases)[N], Run run)
{
    for (const Case& c : cases) {
        for (bool walk : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (walk ? ", through the walk" : ""));
            ImportFixture fx;
            HeldElements held;
            run(c, walk, fx, held);
        }
    }
}
} // namespace

// The second row repeats every key of the first. Whatever other code changed between the two rows without making
// another element current (a key renamed, a key field written past its setter, an element taken out of its set),
// the second row's values land in the elements its keys name, as they would had the first row been another.
TEST(FstImport, ARowRepeatingTheKeysOfTheRowBeforeFindsThemAfterTheTreeChanged)
{
    struct Case {
        const char* what;
        std::function<void(TLHC&, HeldElements&)> mezi;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"nothing changed", {}, {"ODD 7/DIL A/POR a 100/SKUP  1  2/ETAZ  1  20: SM60 BK40"}},
        {"the group took another key",
         [](TLHC& lhc, auto&) { lhc.PorostniSkupinaKdyzJe()->SetPSK("3"); },
         {"ODD 7/DIL A/POR a 100/SKUP  3  1/ETAZ  1  10: SM60", "ODD 7/DIL A/POR a 100/SKUP  1  2/ETAZ  1  20: BK40"}},
        {"the sub-compartment took another key",
         [](TLHC& lhc, auto&) { lhc.DilecKdyzJe()->SetDIL("C"); },
         {"ODD 7/DIL C/POR a 100/SKUP  1  1/ETAZ  1  10: SM60", "ODD 7/DIL A/POR a 100/SKUP  1  2/ETAZ  1  20: BK40"}},
        {"the stand was taken out of its set",
         [](TLHC& lhc, auto& held) {
             TPorost* p = lhc.PorostKdyzJe();
             lhc.DilecKdyzJe()->PorostMN()->ElementToRemove(p);
             held.emplace_back(p);
         },
         {"ODD 7/DIL A/POR a 100/SKUP  1  2/ETAZ  1  20: BK40"}},
        {"the storey's key was written past its setter",
         [](TLHC& lhc, auto&) { lhc.EtazKdyzJe()->ETAZ = "9"; },
         {"ODD 7/DIL A/POR a 100/SKUP  1  2/ETAZ  1  20: SM60 BK40"}},
    };
    eachImportChangeBothWays(cases, [](const Case& c, bool walk, ImportFixture& fx, HeldElements& held) {
        fx.nactiSeZmenou("PP.FST",
                         fstData({"ODD", "DIL", "POR", "MAJ_KOD", "PSK", "KVAL_P", "ETAZ", "VEK", "DR_ZKR", "ZAST"},
                                 {"7;A;a;100;1;1;1;10;SM;60", "7;A;a;100;1;2;1;20;BK;40"}),
                         walk, [&] {
                             if (c.mezi) c.mezi(*fx.lhc, held);
                         });
        EXPECT_EQ(fstImportStoreyLines(*fx.lhc), c.lines);
        // The storey the second row selected holds its key as its setter writes it.
        ASSERT_NE(fx.etaz(), nullptr);
        EXPECT_EQ(fx.etaz()->ETAZ, as<TEtaz>(fx.lhc->PorostniSkupinaKdyzJe()->EtazMN()->Prvky().at(0))->ETAZ);
        EXPECT_NE(fx.etaz()->ETAZ, "9");
    });
}

// The second row repeats the stand's categories of the first. Whatever other code changed in them between the two
// rows, the stand holds the second row's categories, named after them.
TEST(FstImport, ARowRepeatingTheCategoriesOfTheRowBeforeWritesThemAfterTheyChanged)
{
    struct Case {
        const char* what;
        std::function<void(TKategorie1MN&, HeldElements&)> mezi;
        std::vector<std::string> kategorie = {"KTG 10=10", "KTG 21=21"};
    };
    const auto kategorie = [](TKategorie1MN& set, int i) { return as<TKategorie1>(set.Prvky().at(i)); };
    const Case cases[] = {
        {"nothing changed", {}},
        {"a category written past the reader", [&](TKategorie1MN& set, auto&) { kategorie(set, 0)->KATEGORIE = "99"; }},
        {"a category renamed", [&](TKategorie1MN& set, auto&) { kategorie(set, 1)->SetName("KTG 55"); }},
        {"a category taken out of the set",
         [&](TKategorie1MN& set, auto& held) {
             TKategorie1* k = kategorie(set, 1);
             set.ElementToRemove(k);
             held.emplace_back(k);
         }},
        {"a category added", [&](TKategorie1MN& set, auto&) { set.NovyPrvek("30"); },
         {"KTG 10=10", "KTG 21=21", "KTG 30="}},
    };
    eachImportChangeBothWays(cases, [](const Case& c, bool walk, ImportFixture& fx, HeldElements& held) {
        fx.nactiSeZmenou("PP.FST",
                         fstData({"ODD", "DIL", "POR", "PSK", "ETAZ", "DR_ZKR", "KATEGORIE"},
                                 {"7;A;a;1;1;SM;10$21", "7;A;a;1;1;BK;10$21"}),
                         walk, [&] {
                             if (c.mezi) c.mezi(*fx.lhc->PorostKdyzJe()->Kategorie1MN(), held);
                         });
        std::vector<std::string> seen;
        for (TElement* k : fx.lhc->PorostKdyzJe()->Kategorie1MN()->Prvky())
            seen.push_back(k->GetName() + "=" + as<TKategorie1>(k)->KATEGORIE);
        EXPECT_EQ(seen, c.kategorie);
    });
}
