#pragma once
// Property marks (one small element per marked property, in a list that is a child of the element it marks) and
// the column layouts of the data-entry grids.
#include <cstdint>
#include <string>

#include "forest_base/LesniMnozina.h"

namespace lhp {

// One mark: where a value came from, as a colour, and an error number the grid draws in a red corner.
class TVlastnosti : public TOwnerEntity {
    NBX_CLASS(TVlastnosti, TOwnerEntity, "ELesObec")
public:
    TColor GetUklBarva() const { return FUklBarva; }
    void SetUklBarva(TColor colour);
    int32_t Chyba = 0;
    int32_t barva_cis() const;

private:
    TColor FUklBarva = clInfoBk;  // written only by SetUklBarva, which counts the change
};

// The mark list: prefix "VLAS"; the mark of property P is "VLAS P". Never named, so it answers "TVlastnostiMN".
class TVlastnostiMN : public TLesniMnozina {
    NBX_CLASS(TVlastnostiMN, TLesniMnozina, "ELesObec")
public:
    TVlastnostiMN();
    ~TVlastnostiMN() override;

    // Changes with every change that can change the colour a mark look-up answers in any mark list: a colour, a
    // mark added, removed or moved, a listed element renamed, a mark list freed. What was read from a mark list
    // while this stayed the same is still what the list says (a prefix written by name counts as a change).
    static uint64_t StavZnacek();
    void SetPredponaName(const std::string& prefix) override;
};

enum class TPoziceTisku : uint8_t { naLevo, naPravo, uprostred };

// One grid column. Readers and writers are static and tolerate no column.
class TVlastnostiSloupcu : public TOwnerEntity {
    NBX_CLASS(TVlastnostiSloupcu, TOwnerEntity, "ELesObec")
public:
    std::string Popis;
    std::string JmenoProperty;
    int32_t Poradi = 0;
    int32_t IndexProperty = 0;
    int32_t Sirka = 0;
    bool Viditelny = false;
    TPoziceTisku PoziceTisku = TPoziceTisku::naLevo;
    int32_t PocetZnaku = 0;
    char TypPolozky = '\0';
    int32_t DesMista = 0;

    static std::string GetPopis(const TVlastnostiSloupcu* col);
    static void SetPopis(TVlastnostiSloupcu* col, const std::string& text);
    static std::string GetJmenoProperty(const TVlastnostiSloupcu* col);
    static void SetJmenoProperty(TVlastnostiSloupcu* col, const std::string& text);
    static int32_t GetPoradi(const TVlastnostiSloupcu* col);
    static void SetPoradi(TVlastnostiSloupcu* col, int32_t value);
    static int32_t GetIndexProperty(const TVlastnostiSloupcu* col);
    static void SetIndexProperty(TVlastnostiSloupcu* col, int32_t value);
    static int32_t GetSirka(const TVlastnostiSloupcu* col);
    static void SetSirka(TVlastnostiSloupcu* col, int32_t value);
    static bool GetViditelny(const TVlastnostiSloupcu* col);
    static void SetViditelny(TVlastnostiSloupcu* col, bool value);
    static TPoziceTisku GetPoziceTisku(const TVlastnostiSloupcu* col);
    static void SetPoziceTisku(TVlastnostiSloupcu* col, TPoziceTisku value);
    static int32_t GetPocetZnaku(const TVlastnostiSloupcu* col);
    static void SetPocetZnaku(TVlastnostiSloupcu* col, int32_t value);
    static char GetTypPolozky(const TVlastnostiSloupcu* col);
    static void SetTypPolozky(TVlastnostiSloupcu* col, char value);
    static int32_t GetDesMista(const TVlastnostiSloupcu* col);
    static void SetDesMista(TVlastnostiSloupcu* col, int32_t value);
};

// The columns of one grid: prefix "SLOUP".
class TVlastnostiSloupcuMN : public TLesniMnozina {
    NBX_CLASS(TVlastnostiSloupcuMN, TLesniMnozina, "ELesObec")
public:
    TVlastnostiSloupcuMN();
    int32_t PocetViditelnych = 0;

    // One visible column per property the class adds after the framework's "LastIndex".
    void CreateZTridy(const ClassInfo* cls);
    void PrecislujViditelne();
};

} // namespace lhp
