#include "datasources/Dtbles98.h"

#include "datasources/Ovr98.h"
#include "forest/LesniPrvky.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "tables/cursor.h"

#include <string>

namespace lhp::datasources {

using tables::Cursor;
using namespace lhp::literals;

namespace {

void hlaseni(const std::string& text) { notifier().showMessage(MessageKind::Information, text); }

// The row's link as the duplicate reports give it.
std::string vazbaAId(Cursor& c, std::string_view before)
{
    return std::string(before) + "vazba=" + c.fieldByName("VAZBA").asString() + "  id=" + c.fieldByName("ID").asString();
}

template <class E> E* aktualni(TLesniMnozina* list) { return as<E>(list->AktualniPrvek()); }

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

// A damage row has no ID of its own: it is found again by its species and its kind. A row whose kind and degree
// are both 0 holds nothing and is left out.
void nactiPoskozeni(TDrevina& drevina, TOvr98& module)
{
    kazdyRadek(module, "Tb_Poskoz", [&](Cursor& c) {
        const int32_t druh = c.fieldByName("Druh_poskozeni").asInteger();
        const int32_t stupen = c.fieldByName("Stupen_poskozeni").asInteger();
        if (druh == 0 && stupen == 0) return;
        TPoskozeniMN* list = drevina.PoskozeniMN();
        list->NovyPrvek(std::to_string(druh));
        auto* p = aktualni<TPoskozeni>(list);
        if (!p) {
            hlaseni(drevina.GetCeleOznaceni() + std::to_string(druh) +
                    std::string(" vyskytuje se duplicitní označení poškození."_cz) + vazbaAId(c, " "));
            return;
        }
        p->RId = 0;
        p->Vazba = c.fieldByName("VAZBA").asInteger();
        p->SetPOSKOZ_D(druh);
        p->POSKOZ_R = stupen;
        p->Puvodni_oznaceni = std::to_string(p->POSKOZ_D);
    });
}

void nactiDreviny(TEtaz& etaz, TOvr98& module)
{
    kazdyRadek(module, "TB_DR", [&](Cursor& c) {
        const std::string key = c.fieldByName("DR_ZKR").asString();
        TDrevinaMN* list = etaz.DrevinaMN();
        list->NovyPrvek(key);
        auto* d = aktualni<TDrevina>(list);
        if (!d) {
            hlaseni(etaz.GetCeleOznaceni() + key + std::string(" vyskytuje se duplicitní drevina."_cz) +
                    vazbaAId(c, " "));
            return;
        }
        prevezmiRadek(*d, c, "DR_ZKR");
        d->SetDR_ZKR(key);
        nactiPoskozeni(*d, module);
    });
}

void nactiEtaze(TPorostniSkupina& skupina, TOvr98& module)
{
    kazdyRadek(module, "TB_ETAZ", [&](Cursor& c) {
        const std::string key = c.fieldByName("ETAZ").asString();
        TEtazMN* list = skupina.EtazMN();
        list->NovyPrvek(key);
        auto* e = aktualni<TEtaz>(list);
        if (!e) {
            hlaseni(skupina.GetCeleOznaceni() + key +
                    std::string(" vyskytuje se duplicitní označení etáže."_cz) + vazbaAId(c, ""));
            return;
        }
        prevezmiRadek(*e, c, "ETAZ");
        e->SetETAZ(key);
        nactiDreviny(*e, module);
    });
}

void nactiSkupiny(TPorost& porost, TOvr98& module)
{
    kazdyRadek(module, "TB_SK", [&](Cursor& c) {
        const std::string key = c.fieldByName("PSK").asString();
        TPorostniSkupinaMN* list = porost.PorostniSkupinaMN();
        list->NovyPrvek(key);
        auto* s = aktualni<TPorostniSkupina>(list);
        if (!s) {
            hlaseni(porost.GetCeleOznaceni() + key +
                    std::string(" vyskytuje se duplicitní označení porostní skupiny."_cz) + vazbaAId(c, ""));
            return;
        }
        prevezmiRadek(*s, c, "PSK");
        s->SetPSK(key);
        nactiEtaze(*s, module);
    });
}

// Non-forest plots: a repeated number takes the first free letter ("5", "5a", "5b", ...); number 0 is reported.
void nactiBezlesi(TPorost& porost, TOvr98& module)
{
    kazdyRadek(module, "Tb_BZL", [&](Cursor& c) {
        const int32_t number = c.fieldByName("BZL").asInteger();
        if (number == 0) {
            hlaseni(porost.GetCeleOznaceni() + std::string(" vyskytuje se chybné označení bezlesi."_cz));
            return;
        }
        TBezlesiMN* list = porost.BezlesiMN();
        std::string key = std::to_string(number);
        list->NovyPrvek(key);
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
    });
}

// Other land and other areas: every row is a plot of its own.
template <class E>
void nactiVzdyNove(TOvr98& module, std::string_view table, std::string_view keyField, TLesniMnozina* list,
                   void (E::*set)(int32_t))
{
    kazdyRadek(module, table, [&](Cursor& c) {
        const int32_t number = c.fieldByName(keyField).asInteger();
        list->NovyPrvekVzdy(list->PredponaName + " " + std::to_string(number));
        if (auto* e = aktualni<E>(list)) {
            prevezmiRadek(*e, c, keyField);
            (e->*set)(number);
        }
    });
}

void nactiPorosty(TDilec& dilec, TOvr98& module)
{
    kazdyRadek(module, "TB_Porost", [&](Cursor& c) {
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
        nactiBezlesi(*p, module);
        nactiVzdyNove<TJinyPozemek>(module, "Tb_jine", "JP", p->JinyPozemekMN(), &TJinyPozemek::SetJP);
        nactiVzdyNove<TOstatni>(module, "Tb_OST", "OST", p->OstatniMN(), &TOstatni::SetOST);
        nactiSkupiny(*p, module);
    });
}

} // namespace

TOddeleni* NactiOddeleniCele_DB98(TOvr98& module)
{
    Cursor& c = module["TB_ODD"].cursor();
    if (c.isEmpty() || c.eof()) return nullptr;
    auto* odd = new TOddeleni();
    const int32_t number = c.fieldByName("ODD").asInteger();
    prevezmiRadek(*odd, c, "ODD");
    odd->SetODD(number);
    odd->SetName(std::to_string(number));
    kazdyRadek(module, "TB_DL", [&](Cursor& d) {
        const std::string key = d.fieldByName("DIL").asString();
        TDilecMN* list = odd->DilecMN();
        list->NovyPrvekVzdy(list->PredponaName + " " + key);
        if (auto* dil = aktualni<TDilec>(list)) {
            prevezmiRadek(*dil, d, "DIL");
            dil->SetDIL(key);
            nactiPorosty(*dil, module);
        }
    });
    c.next();
    return odd;
}

TOddeleni* NactiOddeleni_DB98(std::string_view number, TOvr98& module)
{
    if (!module.NajdiOddeleniPodleCisla(number)) return nullptr;
    return NactiOddeleniCele_DB98(module);
}

} // namespace lhp::datasources
