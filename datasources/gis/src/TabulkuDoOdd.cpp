/*
 * Fills the forest elements under LOdd from the rows of the query TabHodnot, following rules read
 * from an ini file. NactiPravidla loads the selection, condition, filled-item and fill-source
 * sections, and RozeberNaplneni splits each fill source into a value and a type (TAB_FIELD, CONST
 * or SUM). KontrolaPravidel then checks kinds, properties and columns against the element classes
 * and the open table. ProjdiOddeleni walks from TOddeleni down to TPoskozeni, fills the elements
 * that match the current row, and can copy stand groups named in take lists.
 * DoplnBezlesiJineOstatni queries the table again to add TBezlesi, TJinyPozemek and TOstatni
 * elements that are missing.
 */
#include "datasources_gis/TabulkuDoOdd.h"

#include "codelists/mat1.h"
#include "codelists_model/LesniSeznam.h"
#include "forest/LesniPrvky.h"
#include "framework/U_props.h"
#include "framework/U_string.h"
#include "framework/reflect_builder.h"
#include "platform/cz.h"
#include "platform/ini.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "tables/cursor.h"
#include "tables/errors.h"

#include <array>
#include <stdexcept>

namespace lhp::datasources {

using namespace lhp::literals;

namespace {

// A filled property whose key equals this one is treated as a whole text. A SUM rule writes the
// column text instead of adding to it, and a reset writes "VymazVse" instead of "0".
constexpr const char* kPridejCislo = "PRIDEJCISLO_TEL";

// Rule texts are compared without regard to case and blanks.
std::string klic(std::string_view text)
{
    // For example, "Porostni skupina" and "POROSTNISKUPINA" give the same key, so a rule kind may
    // be written in any case and with blanks.
    return text::toUpper(mat1::RemoveBlanks(text));
}

bool stejne(std::string_view a, std::string_view b)
{
    return klic(a) == klic(b);
}

void zprava(const std::string& text)
{
    notifier().showMessage(MessageKind::Information, text);
}

struct Druh {
    const char* jmeno;
    const ClassInfo& (*trida)();
};
// Maps each of the eleven rule kinds to its element class. TridaDruhu searches this table, and
// KontrolaPravidel's error message lists the same names.
const std::array<Druh, 11> kDruhy = {{
    {"ODDELENI", &TOddeleni::staticClassInfo},
    {"DILEC", &TDilec::staticClassInfo},
    {"POROST", &TPorost::staticClassInfo},
    {"POROSTNISKUPINA", &TPorostniSkupina::staticClassInfo},
    {"BEZLESI", &TBezlesi::staticClassInfo},
    {"JINYPOZEMEK", &TJinyPozemek::staticClassInfo},
    {"OSTATNI", &TOstatni::staticClassInfo},
    {"ETAZ", &TEtaz::staticClassInfo},
    {"ZALESNENI", &TZalesneni::staticClassInfo},
    {"DREVINA", &TDrevina::staticClassInfo},
    {"POSKOZENI", &TPoskozeni::staticClassInfo},
}};

// Returns a new vector, so elements appended to the set while the caller loops over the result are
// not visited. A null set gives an empty vector.
template <class T> std::vector<T*> prvky(TLesniMnozina* mnozina)
{
    std::vector<T*> out;
    if (!mnozina) return out;
    for (TElement* e : mnozina->Prvky()) out.push_back(as<T>(e));
    return out;
}

// ---- copies of stand groups named in another group's take list ----

TDrevina* kopieSPoskozenim(TDrevina& zdroj)
{
    // Children are copied by hand, level by level: a TDrevina's damages here, a TEtaz's TDrevina
    // and TZalesneni below, and a stand group's TEtaz below that.
    auto* kopie = as<TDrevina>(zdroj.KopieJakoNovy());
    for (auto* x : prvky<TPoskozeni>(zdroj.PoskozeniMN())) kopie->PoskozeniMN()->NextElement(x->KopieJakoNovy());
    return kopie;
}

TEtaz* kopieSDrevinami(TEtaz& zdroj)
{
    auto* kopie = as<TEtaz>(zdroj.KopieJakoNovy());
    for (auto* d : prvky<TDrevina>(zdroj.DrevinaMN())) kopie->DrevinaMN()->NextElement(kopieSPoskozenim(*d));
    for (auto* z : prvky<TZalesneni>(zdroj.ZalesneniMN())) kopie->ZalesneniMN()->NextElement(z->KopieJakoNovy());
    return kopie;
}

TPorostniSkupina* kopieSEtazemi(TPorostniSkupina& zdroj)
{
    auto* kopie = as<TPorostniSkupina>(zdroj.KopieJakoNovy());
    // Protected as its source is: the codes held several of a kind are in lists the element copy leaves out.
    kopie->PrevezmiKodyOchrany(&zdroj);
    for (auto* e : prvky<TEtaz>(zdroj.EtazMN())) kopie->EtazMN()->NextElement(kopieSDrevinami(*e));
    return kopie;
}

// Letters A to Z lowered, nothing else.
std::string maleAZ(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string bezMezer(std::string_view text)
{
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

// Whether the group's note names the key in its take list ("také::" or "take::" up to ";", items split at ",").
bool seznamTakeObsahuje(TPorostniSkupina& skupina, const std::string& klicSkupiny, bool& chyba)
{
    const std::string jenMale = maleAZ(skupina.PSK_TEXT);
    const std::string n = bezMezer(jenMale);
    const std::string takeCz = std::string("také::"_cz);
    std::string znacka = takeCz;
    // The accented marker is tried first. "take::" is searched for only when the accented one is
    // absent.
    size_t at = n.find(znacka);
    if (at == std::string::npos) {
        znacka = "take::";
        at = n.find(znacka);
    }
    if (at == std::string::npos) return false;
    const std::string oznaceni = U_props::GetPropValueByName(&skupina, "CeleOznaceni");
    // Here the marker was found only after blanks were dropped, so it was written with blanks
    // inside. This is reported and flagged, but the list is still searched.
    if (jenMale.find(znacka) == std::string::npos) {
        chyba = true;
        zprava(std::string("V porostní skupině "_cz) + oznaceni + std::string(" ,nesmí být ve slově \""_cz) + znacka +
               std::string("\" mezery."_cz));
    }
    // Example: the text "Take:: 1a , 2b; pozn" lowers to "take:: 1a , 2b; pozn" and packs to
    // "take::1a,2b;pozn". That leaves "1a,2b;pozn", and the list "1a,2b" ends at the semicolon.
    const std::string zbytek = n.substr(at + znacka.size());
    const size_t strednik = zbytek.find(';');
    if (strednik == std::string::npos) {
        zprava("Chyba u " + oznaceni +
               std::string(". Seznam porostních skupin za \"Take::\" musí být ukončen středníkem."_cz));
        chyba = true;
        return false;
    }
    const std::string hledany = bezMezer(maleAZ(klicSkupiny));
    const std::string seznam = zbytek.substr(0, strednik);
    for (size_t start = 0;;) {
        const size_t carka = seznam.find(',', start);
        // An item must equal the key as a whole. For the key "2B", the list "1a,2b" matches at its
        // second item, but "12b" would not match.
        if (seznam.substr(start, carka == std::string::npos ? std::string::npos : carka - start) == hledany) return true;
        if (carka == std::string::npos) return false;
        start = carka + 1;
    }
}

// The last group of the stands whose take list names the key; none when no group does.
TPorostniSkupina* skupinaDleTake(TLesniMnozina* porosty, const std::string& klicSkupiny)
{
    // Every group of every stand is checked, and the last group naming the key wins.
    TPorostniSkupina* nalezena = nullptr;
    bool chyba = false;
    for (auto* p : prvky<TPorost>(porosty))
        for (auto* g : prvky<TPorostniSkupina>(p->PorostniSkupinaMN()))
            if (seznamTakeObsahuje(*g, klicSkupiny, chyba)) nalezena = g;
    return nalezena;
}

} // namespace

const ClassInfo* TTabulkuDoOdd::TridaDruhu(const std::string& druh)
{
    const std::string k = klic(druh);
    for (const Druh& d : kDruhy)
        if (k == d.jmeno) return &d.trida();
    return nullptr;
}

tables::Field* TTabulkuDoOdd::pole(const std::string& sloupec) const
{
    if (!TabHodnot || !TabHodnot->Active()) return nullptr;
    // The cache is dropped when TabHodnot is a different query or has been opened again, because
    // the cached fields belong to the old result.
    if (poleDotazu_ != TabHodnot || poleOtevreni_ != TabHodnot->Otevreni()) {
        pole_.clear();
        poleDotazu_ = TabHodnot;
        poleOtevreni_ = TabHodnot->Otevreni();
    }
    for (const auto& [jmeno, f] : pole_)
        if (jmeno == sloupec) return f;
    // Misses are cached as null as well, so a missing column is looked up only once per open. The
    // cache is keyed by the name as given, while the lookup uses the name without blanks.
    tables::Field* f = TabHodnot->FindField(mat1::RemoveBlanks(sloupec));
    pole_.emplace_back(sloupec, f);
    return f;
}

bool TTabulkuDoOdd::maSloupec(const std::string& sloupec) const
{
    return pole(sloupec) != nullptr;
}

std::string TTabulkuDoOdd::hodnotaSloupce(const std::string& sloupec) const
{
    tables::Field* f = pole(sloupec);
    if (!f) return {};
    tables::Cursor& c = TabHodnot->Vysledek();
    // An empty result gives an empty text instead of reading a field that has no current row.
    if (c.eof() && c.bof()) return {};
    return f->asString();
}

const std::vector<std::string>& TTabulkuDoOdd::druhyVyberu() const
{
    // The keys are rebuilt only when the line count changes. NactiPravidla clears them whenever it
    // reloads the lines.
    if (druhyVyberu_.size() != PolozkyVyberu.size()) {
        druhyVyberu_.clear();
        for (const auto& radek : PolozkyVyberu) druhyVyberu_.push_back(klic(radek.first));
    }
    return druhyVyberu_;
}

const std::vector<std::string>& TTabulkuDoOdd::druhyPlneni() const
{
    if (druhyPlneni_.size() != PlnenePolozky.size()) {
        druhyPlneni_.clear();
        for (const auto& radek : PlnenePolozky) druhyPlneni_.push_back(klic(radek.first));
    }
    return druhyPlneni_;
}

void TTabulkuDoOdd::NactiPravidla()
{
    // Loads only the raw lines. KontrolaPravidel and NaplnPrvek read the types that
    // RozeberNaplneni later writes into DruhyNaplneni.
    const IniFile ini(cestaNaIniFile);
    // Copying stand groups stays off unless the key reads as yes. A missing key counts as "NE".
    KopirovatSkupiny = mat1::TextIsYes(ini.readString("KopirovatSkupinyPodleTabulky", "KopirovatSkupiny", "NE"));
    PolozkyVyberu = ini.sectionLines(PolozkyVyberuSection);
    PodminkyPolozekVyberu = ini.sectionLines(podminkypolozekVyberuSection);
    PlnenePolozky = ini.sectionLines(plnenePolozkyVObjektechSection);
    HodnotyNaplneni = ini.sectionLines(naplneniPolozekSection);
    // Both lists start as copies of the same section. RozeberNaplneni keeps the value part in
    // HodnotyNaplneni and the type part in DruhyNaplneni.
    DruhyNaplneni = ini.sectionLines(naplneniPolozekSection);
    druhyVyberu_.clear();
    druhyPlneni_.clear();
}

bool TTabulkuDoOdd::RozeberNaplneni()
{
    bool vse = true;
    for (size_t i = 0; i < PlnenePolozky.size(); ++i) {
        std::string trace = "I=" + std::to_string(i);
        try {
            // Left sides are turned into the key form in place, which druhyPlneni and the messages
            // then use.
            PlnenePolozky[i].first = klic(PlnenePolozky[i].first);
            trace += "Names=" + PlnenePolozky[i].first;
            // When the fill-source section is shorter than the filled-items section, the throw
            // ends the whole parse through the catch below.
            if (i >= HodnotyNaplneni.size() || i >= DruhyNaplneni.size())
                throw std::out_of_range("fill-source line");
            // Example: "sum: objem" becomes "SUM:OBJEM", which gives the value "OBJEM" and the
            // type "SUM". "vyska" has no colon, so it gives the value "VYSKA" and the type
            // TAB_FIELD. Every value ends up uppercased and without blanks, CONST values included.
            const std::string zdroj = klic(HodnotyNaplneni[i].second);
            trace += " S=" + zdroj;
            const size_t dvojtecka = zdroj.find(':');
            const std::string hodnota = dvojtecka == std::string::npos ? zdroj : zdroj.substr(dvojtecka + 1);
            HodnotyNaplneni[i].second = hodnota;
            trace += " strings=" + hodnota;
            const std::string druh = dvojtecka == std::string::npos ? std::string("TAB_FIELD") : zdroj.substr(0, dvojtecka);
            DruhyNaplneni[i].second = druh;
            trace += " hot=" + druh;
            if (druh != "TAB_FIELD" && druh != "CONST" && druh != "SUM") {
                zprava("V souboru " + cestaNaIniFile + std::string(", na pravé straně sekce "_cz) +
                       naplneniPolozekSection + std::string(" je u položky \""_cz) + PlnenePolozky[i].first +
                       std::string("\" před dvojtečkou nesmyslný údaj \""_cz) + druh +
                       std::string("\". Může být jen TAB_FIELD,CONST,SUM."_cz));
                // A bad type is reported and the later lines are still parsed. Only the exception
                // path returns early.
                vse = false;
            }
        } catch (const std::exception&) {
            zprava("Chyba v P0110nac.ini" + trace);
            return false;
        }
    }
    return vse;
}

bool TTabulkuDoOdd::KontrolaPravidel()
{
    const std::string q = "\"";
    const auto druhAVlastnost = [&](const std::string& sekce, size_t n, const std::string& druh,
                                    const std::string& vlastnost) {
        const ClassInfo* trida = TridaDruhu(druh);
        if (!trida) {
            zprava("V souboru " + cestaNaIniFile + " sekci " + sekce + std::string(" je na řádku "_cz) +
                   std::to_string(n) + std::string(" chybně levá strana "_cz) + q + druh + q +
                   std::string(". Může být jen "_cz) +
                   "ODDELENI,DILEC,POROST,POROSTNISKUPINA,BEZLESI,JINYPOZEMEK,OSTATNI,ETAZ,ZALESNENI,DREVINA,POSKOZENI.");
            return false;
        }
        if (trida->indexOfProp(mat1::RemoveBlanks(vlastnost)) < 0) {
            zprava("V souboru " + cestaNaIniFile + std::string(", na pravé straně sekce "_cz) + sekce +
                   " je polozka " + q + vlastnost + q + std::string(", která není žádnou lesnicku vlastostí prvku "_cz) +
                   druh + ".");
            return false;
        }
        return true;
    };
    const auto levaRovnaPrave = [&](const Radky& leve, size_t n, const std::string& vlastnost,
                                    const std::string& sekceLeve, const std::string& sekcePrave) {
        // n is the one-based line number shown in the messages. If line n is past the end of the
        // left-hand section, the check fails as well.
        if (n - 1 < leve.size() && stejne(leve[n - 1].first, vlastnost)) return true;
        zprava("V souboru " + cestaNaIniFile + std::string(" na řádku "_cz) + std::to_string(n) +
               std::string(" není levá strana sekce "_cz) + sekceLeve + std::string(" rovna pravé straně sekce "_cz) +
               sekcePrave);
        return false;
    };
    const auto sloupecVTabulce = [&](const std::string& sekce, const std::string& sloupec) {
        // Needs TabHodnot open, because pole finds no column otherwise.
        if (maSloupec(sloupec)) return true;
        zprava("V souboru " + cestaNaIniFile + std::string(", na pravé straně sekce "_cz) + sekce + " je polozka " +
               sloupec + std::string(", která není v tabulce "_cz) + cestaNaTabulku + ".");
        return false;
    };
    // Line i of the selection section pairs a kind with a property. Line i of the conditions
    // section must start with that same property and name a table column on its right. The first
    // failing line stops the check.
    for (size_t i = 0; i < PolozkyVyberu.size(); ++i) {
        const size_t n = i + 1;
        const auto& [druh, vlastnost] = PolozkyVyberu[i];
        if (!druhAVlastnost(PolozkyVyberuSection, n, druh, vlastnost)) return false;
        if (!levaRovnaPrave(PodminkyPolozekVyberu, n, vlastnost, podminkypolozekVyberuSection, PolozkyVyberuSection))
            return false;
        if (!sloupecVTabulce(podminkypolozekVyberuSection, PodminkyPolozekVyberu[i].second)) return false;
    }
    // Each filled line must be a valid kind and property, and its fill-source line must start with
    // that property. Only TAB_FIELD and SUM values must be columns; a CONST value is taken as it
    // stands.
    for (size_t i = 0; i < PlnenePolozky.size(); ++i) {
        const size_t n = i + 1;
        const auto& [druh, vlastnost] = PlnenePolozky[i];
        if (!druhAVlastnost(plnenePolozkyVObjektechSection, n, druh, vlastnost)) return false;
        if (!levaRovnaPrave(HodnotyNaplneni, n, vlastnost, naplneniPolozekSection, plnenePolozkyVObjektechSection))
            return false;
        const std::string& typ = DruhyNaplneni[i].second;
        if ((typ == "TAB_FIELD" || typ == "SUM") && !sloupecVTabulce(naplneniPolozekSection, HodnotyNaplneni[i].second))
            return false;
    }
    return true;
}

bool TTabulkuDoOdd::PrvekOdpovidaRadku(int rezim, TPersistent& prvek, const std::string& druh) const
{
    // The zeroing mode matches every element, so the walk reaches the whole tree.
    if (rezim == RezimNulovani) return true;
    const std::vector<std::string>& druhy = druhyVyberu();
    // Every selection rule for the kind must equal the row's value, ignoring case and blanks. A
    // kind with no rules matches every row.
    for (size_t i = 0; i < PolozkyVyberu.size() && i < PodminkyPolozekVyberu.size(); ++i) {
        if (druhy[i] != druh) continue;
        const std::string vlastni = U_props::GetPropValueByName(&prvek, mat1::RemoveBlanks(PolozkyVyberu[i].second));
        if (!stejne(vlastni, hodnotaSloupce(PodminkyPolozekVyberu[i].second))) return false;
    }
    return true;
}

void TTabulkuDoOdd::NaplnPrvek(int rezim, TPersistent& prvek, const std::string& druh)
{
    // A new element takes its selection properties from the row, so it matches that row in later
    // walks.
    if (rezim == RezimNovyPrvek) {
        const std::vector<std::string>& druhy = druhyVyberu();
        for (size_t i = 0; i < PolozkyVyberu.size() && i < PodminkyPolozekVyberu.size(); ++i) {
            if (druhy[i] != druh) continue;
            U_props::SetPropValueByName(&prvek, mat1::RemoveBlanks(PolozkyVyberu[i].second),
                                        hodnotaSloupce(PodminkyPolozekVyberu[i].second));
        }
        return;
    }
    const std::vector<std::string>& plnene = druhyPlneni();
    for (size_t i = 0; i < PlnenePolozky.size() && i < HodnotyNaplneni.size() && i < DruhyNaplneni.size(); ++i) {
        if (plnene[i] != druh) continue;
        const std::string vlastnost = mat1::RemoveBlanks(PlnenePolozky[i].second);
        const std::string& typ = DruhyNaplneni[i].second;
        const std::string& hodnota = HodnotyNaplneni[i].second;
        const bool cisla = klic(vlastnost) == kPridejCislo;
        if (rezim == RezimRadek) {
            if (typ == "TAB_FIELD") {
                U_props::SetPropValueByName(&prvek, vlastnost, hodnotaSloupce(hodnota));
            } else if (typ == "SUM" && cisla) {
                U_props::SetPropValueByName(&prvek, vlastnost, hodnotaSloupce(hodnota));
            } else if (typ == "SUM") {
                // A text that is no number counts 0.
                const double soucet = U_string::StrToFloatAny(hodnotaSloupce(hodnota)) +
                                      U_string::StrToFloatAny(U_props::GetPropValueByName(&prvek, vlastnost));
                U_props::SetPropValueByName(&prvek, vlastnost, num::formatFloat(soucet));
            }
        } else {
            // In any mode other than the row mode and the new-element mode, CONST values are
            // written and SUM properties are reset, so the sums can start again.
            if (typ == "CONST") {
                U_props::SetPropValueByName(&prvek, vlastnost, hodnota);
            } else if (typ == "SUM") {
                U_props::SetPropValueByName(&prvek, vlastnost, cisla ? "VymazVse" : "0");
            }
        }
    }
}

std::string TTabulkuDoOdd::SloupceVyberu(const std::string& druh) const
{
    std::string out;
    for (size_t i = 0; i < PolozkyVyberu.size() && i < PodminkyPolozekVyberu.size(); ++i) {
        // Kinds are trimmed and uppercased but keep their inner blanks, so druh must be passed in
        // upper case. Example: selection lines (DILEC,DIL) and (POROST,POR) with condition lines
        // (DIL,CD) and (POR,CP) give "CP" for POROST.
        if (text::toUpper(U_string::TrimSpaces(PolozkyVyberu[i].first)) != druh) continue;
        if (!out.empty()) out += ",";
        out += PodminkyPolozekVyberu[i].second;
    }
    return out;
}

void TTabulkuDoOdd::ProjdiOddeleni(int rezim, int uroven, const std::string& dil, const std::string& por,
                                   const std::string& psk)
{
    // The last PSK condition line decides. If its column is not in the table, copying is switched
    // off for this call and all later ones.
    if (KopirovatSkupiny) {
        bool maPsk = false;
        for (const auto& [vlastnost, sloupec] : PodminkyPolozekVyberu)
            if (stejne(vlastnost, "PSK")) maPsk = maSloupec(sloupec);
        if (!maPsk) KopirovatSkupiny = false;
    }
    TOddeleni* odd = LOdd.get();
    if (!odd || !PrvekOdpovidaRadku(rezim, *odd, "ODDELENI")) return;
    NaplnPrvek(rezim, *odd, "ODDELENI");
    for (TDilec* d : prvky<TDilec>(odd->DilecMN())) {
        // uroven narrows the walk: from 1 to one dilec, from 2 to one stand, from 3 to one stand
        // group. With uroven 0 and the empty defaults, everything is walked.
        if (uroven >= 1 && d->DIL != dil) continue;
        if (!PrvekOdpovidaRadku(rezim, *d, "DILEC")) continue;
        NaplnPrvek(rezim, *d, "DILEC");
        for (TPorost* p : prvky<TPorost>(d->PorostMN())) {
            if (uroven >= 2 && p->POR != por) continue;
            if (!PrvekOdpovidaRadku(rezim, *p, "POROST")) continue;
            NaplnPrvek(rezim, *p, "POROST");
            // Copying runs before the stand-group loop. That loop's snapshot then contains the new
            // copy, so the same row fills it.
            if (KopirovatSkupiny && rezim == RezimRadek) zkopirujSkupinuDleTake(*d, *p);
            for (TPorostniSkupina* g : prvky<TPorostniSkupina>(p->PorostniSkupinaMN())) {
                if (uroven >= 3 && mat1::RemoveBlanks(g->PSK) != mat1::RemoveBlanks(psk)) continue;
                if (!PrvekOdpovidaRadku(rezim, *g, "POROSTNISKUPINA")) continue;
                NaplnPrvek(rezim, *g, "POROSTNISKUPINA");
                for (TEtaz* e : prvky<TEtaz>(g->EtazMN())) {
                    if (!PrvekOdpovidaRadku(rezim, *e, "ETAZ")) continue;
                    NaplnPrvek(rezim, *e, "ETAZ");
                    for (TDrevina* s : prvky<TDrevina>(e->DrevinaMN())) {
                        if (!PrvekOdpovidaRadku(rezim, *s, "DREVINA")) continue;
                        NaplnPrvek(rezim, *s, "DREVINA");
                        for (TPoskozeni* x : prvky<TPoskozeni>(s->PoskozeniMN()))
                            if (PrvekOdpovidaRadku(rezim, *x, "POSKOZENI")) NaplnPrvek(rezim, *x, "POSKOZENI");
                    }
                }
            }
            for (TBezlesi* b : prvky<TBezlesi>(p->BezlesiMN()))
                if (PrvekOdpovidaRadku(rezim, *b, "BEZLESI")) NaplnPrvek(rezim, *b, "BEZLESI");
            for (TJinyPozemek* j : prvky<TJinyPozemek>(p->JinyPozemekMN()))
                if (PrvekOdpovidaRadku(rezim, *j, "JINYPOZEMEK")) NaplnPrvek(rezim, *j, "JINYPOZEMEK");
            for (TOstatni* o : prvky<TOstatni>(p->OstatniMN()))
                if (PrvekOdpovidaRadku(rezim, *o, "OSTATNI")) NaplnPrvek(rezim, *o, "OSTATNI");
        }
    }
}

void TTabulkuDoOdd::zkopirujSkupinuDleTake(TDilec& dilec, TPorost& porost)
{
    // A copy is made only when nothing under the stand already matches the row.
    for (auto* g : prvky<TPorostniSkupina>(porost.PorostniSkupinaMN()))
        if (PrvekOdpovidaRadku(RezimRadek, *g, "POROSTNISKUPINA")) return;
    for (auto* b : prvky<TBezlesi>(porost.BezlesiMN()))
        if (PrvekOdpovidaRadku(RezimRadek, *b, "BEZLESI")) return;
    for (auto* j : prvky<TJinyPozemek>(porost.JinyPozemekMN()))
        if (PrvekOdpovidaRadku(RezimRadek, *j, "JINYPOZEMEK")) return;
    for (auto* o : prvky<TOstatni>(porost.OstatniMN()))
        if (PrvekOdpovidaRadku(RezimRadek, *o, "OSTATNI")) return;
    std::string sloupec;
    for (const auto& [vlastnost, s] : PodminkyPolozekVyberu)
        if (stejne(vlastnost, "PSK")) sloupec = s;
    // The row's PSK value, read from the last PSK condition column, is the key sought in the take
    // lists and is given to the copy.
    const std::string psk = U_string::TrimSpaces(hodnotaSloupce(sloupec));
    if (psk.empty()) return;
    // The template group is sought among all stands of the same dilec, including this one.
    TPorostniSkupina* vzor = skupinaDleTake(dilec.PorostMN(), psk);
    if (!vzor) return;
    TPorostniSkupina* kopie = kopieSEtazemi(*vzor);
    porost.PorostniSkupinaMN()->NextElement(kopie);
    kopie->SetPSK(psk);
}

void TTabulkuDoOdd::NaplnZTabulky()
{
    if (!TabHodnot || !TabHodnot->Active()) return;
    tables::Cursor& c = TabHodnot->Vysledek();
    // Each row walks the whole tree from LOdd.
    for (c.first(); !c.eof(); c.next()) ProjdiOddeleni(RezimRadek, 0, "", "", "");
    // Take lists are cut only after the last row, because any row may need them.
    if (KopirovatSkupiny) OdstranTake();
}

void TTabulkuDoOdd::OdstranTake()
{
    TOddeleni* odd = LOdd.get();
    if (!odd) return;
    for (TDilec* d : prvky<TDilec>(odd->DilecMN()))
        for (TPorost* p : prvky<TPorost>(d->PorostMN()))
            for (TPorostniSkupina* g : prvky<TPorostniSkupina>(p->PorostniSkupinaMN())) {
                const std::string text = U_props::GetPropValueByName(g, "PSK_TEXT");
                const std::string lower = text::toLower(text);
                size_t at = lower.find("take::");
                const size_t at2 = lower.find(std::string("také::"_cz));
                // Whichever of the two markers comes first is used.
                if (at == std::string::npos || (at2 != std::string::npos && at2 < at)) at = at2;
                if (at == std::string::npos) continue;
                // The cut runs from the marker through the first semicolon after it. For example,
                // "x take::1a,2b;y" becomes "x y". Only the first list in a group is cut.
                const size_t semicolon = text.find(';', at);
                if (semicolon == std::string::npos) continue;
                U_props::SetPropValueByName(g, "PSK_TEXT", text.substr(0, at) + text.substr(semicolon + 1));
            }
}

void TTabulkuDoOdd::NajdiNeboVytvorCestu(int uroven)
{
    TOddeleni* odd = LOdd.get();
    if (!odd || !PrvekOdpovidaRadku(RezimRadek, *odd, "ODDELENI")) return;
    // The first selection column of a kind names a new element; "-" when the table lacks it.
    const auto jmeno = [&](const std::string& druh) {
        const std::string sloupce = SloupceVyberu(druh);
        const std::string prvni = sloupce.substr(0, sloupce.find(','));
        return !prvni.empty() && maSloupec(prvni) ? U_string::TrimSpaces(hodnotaSloupce(prvni)) : std::string("-");
    };
    // The last matching element becomes current. When none matches, a new element is named from
    // the row, keyed by klicova when one is given, and filled from the selection rules.
    const auto najdi = [&](TLesniMnozina* mnozina, const std::string& druh, const char* klicova) -> TElement* {
        TElement* posledni = nullptr;
        for (TElement* e : mnozina->Prvky())
            if (PrvekOdpovidaRadku(RezimRadek, *e, druh)) posledni = e;
        if (posledni) {
            mnozina->SetAktualniPrvek(posledni);
            return posledni;
        }
        const std::string nazev = jmeno(druh);
        mnozina->NovyPrvekVzdy(nazev);
        // The element that NovyPrvekVzdy leaves current is taken as the new one.
        TElement* novy = mnozina->AktualniPrvek();
        if (!novy) return nullptr;
        if (klicova) U_props::SetPropValueByName(novy, klicova, nazev);
        NaplnPrvek(RezimNovyPrvek, *novy, druh);
        return novy;
    };
    auto* d = as<TDilec>(najdi(odd->DilecMN(), "DILEC", "DIL"));
    if (!d) return;
    auto* p = as<TPorost>(najdi(d->PorostMN(), "POROST", "POR"));
    if (!p) return;
    // These are the levels DoplnBezlesiJineOstatni passes for its three kinds. Any other level
    // stops at the stand.
    switch (uroven) {
    case 12:
        najdi(p->BezlesiMN(), "BEZLESI", nullptr);
        break;
    case 10:
        najdi(p->JinyPozemekMN(), "JINYPOZEMEK", nullptr);
        break;
    case 11:
        najdi(p->OstatniMN(), "OSTATNI", nullptr);
        break;
    default:
        break;
    }
}

void TTabulkuDoOdd::DoplnBezlesiJineOstatni(int uroven)
{
    TOddeleni* odd = LOdd.get();
    // Stand-group level and below add nothing. The filter uses the dilec and stand that are
    // current under LOdd.
    if (uroven >= 3 || !odd || !TabHodnot) return;
    const auto prvniSloupec = [&](const std::string& druh) {
        const std::string s = SloupceVyberu(druh);
        return s.substr(0, s.find(','));
    };
    const std::string o = prvniSloupec("ODDELENI"), d = prvniSloupec("DILEC"), p = prvniSloupec("POROST");
    const std::string oddText = std::to_string(odd->ODD);
    const TDilec* dilec = as<TDilec>(odd->DilecMN()->AktualniPrvek());
    const std::string dil = dilec ? dilec->DIL : std::string();
    const TPorost* porost = dilec ? as<TPorost>(const_cast<TDilec*>(dilec)->PorostMN()->AktualniPrvek()) : nullptr;
    const std::string por = porost ? porost->POR : std::string();
    struct Pruchod {
        const char* druh;
        bool (*cislo)(std::string_view);
        int uroven;
    };
    const Pruchod pruchody[] = {{"BEZLESI", &codelists::Sp_oznbz::IsBezlesiNumber, 12},
                                {"JINYPOZEMEK", &codelists::Sp_oznbz::IsJinyPozemekNumber, 10},
                                {"OSTATNI", &codelists::Sp_oznbz::IsOstatniNumber, 11}};
    for (const Pruchod& pruchod : pruchody) {
        // Each kind is queried in its own try block, so a read failure in one pass does not stop
        // the others.
        try {
            std::vector<std::string> sloupce;
            std::string seznam;
            for (const char* druh : {"ODDELENI", "DILEC", "POROST", pruchod.druh}) {
                const std::string s = SloupceVyberu(druh);
                if (s.empty()) continue;
                if (!seznam.empty()) seznam += ",";
                seznam += s;
            }
            // Splits the joined list back into columns, dropping empty items and blanks.
            for (size_t start = 0; start <= seznam.size();) {
                const size_t comma = seznam.find(',', start);
                const std::string s = seznam.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                if (!s.empty()) sloupce.push_back(mat1::RemoveBlanks(s));
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
            std::string podminka;
            tables::Query dotaz;
            dotaz.table = {"", cestaNaTabulku};
            dotaz.columns = sloupce;
            dotaz.distinct = true;
            // The structured query and the SQL text carry the same filter: the department always,
            // the dilec from level 1, and the stand from level 2. Example: at level 1 with columns
            // ODD and DIL, ODD 12 and dil "3", the text is "where ((ODD=12)and(DIL='3'))".
            dotaz.where.push_back(tables::Condition::equals(mat1::RemoveBlanks(o), tables::Value(static_cast<long long>(odd->ODD))));
            if (uroven == 0) {
                podminka = "where " + o + "=" + oddText;
            } else if (uroven == 1) {
                podminka = "where ((" + o + "=" + oddText + ")and(" + d + "='" + dil + "'))";
                dotaz.where.push_back(tables::Condition::equals(mat1::RemoveBlanks(d), tables::Value(dil)));
            } else {
                podminka = "where ((" + o + "=" + oddText + ")and(" + d + "='" + dil + "')and(" + p + "='" + por + "'))";
                dotaz.where.push_back(tables::Condition::equals(mat1::RemoveBlanks(d), tables::Value(dil)));
                dotaz.where.push_back(tables::Condition::equals(mat1::RemoveBlanks(p), tables::Value(por)));
            }
            // Replacing TabHodnot's query leaves it on the last pass's result. The reopen also
            // clears pole's cache.
            TabHodnot->Close();
            TabHodnot->SQL = {"SELECT DISTINCT " + seznam + " FROM '" + cestaNaTabulku + "'", podminka};
            dotaz.text = TabHodnot->SQL;
            TabHodnot->Dotaz = dotaz;
            TabHodnot->Open();
            tables::Cursor& c = TabHodnot->Vysledek();
            for (c.first(); !c.eof(); c.next()) {
                // Every distinct row whose SKUPINA value passes the kind's number test gets its
                // path found or made. NajdiNeboVytvorCestu reads this current row.
                if (pruchod.cislo(hodnotaSloupce("SKUPINA"))) NajdiNeboVytvorCestu(pruchod.uroven);
            }
        } catch (const EFrameworkError&) {
            // A table that cannot be read gives no plots.
        }
    }
}

NBX_PROPERTIES(TTabulkuDoOdd, p)
{
    // The paths and section names are published under their member names.
    p.field("cestaNaIniFile", &TTabulkuDoOdd::cestaNaIniFile);
    p.field("cestaNaTabulku", &TTabulkuDoOdd::cestaNaTabulku);
    p.field("PolozkyVyberuSection", &TTabulkuDoOdd::PolozkyVyberuSection);
    p.field("podminkypolozekVyberuSection", &TTabulkuDoOdd::podminkypolozekVyberuSection);
    p.field("plnenePolozkyVObjektechSection", &TTabulkuDoOdd::plnenePolozkyVObjektechSection);
    p.field("naplneniPolozekSection", &TTabulkuDoOdd::naplneniPolozekSection);
}

} // namespace lhp::datasources
