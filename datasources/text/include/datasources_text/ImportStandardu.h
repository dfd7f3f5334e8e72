#pragma once
// The exchange-standard rows into the stand tree: each column of a row is handled by its name, first in a pass
// that selects (or creates) the elements the row's keys name and fills the unit's header, then in a pass that
// fills the values of the elements the first pass made current. Also the code lists and owners that come with
// the standard.
#include "framework/Tools.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lhp {
class TLHC;
class TLesniMnozina;
class TOddeleni;
class TDilec;
class TPorost;
class TPorostniSkupina;
class TEtaz;
class TDrevina;
} // namespace lhp

namespace lhp::datasources {

class TPrenasecZeStandarduData;

class TImportStandardPP_FST : public TRecursor {
    NBX_CLASS(TImportStandardPP_FST, TRecursor, "Standard")
public:
    TImportStandardPP_FST();
    ~TImportStandardPP_FST() override;

    // The unit header and stand tree the rows go into.
    void NastavLHC(TLHC* lhc);

    // ---- published ----
    std::string Oddelovac;
    std::string JmenoTextFile;  // "PP.FST" ("PSK.FST" is read as it), "BZL.FST", "JP.FST" or "LHC.FST"
    std::string PUVOD_DAT_PP;
    bool Nastavuj = true;
    bool NevytvaretNoveOddeleni = false;
    // The key columns of JP.FST also take the owner (the IS 97 edition).
    bool MajitelZJP = false;

    // One pass over the reader's current row, every column in header order; the handlers are found once per
    // reader header. An integer column that is no integer raises EConvertError; what went before it stays.
    void ZpracujRadek(TPrenasecZeStandarduData& reader);

    // The framework's walk: the reader, its header carrier and each column element.
    bool GoInside(TElement* element) override;
    bool VisitBefore(TElement* element) override;
    void Visit(TElement* element) override;

    // A column's value last converted, and what it converted to: rows repeat the values of their stand.
    struct Prevedeno {
        std::string zdroj;
        std::variant<int32_t, double, std::string> hodnota;
        bool platne = false;
    };
    // A column's property of the class last written: looked up by name once per class, not per row.
    struct PropCache {
        const ClassInfo* trida = nullptr;
        const PropInfo* info = nullptr;
    };

private:
    void sloupec(TLHC& lhc, int handler, const std::string& value);
    // The column's value converted as its handler converts (kept while the text repeats).
    const std::variant<int32_t, double, std::string>& prevod(int handler, uint8_t druh, const std::string& value);
    void obnovSoubor();
    // The unit's current stand, stand group and storey as the header's "Vzdy" walk finds them, kept while no set's
    // current element changed and no object was destroyed: the value columns of a row write into the same ones.
    // A key column (sub-compartment .. storey) whose text selected the set's current element and was taken by it:
    // most rows repeat their stand's keys, and a row repeating that text while the element is still current, with
    // the name and key it had then, in a set whose entries did not change, selects it again and changes nothing.
    // (Another element of the set cannot have taken that name meanwhile: the key setters refuse a key held.)
    struct Klic {
        std::string text;
        const TElement* prvek = nullptr;
        const TLesniMnozina* set = nullptr;
        uint64_t zniceno = 0;  // objects destroyed so far then
        uint64_t verze = 0;    // of the set's entries
        std::string jmeno;   // the element's name
        std::string pole;    // and its key
    };
    struct Retez {
        uint64_t zmeny = UINT64_MAX;
        uint64_t zniceno = UINT64_MAX;
        TOddeleni* odd = nullptr;
        TDilec* dil = nullptr;
        TPorost* por = nullptr;
        TPorostniSkupina* psk = nullptr;
        TEtaz* etaz = nullptr;
        TDrevina* drevina = nullptr;  // the storey's current species, none included once known
        bool drevinaZnama = false;
        Klic klice[4];  // DIL, POR, PSK, ETAZ; forgotten with the chain
    };
    void overRetez();
    void ulozRetez();
    // After a key column made a new current element at `uroven` (1 compartment .. 5 storey, 6 species), the
    // levels of the chain above it stay as they were unless something was destroyed or a key refused meanwhile (a
    // message may have let other code run); the level and those below are walked again.
    struct Stav {
        uint64_t zniceno;
        uint64_t odmitnuto;
    };
    Stav stavRetezu() const;
    void ponechRetezNad(int uroven, const Stav& pred);
    // Whether `v` repeats the key of level `uroven` (2 sub-compartment .. 5 storey) kept for `aktualni`, the current
    // element of its set, whose key field now reads `pole`.
    bool opakujeKlic(int uroven, const TElement* aktualni, const std::string& v, const std::string& pole) const;
    // After the key column of `uroven` ran its full course: its text is kept when the set's current element took it
    // (its key field reads `pole`) and nothing was refused or destroyed meanwhile.
    void zapamatujKlic(int uroven, const TLesniMnozina& set, const std::string& v, const Stav& pred,
                       const std::string* pole);
    TOddeleni* oddeleniVzdy(TLHC& lhc);
    TDilec* dilecVzdy(TLHC& lhc);
    TPorost* porostVzdy(TLHC& lhc);
    TPorostniSkupina* skupinaVzdy(TLHC& lhc);
    TEtaz* etazVzdy(TLHC& lhc);
    TDrevina* drevina(TLHC& lhc);
    std::vector<int> handlery(TPrenasecZeStandarduData& reader, bool nastavuj);
    // The stand's categories as a row's KATEGORIE column left them: each element of the set with its name and
    // category. A row repeating the text finds them so when nothing changed them, and writing it again would not.
    struct Kategorie {
        const TLesniMnozina* set = nullptr;
        uint64_t verze = 0;
        uint64_t zniceno = UINT64_MAX;
        std::string text, oddelovac;
        struct Prvek {
            const TElement* prvek;
            std::string jmeno, kategorie;
        };
        std::vector<Prvek> prvky;
    };
    bool kategorieBezeZmeny(const TLesniMnozina& set, const std::string& v) const;
    void zapamatujKategorie(const TLesniMnozina& set, const std::string& v);

    WeakRef<TLHC> lhc_;
    const TPrenasecZeStandarduData* cachedFor_ = nullptr;
    std::vector<int> klicove_;
    std::vector<int> hodnotove_;
    std::vector<PropCache> vlastnosti_;  // by handler: the key columns, the value columns, then MZDs
    std::vector<Prevedeno> prevody_;     // by handler as vlastnosti_
    std::string souborPro_;              // the JmenoTextFile soubor_ was taken from
    std::string soubor_;                 // its upper-cased name, "PSK.FST" read as "PP.FST"
    Retez retez_;
    Kategorie kategorie_;
    PropValue zapisovana_;  // a value on its way into a property
};

// Fills a code-list set from a code-list file: one element per row named by its row number, each column into the
// published property of that name (case ignored), the value taken from code page 852.
void NactiCiselnikZeStandardu(const std::string& fileName, TLesniMnozina& set);
// Fills the owner set from Maj.FST: column X into the property X + "_C".
void NactiMajetkyZeStandardu(const std::string& fileName, TLesniMnozina& owners);

} // namespace lhp::datasources
