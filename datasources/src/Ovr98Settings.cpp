/*
 * Derives the data, RUR and code-list locations from a data line and reads the edition flags from
 * rur.ini. A data line may carry a "KEY=" prefix, and the RUR location is built as the sibling
 * named RUR of the data folder after closing separators are dropped. databasesFromKelIni reads the
 * data line from kel.ini in the program folder when none is given, and readEditions reads the
 * ObecneParametry section of the RUR folder's rur.ini.
 */
#include "datasources/Ovr98Settings.h"

#include "codelists/mat1.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace lhp::datasources {

namespace {

size_t lastSeparator(std::string_view text)
{
    return text.find_last_of("\\/");
}

// A folder written with a closing separator names the same folder: its RUR is a sibling all the same.
std::string_view bezKoncovehoOddelovace(std::string_view text)
{
    while (!text.empty() && (text.back() == '\\' || text.back() == '/')) {
        text.remove_suffix(1);
    }
    return text;
}

constexpr std::string_view kSection = "ObecneParametry";

} // namespace

// Text after the first '='; a line without '=' is taken whole, so "PATH=C:\LHP\DATA" and
// "C:\LHP\DATA" give the same folder.
std::string folderOfLine(std::string_view line)
{
    const size_t eq = line.find('=');
    return std::string(eq == std::string_view::npos ? line : line.substr(eq + 1));
}

// "PATH=C:\LHP\DATA\" becomes "PATH=C:\LHP\RUR"; with no separator, "PATH=DATA" becomes "PATH=RUR"
// and a bare "DATA" becomes "RUR".
std::string rurLineOf(std::string_view dataLine)
{
    dataLine = bezKoncovehoOddelovace(dataLine);
    const size_t sep = lastSeparator(dataLine);
    if (sep != std::string_view::npos) {
        return std::string(dataLine.substr(0, sep + 1)) + "RUR";
    }
    const size_t eq = dataLine.find('=');
    return std::string(eq == std::string_view::npos ? std::string_view() : dataLine.substr(0, eq + 1)) + "RUR";
}

// "C:\LHP\DATA\" gives "C:\LHP\RUR"; a folder with no separator gives "\RUR".
std::string adresarRurOf(std::string_view dataFolder)
{
    dataFolder = bezKoncovehoOddelovace(dataFolder);
    const size_t sep = lastSeparator(dataFolder);
    return std::string(sep == std::string_view::npos ? std::string_view() : dataFolder.substr(0, sep)) + "\\RUR";
}

Ovr98Databases databasesFromKelIni(std::string_view dataLine)
{
    const IniFile kel(paths::programDir() + "\\kel.ini");
    Ovr98Databases dbs;
    dbs.dataLine = dataLine.empty() ? kel.readString("DATABASE", "DATA", kDefaultDataLine) : std::string(dataLine);
    dbs.rurLine = rurLineOf(dbs.dataLine);
    dbs.ciselnikLine = "PATH=" + paths::programDir() + "\\CISELNIK";
    return dbs;
}

bool isAno(std::string_view value)
{
    return text::sameText(mat1::RemoveBlanks(value), "ANO");
}

Ovr98Editions readEditions(std::string_view rurFolder)
{
    const IniFile rur(std::string(rurFolder) + "\\rur.ini");
    Ovr98Editions e;
    // A missing key reads as "CHYB", which isAno rejects, so an absent flag is false.
    e.VerzeProZeverirAvar = isAno(rur.readString(kSection, "VerzeProZeverirAvar", "CHYB"));
    e.VerzeProSLPSedlin = isAno(rur.readString(kSection, "VerzeProSLPSedlin", "CHYB"));
    e.VerzeProDUBRIN = isAno(rur.readString(kSection, "VerzeProDUBRIN", "CHYB"));
    e.VerzeProTarbinPark = isAno(rur.readString(kSection, "VerzeProTarbinPark", "CHYB"));
    const std::string mzd = rur.readString(kSection, "ZpusobVyplneniPovinnehoMZD", "dleDomsky2011");
    // "dlePelvy" gives 1, "dleDomsky2011" or a missing key gives 2, and any other text 0; the
    // comparison is exact.
    e.ZpusobVyplneniPovinnehoMZD = mzd == "dlePelvy" ? 1 : mzd == "dleDomsky2011" ? 2 : 0;
    return e;
}

} // namespace lhp::datasources
