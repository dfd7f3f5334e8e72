// The management set (HS) of a storey from the regional-plan tables: the look-up of one species, the species vote
// and the search over the stand's category texts.
#include <algorithm>
#include <string>
#include <vector>

#include "codelists/mat1.h"
#include "codelists_model/CiselNebix.h"
#include "codelists_model/CodeListSets.h"
#include "codelists_model/RurMatrix.h"
#include "forest/HospSoubory.h"
#include "forest/LesniPrvky.h"
#include "forest/Podminky.h"
#include "forest/Prepinace.h"
#include "framework/U_string.h"
#include "platform/cz.h"
#include "platform/text.h"

namespace lhp {

using namespace lhp::literals;
using codelists::TCiselNebix;
using codelists::TDrKtgRur;
using codelists::TDrKtgRurMN;

namespace {

TLHC* celekEtaze(TEtaz* etaz)
{
    TPorostniSkupina* s = etaz ? etaz->OwnerPorostniSkupina() : nullptr;
    TPorost* p = s ? s->OwnerPorost() : nullptr;
    TDilec* d = p ? p->OwnerDilec() : nullptr;
    TOddeleni* o = d ? d->OwnerOddeleni() : nullptr;
    return o ? as<TLHC>(OwnerDleTridy(o, &TLHC::staticClassInfo())) : nullptr;
}

TPorost* porostEtaze(TEtaz* etaz)
{
    TPorostniSkupina* s = etaz->OwnerPorostniSkupina();
    return s ? s->OwnerPorost() : nullptr;
}

// A row's condition, when it has one, on a row over the storey's unit.
bool podminkaRadkuPlati(const std::string& podminka, TEtaz* etaz)
{
    if (mat1::RemoveBlanks(podminka).empty()) return true;
    return forest::platiNaRadkuCelku(podminka, celekEtaze(etaz));
}

// Splits on every separator and keeps empty pieces, so "a//b" gives "a", "", "b", a text without
// the separator gives one piece, and "" gives one empty piece.
std::vector<std::string> casti(const std::string& text, char oddelovac)
{
    std::vector<std::string> out;
    std::size_t od = 0;
    for (;;) {
        const std::size_t k = text.find(oddelovac, od);
        out.push_back(text.substr(od, k == std::string::npos ? std::string::npos : k - od));
        if (k == std::string::npos) break;
        od = k + 1;
    }
    return out;
}

// Category, status and code comparisons go through this key, so they ignore case and surrounding
// spaces.
std::string klic(const std::string& text) { return text::toUpper(U_string::TrimSpaces(text)); }

// The lists hold keys already normalised by klic; each lookup normalises the asked text the same
// way and scans linearly.
struct PrvkyPorostu {
    std::vector<std::string> kategorie, statuty;
    bool maKategorii(const std::string& k) const
    {
        for (const auto& x : kategorie)
            if (x == klic(k)) return true;
        return false;
    }
    bool maStatut(const std::string& z) const
    {
        for (const auto& x : statuty)
            if (x == klic(z)) return true;
        return false;
    }
};

// A storey whose group has no stand gets empty lists, so every category or status test on it
// fails.
PrvkyPorostu prvkyPorostu(TEtaz* etaz)
{
    PrvkyPorostu p;
    TPorost* por = porostEtaze(etaz);
    if (por == nullptr) return p;
    for (TElement* e : por->Kategorie1MN()->Prvky())
        if (auto* k = as<TKategorie1>(e)) p.kategorie.push_back(klic(k->KATEGORIE));
    for (TElement* e : por->ZvlStMN()->Prvky())
        if (auto* z = as<TZvlSt>(e)) p.statuty.push_back(klic(z->ZVL_STATUT));
    return p;
}

// Codes become decimal text so they compare directly with the items of a "/" list; a null list
// gives no codes.
std::vector<std::string> kodySkupiny(TNasobny_LongIntMN* mn)
{
    std::vector<std::string> out;
    if (mn == nullptr) return out;
    for (TElement* e : mn->Prvky())
        if (auto* n = as<TNasobny_LongInt>(e)) out.push_back(std::to_string(n->CISLO_LongInt));
    return out;
}

// A "/" list of multi-valued codes: "V" asks for any code, another item for that code; an empty list asks nothing.
bool nasobneKodyVyhovuji(const std::string& seznam, const std::vector<std::string>& kody)
{
    // Every item must hold: with codes {"12","40"}, "V/12" passes (there is a code and 12 is among
    // them), while with no codes "V/12" fails on "V".
    if (U_string::TrimSpaces(seznam).empty()) return true;
    for (const std::string& polozka : casti(seznam, '/')) {
        const std::string p = klic(polozka);
        if (p == "V") {
            if (kody.empty()) return false;
        } else {
            bool je = false;
            for (const auto& k : kody) je = je || k == p;
            if (!je) return false;
        }
    }
    return true;
}

// One protection code: "V" asks for a non-zero code, another text for that code.
bool kodVyhovuje(const std::string& pozadavek, int32_t kod)
{
    // The text "0" asks for code 0 exactly, unlike "V", which rejects it.
    const std::string p = klic(pozadavek);
    if (p.empty()) return true;
    if (p == "V") return kod != 0;
    return p == std::to_string(kod);
}

// Ktg_ZvlSt is a comma list of entries "cat/cat:status/status". Categories from all entries are
// alternatives, and one present category is enough. Each status listed after a colon must be
// present, and a single missing one rejects the row. Example: "A/B:X" passes for categories {B}
// with status {X} and fails with no statuses.
bool ktgZvlStVyhovuje(const TDrKtgRur& r, const PrvkyPorostu& p)
{
    bool nejakaKategorie = false;
    for (const std::string& cast : casti(r.Ktg_ZvlSt, ',')) {
        // Without a colon, substr(0, npos) takes the whole entry as the category part.
        const std::size_t dvojtecka = cast.find(':');
        for (const std::string& k : casti(cast.substr(0, dvojtecka), '/')) nejakaKategorie |= p.maKategorii(k);
        if (dvojtecka == std::string::npos) continue;
        const std::string statuty = cast.substr(dvojtecka + 1);
        if (U_string::TrimSpaces(statuty).empty()) continue;
        for (const std::string& z : casti(statuty, '/'))
            if (!p.maStatut(z)) return false;
    }
    return nejakaKategorie;
}

// Unlike the combined text, every category in KtgRur must be present, and statuses are checked
// only when the column is not blank. The protection columns are then all required together.
bool sloupceVyhovuji(const TDrKtgRur& r, const PrvkyPorostu& p, TPorostniSkupina* s)
{
    for (const std::string& k : casti(r.KtgRur, '/'))
        if (!p.maKategorii(k)) return false;
    if (!U_string::TrimSpaces(r.ZvlStRUR).empty())
        for (const std::string& z : casti(r.ZvlStRUR, '/'))
            if (!p.maStatut(z)) return false;
    // Without a stand group the protection codes cannot be read, so the row never matches.
    if (s == nullptr) return false;
    return nasobneKodyVyhovuji(r.EVLphs, kodySkupiny(s->GetEVL_KODmn())) &&
           nasobneKodyVyhovuji(r.NPPphs, kodySkupiny(s->GetNPP_KODmn())) &&
           nasobneKodyVyhovuji(r.NPRphs, kodySkupiny(s->GetNPR_KODmn())) && kodVyhovuje(r.POphs, s->PO_KOD) &&
           kodVyhovuje(r.CHKOphs, s->CHKO_KOD) && kodVyhovuje(r.NPphs, s->NP_KOD) && kodVyhovuje(r.PPphs, s->PP_KOD) &&
           kodVyhovuje(r.PRphs, s->PR_KOD) && kodVyhovuje(r.SCHUphs, s->SCHU_KOD);
}

// Steps after the row is found: the forest type's column and the number in the management-set table.
int32_t hsZRadku(TCiselNebix& c, int32_t cisloRadku, const std::string& lt, std::string& zprava)
{
    // Each failure leaves a message and returns 0, in this order: forest-type table, forest-type
    // column, table row.
    codelists::TLesTypRurMN* typy = c.LesTypRurMN();
    if (typy == nullptr) {
        zprava = std::string("Chybí údaje v ZODARA(LesTypRurMN)."_cz);
        return 0;
    }
    const int32_t k = typy->ColumnOfLT(lt);
    if (k < 0) {
        zprava = "Lesni typ \"" + lt + "\" neni v ZODAra.";
        return 0;
    }
    codelists::THospSoubRurMN* tabulka = c.HospSoubRurMN();
    const int32_t i = tabulka ? tabulka->IndexOfCisRad(cisloRadku) : -1;
    if (i < 0) {
        zprava = std::string("V ZodAra neexistuje řádek číslo "_cz) + std::to_string(cisloRadku);
        return 0;
    }
    auto* radek = as<codelists::THospSoubRur>(tabulka->Prvky()[static_cast<std::size_t>(i)]);
    // NearestFilledColumn(k) supplies the text for the forest type's column, and its digits become
    // the management set.
    const int32_t h = mat1::DigitsToInt(radek->NearestFilledColumn(k));
    // A larger number comes back as 9999 together with a message. The vote treats any message as a
    // failed look-up, so such a species lands in the failure slot.
    if (h <= 9999) return h;
    zprava = "  Hosp.soub=" + std::to_string(h) + std::string(". Příliš vysoké číslo."_cz);
    return 9999;
}

// The species vote of a storey with the look-up given.
template <class Vyhledej> int32_t hlasovani(TEtaz* etaz, std::string& zprava, Vyhledej vyhledej)
{
    // Species rows vote with ZAST. A storey without species rows votes with its afforestation
    // rows' ZAL_DR_P. Each voter is looked up twice, as a main species and as a supporting one.
    zprava.clear();
    std::vector<std::pair<std::string, int32_t>> volici;
    for (TElement* e : etaz->DrevinaMN()->Prvky())
        if (auto* d = as<TDrevina>(e)) volici.emplace_back(d->GetDR_ZKR(), d->ZAST);
    if (volici.empty())
        for (TElement* e : etaz->ZalesneniMN()->Prvky())
            if (auto* z = as<TZalesneni>(e)) volici.emplace_back(z->GetZAL_DR(), z->ZAL_DR_P);
    // No voter at all gives 0 with an empty message, so nothing is reported.
    if (volici.empty()) return 0;

    // A slot per distinct value, 0 and -1 included: a value never takes over another one's shares.
    struct Slot {
        int32_t hs;
        int64_t hlavni = 0, podpurna = 0;
    };
    std::vector<Slot> sloty;
    // Each returned reference is used before the next call, because adding a slot can move the
    // existing ones.
    auto slot = [&](int32_t hs) -> Slot& {
        for (Slot& s : sloty)
            if (s.hs == hs) return s;
        sloty.push_back({hs});
        return sloty.back();
    };
    // Distinct failure messages, joined by spaces, are reported only if the failure slot wins.
    std::string chyby;
    std::vector<std::string> rekla;
    for (const auto& [drevina, podil] : volici) {
        std::string z;
        int32_t hs = vyhledej(drevina, false, z);
        if (!z.empty()) {
            // A failure of the group (its forest type, say) fails every species alike: it is told once.
            if (std::find(rekla.begin(), rekla.end(), z) == rekla.end()) {
                rekla.push_back(z);
                chyby += z + " ";
            }
            hs = -1;
        }
        slot(hs).hlavni += podil;
        std::string zp;
        // A failed supporting look-up adds nothing, and its message is dropped.
        const int32_t hsp = vyhledej(drevina, true, zp);
        if (zp.empty()) slot(hsp).podpurna += podil;
    }
    // At least one slot exists here, since every voter adds to its main slot. Ties keep the
    // earlier slot.
    const Slot* vitez = &sloty[0];
    for (const Slot& s : sloty)
        if (s.hlavni > vitez->hlavni) vitez = &s;
    // A main share below 50 means no majority. The winner is then the largest main-plus-supporting
    // sum, with a tie going to the larger main share. Example: A 40 to 21, B 30 to 23, C 30
    // failed, B supporting to 21: slot 21 reaches 70 and wins.
    if (vitez->hlavni < 50) {
        vitez = &sloty[0];
        for (const Slot& s : sloty) {
            const int64_t soucet = s.hlavni + s.podpurna, nejlepsi = vitez->hlavni + vitez->podpurna;
            if (soucet > nejlepsi || (soucet == nejlepsi && s.hlavni > vitez->hlavni)) vitez = &s;
        }
    }
    // When the failure slot wins, the result is 0 and the collected messages are returned. A
    // winning set 0 without messages also gives 0, but with no message.
    if (vitez->hs == -1) {
        zprava = chyby;
        return 0;
    }
    return vitez->hs;
}

// False when there was nothing to tell.
bool nahlas(TEtaz* etaz, const std::string& zprava)
{
    if (zprava.empty()) return false;
    etaz->NahlasChybuHS(zprava);
    return true;
}

} // namespace

// Rows are scanned top down, and each row matching category, species role and condition overwrites
// the result, so the last matching row wins. -1 means none matched.
int32_t forest::RadekProPrvek(TDrKtgRurMN& radky, TEtaz* etaz, const std::string& kategorie, bool podpurna,
                              const std::string& drevina)
{
    int32_t n = -1;
    for (TElement* e : radky.Prvky()) {
        auto* r = as<TDrKtgRur>(e);
        if (r == nullptr || !r->HasCategory(kategorie) || !r->HasSpecies(drevina, podpurna)) continue;
        if (podminkaRadkuPlati(r->SpecPodminka, etaz)) n = r->CisRadku;
    }
    return n;
}

// Checks run in order: table and forest-type column, category table, matching row, set table. The
// first failure sets its message and returns 0. Blanks are stripped from the species before
// matching.
int32_t TLesniPrvek::HSzRUR(TCiselNebix* c, TEtaz* etaz, const std::string& lt, std::string& zprava, bool podpurna,
                            std::string drevina, const std::string& kategorie)
{
    forest::PruchodPodminek pruchod;
    drevina = mat1::RemoveBlanks(drevina);
    zprava.clear();
    // A missing table is told through the message like every other failure: the storey's determination tells
    // it once, not once for every species and category text tried.
    if (c == nullptr || c->LesTypRurMN() == nullptr) {
        zprava = std::string("Chybí údaje v ZODARA(LesTypRurMN)."_cz);
        return 0;
    }
    if (c->LesTypRurMN()->ColumnOfLT(lt) < 0) {
        zprava = "Lesni typ \"" + lt + "\" neni v ZODAra.";
        return 0;
    }
    if (c->DrKtgRurMN() == nullptr) {
        zprava = std::string("Chybí údaje v ZODARA(DrKtgRurMN)."_cz);
        return 0;
    }
    const int32_t n = forest::RadekProPrvek(*c->DrKtgRurMN(), etaz, kategorie, podpurna, drevina);
    if (n == -1) {
        zprava = "Pro drevinu \"" + drevina + "\" a kategorii \"" + kategorie +
                 std::string("\" jsem v ZodAra nenašel odpovídající řádek."_cz);
        return 0;
    }
    if (c->HospSoubRurMN() == nullptr) {
        zprava = std::string("Chybí údaje v ZODARA(HospSoubRurMN)."_cz);
        return 0;
    }
    return hsZRadku(*c, n, lt, zprava);
}

// The separate-columns test is used only when the category table exists and its flag says the
// columns are kept apart. Everything else goes to the combined-text test, including a missing code
// list, which then ends in the not-found message.
int32_t TEtaz::HSDrevinyDleRUR(std::string& zprava, const std::string& drevina, bool podpurna)
{
    TCiselNebix* c = GetciselNebix();
    if (c != nullptr && c->DrKtgRurMN() != nullptr && !c->DrKtgRurMN()->GetKTGaZvlStDohromady())
        return HSDrevinyDleSloupcu(drevina, podpurna, zprava);
    return HSDrevinyDleKtgZvlSt(drevina, podpurna, zprava);
}

namespace {

// Scanning from the end and stopping at the first hit gives the same last matching row as
// RadekProPrvek without reading the rest.
template <class Test>
int32_t hledejRadekOdKonce(TEtaz* etaz, const std::string& drevinaS, bool podpurna, std::string& zprava, Test test)
{
    forest::PruchodPodminek pruchod;
    const std::string drevina = mat1::RemoveBlanks(drevinaS);
    TCiselNebix* c = etaz->GetciselNebix();
    TDrKtgRurMN* radky = c ? c->DrKtgRurMN() : nullptr;
    int32_t cislo = -1;
    if (radky != nullptr) {
        const std::vector<TElement*> prvky = radky->Prvky();
        for (auto it = prvky.rbegin(); it != prvky.rend(); ++it) {
            auto* r = as<TDrKtgRur>(*it);
            if (r == nullptr || !test(*r) || !r->HasSpecies(drevina, podpurna)) continue;
            if (!podminkaRadkuPlati(r->SpecPodminka, etaz)) continue;
            cislo = r->CisRadku;
            break;
        }
    }
    if (cislo == -1) {
        zprava = std::string("V ZODARA jsem nenašel odpovídající řádek pro kategorii, zvl.st. a ochranu přírody."_cz);
        return 0;
    }
    TPorostniSkupina* s = etaz->OwnerPorostniSkupina();
    // c cannot be null here, because a row number is found only when the category table was
    // reached through c. Without a stand group the forest type is empty.
    return hsZRadku(*c, cislo, s ? s->LT : std::string(), zprava);
}

} // namespace

int32_t TEtaz::HSDrevinyDleKtgZvlSt(const std::string& drevina, bool podpurna, std::string& zprava)
{
    const PrvkyPorostu p = prvkyPorostu(this);
    return hledejRadekOdKonce(this, drevina, podpurna, zprava,
                              [&](const TDrKtgRur& r) { return ktgZvlStVyhovuje(r, p); });
}

int32_t TEtaz::HSDrevinyDleSloupcu(const std::string& drevina, bool podpurna, std::string& zprava)
{
    const PrvkyPorostu p = prvkyPorostu(this);
    TPorostniSkupina* s = OwnerPorostniSkupina();
    return hledejRadekOdKonce(this, drevina, podpurna, zprava,
                              [&](const TDrKtgRur& r) { return sloupceVyhovuji(r, p, s); });
}

// Without a code list the result is 0 with an empty message, which callers do not report.
int32_t TEtaz::HSEtaze(std::string& zprava)
{
    forest::PruchodPodminek pruchod;
    zprava.clear();
    if (GetciselNebix() == nullptr) return 0;
    return hlasovani(this, zprava, [&](const std::string& drevina, bool podpurna, std::string& z) {
        return HSDrevinyDleRUR(z, drevina, podpurna);
    });
}

// The category text is fixed for all voters, and HSzRUR itself handles a missing code list.
int32_t TEtaz::HSEtazeDleKategorie(const std::string& kategorie, std::string& zprava)
{
    forest::PruchodPodminek pruchod;
    TCiselNebix* c = GetciselNebix();
    TPorostniSkupina* s = OwnerPorostniSkupina();
    const std::string lt = s ? s->LT : std::string();
    return hlasovani(this, zprava, [&](const std::string& drevina, bool podpurna, std::string& z) {
        return HSzRUR(c, this, lt, z, podpurna, drevina, kategorie);
    });
}

// Category and status texts are tried in this order until one gives a positive set: all categories
// with all statuses, then each status alone, then all categories alone, then the first category
// with each status and alone, then every category with each status and alone.
int32_t TEtaz::HledejHSPostaru(std::string& zprava)
{
    forest::PruchodPodminek pruchod;
    zprava.clear();
    if (GetciselNebix() == nullptr) return 0;
    TPorost* por = porostEtaze(this);
    if (por == nullptr) return 0;
    const std::string k = por->Kategorie1MN()->GetKategorieVcetnePrekryvu();
    const std::string z = por->ZvlStMN()->GetZvlStVcetnePrekryvu();
    std::vector<std::string> statuty, kategorie;
    for (TElement* e : por->ZvlStMN()->Prvky())
        if (auto* s = as<TZvlSt>(e)) statuty.push_back(s->ZVL_STATUT);
    for (TElement* e : por->Kategorie1MN()->Prvky())
        if (auto* c = as<TKategorie1>(e)) kategorie.push_back(c->KATEGORIE);
    auto prvniKategorie = [&]() -> const std::string& {
        // With no category rows this goes to raiseListIndexError instead of returning. It is
        // reached only after the earlier attempts failed.
        if (kategorie.empty()) raiseListIndexError(0);
        return kategorie[0];
    };

    // Only the first text's message is kept.
    int32_t r = HSEtazeDleKategorie(mat1::RemoveBlanks(z).empty() ? k : k + ":" + z, zprava);
    // Messages from the later attempts land here and are discarded.
    std::string dalsi;
    auto zkus = [&](const std::string& text) {
        r = HSEtazeDleKategorie(text, dalsi);
        return r > 0;
    };
    if (r > 0) return r;
    for (const auto& s : statuty)
        if (zkus(k + ":" + s)) return r;
    if (zkus(k)) return r;
    for (const auto& s : statuty)
        if (zkus(prvniKategorie() + ":" + s)) return r;
    if (zkus(prvniKategorie())) return r;
    for (const auto& c : kategorie)
        for (const auto& s : statuty)
            if (zkus(c + ":" + s)) return r;
    for (const auto& c : kategorie)
        if (zkus(c)) return r;
    // Every attempt failed, so this is the last attempt's non-positive result.
    return r;
}

// While ChybaHSDleRur holds the marker, the message replaces the marker instead of being shown.
// Only the first error is captured that way, and later ones are shown.
void TEtaz::NahlasChybuHS(const std::string& zprava)
{
    if (ChybaHSDleRur == "ZAPIS CHYBU") {
        ChybaHSDleRur = zprava;
        return;
    }
    mat1::BeepAndShowMessage(GetCeleOznaceni() + " : " + zprava);
}

int32_t TEtaz::hsDleZODAraNasStary(bool& nahlaseno)
{
    forest::PruchodPodminek pruchod;
    std::string zprava;
    int32_t r = 0;
    // An exception, such as the list-index error above, counts as no result. Any message the first
    // attempt left in zprava is still reported.
    try {
        r = HledejHSPostaru(zprava);
    } catch (const std::exception&) {
        r = 0;
    }
    // nahlaseno is changed only on failure, so on success it keeps the caller's value.
    if (r > 0) return r;
    nahlaseno = nahlas(this, zprava);
    return r;
}

int32_t TEtaz::UrciHSdleZODAraNas(bool& nahlaseno)
{
    forest::PruchodPodminek pruchod;
    nahlaseno = false;
    // The stand's category list is sorted in place, which changes which category the older search
    // tries first.
    if (forest::switches().triditKategoriePredHSdleZODARA)
        if (TPorost* por = porostEtaze(this)) por->Kategorie1MN()->SetridPodleProperty("KATEGORIE", true);
    if (forest::switches().PocitatHSdleZODAraPostaru) return hsDleZODAraNasStary(nahlaseno);
    std::string zprava;
    const int32_t r = HSEtaze(zprava);
    if (r > 0) return r;
    nahlaseno = nahlas(this, zprava);
    return r;
}

// Whether a message was shown is discarded, so each read can show the message again.
int32_t TEtaz::GetHSdleZODAraNasStary()
{
    bool nahlaseno = false;
    return hsDleZODAraNasStary(nahlaseno);
}

// Same as the older getter: every read repeats the whole determination and may report again.
int32_t TEtaz::GetHSdleZODAraNas()
{
    bool nahlaseno = false;
    return UrciHSdleZODAraNas(nahlaseno);
}

} // namespace lhp
