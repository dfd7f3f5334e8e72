/*
 * Adds and removes records in nested lists reached through lhc's current elements: an oddělení
 * holds dílce, a dílec holds porosty, a porost holds porostní skupiny plus kategorie and zvláštní
 * statut rows, a skupina holds etáže and phone rows, an etáž holds dřeviny and zalesnění rows, and
 * a dřevina holds poškození rows. Each Pridej function needs a current parent, makes a child
 * marked as unsaved by novy and links it through Vazba. PridejDilec, PridejPorost and
 * PridejSkupinu each call the next level down, so one call builds a branch reaching an etáž.
 * SmazZaznam deletes a whole record after confirmation. The grid functions go through radky, which
 * pairs a grid's list with its parent's delete routine.
 */
#include "ui/MainWindowRecords.h"

#include <functional>
#include <vector>

#include "codelists/mat1.h"
#include "forest/LesniPrvky.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "ui/EKursor.h"

namespace lhp::zaznamy {

using namespace lhp::literals;

namespace {

// Every refusal in this file is reported through this, except the ones that beep through mat1.
void zprava(std::string_view text) { notifier().showMessage(MessageKind::Information, text); }

// Whitespace-only and empty strings both count as empty, as judged by mat1::RemoveBlanks.
bool prazdne(const std::string& s) { return mat1::RemoveBlanks(s).empty(); }

// "XXX" as the key setters keep it (lower case), so that a field writing it back changes nothing.
std::string klicXXX() { return mat1::NormalizePSK("XXX"); }

// A new element by key in its list: false (with the message) when the key is there already, which then is current.
template <class T> T* novyKlicem(TLesniMnozina* list, const std::string& key, std::string_view existuje)
{
    const int32_t before = list->PocetPrvku();
    list->NovyNeboAktualniPrvek(key);
    // An unchanged count means the call selected an existing element instead of adding one: 3 rows
    // before and 3 after gives the message and nullptr.
    if (list->PocetPrvku() == before) {
        zprava(existuje);
        return nullptr;
    }
    // Callers return false on nullptr, whichever the cause.
    return as<T>(list->AktualniPrvek());
}

// RId -1 marks a record not yet stored, and OdeberPrazdneRadky tests for it to free such a row
// directly instead of deleting it through the parent.
void novy(TObecnyLesniPrvek* e)
{
    e->RId = -1;
    e->Puvodni_oznaceni = std::string(kNovyKlic);
}

// "Ověření příkazu" with the first line; "Ne" focused.
bool potvrd(std::string_view otazka)
{
    QuestionForm q;
    q.Caption = "Ověření příkazu"_cz;
    q.Label1 = std::string(otazka);
    return notifier().askForm(q).Odpoved;
}

} // namespace

// The result reflects only the dílec; whether the porost and skupina below it were added does not
// change it.
bool PridejDilec(TLHC& lhc, const std::string& key, const KopieSkupiny& kopie)
{
    TOddeleni* odd = lhc.OddeleniKdyzJe();
    if (!odd) {
        zprava("Napřed přidej oddělení."_cz);
        return false;
    }
    const std::string existuje =
        std::string("Dílec \""_cz) + key + std::string("\" existuje. Zobrazuji existujicí dílec."_cz);
    auto* dil = novyKlicem<TDilec>(odd->DilecMN(), key, existuje);
    if (!dil) return false;
    novy(dil);
    dil->DIL = key;
    // Vazba holds the parent's id: ODD_ID here, the parent's RId at the lower levels.
    dil->Vazba = odd->ODD_ID;
    dil->ZajistiVlastnosti();
    // PridejPorost builds on lhc's current dílec, and the new dílec is the current element of its
    // list at this point.
    PridejPorost(lhc, kopie);
    return true;
}

// Adds porost "-" under the current dílec, copied from lhc.PosledniPorost when there is one,
// otherwise blank, then adds a skupina below it.
bool PridejPorost(TLHC& lhc, const KopieSkupiny& kopie)
{
    TDilec* dil = lhc.DilecKdyzJe();
    if (!dil) {
        zprava("Napřed přidej dílec."_cz);
        return false;
    }
    TPorostMN* stands = dil->PorostMN();
    // The duplicate test goes by display name, PredponaName followed by " -", which is why the
    // copy below is given that same name.
    if (TElement* there = stands->FindElementByName(stands->PredponaName + " -")) {
        stands->SetAktualniPrvek(there);
        zprava("Porost \"-\" existuje. Zobrazuji existujicí porost."_cz);
        return false;
    }
    TPorost* por = nullptr;
    if (TPorost* model = lhc.PosledniPorost()) {
        // The copy's key, name and texts are reset next, so only the model's other values carry
        // over.
        por = as<TPorost>(model->KopieJakoNovy());
        if (!por) return false;
        por->POR = "-";
        por->SetName(stands->PredponaName + " -");
        por->SetPOR_TEXT_Vse("");
        // Only the copy needs explicit insertion; in the other branch NovyNeboAktualniPrvek has
        // already put the element into the list.
        stands->NextElement(por);
    } else {
        stands->NovyNeboAktualniPrvek("-");
        por = as<TPorost>(stands->AktualniPrvek());
        if (!por) return false;
        por->POR = "-";
    }
    // Runs after either branch, so a copy is given RId -1 instead of keeping its model's value,
    // and it is saved as new.
    novy(por);
    por->Vazba = dil->RId;
    por->ZajistiVlastnosti();
    PridejSkupinu(lhc, kopie);
    return true;
}

// Adds the group keyed xxx to the current porost, modelled on the current group, else the porost's
// last group, else whatever lhc.PorostniSkupinaNeboPosledni returns, then adds an etáž under it.
bool PridejSkupinu(TLHC& lhc, const KopieSkupiny& kopie)
{
    TPorost* por = lhc.PorostKdyzJe();
    if (!por) {
        zprava("Napřed přidej porost."_cz);
        return false;
    }
    TPorostniSkupinaMN* groups = por->PorostniSkupinaMN();
    // Compared with klicXXX() because the setters keep keys normalized; an existing xxx group is
    // made current instead of duplicated.
    for (TElement* e : groups->Prvky())
        if (auto* s = as<TPorostniSkupina>(e); s && s->PSK == klicXXX()) {
            groups->SetAktualniPrvek(s);
            zprava("Porostní skupina \"xxx\" existuje. Zobrazuji existujicí porostní skupinu."_cz);
            return false;
        }
    TPorostniSkupina* model = as<TPorostniSkupina>(groups->AktualniPrvek());
    // Covers a list left with no current element, as SmazZaznam leaves it after a deletion.
    if (!model && groups->PocetPrvku() > 0) model = as<TPorostniSkupina>(groups->Prvky().back());
    if (!model) model = lhc.PorostniSkupinaNeboPosledni();
    TPorostniSkupina* psk = nullptr;
    if (model) {
        psk = as<TPorostniSkupina>(model->KopieJakoNovy());
        if (!psk) return false;
        psk->PSK = klicXXX();
        psk->SetName(groups->PredponaName + " " + klicXXX());
        // The new group is protected as its model is, or not at all: every kind of code alike.
        if (kopie.nesklepOchrPrir) psk->SetOCHR_PRIR("");
        else psk->PrevezmiKodyOchrany(model);
        // StareOzn is dropped only when the switch asks for it; otherwise it stays as
        // KopieJakoNovy made it.
        if (kopie.nesklepStOzn) psk->StareOzn.clear();
        // These are cleared whatever the switches say, together with TYP_POR and PRIB_VZD below.
        for (std::string* s : {&psk->TxtNepis, &psk->PSK_TEXT, &psk->STP, &psk->DIL_PLO, &psk->ST_PR, &psk->SP_MNG,
                               &psk->BotanLok, &psk->StupPrir})
            s->clear();
        psk->TYP_POR = 0;
        psk->PRIB_VZD = 0;
        psk->Face = "N";
        groups->NextElement(psk);
    } else {
        // With no model at all, a blank element is made under key "-" and is then re-keyed to xxx
        // through PSK and its name.
        groups->NovyNeboAktualniPrvek("-");
        psk = as<TPorostniSkupina>(groups->AktualniPrvek());
        if (!psk) return false;
        psk->PSK = klicXXX();
        psk->SetName(groups->PredponaName + " " + klicXXX());
        psk->PSK_TEXT.clear();
    }
    novy(psk);
    psk->Vazba = por->RId;
    // Share and area both start at 1.0 for every new group, whether copied or blank.
    psk->SetPSK_P(1.0);
    psk->Vymera = 1.0;
    psk->ZajistiVlastnosti();
    // Only copied groups get these four properties coloured clInfoBk; a blank group keeps its
    // default colours.
    if (model)
        for (const char* computed : {"PRIB_VZD", "PSK_TEXT", "HOSP_ZP", "TxtNepis"})
            psk->NastavBarvuProperty(computed, clInfoBk);
    // The etáž's own success does not affect this function's result.
    PridejEtaz(lhc);
    return true;
}

bool PridejEtaz(TLHC& lhc)
{
    TPorostniSkupina* psk = lhc.PorostniSkupinaKdyzJe();
    if (!psk) {
        zprava("Napřed přidej porostní skupinu"_cz);
        return false;
    }
    // The list is searched with the key "XXX", while ETAZ itself is set to the normalized form.
    auto* etaz = novyKlicem<TEtaz>(psk->EtazMN(), "XXX", "Etaz \"xxx\" existuje. Zobrazuji existujicí etáž."_cz);
    if (!etaz) return false;
    novy(etaz);
    etaz->ETAZ = klicXXX();
    etaz->Vazba = psk->RId;
    // A new etáž covers its group's whole area: ETAZ_PS from GetPlocha and PODIL_ET 100.
    etaz->ETAZ_PS = psk->GetPlocha();
    etaz->PODIL_ET = 100;
    etaz->ZajistiVlastnosti();
    return true;
}

bool PridejDrevinu(TLHC& lhc)
{
    // When EKursor carries out the command itself, this reports success without touching the etáž.
    if (EKursor::ProvedPrikaz("PridejDrevinu")) return true;
    TEtaz* etaz = lhc.EtazKdyzJe();
    if (!etaz) {
        mat1::BeepAndShowMessage("Napřed přidej etáž"_cz);
        return false;
    }
    // Success is judged by whether the list grew.
    const int32_t before = etaz->DrevinaMN()->PocetPrvku();
    etaz->PridejPrazdnouDrevinu();
    return etaz->DrevinaMN()->PocetPrvku() != before;
}

bool PridejPoskozeni(TLHC& lhc)
{
    TDrevina* drevina = lhc.DrevinaKdyzJe();
    if (!drevina) {
        zprava("Napřed přidej drevinu"_cz);
        return false;
    }
    // Key "0" is the empty row; jePrazdny also treats POSKOZ_D 0 as empty, so OdeberPrazdneRadky
    // removes such a row.
    auto* row = novyKlicem<TPoskozeni>(drevina->PoskozeniMN(), "0",
                                       "Prázdný řádek poškození existuje. Zobrazuji existujicí řádek poškození."_cz);
    if (!row) return false;
    novy(row);
    row->SetPOSKOZ_D(0);
    row->Vazba = drevina->RId;
    return true;
}

bool PridejZalesneni(TLHC& lhc)
{
    TEtaz* etaz = lhc.EtazKdyzJe();
    if (!etaz) {
        zprava("Napřed přidej etáž"_cz);
        return false;
    }
    // Three blanks is the empty row's key here and for kategorie and zvláštní statut; prazdne
    // counts it as empty.
    auto* row = novyKlicem<TZalesneni>(etaz->ZalesneniMN(), "   ",
                                       "Prázdný řádek zalesnění existuje. Zobrazuji existujicí řádek zalesnění."_cz);
    if (!row) return false;
    novy(row);
    row->FZAL_DR = "   ";
    row->ZAL_DRUH = etaz->GetZAL_DRUH();
    row->Vazba = etaz->RId;
    return true;
}

bool PridejKategorii(TLHC& lhc)
{
    TPorost* por = lhc.PorostKdyzJe();
    if (!por) {
        zprava("Napřed přidej Porost"_cz);
        return false;
    }
    auto* row = novyKlicem<TKategorie1>(por->Kategorie1MN(), "   ",
                                        "Prázdný řádek Kategorie existuje. Zobrazuji existujicí řádek Kategorie."_cz);
    if (!row) return false;
    novy(row);
    row->KATEGORIE = "   ";
    row->Vazba = por->RId;
    return true;
}

bool PridejZvlSt(TLHC& lhc)
{
    TPorost* por = lhc.PorostKdyzJe();
    if (!por) {
        zprava("Napřed přidej Porost"_cz);
        return false;
    }
    auto* row = novyKlicem<TZvlSt>(
        por->ZvlStMN(), "   ",
        "Prázdný řádek zvláštního statutu existuje. Zobrazuji existujicí řádek zvláštního statutu."_cz);
    if (!row) return false;
    novy(row);
    row->ZVL_STATUT = "   ";
    row->Vazba = por->RId;
    return true;
}

bool PridejCisloTel(TLHC& lhc)
{
    TPorostniSkupina* psk = lhc.PorostniSkupinaKdyzJe();
    if (!psk) {
        zprava("Napřed přidej Skupinu"_cz);
        return false;
    }
    auto* row = novyKlicem<TNasobny_Vlastnik>(psk->CISLO_TELmn(), "0",
                                              "Prázdný řádek čísla tel. existuje. Zobrazuji existujicí řádek."_cz);
    if (!row) return false;
    novy(row);
    row->CISLO_TEL = 0;
    return true;
}

// Deletes the current record at the level klic names, after a confirmation. Dílec, porost and etáž
// refuse to delete the last child of their parent, while a skupina has no such check. Afterwards
// the list has no current element.
bool SmazZaznam(TLHC& lhc, Klic klic)
{
    switch (klic) {
    case Klic::Dilec: {
        TOddeleni* odd = lhc.OddeleniKdyzJe();
        TDilec* dil = odd ? as<TDilec>(odd->DilecMN()->AktualniPrvek()) : nullptr;
        if (!dil) return false;
        // A lone dílec is kept, and the user is told to delete the whole oddělení instead.
        if (odd->DilecMN()->PocetPrvku() == 1) {
            mat1::BeepAndShowMessage("V oddělění musí být alespoň jeden dílec. Smažte celé oddělení."_cz);
            return false;
        }
        if (!potvrd("Mám opravdu smazat celoý dilec?"_cz)) return false;
        odd->SmazDilec(dil);
        // This leaves no current element; PridejSkupinu falls back to the last element in that
        // state.
        odd->DilecMN()->SetAktualniPrvek(nullptr);
        return true;
    }
    case Klic::Porost: {
        TDilec* dil = lhc.DilecKdyzJe();
        TPorost* por = dil ? as<TPorost>(dil->PorostMN()->AktualniPrvek()) : nullptr;
        if (!por) return false;
        if (dil->PorostMN()->PocetPrvku() == 1) {
            mat1::BeepAndShowMessage("V dílci musí být alespoň jeden porost. Smažte celý dílec."_cz);
            return false;
        }
        if (!potvrd("Mám opravdu smazat celý porost?"_cz)) return false;
        dil->SmazPorost(por);
        dil->PorostMN()->SetAktualniPrvek(nullptr);
        return true;
    }
    case Klic::Skupina: {
        TPorost* por = lhc.PorostKdyzJe();
        auto* psk = por ? as<TPorostniSkupina>(por->PorostniSkupinaMN()->AktualniPrvek()) : nullptr;
        if (!psk) return false;
        if (!potvrd("Mám opravdu smazat celou porostní skupinu ?"_cz)) return false;
        por->SmazPorostniSkupinu(psk);
        por->PorostniSkupinaMN()->SetAktualniPrvek(nullptr);
        return true;
    }
    case Klic::Etaz: {
        TPorostniSkupina* psk = lhc.PorostniSkupinaKdyzJe();
        TEtaz* etaz = psk ? as<TEtaz>(psk->EtazMN()->AktualniPrvek()) : nullptr;
        if (!etaz) return false;
        if (psk->EtazMN()->PocetPrvku() == 1) {
            mat1::BeepAndShowMessage("V por.skupině musí být alespoň jedna etáž. Smažte celou por.skupinu."_cz);
            return false;
        }
        if (!potvrd("Mám opravdu smazat celou etáž?"_cz)) return false;
        psk->SmazEtaz(etaz);
        psk->EtazMN()->SetAktualniPrvek(nullptr);
        // The group's PSK is recomputed from its remaining etáže, and the group is flagged
        // BylEditovan.
        psk->SetPSK(psk->GetPSKzEtazi3());
        psk->BylEditovan = true;
        return true;
    }
    }
    // Reached only for a Klic value outside the four cases.
    return false;
}

bool PridejRadek(TLHC& lhc, Mrizka mrizka)
{
    switch (mrizka) {
    case Mrizka::Drevina: return PridejDrevinu(lhc);
    case Mrizka::Poskozeni: return PridejPoskozeni(lhc);
    case Mrizka::Zalesneni: return PridejZalesneni(lhc);
    case Mrizka::Kategorie: return PridejKategorii(lhc);
    case Mrizka::ZvlSt: return PridejZvlSt(lhc);
    case Mrizka::CisloTel: return PridejCisloTel(lhc);
    }
    return false;
}

namespace {

// The list a grid shows and the deletion of one of its rows.
struct Radky {
    // Null when lhc has no current parent for the grid; callers test this before calling smaz.
    TLesniMnozina* list = nullptr;
    // Captures the parent's pointer, so it is only good while that parent exists.
    std::function<void(TElement*)> smaz;
};

// Gives the list and the deleter of lhc's current parent for the grid, or an empty Radky when
// there is none.
Radky radky(TLHC& lhc, Mrizka mrizka)
{
    switch (mrizka) {
    case Mrizka::Drevina:
        if (TEtaz* etaz = lhc.EtazKdyzJe())
            return {etaz->DrevinaMN(), [etaz](TElement* e) { etaz->SmazDrevinu(as<TDrevina>(e)); }};
        break;
    case Mrizka::Poskozeni:
        if (TDrevina* d = lhc.DrevinaKdyzJe())
            return {d->PoskozeniMN(), [d](TElement* e) { d->SmazPoskozeni(as<TPoskozeni>(e)); }};
        break;
    case Mrizka::Zalesneni:
        if (TEtaz* etaz = lhc.EtazKdyzJe())
            return {etaz->ZalesneniMN(), [etaz](TElement* e) { etaz->SmazZalesneni(as<TZalesneni>(e)); }};
        break;
    case Mrizka::Kategorie:
        if (TPorost* por = lhc.PorostKdyzJe())
            return {por->Kategorie1MN(), [por](TElement* e) { por->SmazKategorii1(as<TKategorie1>(e)); }};
        break;
    case Mrizka::ZvlSt:
        if (TPorost* por = lhc.PorostKdyzJe())
            return {por->ZvlStMN(), [por](TElement* e) { por->SmazZvlSt(as<TZvlSt>(e)); }};
        break;
    case Mrizka::CisloTel:
        if (TPorostniSkupina* psk = lhc.PorostniSkupinaKdyzJe())
            return {psk->CISLO_TELmn(), [psk](TElement* e) {
                        // Phone rows have no parent delete routine: the element is freed directly,
                        // and the group is flagged as edited.
                        psk->CISLO_TELmn()->FreeElement(e);
                        psk->BylEditovan = true;
                    }};
        break;
    }
    return {};
}

// A row is empty when its key text is blank, or when its numeric key is 0; an element of the wrong
// type gives false, so it is kept.
bool jePrazdny(Mrizka mrizka, TElement* e)
{
    switch (mrizka) {
    case Mrizka::Drevina:
        if (auto* d = as<TDrevina>(e)) return prazdne(d->GetDR_ZKR());
        break;
    case Mrizka::Poskozeni:
        if (auto* p = as<TPoskozeni>(e)) return p->POSKOZ_D == 0;
        break;
    case Mrizka::Zalesneni:
        if (auto* z = as<TZalesneni>(e)) return prazdne(z->GetZAL_DR());
        break;
    case Mrizka::Kategorie:
        if (auto* k = as<TKategorie1>(e)) return prazdne(k->KATEGORIE);
        break;
    case Mrizka::ZvlSt:
        if (auto* z = as<TZvlSt>(e)) return prazdne(z->ZVL_STATUT);
        break;
    case Mrizka::CisloTel:
        if (auto* c = as<TNasobny_Vlastnik>(e)) return c->CISLO_TEL == 0;
        break;
    }
    return false;
}

} // namespace

bool SmazRadek(TLHC& lhc, Mrizka mrizka)
{
    // Indexed by static_cast<int>(mrizka), so each question's position has to match its Mrizka's
    // value.
    static constexpr std::string_view kOtazky[] = {
        "Mám opravdu smazat řádek dřeviny?"_cz,       "Mám opravdu smazat řádek poškození?"_cz,
        "Mám opravdu smazat řádek dřeviny zalesnění?"_cz, "Mám opravdu smazat řádek kategorie1?"_cz,
        "Mám opravdu smazat řádek zvláštního statutu?"_cz, "Mám opravdu smazat řádek čís.tel.?"_cz};
    Radky r = radky(lhc, mrizka);
    if (!r.list) return false;
    TElement* row = r.list->AktualniPrvek();
    // JePrvek rejects a current element that is no longer in the list.
    if (!row || !r.list->JePrvek(row)) return false;
    if (!potvrd(kOtazky[static_cast<int>(mrizka)])) return false;
    r.smaz(row);
    // After a dřevina row is deleted, the first remaining row becomes current, or none; other
    // grids are left as smaz leaves them.
    if (mrizka == Mrizka::Drevina) {
        const std::vector<TElement*> left = r.list->Prvky();
        r.list->SetAktualniPrvek(left.empty() ? nullptr : left.front());
    }
    return true;
}

// Removes every empty row of the grid's list and reports whether any was found.
bool OdeberPrazdneRadky(TLHC& lhc, Mrizka mrizka)
{
    Radky r = radky(lhc, mrizka);
    if (!r.list) return false;
    // Rows are collected before any is removed, each as a WeakRef, so one already freed by an
    // earlier deletion gives null and is skipped.
    std::vector<WeakRef<TElement>> empty;
    for (TElement* e : r.list->Prvky())
        if (jePrazdny(mrizka, e)) empty.emplace_back(e);
    for (const WeakRef<TElement>& ref : empty) {
        TElement* e = ref.get();
        if (!e) continue;
        // The current element is cleared first, so the list never points at a freed row.
        if (r.list->AktualniPrvek() == e) r.list->SetAktualniPrvek(nullptr);
        auto* f = as<TObecnyLesniPrvek>(e);
        // A stored row leaves through its parent's deletion list, so that the save deletes its row.
        if (f && f->RId != -1 && mrizka != Mrizka::CisloTel) r.smaz(e);
        else r.list->FreeElement(e);
    }
    // True when empty rows were found, even if some of them were already gone.
    return !empty.empty();
}

} // namespace lhp::zaznamy
