#pragma once
// The code-list items of the main window's "Číselníky RUR" popup, without their forms: which tables of the data
// set's RUR folder or of the data module each item works on, what is prepared before its form opens (read-only
// while changes to the code lists are blocked, missing columns added, a missing table made, the row of the
// current position found) and what is done once the form has closed (pending rows posted, tables closed, the
// management sets read again, the thinning switches written to RUR.INI).
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lhp {

class TOwnerEntity;

namespace codelists {
class TTable;
}
namespace datasources {
class TLesniCelek;
class TOvr98;
}

namespace ciselnikyrur {

// The items in the popup's order.
enum class Polozka {
    CiselnikyHS, MzdDleLtAHs, KategoriePorostu, Majetky, OLH, Katastry, SpravyARevire, MezeBezlesi, Probirky,
    PltDleLt, SmluvniChrUzemi, KtgZvlOchr
};
inline constexpr std::array kPolozky = {
    Polozka::CiselnikyHS, Polozka::MzdDleLtAHs,     Polozka::KategoriePorostu, Polozka::Majetky,
    Polozka::OLH,         Polozka::Katastry,        Polozka::SpravyARevire,    Polozka::MezeBezlesi,
    Polozka::Probirky,    Polozka::PltDleLt,        Polozka::SmluvniChrUzemi,  Polozka::KtgZvlOchr};

// The item's caption in the popup (CP1250).
std::string_view Popisek(Polozka polozka);

// Where the popup opens on the screen: below the button, shifted 100 to the left; the window's frame position
// plus the offsets of the panel and of the button in it.
struct BodNabidky {
    int x = 0;
    int y = 0;
    bool operator==(const BodNabidky&) const = default;
};
BodNabidky BodPopupu(int oknoLeft, int oknoTop, int panelTop, int tlacitkoLeft, int tlacitkoTop, int tlacitkoHeight);

// One item's preparation and after-close work. Made when the item is chosen and kept until its form has gone;
// the tables it opened itself are its own (the cadastre table is freed with it: its cursor posts a pending row to
// the session's error sink).
class PripravaPolozky {
public:
    // `jenProCteni`: changes to the code lists are blocked (ZablokovatZmenyVPHS).
    PripravaPolozky(Polozka polozka, datasources::TLesniCelek& unit, bool jenProCteni);
    ~PripravaPolozky();
    PripravaPolozky(const PripravaPolozky&) = delete;
    PripravaPolozky& operator=(const PripravaPolozky&) = delete;

    Polozka polozka() const { return polozka_; }
    // The RUR folder (GetRURNazev) without a trailing separator.
    const std::string& RUR() const { return rur_; }

    // Opens, upgrades, creates and positions the item's tables. A table that cannot be opened or made raises its
    // TableError: the caller shows it and opens no form. A failed upgrade is shown here and the item goes on.
    void Priprav();

    // The tables the form gets, in the form's order: its own (the MZD form's upper table, the three organisation
    // levels), or the data module's tables it edits (the eleven side tables in page order).
    const std::vector<codelists::TTable*>& Tabulky() const { return tabulky_; }
    codelists::TTable* Tabulka(std::size_t i = 0) const { return i < tabulky_.size() ? tabulky_[i] : nullptr; }
    // The form's read-only switch: the switch, or a category table that could not get the columns its form writes.
    bool FormularJenProCteni() const { return formularJenProCteni_; }
    // The unit fills categories, statutes and protected areas from the side tables
    // (DoplnovatKtgZvlOchrZeSamostTabulek): the category forms' notices depend on it.
    bool SamostatneTabulky() const { return samostatneTabulky_; }
    // The unit's code-list manager and management-set container.
    TOwnerEntity* Manazer() const;
    TOwnerEntity* CiselNebix() const;

    // The thinning form's two check boxes: filled by Priprav from the switches, read back by PoZavreni.
    bool ProbirkyZTabulky = false;
    bool ZasetrovatHodnotnePrimesy = false;
    // The management-set form's answer: the user declined to save the changed sets.
    bool NacistZnovu = false;

    // After the form has closed: pending rows posted and tables closed (each failure shown, the rest goes on),
    // the module's category table opened again, the sets reloaded, the thinning switches written.
    void PoZavreni();

private:
    std::unique_ptr<codelists::TTable> otevri(const std::string& file, bool jenProCteni);
    codelists::TTable* vlastni(std::unique_ptr<codelists::TTable> table);
    // Adds, statement by statement, each column of the statement that the table lacks; false when one is still
    // missing after.
    bool dopln(codelists::TTable& table, const std::vector<std::string_view>& upgrades,
               const std::function<void()>& closeOthers, const std::function<void()>& reopenOthers);
    void pripravKategorie();
    void pripravOlh();
    void pripravProbirky();
    void postAClose(codelists::TTable& table);

    Polozka polozka_;
    datasources::TLesniCelek& unit_;
    bool jenProCteni_;
    std::string rur_;
    std::vector<std::unique_ptr<codelists::TTable>> own_;
    std::vector<codelists::TTable*> tabulky_;
    bool formularJenProCteni_ = false;
    bool samostatneTabulky_ = false;
    bool modulovaKategorieOtevrena_ = false;
    bool pripraveno_ = false;
};

} // namespace ciselnikyrur
} // namespace lhp
