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

// The current element of `list` after adding `key`; none when the list already held the key (the row is
// skipped and counted: a second element of one key could never be located again on saving).
template <class E> E* novyPrvek(TLesniMnozina* list, const std::string& key, NacteniOddeleni& result)
{
    list->NovyPrvek(key);
    auto* element = as<E>(list->AktualniPrvek());
    if (!element) ++result.preskoceneRadky;
    return element;
}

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
        auto* p = as<TPoskozeni>(list->AktualniPrvek());
        if (!p) {
            notifier().showMessage(MessageKind::Information,
                                   drevina.GetCeleOznaceni() +
                                       std::string(" vyskytuje se duplicitní označení poškození."_cz));
            return;
        }
        p->RId = 0;
        p->Vazba = c.fieldByName("VAZBA").asInteger();
        p->SetPOSKOZ_D(druh);
        p->POSKOZ_R = stupen;
        p->Puvodni_oznaceni = std::to_string(p->POSKOZ_D);
    });
}

void nactiDreviny(TEtaz& etaz, TOvr98& module, NacteniOddeleni& result)
{
    kazdyRadek(module, "TB_DR", [&](Cursor& c) {
        const std::string key = c.fieldByName("DR_ZKR").asString();
        if (auto* d = novyPrvek<TDrevina>(etaz.DrevinaMN(), key, result)) {
            prevezmiRadek(*d, c, "DR_ZKR");
            d->SetDR_ZKR(key);
            nactiPoskozeni(*d, module);
        }
    });
}

void nactiEtaze(TPorostniSkupina& skupina, TOvr98& module, NacteniOddeleni& result)
{
    kazdyRadek(module, "TB_ETAZ", [&](Cursor& c) {
        const std::string key = c.fieldByName("ETAZ").asString();
        if (auto* e = novyPrvek<TEtaz>(skupina.EtazMN(), key, result)) {
            prevezmiRadek(*e, c, "ETAZ");
            e->SetETAZ(key);
            nactiDreviny(*e, module, result);
        }
    });
}

void nactiSkupiny(TPorost& porost, TOvr98& module, NacteniOddeleni& result)
{
    kazdyRadek(module, "TB_SK", [&](Cursor& c) {
        const std::string key = c.fieldByName("PSK").asString();
        if (auto* s = novyPrvek<TPorostniSkupina>(porost.PorostniSkupinaMN(), key, result)) {
            prevezmiRadek(*s, c, "PSK");
            s->SetPSK(key);
            nactiEtaze(*s, module, result);
        }
    });
}

// Non-forest plots of the current stand, keyed by their number.
template <class E, class Set>
void nactiPlochy(TOvr98& module, std::string_view table, std::string_view keyField, TLesniMnozina* list, Set set,
                 NacteniOddeleni& result)
{
    kazdyRadek(module, table, [&](Cursor& c) {
        const int32_t number = c.fieldByName(keyField).asInteger();
        if (auto* e = novyPrvek<E>(list, std::to_string(number), result)) {
            prevezmiRadek(*e, c, keyField);
            (e->*set)(number);
        }
    });
}

void nactiPorosty(TDilec& dilec, TOvr98& module, NacteniOddeleni& result)
{
    kazdyRadek(module, "TB_Porost", [&](Cursor& c) {
        const std::string key = c.fieldByName("POR").asString();
        if (auto* p = novyPrvek<TPorost>(dilec.PorostMN(), key, result)) {
            prevezmiRadek(*p, c, "POR");
            p->SetPOR(key);
            nactiSkupiny(*p, module, result);
            nactiPlochy<TBezlesi>(module, "Tb_BZL", "BZL", p->BezlesiMN(), &TBezlesi::SetBZL, result);
            nactiPlochy<TJinyPozemek>(module, "Tb_jine", "JP", p->JinyPozemekMN(), &TJinyPozemek::SetJP, result);
            nactiPlochy<TOstatni>(module, "Tb_OST", "OST", p->OstatniMN(), &TOstatni::SetOST, result);
        }
    });
}

} // namespace

NacteniOddeleni NactiOddeleni_DB98(TLHC& lhc, TOvr98& module)
{
    NacteniOddeleni result;
    Cursor& c = module["TB_ODD"].cursor();
    if (c.isEmpty()) return result;
    const int32_t number = c.fieldByName("ODD").asInteger();
    auto* odd = novyPrvek<TOddeleni>(lhc.OddeleniMN(), std::to_string(number), result);
    if (!odd) return result;
    prevezmiRadek(*odd, c, "ODD");
    odd->SetODD(number);
    kazdyRadek(module, "TB_DL", [&](Cursor& d) {
        const std::string key = d.fieldByName("DIL").asString();
        if (auto* dil = novyPrvek<TDilec>(odd->DilecMN(), key, result)) {
            prevezmiRadek(*dil, d, "DIL");
            dil->SetDIL(key);
            nactiPorosty(*dil, module, result);
        }
    });
    result.oddeleni = odd;
    return result;
}

NacteniOddeleni NajdiANactiOddeleni_DB98(TLHC& lhc, TOvr98& module, std::string_view number)
{
    if (!module.NajdiOddeleniPodleCisla(number)) return {};
    return NactiOddeleni_DB98(lhc, module);
}

} // namespace lhp::datasources
