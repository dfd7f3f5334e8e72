#include "datasources/Dtbles98.h"
#include "datasources/Ovr98.h"

#include "codelists/vrattab.h"
#include "forest/LesniPrvky.h"
#include "forest_base/ELesObec.h"
#include "ovr98_fixture.h"
#include "tables/cursor.h"
#include "tables/session.h"
#include "testsupport/recorder_notifier.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace lhp;
using namespace lhp::datasources;

namespace {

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
    test::Ovr98Fixture fx{false};
    tables::TableSession session;
    vrattab::MzdTables mzd;
    std::unique_ptr<TOvr98> module;
    std::unique_ptr<TLHCMoje, UnitDeleter> unit{new TLHCMoje()};

    LoadRun()
    {
        registerForestBaseClasses();
        registerForestClasses();
        tools::makeDataset(fx.root, smallUnit());
    }
    void open()
    {
        module = std::make_unique<TOvr98>(2, session, mzd);
        module->FormCreate();
    }
    // Appends a row to a data table before the module opens it.
    void addRow(const char* file, std::initializer_list<std::pair<const char*, tables::Value>> values)
    {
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
std::set<std::string> rowsOnDisk(const test::Ovr98Fixture& fx, int number)
{
    struct Level {
        const char* file;
        const char* key;
    };
    static const Level kLevels[] = {{"DILEC.DB", "DIL"}, {"POROST.DB", "POR"}, {"PS.DB", "PSK"},
                                    {"ETAZ.DB", "ETAZ"}, {"DREVINA.DB", "DR_ZKR"}};
    std::set<std::string> lines;
    tables::TableSession own;
    std::set<int> parents;
    {
        tables::Cursor c(own);
        c.setTableName(paths::fromNative(fx.zdroj() / "ODDELENI.DB"));
        c.open();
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
        if (depth == 3) stands = parents;
        tables::Cursor c(own);
        c.setTableName(paths::fromNative(fx.zdroj() / level.file));
        c.open();
        std::set<int> next;
        for (c.first(); !c.eof(); c.next()) {
            const int vazba = c.fieldByName("VAZBA").asInteger();
            if (!parents.count(vazba)) continue;
            const int id = c.fieldByName("ID").asInteger();
            next.insert(id);
            lines.insert(std::to_string(depth) + "|" + std::to_string(id) + "|" + std::to_string(vazba) + "|" +
                         c.fieldByName(level.key).asString());
        }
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
            lines.insert("3|" + c.fieldByName("ID").asString() + "|" + std::to_string(vazba) + "|" +
                         c.fieldByName(plot.key).asString());
        }
    }
    return lines;
}

// The same lines from the tree, checking on the way that every element hangs under the element of its VAZBA.
void collect(TObecnyLesniPrvek* e, int depth, int parentId, std::set<std::string>& lines)
{
    if (depth > 0) {
        EXPECT_EQ(e->Vazba, parentId) << e->GetName();
    }
    lines.insert(std::to_string(depth) + "|" + std::to_string(e->RId) + "|" + std::to_string(e->Vazba) + "|" +
                 e->Puvodni_oznaceni);
    std::vector<TElement*> children;
    if (auto* o = as<TOddeleni>(e)) children = o->DilecMN()->Prvky();
    if (auto* d = as<TDilec>(e)) children = d->PorostMN()->Prvky();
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
    for (int number : {1, 2, 3}) {
        SCOPED_TRACE(number);
        LoadRun run;
        run.open();
        const NacteniOddeleni r = NajdiANactiOddeleni_DB98(*run.unit, *run.module, std::to_string(number));
        ASSERT_NE(r.oddeleni, nullptr);
        EXPECT_EQ(r.preskoceneRadky, 0);
        EXPECT_EQ(r.oddeleni->ODD, number);
        EXPECT_EQ(r.oddeleni->GetName(), run.unit->OddeleniMN()->PredponaName + " " + std::to_string(number));
        const std::set<std::string> disk = rowsOnDisk(run.fx, number);
        EXPECT_GT(disk.size(), 5u); // the fixture reaches the species level under every compartment
        EXPECT_EQ(treeLines(r.oddeleni), disk);
        EXPECT_FALSE(r.oddeleni->BylEditovanNeboNoveVytvorenRekurz());
    }
}

TEST(CompartmentLoad, KeysGoThroughTheSetters)
{
    LoadRun run;
    run.open();
    const NacteniOddeleni r = NajdiANactiOddeleni_DB98(*run.unit, *run.module, " 1 ");
    ASSERT_NE(r.oddeleni, nullptr);
    TDilec* dil = r.oddeleni->DilecPodleIndexu(0);
    ASSERT_NE(dil, nullptr);
    EXPECT_EQ(dil->DIL, dil->Puvodni_oznaceni);
    TPorost* por = dil->PorostPodleIndexu(0);
    ASSERT_NE(por, nullptr);
    EXPECT_EQ(por->POR, por->Puvodni_oznaceni);
}

TEST(CompartmentLoad, AMissingNumberLoadsNothing)
{
    LoadRun run;
    run.open();
    EXPECT_EQ(NajdiANactiOddeleni_DB98(*run.unit, *run.module, "4").oddeleni, nullptr);
    EXPECT_EQ(run.unit->OddeleniMN()->PocetPrvku(), 0);
}

TEST(CompartmentLoad, ASecondRowOfOneKeyIsSkippedAndCounted)
{
    LoadRun run;
    // Compartment 1's first sub-compartment is "a" (ID 1); a second "a" under it, and a row of another compartment.
    run.addRow("DILEC.DB", {{"VAZBA", 1}, {"DIL", "a"}, {"ID", 900}});
    run.addRow("POROST.DB", {{"VAZBA", 900}, {"POR", "9"}, {"ID", 901}});
    run.open();
    const NacteniOddeleni r = NajdiANactiOddeleni_DB98(*run.unit, *run.module, "1");
    ASSERT_NE(r.oddeleni, nullptr);
    EXPECT_EQ(r.preskoceneRadky, 1);
    TDilec* a = r.oddeleni->DilecPodleIndexu(0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Puvodni_oznaceni, "a");
    EXPECT_NE(a->RId, 900);
    const std::set<std::string> lines = treeLines(r.oddeleni);
    for (const std::string& line : lines) EXPECT_EQ(line.find("|901|"), std::string::npos) << line;
}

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
    const NacteniOddeleni r = NajdiANactiOddeleni_DB98(*run.unit, *run.module, "1");
    ASSERT_NE(r.oddeleni, nullptr);
    TDrevina* dr = drevinaSRId(r.oddeleni, 1);
    ASSERT_NE(dr, nullptr);
    std::map<int, int> damages; // kind -> degree
    for (TElement* e : dr->PoskozeniMN()->Prvky()) {
        auto* p = as<TPoskozeni>(e);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->RId, 0);
        EXPECT_EQ(p->Vazba, 1);
        EXPECT_EQ(p->Puvodni_oznaceni, std::to_string(p->POSKOZ_D));
        damages[p->POSKOZ_D] = p->POSKOZ_R;
    }
    EXPECT_EQ(damages, (std::map<int, int>{{3, 2}, {5, 0}}));
    EXPECT_TRUE(recorder.messages().empty());
}

} // namespace
