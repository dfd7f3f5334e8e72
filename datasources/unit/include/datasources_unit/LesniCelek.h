#pragma once
// The loaded forest unit: the one forest management unit the program has open. It owns the stand tree, the code
// lists and the data module; it decides the data-source kind of the folder the user picks and is the one door
// through which the rest of the program loads and saves forest data.
//
// Every load and save dispatches on the kind's low seven bits through one table of strategies per kind (kinds
// whose readers are not built answer EDruhZdrojeZatimNeni before changing anything).
#include "datasources_unit/ServeroveZdroje.h"
#include "forest_base/ELesObec.h"
#include "framework/TypeElements.h"
#include "platform/errors.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace lhp {
class TLHC;
class TOddeleni;
class TLesniMnozina;
class TOddDilPorSkABlokMapyMN;
namespace codelists {
class TLesniStringListElement;
class TPoznNmdDto;
class TTransforDleMajiteleMN;
} // namespace codelists
namespace mat1 {
class StatusTarget;
}
} // namespace lhp

namespace lhp::datasources {

class TOvr98;
class TOvr;
class TUnivStareLHP;
class TPrenasecZeStandarduData;
class TImportStandardPP_FST;

struct ZnicPrvek {
    void operator()(TElement* e) const { destroy(e); }
};

// A data source whose reader is not built yet: "Načítání dat tohoto druhu zatím není k dispozici: <name> (druh
// <n>)."
class EDruhZdrojeZatimNeni : public EFrameworkError {
public:
    explicit EDruhZdrojeZatimNeni(int kind);
    int druh() const { return kind_; }

private:
    int kind_;
};

// The name of a kind in the not-yet message ("" for kinds that have no source).
std::string_view nazevDruhuZdroje(int kind);

// The eight exchange-standard field lists and the export list, in the order of their published entries.
enum class SeznamStandardu : uint8_t { PP, BZL, CPP, CPB, CPJ, JP, OST, LHC, Export };

class TLesniCelek : public TObecnyLesniPrvek {
    NBX_CLASS(TLesniCelek, TObecnyLesniPrvek, "LesCelek")
public:
    TLesniCelek();
    ~TLesniCelek() override;

    // ---- published ----
    TLHC* GetLHC();
    void SetLHC(TLHC* lhc);
    std::string JakBylNacten;
    std::string adresarObecnychDatLHP;
    std::string AdresarStandardu;
    std::string GetAdresarIshulu() const;
    std::string AdrStandardIniFile;
    std::string GetAdresarTabulky_TBSepMaj();
    std::string GetZdrojNazev() const;
    std::string GetRURNazev() const;
    codelists::TTransforDleMajiteleMN* GetTransforDleMajiteleMN();
    codelists::TLesniStringListElement* SeznamStandard(SeznamStandardu which);
    codelists::TLesniStringListElement* GetSeznamStandardPP_FST() { return SeznamStandard(SeznamStandardu::PP); }
    codelists::TLesniStringListElement* GetSeznamStandardBZL_FST() { return SeznamStandard(SeznamStandardu::BZL); }
    codelists::TLesniStringListElement* GetSeznamStandardJP_FST() { return SeznamStandard(SeznamStandardu::JP); }
    codelists::TLesniStringListElement* GetSeznamStandardOST_FST() { return SeznamStandard(SeznamStandardu::OST); }
    codelists::TLesniStringListElement* GetSeznamStandardLHC_FST() { return SeznamStandard(SeznamStandardu::LHC); }
    codelists::TLesniStringListElement* GetSeznamStandardCPP_FST() { return SeznamStandard(SeznamStandardu::CPP); }
    codelists::TLesniStringListElement* GetSeznamStandardCPB_FST() { return SeznamStandard(SeznamStandardu::CPB); }
    codelists::TLesniStringListElement* GetSeznamStandardCPJ_FST() { return SeznamStandard(SeznamStandardu::CPJ); }
    std::string AdresarMapy;
    int32_t GetstareOddeleni();
    TStringList* GetOddeleniABlokMapy();
    TOddDilPorSkABlokMapyMN* GetOddDilPorSkABlokMapy();

    // ---- overrides ----
    TOwnerEntity* Ciselnik() override;
    TOwnerEntity* ciselNebixOwnEnt() override;
    TOwnerEntity* SeznamExportStandard() override;

    // ---- members made on first use ----
    codelists::TPoznNmdDto& PoznNmdDto();
    TOwnerEntity* CiselNebix();
    // The data module of the current layout, created and opened on first use (JakBylNacten := "Pim98-Paradox").
    // Writable for kind 2 only.
    TOvr98& Ovr98();
    bool MaOvr98() const { return ovr98_ != nullptr; }
    // The data module of the older layout, created and opened on first use (JakBylNacten := "Pim97-Paradox"). A
    // folder choice left there raises VolbaDatZrusena and keeps no module.
    TOvr& Ovr();
    bool MaOvr() const { return ovr_ != nullptr; }
    // The server databases' model objects, made by the installed provider on first use and kept (the not-yet
    // error without a provider). The first load of kind 5 makes the list form anew.
    ServerovyModul& FU_DTB_LES();
    ServerovyModul& FOraZUR();
    bool MaFU_DTB_LES() const { return fuDtbLes_ != nullptr; }
    bool MaFOraZUR() const { return foraZur_ != nullptr; }
    void ZrusFU_DTB_LES() { fuDtbLes_.reset(); }

    // While set, the "_br" mark columns are neither read nor written. Set by the constructor.
    bool BezBarev = true;
    // Where long loads show their status (none by default).
    mat1::StatusTarget* StatusTarget = nullptr;

    // ---- detection ----
    // Lets the user pick the data folder, decides the kind, may set the LHC number, and records the folder in
    // kel.ini [DATABASE].
    void NastavZdrojDat();
    // Why the last NastavZdrojDat could not record the folder in kel.ini (empty when it could); the data are open
    // all the same.
    std::string ChybaZapisuNastaveni;
    // The planner named the data folder (on the command line): the older layout's module takes the detected
    // folder as its choice instead of asking for it again.
    bool AdresarDatZadan = false;
    // Raises EDruhZdrojeZatimNeni for a kind whose first load is not built; touches nothing.
    void OverDruhZdroje();
    // Sets the kind directly (tests and the program's own set-ups; detection sets it otherwise).
    void NastavDruhZdroje(TDruhZdroje kind) { SetDruhZdroje(kind); }

    // ---- load and save by kind ----
    TOddeleni* NactiOddeleni(int32_t number);   // a new compartment not in the LHC (the caller owns it), or none
    TOddeleni* PrepniOddeleni(int32_t number);  // the compartment, now current in the LHC, or none
    void NactiCelek();
    void NactiHlavickuLHC();
    void UlozHlavickuLHC();
    bool UlozOddeleni(TOddeleni& compartment);
    bool SmazOddeleni(TOddeleni& compartment);
    // The compartment's row rewritten with another number at once; the element keeps its number (false: nothing
    // written).
    bool PrecislujOddeleni(TOddeleni& compartment, int32_t number);
    // The sorted compartment numbers (right-aligned to three, each once); the unit's own list, built when missing.
    TStringList& SeznamOddeleni();
    void ObnovSeznamOddeleni();

    // ---- text records (kind 0) ----
    // The header, the index of the part files, then the header from the first record and the first compartment.
    void NactiCelekLHP160();
    // Which part file "<LHC_KOD>.<part>V" of the data folder holds the first record of each compartment; fills the
    // compartment list and the child "SeznamLHP160_elem".
    void SestavIndexLHP160();
    // The compartment from the part file the index names; none when the index lacks it (or is not built) or the
    // file no longer holds it.
    TOddeleni* NactiOddeleniLHP160(int32_t number);
    TOddeleni* CtiOddeleniLHP160();
    // The lowest part number of the data folder's part files, 1000 when there is none.
    int32_t NejnizsiCastLHP160();
    // The index lines ("  7=02"); none before the first build.
    const TStringList* IndexLHP160() const { return indexLHP160_.get(); }

    // ---- exchange standard (kinds 3, 4, 8) ----
    // The files PP, BZL, JP (and LHC for 98) with a reader and an importer each; for 98 first the code lists and
    // owners of the folder into empty sets. False (with the message) when the folder does not exist.
    bool OtevriStandard97();
    bool OtevriStandard98();
    // Where each compartment's first row stands in PP, BZL and JP; the compartment list as their union. Scanned
    // only while the list or an offset list is missing.
    void SestavIndexStandardu();
    void NactiCelekStandard97();
    void NactiCelekStandard98();
    TOddeleni* NactiOddeleniStandard97(int32_t number);
    TOddeleni* NactiOddeleniStandard98(int32_t number);
    bool KonecDat();
    int32_t NejnizsiOddeleniStandardu();
    TOddeleni* CtiOddeleniStandardu97(bool progress);
    TOddeleni* CtiOddeleniStandardu98(bool progress);
    // The offset lines of PP (0), BZL (1) or JP (2), "  7=123" in file order; none before the index.
    const TStringList* OffsetyStandardu(int file) const { return offsety_[file].get(); }
    // How many times the index pass has scanned the files.
    int PocetIndexovani = 0;

    // Strategies of the kind table reach these.
    std::unique_ptr<TStringList>& seznamOddeleni() { return seznamOddeleni_; }

private:
    WeakRef<TLHC> lhc_;
    WeakRef<TOwnerEntity> ciselNebix_;
    std::unique_ptr<TOvr98> ovr98_;
    std::unique_ptr<ServerovyModul> fuDtbLes_;
    std::unique_ptr<ServerovyModul> foraZur_;
    std::unique_ptr<TOvr> ovr_;
    std::unique_ptr<TStringList> seznamOddeleni_;
    std::unique_ptr<TUnivStareLHP> lhp160_;
    std::unique_ptr<TStringList> indexLHP160_;
    WeakRef<TStringListElement> indexLHP160Elem_;
    std::unique_ptr<TPrenasecZeStandarduData, ZnicPrvek> prenasece_[4];  // PP, BZL, JP, LHC
    std::unique_ptr<TImportStandardPP_FST, ZnicPrvek> importy_[4];
    std::unique_ptr<TStringList> offsety_[3];
    bool otevriStandard(bool is98);
    TOddeleni* nactiOddeleniStandardu(int32_t number, bool is98);
    TOddeleni* ctiOddeleniStandardu(bool progress, bool is98);
    void hlasChybneRadky();
    std::unique_ptr<TStringList> oddeleniABlokMapy_;
    TOddDilPorSkABlokMapyMN* oddDilPorSkABlokMapy_ = nullptr;
    codelists::TTransforDleMajiteleMN* transforDleMajiteleMN_ = nullptr;
    WeakRef<codelists::TLesniStringListElement> seznamy_[9];
    // Says once, in the protocol window, what a field list lacks.
    void hlasChybejiciSeznam(const std::string& text);
    std::set<std::string> hlasenoChybejici_;
};

// The right-aligned compartment number of a list ("  7").
std::string cisloOddeleniVSeznamu(std::string_view odd);
// Adds a number to a sorted compartment list, each once (byte order).
void pridejDoSeznamuOddeleni(TStringList& list, const std::string& number);

} // namespace lhp::datasources
