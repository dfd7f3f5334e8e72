// Filling the protection codes and texts of 1,500 stand groups (50 sub-compartments, 500 stands) from the nine
// per-kind tables of a generated data set, 2,000 rows each spread over the five levels, bound to the unit's code-list
// manager: TLesniPlosnyPrvek::DoplnOchrPrirZeSamostTabulek with the texts on, against a hand-written loop over one
// tables::Cursor per table that sets the same ranges in the same order, reads the same rows and writes the same
// fields by typed calls. Both start every iteration from the same values (reset untimed); their results are compared
// once, untimed, before timing. Target at most 2x. Prints both times, the ratio, probes per second and the cores.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench_support/PairedRuns.h"
#include "codelists/mat1.h"
#include "codelists_model/Ciselnik.h"
#include "codelists_model/Context.h"
#include "dataset_generator.h"
#include "forest/LesniPrvky.h"
#include "forest/Prepinace.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "tables/cursor.h"

using namespace lhp;
using tables::Cursor;
using tables::Value;

namespace {

// With level = 1 + i % 5, each of the five levels gets 400 of the 2,000 rows.
constexpr int kRadku = 2000;

// property names the manager slot the table is bound to, and file names the table file under
// folder/RUR. code is the value column read for the kind.
struct KindDef {
    const char* property;
    const char* file;
    const char* code;
    const char* zone;  // the pair's zone column, or none
    int list;          // 0 single code, 1 EVL, 2 NPP, 3 NPR
};
// In the order the fill visits them.
const KindDef kDruhy[] = {
    {"Tb_PorPO", "PorPO.DB", "PO_KOD", nullptr, 0},   {"Tb_PorPP", "PorPP.DB", "PP_KOD", nullptr, 0},
    {"Tb_PorPR", "PorPR.DB", "PR_KOD", nullptr, 0},   {"Tb_PorNPP", "PorNPP.DB", "NPP_KOD", nullptr, 2},
    {"Tb_PorNPR", "PorNPR.DB", "NPR_KOD", nullptr, 3}, {"Tb_PorEVL", "PorEVL.DB", "EVL_KOD", nullptr, 1},
    {"Tb_PorSCHU", "PorSCHU.DB", "SCHU_KOD", nullptr, 0}, {"Tb_PorNP", "PorNP.DB", "NP_KOD", "NP_Z_KOD", 0},
    {"Tb_PorCHKO", "PorCHKO.DB", "CHKO_KOD", "CHKO_Z_KOD", 0},
};

// Counts messages instead of showing them. compareOnce treats any count above zero as a failure.
class SilentNotifier : public Notifier {
public:
    int messages = 0;
    void showMessage(MessageKind, std::string_view) override { ++messages; }
    Answer ask(std::string_view, Buttons) override { return Answer::No; }
    void beep() override {}
    void beginBusy() override {}
    void endBusy() override {}
};

// Key values are copied at build time, with psk stripped of blanks. The table filler and the
// peer's ranges use these copies, not the elements.
struct GroupKey {
    TPorostniSkupina* skupina;
    TPorost* porost;
    long long odd;
    std::string dil, por, psk;
};

// The notifier and code-list context are declared before unit and tables, so their scopes are in
// place while those are built and are torn down after them.
struct Fixture {
    std::filesystem::path folder;
    SilentNotifier silent;
    ScopedNotifier scopedNotifier{silent};
    codelists::CodeListContext context;
    codelists::ScopedCodeListContext useContext{context};
    // Released through destroy rather than delete.
    std::unique_ptr<TLHCMoje, void (*)(TLHCMoje*)> unit{new TLHCMoje(), [](TLHCMoje* u) { destroy(u); }};
    std::vector<std::unique_ptr<codelists::TTable>> tables;
    std::vector<GroupKey> groups;
    std::vector<TPorost*> stands;
    long long probes = 0;  // level restrictions set by one fill of every group

    // The folder name carries the process id, and any leftover folder is removed first. The
    // dataset, tree and table rows come next; only after that is each table file bound into its
    // manager slot.
    Fixture()
    {
        folder = std::filesystem::temp_directory_path() /
                 ("lhp_stand_tables_bench_" + std::to_string(static_cast<long long>(::getpid())));
        std::filesystem::remove_all(folder);
        tools::makeDataset(folder);
        buildTree();
        fillTables();
        codelists::tciselnik& m = codelists::EnsureManager(*unit);
        for (const KindDef& k : kDruhy) {
            auto t = std::make_unique<codelists::TTable>(context.session());
            t->SetTableName(paths::fromNative(folder / "RUR" / k.file));
            m.SetTable(codelists::tableSlot(k.property), t.get());
            tables.push_back(std::move(t));
        }
    }
    ~Fixture()
    {
        // The table objects are released before their files are deleted. The error_code overload
        // lets a failed removal pass without throwing from the destructor.
        tables.clear();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // 5 compartments x 10 sub-compartments x 10 stands x 3 groups.
    void buildTree()
    {
        const char* dilce = "ABCDEFGHJK";
        const char* porosty = "abcdefghjk";
        for (int o = 1; o <= 5; ++o) {
            auto* odd = new TOddeleni();
            unit->OddeleniMN()->NextElement(odd);
            odd->SetODD(o);
            for (int d = 0; d < 10; ++d) {
                auto* dil = new TDilec();
                odd->DilecMN()->NextElement(dil);
                dil->SetDIL(std::string(1, dilce[d]));
                for (int p = 0; p < 10; ++p) {
                    auto* por = new TPorost();
                    dil->PorostMN()->NextElement(por);
                    por->SetPOR(std::string(1, porosty[p]));
                    stands.push_back(por);
                    for (int s = 1; s <= 3; ++s) {
                        auto* sk = new TPorostniSkupina();
                        por->PorostniSkupinaMN()->NextElement(sk);
                        sk->SetPSK(std::to_string(s) + "a");
                        // psk is for example "1a", and RemoveBlanks leaves it as it is.
                        groups.push_back({sk, por, o, dil->DIL, por->POR, mat1::RemoveBlanks(sk->PSK)});
                    }
                }
            }
        }
    }

    // Each table: rows spread over the five levels, keyed to random elements of the tree, IDs unique.
    void fillTables()
    {
        // A fixed seed, so every run writes the same rows.
        std::mt19937 random(20261213);
        for (const KindDef& k : kDruhy) {
            Cursor c(context.session());
            c.setTableName(paths::fromNative(folder / "RUR" / k.file));
            c.open();
            for (int i = 0; i < kRadku; ++i) {
                const GroupKey& g = groups[random() % groups.size()];
                // Level 1 rows carry all four keys. Each coarser level blanks one more key, finest
                // first, and level 5 also zeroes ODDELENI. For example, i = 2 gives level 3:
                // ODDELENI and DILEC set, POROST and PSKBzlJP empty.
                const int level = 1 + i % 5;
                c.append();
                c.fieldByName("ODDELENI").setValue(Value(level == 5 ? 0ll : g.odd));
                c.fieldByName("DILEC").setValue(Value(level <= 3 ? g.dil : std::string()));
                c.fieldByName("POROST").setValue(Value(level <= 2 ? g.por : std::string()));
                c.fieldByName("PSKBzlJP").setValue(Value(level == 1 ? g.psk : std::string()));
                c.fieldByName("ID").setValue(Value(static_cast<long long>(i)));
                // Codes are stored as doubles from 100 to 999, and both sides round them with
                // roundHalfEven.
                c.fieldByName(k.code).setValue(Value(static_cast<double>(100 + random() % 900)));
                // Zones are 0 to 3, written only for the two kinds that have a zone column.
                if (k.zone) c.fieldByName(k.zone).setValue(Value(static_cast<long long>(random() % 4)));
                // At most 50 distinct texts per kind, so repeats reach the contains check on both
                // sides.
                c.fieldByName("TEXT").setValue(Value(std::string(k.code) + " text " + std::to_string(random() % 50)));
                c.post();
            }
            c.close();
        }
    }

    // Clears everything either side writes, so each iteration and each side of the comparison
    // starts from the same state.
    void reset()
    {
        for (TPorost* p : stands) {
            p->SetPOR_TEXT_Vse("");
            p->BylEditovan = false;
        }
        for (GroupKey& g : groups) {
            TPorostniSkupina* s = g.skupina;
            s->VymazOchranuPrirody();
            s->PSK_TEXT.clear();
            s->BylEditovan = false;
        }
    }

    // One line per group (codes, PSK_TEXT, edit mark) and then one per stand (text, edit mark), so
    // two runs compare as a single string.
    std::string results()
    {
        std::string t;
        for (GroupKey& g : groups) {
            t += g.skupina->GetOCHR_PRIR() + "|" + g.skupina->PSK_TEXT + "|" + (g.skupina->BylEditovan ? "E" : "-") + "\n";
        }
        for (TPorost* p : stands) t += p->GetPOR_TEXT_Vse() + (p->BylEditovan ? "E" : "-") + "\n";
        return t;
    }
};

// A function-local static: the dataset is generated once and shared by both benchmarks and the
// comparison.
Fixture& fixture()
{
    static Fixture f;
    return f;
}

// ---- the hand-written peer -------------------------------------------------------------------------------------

struct BareLevel {
    int level;
    long long idMax;
};

// Accepts a row only if every key finer than the level is blank. Level 4 needs DILEC, POROST and
// PSK blank; level 2 needs only PSK. Level 1 checks just the ID, which must lie in the same -1 to
// 99999 bounds the range uses.
bool bareBelongs(Cursor& c, int level)
{
    if (level >= 4 && !mat1::RemoveBlanks(c.fieldByName("DILEC").asString()).empty()) return false;
    if (level >= 3 && !mat1::RemoveBlanks(c.fieldByName("POROST").asString()).empty()) return false;
    if (level >= 2 && !mat1::RemoveBlanks(c.fieldByName("PSKBzlJp").asString()).empty()) return false;
    const int64_t id = c.fieldByName("ID").asLargeInt();
    return id >= -1 && id <= 99999;
}

// Each call counts one probe. Blank keys range from "" to " " (twelve blanks for the group key),
// so only blank values pass there. For odd 2 and dil "C" at level 3, the bounds are
// {2,"C","","",-1} and {2,"C"," ",12 blanks,99999}. On true, the cursor is left on the first
// accepted row.
bool bareRange(Cursor& c, const GroupKey& g, int level, long long& probes)
{
    ++probes;
    const long long odd = level == 5 ? 0 : g.odd;
    const std::string blanks(12, ' ');
    c.setRange({Value(odd), Value(level <= 3 ? g.dil : std::string()), Value(level <= 2 ? g.por : std::string()),
                Value(level == 1 ? g.psk : std::string()), Value(-1ll)},
               {Value(odd), Value(level <= 3 ? g.dil : std::string(" ")), Value(level <= 2 ? g.por : std::string(" ")),
                Value(level == 1 ? g.psk : blanks), Value(99999ll)});
    for (c.first(); !c.eof(); c.next()) {
        if (bareBelongs(c, level)) return true;
    }
    return false;
}

// Tries the finest level first and stops at the first level with an accepted row, leaving that
// range set. Each call makes up to five probes. When no level matches, the range is cancelled and
// 0 is returned.
int bareFind(Cursor& c, const GroupKey& g, long long& probes)
{
    for (int level = 1; level <= 5; ++level) {
        if (bareRange(c, g, level, probes)) return level;
    }
    c.cancelRange();
    return 0;
}

// Blanks are ignored on both sides. An empty text counts as already present, so it is never
// appended.
bool bareContains(const std::string& text, const std::string& t)
{
    const std::string h = mat1::RemoveBlanks(t);
    return h.empty() || mat1::RemoveBlanks(text).find(h) != std::string::npos;
}

void bareFill(std::vector<std::unique_ptr<Cursor>>& cursors, GroupKey& g, long long& probes)
{
    TPorostniSkupina* s = g.skupina;
    for (size_t i = 0; i < std::size(kDruhy); ++i) {
        const KindDef& k = kDruhy[i];
        Cursor& c = *cursors[i];
        const int level = bareFind(c, g, probes);
        // List kinds join the rounded code of every accepted row, from the current one onward,
        // with "/". For example, 105 and 230 give "105/230"; the trailing slash is removed.
        if (k.list != 0) {
            std::string t;
            if (level != 0) {
                for (; !c.eof(); c.next()) {
                    if (bareBelongs(c, level)) t += std::to_string(num::roundHalfEven(c.fieldByName(k.code).asFloat())) + "/";
                }
            }
            if (!t.empty()) t.pop_back();
            // The value is read back through the getter both before and after, so the edit mark is
            // set only when the stored value really changed.
            const std::string before = k.list == 1 ? s->GetEVL_KODLom() : k.list == 2 ? s->GetNPP_KODLom() : s->GetNPR_KODLom();
            if (k.list == 1) s->SetEVL_KODLom(t);
            if (k.list == 2) s->SetNPP_KODLom(t);
            if (k.list == 3) s->SetNPR_KODLom(t);
            const std::string after = k.list == 1 ? s->GetEVL_KODLom() : k.list == 2 ? s->GetNPP_KODLom() : s->GetNPR_KODLom();
            if (after != before) s->BylEditovan = true;
        } else {
            // Single kinds take the first accepted row, or 0 when no level is found.
            const int32_t code = level != 0 ? num::roundHalfEven(c.fieldByName(k.code).asFloat()) : 0;
            const int32_t zone = level != 0 && k.zone ? num::roundHalfEven(c.fieldByName(k.zone).asFloat()) : 0;
            // Picks the field by the kind's index in kDruhy; only single-code indices 0, 1, 2, 6,
            // 7 and 8 reach this point, and 8 falls through to CHKO_KOD.
            int32_t* field = i == 0 ? &s->PO_KOD : i == 1 ? &s->PP_KOD : i == 2 ? &s->PR_KOD : i == 6 ? &s->SCHU_KOD
                           : i == 7 ? &s->NP_KOD : &s->CHKO_KOD;
            int32_t* zoneField = i == 7 ? &s->NP_Z_KOD : i == 8 ? &s->CHKO_Z_KOD : nullptr;
            bool changed = *field != code;
            *field = code;
            if (zoneField) {
                // Compared before the zone is overwritten, so a zone change alone also marks the
                // group edited.
                changed = changed || *zoneField != zone;
                *zoneField = zone;
            }
            if (changed) s->BylEditovan = true;
        }
        c.cancelRange();
    }
    // The texts: the six single kinds take the first row of the level found, the lists every row of it.
    const int order[] = {0, 1, 2, 6, 7, 8, 5, 3, 4};
    for (int i : order) {
        const KindDef& k = kDruhy[i];
        Cursor& c = *cursors[static_cast<size_t>(i)];
        // The range is set again from scratch, because the code pass cancelled it.
        const int level = bareFind(c, g, probes);
        if (level == 0) continue;
        std::string work;
        bool standLevel = false;
        for (; !c.eof(); c.next()) {
            if (!bareBelongs(c, level)) continue;
            const std::string text = c.fieldByName("TEXT").asString();
            // Level 1 texts go to the group; coarser levels go to the stand. Only list kinds mark
            // the group edited when they append.
            if (level == 1) {
                if (!bareContains(s->PSK_TEXT, text)) {
                    s->PSK_TEXT += text + " ";
                    if (k.list != 0) s->BylEditovan = true;
                }
            } else {
                // The stand's text is read only when the first coarser-level row is met, so a kind
                // with no such row leaves the stand untouched.
                if (!standLevel) {
                    standLevel = true;
                    work = g.porost->GetPOR_TEXT_Vse();
                }
                if (!bareContains(work, text)) work += text + " ";
            }
            // A single kind stops after its first accepted row.
            if (k.list == 0) break;
        }
        // The stand is written and marked edited only when its text actually differs.
        if (standLevel && work != g.porost->GetPOR_TEXT_Vse()) {
            g.porost->SetPOR_TEXT_Vse(work);
            g.porost->BylEditovan = true;
        }
        c.cancelRange();
    }
}

// Read-only cursors opened in kDruhy order, so cursor i belongs to kind i. They are opened once,
// outside timing, and are separate from the tables bound to the manager.
std::vector<std::unique_ptr<Cursor>> bareCursors(Fixture& f)
{
    std::vector<std::unique_ptr<Cursor>> cursors;
    for (const KindDef& k : kDruhy) {
        auto c = std::make_unique<Cursor>(f.context.session());
        c->setTableName(paths::fromNative(f.folder / "RUR" / k.file));
        c->setReadOnly(true);
        c->open();
        cursors.push_back(std::move(c));
    }
    return cursors;
}

void runOurs(Fixture& f)
{
    for (GroupKey& g : f.groups) g.skupina->DoplnOchrPrirZeSamostTabulek();
}

void runBare(Fixture& f, std::vector<std::unique_ptr<Cursor>>& cursors, long long& probes)
{
    for (GroupKey& g : f.groups) bareFill(cursors, g, probes);
}

// compareOnce and both benchmarks install these switches through ScopedForestSwitches for as long
// as they run.
forest::ForestSwitches benchSwitches()
{
    forest::ForestSwitches sw;
    sw.DoplnovatKtgZvlOchrZeSamostTabulek = true;
    sw.DoplnujTextyZKategPor = true;
    sw.CelOddZahrn = false;
    return sw;
}

// Once, untimed: both sides give the same codes, texts and edit marks.
bool g_compared = false;
// Runs each side once from a reset state, the peer with fresh cursors. It exits with status 2 on
// any difference or message. It also leaves f.probes holding one pass's probe count, which both
// benchmarks report.
void compareOnce(Fixture& f)
{
    if (g_compared) return;
    g_compared = true;
    forest::ScopedForestSwitches sw(benchSwitches());
    f.reset();
    runOurs(f);
    const std::string ours = f.results();
    f.reset();
    auto cursors = bareCursors(f);
    f.probes = 0;
    runBare(f, cursors, f.probes);
    const std::string bare = f.results();
    if (ours != bare || f.silent.messages != 0) {
        std::fprintf(stderr, "the fill and the hand-written loop disagree (%d messages)\n", f.silent.messages);
        std::exit(2);
    }
}

void BM_StandTablesFill(benchmark::State& state)
{
    Fixture& f = fixture();
    compareOnce(f);
    forest::ScopedForestSwitches sw(benchSwitches());
    for (auto _ : state) {
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
        runOurs(f);
    }
    // An iteration-invariant rate multiplies the count by the iterations and divides by the
    // elapsed time. For example, 30,000 probes per pass over 10 passes in 2 s gives 150,000
    // probes/s.
    state.counters["probes/s"] = benchmark::Counter(static_cast<double>(f.probes), benchmark::Counter::kIsIterationInvariantRate);
}
// Each benchmark runs for at least two seconds of measured time.
BENCHMARK(BM_StandTablesFill)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_StandTablesBareLoop(benchmark::State& state)
{
    Fixture& f = fixture();
    compareOnce(f);
    forest::ScopedForestSwitches sw(benchSwitches());
    auto cursors = bareCursors(f);
    long long probes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
        runBare(f, cursors, probes);
    }
    state.counters["probes/s"] = benchmark::Counter(static_cast<double>(f.probes), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_StandTablesBareLoop)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    // The two strings are the names registered with BENCHMARK above.
    return lhp::bench::runPairs(argc, argv, {{"BM_StandTablesFill", "BM_StandTablesBareLoop", 2.0}});
}
