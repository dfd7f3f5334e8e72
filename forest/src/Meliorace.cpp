// Soil-improving and stabilising species (MZD) of a storey: which afforestation species count, which the
// storey's management set lists, and the share it requires. The data set's table decides; when it has no usable
// rows, the built-in table of the code lists does.
#include <memory>
#include <string>
#include <vector>

#include "codelists/mat1.h"
#include "codelists/vrattab.h"
#include "codelists_model/Ciselnik.h"
#include "codelists_model/Context.h"
#include "codelists_model/Lookups.h"
#include "forest/LesniPrvky.h"
#include "forest/Prepinace.h"
#include "platform/text.h"
#include "tables/cursor.h"

namespace lhp {

namespace {

struct RadekMel {
    int32_t hs = 0;
    std::string lt;
    std::vector<std::string> dreviny;  // Mel_dr1 ... Mel_dr10, upper-cased without blanks
    int32_t mzd = 0;
};

std::string kodDreviny(const std::string& kod) { return text::toUpperAscii(mat1::RemoveBlanks(kod)); }

// The rows of the soil-improving table whose first species is a code (AAA to ZZZ), read once per computation
// through a cursor of their own: the table's shared cursor keeps whatever range and row another user left it on.
std::vector<RadekMel> radkyMel(TObecnyLesniPrvek* e)
{
    std::vector<RadekMel> radky;
    codelists::tciselnik* c = codelists::ciselnikOf(*e);
    const int slot = codelists::tableSlot("TB_Mel_Drev");
    codelists::TTable* t = c != nullptr && slot >= 0 ? c->Table(slot) : nullptr;
    std::unique_ptr<tables::Cursor> kurzor = Lescisel::OwnCursor(t);
    if (kurzor == nullptr) return radky;
    tables::Cursor& k = *kurzor;
    for (k.first(); !k.eof(); k.next()) {
        RadekMel r;
        r.hs = k.fieldByName("Cislo_HS").asInteger();
        r.lt = k.fieldByName("LT").asString();
        for (int i = 1; i <= 10; ++i) {
            tables::Field* f = k.findField("Mel_dr" + std::to_string(i));
            r.dreviny.push_back(f != nullptr ? kodDreviny(f->asString()) : std::string());
        }
        r.mzd = k.fieldByName("MZD").asInteger();
        if (r.dreviny[0] >= "AAA" && r.dreviny[0] <= "ZZZ") radky.push_back(std::move(r));
    }
    return radky;
}

// The three passes over a management set's rows: the group's forest type, its first two characters and a
// blank, then the rows for any forest type.
bool vPruchodu(const RadekMel& r, int pruchod, const std::string& lt)
{
    switch (pruchod) {
    case 1: return r.lt.find(lt) != std::string::npos;
    case 2: return r.lt.find(lt.substr(0, 2) + " ") != std::string::npos;
    default: {
        const std::string bez = mat1::RemoveBlanks(r.lt);
        return bez.empty() || bez == "X";
    }
    }
}

std::vector<const RadekMel*> radkyPruchodu(const std::vector<RadekMel>& radky, int32_t hs, int pruchod,
                                           const std::string& lt)
{
    std::vector<const RadekMel*> t;
    for (const RadekMel& r : radky) {
        if (r.hs == hs && vPruchodu(r, pruchod, lt)) t.push_back(&r);
    }
    return t;
}

std::string ltSkupiny(TEtaz* etaz)
{
    TPorostniSkupina* s = etaz != nullptr ? etaz->OwnerPorostniSkupina() : nullptr;
    return s != nullptr ? s->LT : std::string();
}

bool vRozsahu(const std::vector<RadekMel>& radky, int32_t od, int32_t po)
{
    for (const RadekMel& r : radky) {
        if (r.hs >= od && r.hs <= po) return true;
    }
    return false;
}

// Whether an afforestation row's species counts for its storey, over the table's rows read by the caller.
bool jeMelioracni(TZalesneni& z, const std::vector<RadekMel>& radky)
{
    TEtaz* etaz = z.OwnerEtaz();
    const std::string lt = ltSkupiny(etaz);
    if (!vRozsahu(radky, -1, 1000)) {
        const std::string hlavni = etaz != nullptr ? etaz->GetDrevinaSMaxZast() : std::string("xxx");
        return codelists::context().mzd().IsMzdSpecies(z.FZAL_DR, lt, hlavni);
    }
    const std::string druh = kodDreviny(z.FZAL_DR);
    const int32_t hs = etaz != nullptr ? etaz->HS : 0;
    for (int pruchod = 1; pruchod <= 3; ++pruchod) {
        const std::vector<const RadekMel*> nalezene = radkyPruchodu(radky, hs, pruchod, lt);
        if (nalezene.empty()) continue;
        for (const RadekMel* r : nalezene) {
            for (const std::string& d : r->dreviny) {
                if (!d.empty() && d == druh) return true;
            }
        }
        return false;
    }
    return false;
}

}  // namespace

bool TZalesneni::GetZAL_DRjeMelioracni() { return jeMelioracni(*this, radkyMel(this)); }

std::string TEtaz::GetVsechnyMZDr()
{
    const std::vector<RadekMel> radky = radkyMel(this);
    const std::string lt = ltSkupiny(this);
    std::string t;
    for (int pruchod = 1; pruchod <= 3; ++pruchod) {
        for (const RadekMel* r : radkyPruchodu(radky, HS, pruchod, lt)) {
            for (const std::string& d : r->dreviny) {
                if (d.empty()) continue;
                if (!t.empty()) t += ",";
                t += d;
            }
        }
    }
    return t;
}

// The share the management set requires; the last matching row of the first pass that matches wins.
int32_t TEtaz::GetMZDDleHS()
{
    const std::vector<RadekMel> radky = radkyMel(this);
    const std::string lt = ltSkupiny(this);
    if (!vRozsahu(radky, -10000, 10000)) {
        const std::string hlavni = GetDrevinaSMaxZast();
        if (hlavni == "xxx" && HS == 0) return 0;
        std::string dreviny;
        int procento = -1;
        codelists::context().mzd().MzdByLtAndSpecies(lt, hlavni, dreviny, procento);
        return procento;
    }
    int32_t vysledek = 999;
    for (int pruchod = 1; pruchod <= 3 && vysledek == 999; ++pruchod) {
        for (const RadekMel* r : radkyPruchodu(radky, HS, pruchod, lt)) vysledek = r->mzd;
    }
    if (vysledek == 999 && !forest::switches().UkladatMZD999) return 0;
    return vysledek;
}

int32_t TEtaz::GetMZDzeZales()
{
    const std::vector<TElement*> zalesneni = ZalesneniMN()->Prvky();
    if (zalesneni.empty()) return 100;
    const std::vector<RadekMel> radky = radkyMel(this);
    int32_t soucet = 0;
    for (TElement* e : zalesneni) {
        auto* z = as<TZalesneni>(e);
        if (z != nullptr && jeMelioracni(*z, radky)) soucet += z->ZAL_DR_P;
    }
    return soucet;
}

}  // namespace lhp
