#pragma once
// The generic forest element: the base of every forest-domain class (code-list rows and sets, the stand tree, the
// loaded forest unit). It keeps the row identity of the database it came from, its edit state, the data-source
// kind taken over from its owners, and its per-property marks; the unit also holds the free routines of the
// loaders and caches (change-type names, string-list helpers, mark colours, element-set model files).
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/Elements.h"
#include "framework/Palette.h"
#include "framework/TypeElements.h"

namespace lhp {

class TVlastnostiMN;
class TNebixClasses;

// The kind of data source, one byte. Only the loaded forest unit's detection decides it; every other element starts
// undetermined and takes the kind of the first owner that knows one. Values from 10 up act like 6 and 7.
using TDruhZdroje = uint8_t;
namespace druh_zdroje {
inline constexpr TDruhZdroje StareTextoveZaznamy = 0;
inline constexpr TDruhZdroje StaryParadox = 1;
inline constexpr TDruhZdroje Paradox98 = 2;
inline constexpr TDruhZdroje StandardBezPor = 3;
inline constexpr TDruhZdroje StandardSPor = 4;
inline constexpr TDruhZdroje OracleLHP = 5;
inline constexpr TDruhZdroje Zadny = 6;
inline constexpr TDruhZdroje Neurceny = 7;
inline constexpr TDruhZdroje Standard2000 = 8;
inline constexpr TDruhZdroje OracleZUR = 9;
} // namespace druh_zdroje

// Mark colours; the two system colours are plain constants here, the grid maps them to palette colours.
inline constexpr TColor clInfoBk = static_cast<TColor>(0x80000018u);
inline constexpr TColor clWhite = 0x00FFFFFF;
inline constexpr TColor clYellow = 0x0000FFFF;
inline constexpr TColor clAqua = 0x00FFFF00;
inline constexpr TColor cl3DLight = static_cast<TColor>(0x80000016u);

// The key an element that is not yet stored carries in Puvodni_oznaceni.
inline constexpr std::string_view kNovyKlic = "+-=+-=";

class TObecnyLesniPrvek : public TOwnerEntity {
    NBX_CLASS(TObecnyLesniPrvek, TOwnerEntity, "ELesObec")
public:
    TObecnyLesniPrvek();
    ~TObecnyLesniPrvek() override;

    WeakRef<TVlastnostiMN> VlastnostiMN;  // the mark list; also a child named "TVlastnostiMN"
    bool Zobrazovat = true;
    bool BylEditovan = false;
    std::string Puvodni_oznaceni;
    int32_t RId = 0;
    int32_t Vazba = 0;
    std::string Historie;

    // A placeholder: made by AktualniPrvekVzdy(N) of a set because a level had no current element (not published,
    // not stored, not copied). Untouched while nothing was written into it or below it; the save walks skip an
    // untouched placeholder with its subtree.
    bool VytvorenCtenim() const { return vytvorenCtenim_; }
    void OznacZaVytvorenyCtenim();
    bool isUntouchedPlaceholder();

    // Identity and state
    bool BylNoveVytvoren() const;
    bool BylEditovanNeboNoveVytvorenRekurz();
    void ZrusBylEditovanRekurz();

    // Virtual operations, in slot order
    virtual bool MaSmazany();
    virtual bool MaSmazanyRekurz();
    // The code list: a child whose class descends from "tciselnik" (the code-list classes live in a higher library;
    // they give the typed accessor).
    virtual TOwnerEntity* Ciselnik();
    virtual TOwnerEntity* ciselNebixOwnEnt();
    virtual TOwnerEntity* LHCOwnEnt();
    virtual TOwnerEntity* SeznamExportStandard();
    virtual TDruhZdroje DruhZdroje();
    virtual void VytvorVlastnosti();
    virtual TObecnyLesniPrvek* KopieJakoNovy();

    int32_t LHC_KODOwnEnt();
    TDruhZdroje VlastniDruhZdroje() const { return druhZdroje_; }

    void UvolniPrvkyTridy(const ClassInfo* cls);
    int32_t SumaPodleProperty(const std::string& property);
    std::string RetezecPodleProperty(const std::string& property, const std::string& separator);

    // Marks (keyed by property name)
    void ZajistiVlastnosti();
    TVlastnostiMN* SeznamVlastnosti();
    TColor BarvaProperty(std::string_view property);
    void NastavBarvuProperty(std::string_view property, TColor colour);
    int32_t ChybaProperty(std::string_view property);
    void NastavChybuProperty(std::string_view property, int32_t number);
    void VynulujBarvy();
    bool MaModrouBarvu();

    // Saves the element's subtree into a model file with N numbered backups; failures are shown, never raised.
    void UlozDoBloku(const std::string& fileName, int backups);

protected:
    // For the loaded forest unit's detection.
    void SetDruhZdroje(TDruhZdroje kind) { druhZdroje_ = kind; }
    // Appends the twelve nature-protection marks of the plot classes to the existing list.
    void DoplnOchranuPrirody();
    // Appends a mark list as a child without any of a set's add rules.
    void pripojSeznamVlastnosti(TVlastnostiMN* list);

private:
    TDruhZdroje druhZdroje_ = druh_zdroje::Neurceny;
    bool vytvorenCtenim_ = false;
    std::string jmenoPriVytvoreni_;
};

// The nearest owner of the class: all direct owners first, then each forest-element owner asked in turn. Called on
// no element it shows "cau".
TElement* OwnerDleTridy(TElement* element, const ClassInfo* cls);

namespace ELesObec {

void TypZmenyNaText(int type, std::string& text);
int TextNaTypZmeny(std::string_view text);

void PridejKdyzNeni(TStringList& list, const std::string& text);
void PridejHodnotuKdyzNeni(TStringList& list, const std::string& name, const std::string& value);
TStringListElement* StringListNaElement(const TStringList* list);
void JmenaVelkymiRekurz(TEntity* entity);

int32_t BarvaNaCislo(TColor colour);
TColor CisloNaBarvu(int32_t code);
bool JeModraBarva(TColor colour);
bool JeVypoctenaBarva(TColor colour);

// A mark set under a name that the element's mark list does not hold changes nothing, so a slip in the name shows
// nowhere. The watcher installed here (none by default; nullptr removes it) hears of every such name a colour or
// an error number is set under, so that the tests fail on it. Elements without a mark list are not asked about.
using HlidacZnacek = void (*)(TObecnyLesniPrvek& prvek, std::string_view jmeno);
void NastavHlidaceZnacek(HlidacZnacek hlidac);
// For code that looks a mark up by name on its own (a writer reading the mark a column stores): tells the watcher,
// when one is installed, of a name the element's mark list does not hold.
void OhlasNeznamouZnacku(TObecnyLesniPrvek& prvek, std::string_view jmeno);

// Loads a model file, preferring a newer twin "<stem>nn.<ext>"; the caller owns the element answered.
TElement* NactiZBloku(const std::string& fileName, bool report);

// File names beside a model file: `insert` goes before the last "." of the file-name part only.
std::string VedlejsiJmeno(std::string_view fileName, std::string_view insert);
// The sharing lock of a model file: the file name without its extension, then ".UZI".
std::string JmenoZamku(std::string_view fileName);

} // namespace ELesObec

void registerForestBaseClasses(TNebixClasses& registry);
void registerForestBaseClasses();  // into the global registry, once per process

} // namespace lhp
