// Condition evaluation against two peers on the same 100,000 rows: a hand-written C++ predicate over the members,
// and SQLite with a prepared count(*) over an in-memory table. The condition is parsed once and evaluated with
// ConditionHolds per element. The three counts must agree before anything is timed. The binary prints the ratios
// of CPU time and exits with 1 when the tree takes more than 2 x SQLite's time or more than 20 x the hand
// predicate's.
#include "BenchEtaz.h"
#include "framework/Conditions.h"
#include "framework/reflect_builder.h"
#include "platform/text.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace lhp {


namespace {

constexpr const char* kCondition = kBenchCondition;
constexpr int kRows = 100000;

struct Data {
    std::vector<std::unique_ptr<TBenchEtaz>> rows;
    std::unique_ptr<TCondition> condition;
    sqlite3* db = nullptr;
    sqlite3_stmt* count = nullptr;

    Data()
    {
        std::mt19937 random(20240611);
        const char* species[] = {"SM", "BO", "MD", "JD", "DB", "BK", "sm", "xSMy", "BR", "JS"};
        for (int i = 0; i < kRows; ++i) {
            std::unique_ptr<TBenchEtaz> row(i % 10 == 3 ? new TBenchOther() : new TBenchEtaz());
            row->VEK = static_cast<int32_t>(random() % 150);
            row->DR = species[random() % 10];
            row->ZAKM = static_cast<double>(random() % 1000) / 100.0;
            rows.push_back(std::move(row));
        }
        condition = U_Podmin::CreateCondition(kCondition);

        sqlite3_open(":memory:", &db);
        sqlite3_exec(db, "CREATE TABLE t (cls TEXT, vek INTEGER, dr TEXT, zakm REAL)", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO t VALUES (?, ?, ?, ?)", -1, &insert, nullptr);
        for (const auto& row : rows) {
            const std::string cls(row->ClassName());
            sqlite3_bind_text(insert, 1, cls.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 2, row->VEK);
            sqlite3_bind_text(insert, 3, row->DR.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(insert, 4, row->ZAKM);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db,
                           "SELECT count(*) FROM t WHERE cls = 'TBenchEtaz' COLLATE NOCASE AND vek > 60 "
                           "AND dr LIKE '%sm%' AND zakm >= 5.5",
                           -1, &count, nullptr);
    }
    ~Data()
    {
        sqlite3_finalize(count);
        sqlite3_close(db);
    }

    int tree() const
    {
        int n = 0;
        for (const auto& row : rows) {
            n += U_Podmin::ConditionHolds(row.get(), condition.get()) ? 1 : 0;
        }
        return n;
    }

    // The members read directly; the text test upper-cases through the same CP1250 fold.
    int hand() const
    {
        static const ClassInfo* etaz = &TBenchEtaz::staticClassInfo();
        int n = 0;
        for (const auto& row : rows) {
            const TBenchEtaz& e = *row;
            if (&e.classInfo() != etaz || !(e.VEK > 60) || !(e.ZAKM >= 5.5)) {
                continue;
            }
            const std::string& dr = e.DR;
            for (std::size_t i = 0; i + 2 <= dr.size(); ++i) {
                if (text::upperCp1250(static_cast<unsigned char>(dr[i])) == 'S' &&
                    text::upperCp1250(static_cast<unsigned char>(dr[i + 1])) == 'M') {
                    ++n;
                    break;
                }
            }
        }
        return n;
    }

    int sqlite() const
    {
        sqlite3_reset(count);
        sqlite3_step(count);
        return sqlite3_column_int(count, 0);
    }
};

Data& data()
{
    static Data d;
    return d;
}

void BM_ConditionTree(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(data().tree());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_HandPredicate(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(data().hand());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_Sqlite(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(data().sqlite());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BM_ConditionTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandPredicate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sqlite)->Unit(benchmark::kMillisecond);

// Collects the CPU time per iteration of every run besides printing it: the ratios are taken over CPU time, which a
// busy machine disturbs less than the wall clock.
class Collector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            seconds[run.benchmark_name()] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

double threadSeconds()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Parse, evaluate on one row and free an OR chain of the given number of terms; the best of three runs.
double chainSeconds(int terms)
{
    std::string text = "VEK = 0";
    for (int i = 1; i < terms; ++i) text += " OR VEK = " + std::to_string(i);
    TBenchEtaz row;
    row.VEK = terms - 1;
    double best = 1e300;
    for (int run = 0; run < 3; ++run) {
        const double t0 = threadSeconds();
        std::unique_ptr<TCondition> condition = U_Podmin::CreateCondition(text);
        const bool holds = U_Podmin::ConditionHolds(&row, condition.get());
        condition.reset();
        best = std::min(best, threadSeconds() - t0);
        if (!holds) return -1;
    }
    return best;
}

// Long operator chains scale linearly, and texts nested too deep are refused in linear time.
int chainChecks()
{
    int failures = 0;
    const double small = chainSeconds(10000);
    const double large = chainSeconds(100000);
    if (small < 0 || large < 0) {
        std::printf("an OR chain did not hold on its last term\n");
        return 1;
    }
    const double perTerm = (large / 100000) / (small / 10000);
    std::printf("OR chain, parse + evaluate + free: 10,000 terms %.3f s, 100,000 terms %.3f s; per-term ratio %.2f "
                "(target <= 1.25)\n",
                small, large, perTerm);
    if (perTerm > 1.25) ++failures;
    const std::size_t size = 10u << 20;
    for (const char* unit : {"NOT ", "(", "ABS("}) {
        std::string text;
        text.reserve(size + 4);
        while (text.size() < size) text += unit;
        const double c0 = threadSeconds();
        benchmark::DoNotOptimize(std::count(text.begin(), text.end(), '('));
        const double counted = threadSeconds() - c0;
        const double t0 = threadSeconds();
        bool refused = false;
        try {
            TExpressionCreator creator;
            std::unique_ptr<TOperator> tree(creator.ParseExpression(text));
        } catch (const SyntaxExcept&) {
            refused = true;
        }
        const double seconds = threadSeconds() - t0;
        std::printf("10 MB of \"%s\": refused %s in %.3f s (one std::count pass %.4f s; target < 1 s)\n", unit,
                    refused ? "yes" : "NO", seconds, counted);
        if (!refused || seconds >= 1.0) ++failures;
    }
    return failures;
}

} // namespace
} // namespace lhp

int main(int argc, char** argv)
{
    using namespace lhp;
    const int tree = data().tree();
    const int hand = data().hand();
    const int sqlite = data().sqlite();
    std::printf("matching rows: tree %d, hand %d, SQLite %d of %d\n", tree, hand, sqlite, kRows);
    if (tree != hand || tree != sqlite) {
        std::printf("the three counts differ\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    const auto& s = collector.seconds;
    const int chainFailures = chainChecks();
    if (!s.count("BM_ConditionTree") || !s.count("BM_HandPredicate") || !s.count("BM_Sqlite")) {
        return chainFailures == 0 ? 0 : 1;  // a filter left a peer out: nothing to compare
    }
    const double vsSqlite = s.at("BM_ConditionTree") / s.at("BM_Sqlite");
    const double vsHand = s.at("BM_ConditionTree") / s.at("BM_HandPredicate");
    std::printf("CPU time: tree / SQLite %.2f (target <= 2), tree / hand predicate %.2f (target <= 20)\n", vsSqlite,
                vsHand);
    return vsSqlite <= 2.0 && vsHand <= 20.0 && chainFailures == 0 ? 0 : 1;
}
