// Commands of the flattened row that compute values of the current storey and its species rows or propose its
// interventions, and the thinning percentage from the data set's thinning table.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "codelists/mat1.h"
#include "codelists_model/CiselNebix.h"
#include "codelists_model/CodeListSets.h"
#include "codelists_model/RurMatrix.h"
#include "forest/Aritmetika.h"
#include "forest/LHCPrezCele.h"
#include "forest/LesniPrvky.h"
#include "forest/Podminky.h"
#include "forest/Prepinace.h"
#include "forest/Probirky.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace lhp {

using namespace lhp::literals;

namespace {

// Collects the storey's species rows in list order, skipping elements that are not TDrevina; a
// null storey gives an empty list, so callers can loop over the result without checking the storey
// first.
std::vector<TDrevina*> drevinyNavrhu(TEtaz* etaz)
{
    std::vector<TDrevina*> radky;
    if (etaz == nullptr) return radky;
    for (TElement* e : etaz->DrevinaMN()->Prvky())
        if (auto* d = as<TDrevina>(e)) radky.push_back(d);
    return radky;
}

// The code treats a blue mark as a value the planner entered by hand, as the messages further down
// say, and it uses this test to decide which values a command may overwrite.
bool modraNavrhu(TObecnyLesniPrvek* e, const char* vlastnost)
{
    return ELesObec::JeModraBarva(e->BarvaProperty(vlastnost));
}

// Marks become computed only where the element keeps marks.
void spocitane(TObecnyLesniPrvek* e, std::initializer_list<const char*> vlastnosti)
{
    if (e->SeznamVlastnosti() == nullptr) return;
    // Each listed property gets the computed (clInfoBk) colour.
    for (const char* v : vlastnosti) e->NastavBarvuProperty(v, clInfoBk);
}

// Every proposal in this file rounds through this one function, so values computed in different
// commands round the same way.
int32_t zaokrouhliNavrh(double x) { return num::roundHalfEven(x); }

// The management-set row of the number, made current in its list; none without code lists or such a row.
codelists::TCisHs* radekHS(TLesniPrvek* prvek, int32_t hs)
{
    codelists::TCiselNebix* c = prvek->GetciselNebix();
    codelists::TCisHsMN* mn = c ? c->CisHsMN() : nullptr;
    if (mn == nullptr) return nullptr;
    for (TElement* e : mn->Prvky())
        if (auto* r = as<codelists::TCisHs>(e); r != nullptr && r->CISLO_HS == hs) {
            // Side effect: the matching row becomes the list's current element, and the first row
            // with the number wins.
            mn->SetAktualniPrvek(r);
            return r;
        }
    return nullptr;
}

// Volumes from the percentage, each product 32-bit.
void objemyZProcenta(TDrevina* d)
{
    // DR_TV takes the percentage of the whole stock, and N_ObjemHaTV takes it of the stock per
    // hectare. For example, 15 % of 240 gives 3600 / 100 = 36.
    d->SetDR_TV(zaokrouhliNavrh(num::mulInt32(d->N_ProcentoTV, d->GetDR_ZAS_CEL()) / 100.0));
    d->SetN_ObjemHaTV(zaokrouhliNavrh(num::mulInt32(d->N_ProcentoTV, d->GetDR_ZAS_HA()) / 100.0));
}

void krokEtazeProbirky(TEtaz* etaz)
{
    etaz->BylEditovan = true;
    // The thinning covers the whole storey area, once. TV_NAL is "1" up to age 40 inclusive and
    // "0" from 41.
    etaz->TV_P = etaz->ETAZ_PS;
    etaz->TV_NAL = etaz->VEK <= 40 ? "1" : "0";
    etaz->TV_POC = 1;
    spocitane(etaz, {"TV_P_PIM", "TV_POC", "TV_NAL"});
}

int32_t tabulkovaVarianta(int varianta, int32_t p, const std::string& kod, int32_t zast)
{
    // A non-positive percentage, or a species with a share of 25 or more, passes through unchanged
    // and uncapped.
    if (p <= 0 || zast >= 25) return p;
    const bool setrit = forest::switches().ZasetrovatHodnotnePrimesy;
    // Variant 1 without the switch leaves the percentage unchanged and uncapped.
    if (varianta == 1 && !setrit) return p;
    const forest::SkupinaPrimesi skupina = forest::skupinaPrimesi(kod);
    // Thirds and halves apply only in variant 3 or with the switch. Doubling applies in any
    // variant but 1, or with the switch.
    const bool tretinyAPoloviny = varianta == 3 || setrit;
    const bool dvojnasobky = varianta != 1 || setrit;
    // Integer division, so 20 / 3 gives 6. For example, variant 3 with species SM and 30 % gives
    // 10.
    if (skupina == forest::SkupinaPrimesi::tretina && tretinyAPoloviny) p /= 3;
    if (skupina == forest::SkupinaPrimesi::polovina && tretinyAPoloviny) p /= 2;
    if (skupina == forest::SkupinaPrimesi::dvojnasobek && dvojnasobky) p = forest::soucin32(p, 2);
    // The cap also applies to species outside all three groups. A doubled 70 becomes 140, which is
    // then cut to 100.
    return std::min(p, 100);
}

} // namespace

// ---- the thinning table --------------------------------------------------------------------------------------------

forest::SkupinaPrimesi forest::skupinaPrimesi(const std::string& kod)
{
    static const char* const tretiny[] = {"SM", "SMP", "SMC", "SMS", "SMO", "SME", "SMX", "JD", "JDO",
                                          "JDJ", "JDK", "JDV", "JDX", "DG", "BO", "BOC", "VJ", "LMB",
                                          "BOP", "BOX", "BL", "MD", "MDX", "JX", "OR", "ORC"};
    static const char* const poloviny[] = {"DB", "DBS", "DBZ", "DBC", "DBP", "DBB", "DBX", "CER", "BK", "HB",
                                           "JV", "KL", "BB", "JVJ", "JVX", "JS", "JSA", "JSU", "JL", "JLH",
                                           "JLV", "LTX", "LP", "LPV", "LPS", "OL", "OLS", "OLZ", "TP", "TPC"};
    static const char* const dvojnasobky[] = {"AK", "BR", "BRP", "JR", "BRK", "MK", "TR",
                                              "STR", "HR", "JB", "OS", "JIV", "VR"};
    // The code is upper-cased and cleared of blanks, then cut to at most three characters. So "sm
    // p" becomes "SMP", and "DBSX" becomes "DBS". A two-letter entry matches only a code that is
    // exactly two letters long once the blanks are gone.
    const std::string k = text::toUpper(mat1::RemoveBlanks(kod)).substr(0, 3);
    // The lists are searched in order (thirds, halves, doubles) and the first exact hit decides. A
    // code in none of them is zadna.
    for (const char* c : tretiny)
        if (k == c) return SkupinaPrimesi::tretina;
    for (const char* c : poloviny)
        if (k == c) return SkupinaPrimesi::polovina;
    for (const char* c : dvojnasobky)
        if (k == c) return SkupinaPrimesi::dvojnasobek;
    return SkupinaPrimesi::zadna;
}

bool forest::radekProbirkyPlati(codelists::TProbirkaRur& radek, TDrevina& drevina, TObecnyLesniPrvek* radekPodminky)
{
    // A table row applies only to species it lists. Only then is its condition looked at.
    if (!radek.HasSpecies(drevina.GetDR_ZKR())) return false;
    const std::string podminka = mat1::RemoveBlanks(radek.Podminka);
    // A blank condition, or VZDY in any letter case, always holds. Any other condition is
    // evaluated as written, blanks included, against the given element.
    if (podminka.empty() || text::toUpper(podminka) == "VZDY") return true;
    return platiNaPrvku(radek.Podminka, radekPodminky);
}

int32_t forest::procentoZTabulky(codelists::TProbirkaRur& radek, TDrevina& drevina, int varianta)
{
    TEtaz* etaz = drevina.OwnerEtaz();
    // Without an owning storey the percentage is looked up for age 0. The variant rules then
    // adjust it by the species code and share.
    const int32_t p = radek.ProcTVForAge(etaz ? etaz->VEK : 0);
    return tabulkovaVarianta(varianta, p, drevina.GetDR_ZKR(), drevina.ZAST);
}

int32_t forest::ProcentoTVProVek(TDrevina& d, int32_t vek)
{
    TEtaz* etaz = d.OwnerEtaz();
    if (etaz == nullptr) return 0;
    struct VratVek {
        TEtaz* etaz;
        int32_t vek;
        // The destructor puts the stored age back on every exit, including the early return and
        // exceptions. So the storey's age is only temporarily the requested one.
        ~VratVek() { etaz->VEK = vek; }
    } vrat{etaz, etaz->VEK};
    // Set before any lookup, because the table percentage is read for etaz->VEK.
    etaz->VEK = vek;
    int32_t r = 0;
    if (forest::switches().probirky_Z_Tabulky) {
        TPorostniSkupina* skup = etaz->OwnerPorostniSkupina();
        TPorost* por = skup ? skup->OwnerPorost() : nullptr;
        TDilec* dil = por ? por->OwnerDilec() : nullptr;
        TOddeleni* odd = dil ? dil->OwnerOddeleni() : nullptr;
        TLHC* lhc = odd ? as<TLHC>(OwnerDleTridy(odd, &TLHC::staticClassInfo())) : nullptr;
        // Without an LHC above the storey, the outlook percentage already stored is returned,
        // raised to at least 0.
        if (lhc == nullptr) return std::max(d.ProcentoTVVyhled, 0);
        // The current element is set at each level from the LHC down to this storey before a
        // flattened row is made on the LHC. The vyhledy proposal then works on this storey and
        // writes ProcentoTVVyhled of its species rows.
        lhc->OddeleniMN()->SetAktualniPrvek(odd);
        odd->DilecMN()->SetAktualniPrvek(dil);
        dil->PorostMN()->SetAktualniPrvek(por);
        por->PorostniSkupinaMN()->SetAktualniPrvek(skup);
        skup->EtazMN()->SetAktualniPrvek(etaz);
        TLHCPrezCele radek(lhc);
        radek.SetNavrhniJenKubikyTVTabulVyhledy(true);
        r = d.ProcentoTVVyhled;
    } else {
        // Without the table switch, the computed percentage is both returned and stored as the
        // outlook value.
        r = d.GetSpocteneN_ProcentoTV();
        d.ProcentoTVVyhled = r;
    }
    // A negative result is returned as 0.
    return std::max(r, 0);
}

// ---- A. stock -------------------------------------------------------------------------------------------------------

void TLHCPrezCele::SetVypoctiZasoby(bool value)
{
    (void)value;
    TEtaz* e = etaz();
    // Nothing happens without a storey or with an empty species list. The current species row is
    // the one recomputed.
    if (e == nullptr || e->DrevinaMN()->PocetPrvku() == 0) return;
    TDrevina* d = lhc().DrevinaVzdyN();
    // The stock is recomputed first. The felling and thinning volumes after it are, elsewhere in
    // this file, derived from the stock.
    d->PrepocitejZasobu();
    d->PrepocitejDR_TO();
    d->PrepocitejTV();
}

void TLHCPrezCele::SetZasoba_z_TL_ST(bool value)
{
    (void)value;
    TEtaz* e = etaz();
    if (e == nullptr || e->DrevinaMN()->PocetPrvku() == 0) return;
    TDrevina* d = lhc().DrevinaVzdyN();
    // The stock is first taken from the diameter classes, then recomputed from them.
    d->ZasobaZTloustkovychTrid();
    d->PrepocitejZasobu();
}

void TLHCPrezCele::SetVypoctiVsechnyZasobyvEtazi(bool value)
{
    (void)value;
    TEtaz* e = etaz();
    if (e == nullptr) return;
    for (TDrevina* d : drevinyNavrhu(e)) {
        // Each row is made current before the per-row commands run on it. The last row stays
        // current afterwards.
        e->DrevinaMN()->SetAktualniPrvek(d);
        // A row whose marks disagree about which stock value was entered is not recomputed; the
        // conflict command is called for it instead.
        if (GetKonfliktBarevVZasobach() == 0)
            SetVypoctiZasoby(true);
        else
            SetOzviSeNaKonfliktBarev(true);
    }
}

void TLHCPrezCele::SetVypoctiZastoupeni(bool value)
{
    (void)value;
    if (TEtaz* e = etaz()) e->DoplnZastoupeniDo100();
}

// The entry method as if nothing were stored, so that only the marks and the selection forest decide; the stored
// method stays for the next save.
int32_t TLHCPrezCele::GetKonfliktBarevVZasobach()
{
    TEtaz* e = etaz();
    if (e == nullptr || e->DrevinaMN()->PocetPrvku() == 0) return 0;
    TDrevina* d = lhc().DrevinaVzdyN();
    // The stored entry method is cleared only while the method is derived, so the marks alone
    // decide it. It is then put back.
    const std::string ulozeny = d->ZPZADZAS;
    d->ZPZADZAS.clear();
    const TZpZadZas zpusob = d->GetZpZadZasT();
    d->ZPZADZAS = ulozeny;
    const int m = static_cast<int>(zpusob);
    // Methods above 5 are never reported as a conflict.
    if (m > 5) return 0;
    static const char* const znacky[] = {"ZAST", "DR_ZAS_HA", "DR_ZAS_CEL", "POCET_KMENU", "VYCETNI_ZAKLADNA"};
    // Method 5 is checked as if ZAST had been entered. For example, with method 2 (DR_ZAS_CEL) and
    // a blue ZAST, the result is 1.
    const int zadana = m == 5 ? 0 : m;
    for (int i = 0; i < 5; ++i)
        if (i != zadana && modraNavrhu(d, znacky[i])) return 1;
    return 0;
}

// ---- B. site index --------------------------------------------------------------------------------------------------

void TLHCPrezCele::SetVypoctiBonA(bool value)
{
    (void)value;
    TDrevina* d = drevina();
    if (d == nullptr) return;
    const int32_t v = d->GetBON_AVypoctena();
    // An unchanged value leaves the row untouched and not marked edited.
    if (v == d->BON_A) return;
    d->BylEditovan = true;
    d->SetBON_A(v);
}

void TLHCPrezCele::SetZeptejSeAVypoctiBonA(bool value)
{
    (void)value;
    TDrevina* d = drevina();
    if (d == nullptr) return;
    const int32_t v = d->GetBON_AVypoctena();
    if (v == d->BON_A) return;
    QuestionForm form;
    form.Caption = "Dotaz";
    form.Label1 = std::string("Mám u dřeviny "_cz) + d->GetDR_ZKR() +
                  std::string("znovu vypočítat bonitu, přestože byla zadána ručně?"_cz);
    form.FocusAno = true;
    // On No nothing changes. On Yes the value is written and its mark turns white.
    if (!notifier().askForm(form).Odpoved) return;
    d->BylEditovan = true;
    d->SetBON_A(v);
    if (d->SeznamVlastnosti() != nullptr) d->NastavBarvuProperty("BON_A", clWhite);
}

void TLHCPrezCele::SetZeptejSeAVypoctiVsechnyBonAvEtazi(bool value)
{
    (void)value;
    lhc().DrevinaVzdy();
    TEtaz* e = etaz();
    // With no storey the list is empty, so the storey pointer is never dereferenced.
    for (TDrevina* d : drevinyNavrhu(e)) {
        e->DrevinaMN()->SetAktualniPrvek(d);
        // Rows whose site-index mark code is 5 go through the asking variant; the others are
        // recomputed silently.
        if (GetBON_A_BAR() == 5)
            SetZeptejSeAVypoctiBonA(true);
        else
            SetVypoctiBonA(true);
    }
}

// ---- L. areas and stocking -------------------------------------------------------------------------------------------

void TLHCPrezCele::SetVypoctiParcialniPlochy(bool value)
{
    (void)value;
    if (TPorostniSkupina* s = skupina()) s->SpoctiETAZ_PP();
}

void TLHCPrezCele::SetVypoctiZakmeneni(bool value)
{
    (void)value;
    TEtaz* e = etaz();
    TPorost* p = porost();
    // Nothing is proposed in a stand marked as selection forest (Vyb_Les "A").
    if (e == nullptr || (p != nullptr && p->Vyb_Les == "A")) return;
    const int32_t spocitane = e->GetPocitaneZakmeneniInt();
    // Nothing changes when the stored stocking already equals the computed one. It also stays when
    // the stock derived from share and stocking equals the storey's total stock.
    if (e->ZAKM == spocitane || e->GetEtazZAS_CELzeZASTaZAKM() == e->GetEtaz_ZAS_CELK()) return;
    e->ZAKM = spocitane;
    e->BylEditovan = true;
    // A hand-entered stocking is still overwritten, but the planner hears a beep and a message,
    // and the mark turns yellow.
    if (modraNavrhu(e, "ZAKM")) {
        mat1::BeepAndShowMessage(std::string("Zakmenění bylo zadáno ručně, ale neodpovídá vypočítanému, bude změněno."_cz));
        e->NastavBarvuProperty("ZAKM", clYellow);
    }
    // Partial areas depend on the stocking, so they are recomputed after it.
    SetVypoctiParcialniPlochy(true);
}

// ---- D. thinning volumes ---------------------------------------------------------------------------------------------

void TLHCPrezCele::SetDopoctiTV(bool value)
{
    (void)value;
    for (TDrevina* d : drevinyNavrhu(lhc().EtazKdyzJe())) d->PrepocitejTV();
}

void TLHCPrezCele::SetDopoctiDRTV_Proc(bool value)
{
    (void)value;
    TEtaz* e = lhc().EtazKdyzJe();
    for (TDrevina* d : drevinyNavrhu(e)) {
        // Only rows whose per-hectare volume is blue are worked out. The total and the percentage
        // follow from it.
        if (!modraNavrhu(d, "N_ObjemHaTV")) continue;
        // For example, 12 m3/ha over a thinning area of 2.5 ha gives 30. Against 240 m3/ha of
        // stock this is 5 %. Without stock per hectare the percentage is 0.
        d->SetDR_TV(zaokrouhliNavrh(d->GetN_ObjemHaTV() * e->TV_P));
        d->N_ProcentoTV = d->GetDR_ZAS_HA() > 0
                              ? zaokrouhliNavrh(static_cast<double>(d->GetN_ObjemHaTV()) / d->GetDR_ZAS_HA() * 100.0)
                              : 0;
        spocitane(d, {"N_ProcentoTV", "DR_TV"});
    }
}

void TLHCPrezCele::SetDopoctiTVHa_Proc(bool value)
{
    (void)value;
    TEtaz* e = lhc().EtazKdyzJe();
    for (TDrevina* d : drevinyNavrhu(e)) {
        // This is the reverse direction: only rows whose total volume is blue. Per hectare is the
        // total over the thinning area, 0 when the area is at most 0.001.
        if (!modraNavrhu(d, "DR_TV")) continue;
        d->SetN_ObjemHaTV(e->TV_P <= 0.001 ? 0 : zaokrouhliNavrh(d->GetDR_TV() / e->TV_P));
        // For example, 30 over 2.5 ha gives 12 per hectare. Against a total stock of 600 this is 5
        // %.
        d->N_ProcentoTV = d->GetDR_ZAS_CEL() > 0
                              ? zaokrouhliNavrh(static_cast<double>(d->GetDR_TV()) / d->GetDR_ZAS_CEL() * 100.0)
                              : 0;
        spocitane(d, {"N_ProcentoTV", "N_ObjemHaTV"});
    }
}

// ---- E. shares from an entered stock -----------------------------------------------------------------------------------

namespace {

void dopoctiPo(TEtaz* e, const char* x)
{
    static const char* const zasoby[] = {"DR_ZAS_CEL", "DR_ZAS_HA", "POCET_KMENU", "VYCETNI_ZAKLADNA"};
    for (TDrevina* d : drevinyNavrhu(e)) {
        // Only rows whose given stock value is blue get a share recomputed from the reduced area.
        if (!modraNavrhu(d, x)) continue;
        d->ZAST = d->GetZastoupenizRedukPl();
        // Rows without marks still get the new share.
        if (d->SeznamVlastnosti() == nullptr) continue;
        d->NastavBarvuProperty("ZAST", clInfoBk);
        // The share and the other three stock values are marked as computed. The value the planner
        // entered keeps its own mark.
        for (const char* z : zasoby)
            if (std::string_view(z) != x) d->NastavBarvuProperty(z, clInfoBk);
    }
}

} // namespace

void TLHCPrezCele::SetDopoctiPoDR_ZAS_CEL(bool value) { (void)value; dopoctiPo(lhc().EtazKdyzJe(), "DR_ZAS_CEL"); }
void TLHCPrezCele::SetDopoctiPoDR_ZAS_HA(bool value) { (void)value; dopoctiPo(lhc().EtazKdyzJe(), "DR_ZAS_HA"); }
void TLHCPrezCele::SetDopoctiPoPOCET_KMENU(bool value) { (void)value; dopoctiPo(lhc().EtazKdyzJe(), "POCET_KMENU"); }
void TLHCPrezCele::SetDopoctiPoVYCETNI_ZAKLADNA(bool value)
{
    (void)value;
    dopoctiPo(lhc().EtazKdyzJe(), "VYCETNI_ZAKLADNA");
}

// ---- F. afforestation ------------------------------------------------------------------------------------------------

void TLHCPrezCele::SetSpoctiZAL_P(bool value)
{
    (void)value;
    TZalesneni* z = lhc().ZalesneniKdyzJe();
    TEtaz* e = lhc().EtazKdyzJe();
    if (z == nullptr || e == nullptr) return;
    const double plocha = e->GetZAL_P_PIM();
    // Both sides are compared in hundredths of an area, so small floating differences write
    // nothing.
    if (zaokrouhliNavrh(z->ZAL_P * 100.0) == zaokrouhliNavrh(z->ZAL_DR_P * plocha)) return;
    // For example, 40 % of 1.23 ha is 49.2, which rounds to 49 and is stored as 0.49.
    z->SetZAL_P(zaokrouhliNavrh(z->ZAL_DR_P * plocha) / 100.0);
    z->BylEditovan = true;
}

void TLHCPrezCele::SetDopoctiZAL_DR_P(bool value)
{
    (void)value;
    TEtaz* e = etaz();
    if (e == nullptr || e->ZalesneniMN()->PocetPrvku() == 0) return;
    TZalesneni* z = lhc().ZalesneniVzdy();
    // This is the reverse of the area command. For example, 0.49 out of 1.23 ha gives 39.8 %,
    // which rounds to 40.
    const int32_t v = zaokrouhliNavrh(forest::podil(z->ZAL_P, e->GetZAL_P_PIM()) * 100.0);
    if (v == z->ZAL_DR_P) return;
    z->BylEditovan = true;
    z->ZAL_DR_P = v;
}

void TLHCPrezCele::SetNavrhniZalesneni(bool value)
{
    (void)value;
    TEtaz* e = etaz();
    // Only a storey with no afforestation area yet gets a proposal.
    if (e == nullptr || e->GetZAL_P_PIM() >= 0.001) return;
    SetPridejZalesneni(true);
    if (TElement* prvni = e->ZalesneniPodleIndexu(0)) e->ZalesneniMN()->SetAktualniPrvek(prvni);
    // A felling area proposes kind "3" over that area.
    if (e->TO_P > 0.001) {
        e->SetZAL_DRUH("3");
        e->SetZAL_P_PIM(e->TO_P);
    }
    // Checked after the felling case, so an age of 0 overrides it with kind "1" over the whole
    // group area.
    if (e->VEK == 0) {
        e->SetZAL_DRUH("1");
        e->SetZAL_P_PIM(skupina()->GetPlocha());
    }
}

// ---- G. codes from the code lists ---------------------------------------------------------------------------------------

void TLHCPrezCele::SetSpoctiPLT_PSK(bool value)
{
    (void)value;
    TPorostniSkupina* s = lhc().PorostniSkupinaKdyzJe();
    if (s == nullptr) return;
    const std::string plt = s->SpoctenyPLT();
    // The group is marked edited only when the computed code differs from the stored one.
    if (plt == s->PLT) return;
    s->PLT = plt;
    s->BylEditovan = true;
}

void TLHCPrezCele::SetSpoctiPLT_BZL(bool value)
{
    (void)value;
    TBezlesi* b = lhc().BezlesiKdyzJe();
    if (b == nullptr) return;
    const std::string plt = b->SpoctenyPLT();
    if (plt == b->PLT) return;
    b->PLT = plt;
    b->BylEditovan = true;
}

void TLHCPrezCele::SetSpoctiCIL_HS_PSK(bool value)
{
    (void)value;
    TPorostniSkupina* s = lhc().PorostniSkupinaKdyzJe();
    if (s == nullptr) return;
    const int32_t cil = s->SpoctenyCIL_HS();
    if (cil == s->CIL_HS) return;
    s->CIL_HS = cil;
    s->BylEditovan = true;
}

void TLHCPrezCele::SetVypoctiObmytiObnDobu(bool value)
{
    (void)value;
    TEtaz* e = etaz();
    if (e == nullptr) return;
    // Without code lists or a row for the set, all three values become 0. The storey is marked
    // edited in either case.
    if (codelists::TCisHs* r = radekHS(e, e->HS)) {
        e->OBMYTI = r->OBMYTI;
        e->OBN_DOBA = r->OBN_DOBA;
        e->POC_OBNOVY = r->POC_OBNOVY();
    } else {
        e->OBMYTI = 0;
        e->OBN_DOBA = 0;
        e->POC_OBNOVY = 0;
    }
    e->BylEditovan = true;
}

void TLHCPrezCele::SetVypoctiHOSP_ZP(bool value)
{
    (void)value;
    TEtaz* e = etaz();
    TPorostniSkupina* s = skupina();
    if (e == nullptr || s == nullptr) return;
    codelists::TCisHs* r = radekHS(e, e->HS);
    // Without a matching row, HOSP_ZP falls back to 1.
    s->HOSP_ZP = r ? r->HOSP_ZP : 1;
}

// ---- H. felling ------------------------------------------------------------------------------------------------------

void TLHCPrezCele::SetNavrhniTO(bool value)
{
    (void)value;
    TEtaz* e = etaz();
    TPorostniSkupina* s = skupina();
    if (e == nullptr || s == nullptr) return;
    const std::vector<TDrevina*> radky = drevinyNavrhu(e);
    const double plocha = s->GetPlocha();
    // A group without area gives the rows no share of the felling: refused before anything is written.
    if (!radky.empty() && plocha == 0.0) forest::podil(1.0, plocha);
    const int32_t proc = e->GetPROC_HS();
    e->FTO_NAL = "0";
    // A non-positive HS percentage fells the whole storey area. Otherwise the area is that
    // percentage of it in hundredths: for example, 60 % of 2.35 gives 1.41.
    e->TO_P = proc <= 0 ? e->ETAZ_PS : zaokrouhliNavrh(proc * e->ETAZ_PS) / 100.0;
    e->FTO_DUVOD = "0";
    e->FTO_ZPUSOB = "2";
    spocitane(e, {"TO_P_PIM", "TO_ZPUSOB", "TO_NAL"});
    e->BylEditovan = true;
    for (TDrevina* d : radky) {
        d->BylEditovan = true;
        // Each row fells the group's felled fraction of its whole stock. For example, 500 × 1.41 /
        // 4.7 gives 150.
        d->SetDR_TO(zaokrouhliNavrh(d->GetDR_ZAS_CEL() * forest::podil(e->TO_P, plocha)));
    }
}

void TLHCPrezCele::SetvypoctiDR_TOPoTBH(bool value)
{
    (void)value;
    TEtaz* e = etaz();
    if (e == nullptr) return;
    for (TDrevina* d : drevinyNavrhu(e)) {
        const TColor barva = d->BarvaProperty("DR_TO");
        // Only rows whose felling mark is computed, white or yellow are recomputed. Every row is
        // still marked edited.
        if (barva == clInfoBk || barva == clWhite || barva == clYellow)
            d->SetDR_TO(zaokrouhliNavrh(d->GetDR_ZAS_HA() * e->TO_P +
                                        d->GetDR_ZAS_HA() * e->TBH_P * e->ProcentoTBH / 100.0));
        d->BylEditovan = true;
    }
}

// ---- I. cleaning and thinning proposals ------------------------------------------------------------------------------

void TLHCPrezCele::SetNavrhniPror(bool value)
{
    (void)value;
    TEtaz* e = etaz();
    if (e == nullptr) return;
    // Cleaning is proposed over the whole storey area, as needed ("1"), once.
    e->PRO_P = e->ETAZ_PS;
    e->PRO_NAL = "1";
    e->PRO_POC = 1;
    e->BylEditovan = true;
    spocitane(e, {"PRO_P", "PRO_POC", "PRO_NAL"});
}

void TLHCPrezCele::SetNavrhniTVJenPlochu(bool value)
{
    (void)value;
    // Only the storey's area, need and count are set; no volumes are touched.
    if (TEtaz* e = etaz()) krokEtazeProbirky(e);
}

void TLHCPrezCele::SetNavrhniTVDleVyhl(bool value)
{
    // With the table switch the table's own proposal runs; otherwise the outlook-based one does.
    if (forest::switches().probirky_Z_Tabulky)
        SetNavrhniTVPuv(value);
    else
        SetNavrhniTVDleVyhlPuv(value);
}

void TLHCPrezCele::SetNavrhniTVDleVyhlPuv(bool value)
{
    (void)value;
    TEtaz* e = etaz();
    if (e == nullptr) return;
    krokEtazeProbirky(e);
    for (TDrevina* d : drevinyNavrhu(e)) {
        d->BylEditovan = true;
        // Each row's percentage comes from its own computation, and the volumes follow from it.
        d->N_ProcentoTV = d->GetSpocteneN_ProcentoTV();
        objemyZProcenta(d);
        if (e->SeznamVlastnosti() != nullptr) spocitane(d, {"N_ProcentoTV", "DR_TV", "N_ObjemHaTV"});
    }
}

namespace {

// puvodni uses variant 1 and jenKubiky variant 2; both write the percentage and the volumes.
// vyhledy writes only the outlook percentage (variant 2). vynechModre uses variant 3 and keeps
// hand-entered percentages.
enum class Tabulkovy { puvodni, jenKubiky, vyhledy, vynechModre };

// The thinning-table proposals: every species row in turn is current; each applicable table row overwrites.
void navrhTabulkou(TLHCPrezCele& radek, TEtaz* e, Tabulkovy druh)
{
    forest::PruchodPodminek pruchod;
    codelists::TCiselNebix* c = e->GetciselNebix();
    codelists::TProbirkaRurMN* tabulka = c ? c->ProbirkaRurMN() : nullptr;
    TElement* puvodni = e->DrevinaMN()->AktualniPrvek();
    struct VratAktualni {
        TEtaz* e;
        TElement* p;
        ~VratAktualni() { e->DrevinaMN()->SetAktualniPrvek(p); }
    } vrat{e, puvodni};
    const bool znacky = e->SeznamVlastnosti() != nullptr;
    for (TDrevina* d : drevinyNavrhu(e)) {
        // Made current before its table conditions are evaluated against the flattened row.
        e->DrevinaMN()->SetAktualniPrvek(d);
        d->BylEditovan = true;
        // Without a thinning table the rows are only marked edited.
        if (tabulka == nullptr) continue;
        for (TElement* t : tabulka->Prvky()) {
            auto* r = as<codelists::TProbirkaRur>(t);
            if (r == nullptr || !forest::radekProbirkyPlati(*r, *d, &radek)) continue;
            switch (druh) {
            case Tabulkovy::puvodni:
            case Tabulkovy::jenKubiky:
                // Table rows are taken in list order, so the last row that applies decides the
                // percentage.
                d->N_ProcentoTV = forest::procentoZTabulky(*r, *d, druh == Tabulkovy::puvodni ? 1 : 2);
                objemyZProcenta(d);
                if (znacky) spocitane(d, {"N_ProcentoTV", "DR_TV", "N_ObjemHaTV"});
                break;
            // The outlook percentage only; volumes and marks stay as they were.
            case Tabulkovy::vyhledy: d->ProcentoTVVyhled = forest::procentoZTabulky(*r, *d, 2); break;
            case Tabulkovy::vynechModre:
                // The percentage is kept when any of the three thinning values is blue. The
                // volumes are still recomputed from whatever percentage the row holds.
                if (!modraNavrhu(d, "N_ProcentoTV") && !modraNavrhu(d, "N_ObjemHaTV") && !modraNavrhu(d, "DR_TV"))
                    d->N_ProcentoTV = forest::procentoZTabulky(*r, *d, 3);
                objemyZProcenta(d);
                break;
            }
        }
    }
}

} // namespace

void TLHCPrezCele::SetNavrhniTVPuv(bool value)
{
    (void)value;
    TEtaz* e = etaz();
    if (e == nullptr) return;
    // The storey's area, need and count are set before the species rows get their percentages.
    krokEtazeProbirky(e);
    navrhTabulkou(*this, e, Tabulkovy::puvodni);
}

void TLHCPrezCele::SetNavrhniJenKubikyTVTabul(bool value)
{
    (void)value;
    if (TEtaz* e = etaz()) navrhTabulkou(*this, e, Tabulkovy::jenKubiky);
}

void TLHCPrezCele::SetNavrhniJenKubikyTVTabulVyhledy(bool value)
{
    (void)value;
    if (TEtaz* e = etaz()) navrhTabulkou(*this, e, Tabulkovy::vyhledy);
}

void TLHCPrezCele::SetNavrhniKubikyTVTabulVynechModre(bool value)
{
    (void)value;
    if (TEtaz* e = etaz()) navrhTabulkou(*this, e, Tabulkovy::vynechModre);
}

// ---- J. intervention by the tables --------------------------------------------------------------------------------------

void TLHCPrezCele::SetNavrhniZasahDleRUR(bool value)
{
    (void)value;
    TEtaz* e = etaz();
    if (e == nullptr) return;
    // An empty code proposes nothing.
    const std::string t = e->GetzasahDleRUR();
    if (t.empty()) return;
    // "p1" proposes cleaning and "v10" proposes thinning. Any other code starting with 't'
    // proposes felling, and all other codes propose nothing.
    if (t == "p1")
        SetNavrhniPror(true);
    else if (t == "v10")
        SetNavrhniTVDleVyhl(true);
    else if (t[0] == 't')
        SetNavrhniTO(true);
}

// ---- K. management set ---------------------------------------------------------------------------------------------------

void TLHCPrezCele::SetVypoctiHospSoub(bool value)
{
    (void)value;
    // The success flag is dropped here.
    UrciHospSoub();
}

namespace {

// A missing list counts as empty.
bool prazdna(const TLesniMnozina* mnozina) { return mnozina == nullptr || mnozina->PocetPrvku() == 0; }

// Why the tables gave no set where they themselves say nothing.
std::string duvodBezHS(TEtaz* e)
{
    codelists::TCiselNebix* c = e->GetciselNebix();
    // The reasons are checked in order: missing or empty tables first, then a storey with neither
    // species nor afforestation.
    if (c == nullptr || prazdna(c->LesTypRurMN()) || prazdna(c->DrKtgRurMN()) || prazdna(c->HospSoubRurMN()))
        return std::string(
            "Tabulky ZodAra v adresáři RUR chybí nebo jsou prázdné: hospodářský soubor nelze určit, stávající zůstává."_cz);
    if (e->DrevinaMN()->PocetPrvku() == 0 && e->ZalesneniMN()->PocetPrvku() == 0)
        return std::string("Etáž nemá dřeviny ani zalesnění: hospodářský soubor nelze určit, stávající zůstává."_cz);
    // With voters and no failure text, the vote was won by a set of 0 (an empty cell of the table, say).
    return std::string("Dle ZodAra mají dřeviny etáže hospodářský soubor 0: soubor nebyl určen, stávající zůstává."_cz);
}

} // namespace

bool TLHCPrezCele::UrciHospSoub()
{
    TEtaz* e = etaz();
    if (e == nullptr) return false;
    forest::PruchodPodminek pruchod;
    // Kept so that a failed or refused determination can put the stored set back.
    const int32_t stary = e->HS;
    bool nahlaseno = false;
    // The tables vote first. nahlaseno is set when they have already told the planner of their own
    // failure.
    e->HS = e->UrciHSdleZODAraNas(nahlaseno);
    codelists::TCiselNebix* c = e->GetciselNebix();
    codelists::TSpecPodHSRurMN* zvlastni = c ? c->SpecPodHSRurMN() : nullptr;
    std::vector<codelists::TSpecPodHSRur*> podminky;
    if (zvlastni != nullptr)
        for (TElement* p : zvlastni->Prvky())
            if (auto* r = as<codelists::TSpecPodHSRur>(p)) podminky.push_back(r);

    // Each condition is parsed once in the run; one that does not parse, or fails while evaluated, is told once and
    // counts as not holding.
    std::vector<bool> chybna(podminky.size(), false);
    // Caches failures per condition, so a condition that once threw is never evaluated again in
    // this run.
    auto plati = [&](std::size_t i) {
        if (chybna[i]) return false;
        try {
            return forest::platiNaPrvku(podminky[i]->PodminHS, this);
        } catch (const std::exception&) {
            chybna[i] = true;
            mat1::BeepAndShowMessage(std::string("chyba v podmínce "_cz) + podminky[i]->PodminHS);
            return false;
        }
    };
    const std::vector<TDrevina*> radky = drevinyNavrhu(e);
    // With no species rows, each condition that holds sets the set in turn, so the last one wins.
    if (radky.empty()) {
        for (std::size_t i = 0; i < podminky.size(); ++i)
            if (plati(i)) e->HS = mat1::DigitsToInt(podminky[i]->UrciHS);
    } else {
        // The totals kept on the condition rows are reset before the shares are counted.
        for (auto* p : podminky) p->ZastoupHS = 0;
        for (TDrevina* d : radky) {
            e->DrevinaMN()->SetAktualniPrvek(d);
            const std::vector<TElement*> poskozeni = d->PoskozeniMN()->Prvky();
            if (poskozeni.empty()) {
                for (std::size_t i = 0; i < podminky.size(); ++i)
                    if (plati(i)) podminky[i]->ZastoupHS = forest::soucet32(podminky[i]->ZastoupHS, d->ZAST);
                continue;
            }
            // The damage entries are tried in order. The first one under which any condition holds
            // adds the share to all conditions that hold then, so each species counts once.
            for (TElement* p : poskozeni) {
                d->PoskozeniMN()->SetAktualniPrvek(p);
                std::vector<std::size_t> plati_;
                for (std::size_t i = 0; i < podminky.size(); ++i)
                    if (plati(i)) plati_.push_back(i);
                if (plati_.empty()) continue;
                for (std::size_t i : plati_) podminky[i]->ZastoupHS = forest::soucet32(podminky[i]->ZastoupHS, d->ZAST);
                break;
            }
        }
        bool nejaky = false;
        for (auto* p : podminky)
            if (p->ZastoupHS > mat1::DigitsToInt(p->MinZastoupHS)) {
                e->HS = mat1::DigitsToInt(p->UrciHS);
                nejaky = true;
            }
        if (!nejaky && !podminky.empty()) {
            // If no minimum is passed, the condition with the largest total (the first one among
            // ties) is chosen. It decides only with at least 50, so totals of 45 and 50 choose the
            // second.
            codelists::TSpecPodHSRur* max = podminky[0];
            for (auto* p : podminky)
                if (p->ZastoupHS > max->ZastoupHS) max = p;
            if (max->ZastoupHS >= 50) e->HS = mat1::DigitsToInt(max->UrciHS);
        }
    }
    // Neither the tables nor a condition gave a set: what the planner stored stays, and the planner is told why,
    // once (by the tables' own failure text when they gave one).
    if (e->HS <= 0) {
        // The old set stays, and the planner is told unless the tables already reported.
        e->HS = stary;
        if (!nahlaseno) e->NahlasChybuHS(duvodBezHS(e));
        return false;
    }
    // An unchanged set returns success without marking the storey edited.
    if (e->HS == stary) return true;
    e->BylEditovan = true;
    // A set that was not entered by hand is replaced without asking.
    if (!modraNavrhu(e, "HS")) return true;
    const int32_t novy = e->HS;
    QuestionForm form;
    form.Caption = std::string("Dotaz na změnu hospodářského souboru."_cz);
    form.Label1 = std::string("Hospodářský soubor "_cz) + std::to_string(stary) +
                  std::string(" byl zadán ručně, ale dle ZodAra zde má být soubor "_cz) + std::to_string(novy) + ".";
    form.Label2 = std::string("Ma se soubor ") + std::to_string(stary) + std::string(" přepsat na "_cz) +
                  std::to_string(novy) + "?";
    form.FocusAno = true;
    // Yes keeps the new set and marks it yellow; No restores the old one. Both answers return
    // true.
    if (notifier().askForm(form).Odpoved)
        e->NastavBarvuProperty("HS", clYellow);
    else
        e->HS = stary;
    return true;
}

} // namespace lhp
