// (a) The generic code look-up (key "KOD", result "POPIS", case-insensitive) over a code table of 13,000 rows,
// 100,000 look-ups of random codes of which 10 % are missing, against a std::unordered_map of the same folded
// codes (look-up plus copy of the text). Target: at most 5x. The 200-row table is printed too.
// (b) Walking 100,000 records as elements (GetElement(0 ... n-1), reading "POPIS" of each), against a cursor loop
// doing the same engine work per record by hand: one row on, read the name and address columns, seek the row by
// its key, read POPIS. Target: at most 2x.
#include "codelists_model/Ciselnik.h"
#include "codelists_model/Context.h"
#include "codelists_model/DatabaseClass.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "tables/schema.h"
#include "tables/write_batch.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace lhp;
using namespace lhp::codelists;

std::string code(int i)
{
    return "k" + std::to_string(i * 7 + 3) + "x";
}

// A code table of `rows` rows in a folder of its own, written once per size for the whole run.
class CodeTable {
public:
    explicit CodeTable(int rows)
    {
        std::string pattern = (fs::temp_directory_path() / "lhp-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        folder_ = pattern;
        path_ = paths::fromNative(folder_ / "CODES.DB");
        tables::createTable(context.session(), path_,
            {{"KOD", tables::FieldType::Alpha, 12}, {"POPIS", tables::FieldType::Alpha, 40}}, 1);
        tables::WriteBatch batch(context.session(), std::vector<fs::path>{folder_}, "bench");
        tables::Cursor c(context.session());
        c.setTableName(path_);
        c.open();
        for (int i = 0; i < rows; ++i) {
            c.append();
            c.field(0).setString(code(i));
            c.field(1).setString("Popis polo\x9Eky " + std::to_string(i));
            c.post();
        }
        c.close();
        batch.commit();
    }
    ~CodeTable() { fs::remove_all(folder_); }
    const std::string& path() const { return path_; }

    static CodeTable& of(int rows)
    {
        static std::map<int, std::unique_ptr<CodeTable>> tables;
        auto& t = tables[rows];
        if (!t) t = std::make_unique<CodeTable>(rows);
        return *t;
    }
    CodeListContext context;

private:
    fs::path folder_;
    std::string path_;
};

// 100,000 codes in random letter case; one in ten names no row.
std::vector<std::string> probes(int rows)
{
    std::mt19937 random(11);
    std::vector<std::string> out(100'000);
    for (auto& p : out) {
        const int i = static_cast<int>(random() % static_cast<unsigned>(rows));
        p = random() % 10 == 0 ? "m" + std::to_string(i) : code(i);
        if (random() % 2) p = text::toUpper(p);
    }
    return out;
}

void BM_LookupValue(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    CodeTable& table = CodeTable::of(rows);
    ScopedCodeListContext use(table.context);
    TTable t(table.context.session());
    t.SetTableName(table.path());
    t.Open();
    const auto codes = probes(rows);
    std::string result;
    for (auto _ : state) {
        for (const std::string& c : codes) {
            LookupValue(&t, "KOD", c, result, false, "POPIS");
            benchmark::DoNotOptimize(result.data());
        }
    }
}
BENCHMARK(BM_LookupValue)->Arg(13'000)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_LookupHashMap(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    std::unordered_map<std::string, std::string> map;
    for (int i = 0; i < rows; ++i) map.emplace(text::toUpper(code(i)), "Popis polo\x9Eky " + std::to_string(i));
    const auto codes = probes(rows);
    std::string result;
    for (auto _ : state) {
        for (const std::string& c : codes) {
            const auto it = map.find(text::toUpper(c));
            result = it != map.end() ? it->second : "*zz2*" + c;
            benchmark::DoNotOptimize(result.data());
        }
    }
}
BENCHMARK(BM_LookupHashMap)->Arg(13'000)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_RecordElements(benchmark::State& state)
{
    CodeTable& table = CodeTable::of(100'000);
    ScopedCodeListContext use(table.context);
    TDatabaseClass cls;
    cls.DataSource = table.path();
    cls.AdressField = "KOD";
    cls.NameField = "KOD";
    const int n = cls.Count();
    size_t bytes = 0;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) bytes += cls.GetElement(i)->GetPropertyValue("POPIS").size();
    }
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_RecordElements)->Unit(benchmark::kMillisecond);

void BM_RecordCursorLoop(benchmark::State& state)
{
    CodeTable& table = CodeTable::of(100'000);
    tables::Cursor c(table.context.session());
    c.setTableName(table.path());
    c.open();
    size_t bytes = 0;
    for (auto _ : state) {
        c.first();
        for (bool more = !c.eof(); more; c.next(), more = !c.eof()) {
            std::string name = c.fieldByName("KOD").asString();
            const std::string address = c.fieldByName("KOD").asString() + ";";
            benchmark::DoNotOptimize(name.data());
            c.findKey({tables::Value(address.substr(0, address.size() - 1))});
            bytes += c.fieldByName("POPIS").asString().size();
        }
    }
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_RecordCursorLoop)->Unit(benchmark::kMillisecond);

} // namespace
