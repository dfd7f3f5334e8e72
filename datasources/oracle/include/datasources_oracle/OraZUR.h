#pragma once
// The state forest enterprise's database (data-source kind 9, read only): the unit's header and one compartment at
// a time from its T_ tables, through the stored connection "ZUR_ORAC" that connects with the first query.
#include "datasources_unit/ServeroveZdroje.h"
#include "sql/Sql.h"

#include <string>

namespace lhp {
class TLHC;
class TOddeleni;
} // namespace lhp

namespace lhp::oracle {

class TFOraZUR : public datasources::ServerovyModul {
public:
    TFOraZUR();
    ~TFOraZUR() override;
    TFOraZUR(const TFOraZUR&) = delete;
    TFOraZUR& operator=(const TFOraZUR&) = delete;

    sql::Connection ZUR_Database;
    sql::Query QuNact, Qu_ODD, Qu_DIL, QuPorost, QuPorost_Skup, QuZvl_ST, QuPrekryv, QuBezlesi, QuJine_Poz, QuEtaz,
        QuDrevina, QuDrev_Zales, QuSkody;

    // Connects with the stored parameters unless connected (the engine's connection on the first query).
    void pripoj();
};

void NactiHlavickuLHC(TLHC& lhc, TFOraZUR& module, const std::string& lhcKod, const std::string& lhcId);
// A new compartment of that number (the caller owns it); without its T_ODD row the compartment has ODD 0.
TOddeleni* NactiOddeleni(const std::string& lhcKod, const std::string& lhcId, const std::string& odd,
                         TFOraZUR& module);
// The first compartment other than 0 in the database's order (the first load).
TOddeleni* NactiPrvniOddeleni(const std::string& lhcId, TFOraZUR& module);
TOddeleni* NactiOddeleniZDotazu(TFOraZUR& module, const std::string& lhcId);

} // namespace lhp::oracle
