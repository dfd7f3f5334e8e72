/*
 * Backs the header settings dialog. It maps checkbox names to switch flags, converts the MZD fill
 * mode between its display text, index and INI value, and converts cadastre mode names. It reads
 * and writes the MEVRA folder and general parameters in the unit's RUR.INI and the program's
 * kel.ini. It also derives text input rules for a header field from the LHC.DB column catalogue.
 */
#include "ui/HlavickaNastaveni.h"

#include "codelists/mat1.h"
#include "forest/Prepinace.h"
#include "platform/cz.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "tables/catalogue.h"
#include "ui/MainWindowSettings.h"

namespace lhp {

using namespace lhp::literals;

namespace {

// kTextyMZD and kIniMZD are parallel: index i of one matches index i of the other.
const std::string_view kTextyMZD[] = {"původní"_cz, "exportovat MZD pod 80, je-li tez.proc před poč. obnovy"_cz,
                                          "dle ZUR 2011"};
constexpr const char* kIniMZD[] = {"normalne", "dlePelvy", "dleDomsky2011"};
constexpr const char* kKatastr[] = {"DleDat", "KU6mist", "KU9mist"};

// Values are compared with blanks removed and case ignored.
std::string bezMezerVelke(std::string_view s) { return text::toUpper(mat1::RemoveBlanks(s)); }

} // namespace

// The pointers lead into the global forest switches and into okno, so they are valid only while
// okno lives.
std::vector<PrepinacHlavicky> PrepinaceHlavicky(MainWindowSwitches& okno)
{
    forest::ForestSwitches& f = forest::switches();
    return {
        {"Ch_CiselnikZvlStBezOchrPrir", &f.CiselnikZvlStBezOchrPrir},
        {"Ch_doplnujTextyZKategPor", &f.DoplnujTextyZKategPor},
        {"Ch_PtatNaUkla", &okno.PtatSeNaUkladani},
        {"Ch_ZablokovatZmenyVPHS", &okno.ZablokovatZmenyVPHS},
        {"Ch_nesklepStOzn", &okno.nesklepStOzn},
        {"Ch_nesklepOchrPrir", &okno.nesklepOchrPrir},
        {"Ch_PocitatHSdleZODAraPostaru", &f.PocitatHSdleZODAraPostaru},
        {"Ch_triditKategoriePredHSdleZODARA", &f.triditKategoriePredHSdleZODARA},
        {"Ch_DoplnovatKtgZvlOchrZeSamostTabulek", &f.DoplnovatKtgZvlOchrZeSamostTabulek},
        {"Ch_CelOddZahrn", &f.CelOddZahrn},
        {"Ch_MZD999", &f.UkladatMZD999},
    };
}

// An index of 3 or more gives an empty text.
std::string TextZpusobuMZD(uint8_t zpusob) { return zpusob < 3 ? std::string(kTextyMZD[zpusob]) : std::string(); }

std::optional<uint8_t> ZpusobMZD(const std::string& text)
{
    for (uint8_t i = 0; i < 3; ++i)
        if (text == kTextyMZD[i]) return i;
    return std::nullopt;
}

std::string IniZpusobuMZD(const std::string& text)
{
    const std::optional<uint8_t> z = ZpusobMZD(text);
    // Text that matches no entry falls back to index 2, "dleDomsky2011".
    return kIniMZD[z ? *z : 2];
}

int KatastrIndex(const std::string& text)
{
    // Returns -1 when no name matches.
    for (int i = 0; i < 3; ++i)
        if (bezMezerVelke(text) == bezMezerVelke(kKatastr[i])) return i;
    return -1;
}

std::string KatastrText(int index) { return index >= 0 && index < 3 ? kKatastr[index] : std::string(); }

std::string CtiMevra(const std::string& rurFolder)
{
    // A unit without a RUR folder (the kinds that bring no code lists) has no RUR.INI: not one at the root.
    if (!rurFolder.empty()) {
        const IniFile rur(rurFolder + "\\RUR.INI");
        std::string m = rur.readString("DATABASE", "MEVRA", "");
        if (!m.empty()) return m;
    }
    const IniFile kel(paths::programDir() + "\\kel.ini");
    // Falls back to kel.ini, and to "C:\\" when kel.ini has no value either.
    return kel.readString("DATABASE", "MEVRA", "C:\\");
}

void ZapisNastaveniHlavicky(const std::string& rurFolder, const std::string& textMZD, const std::string& mevra)
{
    if (rurFolder.empty()) {
        // Nowhere to keep the unit's settings; the area tables' folder is still the program's to remember.
        if (bezMezerVelke(mevra) != bezMezerVelke(CtiMevra(rurFolder))) {
            IniFile kel(paths::programDir() + "\\kel.ini");
            kel.writeString("DATABASE", "MEVRA", mevra);
        }
        return;
    }
    const forest::ForestSwitches& f = forest::switches();
    IniFile rur(rurFolder + "\\RUR.INI");
    auto ano = [](bool b) { return b ? "ANO" : "NE"; };
    // Switches are stored as ANO or NE.
    rur.writeString("ObecneParametry", "CelOddZahrn", ano(f.CelOddZahrn));
    rur.writeString("ObecneParametry", "DoplnovatKtgZvlOchrZeSamostTabulek", ano(f.DoplnovatKtgZvlOchrZeSamostTabulek));
    rur.writeString("ObecneParametry", "PocitatHSdleZODAraPostaru", ano(f.PocitatHSdleZODAraPostaru));
    rur.writeString("ObecneParametry", "triditKategoriePredHSdleZODARA", ano(f.triditKategoriePredHSdleZODARA));
    rur.writeString("ObecneParametry", "CiselnikZvlStBezOchrPrir", ano(f.CiselnikZvlStBezOchrPrir));
    rur.writeString("ObecneParametry", "ZpusobVyplneniPovinnehoMZD", IniZpusobuMZD(textMZD));
    // MEVRA goes to both files whenever RUR.INI's value differs; kel.ini's own value is not
    // compared here.
    if (bezMezerVelke(mevra) != bezMezerVelke(rur.readString("DATABASE", "MEVRA", ""))) {
        rur.writeString("DATABASE", "MEVRA", mevra);
        IniFile kel(paths::programDir() + "\\kel.ini");
        kel.writeString("DATABASE", "MEVRA", mevra);
    }
}

TextRules PravidlaHlavicky(std::string_view property)
{
    TextRules rules;
    // Lengths are counted on the untrimmed text.
    rules.MeasureTrimmed = false;
    const tables::catalogue::Table* lhc = tables::catalogue::find("LHC.DB");
    if (!lhc) return rules;
    for (const tables::catalogue::Column& c : lhc->columns) {
        // Every column whose name matches, ignoring case, is applied, so a later match overrides
        // an earlier one.
        if (!text::sameText(c.name, property)) continue;
        switch (c.type) {
        // Alpha sets only the character limit, and Number sets only type 'F'; Long and Short
        // replace the whole rule set with integer rules.
        case tables::FieldType::Alpha: rules.PocetZnaku = c.width; break;
        case tables::FieldType::Long: rules = {'I', 9, 0, false}; break;
        case tables::FieldType::Short: rules = {'I', 4, 0, false}; break;
        case tables::FieldType::Number: rules.TypPolozky = 'F'; break;
        default: break;
        }
    }
    return rules;
}

} // namespace lhp
