// The "_br" twins of the current layout against the marks the element classes are made with: a twin whose value
// the element marks under another name is read into and written from that mark; a twin of a value the element
// keeps no mark of is left with its stored bytes by every save.
#include "datasources/Dtbles98.h"
#include "datasources/Ovr98.h"

#include "codelists/vrattab.h"
#include "forest/LesniPrvky.h"
#include "forest_base/ELesObec.h"
#include "ovr98_fixture.h"
#include "pxlib_rows.h"
#include "table_rows.h"
#include "tables/session.h"
#include "testsupport/recorder_notifier.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace lhp;
using namespace lhp::datasources;

namespace {

// Elements read from the tables are released through destroy rather than delete.
struct TwinDeleter {
    void operator()(TElement* e) const { destroy(e); }
};
using TwinOdd = std::unique_ptr<TOddeleni, TwinDeleter>;

// Every twin in the template holds this code. After loading it shows as clAqua, and after a change
// to clYellow the twin stores 2.
constexpr int32_t kRucne = 5; // the code of a mark typed by hand

// Compartment 7 with one element of each kind, every twin below holding a hand mark.
struct TwinSablona {
    test::TempDir dir;
    // Generates the large data set, then appends compartment 7 by hand. Each row's VAZBA points to
    // ID 500 of the level the accessors in dvojce reach it from, so each kind of element has
    // exactly one row.
    TwinSablona()
    {
        tools::DatasetOptions o;
        o.large = true;
        o.counts = {2, 3, 4, 5, 6, 8, 0, 0, 3};
        tools::makeDataset(dir.path(), o);
        row("ODDELENI.DB", {{"VAZBA", 1}, {"ODD", 7}, {"ID", 500}});
        row("DILEC.DB", {{"VAZBA", 500}, {"DIL", "a"}, {"ID", 500}});
        row("POROST.DB", {{"VAZBA", 500}, {"POR", "1"}, {"ID", 500}, {"MAJ_KOD", "X1"}, {"OLH", 12},
                          {"OLH_br", kRucne}, {"KATEGORIE", 101}, {"KATEGORIE_br", kRucne}, {"KTG_STR_br", kRucne}});
        row("PREKRYV.DB", {{"VAZBA", 500}, {"ID", 500}, {"KTG_STR", "10a"}});
        row("BEZLESI.DB", {{"VAZBA", 500}, {"BZL", 1}, {"ID", 500}, {"BZL_P0", 0.5}, {"BZL_P0_br", kRucne},
                           {"LT", "3K1"}, {"LT_br", kRucne}});
        row("JINE_POZ.DB", {{"VAZBA", 500}, {"JP", 3}, {"ID", 500}, {"JP_P0", 0.25}, {"JP_P0_br", kRucne},
                            {"JP_PUPFL", "A"}, {"JP_PUPFL_br", kRucne}, {"LVS", 4}, {"LVS_br", kRucne},
                            {"LT", "3K1"}, {"LT_br", kRucne}});
        row("PS.DB", {{"VAZBA", 500}, {"PSK", "1/1"}, {"ID", 500}, {"PSK_P", 2.0}, {"PSK_P0", 2.0},
                      {"PSK_P0_br", kRucne}, {"HOSP_TVAR", "V"}, {"HOSP_TVAR_br", kRucne}});
        row("ETAZ.DB", {{"VAZBA", 500}, {"ETAZ", "01"}, {"ID", 500}, {"HS", 3}, {"VEK", 45}, {"ZAKM_ET", 7},
                        {"PODIL_ET", 100}, {"ETAZ_PP", 2.0}, {"POC_OBNOVY", 2}, {"POC_OBNOVY_br", kRucne},
                        {"EKOL_HOD_br", kRucne}, {"PROC_HS_br", kRucne}});
        row("DREVINA.DB", {{"VAZBA", 500}, {"ID", 500}, {"DR_ZKR", "SM"}, {"ZAST", 100}, {"VYSKA", 20},
                           {"BON_R", 3}, {"BON_R_br", kRucne}, {"Vi", 1.5}, {"Vi_br", kRucne}, {"PLOCHA_DREVINY", 2.0},
                           {"PLOCHA_DREVINY_br", kRucne}, {"POC_JEHL", 2}, {"POC_JEHL_br", kRucne}});
        // The proposal row with ID 903 loads as the storey's first afforestation element, whose
        // ZAL_P_st mark pairs with N_Plocha_br.
        row("NAVRH.DB", {{"Vazba", 500}, {"N_Druh_vykonu", 3}, {"ID", 903}, {"N_Zkratka_dreviny", "SM"},
                         {"N_Plocha", 0.25}, {"N_Plocha_br", kRucne}, {"N_Procento", 30}});
        test::raiseIdCounters(dir.path() / "ZDROJ");
    }
    void row(const char* file, std::initializer_list<std::pair<const char*, tables::Value>> values)
    {
        test::appendTableRow(dir.path() / "ZDROJ", file, values);
    }
};

// Member order matters: module is built from session and mzd, which are declared before it. odd is
// declared last, so its tree is destroyed before the module that read it.
struct TwinBeh {
    test::Ovr98Fixture fx{false};
    tables::TableSession session;
    vrattab::MzdTables mzd;
    std::unique_ptr<TOvr98> module;
    TwinOdd odd;

    TwinBeh()
    {
        registerForestBaseClasses();
        registerForestClasses();
        // The template is built once per process. Each run copies its three folders into this
        // fixture's root, so every run starts from the same bytes.
        static const TwinSablona tmpl;
        for (const char* folder : {"ZDROJ", "RUR", "CISELNIK"})
            std::filesystem::copy(tmpl.dir.path() / folder, fx.root / folder, std::filesystem::copy_options::recursive);
        module = std::make_unique<TOvr98>(2, session, mzd);
        // FormCreate runs before the first load, which reads through the module.
        module->FormCreate();
        nacti();
    }
    // Reloading destroys the previous tree, so element pointers must not be kept across nacti.
    void nacti() { odd.reset(NactiOddeleni_DB98("7", *module)); }
    // Takes the first element at each level; the template gives one per level in compartment 7.
    TPorost* porost() { return odd->DilecPodleIndexu(0)->PorostPodleIndexu(0); }
    TPorostniSkupina* skupina() { return as<TPorostniSkupina>(porost()->PorostniSkupinaMN()->GetElement(0)); }
    TEtaz* etaz() { return as<TEtaz>(skupina()->EtazMN()->GetElement(0)); }
    // One twin as pxlib reads it from the row of that ID.
    std::string pxlib(const char* file, int32_t id, const char* twin) const
    {
        // The twin is read with pxlib rather than the program's table session, so the test sees
        // the stored value.
        std::vector<std::string> columns{"ID", twin};
        const std::string prefix = std::to_string(id) + "|";
        for (const std::string& row : test::pxlibRows(paths::fromNative(fx.zdroj() / file), columns))
            if (row.starts_with(prefix)) return row.substr(prefix.size(), row.size() - prefix.size() - 1);
        return "(no row)";
    }
};

void oznacVseUpravene(TElement* e)
{
    // Marks every element as edited, recursing through each owner's children, so the save writes
    // every row and not only changed ones.
    if (auto* f = as<TObecnyLesniPrvek>(e)) f->BylEditovan = true;
    if (auto* owner = as<TOwnerEntity>(e))
        for (int i = 0; i < owner->Count(); ++i) oznacVseUpravene(owner->GetElement(i));
}

void ulozVse(TwinBeh& run)
{
    oznacVseUpravene(run.odd.get());
    test::RecorderNotifier recorder;
    // Saves the whole compartment in one batch, which must succeed without any message.
    ASSERT_TRUE(UlozOddeleniDavkou(*run.odd, *run.module, false, nullptr));
    EXPECT_TRUE(recorder.messages().empty()) << recorder.messages().front();
}

struct Dvojce {
    const char* soubor;
    int32_t id;
    const char* sloupec;
    std::function<TObecnyLesniPrvek*(TwinBeh&)> prvek;
    const char* znacka; // the mark the element keeps of the column's value; "" when it keeps none
};

// Built once. Each entry names a twin column, the element holding its value, and the class's mark
// of that value if it has one.
const std::vector<Dvojce>& dvojce()
{
    static const std::vector<Dvojce> table{
        {"POROST.DB", 500, "OLH_br", [](TwinBeh& r) { return r.porost(); }, "OLH_98"},
        {"POROST.DB", 500, "KATEGORIE_br", [](TwinBeh& r) { return r.porost(); }, "CisHlKATEG"},
        {"POROST.DB", 500, "KTG_STR_br", [](TwinBeh& r) { return r.porost(); }, ""},
        {"BEZLESI.DB", 500, "LT_br",
         [](TwinBeh& r) { return as<TObecnyLesniPrvek>(r.porost()->BezlesiMN()->GetElement(0)); }, "LT_BZL"},
        {"BEZLESI.DB", 500, "BZL_P0_br",
         [](TwinBeh& r) { return as<TObecnyLesniPrvek>(r.porost()->BezlesiMN()->GetElement(0)); }, ""},
        {"JINE_POZ.DB", 500, "LVS_br",
         [](TwinBeh& r) { return as<TObecnyLesniPrvek>(r.porost()->JinyPozemekMN()->GetElement(0)); }, "LVS_JP"},
        {"JINE_POZ.DB", 500, "LT_br",
         [](TwinBeh& r) { return as<TObecnyLesniPrvek>(r.porost()->JinyPozemekMN()->GetElement(0)); }, ""},
        {"JINE_POZ.DB", 500, "JP_P0_br",
         [](TwinBeh& r) { return as<TObecnyLesniPrvek>(r.porost()->JinyPozemekMN()->GetElement(0)); }, ""},
        {"JINE_POZ.DB", 500, "JP_PUPFL_br",
         [](TwinBeh& r) { return as<TObecnyLesniPrvek>(r.porost()->JinyPozemekMN()->GetElement(0)); }, ""},
        {"PS.DB", 500, "HOSP_TVAR_br", [](TwinBeh& r) { return r.skupina(); }, ""},
        {"PS.DB", 500, "PSK_P0_br", [](TwinBeh& r) { return r.skupina(); }, ""},
        {"ETAZ.DB", 500, "POC_OBNOVY_br", [](TwinBeh& r) { return r.etaz(); }, ""},
        {"ETAZ.DB", 500, "EKOL_HOD_br", [](TwinBeh& r) { return r.etaz(); }, ""},
        {"ETAZ.DB", 500, "PROC_HS_br", [](TwinBeh& r) { return r.etaz(); }, ""},
        {"DREVINA.DB", 500, "BON_R_br", [](TwinBeh& r) { return as<TObecnyLesniPrvek>(r.etaz()->DrevinaMN()->GetElement(0)); }, ""},
        {"DREVINA.DB", 500, "Vi_br", [](TwinBeh& r) { return as<TObecnyLesniPrvek>(r.etaz()->DrevinaMN()->GetElement(0)); }, ""},
        {"DREVINA.DB", 500, "PLOCHA_DREVINY_br",
         [](TwinBeh& r) { return as<TObecnyLesniPrvek>(r.etaz()->DrevinaMN()->GetElement(0)); }, ""},
        {"DREVINA.DB", 500, "POC_JEHL_br",
         [](TwinBeh& r) { return as<TObecnyLesniPrvek>(r.etaz()->DrevinaMN()->GetElement(0)); }, ""},
        {"NAVRH.DB", 903, "N_Plocha_br",
         [](TwinBeh& r) { return as<TObecnyLesniPrvek>(r.etaz()->ZalesneniMN()->GetElement(0)); }, "ZAL_P_st"},
    };
    return table;
}

// A hand mark stored in a twin is seen under the class's mark after loading and is stored back unchanged; a mark
// changed in the program reaches the twin. A twin of a value without a mark keeps its bytes through both saves.
TEST(TwinMarks, AHandMarkInATwinIsSeenUnderTheClassesMarkAndStoredBack)
{
    TwinBeh run;
    ASSERT_NE(run.odd, nullptr);
    for (const Dvojce& d : dvojce()) {
        SCOPED_TRACE(std::string(d.soubor) + "." + d.sloupec);
        TObecnyLesniPrvek* e = d.prvek(run);
        ASSERT_NE(e, nullptr);
        // Only twins with a mark are checked after loading; the empty string stands for the rest.
        if (*d.znacka) {
            EXPECT_EQ(e->BarvaProperty(d.znacka), clAqua) << d.znacka;
        }
    }

    ulozVse(run);
    for (const Dvojce& d : dvojce()) {
        SCOPED_TRACE(std::string(d.soubor) + "." + d.sloupec);
        // After the first save every twin, marked or not, must still hold 5.
        EXPECT_EQ(run.pxlib(d.soubor, d.id, d.sloupec), std::to_string(kRucne));
    }

    // The planner changes each mark; the next save stores the new codes and leaves the unmarked twins alone.
    run.nacti();
    for (const Dvojce& d : dvojce()) {
        if (*d.znacka) d.prvek(run)->NastavBarvuProperty(d.znacka, clYellow);
    }
    ulozVse(run);
    run.nacti();
    for (const Dvojce& d : dvojce()) {
        SCOPED_TRACE(std::string(d.soubor) + "." + d.sloupec);
        if (*d.znacka) {
            EXPECT_EQ(d.prvek(run)->BarvaProperty(d.znacka), clYellow) << d.znacka;
            // clYellow is stored as code 2.
            EXPECT_EQ(run.pxlib(d.soubor, d.id, d.sloupec), "2");
        } else {
            // Twins without a mark keep 5 through both saves, though every row was written.
            EXPECT_EQ(run.pxlib(d.soubor, d.id, d.sloupec), std::to_string(kRucne));
        }
    }
}

} // namespace
