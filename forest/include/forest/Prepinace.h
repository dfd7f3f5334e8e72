#pragma once
// Process-wide switches of the forest data model. Set at start, overwritten from the data set's RUR.INI when a data
// set opens, changed by the main window and the header dialog; the computations read them on every call.
#include <cstdint>
#include <string>

namespace lhp {

class IniFile;

namespace forest {

struct ForestSwitches {
    bool ObjemyBezKury = false;  // volumes of species rows shown and typed without bark
    std::string KatastrMode = "dleDat";
    bool probirky_Z_Tabulky = false;
    bool ZasetrovatHodnotnePrimesy = false;
    bool PocitatHSdleZODAraPostaru = true;
    bool triditKategoriePredHSdleZODARA = false;
    bool DoplnovatKtgZvlOchrZeSamostTabulek = true;
    bool CelOddZahrn = false;
    bool CiselnikZvlStBezOchrPrir = true;
    bool ODVOZ_TEZzHS = false;
    bool VMzdNeexportovatMezeruJakoNuluAniKdyzMZDMusiByt = false;
    bool UkladatMZD999 = false;
    bool DoplnujTextyZKategPor = false;
    bool triditAbecedneCiselnikyOchrPrir = true;
    // Ask-again state of the group-area questions: announce a zero area again; the last answer to the felled-area
    // question and whether it was given for all.
    bool HlasitNulovePlochy = true;
    bool OdpovedZmenaPlochyTO = false;
    bool OdpovedZmenaPlochyTOVsem = false;
    // Ask-again state of the felling-volume questions for the felling methods 4, 5 and 6: 0 "Ano", 1 "Ne",
    // 2 "Ano všem", 3 "Ne všem".
    uint8_t StavDotazuZpusob4 = 0;
    uint8_t StavDotazuZpusob5 = 0;
    uint8_t StavDotazuZpusob6 = 0;
    // Ask-again state of the per-plot fill.
    bool DoplnovaniPlochVsem = false;
    // The flattened row's offer of the remaining share for a new species row.
    bool NabizetZast100 = false;
    // The damage rows of the current species row are shown over the species grid (asked for by a command or a
    // cursor-rule action; the main window's display places the damage grid while it is on).
    bool ZobrazovatPoskozeni = false;
    // The species rows' leave rules run (1); the main window turns them off while it asks about deleting a row.
    int32_t ProvadetDrevinaExit = 1;
    // Skip the next automatic opening of the stand-group texts (an add button has just moved the focus).
    bool NezobrazovatNMD_DTO = false;

    // [ObecneParametry] of RUR.INI: a value is true when, upper-cased without blanks, it reads "ANO".
    void loadFromRurIni(const IniFile& ini);
};

// The switches in force. Inline: the volume getters of every row ask for them.
inline ForestSwitches& switches()
{
    static ForestSwitches values;
    return values;
}

// Installs a set of switches for a scope (tests) and restores the previous one.
class ScopedForestSwitches {
public:
    explicit ScopedForestSwitches(const ForestSwitches& values = ForestSwitches{});
    ~ScopedForestSwitches();
    ScopedForestSwitches(const ScopedForestSwitches&) = delete;
    ScopedForestSwitches& operator=(const ScopedForestSwitches&) = delete;

private:
    ForestSwitches previous_;
};

// Turns ObjemyBezKury off for a scope and puts the kept value back on every exit.
class BarkSwitchOff {
public:
    BarkSwitchOff();
    ~BarkSwitchOff();
    BarkSwitchOff(const BarkSwitchOff&) = delete;
    BarkSwitchOff& operator=(const BarkSwitchOff&) = delete;

private:
    bool kept_;
};

} // namespace forest
} // namespace lhp
