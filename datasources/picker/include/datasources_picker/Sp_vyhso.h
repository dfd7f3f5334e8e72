#pragma once
// Choosing a folder or a file, and the data sets used lately ("ZdrojeAdr.Nbx" beside the program).
//
// Every choice goes through one installed VyhledaniSouboru: the program's window, or a test's script. It gets the
// request and the window's model and acts on the model as a user would ("Vybrat", "ALIAS", "Opustit", ...); the
// routines below read the answer from it. Without one installed a choice raises std::logic_error, so nothing waits.
#include "forest_base/ELesObec.h"
#include "forest_base/LesniMnozina.h"

#include <string>
#include <string_view>

namespace lhp {
class TNebixClasses;
}

namespace lhp::datasources {

// The answer of a cancelled choice.
inline constexpr std::string_view kNicSeNevybralo = "NicSeNevybralo";
// The answer of the ALIAS button.
inline constexpr std::string_view kAlias = "ALIAS";

// One remembered data source.
class TZdroje : public TObecnyLesniPrvek {
    NBX_CLASS(TZdroje, TObecnyLesniPrvek, "Sp_vyhso")
public:
    int32_t LHC_KOD = 0;
    std::string LHC_NAZ;
    std::string ZDROJ_ADR;
    TDateTime MDateTime = 0.0;
    // The time as the platform's date-and-time text.
    std::string GetSDateTime() const;
    // The time negated: the entry chosen longest ago has the largest value.
    double GetDateTimeJakoMinusFloat() const { return -MDateTime; }
};

// The remembered sources, at most kMaxZdroju.
class TZdrojeMN : public TLesniMnozina {
    NBX_CLASS(TZdrojeMN, TLesniMnozina, "Sp_vyhso")
public:
    static constexpr int kMaxZdroju = 9;
    TZdrojeMN();
    std::vector<TZdroje*> Zdroje() const;
};

// "<program folder>\ZdrojeAdr.Nbx".
std::string souborZdroju();
// The remembered sources of the program folder: read when the file exists and holds a TZdrojeMN, else empty (a
// damaged file reads as empty and stays as it is). The caller owns the answer.
TZdrojeMN* NactiZdroje();

// What a choice asks for.
struct PozadavekVyhledani {
    std::string Titulek;
    std::string Maska = "*.db";
    std::string Start;          // the folder (or, for VyberSoubor, the file) the window opens at
    int Rezim = 0;              // 1: no remembered sources, no "Uber řádek"
    bool AliasViditelny = false;
    bool NovyAdresarViditelny = false;
    bool VyberSouboru = false;  // a start file is selected in the file list and put into the edit line
};

// The window's state and the actions of its buttons, without the window.
class TS_VyhlSoub1Model {
public:
    explicit TS_VyhlSoub1Model(PozadavekVyhledani pozadavek);
    ~TS_VyhlSoub1Model();
    TS_VyhlSoub1Model(const TS_VyhlSoub1Model&) = delete;
    TS_VyhlSoub1Model& operator=(const TS_VyhlSoub1Model&) = delete;

    const PozadavekVyhledani& Pozadavek() const { return pozadavek_; }
    TZdrojeMN& ZdrojeMN() { return *zdroje_; }

    // The folder list's folder and the edit line (CP1250 paths).
    std::string Adresar;
    std::string EditLine;

    bool Vybrano() const { return vybrano_; }
    bool JeAlias() const { return alias_; }
    bool JeNovyAdresar() const { return novyAdresar_; }

    // Browsing: a folder chosen in the folder list (it also fills the edit line); a file chosen in the file list.
    void ZmenAdresar(const std::string& folder);
    void ZvolSoubor(const std::string& file);
    // "Vybrat" with this edit line.
    void Vybrat(const std::string& editLine);
    void Alias();
    void Opustit();
    // "Uber řádek": the entry at that row leaves the list (saved with the next successful choice).
    void UberRadek(int row);
    // "Vytvoř nový adresář": the name, trimmed, under the parent; the folder list moves to it. False when it
    // cannot be made (the window stays on its folder).
    bool NovyAdresar(const std::string& parent, const std::string& name);

private:
    PozadavekVyhledani pozadavek_;
    TZdrojeMN* zdroje_;
    bool vybrano_ = false;
    bool alias_ = false;
    bool novyAdresar_ = false;
};

// The window (the program's) or a test's script. `vyber` shows the choice and returns when it is closed; the
// model holds the answer.
class VyhledaniSouboru {
public:
    virtual ~VyhledaniSouboru() = default;
    virtual void vyber(TS_VyhlSoub1Model& model) = 0;
};

VyhledaniSouboru& vyhledaniSouboru(); // std::logic_error without one installed
void setVyhledaniSouboru(VyhledaniSouboru* chooser);

class ScopedVyhledaniSouboru {
public:
    explicit ScopedVyhledaniSouboru(VyhledaniSouboru& chooser);
    ~ScopedVyhledaniSouboru();
    ScopedVyhledaniSouboru(const ScopedVyhledaniSouboru&) = delete;
    ScopedVyhledaniSouboru& operator=(const ScopedVyhledaniSouboru&) = delete;

private:
    VyhledaniSouboru* previous_;
};

namespace Sp_vyhso {

// The folder list's folder; "ALIAS" after the ALIAS button; "NicSeNevybralo" when left.
std::string VyberAdresar(bool novyAdresar, const std::string& start, const std::string& titulek, int rezim,
    bool alias, const std::string& maska);
std::string VyberAdresarDB(bool novyAdresar, const std::string& start, const std::string& titulek, int rezim);
std::string VyberJenAdresar(const std::string& start, const std::string& titulek, const std::string& maska,
    int rezim);
// The edit line.
std::string VyberSouborZAdresare(const std::string& start, const std::string& titulek, const std::string& maska,
    int rezim);
std::string VyberSoubor(const std::string& start, const std::string& titulek, const std::string& maska, int rezim);

// Fills a new data folder from the templates beside the program (PRAZDDATA\ZDROJ, and PRAZDDATA\RUR or a chosen
// template for a missing RUR folder beside it).
void ZalozNovyZdroj(const std::string& folder);
// Every file (no subfolders) of one folder into the other, overwriting; false when a file could not be copied.
bool KopirujSoubory(const std::string& from, const std::string& to);

} // namespace Sp_vyhso

void registerDataSourceClasses(TNebixClasses& registry);
void registerDataSourceClasses(); // into the global registry, once per process

} // namespace lhp::datasources
