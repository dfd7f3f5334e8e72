/*
 * Imports the areas of a compartment part from the GIS area table and builds the check lines shown
 * before the import. It also keeps two process-wide settings, the installed check presenter and
 * the picker flag, each with a scoped override that restores the previous value. NactiPlochyZP0110
 * runs in a fixed order. It remembers the current elements, reads and parses the rules, and
 * searches for the table. It then checks the rules against the table, clears owner numbers when
 * the rules add them, and fills and shows the check. Finally it adds missing plots from a second
 * query, zeroes the part, and fills it from the table. At the end the current elements are made
 * current again by their keys, and the part is marked as edited.
 */
#include "datasources_gis/NactiPlochy.h"

#include "codelists/mat1.h"
#include "codelists_model/Context.h"
#include "codelists_model/LesniSeznam.h"
#include "datasources_gis/MevraNacti.h"
#include "datasources_gis/TabulkuDoOdd.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "framework/reflect_builder.h"
#include "platform/cz.h"
#include "platform/ini.h"
#include "platform/notifier.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "tables/cursor.h"
#include "tables/errors.h"

#include <memory>
#include <optional>

namespace lhp::datasources {

using namespace lhp::literals;

namespace {

// None installed by default, so the check is filled but not shown.
KontrolaNacitanychPloch* g_kontrola = nullptr;
bool g_zobrazitVyber = false;

// Collects the elements of a set as T; a null set gives an empty vector.
template <class T> std::vector<T*> prvky(TLesniMnozina* mnozina)
{
    std::vector<T*> out;
    if (!mnozina) return out;
    for (TElement* e : mnozina->Prvky()) out.push_back(as<T>(e));
    return out;
}

// Lets unique_ptr release framework elements through destroy instead of delete.
struct ZnicGisPrvek {
    void operator()(TElement* e) const { destroy(e); }
};

// The owner-number lists of every plot (stand groups, non-forest, other-land and other-area plots) of a stand.
void vymazCislaTel(TPorost& p)
{
    for (auto* g : prvky<TPorostniSkupina>(p.PorostniSkupinaMN())) g->CISLO_TELmn()->VymazVse();
    for (auto* b : prvky<TBezlesi>(p.BezlesiMN())) b->CISLO_TELmn()->VymazVse();
    for (auto* j : prvky<TJinyPozemek>(p.JinyPozemekMN())) j->CISLO_TELmn()->VymazVse();
    for (auto* o : prvky<TOstatni>(p.OstatniMN())) o->CISLO_TELmn()->VymazVse();
}

// A value the planner typed (an aqua mark) stays when the areas change; the others may follow them.
void nastavMenitDleBarev(TOddeleni& odd)
{
    for (auto* d : prvky<TDilec>(odd.DilecMN()))
        for (auto* p : prvky<TPorost>(d->PorostMN()))
            for (auto* g : prvky<TPorostniSkupina>(p->PorostniSkupinaMN()))
                for (auto* e : prvky<TEtaz>(g->EtazMN())) {
                    e->ETAZ_PSMenit = e->BarvaProperty("ETAZ_PS") != clAqua;
                    e->PRO_PMenit = e->BarvaProperty("PRO_P") != clAqua;
                    e->TV_PMenit = e->BarvaProperty("TV_P_PIM") != clAqua;
                    e->TO_PMenit = e->BarvaProperty("TO_P_PIM") != clAqua;
                    e->PlochaZalesneniMenit = e->BarvaProperty("ZAL_P_PIM") != clAqua;
                }
}

// Each helper below gives null when any level above it has no current element.
TDilec* aktualniDilec(TOddeleni& odd)
{
    return as<TDilec>(odd.DilecMN()->AktualniPrvek());
}
TPorost* aktualniPorost(TOddeleni& odd)
{
    TDilec* d = aktualniDilec(odd);
    return d ? as<TPorost>(d->PorostMN()->AktualniPrvek()) : nullptr;
}
TPorostniSkupina* aktualniSkupina(TOddeleni& odd)
{
    TPorost* p = aktualniPorost(odd);
    return p ? as<TPorostniSkupina>(p->PorostniSkupinaMN()->AktualniPrvek()) : nullptr;
}

} // namespace

// ---- the check's lines ----------------------------------------------------------------------------------------

TSumNactP0110Mn::TSumNactP0110Mn()
{
    // The set makes TSumNactP0110 elements and names them with this prefix.
    TridaPrvku = &TSumNactP0110::staticClassInfo();
    PredponaName = "NactP0110";
}

std::vector<TSumNactP0110*> TSumNactP0110Mn::Radky() const
{
    std::vector<TSumNactP0110*> out;
    for (TElement* e : Prvky()) out.push_back(as<TSumNactP0110>(e));
    return out;
}

// First adds one line with count 0 for each stand group and plot of the part. Then it counts every
// query row against those lines.
void TSumNactP0110Mn::Napln(TQuery& dotaz, TOddeleni& odd, int uroven)
{
    const auto radek = [&](int32_t oddCislo, const std::string& dil, const std::string& por, const std::string& psk,
                           const char* jeVPimu, int32_t pocet) {
        auto* r = new TSumNactP0110();
        NextElement(r);
        r->LOdd = oddCislo;
        r->LDIL = dil;
        r->LPOR = por;
        r->LPSK = psk;
        r->JeVPimu = jeVPimu;
        r->PocetVP0110 = pocet;
    };
    const auto porost = [&](TDilec& d, TPorost& p) {
        // Non-forest, other-land and other-area plots are keyed by their number written as text,
        // so a row's SKUPINA can match them.
        for (auto* g : prvky<TPorostniSkupina>(p.PorostniSkupinaMN())) radek(odd.ODD, d.DIL, p.POR, g->PSK, "ANO", 0);
        for (auto* b : prvky<TBezlesi>(p.BezlesiMN())) radek(odd.ODD, d.DIL, p.POR, std::to_string(b->BZL), "ANO", 0);
        for (auto* j : prvky<TJinyPozemek>(p.JinyPozemekMN())) radek(odd.ODD, d.DIL, p.POR, std::to_string(j->JP), "ANO", 0);
        for (auto* o : prvky<TOstatni>(p.OstatniMN())) radek(odd.ODD, d.DIL, p.POR, std::to_string(o->OST), "ANO", 0);
    };
    const auto dilec = [&](TDilec& d) {
        for (auto* p : prvky<TPorost>(d.PorostMN())) porost(d, *p);
    };
    // For levels above 0, a missing current element at any needed level adds no part lines, so
    // every row becomes a NENI!!! line. Any level above 3 acts like 3.
    if (uroven == 0) {
        for (auto* d : prvky<TDilec>(odd.DilecMN())) dilec(*d);
    } else if (TDilec* d = aktualniDilec(odd)) {
        if (uroven == 1) {
            dilec(*d);
        } else if (TPorost* p = aktualniPorost(odd)) {
            if (uroven == 2) {
                porost(*d, *p);
            } else if (TPorostniSkupina* g = aktualniSkupina(odd)) {
                radek(odd.ODD, d->DIL, p->POR, g->PSK, "ANO", 0);
            }
        }
    }
    // A closed query leaves only the part lines, all with count 0.
    if (!dotaz.Active()) return;
    tables::Cursor& c = dotaz.Vysledek();
    const auto text = [&](const char* sloupec) {
        tables::Field* f = dotaz.FindField(sloupec);
        // A missing column reads as empty, and an empty key matches every line.
        return f ? mat1::RemoveBlanks(f->asString()) : std::string();
    };
    for (c.first(); !c.eof(); c.next()) {
        tables::Field* o = dotaz.FindField("ODDELENI");
        // Without an ODDELENI column, -1 stands for any compartment in the match below.
        const int32_t oddCislo = o ? o->asInteger() : -1;
        const std::string dil = text("DILEC"), por = text("POROST"), psk = text("SKUPINA");
        bool nalezen = false;
        // One row may count on several lines. A row with DILEC "1", POROST "A" and an empty
        // SKUPINA adds one to every line of stand 1A.
        for (TSumNactP0110* r : Radky()) {
            if ((oddCislo == -1 || oddCislo == r->LOdd) && (dil.empty() || dil == r->LDIL) &&
                (por.empty() || por == r->LPOR) && (psk.empty() || psk == mat1::RemoveBlanks(r->LPSK))) {
                ++r->PocetVP0110;
                nalezen = true;
            }
        }
        // The new line joins the set, so a later row with the same keys counts on it. Two
        // identical unmatched rows end as one line with count 2.
        if (!nalezen) radek(oddCislo, dil, por, psk, "NENI!!!", 1);
    }
    c.first();
}

// ---- installed check and the picker flag ------------------------------------------------------------------------

KontrolaNacitanychPloch* kontrolaNacitanychPloch()
{
    return g_kontrola;
}

void setKontrolaNacitanychPloch(KontrolaNacitanychPloch* kontrola)
{
    g_kontrola = kontrola;
}

// Installs the given presenter and restores the previous one on destruction, so nested scopes
// unwind in reverse order.
ScopedKontrolaNacitanychPloch::ScopedKontrolaNacitanychPloch(KontrolaNacitanychPloch& kontrola)
    : previous_(g_kontrola)
{
    g_kontrola = &kontrola;
}

ScopedKontrolaNacitanychPloch::~ScopedKontrolaNacitanychPloch()
{
    g_kontrola = previous_;
}

bool ZobrazitVyberP0110()
{
    return g_zobrazitVyber;
}

ScopedZobrazitVyberP0110::ScopedZobrazitVyberP0110(bool value) : previous_(g_zobrazitVyber)
{
    g_zobrazitVyber = value;
}

ScopedZobrazitVyberP0110::~ScopedZobrazitVyberP0110()
{
    g_zobrazitVyber = previous_;
}

// ---- the import -----------------------------------------------------------------------------------------------

namespace UPrevod {

void NactiPlochyZP0110(TLesniCelek& celek, TOddeleni& odd, int uroven)
{
    const auto zprava = [](const std::string& text) { notifier().showMessage(MessageKind::Information, text); };
    // 1. The current elements, to be made current again at the end.
    TDilec* d0 = aktualniDilec(odd);
    TPorost* p0 = aktualniPorost(odd);
    TPorostniSkupina* g0 = aktualniSkupina(odd);
    // Only the keys are kept. The restore at the end finds elements by these, not by the pointers
    // above.
    const std::string dil = d0 ? d0->DIL : std::string();
    const std::string por = p0 ? p0->POR : std::string();
    // Empty when no group is current, which differs from a current group whose name is empty.
    const std::optional<std::string> psk = g0 ? std::optional<std::string>(g0->PSK) : std::nullopt;

    codelists::Sp_oznbz::ReadLowerBounds();
    std::unique_ptr<TTabulkuDoOdd, ZnicGisPrvek> pravidla(new TTabulkuDoOdd());
    // The rules always come from the stand group sections of P0110NAC.INI in the program folder.
    pravidla->cestaNaIniFile = paths::programDir() + "\\P0110NAC.INI";
    pravidla->PolozkyVyberuSection = "PolozkyVyberu_P0110_skupina";
    pravidla->podminkypolozekVyberuSection = "podminkypolozekVyberu_P0110_skupina";
    pravidla->plnenePolozkyVObjektechSection = "plnenePolozkyVObjektech_P0110_skupina";
    pravidla->naplneniPolozekSection = "naplneniPolozek_P0110_skupina";
    pravidla->NactiPravidla();
    // A parse failure ends the import before any element is touched.
    if (!pravidla->RozeberNaplneni()) {
        zprava("V souboru " + pravidla->cestaNaIniFile + std::string(" není v pořádku připojení na tabulku. "_cz));
        return;
    }

    // Set before anything is filled, so the fill reads whether each storey value may change.
    nastavMenitDleBarev(odd);
    std::unique_ptr<tMevraNacti, ZnicGisPrvek> hledani(new tMevraNacti());
    // Only a unit that names its RUR folder gives a starting table; otherwise kel.ini or "C:\"
    // decides.
    if (const std::string rur = celek.GetRURNazev(); !rur.empty())
        hledani->VychoziMevra = IniFile(rur + "\\RUR.INI").readString("DATABASE", "MEVRA", "");
    TLHC& lhc = *celek.GetLHC();
    // The search keys come from the LHC's DilecVzdy, PorostVzdy and PorostniSkupinaVzdy, not from
    // the current elements captured above.
    const std::string hDil = lhc.DilecVzdy()->DIL;
    const std::string hPor = lhc.PorostVzdy()->POR;
    const std::string hPsk = lhc.PorostniSkupinaVzdy()->PSK;
    if (!hledani->VyhledejP0110(odd.ODD, hDil, hPor, hPsk, g_zobrazitVyber, uroven)) {
        // Nothing found: the import ends here, so no rule can reset the part against a table that is not there.
        zprava("Oddělení \"" + std::to_string(odd.ODD) + "\" neni v P0110.");
        g_zobrazitVyber = true;
        return;
    }
    // A found table clears the flag, so the next import tries the remembered table without asking.
    g_zobrazitVyber = false;
    TQuery* qP0110 = hledani->GetQ_P0110();

    pravidla->LOdd = &odd;
    pravidla->TabHodnot = qP0110;
    pravidla->cestaNaTabulku = hledani->AdresarMevrau;
    // Returns before any element value is filled or any owner number is cleared.
    if (!pravidla->KontrolaPravidel()) {
        zprava("V souboru " + pravidla->cestaNaIniFile + std::string(" není v pořádku připojení na tabulku "_cz) +
               hledani->AdresarMevrau);
        return;
    }

    // The owner numbers are built anew from the table.
    bool cislaTel = false;
    // Matched with blanks removed and case ignored, so "Pridej Cislo_TEL" counts too.
    for (const auto& [vlastnost, zdroj] : pravidla->HodnotyNaplneni)
        if (text::sameText(mat1::RemoveBlanks(vlastnost), "PridejCislo_TEL")) cislaTel = true;
    if (cislaTel) {
        // Level 3 clears only the current group's list; a level above 3 clears nothing.
        if (uroven == 0) {
            for (auto* d : prvky<TDilec>(odd.DilecMN()))
                for (auto* p : prvky<TPorost>(d->PorostMN())) vymazCislaTel(*p);
        } else if (uroven == 1 && d0) {
            for (auto* p : prvky<TPorost>(d0->PorostMN())) vymazCislaTel(*p);
        } else if (uroven == 2 && p0) {
            vymazCislaTel(*p0);
        } else if (uroven == 3 && g0) {
            g0->CISLO_TELmn()->VymazVse();
        }
    }

    {
        // Lives only for this block, so a presenter must not keep the lines after zobraz returns.
        std::unique_ptr<TSumNactP0110Mn, ZnicGisPrvek> kontrola(new TSumNactP0110Mn());
        kontrola->Napln(*qP0110, odd, uroven);
        if (g_kontrola) g_kontrola->zobraz(*kontrola, celek, odd, uroven);
    }

    // Missing plots are added from the second query first; then TabHodnot goes back to the main
    // query before zeroing and filling.
    pravidla->TabHodnot = hledani->GetQ_P0110BzlJineOst();
    pravidla->DoplnBezlesiJineOstatni(uroven);
    pravidla->TabHodnot = qP0110;
    pravidla->ProjdiOddeleni(TTabulkuDoOdd::RezimNulovani, uroven, dil, por, psk.value_or(std::string()));
    pravidla->NaplnZTabulky();
    // The rules go before the search object, since their TabHodnot points at a query the search
    // object owns.
    pravidla.reset();
    hledani.reset();

    // The same elements current as before, also when new ones were made (found by their keys).
    for (auto* d : prvky<TDilec>(odd.DilecMN()))
        if (!dil.empty() && d->DIL == dil) odd.DilecMN()->SetAktualniPrvek(d);
    if (TDilec* d = aktualniDilec(odd))
        for (auto* p : prvky<TPorost>(d->PorostMN()))
            if (!por.empty() && p->POR == por) d->PorostMN()->SetAktualniPrvek(p);
    if (TPorost* p = aktualniPorost(odd); p && psk)
        for (auto* g : prvky<TPorostniSkupina>(p->PorostniSkupinaMN()))
            if (g->PSK == *psk) p->PorostniSkupinaMN()->SetAktualniPrvek(g);

    // Only the level that was imported is marked; any level above 3 marks the current group.
    switch (uroven) {
    case 0:
        odd.NastavBylEditovanRekurz();
        break;
    case 1:
        if (TDilec* d = aktualniDilec(odd)) d->NastavBylEditovanRekurz();
        break;
    case 2:
        if (TPorost* p = aktualniPorost(odd)) p->NastavBylEditovanRekurz();
        break;
    default:
        if (TPorostniSkupina* g = aktualniSkupina(odd)) g->NastavBylEditovanRekurz();
        break;
    }
}

} // namespace UPrevod

// These names are the ones the check dialog's columns match by JmenoProperty.
NBX_PROPERTIES(TSumNactP0110, p)
{
    p.field("LOdd", &TSumNactP0110::LOdd);
    p.field("LDIL", &TSumNactP0110::LDIL);
    p.field("LPOR", &TSumNactP0110::LPOR);
    p.field("LPSK", &TSumNactP0110::LPSK);
    p.field("JeVPimu", &TSumNactP0110::JeVPimu);
    p.field("PocetVP0110", &TSumNactP0110::PocetVP0110);
}

NBX_PROPERTIES(TSumNactP0110Mn, p) {}

} // namespace lhp::datasources
