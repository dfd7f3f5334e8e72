// Opening the stand-category editor on a category table of 100,000 rows (nine protected-area combos filled from
// their code lists, the grid on the table, the current stand found, the form shown and painted once) against bare
// cursors doing the reading that cannot be avoided: the same ten tables opened, the stand found, one screen of
// rows read as text and every code list read whole. Each iteration has a fresh table session, so both sides load
// the table images. Offscreen; prints both times, the ratio and the core count, and exits 1 when the ratio
// misses its target (1.5).
#include <benchmark/benchmark.h>

#include <QApplication>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_support/PairedRuns.h"
#include "codelists_gui/FSP_KatPor.h"
#include "codelists_model/Context.h"
#include "codelists_model/Table.h"
#include "codelists_model/editors/SPKatPor.h"
#include "platform/paths.h"
#include "tables/cursor.h"
#include "tables/schema.h"
#include "tables/write_batch.h"

namespace lhp {
namespace {

namespace fs = std::filesystem;
using tables::FieldType;

constexpr int kCompartments = 5000; // x 4 sub-compartments x 5 stands = 100,000 rows
constexpr int kScreenRows = 30;
const char* const kKinds[] = {"EVL", "NPR", "NPP", "PO", "CHKO", "NP", "PP", "PR"};

struct Fixture {
    fs::path root;
    std::string kategpor;
    std::string schu;
    std::vector<std::string> codeLists;

    Fixture()
    {
        root = fs::temp_directory_path() / ("lhp_bench_editors_" + std::to_string(::getpid()));
        fs::create_directories(root / "ciselnik");
        fs::create_directories(root / "rur");
        paths::setProgramDir(root);
        tables::TableSession session;
        for (const char* kind : kKinds) {
            const std::string path = paths::fromNative(root / "ciselnik" / (std::string("C_OCHR_") + kind + ".DB"));
            tables::createTable(session, path, {{"Kod", FieldType::Alpha, 10}, {"POPIS", FieldType::Alpha, 40}}, 1);
            fill(session, path, 200, [&](tables::Cursor& c, int i) {
                c.field(0).setString(std::to_string(i));
                c.field(1).setString(std::to_string(i) + " - " + kind + " chranene uzemi " + std::to_string(i));
            });
            codeLists.push_back(path);
        }
        schu = paths::fromNative(root / "rur" / "CisSCHU.db");
        tables::createTable(session, schu, {{"SCHU_KOD", FieldType::Number, 0}, {"SCHU_NAZEV", FieldType::Alpha, 50}}, 1);
        fill(session, schu, 200, [](tables::Cursor& c, int i) {
            c.field(0).setInteger(i);
            c.field(1).setString("Smluvni uzemi " + std::to_string(i));
        });
        codeLists.push_back(schu);
        kategpor = paths::fromNative(root / "rur" / "KATEGPOR.DB");
        tables::createTable(session, kategpor,
                            {{"ODD", FieldType::Alpha, 4}, {"DIL", FieldType::Alpha, 1}, {"POR", FieldType::Alpha, 1},
                             {"ID", FieldType::Long, 0}, {"KATEGORIE", FieldType::Alpha, 4},
                             {"Org_Uroven2", FieldType::Alpha, 20}, {"Poznamka", FieldType::Alpha, 100},
                             {"SpecOchr", FieldType::Long, 0}, {"PskBzlJp", FieldType::Alpha, 12},
                             {"ZONA", FieldType::Long, 0}, {"OchrPrir", FieldType::Alpha, 4},
                             {"OchrJmeno", FieldType::Alpha, 100}},
                            4);
        fill(session, kategpor, kCompartments * 20, [](tables::Cursor& c, int i) {
            c.field(0).setString(std::to_string(1 + i / 20));
            c.field(1).setString(std::string(1, static_cast<char>('a' + (i / 5) % 4)));
            c.field(2).setString(std::to_string(1 + i % 5));
            c.field(3).setInteger(0);
            c.field(4).setString("10");
            c.field(5).setString(i % 7 == 0 ? "10" : "");
            c.field(10).setString(i % 7 == 0 ? "NPR" : "");
        });
        codelists::SPKatPor::CestaSCHUKatPor = schu;
    }
    ~Fixture()
    {
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    template <typename F>
    static void fill(tables::TableSession& session, const std::string& path, int rows, F row)
    {
        tables::WriteBatch batch(session, fs::path(path).parent_path(), "bench");
        tables::Cursor c(session);
        c.setTableName(path);
        c.open();
        for (int i = 0; i < rows; ++i) {
            c.append();
            row(c, i);
            c.post();
        }
        c.close();
        batch.commit();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

const tables::Values kMiddleStand{tables::Value("2500"), tables::Value("b"), tables::Value("3")};

void BM_OpenKatPorEditor(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        codelists::CodeListContext context;
        codelists::ScopedCodeListContext use(context);
        codelists::TTable table(context.session());
        table.SetName("Table1");
        table.SetTableName(f.kategpor);
        table.Open();
        table.cursor().findNearest(kMiddleStand);
        codelists::TFSP_KatPor form;
        form.setTable(&table);
        form.show();
        QImage image = form.grab().toImage();
        benchmark::DoNotOptimize(image);
        form.close();
    }
}

void BM_BareCursors(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        tables::TableSession session;
        std::vector<std::unique_ptr<tables::Cursor>> lists;
        for (const std::string& path : f.codeLists) {
            auto c = std::make_unique<tables::Cursor>(session);
            c->setTableName(path);
            c->open();
            std::string all;
            for (c->first(); !c->eof(); c->next()) all += c->field(1).asString();
            benchmark::DoNotOptimize(all);
            lists.push_back(std::move(c));
        }
        tables::Cursor table(session);
        table.setTableName(f.kategpor);
        table.open();
        table.findNearest(kMiddleStand);
        std::string screen;
        for (int r = 0; r < kScreenRows && !table.eof(); ++r, table.next())
            for (int i = 0; i < table.fieldCount(); ++i) screen += table.field(i).asString();
        benchmark::DoNotOptimize(screen);
    }
}

BENCHMARK(BM_OpenKatPorEditor)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareCursors)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
} // namespace lhp

int main(int argc, char** argv)
{
    using namespace lhp;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    fixture();
    std::printf("category table: %d rows\n", kCompartments * 20);
    return bench::runPairs(argc, argv, {{"BM_OpenKatPorEditor", "BM_BareCursors", 1.5}});
}
