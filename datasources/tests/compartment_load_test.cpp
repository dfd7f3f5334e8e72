#include "datasources/Dtbles98.h"
#include "datasources/Ovr98.h"

#include "codelists/vrattab.h"
#include "forest/LesniPrvky.h"
#include "forest_base/ELesObec.h"
#include "ovr98_fixture.h"
#include "platform/cz.h"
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
using namespace lhp::literals;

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
    std::unique_ptr<TOddeleni, UnitDeleter> odd;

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
    TOddeleni* load(std::string_view number)
    {
        odd.reset(NactiOddeleni_DB98(number, *module));
        return odd.get();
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
std::set<std::string> rowsOnDisk(const test::Ovr98Fixture& fx, int number, int& duplicates)
{
    duplicates = 0;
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
        std::set<std::pair<int, std::string>> keys; // a repeated species code of a storey is reported and skipped
        for (c.first(); !c.eof(); c.next()) {
            const int vazba = c.fieldByName("VAZBA").asInteger();
            if (!parents.count(vazba)) continue;
            if (depth == 5 && !keys.insert({vazba, c.fieldByName(level.key).asString()}).second) {
                ++duplicates;
                continue;
            }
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
        test::RecorderNotifier recorder;
        TOddeleni* odd = run.load(std::to_string(number));
        ASSERT_NE(odd, nullptr);
        EXPECT_EQ(odd->ODD, number);
        int duplicates = 0;
        const std::set<std::string> disk = rowsOnDisk(run.fx, number, duplicates);
        EXPECT_GT(disk.size(), 5u); // the fixture reaches the species level under every compartment
        EXPECT_EQ(treeLines(odd), disk);
        EXPECT_FALSE(odd->BylEditovanNeboNoveVytvorenRekurz());
        ASSERT_EQ(recorder.messages().size(), static_cast<size_t>(duplicates));
        for (const auto& m : recorder.messages())
            EXPECT_NE(m.find(" vyskytuje se duplicitní drevina. vazba="_cz), std::string::npos) << m;
    }
}

TEST(CompartmentLoad, KeysGoThroughTheSetters)
{
    LoadRun run;
    run.open();
    TOddeleni* odd = run.load(" 1 ");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->ODD, 1);
    TDilec* dil = odd->DilecPodleIndexu(0);
    ASSERT_NE(dil, nullptr);
    EXPECT_EQ(dil->DIL, dil->Puvodni_oznaceni);
    TPorost* por = dil->PorostPodleIndexu(0);
    ASSERT_NE(por, nullptr);
    EXPECT_EQ(por->POR, por->Puvodni_oznaceni);
}

TEST(CompartmentLoad, LoadingWholeFromTheCurrentRowMovesToTheNext)
{
    LoadRun run;
    run.open();
    tables::Cursor& rows = (*run.module)["TB_ODD"].cursor();
    rows.first();
    std::vector<int> numbers;
    while (!rows.eof()) {
        std::unique_ptr<TOddeleni, UnitDeleter> odd(NactiOddeleniCele_DB98(*run.module));
        ASSERT_NE(odd, nullptr);
        numbers.push_back(odd->ODD);
    }
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(NactiOddeleniCele_DB98(*run.module), nullptr);
}

TEST(CompartmentLoad, AMissingNumberLoadsNothing)
{
    LoadRun run;
    run.open();
    EXPECT_EQ(run.load("4"), nullptr);
}

// The generated unit repeats a species code in some storeys; those rows are reported as duplicates.
std::vector<std::string> bezDuplicitDrevin(const std::vector<std::string>& messages)
{
    std::vector<std::string> out;
    for (const std::string& m : messages)
        if (m.find(" vyskytuje se duplicitní drevina."_cz) == std::string::npos) out.push_back(m);
    return out;
}

template <class E> E* podleRId(TLesniMnozina* list, int32_t rid)
{
    for (TElement* e : list->Prvky())
        if (as<E>(e)->RId == rid) return as<E>(e);
    return nullptr;
}

TEST(CompartmentLoad, RepeatedKeysFollowEachLevelsRuleAndAreReported)
{
    LoadRun run;
    // Under compartment 1: a second sub-compartment "a" (kept: those are never tested), a second stand "1" beside
    // stand ID 1 (reported), and under stand ID 1 non-forest plots 5, 5, 5 (lettered) and 0 (reported).
    run.addRow("DILEC.DB", {{"VAZBA", 1}, {"DIL", "a"}, {"ID", 900}});
    run.addRow("POROST.DB", {{"VAZBA", 1}, {"POR", "1"}, {"ID", 950}});
    for (int id : {960, 961, 962}) run.addRow("BEZLESI.DB", {{"VAZBA", 1}, {"BZL", 5}, {"ID", id}});
    run.addRow("BEZLESI.DB", {{"VAZBA", 1}, {"BZL", 0}, {"ID", 963}});
    run.open();
    test::RecorderNotifier recorder;
    TOddeleni* odd = run.load("1");
    ASSERT_NE(odd, nullptr);
    EXPECT_NE(podleRId<TDilec>(odd->DilecMN(), 900), nullptr);
    TDilec* dil = podleRId<TDilec>(odd->DilecMN(), 1);
    ASSERT_NE(dil, nullptr);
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
    EXPECT_EQ(lettered, (std::vector<std::string>{prefix + "5", prefix + "5a", prefix + "5b"}));
    EXPECT_EQ(podleRId<TBezlesi>(por->BezlesiMN(), 963), nullptr);
    EXPECT_EQ(bezDuplicitDrevin(recorder.messages()),
              (std::vector<std::string>{
                  por->GetCeleOznaceni() + std::string(" vyskytuje se chybné označení bezlesi."_cz),
                  dil->GetCeleOznaceni() + "1" + std::string(" vyskytuje se duplicitní označení porostu."_cz) +
                      "vazba=1  id=950"}));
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
    TOddeleni* odd = run.load("1");
    ASSERT_NE(odd, nullptr);
    TDrevina* dr = drevinaSRId(odd, 1);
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
    EXPECT_TRUE(bezDuplicitDrevin(recorder.messages()).empty());
}

} // namespace
