#pragma once
// The text sources written from a generated data set: the exchange-standard files of one edition and the older
// text records (or their dBASE variant), for the tests, the benchmarks and a planner trying the program. They are
// read back from the data folder makeDataset (and writeDemoUnit) filled, so they hold the same unit.
#include <filesystem>

namespace lhp::tools {

enum class EdiceStandardu { IS97, IS98, IS2000 };

// "<target>\ISHUL": PP.FST, BZL.FST and JP.FST (with the stand column from the 1998 edition on); from 1998 also
// LHC.FST, Cis_051.FST to Cis_055.FST, Maj.FST and KATALOG.FST ("1998" or "2000"). ";" between values, "$"
// between the items of one value, CR LF; texts in code page 852; rows grouped by compartment.
std::filesystem::path writeStandardFiles(const std::filesystem::path& target, EdiceStandardu edition);

// "<target>\LHP160": "<LHC_KOD>.<nn>V" parts of about 100 compartments each, one 160-character record per species
// row, and beside each its description file (one record per sub-compartment); with `dbf` each part also as
// "<LHC_KOD>.<nn>.DBF" with the columns D1 to D65 (the dBASE variant a caller names).
std::filesystem::path writeTextRecords(const std::filesystem::path& target, bool dbf);

} // namespace lhp::tools
