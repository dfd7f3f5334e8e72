/*
 * Tests the compartment loaders of the DB98 data source. NactiOddeleni_DB98 and
 * NactiOddeleniCele_DB98 build a TOddeleni tree from the fixture's zdroj tables, and
 * NactiCelyDilec_DB98, NactiCelyPorost_DB98 and NactiCelouSkupinu_DB98 complete elements that were
 * first read as rows only. LoadRun sets up one run: its constructor registers the element classes
 * and generates a small unit, addRow appends rows while no module holds the tables, open creates a
 * kind 2 TOvr98, and load keeps the tree in a unique_ptr that frees it with destroy. rowsOnDisk
 * and treeLines reduce the files and the tree to the same depth|ID|VAZBA|key lines, so the two
 * compare as sets.
 */
#include "datasources/Dtbles98.h"
#include "datasources/Ovr98.h"

#include "codelists/vrattab.h"
#include "forest/LesniPrvky.h"
#include "codelists/lescisel.h"
#include "forest_base/ELesObec.h"
#include "framework/U_props.h"
#include "ovr98_fixture.h"
#include "platform/cz.h"
#include "tables/cursor.h"
#include "tables/errors.h"
#include "tables/schema.h"
#include "tables/session.h"
#include "testsupport/recorder_notifier.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace lhp;
using namespace lhp::datasources;
using namespace lhp::literals;

namespace {

// Elements are freed through destroy, so every owning unique_ptr here carries this deleter.
struct UnitDeleter {
    void operator()(TElement* e) const { destroy(e); }
};

// A small synthetic unit: three compartments, a few rows at every level below them and twelve plots.
tools::DatasetOptions smallUnit()
{
    tools::DatasetOptions o;
    o.large = true;
    o.counts = {3, 5, 8, 12, 16, 24, 0, 0, 12};
    return o;
}

struct LoadRun {
    // Members build in declaration order, so the fixture, session and mzd exist before any module
    // takes them.
    test::Ovr98Fixture fx{false};
    tables::TableSession session;
    vrattab::MzdTables mzd;
    std::unique_ptr<TOvr98> module;
    std::unique_ptr<TOddeleni, UnitDeleter> odd;

    LoadRun()
    {
        // The classes are registered before the dataset is generated and before any load creates
        // elements.
        registerForestBaseClasses();
        registerForestClasses();
        tools::makeDataset(fx.root, smallUnit());
    }
    void open()
    {
        // A new module replaces any earlier one. FormCreate opens its tables, after which addRow
        // must not be used.
        module = std::make_unique<TOvr98>(2, session, mzd);
        module->FormCreate();
    }
    TOddeleni* load(std::string_view number)
    {
        // reset receives the new tree before it destroys the previous one, so the previous tree
        // stays alive through the load. The result may be null.
        odd.reset(NactiOddeleni_DB98(number, *module));
        return odd.get();
    }
    // Appends a row to a data table before the module opens it.
    void addRow(const char* file, std::initializer_list<std::pair<const char*, tables::Value>> values)
    {
        // Uses its own session and cursor and posts at once, so the row is in the file before
        // open() starts the module.
        tables::TableSession own;
        tables::Cursor c(own);
        c.setTableName(paths::fromNative(fx.zdroj() / file));
        c.open();
        c.append();
        for (const auto& [name, value] : values) c.fieldByName(name).setValue(value);
        c.post();
    }
};

// One line per row below compartment `number`, read straight from the files: level, ID, VAZBA, stored key.
std::set<std::string> rowsOnDisk(const test::Ovr98Fixture& fx, int number, int& duplicates)
{
    // Works level by level. parents holds the IDs of the previous level, and a row belongs to the
    // compartment only when its VAZBA is among them.
    duplicates = 0;
    struct Level {
        const char* file;
        const char* key;
    };
    // Depths 1 to 5 in order: sub-compartment, stand, group, storey and species, each with the
    // column used as its key.
    static const Level kLevels[] = {{"DILEC.DB", "DIL"}, {"POROST.DB", "POR"}, {"PS.DB", "PSK"},
                                    {"ETAZ.DB", "ETAZ"}, {"DREVINA.DB", "DR_ZKR"}};
    std::set<std::string> lines;
    tables::TableSession own;
    std::set<int> parents;
    {
        tables::Cursor c(own);
        c.setTableName(paths::fromNative(fx.zdroj() / "ODDELENI.DB"));
        c.open();
        // Compartment lines use depth 0, their own VAZBA, and their ODD number as the key.
        for (c.first(); !c.eof(); c.next()) {
            if (c.fieldByName("ODD").asInteger() != number) continue;
            const int id = c.fieldByName("ID").asInteger();
            parents.insert(id);
            lines.insert("0|" + std::to_string(id) + "|" + c.fieldByName("VAZBA").asString() + "|" +
                         c.fieldByName("ODD").asString());
        }
    }
    int depth = 1;
    std::set<int> stands;
    for (const Level& level : kLevels) {
        // When depth 3 starts, parents holds the stand IDs read at depth 2; they are kept for the
        // plot tables below.
        if (depth == 3) stands = parents;
        tables::Cursor c(own);
        c.setTableName(paths::fromNative(fx.zdroj() / level.file));
        c.open();
        std::set<int> next;
        std::set<std::pair<int, std::string>> keys; // a repeated species code of a storey is reported and skipped
        for (c.first(); !c.eof(); c.next()) {
            const int vazba = c.fieldByName("VAZBA").asInteger();
            if (!parents.count(vazba)) continue;
            // A repeated (VAZBA, DR_ZKR) pair counts only at species level. The later row is
            // counted and left out, and its ID does not become a parent.
            if (depth == 5 && !keys.insert({vazba, c.fieldByName(level.key).asString()}).second) {
                ++duplicates;
                continue;
            }
            const int id = c.fieldByName("ID").asInteger();
            next.insert(id);
            lines.insert(std::to_string(depth) + "|" + std::to_string(id) + "|" + std::to_string(vazba) + "|" +
                         c.fieldByName(level.key).asString());
        }
        // IDs are matched per table, so one set per level suffices; the next level matches its
        // VAZBA against these IDs only.
        parents = std::move(next);
        ++depth;
    }
    // Plots hang under the stands, one level below them.
    for (const Level& plot : {Level{"BEZLESI.DB", "BZL"}, Level{"JINE_POZ.DB", "JP"}, Level{"OST_POZ.DB", "OST"}}) {
        tables::Cursor c(own);
        c.setTableName(paths::fromNative(fx.zdroj() / plot.file));
        c.open();
        for (c.first(); !c.eof(); c.next()) {
            const int vazba = c.fieldByName("VAZBA").asInteger();
            if (!stands.count(vazba)) continue;
            // Plots take depth 3, the same as groups, because collect puts them among a stand's
            // children.
            lines.insert("3|" + c.fieldByName("ID").asString() + "|" + std::to_string(vazba) + "|" +
                         c.fieldByName(plot.key).asString());
        }
    }
    return lines;
}

// The same lines from the tree, checking on the way that every element hangs under the element of its VAZBA.
void collect(TObecnyLesniPrvek* e, int depth, int parentId, std::set<std::string>& lines)
{
    // The compartment has no parent to check; every deeper element must carry its parent's RId as
    // its Vazba.
    if (depth > 0) {
        EXPECT_EQ(e->Vazba, parentId) << e->GetName();
    }
    lines.insert(std::to_string(depth) + "|" + std::to_string(e->RId) + "|" + std::to_string(e->Vazba) + "|" +
                 e->Puvodni_oznaceni);
    std::vector<TElement*> children;
    if (auto* o = as<TOddeleni>(e)) children = o->DilecMN()->Prvky();
    if (auto* d = as<TDilec>(e)) children = d->PorostMN()->Prvky();
    // A stand's children are its groups followed by its three plot lists, all one level down.
    if (auto* p = as<TPorost>(e)) {
        children = p->PorostniSkupinaMN()->Prvky();
        for (TLesniMnozina* plots : {static_cast<TLesniMnozina*>(p->BezlesiMN()),
                                     static_cast<TLesniMnozina*>(p->JinyPozemekMN()),
                                     static_cast<TLesniMnozina*>(p->OstatniMN())}) {
            const std::vector<TElement*> more = plots->Prvky();
            children.insert(children.end(), more.begin(), more.end());
        }
    }
    if (auto* s = as<TPorostniSkupina>(e)) children = s->EtazMN()->Prvky();
    if (auto* t = as<TEtaz>(e)) children = t->DrevinaMN()->Prvky();
    // Damage elements under a species are not gathered, matching rowsOnDisk, which reads no POSKOZ
    // table.
    for (TElement* child : children) {
        if (auto* c = as<TObecnyLesniPrvek>(child)) collect(c, depth + 1, e->RId, lines);
    }
}

std::set<std::string> treeLines(TOddeleni* odd)
{
    std::set<std::string> lines;
    collect(odd, 0, 0, lines);
    return lines;
}

TEST(CompartmentLoad, EveryLevelOfTheCompartmentComesWithItsRowIdentity)
{
    // Each compartment gets a fresh run, so each starts from unmodified generated files.
    for (int number : {1, 2, 3}) {
        SCOPED_TRACE(number);
        LoadRun run;
        run.open();
        test::RecorderNotifier recorder;
        TOddeleni* odd = run.load(std::to_string(number));
        ASSERT_NE(odd, nullptr);
        EXPECT_EQ(odd->ODD, number);
        int duplicates = 0;
        const std::set<std::string> disk = rowsOnDisk(run.fx, number, duplicates);
        EXPECT_GT(disk.size(), 5u); // the fixture reaches the species level under every compartment
        // Equal sets mean that every row reached the tree under its right parent and that nothing
        // else did.
        EXPECT_EQ(treeLines(odd), disk);
        // A fresh load counts as neither edited nor newly created.
        EXPECT_FALSE(odd->BylEditovanNeboNoveVytvorenRekurz());
        // Each species row skipped by rowsOnDisk matches exactly one report.
        ASSERT_EQ(recorder.messages().size(), static_cast<size_t>(duplicates));
        for (const auto& m : recorder.messages())
            EXPECT_NE(m.find(" vyskytuje se duplicitní drevina. vazba="_cz), std::string::npos) << m;
    }
}

TEST(CompartmentLoad, KeysGoThroughTheSetters)
{
    LoadRun run;
    run.open();
    // Blanks around the number are accepted, so " 1 " finds compartment 1.
    TOddeleni* odd = run.load(" 1 ");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->ODD, 1);
    TDilec* dil = odd->DilecPodleIndexu(0);
    ASSERT_NE(dil, nullptr);
    // Setting the key also records the label as read, so DIL equals Puvodni_oznaceni.
    EXPECT_EQ(dil->DIL, dil->Puvodni_oznaceni);
    TPorost* por = dil->PorostPodleIndexu(0);
    ASSERT_NE(por, nullptr);
    EXPECT_EQ(por->POR, por->Puvodni_oznaceni);
}

TEST(CompartmentLoad, LoadingWholeFromTheCurrentRowMovesToTheNext)
{
    LoadRun run;
    run.open();
    // This is the module's own TB_ODD cursor, which the call reads from and advances.
    tables::Cursor& rows = (*run.module)["TB_ODD"].cursor();
    rows.first();
    std::vector<int> numbers;
    // The loop ends only because each call moves the cursor to the next row.
    while (!rows.eof()) {
        std::unique_ptr<TOddeleni, UnitDeleter> odd(NactiOddeleniCele_DB98(*run.module));
        ASSERT_NE(odd, nullptr);
        numbers.push_back(odd->ODD);
    }
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
    // At the end of the table the call returns null.
    EXPECT_EQ(NactiOddeleniCele_DB98(*run.module), nullptr);
}

TEST(CompartmentLoad, AMissingNumberLoadsNothing)
{
    LoadRun run;
    run.open();
    // The generated unit has compartments 1 to 3 only.
    EXPECT_EQ(run.load("4"), nullptr);
}

// The generated unit repeats a species code in some storeys; those rows are reported as duplicates.
std::vector<std::string> bezDuplicitDrevin(const std::vector<std::string>& messages)
{
    // Keeps every message except the species-duplicate reports.
    std::vector<std::string> out;
    for (const std::string& m : messages)
        if (m.find(" vyskytuje se duplicitní drevina."_cz) == std::string::npos) out.push_back(m);
    return out;
}

template <class E> E* podleRId(TLesniMnozina* list, int32_t rid)
{
    // A linear search by RId, which takes every element of the list to be an E.
    for (TElement* e : list->Prvky())
        if (as<E>(e)->RId == rid) return as<E>(e);
    return nullptr;
}

TEST(CompartmentLoad, RepeatedKeysFollowEachLevelsRuleAndAreReported)
{
    LoadRun run;
    // Under compartment 1: a second sub-compartment "a" (kept: those are never tested), a second stand "a" beside
    // stand ID 1 (reported), and under stand ID 1 non-forest plots 5, 5, 5 (lettered) and 0 (reported).
    run.addRow("DILEC.DB", {{"VAZBA", 1}, {"DIL", "a"}, {"ID", 900}});
    run.addRow("POROST.DB", {{"VAZBA", 1}, {"POR", "a"}, {"ID", 950}});
    for (int id : {960, 961, 962}) run.addRow("BEZLESI.DB", {{"VAZBA", 1}, {"BZL", 5}, {"ID", id}});
    // BZL 0 is reported as a wrong plot number and left out.
    run.addRow("BEZLESI.DB", {{"VAZBA", 1}, {"BZL", 0}, {"ID", 963}});
    run.open();
    test::RecorderNotifier recorder;
    TOddeleni* odd = run.load("1");
    ASSERT_NE(odd, nullptr);
    EXPECT_NE(podleRId<TDilec>(odd->DilecMN(), 900), nullptr);
    TDilec* dil = podleRId<TDilec>(odd->DilecMN(), 1);
    ASSERT_NE(dil, nullptr);
    // The repeated stand key is reported, and that stand is left out of the tree.
    EXPECT_EQ(podleRId<TPorost>(dil->PorostMN(), 950), nullptr);
    TPorost* por = podleRId<TPorost>(dil->PorostMN(), 1);
    ASSERT_NE(por, nullptr);
    std::vector<std::string> lettered;
    for (int id : {960, 961, 962}) {
        auto* b = podleRId<TBezlesi>(por->BezlesiMN(), id);
        ASSERT_NE(b, nullptr) << id;
        EXPECT_EQ(b->BZL, 5);
        lettered.push_back(b->GetName());
    }
    const std::string prefix = por->BezlesiMN()->PredponaName + " ";
    // Repeated plot numbers are kept and get letters in file order: 5, 5a, 5b.
    EXPECT_EQ(lettered, (std::vector<std::string>{prefix + "5", prefix + "5a", prefix + "5b"}));
    EXPECT_EQ(podleRId<TBezlesi>(por->BezlesiMN(), 963), nullptr);
    // After the species reports are filtered out, the plot report comes before the stand report,
    // and the stand report ends with its VAZBA and ID.
    EXPECT_EQ(bezDuplicitDrevin(recorder.messages()),
              (std::vector<std::string>{
                  por->GetCeleOznaceni() + std::string(" vyskytuje se chybné označení bezlesi."_cz),
                  dil->GetCeleOznaceni() + "a" + std::string(" vyskytuje se duplicitní označení porostu."_cz) +
                      "vazba=1  id=950"}));
}

// Searches all five levels of the tree for the species with the given RId; null when none has it.
TDrevina* drevinaSRId(TOddeleni* odd, int32_t rid)
{
    for (TElement* d : odd->DilecMN()->Prvky())
        for (TElement* p : as<TDilec>(d)->PorostMN()->Prvky())
            for (TElement* s : as<TPorost>(p)->PorostniSkupinaMN()->Prvky())
                for (TElement* e : as<TPorostniSkupina>(s)->EtazMN()->Prvky())
                    for (TElement* r : as<TEtaz>(e)->DrevinaMN()->Prvky())
                        if (as<TDrevina>(r)->RId == rid) return as<TDrevina>(r);
    return nullptr;
}

TEST(CompartmentLoad, DamagesByKindWithEmptyRowsLeftOut)
{
    LoadRun run;
    // Under species ID 1: kind 3, an empty row, kind 5 without a degree.
    const int rows[][2] = {{3, 2}, {0, 0}, {5, 0}};
    for (const auto& row : rows) {
        run.addRow("POSKOZ.DB", {{"VAZBA", 1}, {"Druh_poskozeni", row[0]}, {"Stupen_poskozeni", row[1]}});
    }
    run.open();
    test::RecorderNotifier recorder;
    TOddeleni* odd = run.load("1");
    ASSERT_NE(odd, nullptr);
    TDrevina* dr = drevinaSRId(odd, 1);
    ASSERT_NE(dr, nullptr);
    std::map<int, int> damages; // kind -> degree
    for (TElement* e : dr->PoskozeniMN()->Prvky()) {
        auto* p = as<TPoskozeni>(e);
        ASSERT_NE(p, nullptr);
        // Damage elements get RId 0 and their species' ID as Vazba, and the kind number as text is
        // their label.
        EXPECT_EQ(p->RId, 0);
        EXPECT_EQ(p->Vazba, 1);
        EXPECT_EQ(p->Puvodni_oznaceni, std::to_string(p->POSKOZ_D));
        damages[p->POSKOZ_D] = p->POSKOZ_R;
    }
    // The empty row is left out, while kind 5 with degree 0 is kept.
    EXPECT_EQ(damages, (std::map<int, int>{{3, 2}, {5, 0}}));
    EXPECT_TRUE(bezDuplicitDrevin(recorder.messages()).empty());
}

} // namespace

namespace {

// A compartment of one row per level, every row with values and twins.
struct ValuesRun : LoadRun {
    // 255 + 3 = 258 characters, split over two POR_POZN rows, the first with 255 characters and
    // the second with 3.
    const std::string text = std::string(255, 'a') + "bcd";
    ValuesRun()
    {
        // Each _br column is the mark twin of its value column. The tests below map 1 to clWhite,
        // 2 to clYellow and 5 to clAqua.
        addRow("ODDELENI.DB", {{"VAZBA", 1}, {"ODD", 7}, {"ID", 500}, {"ODD_br", 2}});
        addRow("DILEC.DB", {{"VAZBA", 500}, {"DIL", "c"}, {"ID", 500}, {"DIL_br", 1}});
        // ORG_UROVEN1..3 of 0, 5, 0 come back as the list {0, 5}.
        addRow("POROST.DB", {{"VAZBA", 500}, {"POR", "2"}, {"ID", 500}, {"MAJ_KOD", "X1"}, {"MAJ_DRUH", 3},
                             {"MAJ_DRUH_br", 5}, {"KAT_SPEC", 4}, {"OLH", 12}, {"ORG_UROVEN1", 0},
                             {"ORG_UROVEN2", 5}, {"ORG_UROVEN3", 0}, {"SDR_POR", "A"}});
        addRow("POR_POZN.DB", {{"VAZBA", 500}, {"ID", 0}, {"Poznamka", text.substr(0, 255)}, {"Poznamka_br", 5}});
        addRow("POR_POZN.DB", {{"VAZBA", 500}, {"ID", 1}, {"Poznamka", text.substr(255)}, {"Poznamka_br", 1}});
        addRow("PREKRYV.DB", {{"VAZBA", 500}, {"ID", 500}, {"KTG_STR", "10a"}});
        addRow("BEZLESI.DB", {{"VAZBA", 500}, {"BZL", 1}, {"ID", 500}, {"BZL_P", 0.3333333333}, {"BZL_P_br", 5},
                              {"KVAL_P", 2}, {"LT", "3K1"}, {"LT_br", 2}});
        // TER_TYP "0" reads back as empty, PSK_P and PSK_P0 are both marked by one twin, and
        // LES_URAD and KU_KOD carry plain numbers.
        addRow("PS.DB", {{"VAZBA", 500}, {"PSK", "2/1"}, {"ID", 500}, {"TER_TYP", "0"}, {"PSK_P", 1.2345678},
                         {"PSK_P_br", 5}, {"PSK_P0", 2.5}, {"LES_URAD", 123456}, {"KU_KOD", 654321}});
        addRow("PS_POZN.DB", {{"VAZBA", 500}, {"ID", 0}, {"Poznamka", "skupina"}, {"Poznamka_br", 2}});
        // Rok_zjisteni_zasoby is stored as 5, and ETAZ_PS has seven decimals so that its rounding
        // shows.
        addRow("ETAZ.DB", {{"VAZBA", 500}, {"ETAZ", "01"}, {"ID", 500}, {"HS", 3}, {"HS_br", 1}, {"VEK", 45},
                           {"ZAKM_ET", 7}, {"PODIL_ET", 100}, {"Rok_zjisteni_zasoby", 5}, {"ETAZ_PS", 0.1234567}});
        // Two BK rows, the first a whole-stand share; their tending rows in the same order.
        addRow("DREVINA.DB", {{"VAZBA", 500}, {"ID", 500}, {"DR_ZKR", "BK"}, {"PROC_SOUS", 100}, {"ZAST", 60},
                              {"DR_ZAS_HA", 100}, {"STAV_ZPRAC", "7"}});
        addRow("DREVINA.DB", {{"VAZBA", 500}, {"ID", 501}, {"DR_ZKR", "BK"}, {"ZAST", 40}, {"ZAST_br", 2}});
        // Proposals hang on the storey through the Vazba column. Kind 12 with species "000" fills
        // the storey's PRO_ fields, the kind 11 rows for BK give tending volumes in the order of
        // the BK species rows, and kind 3 makes an afforestation element.
        addRow("NAVRH.DB", {{"Vazba", 500}, {"N_Druh_vykonu", 12}, {"ID", 900}, {"N_Zkratka_dreviny", "000"},
                            {"N_Plocha", 0.5}, {"N_Nalehavost", "1"}, {"Pocet_Zasahu", 2}, {"Pocet_Zasahu_br", 5}});
        addRow("NAVRH.DB", {{"Vazba", 500}, {"N_Druh_vykonu", 11}, {"ID", 901}, {"N_Zkratka_dreviny", "BK"},
                            {"N_Objem", 10}, {"N_Plocha", 1.5}});
        addRow("NAVRH.DB", {{"Vazba", 500}, {"N_Druh_vykonu", 11}, {"ID", 902}, {"N_Zkratka_dreviny", "BK"},
                            {"N_Objem", 20}});
        addRow("NAVRH.DB", {{"Vazba", 500}, {"N_Druh_vykonu", 3}, {"ID", 903}, {"N_Zkratka_dreviny", "SM"},
                            {"N_Plocha", 0.25}, {"N_Procento", 30}, {"N_Druh_vykonu_br", 2}});
        addRow("POSKOZ.DB", {{"VAZBA", 501}, {"Druh_poskozeni", 3}, {"Stupen_poskozeni", 2},
                             {"Druh_poskozeni_br", 1}});
    }
};

TEST(CompartmentLoad, ValuesAndMarksOfEveryLevel)
{
    ValuesRun run;
    run.open();
    test::RecorderNotifier recorder;
    TOddeleni* odd = run.load("7");
    ASSERT_NE(odd, nullptr);
    // ODD_br 2 gives clYellow.
    EXPECT_EQ(odd->BarvaProperty("ODD"), clYellow);
    TDilec* dil = odd->DilecPodleIndexu(0);
    ASSERT_NE(dil, nullptr);
    EXPECT_EQ(dil->BarvaProperty("DIL"), clWhite);
    TPorost* por = dil->PorostPodleIndexu(0);
    ASSERT_NE(por, nullptr);
    EXPECT_EQ(por->MAJ_KOD, "X1");
    EXPECT_EQ(por->MAJ_DRUH, 3);
    EXPECT_EQ(por->BarvaProperty("MAJ_DRUH"), clAqua);
    EXPECT_EQ(por->BarvaProperty("MAJ_KOD"), clInfoBk); // a NULL twin reads 0
    EXPECT_EQ(por->KAT_SPEC, 4);
    EXPECT_EQ(por->OLH_98n, "12");
    std::vector<int> levels;
    // The three level columns, 0, 5 and 0, give the elements 0 and 5.
    for (TElement* e : por->Org_UrovenMN()->Prvky()) levels.push_back(as<TOrg_Uroven>(e)->ORG_UROVEN);
    EXPECT_EQ(levels, (std::vector<int>{0, 5}));
    // The text's chunks are one line again, with the mark of its first row.
    EXPECT_EQ(por->GetPOR_TEXT()->Lines, std::vector<std::string>{run.text});
    EXPECT_EQ(por->BarvaProperty("POR_TEXT_Vse"), clAqua);
    ASSERT_EQ(por->Kategorie1MN()->Count(), 1);
    EXPECT_EQ(as<TKategorie1>(por->Kategorie1MN()->GetElement(0))->KATEGORIE, "10a");

    ASSERT_EQ(por->BezlesiMN()->Count(), 1);
    auto* bzl = as<TBezlesi>(por->BezlesiMN()->GetElement(0));
    // Areas keep six decimals: 0.3333333333 becomes 0.333333, and 1.2345678 below becomes
    // 1.234568.
    EXPECT_DOUBLE_EQ(bzl->FPlocha, 0.333333);
    EXPECT_EQ(bzl->BarvaProperty("BZL_P_st"), clAqua);
    EXPECT_EQ(bzl->KVAL_P, 2);
    // The stand's owner code X1 passes down to its plots and groups.
    EXPECT_EQ(bzl->MAJ_KODtransf, "X1");
    EXPECT_EQ(bzl->LT, "3K1");
    EXPECT_EQ(bzl->BarvaProperty("LT_BZL"), clYellow);

    ASSERT_EQ(por->PorostniSkupinaMN()->Count(), 1);
    auto* psk = as<TPorostniSkupina>(por->PorostniSkupinaMN()->GetElement(0));
    EXPECT_EQ(psk->TER_TYP, "");
    EXPECT_DOUBLE_EQ(psk->FPlocha, 1.234568);
    EXPECT_EQ(psk->BarvaProperty("PSK_P"), clAqua);
    // The one PSK_P_br mark colours both area properties.
    EXPECT_EQ(psk->BarvaProperty("PSK_P_PIM"), clAqua);
    EXPECT_EQ(psk->LLES_URAD, 123456); // no code-list manager: the value read stays
    EXPECT_EQ(psk->MAJ_KODtransf, "X1");
    EXPECT_EQ(psk->PSK_TEXT, "skupina");
    EXPECT_EQ(psk->BarvaProperty("PSK_TEXT"), clYellow);

    ASSERT_EQ(psk->EtazMN()->Count(), 1);
    auto* et = as<TEtaz>(psk->EtazMN()->GetElement(0));
    EXPECT_EQ(et->HS, 3);
    EXPECT_EQ(et->BarvaProperty("HS"), clWhite);
    EXPECT_EQ(et->ZAKM, 7);
    // Stored as 5, read back as 2005.
    EXPECT_EQ(et->Rok_zjisteni_zasoby, 2005);
    EXPECT_DOUBLE_EQ(et->ETAZ_PS, 0.123457);
    // The PRO_ values come from the kind 12 proposal with species "000": area 0.5, urgency "1",
    // and two interventions marked 5.
    EXPECT_DOUBLE_EQ(et->PRO_P, 0.5);
    EXPECT_EQ(et->PRO_NAL, "1");
    EXPECT_EQ(et->PRO_POC, 2);
    EXPECT_EQ(et->BarvaProperty("PRO_POC"), clAqua);
    // The two BK tending proposals carry areas of 1.5 and none, and TV_P comes to 1.5.
    EXPECT_DOUBLE_EQ(et->TV_P, 1.5);
    // The mark comes from N_Druh_vykonu_br 2 of the kind 3 proposal. The same proposal gives the
    // one afforestation element, with share 30 and RId 903.
    EXPECT_EQ(et->BarvaProperty("ZAL_DRUH"), clYellow);
    ASSERT_EQ(et->ZalesneniMN()->Count(), 1);
    auto* zal = as<TZalesneni>(et->ZalesneniMN()->GetElement(0));
    EXPECT_EQ(zal->ZAL_DR_P, 30);
    EXPECT_EQ(zal->ZAL_DRUH, "3");
    EXPECT_EQ(zal->RId, 903);

    // The whole-stand share is renamed; the second row loads as the plain code and pairs with the second
    // tending row.
    ASSERT_EQ(et->DrevinaMN()->Count(), 2);
    auto* bks = as<TDrevina>(et->DrevinaMN()->GetElement(0));
    auto* bk = as<TDrevina>(et->DrevinaMN()->GetElement(1));
    const std::string prefix = et->DrevinaMN()->PredponaName + " ";
    EXPECT_EQ(bks->GetName(), prefix + "BKs DREV");
    EXPECT_EQ(bks->RId, 500);
    EXPECT_EQ(bk->RId, 501);
    EXPECT_EQ(bks->ZAST, 60);
    EXPECT_EQ(bk->ZAST, 40);
    EXPECT_EQ(bk->BarvaProperty("ZAST"), clYellow);
    // Stock per hectare goes through Lescisel::WithBarkInt, with the species code padded to three
    // characters.
    EXPECT_EQ(bks->FDR_ZAS_HA, Lescisel::WithBarkInt(100, "BK "));
    // Tending volumes 10 and 20 pair with the BK rows in file order, and JedinaProTV_P is set on
    // the first one only.
    EXPECT_EQ(bks->GetDR_TV(), 10);
    EXPECT_TRUE(bks->JedinaProTV_P);
    EXPECT_EQ(bk->GetDR_TV(), 20);
    EXPECT_FALSE(bk->JedinaProTV_P);
    ASSERT_EQ(bk->PoskozeniMN()->Count(), 1);
    // The damage row under ID 501 lands on the second BK, and its mark 1 gives clWhite.
    auto* posk = as<TPoskozeni>(bk->PoskozeniMN()->GetElement(0));
    EXPECT_EQ(posk->POSKOZ_R, 2);
    EXPECT_EQ(posk->BarvaProperty("POSKOZ_D"), clWhite);
    EXPECT_TRUE(recorder.messages().empty()) << recorder.messages().front();
}

TEST(CompartmentLoad, WithoutMarksNoMarkListIsMade)
{
    ValuesRun run;
    run.open();
    // With the third argument true, values are still read, but no element gets a property-mark
    // list.
    std::unique_ptr<TOddeleni, UnitDeleter> odd(NactiOddeleni_DB98("7", *run.module, true));
    ASSERT_NE(odd, nullptr);
    TPorost* por = odd->DilecPodleIndexu(0)->PorostPodleIndexu(0);
    EXPECT_EQ(por->MAJ_DRUH, 3);
    EXPECT_EQ(odd->SeznamVlastnosti(), nullptr);
    EXPECT_EQ(por->SeznamVlastnosti(), nullptr);
    auto* psk = as<TPorostniSkupina>(por->PorostniSkupinaMN()->GetElement(0));
    EXPECT_EQ(psk->SeznamVlastnosti(), nullptr);
    EXPECT_EQ(psk->PSK_TEXT, "skupina");
}

} // namespace

namespace {

// Elements read as their rows only are read whole on demand; an element whose row is not there is reported.
TEST(CompartmentLoad, OnDemandLoadersReadWhatWasReadAsRowsOnly)
{
    ValuesRun run;
    // Stand 3 (ID 501) is added under the same sub-compartment, with two groups that each have one
    // storey.
    run.addRow("POROST.DB", {{"VAZBA", 500}, {"POR", "3"}, {"ID", 501}});
    run.addRow("PS.DB", {{"VAZBA", 501}, {"PSK", "3/1"}, {"ID", 501}});
    run.addRow("PS.DB", {{"VAZBA", 501}, {"PSK", "3/2"}, {"ID", 502}});
    run.addRow("ETAZ.DB", {{"VAZBA", 501}, {"ETAZ", "01"}, {"ID", 501}, {"ZAKM_ET", 1}, {"PODIL_ET", 100}});
    run.addRow("ETAZ.DB", {{"VAZBA", 502}, {"ETAZ", "02"}, {"ID", 502}, {"ZAKM_ET", 2}, {"PODIL_ET", 100}});
    run.open();
    test::RecorderNotifier recorder;
    TOddeleni* odd = run.load("7");
    ASSERT_NE(odd, nullptr);
    TDilec* dil = odd->DilecPodleIndexu(0);
    // Loading the sub-compartment whole reads its first stand whole and the others as rows only.
    NactiCelyDilec_DB98(*dil, *run.module);
    ASSERT_EQ(dil->PorostMN()->Count(), 2);
    EXPECT_TRUE(dil->JeNactenCely);
    auto* whole = as<TPorost>(dil->PorostMN()->GetElement(0));
    auto* rowOnly = as<TPorost>(dil->PorostMN()->GetElement(1));
    EXPECT_TRUE(whole->JeNactenCely);
    EXPECT_EQ(whole->PorostniSkupinaMN()->Count(), 1);
    EXPECT_EQ(whole->GetPOR_TEXT()->Lines.size(), 1u);
    EXPECT_FALSE(rowOnly->JeNactenCely);
    EXPECT_EQ(rowOnly->PorostniSkupinaMN()->Count(), 0);

    // Loading the row-only stand brings both its groups, again the first whole and the second as a
    // row.
    NactiCelyPorost_DB98(*rowOnly, *run.module);
    EXPECT_TRUE(rowOnly->JeNactenCely);
    ASSERT_EQ(rowOnly->PorostniSkupinaMN()->Count(), 2);
    auto* first = as<TPorostniSkupina>(rowOnly->PorostniSkupinaMN()->GetElement(0));
    auto* second = as<TPorostniSkupina>(rowOnly->PorostniSkupinaMN()->GetElement(1));
    EXPECT_EQ(first->EtazMN()->Count(), 1);
    EXPECT_FALSE(second->JeNactenCely);
    EXPECT_EQ(second->EtazMN()->Count(), 0);

    // Loading the second group whole brings its storey, the one with ZAKM_ET 2.
    NactiCelouSkupinu_DB98(*second, *run.module);
    EXPECT_TRUE(second->JeNactenCely);
    ASSERT_EQ(second->EtazMN()->Count(), 1);
    EXPECT_EQ(as<TEtaz>(second->EtazMN()->GetElement(0))->ZAKM, 2);
    EXPECT_TRUE(recorder.messages().empty()) << recorder.messages().front();

    // A sub-compartment whose row is gone.
    dil->DIL = "x";
    NactiCelyDilec_DB98(*dil, *run.module);
    EXPECT_EQ(recorder.messages(),
              std::vector<std::string>{std::string("Dílec "_cz) + dil->GetCeleOznaceni() + std::string(" nelze nalézt."_cz)});
    EXPECT_EQ(dil->PorostMN()->Count(), 2);
}

} // namespace

namespace {

// A storey table of the current layout without its stock column cannot be read: the load fails with the
// message the user sees, and nothing ends.
TEST(CompartmentLoad, AStoreyTableWithoutItsStockColumnFailsTheLoad)
{
    ValuesRun run;
    {
        tables::TableSession own;
        // The column is dropped in a session closed before the module opens ETAZ.DB.
        tables::dropColumn(own, paths::fromNative(run.fx.zdroj() / "ETAZ.DB"), "ZAKM_ET");
    }
    run.open();
    // StaraEtaz false: the module does not treat the table as the old storey layout.
    ASSERT_FALSE(run.module->StaraEtaz);
    const auto files = run.fx.snapshot();
    try {
        // The load throws ChybaNacteni with the conversion message meant for the user.
        run.load("7");
        FAIL() << "the load went through";
    } catch (const ChybaNacteni& e) {
        EXPECT_EQ(std::string(e.what()),
                  std::string("Data nejsou kompatibilní s pim2011. Je třeba provést konverzi."_cz));
    }
    EXPECT_EQ(run.fx.snapshot(), files);
    // The module goes on answering.
    EXPECT_EQ(run.load("9"), nullptr);
}

} // namespace

namespace {

// A loaded compartment is ready for work at its start: the first element of each level is current, levels the
// files leave empty get a "-" element to hang plots on, and protection codes numbered 0 are gone.
TEST(CompartmentLoad, TheFirstElementsBecomeCurrentAndZeroCodesAreDropped)
{
    LoadRun run;
    // Compartment 8 (ID 600): sub-compartment d has no stands, and e has stands 3 and 4 (IDs 600
    // and 601).
    run.addRow("ODDELENI.DB", {{"VAZBA", 1}, {"ODD", 8}, {"ID", 600}});
    run.addRow("DILEC.DB", {{"VAZBA", 600}, {"DIL", "d"}, {"ID", 600}});  // no stands
    run.addRow("DILEC.DB", {{"VAZBA", 600}, {"DIL", "e"}, {"ID", 601}});
    run.addRow("POROST.DB", {{"VAZBA", 601}, {"POR", "3"}, {"ID", 600}});
    run.addRow("POROST.DB", {{"VAZBA", 601}, {"POR", "4"}, {"ID", 601}});
    // Both groups hang on stand ID 600. EVL_KOD "0$5$0" and NPP_KOD "0" carry codes numbered 0.
    run.addRow("PS.DB", {{"VAZBA", 600}, {"PSK", "1"}, {"ID", 600}, {"EVL_KOD", "0$5$0"}, {"NPP_KOD", "0"}});
    run.addRow("PS.DB", {{"VAZBA", 600}, {"PSK", "2"}, {"ID", 601}, {"NPR_KOD", "7"}});
    // Compartment 6 (ID 601) has no sub-compartments at all.
    run.addRow("ODDELENI.DB", {{"VAZBA", 1}, {"ODD", 6}, {"ID", 601}});  // no sub-compartments
    run.open();

    TOddeleni* odd = run.load("8");
    ASSERT_NE(odd, nullptr);
    const auto dilce = odd->DilecMN()->Prvky();
    ASSERT_EQ(dilce.size(), 2u);
    // After loading, the first element of each level is the current one.
    EXPECT_EQ(odd->Dilec(), dilce[0]);
    auto* prazdny = as<TDilec>(dilce[0]);
    // The sub-compartment without stands gets a single "-" stand.
    ASSERT_EQ(prazdny->PorostMN()->PocetPrvku(), 1);
    EXPECT_EQ(prazdny->Porost()->POR, "-");
    EXPECT_EQ(prazdny->Porost()->GetName(), prazdny->PorostMN()->PredponaName + " -");
    auto* dilec = as<TDilec>(dilce[1]);
    ASSERT_EQ(dilec->PorostMN()->PocetPrvku(), 2);
    TPorost* porost = dilec->Porost();
    ASSERT_NE(porost, nullptr);
    EXPECT_EQ(porost->RId, 600);
    const auto skupiny = porost->PorostniSkupinaMN()->Prvky();
    ASSERT_EQ(skupiny.size(), 2u);
    EXPECT_EQ(porost->PorostniSkupina(), skupiny[0]);
    auto* s1 = as<TPorostniSkupina>(skupiny[0]);
    // Zeros are removed from the $-list, leaving only 5, and an NPP_KOD of 0 leaves an empty list.
    EXPECT_EQ(s1->GetEVL_KOD(), "5");
    EXPECT_EQ(s1->GetNPP_KODmn()->PocetPrvku(), 0);
    EXPECT_EQ(as<TPorostniSkupina>(skupiny[1])->GetNPR_KOD(), "7");

    TOddeleni* bezDilcu = run.load("6");
    ASSERT_NE(bezDilcu, nullptr);
    // Without sub-compartments, the loader makes a "-" sub-compartment with a "-" stand under it.
    ASSERT_EQ(bezDilcu->DilecMN()->PocetPrvku(), 1);
    TDilec* pomlcka = bezDilcu->Dilec();
    ASSERT_NE(pomlcka, nullptr);
    EXPECT_EQ(pomlcka->DIL, "-");
    ASSERT_EQ(pomlcka->PorostMN()->PocetPrvku(), 1);
    ASSERT_NE(pomlcka->Porost(), nullptr);
    EXPECT_EQ(pomlcka->Porost()->POR, "-");
}

} // namespace

namespace {

// Data the loader cannot use: a column of another type, text outside the table's code page, a cut file. Each
// ends in a Czech message naming the table, the column or the row (at opening, as the error that ends the load,
// or as the group report after which loading goes on), no file changes, and nothing crashes.
struct BadLoadCase {
    const char* what;
    // Changes a new run's files before its module opens them.
    std::function<void(LoadRun&)> spoil;
    std::string_view names; // what the failure text must name
    bool loadGoesOn;   // reported, and the compartment still comes
};

void zmenTypSloupce(LoadRun& run, const char* file, const char* column, tables::ColumnSpec spec)
{
    tables::TableSession own;
    const std::string path = paths::fromNative(run.fx.zdroj() / file);
    tables::dropColumn(own, path, column);
    tables::addColumns(own, path, {spec});
}

void prepisBajty(const std::filesystem::path& file, std::size_t at, const std::string& bytes)
{
    // The file is opened for both reading and writing, so it is not truncated and only the given
    // bytes change.
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(static_cast<std::streamoff>(at));
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(CompartmentLoad, BadTablesEndInACzechMessageAndChangeNoFile)
{
    const std::vector<BadLoadCase> cases = {
        {"a storey area held as text",
         [](LoadRun& run) {
             // ETAZ_PS becomes text, and a storey row holds "0,x".
             zmenTypSloupce(run, "ETAZ.DB", "ETAZ_PS", {"ETAZ_PS", tables::FieldType::Alpha, 10});
             run.addRow("ETAZ.DB", {{"VAZBA", 1}, {"ETAZ", "09"}, {"ID", 600}, {"ZAKM_ET", 7}, {"ETAZ_PS", "0,x"}});
         },
         "'0,x' v poli ETAZ_PS nelze přečíst jako desetinné číslo"_cz, false},
        {"a group area held as text",
         [](LoadRun& run) {
             // PSK_P becomes text. This failure is reported for the group, and the load goes on.
             zmenTypSloupce(run, "PS.DB", "PSK_P", {"PSK_P", tables::FieldType::Alpha, 10});
             run.addRow("PS.DB", {{"VAZBA", 1}, {"PSK", "9"}, {"ID", 600}, {"PSK_P", "1,x"}});
         },
         "Nemohu nacist polozky skupiny ", true},
        {"a stand text byte without a CP1250 equivalent",
         [](LoadRun& run) {
             run.addRow("POR_POZN.DB", {{"VAZBA", 1}, {"ID", 0}, {"Poznamka", "a\xB0"}});
             // The same bytes declared as DOS Latin 2 (852), where 0xB0 is a shade block.
             prepisBajty(run.fx.zdroj() / "POR_POZN.DB", 0x6A, std::string("\x54\x03", 2));
         },
         "POR_POZN.DB: bajt 0xB0 kódové stránky 852 nemá obdobu v CP1250"_cz, false},
        {"a cut stand table",
         [](LoadRun& run) {
             // POROST.DB is cut to half its length, so later records lie past its end.
             const auto file = run.fx.zdroj() / "POROST.DB";
             const std::string whole = test::TempDir::readFile(file);
             std::ofstream(file, std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() / 2);
         },
         "POROST.DB: záznam 6 bloku leží za koncem souboru"_cz, false},
    };
    for (const BadLoadCase& c : cases) {
        SCOPED_TRACE(c.what);
        LoadRun run;
        c.spoil(run);
        // The snapshot is taken after spoiling and before opening, so only changes made by the
        // module count.
        const auto files = run.fx.snapshot();
        test::RecorderNotifier recorder;
        std::string failure;
        bool loaded = false;
        try {
            // The failure may come at opening, through ChybaVytvoreni or an exception, or during
            // the load.
            run.open();
            failure = run.module->ChybaVytvoreni();
            // The load is tried only when opening left no failure.
            if (failure.empty()) loaded = run.load("1") != nullptr;
        } catch (const tables::TableError& e) {
            // A TableError's text is prefixed with the table's file name, as the expected texts
            // are.
            failure = std::filesystem::path(e.table()).filename().string() + ": " + e.what();
        } catch (const std::exception& e) {
            failure = e.what();
        }
        // Recorder reports are appended, so a report after which the load goes on also matches.
        for (const std::string& m : recorder.messages()) failure += "\n" + m;
        EXPECT_NE(failure.find(c.names), std::string::npos) << failure;
        EXPECT_EQ(loaded, c.loadGoesOn) << failure;
        // The tree and then the module are destroyed before the final snapshot, so anything done
        // on closing would show as a changed file.
        run.odd.reset();
        run.module.reset();
        EXPECT_EQ(run.fx.snapshot(), files);
    }
}

} // namespace
