/*
 * Holds mark properties (a colour) and column layouts. A file-wide counter, zmenyZnacek, rises on
 * a real colour change, on a real prefix change of a mark list and on each destroyed mark list.
 * Each list also hands it to CountListChangesIn, and StavZnacek adds listedRenameCount(), so
 * comparing two readings reveals a change. The static column accessors accept null and return
 * fallbacks. Column lists are built from the published properties of a class that come after
 * LastIndex, then renumbered by visibility.
 */
#include "forest_base/Vlastnosti.h"

#include <memory>

#include "framework/reflect_builder.h"

namespace lhp {

namespace {
// Colour changes, changes of the mark lists' entries and freed mark lists, in any mark list.
uint64_t zmenyZnacek = 0;
} // namespace

// Derived from FUklBarva through ELesObec::BarvaNaCislo; published read-only and not stored.
int32_t TVlastnosti::barva_cis() const { return ELesObec::BarvaNaCislo(FUklBarva); }

void TVlastnosti::SetUklBarva(TColor colour)
{
    // An unchanged colour leaves the counter alone, so StavZnacek moves only on a real change.
    if (colour == FUklBarva) return;
    FUklBarva = colour;
    ++zmenyZnacek;
}

TVlastnostiMN::TVlastnostiMN()
{
    TridaPrvku = &TVlastnosti::staticClassInfo();
    PredponaName = "VLAS";
    CountListChangesIn(&zmenyZnacek);
}

// A destroyed list counts as a change, so readers holding an old StavZnacek see a difference.
TVlastnostiMN::~TVlastnostiMN() { ++zmenyZnacek; }

void TVlastnostiMN::SetPredponaName(const std::string& prefix)
{
    if (prefix == PredponaName) return;
    TLesniMnozina::SetPredponaName(prefix);
    ++zmenyZnacek;
}

// Only equality of two readings matters; the absolute value carries no meaning.
uint64_t TVlastnostiMN::StavZnacek() { return zmenyZnacek + listedRenameCount(); }

// ---- column readers and writers: a missing column reads "neni", -1 or false and takes no value

std::string TVlastnostiSloupcu::GetPopis(const TVlastnostiSloupcu* col) { return col ? col->Popis : "neni"; }
void TVlastnostiSloupcu::SetPopis(TVlastnostiSloupcu* col, const std::string& text)
{
    if (col) col->Popis = text;
}
std::string TVlastnostiSloupcu::GetJmenoProperty(const TVlastnostiSloupcu* col)
{
    return col ? col->JmenoProperty : "neni";
}
void TVlastnostiSloupcu::SetJmenoProperty(TVlastnostiSloupcu* col, const std::string& text)
{
    if (col) col->JmenoProperty = text;
}
int32_t TVlastnostiSloupcu::GetPoradi(const TVlastnostiSloupcu* col) { return col ? col->Poradi : -1; }
void TVlastnostiSloupcu::SetPoradi(TVlastnostiSloupcu* col, int32_t value)
{
    if (col) col->Poradi = value;
}
int32_t TVlastnostiSloupcu::GetIndexProperty(const TVlastnostiSloupcu* col) { return col ? col->IndexProperty : -1; }
void TVlastnostiSloupcu::SetIndexProperty(TVlastnostiSloupcu* col, int32_t value)
{
    if (col) col->IndexProperty = value;
}
int32_t TVlastnostiSloupcu::GetSirka(const TVlastnostiSloupcu* col) { return col ? col->Sirka : -1; }
void TVlastnostiSloupcu::SetSirka(TVlastnostiSloupcu* col, int32_t value)
{
    if (col) col->Sirka = value;
}
bool TVlastnostiSloupcu::GetViditelny(const TVlastnostiSloupcu* col) { return col && col->Viditelny; }
void TVlastnostiSloupcu::SetViditelny(TVlastnostiSloupcu* col, bool value)
{
    if (col) col->Viditelny = value;
}
// A null column reads as naLevo.
TPoziceTisku TVlastnostiSloupcu::GetPoziceTisku(const TVlastnostiSloupcu* col)
{
    return col ? col->PoziceTisku : TPoziceTisku::naLevo;
}
void TVlastnostiSloupcu::SetPoziceTisku(TVlastnostiSloupcu* col, TPoziceTisku value)
{
    if (col) col->PoziceTisku = value;
}
int32_t TVlastnostiSloupcu::GetPocetZnaku(const TVlastnostiSloupcu* col) { return col ? col->PocetZnaku : -1; }
void TVlastnostiSloupcu::SetPocetZnaku(TVlastnostiSloupcu* col, int32_t value)
{
    if (col) col->PocetZnaku = value;
}
// A null column reads as '\0'.
char TVlastnostiSloupcu::GetTypPolozky(const TVlastnostiSloupcu* col) { return col ? col->TypPolozky : '\0'; }
void TVlastnostiSloupcu::SetTypPolozky(TVlastnostiSloupcu* col, char value)
{
    if (col) col->TypPolozky = value;
}
int32_t TVlastnostiSloupcu::GetDesMista(const TVlastnostiSloupcu* col) { return col ? col->DesMista : -1; }
void TVlastnostiSloupcu::SetDesMista(TVlastnostiSloupcu* col, int32_t value)
{
    if (col) col->DesMista = value;
}

// ---- column layouts

TVlastnostiSloupcuMN::TVlastnostiSloupcuMN()
{
    TridaPrvku = &TVlastnostiSloupcu::staticClassInfo();
    PredponaName = "SLOUP";
}

// Example: with LastIndex at property 5 and 9 properties, the columns cover properties 6, 7 and 8,
// with Poradi 0, 1, 2, width 80 and all visible. Without LastIndex, start equals propCount and no
// column is made.
void TVlastnostiSloupcuMN::CreateZTridy(const ClassInfo* cls)
{
    if (!cls) return;
    // A temporary instance, as the columns describe what an instance publishes.
    std::unique_ptr<TPersistent> instance(cls->create());
    if (!instance) return;
    const ClassInfo& info = instance->classInfo();
    const int last = info.indexOfProp("LastIndex");
    const int start = last < 0 ? info.propCount() : last + 1;
    int32_t poradi = 0;
    for (int i = start; i < info.propCount(); ++i) {
        const std::string& name = info.prop(i)->name;
        NovyPrvekVzdy(name);
        auto* col = as<TVlastnostiSloupcu>(AktualniPrvek());
        // A new element that is not a column is skipped, and its number in Poradi is not used up.
        if (!col) continue;
        col->Popis = name;
        col->JmenoProperty = name;
        col->Poradi = poradi++;
        col->IndexProperty = i;
        col->Sirka = 80;
        col->Viditelny = true;
    }
}

void TVlastnostiSloupcuMN::PrecislujViditelne()
{
    int32_t n = 0;
    for (TElement* e : Prvky()) {
        // Relies on every element being a column, the class set in TridaPrvku.
        auto* col = static_cast<TVlastnostiSloupcu*>(e);
        // Visible, hidden, visible gives Poradi 0, -1, 1 and PocetViditelnych 2.
        col->Poradi = col->Viditelny ? n++ : -1;
    }
    PocetViditelnych = n;
}

NBX_PROPERTIES(TVlastnosti, p)
{
    p.prop("UklBarva", &TVlastnosti::GetUklBarva, &TVlastnosti::SetUklBarva).typeName("TColor");
    p.readOnly("barva_cis", &TVlastnosti::barva_cis).stored(false);
}
NBX_PROPERTIES(TVlastnostiMN, p) {}
NBX_PROPERTIES(TVlastnostiSloupcu, p) {}
NBX_PROPERTIES(TVlastnostiSloupcuMN, p) {}

} // namespace lhp
