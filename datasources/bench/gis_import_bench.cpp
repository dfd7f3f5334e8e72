// The area import of one compartment (40 stands, 160 stand groups, 40 plots) from a GIS area table of 60,000 rows
// (300 compartments of 200 mapped areas), against a shapelib loop that reads the same table and sums the same areas
// by hand: every record's ODDELENI, and for the compartment's records DILEC, POROST, SKUPINA, CISLO and PLOCHA,
// areas summed per group in a std::map. Target at most 2x. The compartment is rebuilt outside the timing.
#include "codelists_model/Context.h"
#include "codelists_model/Register.h"
#include "datasources_gis/NactiPlochy.h"
#include "datasources_picker/Sp_vyhso.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "forest_base/ELesObec.h"
#include "platform/notifier.h"
#include "platform/paths.h"

#include <shapefil.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace lhp;

// The table holds 300 × 200 = 60,000 rows; only the 200 rows of compartment 150 are imported or
// summed, so both benchmarks scan the whole table to find them.
constexpr int kOddeleni = 300, kPlochNaOddeleni = 200, kMereneOddeleni = 150;

// Messages, beeps and busy marks are dropped and every question is answered No, so the timed
// import shows nothing.
class QuietGisNotifier : public Notifier {
public:
    void showMessage(MessageKind, std::string_view) override {}
    Answer ask(std::string_view, Buttons) override { return Answer::No; }
    void beep() override {}
    void beginBusy() override {}
    void endBusy() override {}
};

// The program folder with kel.ini naming the table, the rules, and the table itself; removed at exit.
struct GisFiles {
    // The process id in the folder name keeps two runs at once from sharing, or removing, each
    // other's files.
    fs::path root = fs::temp_directory_path() / ("lhp_gis_bench_" + std::to_string(::getpid()));
    fs::path table = root / "gis" / "P0110.DBF";

    GisFiles()
    {
        // Clears anything left under the same name before the table is written.
        fs::remove_all(root);
        fs::create_directories(root / "gis");
        DBFHandle h = DBFCreate((root / "gis" / "P0110.dbf").c_str());
        // Fields are added in order 0 to 5; the shapelib loop reads them by these indexes. Width 3
        // holds ODDELENI up to 300 and SKUPINA up to "140", width 6 holds CISLO up to 60,000.
        DBFAddField(h, "ODDELENI", FTInteger, 3, 0);
        DBFAddField(h, "DILEC", FTString, 1, 0);
        DBFAddField(h, "POROST", FTString, 1, 0);
        DBFAddField(h, "SKUPINA", FTString, 3, 0);
        DBFAddField(h, "PLOCHA", FTDouble, 9, 2);
        DBFAddField(h, "CISLO", FTInteger, 6, 0);
        int row = 0;
        for (int odd = 1; odd <= kOddeleni; ++odd)
            for (int i = 0; i < kPlochNaOddeleni; ++i, ++row) {
                // 40 stands of 4 groups (160 areas), then 40 plots of number 101 to 140, each under its stand.
                const int stand = i < 160 ? i / 4 : i - 160;
                const std::string dil(1, static_cast<char>('a' + stand / 10));
                const std::string por(1, static_cast<char>('0' + stand % 10));
                const std::string psk = i < 160 ? std::to_string(i % 4 + 1) : std::to_string(101 + stand);
                DBFWriteIntegerAttribute(h, row, 0, odd);
                DBFWriteStringAttribute(h, row, 1, dil.c_str());
                DBFWriteStringAttribute(h, row, 2, por.c_str());
                DBFWriteStringAttribute(h, row, 3, psk.c_str());
                // Areas cycle through 0.25 to 0.85 with i % 7.
                DBFWriteDoubleAttribute(h, row, 4, 0.25 + (i % 7) * 0.1);
                DBFWriteIntegerAttribute(h, row, 5, row + 1);
            }
        DBFClose(h);
        // The table is written as P0110.dbf and then renamed to the upper-case name that kel.ini
        // gives.
        fs::rename(root / "gis" / "P0110.dbf", table);
        std::ofstream(root / "kel.ini", std::ios::binary)
            << "[DATABASE]\r\nMEVRA=" << paths::fromNative(table) << "\r\n";
        // The rules tie ODD, DIL, POR, PSK and BZL to table columns. Groups and plots are both
        // matched on SKUPINA, and PSK_V and BZL_P are filled with the SUM of PLOCHA.
        std::ofstream(root / "P0110NAC.INI", std::ios::binary)
            << "[PolozkyVyberu_P0110_skupina]\r\nODDELENI=ODD\r\nDILEC=DIL\r\nPOROST=POR\r\nPOROSTNISKUPINA=PSK\r\n"
               "BEZLESI=BZL\r\n[podminkypolozekVyberu_P0110_skupina]\r\nODD=ODDELENI\r\nDIL=DILEC\r\nPOR=POROST\r\n"
               "PSK=SKUPINA\r\nBZL=SKUPINA\r\n[plnenePolozkyVObjektech_P0110_skupina]\r\nPOROSTNISKUPINA=PSK_V\r\n"
               "BEZLESI=BZL_P\r\n[naplneniPolozek_P0110_skupina]\r\nPSK_V=SUM:PLOCHA\r\nBZL_P=SUM:PLOCHA\r\n";
    }
    ~GisFiles() { fs::remove_all(root); }
};

const GisFiles& gisFiles()
{
    // Built on first use and destroyed at exit, which removes the folder.
    static const GisFiles files;
    return files;
}

struct UnitDrop {
    void operator()(datasources::TLesniCelek* u) const { destroy(u); }
};

// The compartment as the table maps it: sub-compartments a to d of 10 stands, 4 groups and one plot each.
TOddeleni* postavOddeleni(datasources::TLesniCelek& unit)
{
    TLHC& lhc = *unit.GetLHC();
    // Each NovyPrvekVzdy is followed by AktualniPrvek to reach the element just added.
    lhc.OddeleniMN()->NovyPrvekVzdy(std::to_string(kMereneOddeleni));
    auto* odd = as<TOddeleni>(lhc.OddeleniMN()->AktualniPrvek());
    odd->SetODD(kMereneOddeleni);
    for (int stand = 0; stand < 40; ++stand) {
        const std::string dil(1, static_cast<char>('a' + stand / 10));
        // A new sub-compartment opens at stands 0, 10, 20 and 30 (a to d); the stands between go
        // into the current one.
        if (stand % 10 == 0) {
            odd->DilecMN()->NovyPrvekVzdy(dil);
            as<TDilec>(odd->DilecMN()->AktualniPrvek())->SetDIL(dil);
        }
        auto* d = as<TDilec>(odd->DilecMN()->AktualniPrvek());
        const std::string por(1, static_cast<char>('0' + stand % 10));
        d->PorostMN()->NovyPrvekVzdy(por);
        auto* p = as<TPorost>(d->PorostMN()->AktualniPrvek());
        p->SetPOR(por);
        for (int g = 1; g <= 4; ++g) {
            p->PorostniSkupinaMN()->NovyPrvekVzdy(std::to_string(g));
            as<TPorostniSkupina>(p->PorostniSkupinaMN()->AktualniPrvek())->SetPSK(std::to_string(g));
        }
        // Plot 101 + stand matches the table's rows 160–199, one plot per stand.
        p->BezlesiMN()->NovyPrvekVzdy(std::to_string(101 + stand));
        as<TBezlesi>(p->BezlesiMN()->AktualniPrvek())->BZL = 101 + stand;
    }
    return odd;
}

void BM_GisAreaImport(benchmark::State& state)
{
    const GisFiles& files = gisFiles();
    registerForestBaseClasses();
    registerForestClasses();
    codelists::registerCodeListClasses();
    datasources::registerDataSourceClasses();
    codelists::CodeListContext context;
    codelists::ScopedCodeListContext scope(context);
    QuietGisNotifier quiet;
    ScopedNotifier notifierScope(quiet);
    // Points the program folder at the temporary root, where kel.ini and the rules file were
    // written.
    paths::setProgramDir(files.root);
    datasources::ScopedZobrazitVyberP0110 picker(false);
    for (auto _ : state) {
        // Building and dropping the compartment stay outside the timing, so only NactiPlochyZP0110
        // is measured.
        state.PauseTiming();
        std::unique_ptr<datasources::TLesniCelek, UnitDrop> unit(new datasources::TLesniCelek());
        TOddeleni* odd = postavOddeleni(*unit);
        state.ResumeTiming();
        datasources::UPrevod::NactiPlochyZP0110(*unit, *odd, 0);
        state.PauseTiming();
        unit.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GisAreaImport)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_GisShapelibLoop(benchmark::State& state)
{
    const GisFiles& files = gisFiles();
    for (auto _ : state) {
        // The table is opened on every run, just as the import reads it afresh.
        DBFHandle h = DBFOpen(files.table.c_str(), "rb");
        std::map<std::string, double> sums;
        const int n = DBFGetRecordCount(h);
        for (int r = 0; r < n; ++r) {
            // 59,800 of the 60,000 records stop here, after only their ODDELENI is read.
            if (DBFReadIntegerAttribute(h, r, 0) != kMereneOddeleni) continue;
            // Keys like "b/4/2" for groups and "b/3/113" for plots give 160 + 40 = 200 distinct
            // keys, each summed from one record.
            std::string key = DBFReadStringAttribute(h, r, 1);
            key += '/';
            key += DBFReadStringAttribute(h, r, 2);
            key += '/';
            key += DBFReadStringAttribute(h, r, 3);
            // CISLO is read but not used, so the loop reads the same fields as the import.
            benchmark::DoNotOptimize(DBFReadIntegerAttribute(h, r, 5));
            sums[key] += DBFReadDoubleAttribute(h, r, 4);
        }
        DBFClose(h);
        benchmark::DoNotOptimize(sums.size());
    }
}
BENCHMARK(BM_GisShapelibLoop)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
