#pragma once
// Filling a compartment from the rows of a table by the planner's rules (P0110NAC.INI): which columns identify
// which element, which properties are filled and from where (a column, a constant, a sum over the matching rows).
// The rules are read and checked against the table first; nothing is changed when they do not fit.
#include "datasources_gis/Query.h"
#include "framework/Elements.h"

#include <string>
#include <utility>
#include <vector>

namespace lhp::tables {
class Field;
}

namespace lhp {
class TOddeleni;
class TDilec;
class TPorost;
class ClassInfo;
} // namespace lhp

namespace lhp::datasources {

class TTabulkuDoOdd : public TOwnerEntity {
    NBX_CLASS(TTabulkuDoOdd, TOwnerEntity, "UPrevod")
public:
    using Radky = std::vector<std::pair<std::string, std::string>>;

    // ---- published ----
    TQuery* TabHodnot = nullptr;  // the open table of values; not owned
    WeakRef<TOddeleni> LOdd;
    std::string cestaNaIniFile;
    std::string cestaNaTabulku;
    std::string PolozkyVyberuSection;
    std::string podminkypolozekVyberuSection;
    std::string plnenePolozkyVObjektechSection;
    std::string naplneniPolozekSection;

    // ---- the rules, line by line ----
    Radky PolozkyVyberu;           // KIND=PROPERTY
    Radky PodminkyPolozekVyberu;   // PROPERTY=COLUMN, parallel to the above
    Radky PlnenePolozky;           // KIND=PROPERTY
    Radky HodnotyNaplneni;         // PROPERTY=SOURCE, then the value after the colon
    Radky DruhyNaplneni;           // PROPERTY=SOURCE, then TAB_FIELD, CONST or SUM
    bool KopirovatSkupiny = false;

    enum Rezim { RezimRadek = 0, RezimNulovani = 1, RezimNovyPrvek = 2 };

    void NactiPravidla();
    // Splits every fill source into its kind and value; false (after the message) when any line is wrong.
    bool RozeberNaplneni();
    // Whether every rule names a known kind, a property of it and a column of the table; the first failure is shown.
    bool KontrolaPravidel();
    bool PrvekOdpovidaRadku(int rezim, TPersistent& prvek, const std::string& druh) const;
    void NaplnPrvek(int rezim, TPersistent& prvek, const std::string& druh);
    std::string SloupceVyberu(const std::string& druh) const;
    void ProjdiOddeleni(int rezim, int uroven, const std::string& dil, const std::string& por, const std::string& psk);
    void NaplnZTabulky();
    void OdstranTake();
    // The path to a plot of the current row: 10 other land, 11 other area, 12 non-forest.
    void NajdiNeboVytvorCestu(int uroven);
    void DoplnBezlesiJineOstatni(int uroven);

    // The element class of a rule kind (case and blanks ignored), none for an unknown kind.
    static const ClassInfo* TridaDruhu(const std::string& druh);

private:
    // A stand none of whose groups and plots the row names gets a copy, with storeys, of the group whose take list
    // names the row's group, named as the row names it.
    void zkopirujSkupinuDleTake(TDilec& dilec, TPorost& porost);
    // The current row's value of a column (case ignored), empty when the table lacks it.
    std::string hodnotaSloupce(const std::string& sloupec) const;
    bool maSloupec(const std::string& sloupec) const;
    tables::Field* pole(const std::string& sloupec) const;
    // The rule kinds upper-cased without blanks, line by line (made again when a list changed its length).
    const std::vector<std::string>& druhyVyberu() const;
    const std::vector<std::string>& druhyPlneni() const;

    // The fields of the open result by column, while the same result is open.
    mutable std::vector<std::pair<std::string, tables::Field*>> pole_;
    mutable const TQuery* poleDotazu_ = nullptr;
    mutable int poleOtevreni_ = -1;
    mutable std::vector<std::string> druhyVyberu_, druhyPlneni_;
};

} // namespace lhp::datasources
