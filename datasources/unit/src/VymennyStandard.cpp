// The exchange standard (kinds 3, 4, 8): the data files PP, BZL and JP (and LHC for the later editions) opened
// once, an index of where each compartment's first row stands in each of them, and the compartment loads that
// seek the three files to it and merge their rows into one new compartment.
#include "datasources_unit/LesniCelek.h"

#include "codelists_model/CiselNebix.h"
#include "codelists_model/CodeListSets.h"
#include "codelists_model/Owners.h"
#include "datasources/HlaseniNacteni.h"
#include "datasources_text/ImportStandardu.h"
#include "datasources_text/Standard.h"
#include "forest/LesniPrvky.h"
#include "forest/Prepinace.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/notifier.h"
#include "platform/paths.h"
#include "platform/pump.h"

#include <filesystem>
#include <set>

namespace lhp::datasources {

using namespace lhp::literals;

namespace {

// The data files by role, indexed by kPP to kLHC; the same index picks the reader, the importer
// and the offset list of a file. Kind 97 opens the first three, kind 98 all four.
constexpr const char* kSoubory[4] = {"PP.FST", "BZL.FST", "JP.FST", "LHC.FST"};
constexpr int kPP = 0, kBZL = 1, kJP = 2, kLHC = 3;

std::string cestaSouboru(const std::string& folder, std::string_view name)
{
    return folder + "\\" + std::string(name);
}

// Answers the number after "key=" from the first line that starts with the key followed directly
// by "=", or -1 when no line does. The check on "=" stops key "5" from matching a line "50=1200".
// The scan is linear over the whole list.
int32_t offsetOddeleni(const TStringList& list, const std::string& key)
{
    for (const std::string& line : list.Lines) {
        if (line.size() > key.size() && line.compare(0, key.size(), key) == 0 && line[key.size()] == '=')
            return std::stoi(line.substr(key.size() + 1));
    }
    return -1;
}

} // namespace

// Each open reader with a nonzero count of bad rows gets one message. Its count is then set back
// to 0, so a later call reports only rows read since.
void TLesniCelek::hlasChybneRadky()
{
    for (auto& r : prenasece_) {
        if (r && r->PocetChybnychRadku > 0) {
            notifier().showMessage(MessageKind::Information,
                                   "Soubor \"" + r->JmenoSouboru() +
                                       std::string("\": počet řádků s chybným počtem hodnot: "_cz) +
                                       std::to_string(r->PocetChybnychRadku) + ".");
            r->PocetChybnychRadku = 0;
        }
    }
}

bool TLesniCelek::otevriStandard(bool is98)
{
    // When the folder setting holds exactly this text, the folder is asked for through
    // VyberAdresarStandardu and the answer replaces the setting.
    if (AdresarStandardu == "Vyber si sam.") AdresarStandardu = VyberAdresarStandardu();
    const auto folder = paths::resolve(AdresarStandardu);
    std::error_code ec;
    // The error-code form of is_directory does not throw; a failing check counts as no folder. The
    // readers are left as they were.
    if (!folder || !std::filesystem::is_directory(*folder, ec)) {
        notifier().showMessage(MessageKind::Information,
                               std::string("Adresář ISHÚL \""_cz) + AdresarStandardu + "\" neexistuje.");
        return false;
    }
    if (is98) {
        auto& nebix = codelists::EnsureCiselNebix(*this);
        const std::pair<const char*, TLesniMnozina*> sets[] = {
            {"Cis_051.FST", static_cast<TLesniMnozina*>(nebix.CisHsMN())},
            {"Cis_052.FST", static_cast<TLesniMnozina*>(nebix.OrgUrMN(1))},
            {"Cis_053.FST", static_cast<TLesniMnozina*>(nebix.OrgUrMN(2))},
            {"Cis_054.FST", static_cast<TLesniMnozina*>(nebix.GetOLHMN())},
            {"Cis_055.FST", static_cast<TLesniMnozina*>(nebix.KatastryMN())},
        };
        for (const auto& [file, set] : sets) {
            // Only an empty code-list set is filled, so opening a second time keeps what the first
            // open loaded. A missing set is skipped.
            if (set && set->PocetPrvku() == 0) NactiCiselnikZeStandardu(cestaSouboru(AdresarStandardu, file), *set);
        }
        const std::string maj = cestaSouboru(AdresarStandardu, "Maj.FST");
        auto* owners = static_cast<TLesniMnozina*>(nebix.MajetkyMN());
        // The owners file is optional: it is read only when its path resolves.
        if (owners && owners->PocetPrvku() == 0 && paths::resolve(maj)) NactiMajetkyZeStandardu(maj, *owners);
    }
    const int files = is98 ? 4 : 3;
    // All four slots are cleared before any is filled, so a kind 97 open after a kind 98 open
    // leaves no LHC reader or importer behind.
    for (int f = 0; f < 4; ++f) {
        prenasece_[f].reset();
        importy_[f].reset();
    }
    for (int f = 0; f < files; ++f) {
        prenasece_[f].reset(new TPrenasecZeStandarduData(cestaSouboru(AdresarStandardu, kSoubory[f])));
        auto* imp = new TImportStandardPP_FST();
        imp->NastavLHC(GetLHC());
        // Each importer splits multiple values with the separator its own reader reports.
        imp->Oddelovac = prenasece_[f]->OddelovacMeziNasobnymiHodnotami;
        imp->JmenoTextFile = kSoubory[f];
        imp->PUVOD_DAT_PP = is98 ? "IS 98" : "IS 97";
        imp->MajitelZJP = !is98;
        importy_[f].reset(imp);
    }
    return true;
}

bool TLesniCelek::OtevriStandard97()
{
    return otevriStandard(false);
}

bool TLesniCelek::OtevriStandard98()
{
    return otevriStandard(true);
}

// True when every one of the three data readers is missing or at its end. The LHC reader is never
// consulted.
bool TLesniCelek::KonecDat()
{
    for (int f : {kPP, kBZL, kJP}) {
        if (prenasece_[f] && !prenasece_[f]->GetKonec()) return false;
    }
    return true;
}

// The smallest compartment among readers not at their end, or 30000 when all have ended. With PP
// on 12, BZL on 10 and JP ended, the answer is 10.
int32_t TLesniCelek::NejnizsiOddeleniStandardu()
{
    int32_t lowest = 30000;
    for (int f : {kPP, kBZL, kJP}) {
        if (prenasece_[f] && !prenasece_[f]->GetKonec()) lowest = std::min(lowest, prenasece_[f]->GetCisloOddeleni());
    }
    return lowest;
}

void TLesniCelek::SestavIndexStandardu()
{
    // An index already built is kept. The scan runs only when the compartment list or one of the
    // three offset lists is missing.
    if (seznamOddeleni_ && offsety_[0] && offsety_[1] && offsety_[2]) return;
    if (!prenasece_[kPP]) return;
    ++PocetIndexovani;
    for (auto& o : offsety_) o = std::make_unique<TStringList>();
    auto progress = notifier().openProgress("Načítám seznam oddělení v ISHUL"_cz,
                                            std::max(prenasece_[kPP]->PocetDatovychRadku, 0));
    for (int f : {kPP, kBZL, kJP}) {
        // Both flags are on only for this scan and are switched off again once all three files are
        // read through.
        prenasece_[f]->konecJenDleRadku = true;
        prenasece_[f]->cistJenPoODD = true;
        prenasece_[f]->NactiRadek();
    }
    // A file gets an entry only when a row's compartment differs from the previous row's and has
    // not been seen before. The offset is therefore that of the compartment's first block. Rows of
    // compartments 3, 3, 5, 3 give entries for 3 and 5 only, both at their first row.
    std::set<int32_t> known[3];
    std::optional<int32_t> last[3];
    while (!KonecDat()) {
        for (int f : {kPP, kBZL, kJP}) {
            TPrenasecZeStandarduData& r = *prenasece_[f];
            if (r.GetKonec()) continue;
            const int32_t odd = r.GetCisloOddeleni();
            if (!last[f] || *last[f] != odd) {
                if (known[f].insert(odd).second) {
                    offsety_[f]->Lines.push_back(cisloOddeleniVSeznamu(std::to_string(odd)) + "=" +
                                                 std::to_string(r.SeekRadku));
                }
                last[f] = odd;
            }
            r.NactiRadek();
            // The bar follows PP alone, updated every 50th row.
            if (f == kPP && r.CisloNactenehoRadku % 50 == 0) progress->setProgress(r.CisloNactenehoRadku);
        }
    }
    for (int f : {kPP, kBZL, kJP}) {
        prenasece_[f]->konecJenDleRadku = false;
        prenasece_[f]->cistJenPoODD = false;
    }
    // The compartment list joins the keys of the three offset lists, in the order PP, JP, BZL.
    seznamOddeleni_ = std::make_unique<TStringList>();
    progress.reset();
    for (int f : {kPP, kJP, kBZL}) {
        for (const std::string& line : offsety_[f]->Lines) {
            pridejDoSeznamuOddeleni(*seznamOddeleni_, line.substr(0, line.find('=')));
        }
    }
    hlasChybneRadky();
}

void TLesniCelek::NactiCelekStandard97()
{
    if (!OtevriStandard97()) return;
    SestavIndexStandardu();
    if (seznamOddeleni_ && !seznamOddeleni_->Lines.empty()) {
        if (TOddeleni* odd = NactiOddeleniStandard97(std::stoi(seznamOddeleni_->Lines.front())))
            GetLHC()->OddeleniMN()->NextElement(odd);
    }
}

void TLesniCelek::NactiCelekStandard98()
{
    if (!OtevriStandard98()) return;
    SestavIndexStandardu();
    // Kind 98 primes the LHC reader with its first row. nactiOddeleniStandardu then applies that
    // row on each load.
    prenasece_[kLHC]->NactiRadek();
    if (seznamOddeleni_ && !seznamOddeleni_->Lines.empty()) {
        if (TOddeleni* odd = NactiOddeleniStandard98(std::stoi(seznamOddeleni_->Lines.front())))
            GetLHC()->OddeleniMN()->NextElement(odd);
    }
}

TOddeleni* TLesniCelek::NactiOddeleniStandard97(int32_t number)
{
    return nactiOddeleniStandardu(number, false);
}

TOddeleni* TLesniCelek::NactiOddeleniStandard98(int32_t number)
{
    return nactiOddeleniStandardu(number, true);
}

TOddeleni* TLesniCelek::nactiOddeleniStandardu(int32_t number, bool is98)
{
    // Before the first load there is nothing to read from.
    if (!prenasece_[kPP] || !offsety_[0]) return nullptr;
    const std::string key = cisloOddeleniVSeznamu(std::to_string(number));
    for (int f : {kPP, kBZL, kJP}) {
        TPrenasecZeStandarduData& r = *prenasece_[f];
        // A file that holds the compartment is moved to its first row. Its row counter restarts at
        // 0, so error messages count rows from the compartment's start. A file without the
        // compartment is sent to the largest position instead.
        const int32_t offset = offsetOddeleni(*offsety_[f], key);
        if (offset >= 0) {
            r.NastavPozici(offset);
            r.CisloNactenehoRadku = 0;
        } else {
            r.NastavPozici(INT32_MAX);
        }
        r.NactiBlok();
        r.NactiRadek();
    }
    // Applies the LHC header row once per load, with Nastavuj on. An error is reported as being on
    // row 1.
    if (is98 && prenasece_[kLHC] && !prenasece_[kLHC]->GetKonec()) {
        importy_[kLHC]->Nastavuj = true;
        try {
            importy_[kLHC]->ZpracujRadek(*prenasece_[kLHC]);
        } catch (const EFrameworkError& e) {
            notifier().showMessage(MessageKind::Information, "Chyba v souboru \"" + prenasece_[kLHC]->JmenoSouboru() +
                                                                 std::string("\" na řádku "_cz) + "1: " + e.message());
        }
    }
    // When all three readers have ended there is no compartment to read, and nullptr is returned.
    if (KonecDat()) return nullptr;
    TOddeleni* odd = ctiOddeleniStandardu(true, is98);
    hlasChybneRadky();
    return odd;
}

TOddeleni* TLesniCelek::CtiOddeleniStandardu97(bool progress)
{
    return ctiOddeleniStandardu(progress, false);
}

TOddeleni* TLesniCelek::CtiOddeleniStandardu98(bool progress)
{
    return ctiOddeleniStandardu(progress, true);
}

TOddeleni* TLesniCelek::ctiOddeleniStandardu(bool progress, bool is98)
{
    forest::BarkSwitchOff noBark;
    TLHC& lhc = *GetLHC();
    TOddeleniMN* list = lhc.OddeleniMN();
    TOddeleni* previous = lhc.Oddeleni();
    // The importers must not make compartments themselves, so every row goes into the one made
    // here.
    for (int f : {kPP, kBZL, kJP}) importy_[f]->NevytvaretNoveOddeleni = true;
    // The current compartment is taken out of the set while the new one is read, and put back
    // afterwards.
    if (previous) {
        list->ElementToRemove(previous);
        list->SetAktualniPrvek(nullptr);
    }
    // The new compartment takes the lowest compartment the readers stand on. With PP on 7 and BZL
    // on 5 it becomes 5.
    const int32_t n = NejnizsiOddeleniStandardu();
    list->NovyPrvekVzdy(std::to_string(n));
    TOddeleni* odd = lhc.Oddeleni();
    odd->SetODD(n);
    std::unique_ptr<ProgressDialog> window;
    if (progress)
        window = notifier().openProgress(std::string("Načítám  z ISHUL98 oddělení "_cz) + std::to_string(odd->ODD), 1000,
                                         WindowPosition{200, 200});

    // A reader at its end is never lower. A reader not at its end is lower than one that has
    // ended.
    auto lower = [&](int a, int b) {  // a stands on a lower compartment than b
        const auto& ra = *prenasece_[a];
        const auto& rb = *prenasece_[b];
        return !ra.GetKonec() && (rb.GetKonec() || ra.GetCisloOddeleni() < rb.GetCisloOddeleni());
    };
    auto rows = [&](int f) {
        TPrenasecZeStandarduData& r = *prenasece_[f];
        TImportStandardPP_FST& imp = *importy_[f];
        // Each row is processed twice, first with Nastavuj on and then with it off. Reading stops
        // at the first row of another compartment.
        while (!r.GetKonec() && r.GetCisloOddeleni() == odd->ODD) {
            try {
                messagePump().processPending();
                imp.Nastavuj = true;
                imp.ZpracujRadek(r);
                messagePump().processPending();
                imp.Nastavuj = false;
                imp.ZpracujRadek(r);
            } catch (const EFrameworkError& e) {
                // The rest of the row is passed over; what it changed before stays, and the load goes on.
                hlasPriNacteni("Chyba v souboru \"" + r.JmenoSouboru() + std::string("\" na řádku "_cz) +
                               std::to_string(r.CisloNactenehoRadku) + ": " + e.message());
            }
            r.NactiRadek();
            if (f == kPP && window && r.CisloNactenehoRadku % 10 == 0) {
                try {
                    window->setProgress(r.CisloNactenehoRadku);
                } catch (const std::exception&) {
                    // A failing progress update is swallowed; for kind 98 a message is shown as
                    // well.
                    if (is98) notifier().showMessage(MessageKind::Information, " bacha Bacha");
                }
            }
        }
    };
    // PP is read only when neither BZL nor JP stands on a lower compartment, that is when PP is on
    // the compartment just made.
    if (!prenasece_[kPP]->GetKonec() && !lower(kBZL, kPP) && !lower(kJP, kPP)) {
        messagePump().processPending();
        rows(kPP);
    }
    auto& bzl = *prenasece_[kBZL];
    // After PP's rows, PP stands past the compartment. BZL on 5 with PP now on 6 counts as lower
    // and is read, unless JP stands lower still.
    if ((odd->Ulozeno || (!bzl.GetKonec() && odd->ODD == bzl.GetCisloOddeleni())) && lower(kBZL, kPP) &&
        !lower(kJP, kBZL)) {
        rows(kBZL);
    }
    auto& jp = *prenasece_[kJP];
    if ((odd->Ulozeno || (!jp.GetKonec() && odd->ODD == jp.GetCisloOddeleni())) && lower(kJP, kPP) &&
        lower(kJP, kBZL)) {
        rows(kJP);
    }
    // The new compartment is detached from the set before it is returned. The caller decides where
    // it goes; NactiCelekStandard97 and NactiCelekStandard98 append it to the unit.
    TOddeleni* result = lhc.Oddeleni();
    list->ElementToRemove(result);
    list->SetAktualniPrvek(nullptr);
    if (previous) {
        list->NextElement(previous);
        list->SetAktualniPrvek(previous);
    }
    window.reset();
    if (result) {
        // Every set directly under the compartment is reset recursively to its first element.
        for (int i = 0; i < result->Count(); ++i) {
            if (auto* set = as<TLesniMnozina>(result->GetElement(i))) set->NastavNaPrvniRekurz();
        }
    }
    return result;
}

} // namespace lhp::datasources
