#pragma once
// The plan database on the server: the unit list "Seznam LHC" with its connection and login, the unit's header and
// the compartment reader (data-source kind 5, read only). Values go to the server bound; each statement keeps the
// program's composed text for logs and messages.
#include "sql/Sql.h"

#include <memory>
#include <string>

namespace lhp {
class TLHC;
class TOddeleni;
namespace mat1 {
class StatusTarget;
}
} // namespace lhp

namespace lhp::oracle {

// What the login dialog "Vyběr database LHP :" holds; `ok` is its OK flag.
struct Prihlaseni {
    std::string alias;
    std::string userName;
    std::string password;
    bool ok = false;
};

class TFU_DTB_LES;

// The windows the server databases show: the program's Qt dialogs, or a test's script. None installed raises.
class OracleDialogy {
public:
    virtual ~OracleDialogy() = default;
    // Shows the login dialog modally with the given defaults; the answer in `data` (ok false for "Storno").
    virtual void prihlaseni(Prihlaseni& data) = 0;
    // Shows the unit list modally; the user leaves it on the unit to read.
    virtual void seznamLHC(TFU_DTB_LES& form) = 0;
};
OracleDialogy& oracleDialogy();  // std::logic_error without one installed
void setOracleDialogy(OracleDialogy* dialogs);

class ScopedOracleDialogy {
public:
    explicit ScopedOracleDialogy(OracleDialogy& dialogs);
    ~ScopedOracleDialogy();
    ScopedOracleDialogy(const ScopedOracleDialogy&) = delete;
    ScopedOracleDialogy& operator=(const ScopedOracleDialogy&) = delete;

private:
    OracleDialogy* previous_;
};

// The unit list form's model ("Seznam LHC"): the connections and one query per table.
class TFU_DTB_LES {
public:
    TFU_DTB_LES();
    // Commits an open transaction of the list's database and disconnects it, with their statuses.
    ~TFU_DTB_LES();
    TFU_DTB_LES(const TFU_DTB_LES&) = delete;
    TFU_DTB_LES& operator=(const TFU_DTB_LES&) = delete;

    static constexpr const char* kCaption = "Seznam LHC";

    sql::Connection LHP_DATABASE;
    sql::Connection NOVA_DATABASE;
    sql::Query QuLHC;
    sql::Query QuNact;
    sql::Query QuPorost;
    sql::Query QuPorost_Skup;
    sql::Query QuPrekryv;
    sql::Query QuBezlesi;
    sql::Query QuJine_Poz;
    sql::Query QuEtaz;
    sql::Query QuDrevina;
    sql::Query QuSkody;
    sql::Query QuDrev_Zales;
    sql::Query Query1;
    sql::Query Query2;

    // Where progress texts go: the form's own status edit while it is shown, the unit's when the unit drives it.
    mat1::StatusTarget* Status = nullptr;
    // The window's state as the list needs it (the window sets these).
    bool Visible = false;
    int Width = 0;
    int Height = 0;
    int GridTop = 0;
    int GridWidth = 0;
    int GridHeight = 0;
    bool GridVisible = true;

    // Connected afterwards? Asks through the login dialog until connected or "Storno".
    bool PrihlasDoDatabaze(sql::Connection& database, const std::string& userName, const std::string& alias);
    // Logs in to the list's database and opens the unit list ("Zobraz jen LHC", the form's show).
    void OtevriSeznamLHC();
    // Moves the list to the unit (the first row at or after the key in the list's order).
    void NastavNaLHC(int32_t lhcKod, int32_t lhcKodId);

    void status(const std::string& text);
};

// The unit's header from its LHC row.
void NactiHlavickuLHC(TLHC& lhc, sql::Query& query, const std::string& lhcKod, const std::string& lhcKodId);
// A new compartment of that number, read whole (the caller owns it). An unknown number gives an empty compartment.
TOddeleni* NactiOddeleniLHP(const std::string& lhcKod, const std::string& lhcKodId, const std::string& odd,
                            mat1::StatusTarget* status, TFU_DTB_LES& form);
// A new compartment from the stand rows at `QuPorost`'s position, up to the first row of another compartment.
TOddeleni* NactiOddeleniZDotazu(TFU_DTB_LES& form, mat1::StatusTarget* status, const std::string& lhcKodId,
                                const std::string& lhcKod);

namespace detail {
// A key given as text bound as the number it reads as (the server compares it with a number column), else as text.
sql::Value cisloNeboText(const std::string& text);
} // namespace detail

} // namespace lhp::oracle
