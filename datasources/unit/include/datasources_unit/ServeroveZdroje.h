#pragma once
// The unit reaches the two server databases (kinds 5 and 9) through one provider the program installs; the unit
// itself stays free of the SQL layer. Without a provider both kinds keep their not-yet error.
#include <cstdint>
#include <memory>

namespace lhp {
class TOddeleni;
class TStringList;
} // namespace lhp

namespace lhp::datasources {

class TLesniCelek;

// A provider's model object the unit keeps for its lifetime (the plan database's list form, the enterprise's
// data module).
class ServerovyModul {
public:
    virtual ~ServerovyModul() = default;
};

class ServeroveZdroje {
public:
    virtual ~ServeroveZdroje() = default;
    virtual std::unique_ptr<ServerovyModul> vytvorSeznamLHC() = 0;  // the plan database's "Seznam LHC"
    virtual std::unique_ptr<ServerovyModul> vytvorModulZUR() = 0;   // the enterprise's data module
    // Kind 5: the first load (the unit chosen in the list), a compartment, the compartment list.
    virtual void nactiCelekLHP(TLesniCelek& unit) = 0;
    virtual TOddeleni* nactiOddeleniLHP(TLesniCelek& unit, int32_t number) = 0;
    virtual void sestavSeznamLHP(TLesniCelek& unit, TStringList& list) = 0;
    // Kind 9.
    virtual void nactiCelekZUR(TLesniCelek& unit) = 0;
    virtual TOddeleni* nactiOddeleniZUR(TLesniCelek& unit, int32_t number) = 0;
    virtual void sestavSeznamZUR(TLesniCelek& unit, TStringList& list) = 0;
    // Before the unit frees the enterprise's module: its connection goes first.
    virtual void odpojZUR(ServerovyModul& module) = 0;
};

ServeroveZdroje* serveroveZdroje();
void setServeroveZdroje(ServeroveZdroje* provider);

} // namespace lhp::datasources
