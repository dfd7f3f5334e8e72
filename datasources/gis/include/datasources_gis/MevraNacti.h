#pragma once
// Finding the GIS program's area table P0110.DBF and opening the rows of one part of a compartment from it. The
// table last found is remembered in kel.ini [DATABASE] MEVRA; a table that cannot serve is offered to be looked for
// elsewhere.
#include "datasources_gis/Query.h"
#include "framework/Elements.h"

#include <cstdint>
#include <memory>
#include <string>

namespace lhp::datasources {

// Why the last search did not find a usable table.
enum class VysledekHledani { Nalezeno = 0, NelzeOtevrit = 1, ChybiPlocha = 2, NeniOddeleni = 3, ChybiCislo = 4 };

class tMevraNacti : public TOwnerEntity {
    NBX_CLASS(tMevraNacti, TOwnerEntity, "UPrevod")
public:
    tMevraNacti();
    ~tMevraNacti() override;

    // ---- published ----
    // Made on first read and the same object afterwards; they belong to this search object and go with it.
    TQuery* GetQ_P0110();
    TQuery* GetQ_P0110BzlJineOst();
    std::string AdresarMevrau;

    // The rows of the compartment (level 0), its sub-compartment DIL (1), stand POR (2) or stand group PSK (3) in
    // Q_P0110, ordered by DILEC, POROST, SKUPINA. With ShowDialog the folder is asked for, otherwise the table
    // remembered in kel.ini is tried first. An unusable table leads to the question whether to look for another;
    // false when the user gave up.
    bool VyhledejP0110(int32_t odd, const std::string& dil, const std::string& por, const std::string& psk,
                       bool showDialog, int level);

    // ---- unpublished ----
    // The table to start from while kel.ini remembers none: the area table the unit's header names (its RUR.INI),
    // so that a unit that comes with its table is not looked for at a drive a Linux machine does not have.
    std::string VychoziMevra;
    std::string ZkousenaCesta;
    bool Zruseno = false;
    VysledekHledani Vysledek = VysledekHledani::Nalezeno;

private:
    // The table tried, held open while this object lives: its queries and the rules' later ones read that one load.
    std::unique_ptr<tables::Cursor> drzena_;
    std::unique_ptr<TQuery> qP0110_;
    std::unique_ptr<TQuery> qBzlJineOst_;
};

} // namespace lhp::datasources
