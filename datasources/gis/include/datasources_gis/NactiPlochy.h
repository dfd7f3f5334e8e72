#pragma once
// The area import: a part of a compartment (the whole compartment, the current sub-compartment, stand or stand
// group) takes its areas and other values from the GIS area table by the rules of P0110NAC.INI, after a check that
// lists the part's stand groups and plots beside the mapped areas.
#include "forest_base/ELesObec.h"
#include "forest_base/LesniMnozina.h"

#include <cstdint>
#include <string>

namespace lhp {
class TOddeleni;
}

namespace lhp::datasources {

class TLesniCelek;
class TQuery;

// One line of the check: a stand group or plot of the part, or a mapped area the data lack.
class TSumNactP0110 : public TObecnyLesniPrvek {
    NBX_CLASS(TSumNactP0110, TObecnyLesniPrvek, "UPrevod")
public:
    int32_t LOdd = 0;
    std::string LDIL;
    std::string LPOR;
    std::string LPSK;
    std::string JeVPimu;  // "ANO", or "NENI!!!" when only the map has it
    int32_t PocetVP0110 = 0;
};

class TSumNactP0110Mn : public TLesniMnozina {
    NBX_CLASS(TSumNactP0110Mn, TLesniMnozina, "UPrevod")
public:
    TSumNactP0110Mn();
    // The part's stand groups and plots (level 0 compartment, 1 its current sub-compartment, 2 current stand,
    // 3 current stand group), each counted against the query's rows; a row no line takes becomes a line of its
    // own. The query is left on its first row.
    void Napln(TQuery& dotaz, TOddeleni& oddeleni, int uroven);
    std::vector<TSumNactP0110*> Radky() const;
};

// Shows the filled check to the planner; it only informs. Installed by the program's window library (or a test).
class KontrolaNacitanychPloch {
public:
    virtual ~KontrolaNacitanychPloch() = default;
    virtual void zobraz(TSumNactP0110Mn& radky, TLesniCelek& celek, TOddeleni& oddeleni, int uroven) = 0;
};

KontrolaNacitanychPloch* kontrolaNacitanychPloch();  // none installed: the check is not shown
void setKontrolaNacitanychPloch(KontrolaNacitanychPloch* kontrola);

class ScopedKontrolaNacitanychPloch {
public:
    explicit ScopedKontrolaNacitanychPloch(KontrolaNacitanychPloch& kontrola);
    ~ScopedKontrolaNacitanychPloch();
    ScopedKontrolaNacitanychPloch(const ScopedKontrolaNacitanychPloch&) = delete;
    ScopedKontrolaNacitanychPloch& operator=(const ScopedKontrolaNacitanychPloch&) = delete;

private:
    KontrolaNacitanychPloch* previous_;
};

// Whether the next import shows the table picker: false at start, set by a failed search, cleared by a found one.
bool ZobrazitVyberP0110();
class ScopedZobrazitVyberP0110 {
public:
    explicit ScopedZobrazitVyberP0110(bool value);
    ~ScopedZobrazitVyberP0110();
    ScopedZobrazitVyberP0110(const ScopedZobrazitVyberP0110&) = delete;
    ScopedZobrazitVyberP0110& operator=(const ScopedZobrazitVyberP0110&) = delete;

private:
    bool previous_;
};

namespace UPrevod {
// Level 0 the compartment, 1 the current sub-compartment, 2 the current stand, 3 the current stand group. Rules
// that do not parse or fit the table, and a table not found, change nothing but the picker flag.
void NactiPlochyZP0110(TLesniCelek& celek, TOddeleni& oddeleni, int uroven);
} // namespace UPrevod

} // namespace lhp::datasources
