// Computed columns of the flattened row: the work-record key, owner-name pieces, special-status flags, the full
// group designation, mark codes and damage sums over a storey. All read only, all resolved afresh on every read.
#include "forest/LHCPrezCele.h"

#include <string>

#include "platform/errors.h"
#include "platform/numbers.h"

namespace lhp {

namespace {

// A piece of a text field's width (255 bytes) of the owner name; pieces past the text's end are empty.
std::string kus(const std::string& jmeno, std::size_t poradi)
{
    // Splits the name into pieces of 255 bytes. For example, a 300-byte name gives bytes 0–254 as
    // piece 0, 45 bytes as piece 1, and an empty piece 2.
    constexpr std::size_t sirka = 255;
    const std::size_t od = poradi * sirka;
    return od < jmeno.size() ? jmeno.substr(od, sirka) : std::string();
}

int32_t kodZnacky(TObecnyLesniPrvek* prvek, std::string_view vlastnost)
{
    // A null element gives -1. Otherwise the property's colour is turned into a number.
    return prvek ? ELesObec::BarvaNaCislo(prvek->BarvaProperty(vlastnost)) : -1;
}

int32_t soucin(int32_t a, int32_t b)
{
    int32_t out = 0;
    // The builtin reports overflow, and the code throws EIntOverflow instead of letting the
    // product wrap.
    if (__builtin_mul_overflow(a, b, &out)) throw EIntOverflow("Integer overflow");
    return out;
}

template <class Druh> double soucetStupnu(TEtaz* etaz, Druh bereSe)
{
    // Adds POSKOZ_R × ZAST / 100 for each damage of each species in the storey whose kind passes
    // bereSe. For example, R 40 and ZAST 30 add 1200 / 100 = 12.0.
    double s = 0.0;
    for (TElement* e : etaz->DrevinaMN()->Prvky()) {
        auto* drevina = as<TDrevina>(e);
        if (!drevina) continue;
        for (TElement* p : drevina->PoskozeniMN()->Prvky())
            if (auto* poskozeni = as<TPoskozeni>(p); poskozeni && bereSe(poskozeni->POSKOZ_D))
                s += soucin(poskozeni->POSKOZ_R, drevina->ZAST) / 100.0;
    }
    return s;
}

bool maDruh(TDrevina* drevina, int32_t druh)
{
    for (TElement* p : drevina->PoskozeniMN()->Prvky())
        if (auto* poskozeni = as<TPoskozeni>(p); poskozeni && poskozeni->POSKOZ_D == druh) return true;
    return false;
}

} // namespace

std::string TLHCPrezCele::GetZkrUznDr()
{
    lhc();
    return "nil";
}

std::string TLHCPrezCele::GetOddDilPorPskEtMinus()
{
    // The compartment number is padded on the left with '-' to four characters, so 7 becomes
    // "---7" and 12345 stays as it is. The other parts are appended unchanged.
    std::string klic = std::to_string(oddeleni()->ODD);
    if (klic.size() < 4) klic.insert(0, 4 - klic.size(), '-');
    klic += dilec()->DIL;
    klic += porost()->POR;
    klic += skupina()->PSK;
    klic += etaz()->ETAZ;
    return klic;
}

std::string TLHCPrezCele::GetMAJ_NAZ1() { return kus(porost()->GetMAJ_NAZ(), 0); }
std::string TLHCPrezCele::GetMAJ_NAZ2() { return kus(porost()->GetMAJ_NAZ(), 1); }
std::string TLHCPrezCele::GetMAJ_NAZ3() { return kus(porost()->GetMAJ_NAZ(), 2); }

bool TLHCPrezCele::ExistujeZVL_ST(int32_t k)
{
    return porost()->ZvlStMN()->ExistujePodleHodnotyProperty("ZVL_STATUT", std::to_string(k));
}

std::string TLHCPrezCele::GetPSK_CELEOZNACENI()
{
    TPorostniSkupina* s = skupina();
    // Drops the first four characters and every space. For example, "AB 12C" + "1" gives "2C1".
    const std::string cele = dilec()->GetCeleOznaceni() + s->PSK;
    std::string out;
    for (std::size_t i = 4; i < cele.size(); ++i)
        if (cele[i] != ' ') out += cele[i];
    return out;
}

int32_t TLHCPrezCele::GetMAJ_KOD_BAR() { return kodZnacky(porost(), "MAJ_KOD"); }
int32_t TLHCPrezCele::GetHOSP_ZP_BAR() { return kodZnacky(skupina(), "HOSP_ZP"); }
int32_t TLHCPrezCele::GetETAZ_PS_BAR() { return kodZnacky(etaz(), "ETAZ_PS"); }
int32_t TLHCPrezCele::GetMZDs_BAR() { return kodZnacky(etaz(), "MZDs"); }
int32_t TLHCPrezCele::GetZAL_P_st_BAR() { return kodZnacky(zalesneniKdyzJe(), "ZAL_P_st"); }

int32_t TLHCPrezCele::GetAlesponJednoZAL_P_st_BAR()
{
    for (TElement* e : etaz()->ZalesneniMN()->Prvky())
        if (kodZnacky(as<TZalesneni>(e), "ZAL_P_st") == 5) return 5;
    return 0;
}

int32_t TLHCPrezCele::GetPOSKOZ_R26()
{
    // Answers 0 when the stand has no groups or the storey has no species.
    if (porost()->PorostniSkupinaMN()->PocetPrvku() == 0) return 0;
    if (etaz()->DrevinaMN()->PocetPrvku() == 0) return 0;
    int32_t stupen = 0;
    for (TElement* p : drevina()->PoskozeniMN()->Prvky())
        if (auto* poskozeni = as<TPoskozeni>(p); poskozeni && poskozeni->POSKOZ_D == 26) stupen = poskozeni->POSKOZ_R;
    return stupen;
}

int32_t TLHCPrezCele::GetPOSKOZ_R26ZaEtaz()
{
    if (porost()->PorostniSkupinaMN()->PocetPrvku() == 0) return 0;
    TEtaz* e = etaz();
    if (e->DrevinaMN()->PocetPrvku() == 0) return 0;
    return num::roundHalfEven(soucetStupnu(e, [](int32_t druh) { return druh == 26; }));
}

int32_t TLHCPrezCele::GetPOSKOZ_R26_17ZaEtaz()
{
    if (porost()->PorostniSkupinaMN()->PocetPrvku() == 0) return 0;
    TEtaz* e = etaz();
    if (e->DrevinaMN()->PocetPrvku() == 0) return 0;
    return num::roundHalfEven(soucetStupnu(e, [](int32_t druh) { return druh == 26 || druh == 17; }));
}

int32_t TLHCPrezCele::GetPOSKOZ_RZaEtaz()
{
    if (porost()->PorostniSkupinaMN()->PocetPrvku() == 0) return 0;
    TEtaz* e = etaz();
    if (e->DrevinaMN()->PocetPrvku() == 0) return 0;
    // The kind to sum comes from the current damage record. With none, the answer is 0.
    TPoskozeni* aktualni = poskozeniKdyzJe();
    if (!aktualni) return 0;
    const int32_t druh = aktualni->POSKOZ_D;
    // Reported on the first species row that carries the kind only.
    const auto radky = e->DrevinaMN()->Prvky();
    const TElement* aktualniRadek = e->DrevinaMN()->AktualniPrvek();
    for (TElement* r : radky) {
        // An earlier species row with the same kind gives 0, so the total appears on one row only.
        // If the current row is not in the list, every row is checked.
        if (r == aktualniRadek) break;
        if (auto* d = as<TDrevina>(r); d && maDruh(d, druh)) return 0;
    }
    double s = 0.0;
    for (TElement* r : radky) {
        auto* d = as<TDrevina>(r);
        if (!d) continue;
        for (TElement* x : d->PoskozeniMN()->Prvky())
            if (auto* poskozeni = as<TPoskozeni>(x); poskozeni && poskozeni->POSKOZ_D == druh)
                s += (poskozeni->POSKOZ_R / 100.0) * (d->ZAST / 100.0);
    }
    return num::roundHalfEven(s * 100.0);
}

} // namespace lhp
