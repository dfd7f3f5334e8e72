#include "forest/Prepinace.h"

#include "platform/ini.h"

namespace lhp::forest {

namespace {

ForestSwitches& instance()
{
    static ForestSwitches values;
    return values;
}

bool jeAno(const IniFile& ini, std::string_view key, std::string_view defaultValue)
{
    const std::string value = ini.readString("ObecneParametry", key, defaultValue);
    std::string folded;
    for (char c : value) {
        if (c == ' ') continue;
        folded += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return folded == "ANO";
}

} // namespace

ForestSwitches& switches() { return instance(); }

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

ScopedForestSwitches::ScopedForestSwitches(const ForestSwitches& values) : previous_(instance())
{
    instance() = values;
}

ScopedForestSwitches::~ScopedForestSwitches() { instance() = previous_; }

BarkSwitchOff::BarkSwitchOff() : kept_(instance().ObjemyBezKury) { instance().ObjemyBezKury = false; }
BarkSwitchOff::~BarkSwitchOff() { instance().ObjemyBezKury = kept_; }

} // namespace lhp::forest
