// Condition evaluation against two peers on the same 100,000 rows: a hand-written C++ predicate over the members,
// and SQLite with a prepared count(*) over an in-memory table. The condition is parsed once and evaluated with
// ConditionHolds per element, and once more by the tree walk alone. The counts must agree before anything is timed.
// The binary prints the ratios of CPU time (the medians of repetitions run interleaved) and exits with 1 when the
// condition takes more than SQLite's time, more than 5 x the hand predicate's or more than the tree walk's, when a
// long chain costs more per term than a short one, when a text beyond the length limit is not refused at once, or
// when a chain at the limit needs more than 100 MB.
#include "BenchEtaz.h"
#include "bench_support/PairedRuns.h"
#include "framework/ConditionParser.h"
#include "framework/Conditions.h"
#include "framework/reflect_builder.h"
#include "platform/text.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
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

    int tree(bool walk = false) const
    {
        condition->SetTreeWalk(walk);
        int n = 0;
        for (const auto& row : rows) {
            n += U_Podmin::ConditionHolds(row.get(), condition.get()) ? 1 : 0;
        }
        condition->SetTreeWalk(false);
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

// The same condition by the tree walk alone, as it ran before the flat form: the gain in the same run.
void BM_ConditionTreeWalk(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(data().tree(true));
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

// Many short repetitions of each side, run interleaved (see main): the pairs compare the medians, which a load that
// comes and goes (another builder on the machine) moves alike on both sides or not at all.
BENCHMARK(BM_ConditionTree)->Unit(benchmark::kMillisecond)->MinTime(0.1)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_ConditionTreeWalk)->Unit(benchmark::kMillisecond)->MinTime(0.1)->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_HandPredicate)->Unit(benchmark::kMillisecond)->MinTime(0.1)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_Sqlite)->Unit(benchmark::kMillisecond)->MinTime(0.1)->Repetitions(15)->ReportAggregatesOnly(true);

double threadSeconds()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

std::string orChain(int terms)
{
    std::string text = "VEK = 0";
    for (int i = 1; i < terms; ++i) text += " OR VEK = " + std::to_string(i);
    return text;
}

// Parse, evaluate on one row whose last term holds and free an OR chain; -1 when the chain did not hold.
double chainSeconds(const std::string& text, int terms)
{
    TBenchEtaz row;
    row.VEK = terms - 1;
    const double t0 = threadSeconds();
    std::unique_ptr<TCondition> condition = U_Podmin::CreateCondition(text);
    const bool holds = U_Podmin::ConditionHolds(&row, condition.get());
    condition.reset();
    const double seconds = threadSeconds() - t0;
    return holds ? seconds : -1;
}

// Long operator chains scale linearly, and texts nested too deep are refused in linear time.
int chainChecks()
{
    int failures = 0;
    // The best of several runs of each length, the two lengths taking turns, so that a load that comes and goes
    // reaches both alike; the order swaps every round, so that each length runs as often after the other as after
    // itself (a chain freed just before leaves the heap and the caches otherwise than a short one).
    const std::string smallText = orChain(6000);
    const std::string largeText = orChain(60000);
    double small = 1e300;
    double large = 1e300;
    for (int run = 0; run < 6; ++run) {
        const bool smallFirst = run % 2 == 0;
        const double first = smallFirst ? chainSeconds(smallText, 6000) : chainSeconds(largeText, 60000);
        const double second = smallFirst ? chainSeconds(largeText, 60000) : chainSeconds(smallText, 6000);
        const double s = smallFirst ? first : second;
        const double l = smallFirst ? second : first;
        if (s < 0 || l < 0) {
            std::printf("an OR chain did not hold on its last term\n");
            return 1;
        }
        small = std::min(small, s);
        large = std::min(large, l);
    }
    const double perTerm = (large / 60000) / (small / 6000);
    std::printf("OR chain, parse + evaluate + free: 6,000 terms %.3f s, 60,000 terms %.3f s; per-term ratio %.2f "
                "(target <= 1.25)\n",
                small, large, perTerm);
    if (perTerm > 1.25) ++failures;
    const std::size_t size = 10u << 20;
    // Beyond the length limit every text is refused before the parser looks at it.
    for (const char* unit : {"VEK = 1 OR ", "VEK = 1 AND ", "1+"}) {
        std::string text;
        text.reserve(size + 16);
        while (text.size() < size) text += unit;
        text += "1";
        const double t0 = threadSeconds();
        bool refused = false;
        try {
            std::unique_ptr<TCondition> condition = U_Podmin::CreateCondition(text);
        } catch (const SyntaxExcept&) {
            refused = true;
        }
        const double seconds = threadSeconds() - t0;
        std::printf("10 MB chain of \"%s\": refused %s in %.4f s (target < 0.05 s)\n", unit, refused ? "yes" : "NO",
                    seconds);
        if (!refused || seconds >= 0.05) ++failures;
    }
    // Within the limit, texts nested too deep are refused in linear time.
    for (const char* unit : {"NOT ", "(", "ABS("}) {
        std::string text;
        text.reserve(SplitParser::MaxLength);
        while (text.size() + std::strlen(unit) <= SplitParser::MaxLength) text += unit;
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
        std::printf("1 MB of \"%s\": refused %s in %.3f s (one std::count pass %.4f s; target < 1 s)\n", unit,
                    refused ? "yes" : "NO", seconds, counted);
        if (!refused || seconds >= 1.0) ++failures;
    }
    return failures;
}

double peakMegabytes(int who)
{
    rusage usage {};
    getrusage(who, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A chain of each kind as long as the length limit lets through, parsed, evaluated on one row and freed in a
// child process of its own, made before the process holds anything else: the child's peak resident size is the
// chain's (and the few MB of the program itself).
int memoryChecks()
{
    const std::size_t limit = SplitParser::MaxLength;
    int failures = 0;
    for (const char* unit : {"VEK = 1 OR ", "VEK = 1 AND ", "1+"}) {
        const bool sum = std::strcmp(unit, "1+") == 0;
        std::string text;
        text.reserve(limit);
        std::size_t terms = 1;
        while (text.size() + std::strlen(unit) + 8 <= limit) {
            text += unit;
            ++terms;
        }
        text += sum ? "VEK = 0" : "VEK = 1";
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            TBenchEtaz row;
            row.VEK = 1;
            const double t0 = threadSeconds();
            std::unique_ptr<TCondition> condition = U_Podmin::CreateCondition(text);
            // Where the memory goes: the tree as parsed, then what the first evaluation adds.
            const double parsed = peakMegabytes(RUSAGE_SELF);
            const bool holds = U_Podmin::ConditionHolds(&row, condition.get());
            const double evaluated = peakMegabytes(RUSAGE_SELF);
            condition.reset();
            std::printf("%zu-byte chain of \"%s\" (%zu terms): parse + evaluate + free %.3f s, peak after parsing "
                        "%.1f MB, after evaluating %.1f MB, ",
                        text.size(), unit, terms, threadSeconds() - t0, parsed, evaluated);
            std::fflush(stdout);
            _exit(holds == !sum ? 0 : 1);
        }
        int status = 0;
        rusage usage {};
        wait4(child, &status, 0, &usage);
        const double peak = static_cast<double>(usage.ru_maxrss) / 1024.0;
        const bool right = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        std::printf("%s, peak resident size %.1f MB, %.0f bytes per term (target <= 100 MB)\n",
                    right ? "right answer" : "WRONG ANSWER", peak, peak * 1048576.0 / static_cast<double>(terms));
        if (!right || peak > 100.0) ++failures;
    }
    return failures;
}

} // namespace
} // namespace lhp

int main(int argc, char** argv)
{
    using namespace lhp;
    const int memoryFailures = memoryChecks();
    const int tree = data().tree();
    const int walk = data().tree(true);
    const int hand = data().hand();
    const int sqlite = data().sqlite();
    std::printf("matching rows: tree %d, tree walk %d, hand %d, SQLite %d of %d\n", tree, walk, hand, sqlite, kRows);
    if (tree != walk || tree != hand || tree != sqlite) {
        std::printf("the counts differ\n");
        return 1;
    }
    // The repetitions of all sides run interleaved in a random order; a flag on the command line still decides.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    const int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    const int paired = bench::runPairs(count, args.data(),
                                       {{"BM_ConditionTree", "BM_Sqlite", 1.0},
                                        {"BM_ConditionTree", "BM_HandPredicate", 5.0},
                                        {"BM_ConditionTree", "BM_ConditionTreeWalk", 1.0}});
    const int chainFailures = chainChecks();
    return paired == 0 && chainFailures == 0 && memoryFailures == 0 ? 0 : 1;
}
