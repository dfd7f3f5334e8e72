// Operations that change the designations of several elements at once: merging the stand groups a list names,
// re-lettering the stands of a sub-compartment around an inserted one, and the searches by designation and by a
// group's take list.
#include <string>
#include <vector>

#include "codelists/mat1.h"
#include "forest/LesniPrvky.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace lhp {

using namespace lhp::literals;

namespace {

std::vector<TPorost*> porostySeznamu(TPorostMN* seznam)
{
    std::vector<TPorost*> v;
    for (TElement* e : seznam->Prvky()) {
        if (auto* p = as<TPorost>(e)) v.push_back(p);
    }
    return v;
}

// The key setter refuses a letter another stand holds; while the letters move along, two stands briefly share
// the temporary "+" and each letter passes from one stand to its neighbour, so the shift writes the key and the
// name itself. A blank letter is ignored as the setter ignores it.
void preznacPorost(TPorost* porost, TPorostMN* seznam, const std::string& por)
{
    if (mat1::RemoveBlanks(por).empty()) return;
    porost->POR = por;
    porost->SetName(seznam->PredponaName + " " + por);
}

} // namespace

// ---- merging stand groups --------------------------------------------------------------------------------------

void TDilec::SlucPorostniSkupiny(const std::string& seznam, bool prepocitat)
{
    // One list text shared by the stands and consumed by the first one that has its first group.
    std::string s = seznam;
    for (TElement* e : PorostMN()->Prvky()) {
        auto* porost = as<TPorost>(e);
        if (porost == nullptr || s.find('/') == std::string::npos) continue;
        TPorostniSkupinaMN* skupiny = porost->PorostniSkupinaMN();
        skupiny->SetJmenoAktualnihoPrvku(mat1::NormalizeEtazNoZero(s.substr(0, s.find('/'))));
        auto* cil = as<TPorostniSkupina>(skupiny->AktualniPrvek());
        if (cil == nullptr) continue;
        while (s.find('/') != std::string::npos) {
            s.erase(0, s.find('/') + 1);
            skupiny->SetJmenoAktualnihoPrvku(mat1::NormalizeEtazNoZero(s.substr(0, s.find('/'))));
            auto* pridana = as<TPorostniSkupina>(skupiny->AktualniPrvek());
            // The target named again would be freed with its own storeys: it is left as it is.
            if (pridana != nullptr && pridana != cil) {
                TEtazMN* zdroj = pridana->EtazMN();
                const std::vector<TElement*> etaze = zdroj->Prvky();
                for (auto it = etaze.rbegin(); it != etaze.rend(); ++it) {
                    zdroj->ElementToRemove(*it);
                    cil->EtazMN()->NextElement(*it);
                }
                skupiny->FreeElement(pridana);
            }
            skupiny->SetAktualniPrvek(cil);
            cil->SetPSK(cil->GetPSKzEtazi3());
            cil->SetName("SKUP " + cil->PSK);
            if (prepocitat) cil->PrepocitejPoSlouceni();
        }
    }
}

void TPorostniSkupina::PrepocitejPoSlouceni()
{
    std::vector<TEtaz*> etaze;
    for (TElement* e : EtazMN()->Prvky()) {
        if (auto* et = as<TEtaz>(e)) etaze.push_back(et);
    }
    // The area setter ignores values up to 0.001, so the reset writes the field itself.
    FPlocha = 0.0;
    for (TEtaz* et : etaze) SetPSK_P(GetPlocha() + et->ETAZ_PP);
    const double plocha = GetPlocha();
    for (TEtaz* et : etaze) {
        // Storeys without area give no stocking to spread: the typed one stays.
        if (plocha > 0.001) et->ZAKM = num::roundHalfEven(et->ZAKM * et->ETAZ_PP / plocha);
        et->ETAZ_PS = plocha;
    }
    Plocha0 = plocha;
    Vymera = plocha;
}

TPorostniSkupina* TPorost::PorostniSkupinaDlePSK(const std::string& psk)
{
    const std::string hledana = mat1::RemoveBlanks(psk);
    TPorostniSkupina* nalezena = nullptr;
    for (TElement* e : PorostniSkupinaMN()->Prvky()) {
        auto* s = as<TPorostniSkupina>(e);
        if (s != nullptr && mat1::RemoveBlanks(s->PSK) == hledana) nalezena = s;
    }
    return nalezena;
}

// ---- re-lettering the stands -----------------------------------------------------------------------------------

void TPorostMN::VlozPorostPred(TPorost* pred)
{
    auto* novy = as<TPorost>(PrvekPodleHodnotyProperty("POR", "-"));
    if (novy == nullptr || pred == nullptr || pred == novy || !JePrvek(pred) || IndexOf(pred) < 0) return;
    ElementToRemove(novy);
    Insert(IndexOf(pred), novy);

    const std::vector<TPorost*> porosty = porostySeznamu(this);
    std::size_t a = 0;
    while (a < porosty.size() && porosty[a] != novy) ++a;
    std::string t;
    for (std::size_t i = a + 1; i < porosty.size(); ++i) {
        t = porosty[i]->POR;
        preznacPorost(porosty[i], this, "+");
        preznacPorost(porosty[i - 1], this, t);
    }

    const std::string bezMezer = mat1::RemoveBlanks(t);
    std::string posledni;
    if (bezMezer.empty()) {
        posledni = PrvniVolnePOR();  // a last stand that never had a letter: the first free one
    } else {
        const auto kod = static_cast<unsigned char>(bezMezer[0]);
        if (kod == 255) throw ERangeError("Range check error");
        char l = static_cast<char>(kod + 1);
        if (l == 'i' || l == 'l') {
            QuestionForm f;
            f.Caption = "Dotaz na označování porostu."_cz;
            f.Label1 = std::string("Označení posledního porostu vychází na \""_cz) + l + "\".";
            f.Label2 = "Mám toto písmeno přeskočit?"_cz;
            f.FocusAno = true;
            if (notifier().askForm(f).Odpoved) ++l;
        }
        posledni = std::string(1, l);
    }
    preznacPorost(porosty.back(), this, posledni);

    SetAktualniPrvek(novy);
    for (std::size_t i = a; i < porosty.size(); ++i) porosty[i]->BylEditovan = true;
}

// ---- take lists ------------------------------------------------------------------------------------------------

bool TPorostniSkupina::JeVSeznamuTake(const std::string& klic, bool& chyba)
{
    const std::string mala = text::toLowerAscii(PSK_TEXT);
    const std::string n = mat1::RemoveBlanks(mala);
    std::string znacka(("také::"_cz));
    std::size_t kde = n.find(znacka);
    if (kde == std::string::npos) {
        znacka = "take::";
        kde = n.find(znacka);
    }
    if (kde == std::string::npos) return false;
    if (mala.find(znacka) == std::string::npos) {
        chyba = true;
        notifier().showMessage(MessageKind::Warning, std::string("V porostní skupině "_cz) + GetCeleOznaceni() +
                                                         std::string(" ,nesmí být ve slově \""_cz) + znacka +
                                                         "\" mezery.");
    }
    std::string seznam = n.substr(kde + znacka.size());
    const std::size_t konec = seznam.find(';');
    if (konec == std::string::npos) {
        chyba = true;
        notifier().showMessage(MessageKind::Warning,
                               std::string("Chyba u "_cz) + GetCeleOznaceni() +
                                   std::string(". Seznam porostních skupin za \"Take::\" musí být ukončen středníkem."_cz));
        return false;
    }
    seznam.resize(konec);
    const std::string hledany = mat1::RemoveBlanks(text::toLowerAscii(klic));
    std::size_t od = 0;
    for (;;) {
        const std::size_t carka = seznam.find(',', od);
        if (seznam.substr(od, carka == std::string::npos ? std::string::npos : carka - od) == hledany) return true;
        if (carka == std::string::npos) return false;
        od = carka + 1;
    }
}

TPorostniSkupina* TPorostMN::PorostniSkupinaDleTake(const std::string& klic, bool& jedina, bool& chyba)
{
    jedina = true;
    chyba = false;
    TPorostniSkupina* nalezena = nullptr;
    for (TPorost* p : porostySeznamu(this)) {
        for (TElement* e : p->PorostniSkupinaMN()->Prvky()) {
            auto* s = as<TPorostniSkupina>(e);
            if (s == nullptr || !s->JeVSeznamuTake(klic, chyba)) continue;
            if (nalezena != nullptr) jedina = false;
            nalezena = s;
        }
    }
    return nalezena;
}

} // namespace lhp
