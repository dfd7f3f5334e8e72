/*
 * Reads a compartment of the newer table layout from the module into the forest element tree, and
 * reloads a part, a stand or a group on request. A load starts on TB_ODD's current row and
 * descends through parts, stands with their categories, statutes and plots, groups, storeys,
 * afforestation, species and damage. Each level walks its table's rows under its parent's current
 * row. A Cteni record carries the module, the no-marks flag and the on-demand flags to every
 * reader. Duplicates and failed rows are reported through hlasPriNacteni and left out, while a
 * ChybaNacteni passes out of the load.
 */
#include "datasources/Dtbles98.h"

#include "Dtbles98Cteni.h"
#include "codelists/lescisel.h"
#include "codelists/mat1.h"
#include "codelists_model/Ciselnik.h"
#include "datasources/DatasetHelpers.h"
#include "datasources/HlaseniNacteni.h"
#include "datasources/Ovr98.h"
#include "forest/LesniPrvky.h"
#include "forest/Prepinace.h"
#include "framework/U_props.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "tables/cursor.h"

#include <memory>
#include <string>

namespace lhp::datasources {

using codelists::TTable;
using tables::Cursor;
using tables::Field;
using namespace lhp::literals;

namespace {

using namespace cteni;

void hlaseni(const std::string& text) { hlasPriNacteni(text); }

// The row's link as the duplicate reports give it.
std::string vazbaAId(Cursor& c, std::string_view before, std::string_view id = "  id=")
{
    return std::string(before) + "vazba=" + c.fieldByName("VAZBA").asString() + std::string(id) +
           c.fieldByName("ID").asString();
}

template <class E> E* aktualni(TLesniMnozina* list) { return as<E>(list->AktualniPrvek()); }

// Besides ID and VAZBA, keeps the key column's stored text in Puvodni_oznaceni.
void prevezmiRadek(TObecnyLesniPrvek& element, Cursor& c, std::string_view keyField)
{
    element.RId = c.fieldByName("ID").asInteger();
    element.Vazba = c.fieldByName("VAZBA").asInteger();
    element.Puvodni_oznaceni = c.fieldByName(keyField).asString();
}

// Every row of `table` the master link leaves visible, in key order.
template <class F> void kazdyRadek(TOvr98& module, std::string_view table, F&& f)
{
    Cursor& c = module[table].cursor();
    for (c.first(); !c.eof(); c.next()) f(c);
}

// How one load reads: the module, the no-marks flag and the wording of the duplicate reports (the on-demand
// loaders word them their own way).
struct Cteni {
    TOvr98& module;
    // When set, no marks, no colours and no ZajistiVlastnosti are read anywhere in the load.
    bool bezZnacek;
    bool skupinaNaPozadani = false; // a group's storeys read on demand
    bool naPozadani = false;        // a stand's contents read on demand: only the first group whole
};

// ---- plots ------------------------------------------------------------------------------------------------------

// The cadastral area's office replaces an office code of the old numbering; anything failing keeps the value read.
void pravidloUradu(TLesniPlosnyPrvek& e, Cursor& c)
{
    Field* urad = c.findField("LES_URAD");
    Field* ku = c.findField("KU_KOD");
    if (!urad || !ku) return;
    const int32_t lesUrad = urad->asInteger();
    const int32_t kuKod = ku->asInteger();
    // Example: LES_URAD 123456 with KU_KOD 654321 asks the manager for OrpOfKu(654321), and a
    // nonzero answer replaces LLES_URAD; an office outside 100000–199999 or an area outside
    // 100000–999999 is left alone.
    if (lesUrad < 100000 || lesUrad > 199999 || kuKod < 100000 || kuKod > 999999) return;
    codelists::tciselnik* manager = codelists::ciselnikOf(e);
    if (!manager) return;
    try {
        const int32_t orp = manager->OrpOfKu(kuKod);
        if (orp != 0) U_props::SetPropValueByName(&e, "LLES_URAD", std::to_string(orp));
    } catch (const std::exception&) {
    }
}

// The site and protection columns a plot class reads, with the marks of its kind.
void nactiStanovisteAOchranu(TLesniPlosnyPrvek& e, Cursor& c, const Cteni& ctx)
{
    // Site columns: LVS for every plot class, and LT (by setter), SLT and PLT only for groups and
    // non-forest land.
    const bool skupinaNeboBezlesi = e.Is<TPorostniSkupina>() || e.Is<TBezlesi>();
    auto hodnota = [&](std::string_view col, std::string_view prop, mapy::Cteni jak) {
        if (Field* f = c.findField(col)) nastavZPole(e, prop, *f, jak, mapy::Prevod::Zadny);
    };
    hodnota("LVS", "LVS", mapy::Cteni::Pole);
    if (skupinaNeboBezlesi) {
        hodnota("LT", "LT", mapy::Cteni::Setter);
        hodnota("SLT", "SLT", mapy::Cteni::Pole);
        hodnota("PLT", "PLT", mapy::Cteni::Pole);
        // Each kind reads the twins into the marks it keeps: a group under the plain names, non-forest land under
        // its own suffix.
        if (!ctx.bezZnacek) {
            if (e.Is<TBezlesi>()) {
                for (std::string_view m : {"LVS", "LT", "PLT", "SLT"})
                    nactiZnacku(e, std::string(m) + "_BZL", c, std::string(m) + "_br");
            } else {
                for (std::string_view m : {"LVS", "LT", "PLT"}) nactiZnacku(e, m, c, std::string(m) + "_br");
            }
        }
    }
    // Other land keeps a mark of its site type only; its LT_br and PLT_br keep their stored bytes.
    if (e.Is<TJinyPozemek>() && !ctx.bezZnacek) nactiZnacku(e, "LVS_JP", c, "LVS_br");
    // Protection columns from EVL_KOD on are read only when the table has EVL_KOD, and their marks
    // only when it also has EVL_KOD_br.
    if (c.findField("EVL_KOD")) {
        std::span<const mapy::Sloupec> rows = mapy::stanoviste().subspan(4); // EVL_KOD onwards
        nactiSloupce(e, c, rows, ctx.module);
        if (!ctx.bezZnacek && c.findField("EVL_KOD_br")) nactiZnacky(e, c, rows, ctx.module);
    }
}

template <class E>
void nactiPlochu(E& e, Cursor& c, const Cteni& ctx, std::string_view plot, const char* zprava)
{
    // Runs in order: mapped columns, the owning stand's MAJ_KOD and MAJ_DRUH, the office rule,
    // then site and protection. An exception at any step is reported with the plot's designation,
    // and the later steps are skipped.
    try {
        std::span<const mapy::Sloupec> rows = mapy::plocha();
        nactiSloupce(e, c, rows, ctx.module, plot);
        // The stand's own columns are read before its plots (nactiPolozkyPorostu precedes
        // nactiObsahPorostu), so these copies see them.
        if (TPorost* porost = e.OwnerPorost()) {
            e.MAJ_KODtransf = porost->MAJ_KOD;
            e.MAJ_DRUHtransf = porost->MAJ_DRUH;
        }
        pravidloUradu(e, c);
        if (!ctx.bezZnacek) e.ZajistiVlastnosti();
        nactiStanovisteAOchranu(e, c, ctx);
        if (!ctx.bezZnacek) nactiZnacky(e, c, rows, ctx.module, plot);
    } catch (const std::exception&) {
        hlaseni(std::string(zprava) + celeOznaceni(e));
    }
}

// ---- species, damage, afforestation -----------------------------------------------------------------------------

std::string kodDreviny(Cursor& c, std::string_view field) { return orizni(c.fieldByName(field).asString()); }

// The species' own row of a proposal view: the n-th row of its code when the storey holds the code more than once
// (n = its place among the storey's rows of that code), else the first row of its code and kind.
bool najdiNavrhDreviny(TOvr98& module, Cursor& view, const std::string& code, int32_t rid, int kind)
{
    // Example: a storey with SM rows of ID 40 and ID 52, asked for rid 52, counts pocet 2 and
    // poradi 2, so the second SM row of the view answers. The TB_DR bookmark puts that cursor
    // back, so the species walk in nactiDreviny continues from its row.
    Cursor& dr = module["TB_DR"].cursor();
    const tables::Bookmark zpet = dr.bookmark();
    int pocet = 0, poradi = 0;
    for (dr.first(); !dr.eof(); dr.next()) {
        if (kodDreviny(dr, "DR_ZKR") != code) continue;
        ++pocet;
        if (dr.fieldByName("ID").asInteger() == rid) poradi = pocet;
    }
    dr.gotoBookmark(zpet);
    // A code held twice whose rid was not among its rows falls back to the kind match below.
    if (pocet >= 2 && poradi > 0) {
        int n = 0;
        for (view.first(); !view.eof(); view.next()) {
            if (kodDreviny(view, "N_Zkratka_dreviny") == code && ++n == poradi) return true;
        }
        return false;
    }
    // kind is compared as text with the trimmed N_Druh_vykonu, so 11 matches "11". On true, the
    // view is left on the found row, where the caller reads it.
    for (view.first(); !view.eof(); view.next()) {
        if (kodDreviny(view, "N_Zkratka_dreviny") == code &&
            orizni(view.fieldByName("N_Druh_vykonu").asString()) == std::to_string(kind))
            return true;
    }
    return false;
}

// Volumes stored without bark: the digits of STAV_ZPRAC say so (s other than 0).
void prepocetKury(TDrevina& d, Cursor& c, std::string_view stav, std::initializer_list<std::pair<const char*, bool>> props)
{
    Field* f = c.findField(stav);
    if (!f) return;
    // Each listed property's integer text is converted with WithBarkInt for the species. A true
    // flag also subtracts s − 5, so s 7 takes 2 more off and s 3 adds 2. Text that stoi cannot
    // read throws into the caller's handler.
    const int32_t s = cislice(f->asString());
    if (s == 0) return;
    for (const auto& [prop, minus] : props) {
        const int32_t v = std::stoi(U_props::GetPropValueByName(&d, prop));
        int32_t withBark = Lescisel::WithBarkInt(v, d.FDR_ZKR);
        if (minus) withBark -= (s - 5);
        U_props::SetPropValueByName(&d, prop, std::to_string(withBark));
    }
}

// Reads one species: its mapped columns, then its row in the thinning view (kind 11) and in the
// felling view (kind 10), each found by najdiNavrhDreviny.
void nactiDrevinu(TDrevina& d, Cursor& c, const Cteni& ctx)
{
    // The BarkSwitchOff guard covers the row and both proposal views.
    forest::BarkSwitchOff bark;
    TOvr98& module = ctx.module;
    // Uses three separate tries, so a failure in the species row or in one view is reported and
    // the other parts are still read.
    try {
        nactiSloupce(d, c, mapy::drevina(), module);
        prepocetKury(d, c, "STAV_ZPRAC", {{"DR_ZAS_CEL", true}, {"DR_ZAS_HA", false}});
        if (!ctx.bezZnacek) nactiZnacky(d, c, mapy::drevina(), module);
    } catch (const std::exception&) {
        hlaseni(std::string("Chyba při načítání dřeviny : "_cz) + celeOznaceni(d));
    }
    const std::string code = orizni(d.FDR_ZKR); // the getter answers "SOL" for a whole-stand share
    try {
        Cursor& tv = module["TB_NAVRH"].cursor();
        if (!IsEmptyDataSet(tv) && najdiNavrhDreviny(module, tv, code, d.RId, 11)) {
            nactiSloupce(d, tv, mapy::drevinaVychova(), module);
            prepocetKury(d, tv, "STAV_ZPRAC", {{"DR_TV", true}, {"N_ObjemHaTV", false}});
            // JedinaProTV_P is set when the view row's N_Plocha exceeds 0.001.
            d.JedinaProTV_P = tv.fieldByName("N_Plocha").asFloat() > 0.001;
            if (!ctx.bezZnacek) nactiZnacky(d, tv, mapy::drevinaVychova(), module);
        } else {
            vynulujSloupce(d, mapy::drevinaVychova());
        }
    } catch (const std::exception&) {
        hlaseni(std::string("Chyba při načítání těžby výchovné : "_cz) + celeOznaceni(d));
    }
    try {
        Cursor& to = module["TB_TEZOB"].cursor();
        bool nalezen = false;
        if (!IsEmptyDataSet(to)) {
            // Uses kind 10 for TB_TEZOB against 11 for TB_NAVRH; only a non-empty view that lacks
            // the species is reported.
            nalezen = najdiNavrhDreviny(module, to, code, d.RId, 10);
            if (!nalezen)
                hlaseni(celeOznaceni(d) + std::string(" chybí v TO dřevina. Zruš TO a navrhni jej znovu."_cz));
        }
        if (nalezen) {
            nactiSloupce(d, to, mapy::drevinaObnova(), module);
            d.DR_TVYB = 0;
            prepocetKury(d, to, "STAV_ZPRAC", {{"DR_TO", true}});
            d.JedinaProTO_P = to.fieldByName("N_Plocha").asFloat() > 0.001;
            if (!ctx.bezZnacek) {
                nactiZnacky(d, to, mapy::drevinaObnova(), module);
                TEtaz* etaz = d.OwnerEtaz();
                // With marks on, ZpZadTO "2" colours DR_TO and the storey's TO_P_PIM aqua, while
                // "3" colours only the storey's TO_P_PIM.
                if (d.ZpZadTO == "2") {
                    d.NastavBarvuProperty("DR_TO", clAqua);
                    if (etaz) etaz->NastavBarvuProperty("TO_P_PIM", clAqua);
                } else if (d.ZpZadTO == "3" && etaz) {
                    etaz->NastavBarvuProperty("TO_P_PIM", clAqua);
                }
            }
        } else {
            // If the species is not found or the view is empty, the felling columns are cleared
            // and both flags reset.
            vynulujSloupce(d, mapy::drevinaObnova());
            d.DR_TVYB = 0;
            d.JedinaProTO_P = false;
        }
    } catch (const std::exception&) {
        hlaseni(std::string("Chyba při načítání těžby obnovní : "_cz) + celeOznaceni(d));
    }
}

// A damage row has no ID of its own: it is found again by its species and its kind. A row whose kind and degree
// are both 0 holds nothing and is left out.
void nactiPoskozeni(TDrevina& drevina, const Cteni& ctx)
{
    // RId is 0 and Puvodni_oznaceni holds the kind as text; a repeated kind is reported with the
    // row's link and ID, except on a group reload.
    kazdyRadek(ctx.module, "Tb_Poskoz", [&](Cursor& c) {
        const int32_t druh = c.fieldByName("Druh_poskozeni").asInteger();
        const int32_t stupen = c.fieldByName("Stupen_poskozeni").asInteger();
        if (druh == 0 && stupen == 0) return;
        TPoskozeniMN* list = drevina.PoskozeniMN();
        list->NovyPrvek(std::to_string(druh));
        auto* p = aktualni<TPoskozeni>(list);
        if (!p) {
            std::string text = drevina.GetCeleOznaceni() + std::to_string(druh) +
                               std::string(" vyskytuje se duplicitní označení poškození."_cz);
            if (!ctx.skupinaNaPozadani) text += vazbaAId(c, " ");
            hlaseni(text);
            return;
        }
        try {
            p->RId = 0;
            p->Vazba = c.fieldByName("VAZBA").asInteger();
            p->SetPOSKOZ_D(druh);
            p->POSKOZ_R = stupen;
            p->Puvodni_oznaceni = std::to_string(p->POSKOZ_D);
            if (!ctx.bezZnacek) nactiZnacky(*p, c, mapy::poskozeni(), ctx.module);
        } catch (const std::exception&) {
            hlaseni(std::string("Chyba při načítání poškození : "_cz) + celeOznaceni(*p));
        }
    });
}

// The species rule: a second row of a code stands beside the first when either row is a whole-stand share
// (PROC_SOUS 100): the first is renamed "<code>s DREV", a share row takes "<code>s".
TDrevina* novaDrevina(TEtaz& etaz, Cursor& c)
{
    const std::string raw = orizni(c.fieldByName("DR_ZKR").asString());
    const std::string key = mat1::DrZkrNormalized(raw); // the name the key setter gives
    TDrevinaMN* list = etaz.DrevinaMN();
    // Example: SM at 100 then SM at 40: the second is refused, the first becomes "<prefix> SMs
    // DREV", and the 40 row takes SM. SM at 40 then SM at 100: the first keeps SM and the 100 row
    // takes "SMs". SM at 40 twice: neither rule places it, so the result is null.
    list->NovyPrvek(key);
    if (auto* d = aktualni<TDrevina>(list)) return d;
    // Only a row one of the two rules places is read; any other repeated code is a duplicate (reading it into the
    // species already there would overwrite that species with another row's values).
    TDrevina* placed = nullptr;
    list->SetJmenoAktualnihoPrvku(key);
    if (auto* first = aktualni<TDrevina>(list); first && first->PROC_SOUS == 100) {
        first->SetName(list->PredponaName + " " + raw + "s DREV");
        list->NovyPrvek(key);
        placed = aktualni<TDrevina>(list);
    }
    if (c.fieldByName("PROC_SOUS").asInteger() == 100) {
        list->NovyPrvek(raw + "s");
        placed = aktualni<TDrevina>(list);
    }
    return placed;
}

// Walks the storey's TB_DR rows; a row that is neither new nor placed by the species rule is
// reported with its code, link and ID, and skipped.
void nactiDreviny(TEtaz& etaz, const Cteni& ctx)
{
    kazdyRadek(ctx.module, "TB_DR", [&](Cursor& c) {
        TDrevina* d = novaDrevina(etaz, c);
        if (!d) {
            hlaseni(etaz.GetCeleOznaceni() + c.fieldByName("DR_ZKR").asString() +
                    std::string(" vyskytuje se duplicitní drevina."_cz) +
                    vazbaAId(c, ctx.skupinaNaPozadani ? "" : " "));
            return;
        }
        // The key setter gets the code as stored, untrimmed; it reshapes the name, hence the save
        // and restore around it.
        const std::string key = c.fieldByName("DR_ZKR").asString();
        prevezmiRadek(*d, c, "DR_ZKR");
        const std::string name = d->GetName();
        d->SetDR_ZKR(key);
        d->SetName(name); // the species rule's name stays
        nactiDrevinu(*d, c, ctx);
        // Damage rows are read after the species' own columns and views.
        nactiPoskozeni(*d, ctx);
    });
    // The first species is made current once the storey's rows are done.
    if (etaz.DrevinaMN()->Count() > 0) etaz.DrevinaMN()->SetAktualniPrvek(etaz.DrevinaMN()->GetElement(0));
}

void nactiZalesneni(TEtaz& etaz, const Cteni& ctx)
{
    kazdyRadek(ctx.module, "TB_ZAL", [&](Cursor& c) {
        // The key is the species text as stored, without trimming.
        const std::string key = c.fieldByName("N_Zkratka_dreviny").asString();
        TZalesneniMN* list = etaz.ZalesneniMN();
        list->NovyPrvek(key);
        auto* z = aktualni<TZalesneni>(list);
        if (!z) {
            hlaseni(etaz.GetCeleOznaceni() + key + std::string(" vyskytuje se duplicitní drevina k zalesnění."_cz) +
                    vazbaAId(c, ctx.skupinaNaPozadani ? "" : " "));
            return;
        }
        // krok records the last step reached; a failure reports it in a first message, such as
        // "a4" for the mapped columns, then reports the designation.
        std::string krok = "a1";
        try {
            z->RId = c.fieldByName("ID").asInteger();
            krok = "a2";
            z->Vazba = c.fieldByName("Vazba").asInteger();
            krok = "a3";
            z->ZAL_DRUH = c.fieldByName("N_Druh_vykonu").asString();
            z->Puvodni_oznaceni = z->ZAL_DRUH;
            krok = "a4";
            nactiSloupce(*z, c, mapy::zalesneni(), ctx.module);
            if (!ctx.bezZnacek) {
                krok = "a9";
                nactiZnacky(*z, c, mapy::zalesneni(), ctx.module);
                krok = "a12";
                nactiZnacku(etaz, "ZAL_DRUH", c, "N_Druh_vykonu_br");
            }
        } catch (const std::exception&) {
            hlaseni(std::string("Chyba při načítání zalesnění : "_cz) + krok);
            hlaseni(std::string("Chyba při načítání zalesnění : "_cz) + celeOznaceni(*z));
        }
    });
}

// ---- stand group and storey -------------------------------------------------------------------------------------

std::string textRadku(TOvr98& module, std::string_view table, int32_t& znacka, bool prvniZnacka)
{
    std::string text;
    Cursor& c = module[table].cursor();
    znacka = 0;
    c.first();
    if (prvniZnacka && !c.eof()) znacka = kodZnacky(c, "Poznamka_br");
    for (; !c.eof(); c.next()) {
        text += c.fieldByName("Poznamka").asString();
        if (!prvniZnacka) znacka = kodZnacky(c, "Poznamka_br");
    }
    return text;
}

// Handles one proposal view: its first row fills the storey's mapped columns and marks, and an
// empty view clears them.
void nactiNavrhEtaze(TEtaz& e, Cursor& view, std::span<const mapy::Sloupec> rows, const Cteni& ctx)
{
    if (IsEmptyDataSet(view)) {
        vynulujSloupce(e, rows);
        return;
    }
    view.first();
    nactiSloupce(e, view, rows, ctx.module);
    if (!ctx.bezZnacek) nactiZnacky(e, view, rows, ctx.module);
}

void nactiPolozkyEtaze(TEtaz& e, Cursor& c, const Cteni& ctx)
{
    TOvr98& module = ctx.module;
    // Nothing here clears StaraEtaz: a table without PODIL_ET, or with one not readable as an
    // integer, switches the module to the older storey columns.
    if (!module.StaraEtaz) {
        Field* podil = c.findField("PODIL_ET");
        bool citelny = podil != nullptr;
        if (podil) {
            try {
                (void)podil->asInteger();
            } catch (const std::exception&) {
                citelny = false;
            }
        }
        if (!citelny) module.StaraEtaz = true;
    }
    nactiSloupce(e, c, mapy::etaz(), module);
    // Older storeys take ZAKM when present. Newer ones require a readable ZAKM_ET, and its absence
    // raises ChybaNacteni, which nactiSkupiny passes on out of the load.
    if (module.StaraEtaz) {
        if (Field* zakm = c.findField("ZAKM")) e.ZAKM = zakm->asInteger();
    } else {
        Field* zakm = c.findField("ZAKM_ET");
        try {
            if (!zakm) throw std::runtime_error("ZAKM_ET");
            e.ZAKM = zakm->asInteger();
        } catch (const std::exception&) {
            throw ChybaNacteni(std::string("Data nejsou kompatibilní s pim2011. Je třeba provést konverzi."_cz));
        }
    }
    if (!ctx.bezZnacek) {
        nactiZnacky(e, c, mapy::etaz(), module);
        if (module.StaraEtaz) nactiZnacku(e, "ZAKM", c, "ZAKM_br");
    }
    nactiNavrhEtaze(e, module["TB_Pror"].cursor(), mapy::etazProrezavka(), ctx);
    nactiNavrhEtaze(e, module["TB_NAVRH"].cursor(), mapy::etazVychova(), ctx);
    nactiNavrhEtaze(e, module["TB_TEZOB"].cursor(), mapy::etazObnova(), ctx);
}

void nactiEtaze(TPorostniSkupina& skupina, const Cteni& ctx)
{
    TOvr98& module = ctx.module;
    kazdyRadek(module, "TB_ETAZ", [&](Cursor& c) {
        // A set NastavRozsahyNavrhu replaces the module's own SetProposalRanges; either runs for
        // each storey row before that storey's proposal views are read.
        if (module.NastavRozsahyNavrhu)
            module.NastavRozsahyNavrhu();
        else
            module.SetProposalRanges();
        const std::string key = c.fieldByName("ETAZ").asString();
        TEtazMN* list = skupina.EtazMN();
        list->NovyPrvek(key);
        auto* e = aktualni<TEtaz>(list);
        if (!e) {
            hlaseni(skupina.GetCeleOznaceni() + key + std::string(" vyskytuje se duplicitní označení etáže."_cz) +
                    vazbaAId(c, ""));
            return;
        }
        prevezmiRadek(*e, c, "ETAZ");
        e->SetETAZ(key);
        // Reads each storey's items, then its afforestation, then its species, before the next
        // storey row.
        nactiPolozkyEtaze(*e, c, ctx);
        nactiZalesneni(*e, ctx);
        nactiDreviny(*e, ctx);
    });
}

void nactiPolozkySkupiny(TPorostniSkupina& s, Cursor& c, const Cteni& ctx)
{
    // Follows the same order as a plot, with no catch here: nactiSkupiny reports a failure and
    // passes ChybaNacteni on.
    nactiSloupce(s, c, mapy::skupina(), ctx.module);
    if (TPorost* porost = s.OwnerPorost()) {
        s.MAJ_KODtransf = porost->MAJ_KOD;
        s.MAJ_DRUHtransf = porost->MAJ_DRUH;
    }
    pravidloUradu(s, c);
    if (!ctx.bezZnacek) s.ZajistiVlastnosti();
    nactiStanovisteAOchranu(s, c, ctx);
    if (!ctx.bezZnacek) {
        nactiZnacky(s, c, mapy::skupina(), ctx.module);
        nactiZnacku(s, "PSK_P_PIM", c, "PSK_P_br");
        nactiZnacku(s, "LT", c, "LT_br");
        nactiZnacku(s, "SLT", c, "SLT_br");
    }
    int32_t znacka = 0;
    // The group note joins all rows, and its colour comes from the last row's mark.
    s.PSK_TEXT = textRadku(ctx.module, "TB_PS_POZN", znacka, false);
    if (!ctx.bezZnacek) s.NastavBarvuProperty("PSK_TEXT", ELesObec::CisloNaBarvu(znacka));
}

void nactiSkupiny(TPorost& porost, const Cteni& ctx)
{
    bool prvni = true;
    kazdyRadek(ctx.module, "TB_SK", [&](Cursor& c) {
        const std::string key = c.fieldByName("PSK").asString();
        TPorostniSkupinaMN* list = porost.PorostniSkupinaMN();
        list->NovyPrvek(key);
        auto* s = aktualni<TPorostniSkupina>(list);
        if (!s) {
            hlaseni(porost.GetCeleOznaceni() + key +
                    std::string(" vyskytuje se duplicitní označení porostní skupiny."_cz) +
                    vazbaAId(c, "", ctx.naPozadani ? "  rid=" : "  id="));
            return;
        }
        // On demand, only the first group gets its storeys; the rest are flagged JeNactenCely
        // false.
        const bool cela = !ctx.naPozadani || prvni;
        prvni = false;
        const std::string kontext = "\"" + key + "\" VAZBA=" + c.fieldByName("VAZBA").asString() +
                                    " id=" + c.fieldByName("ID").asString();
        prevezmiRadek(*s, c, "PSK");
        s->SetPSK(key);
        try {
            nactiPolozkySkupiny(*s, c, ctx);
        } catch (const ChybaNacteni&) {
            throw;
        } catch (const std::exception&) {
            hlaseni("Nemohu nacist polozky skupiny " + porost.GetCeleOznaceni() + " " + kontext);
        }
        if (cela) {
            // Storeys are read whole even on demand.
            Cteni etaze = ctx;
            etaze.naPozadani = false;
            nactiEtaze(*s, etaze);
        } else {
            s->JeNactenCely = false;
        }
    });
    // On demand, the first group is made current.
    if (ctx.naPozadani && porost.PorostniSkupinaMN()->Count() > 0)
        porost.PorostniSkupinaMN()->SetAktualniPrvek(porost.PorostniSkupinaMN()->GetElement(0));
}

// ---- stand ------------------------------------------------------------------------------------------------------

// Non-forest plots: a repeated number takes the first free letter ("5", "5a", "5b", ...); number 0 is reported.
void nactiBezlesi(TPorost& porost, const Cteni& ctx)
{
    kazdyRadek(ctx.module, "Tb_BZL", [&](Cursor& c) {
        const int32_t number = c.fieldByName("BZL").asInteger();
        if (number == 0) {
            hlaseni(porost.GetCeleOznaceni() + std::string(" vyskytuje se chybné označení bezlesi."_cz));
            return;
        }
        TBezlesiMN* list = porost.BezlesiMN();
        std::string key = std::to_string(number);
        list->NovyPrvek(key);
        // Letters stop at 'z': the bare number and 26 letters hold 27 plots, and a 28th row of
        // that number is left out without a report.
        for (char letter = 'a'; !aktualni<TBezlesi>(list) && letter <= 'z'; ++letter) {
            key = std::to_string(number) + letter;
            list->NovyPrvek(key);
        }
        auto* b = aktualni<TBezlesi>(list);
        if (!b) return;
        prevezmiRadek(*b, c, "BZL");
        // The key setter would rename a lettered plot back to its bare number, which another plot holds.
        if (key == std::to_string(number))
            b->SetBZL(number);
        else
            b->BZL = number;
        nactiPlochu(*b, c, ctx, "BZL", "Chyba při načítání bezlesí : ");
    });
}

// Other land and other areas: every row is a plot of its own.
template <class E>
void nactiVzdyNove(const Cteni& ctx, std::string_view table, std::string_view keyField, TLesniMnozina* list,
                   void (E::*set)(int32_t), const char* zprava, bool pravidloNovehoPrvku = false)
{
    kazdyRadek(ctx.module, table, [&](Cursor& c) {
        const int32_t number = c.fieldByName(keyField).asInteger();
        // With the flag set (other areas on demand), a refused number is skipped; otherwise each
        // row makes a new element named "<prefix> <number>", so repeats are kept.
        if (pravidloNovehoPrvku)
            list->NovyPrvek(std::to_string(number)); // a refused number is skipped
        else
            list->NovyPrvekVzdy(list->PredponaName + " " + std::to_string(number));
        if (auto* e = aktualni<E>(list)) {
            prevezmiRadek(*e, c, keyField);
            (e->*set)(number);
            nactiPlochu(*e, c, ctx, keyField, zprava);
        }
    });
}

// Reads the stand's mapped columns, its statute flag, organisation levels and marks, but none of
// its contents.
void nactiPolozkyPorostu(TPorost& p, Cursor& c, const Cteni& ctx)
{
    nactiSloupce(p, c, mapy::porost(), ctx.module);
    // Handles the statutes made while reading the stand's columns: one is flagged Z_Porostu, and
    // two or more are reported.
    if (TZvlStMN* statuty = p.ZvlStMN()) {
        if (statuty->Count() == 1) {
            if (auto* z = as<TZvlSt>(statuty->GetElement(0))) z->Z_Porostu = true;
        } else if (statuty->Count() >= 2) {
            hlaseni(" V porostu " + p.GetCeleOznaceni() + std::string(" už jsou zvláštní statuty."_cz));
        }
    }
    // Organisation levels: each level above 0 (the first also when the second is) in the list's order.
    const int32_t u1 = c.fieldByName("ORG_UROVEN1").asInteger();
    const int32_t u2 = c.fieldByName("ORG_UROVEN2").asInteger();
    const int32_t u3 = c.fieldByName("ORG_UROVEN3").asInteger();
    auto uroven = [&](int32_t code) {
        TOrg_UrovenMN* list = p.Org_UrovenMN();
        list->NovyPrvek(std::to_string(code));
        if (auto* u = aktualni<TOrg_Uroven>(list)) {
            u->ORG_UROVEN = code;
            u->Puvodni_oznaceni = std::to_string(code);
        }
    };
    // Example: u1 0, u2 4, u3 2 gives levels 0, 4 and 2; u3 is added independently of the other
    // two.
    if (u1 > 0 || u2 > 0) {
        uroven(u1);
        if (u2 > 0) uroven(u2);
    }
    if (u3 > 0) uroven(u3);
    if (!ctx.bezZnacek) nactiZnacky(p, c, mapy::porost(), ctx.module);
}

void nactiKategorie(TPorost& porost, const Cteni& ctx)
{
    // A repeated category is reported and skipped; later rows are still read.
    kazdyRadek(ctx.module, "TB_PREKRYV1", [&](Cursor& c) {
        // The category text serves as both key and Puvodni_oznaceni.
        const std::string key = c.fieldByName("KTG_STR").asString();
        TKategorie1MN* list = porost.Kategorie1MN();
        list->NovyPrvek(key);
        auto* k = aktualni<TKategorie1>(list);
        if (!k) {
            hlaseni(porost.GetCeleOznaceni() + key +
                    std::string(" vyskytuje se duplicitní označení kategorie v překryvu."_cz) + vazbaAId(c, ""));
            return;
        }
        try {
            k->RId = c.fieldByName("ID").asInteger();
            k->Vazba = c.fieldByName("VAZBA").asInteger();
            k->KATEGORIE = key;
            k->Puvodni_oznaceni = key;
        } catch (const std::exception&) {
            hlaseni(std::string("Chyba při načítání kategorie : "_cz) + celeOznaceni(*k));
        }
    });
}

// Statute rows matched against the statutes the stand's ZVL_STATUS made; a failure here is ignored.
void nactiZvlSt(TPorost& porost, const Cteni& ctx)
{
    TTable* table = ctx.module.table("Tb_ZvlSt");
    // With no table, or an inactive one, the statutes stay as the stand's columns made them.
    if (!table || !table->Active()) return;
    try {
        // A failure anywhere in the walk or the clean-up below is swallowed; statutes placed so
        // far stay.
        kazdyRadek(ctx.module, "Tb_ZvlSt", [&](Cursor& c) {
            const std::string key = c.fieldByName("ZVL_STATUT").asString();
            TZvlStMN* list = porost.ZvlStMN();
            list->NovyPrvek(key);
            auto* z = aktualni<TZvlSt>(list);
            if (!z) {
                // A refused key makes the same-named statute current; the row fills it only when
                // BylNoveVytvoren holds for it, and otherwise the row is a duplicate.
                list->SetJmenoAktualnihoPrvku(key);
                z = aktualni<TZvlSt>(list);
                if (!z || !z->BylNoveVytvoren()) {
                    hlaseni(porost.GetCeleOznaceni() +
                            std::string(" vyskytuje se duplicitní označení násobného zvl. statutu"_cz) + " \"" + key +
                            "\"" + vazbaAId(c, " "));
                    return;
                }
            }
            try {
                z->RId = c.fieldByName("ID").asInteger();
                z->Vazba = c.fieldByName("VAZBA").asInteger();
                U_props::SetPropValueByName(z, "ZVL_STATUT", key);
                z->Puvodni_oznaceni = key;
            } catch (const std::exception&) {
                hlaseni(std::string("Chyba při načítání ZvlSt : "_cz) + celeOznaceni(*z));
            }
            if (!ctx.bezZnacek) {
                try {
                    nactiZnacky(*z, c, mapy::zvlSt(), ctx.module);
                } catch (const std::exception&) {
                    hlaseni(std::string("Chyba při načítání barva ZvlSt : "_cz) + celeOznaceni(*z));
                }
            }
        });
        TZvlStMN* list = porost.ZvlStMN();
        // After the walk, with two or more statutes and BylNoveVytvoren holding for the first: on
        // demand the second is freed; otherwise the first is freed and the second takes its key,
        // with both it and the stand marked edited.
        if (list->Count() > 1) {
            auto* first = as<TZvlSt>(list->GetElement(0));
            auto* second = as<TZvlSt>(list->GetElement(1));
            if (first && second && first->BylNoveVytvoren()) {
                if (ctx.naPozadani) {
                    list->FreeAt(1);
                } else {
                    // The first goes before the second takes its key: a key two statutes of a stand hold is refused.
                    const std::string key = first->ZVL_STATUT;
                    list->FreeAt(0);
                    U_props::SetPropValueByName(second, "ZVL_STATUT", key);
                    second->BylEditovan = true;
                    porost.BylEditovan = true;
                }
            }
        }
    } catch (const std::exception&) {
    }
}

void nactiObsahPorostu(TPorost& p, const Cteni& ctx)
{
    int32_t znacka = 0;
    // The stand note takes its colour from the first row's mark.
    const std::string text = textRadku(ctx.module, "TB_POR_POZN", znacka, true);
    if (!ctx.bezZnacek) p.NastavBarvuProperty("POR_TEXT_Vse", ELesObec::CisloNaBarvu(znacka));
    // The chunks are one text cut at 255 bytes: joined they are one line again.
    if (!text.empty()) p.GetPOR_TEXT()->Lines.push_back(text);
    // Reads categories, statutes, non-forest land, other land, other areas and groups in that
    // order; JeNactenCely is set only when all of them return.
    nactiKategorie(p, ctx);
    nactiZvlSt(p, ctx);
    nactiBezlesi(p, ctx);
    nactiVzdyNove<TJinyPozemek>(ctx, "Tb_jine", "JP", p.JinyPozemekMN(), &TJinyPozemek::SetJP,
                                "Chyba při načítání jiného pozemku : ");
    nactiVzdyNove<TOstatni>(ctx, "Tb_OST", "OST", p.OstatniMN(), &TOstatni::SetOST,
                            "Chyba při načítání ostatní plochy : ", ctx.naPozadani);
    nactiSkupiny(p, ctx);
    p.JeNactenCely = true;
}

// Reads each stand of the part whole; a repeated POR is reported and its row skipped.
void nactiPorosty(TDilec& dilec, const Cteni& ctx)
{
    kazdyRadek(ctx.module, "TB_Porost", [&](Cursor& c) {
        const std::string key = c.fieldByName("POR").asString();
        TPorostMN* list = dilec.PorostMN();
        list->NovyPrvek(key);
        auto* p = aktualni<TPorost>(list);
        if (!p) {
            hlaseni(dilec.GetCeleOznaceni() + key +
                    std::string(" vyskytuje se duplicitní označení porostu."_cz) + vazbaAId(c, ""));
            return;
        }
        prevezmiRadek(*p, c, "POR");
        p->SetPOR(key);
        nactiPolozkyPorostu(*p, c, ctx);
        nactiObsahPorostu(*p, ctx);
    });
}

struct ElementDeleter {
    void operator()(TElement* e) const { destroy(e); }
};

} // namespace

// Loads the compartment on TB_ODD's current row with everything under it; the caller owns the
// returned element.
TOddeleni* NactiOddeleniCele_DB98(TOvr98& module, bool bezZnacek)
{
    Cursor& c = module["TB_ODD"].cursor();
    // Returns null for an empty TB_ODD or one at eof; otherwise its current row is the
    // compartment.
    if (c.isEmpty() || c.eof()) return nullptr;
    const Cteni ctx{module, bezZnacek};
    std::unique_ptr<TOddeleni, ElementDeleter> odd(new TOddeleni());
    const int32_t number = c.fieldByName("ODD").asInteger();
    prevezmiRadek(*odd, c, "ODD");
    odd->SetODD(number);
    // The name is ODD's text as stored, while SetODD takes its integer.
    odd->SetName(c.fieldByName("ODD").asString());
    if (!bezZnacek) nactiZnacky(*odd, c, mapy::oddeleni(), module);
    kazdyRadek(module, "TB_DL", [&](Cursor& d) {
        const std::string key = d.fieldByName("DIL").asString();
        TDilecMN* list = odd->DilecMN();
        // Every part row makes a new element named "<prefix> <DIL>", so repeated letters are kept.
        list->NovyPrvekVzdy(list->PredponaName + " " + key);
        if (auto* dil = aktualni<TDilec>(list)) {
            dil->RId = d.fieldByName("ID").asInteger();
            dil->Vazba = d.fieldByName("VAZBA").asInteger();
            dil->SetDIL(key);
            dil->Puvodni_oznaceni = dil->DIL;
            if (!bezZnacek) nactiZnacky(*dil, d, mapy::dilec(), module);
            // Each part's stands are read before the next part row.
            nactiPorosty(*dil, ctx);
        }
    });
    // The walk left these cursors at eof; they go back to their first rows before
    // NastavAktualniNaPrvni and VymazNuloveNasobneKody run.
    module["TB_DL"].cursor().first();
    module["TB_Porost"].cursor().first();
    odd->NastavAktualniNaPrvni();
    odd->VymazNuloveNasobneKody();
    // What a save checks under the folder lock: the rows as read here.
    if (odd->RId >= 0) module.ZapamatujOtisk(odd->RId);
    // TB_ODD moves to the next row, so repeated calls step through the compartments until eof
    // returns null.
    c.next();
    return odd.release();
}

namespace {

bool stejneBezMezer(Cursor& c, std::string_view field, const std::string& key)
{
    // Example: "12 A" in the table matches the key "12A".
    return bezMezer(c.fieldByName(field).asString()) == bezMezer(key);
}

// The row of the element's key (blanks removed) among the rows the master link leaves visible.
bool najdiPodleKlice(TOvr98& module, std::string_view table, std::string_view field, const std::string& key)
{
    Cursor& c = module[table].cursor();
    for (c.first(); !c.eof(); c.next())
        if (stejneBezMezer(c, field, key)) return true;
    return false;
}

bool najdiDilec(TDilec& d, TOvr98& module)
{
    TOddeleni* odd = d.OwnerOddeleni();
    // An owned part first positions its compartment by row ID, link and stored key; if that fails,
    // it returns false without a report.
    if (odd && !module.NajdiOddeleni(RowKey{odd->RId, odd->Vazba, odd->Puvodni_oznaceni})) return false;
    if (najdiPodleKlice(module, "TB_DL", "DIL", d.DIL)) return true;
    hlaseni(std::string("Dílec "_cz) + d.GetCeleOznaceni() + std::string(" nelze nalézt."_cz));
    return false;
}

bool najdiPorost(TPorost& p, TOvr98& module)
{
    TDilec* d = p.OwnerDilec();
    // A stand is found through its part and compartment first; a missing owner returns false
    // without a report.
    if (!d || !najdiDilec(*d, module)) return false;
    if (najdiPodleKlice(module, "TB_Porost", "POR", p.POR)) return true;
    hlaseni(std::string("Porost "_cz) + p.GetCeleOznaceni() + std::string(" nelze nalézt."_cz));
    return false;
}

} // namespace

// Reloads a part's stands on demand: every stand's own columns, but contents only for the first.
void NactiCelyDilec_DB98(TDilec& dilec, TOvr98& module, bool bezZnacek)
{
    module.session().refreshHeldImages();
    // A part that is not found leaves its stands as they were.
    if (!najdiDilec(dilec, module)) return;
    Cteni ctx{module, bezZnacek};
    ctx.naPozadani = true;
    // The stands held so far go: every one is read again from its row.
    TPorostMN* list = dilec.PorostMN();
    while (list->Count() > 0) list->FreeAt(list->Count() - 1);
    bool prvni = true;
    kazdyRadek(module, "TB_Porost", [&](Cursor& c) {
        const std::string key = c.fieldByName("POR").asString();
        list->NovyPrvek(key);
        auto* p = aktualni<TPorost>(list);
        if (!p) {
            hlaseni(dilec.GetCeleOznaceni() + key + std::string(" vyskytuje se duplicitní označení porostu."_cz) +
                    vazbaAId(c, ""));
            return;
        }
        prevezmiRadek(*p, c, "POR");
        p->SetPOR(key);
        nactiPolozkyPorostu(*p, c, ctx);
        // Only the first stand's contents are read; the others keep their own columns with
        // JeNactenCely false.
        if (prvni)
            nactiObsahPorostu(*p, ctx);
        else
            p->JeNactenCely = false;
        prvni = false;
    });
    dilec.JeNactenCely = true;
    if (list->Count() > 0) list->SetAktualniPrvek(list->GetElement(0));
}

void NactiCelyPorost_DB98(TPorost& porost, TOvr98& module, bool bezZnacek)
{
    module.session().refreshHeldImages();
    if (!najdiPorost(porost, module)) return;
    Cteni ctx{module, bezZnacek};
    ctx.naPozadani = true;
    // With naPozadani set, only the first group is read whole, a repeated Tb_OST number is
    // skipped, and nactiZvlSt frees a second statute rather than the first.
    nactiObsahPorostu(porost, ctx);
}

// Reloads one group's storeys after finding its stand and its row in TB_SK.
void NactiCelouSkupinu_DB98(TPorostniSkupina& skupina, TOvr98& module, bool bezZnacek)
{
    module.session().refreshHeldImages();
    TPorost* p = skupina.OwnerPorost();
    if (!p || !najdiPorost(*p, module)) return;
    if (!najdiPodleKlice(module, "TB_SK", "PSK", skupina.PSK)) {
        hlaseni(std::string("Porostní skupinu "_cz) + skupina.GetCeleOznaceni() + std::string(" nelze nalézt."_cz));
        return;
    }
    Cteni ctx{module, bezZnacek};
    // skupinaNaPozadani changes only the wording of the duplicate reports for damage, species and
    // afforestation.
    ctx.skupinaNaPozadani = true;
    nactiEtaze(skupina, ctx);
    skupina.JeNactenCely = true;
}

TOddeleni* NactiOddeleni_DB98(std::string_view number, TOvr98& module, bool bezZnacek)
{
    // The module keeps its tables open: what another program committed since they were read is read now.
    module.session().refreshHeldImages();
    // A number the module does not find gives null; otherwise the load reads TB_ODD's current row.
    if (!module.NajdiOddeleniPodleCisla(number)) return nullptr;
    return NactiOddeleniCele_DB98(module, bezZnacek);
}

} // namespace lhp::datasources
