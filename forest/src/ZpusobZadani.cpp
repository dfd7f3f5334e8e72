// Entry methods: which of a row's interdependent values the planner entered. In memory the hand-entered (aqua)
// marks carry them; the stored fields carry them between sessions.
#include "forest/LesniPrvky.h"
#include "forest/Znacky.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace lhp {

namespace {

// The stock marks in the order a later aqua mark overrides an earlier one when the method is stored.
struct StockMark {
    std::string_view property;
    TZpZadZas method;
};
constexpr std::array<StockMark, 5> kStockMarks{{{"DR_ZAS_HA", TZpZadZas::dleVsHA},
                                                {"DR_ZAS_CEL", TZpZadZas::dleVsCel},
                                                {"POCET_KMENU", TZpZadZas::DleKmenu},
                                                {"VYCETNI_ZAKLADNA", TZpZadZas::DleKrZak},
                                                {"ZAST", TZpZadZas::dleZast}}};

bool aqua(TObecnyLesniPrvek& element, std::string_view property) { return element.BarvaProperty(property) == clAqua; }

// The integer value of the digits of a text (0 when it has none).
int digitsValue(std::string_view text)
{
    int value = 0;
    for (char c : text)
        if (c >= '0' && c <= '9') value = std::min(value * 10 + (c - '0'), 1000);  // any large value is "not stated"
    return value;
}

bool inSelectionForest(TDrevina& row)
{
    TEtaz* etaz = row.OwnerEtaz();
    TPorostniSkupina* skupina = etaz ? etaz->OwnerPorostniSkupina() : nullptr;
    TPorost* porost = skupina ? skupina->OwnerPorost() : nullptr;
    return porost && porost->Vyb_Les == "A";
}

// The stock entry method of the stored text alone.
TZpZadZas storedMethodText(const std::string& text)
{
    const int value = digitsValue(text);
    return value <= 5 ? static_cast<TZpZadZas>(value) : TZpZadZas::dleNevim;
}

// The stock entry method as stored (the selection-forest rule first).
TZpZadZas storedStockMethod(TDrevina& row)
{
    if (inSelectionForest(row)) return TZpZadZas::dleVyb_LesSedlin;
    return storedMethodText(row.ZPZADZAS);
}

template <class F> void proKazdouEtaz(TOddeleni& odd, F f)
{
    for (TElement* d : odd.DilecMN()->Prvky()) {
        auto* dilec = as<TDilec>(d);
        if (!dilec) continue;
        for (TElement* p : dilec->PorostMN()->Prvky()) {
            auto* porost = as<TPorost>(p);
            if (!porost) continue;
            for (TElement* s : porost->PorostniSkupinaMN()->Prvky()) {
                auto* skupina = as<TPorostniSkupina>(s);
                if (!skupina) continue;
                for (TElement* e : skupina->EtazMN()->Prvky())
                    if (auto* etaz = as<TEtaz>(e)) f(*skupina, *etaz);
            }
        }
    }
}

template <class T, class F> void proKazdy(TLesniMnozina* set, F f)
{
    if (!set) return;
    for (TElement* e : set->Prvky())
        if (auto* row = as<T>(e)) f(*row);
}

// The method's number as text; one digit is written in place (a recomputation writes every row's).
void setCislo(std::string& text, int value)
{
    if (value >= 0 && value <= 9)
        text.assign(1, static_cast<char>('0' + value));
    else
        text = std::to_string(value);
}

} // namespace

TZpZadZas TDrevina::GetZpZadZasT() { return zpZadZas(inSelectionForest(*this)); }

TZpZadZas TDrevina::zpZadZas(bool vyberovyLes)
{
    if (vyberovyLes) return TZpZadZas::dleVyb_LesSedlin;
    static const NameList znacky{kStockMarks[0].property, kStockMarks[1].property, kStockMarks[2].property,
                                 kStockMarks[3].property, kStockMarks[4].property};
    if (const auto* barvy = barvyZasoby_.barvy(*this, znacky)) {
        // The marks read in the reverse of the order in which they are stored: the basal area first, the share last.
        for (int i = 3; i >= 0; --i)
            if ((*barvy)[static_cast<std::size_t>(i)] == clAqua) return kStockMarks[static_cast<std::size_t>(i)].method;
        return (*barvy)[4] == clAqua ? TZpZadZas::dleZast : TZpZadZas::dleNevim;
    }
    return storedMethodText(ZPZADZAS);
}

void TDrevina::SetZpZadZasT(TZpZadZas value) { setCislo(ZPZADZAS, static_cast<int>(value)); }

TZpZadTV TDrevina::GetZpZadTVT()
{
    std::string_view text = ZpZadTV;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return TZpZadTV::TVDleProc;
    if (value == 2) return TZpZadTV::TVDleHA;
    if (value == 3) return TZpZadTV::TVDleCEL;
    return TZpZadTV::TVDleProc;
}

void TDrevina::SetZpZadTVT(TZpZadTV value) { setCislo(ZpZadTV, static_cast<int>(value) + 1); }

void TOddeleni::NastavZpZadDleBarev()
{
    proKazdouEtaz(*this, [](TPorostniSkupina&, TEtaz& etaz) {
        TDrevinaMN* drevinaMN = etaz.DrevinaMN();
        if (drevinaMN->PocetPrvku() > 0 && aqua(etaz, "TO_P_PIM"))
            if (auto* first = as<TDrevina>(drevinaMN->Prvky().front())) first->ZpZadTO.assign(1, '2');
        proKazdy<TZalesneni>(etaz.ZalesneniMN(), [](TZalesneni& row) {
            if (aqua(row, "ZAL_DR_P")) row.ZpZadZal = 1;
            if (aqua(row, "ZAL_P_st")) row.ZpZadZal = 2;
        });
        proKazdy<TDrevina>(drevinaMN, [](TDrevina& row) {
            bool stock = false;
            TZpZadZas method{};
            for (const StockMark& m : kStockMarks)
                if (aqua(row, m.property)) {
                    method = m.method;
                    stock = true;
                }
            if (stock) row.SetZpZadZasT(method);
            bool thinning = false;
            TZpZadTV tv{};
            for (auto [property, value] : {std::pair{"N_ProcentoTV", TZpZadTV::TVDleProc},
                                           std::pair{"N_ObjemHaTV", TZpZadTV::TVDleHA},
                                           std::pair{"DR_TV", TZpZadTV::TVDleCEL}})
                if (aqua(row, property)) {
                    tv = value;
                    thinning = true;
                }
            if (thinning) row.SetZpZadTVT(tv);
        });
    });
}

bool TOddeleni::NastavBarvyDleZpZad()
{
    bool konflikt = false;
    proKazdouEtaz(*this, [&konflikt](TPorostniSkupina& skupina, TEtaz& etaz) {
        etaz.ZajistiVlastnosti();
        TDrevinaMN* drevinaMN = etaz.DrevinaMN();
        if (!etaz.MaModrouBarvu()) {
            const double plocha = skupina.GetPlocha();
            if (drevinaMN->PocetPrvku() > 0)
                if (auto* first = as<TDrevina>(drevinaMN->Prvky().front()); first && first->ZpZadTO == "2")
                    etaz.NastavBarvuProperty("TO_P_PIM", clAqua);
            if (etaz.TO_P == etaz.ETAZ_PS || etaz.TO_P == plocha) etaz.NastavBarvuProperty("TO_P_PIM", clInfoBk);
            const auto computed = [&](double value) {
                return value == etaz.ETAZ_PS || value == plocha || value < 0.001 ? clInfoBk : clAqua;
            };
            // The storey marks its thinned area under the property it is entered through.
            etaz.NastavBarvuProperty("TV_P_PIM", computed(etaz.TV_P));
            etaz.NastavBarvuProperty("PRO_P", computed(etaz.PRO_P));
            etaz.NastavBarvuProperty("ETAZ_PS", plocha != etaz.ETAZ_PS ? clAqua : clInfoBk);
            // Marks read back from the stored fields are no change: the next load reads them again, and a storey
            // marked edited here would have every untouched compartment offered for saving.
        }
        proKazdy<TZalesneni>(etaz.ZalesneniMN(), [&konflikt](TZalesneni& row) {
            row.ZajistiVlastnosti();
            if (row.MaModrouBarvu()) return;
            if (row.ZpZadZal == 1) {
                row.NastavBarvuProperty("ZAL_DR_P", clAqua);
                konflikt = konflikt || aqua(row, "ZAL_P_st");
            } else if (row.ZpZadZal == 2) {
                row.NastavBarvuProperty("ZAL_P_st", clAqua);
                konflikt = konflikt || aqua(row, "ZAL_DR_P");
            }
        });
        proKazdy<TDrevina>(drevinaMN, [&konflikt](TDrevina& row) {
            row.ZajistiVlastnosti();
            for (const StockMark& m : kStockMarks)
                if (aqua(row, m.property)) return;
            // The stored method: with the marks present and none of them aqua, reading the method through the
            // marks would always answer "not stated" and turn every stored method into the share.
            std::string_view marked = "ZAST";
            switch (storedStockMethod(row)) {
            case TZpZadZas::dleVsHA: marked = "DR_ZAS_HA"; break;
            case TZpZadZas::dleVsCel: marked = "DR_ZAS_CEL"; break;
            case TZpZadZas::DleKmenu: marked = "POCET_KMENU"; break;
            case TZpZadZas::DleKrZak: marked = "VYCETNI_ZAKLADNA"; break;
            default: break;
            }
            row.NastavBarvuProperty(marked, clAqua);
            for (const StockMark& m : kStockMarks)
                if (m.property != marked && aqua(row, m.property)) konflikt = true;
        });
    });
    return konflikt;
}

} // namespace lhp
