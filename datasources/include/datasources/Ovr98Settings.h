#pragma once
// Where the data module of the current layout finds its three databases (kel.ini) and which editions and rules
// the data set's RUR.INI switches on. Both files are only read here.
#include <cstdint>
#include <string>
#include <string_view>

namespace lhp::datasources {

// kel.ini [DATABASE] DATA when the key is missing.
inline constexpr std::string_view kDefaultDataLine = "path=\\dor\\data\\zdroj";

// The parameter lines of the module's three databases.
struct Ovr98Databases {
    std::string dataLine;     // DB_PM98: kel.ini's DATA, verbatim
    std::string rurLine;      // DB_RUR98: DATA cut after its last separator, plus "RUR"
    std::string ciselnikLine; // DB_CIS98: "PATH=" + program folder + "\CISELNIK"
};

// The text after the first "=" of a parameter line (the whole line without one).
std::string folderOfLine(std::string_view line);
// The line cut after its last separator ("\" and "/" alike) plus "RUR", closing separators not counted (the RUR
// folder is the data folder's sibling however the folder is written); without a separator the text up to the
// first "=" keeps its place and "RUR" follows it.
std::string rurLineOf(std::string_view dataLine);
// The data folder cut before its last separator (closing separators not counted), plus "\RUR" (`TOvr98.AdresarRUR`).
std::string adresarRurOf(std::string_view dataFolder);

// Reads the program folder's kel.ini (missing file or key: the default line); a non-empty `dataLine` stands for
// kel.ini's DATA.
Ovr98Databases databasesFromKelIni(std::string_view dataLine = {});

// A yes/no value of RUR.INI: on exactly when it reads "ANO" once blanks are removed and case is folded.
bool isAno(std::string_view value);

// The module's own switches of RUR.INI [ObecneParametry]. The forest model's switches of the same section are
// read by the forest model.
struct Ovr98Editions {
    bool VerzeProZeverirAvar = false;
    bool VerzeProSLPSedlin = false;
    bool VerzeProDUBRIN = false;
    bool VerzeProTarbinPark = false;
    // 0 "normalne", 1 "dlePelvy", 2 "dleDomsky2011" (compared exactly); 0 for any other text.
    uint8_t ZpusobVyplneniPovinnehoMZD = 2;
};

// Reads rurFolder + "\rur.ini" (a missing file gives the defaults).
Ovr98Editions readEditions(std::string_view rurFolder);

} // namespace lhp::datasources
