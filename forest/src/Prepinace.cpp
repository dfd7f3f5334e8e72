/*
 * Loads the forest switches from the ObecneParametry section of an ini file and provides guards
 * over the shared switch set. ScopedForestSwitches replaces the whole set and restores the
 * previous copy when it is destroyed. BarkSwitchOff clears ObjemyBezKury and puts the kept value
 * back. Each guard restores what it saw at creation, so nested guards must end in reverse order.
 */
#include "forest/Prepinace.h"

#include "codelists/mat1.h"
#include "platform/ini.h"
#include "platform/text.h"

namespace lhp::forest {

namespace {

// A key is on only when its value without blanks matches "ANO" under text::sameText, so the
// defaults "CHYB" and "NE" read as off.
bool jeAno(const IniFile& ini, std::string_view key, std::string_view defaultValue)
{
    return text::sameText(mat1::RemoveBlanks(ini.readString("ObecneParametry", key, defaultValue)), "ANO");
}

} // namespace

void ForestSwitches::loadFromRurIni(const IniFile& ini)
{
    KatastrMode = ini.readString("ObecneParametry", "Katastr6mist9Mist", "dleDat");
    probirky_Z_Tabulky = jeAno(ini, "probirky_Z_Tabulky", "CHYB");
    ZasetrovatHodnotnePrimesy = jeAno(ini, "ZasetrovatHodnotnePrimesy", "CHYB");
    PocitatHSdleZODAraPostaru = jeAno(ini, "PocitatHSdleZODAraPostaru", "ANO");
    triditKategoriePredHSdleZODARA = jeAno(ini, "triditKategoriePredHSdleZODARA", "NE");
    DoplnovatKtgZvlOchrZeSamostTabulek = jeAno(ini, "DoplnovatKtgZvlOchrZeSamostTabulek", "ANO");
    CelOddZahrn = jeAno(ini, "CelOddZahrn", "NE");
    CiselnikZvlStBezOchrPrir = jeAno(ini, "CiselnikZvlStBezOchrPrir", "ANO");
    ODVOZ_TEZzHS = jeAno(ini, "ODVOZ_TEZzHS", "CHYB");
    VMzdNeexportovatMezeruJakoNuluAniKdyzMZDMusiByt =
        jeAno(ini, "VMzdNeexportovatMezeruJakoNuluAniKdyzMZDMusiByt", "CHYB");
}

ScopedForestSwitches::ScopedForestSwitches(const ForestSwitches& values) : previous_(switches())
{
    switches() = values;
}

ScopedForestSwitches::~ScopedForestSwitches() { switches() = previous_; }

BarkSwitchOff::BarkSwitchOff() : kept_(switches().ObjemyBezKury) { switches().ObjemyBezKury = false; }
BarkSwitchOff::~BarkSwitchOff() { switches().ObjemyBezKury = kept_; }

} // namespace lhp::forest
