/*
 * Implements the forest unit: it creates its header, its Paradox modules, its server modules and
 * its code-list lists lazily on first access, and caches each one in a member. Creating TOvr or
 * TOvr98 also sets JakBylNacten. GetZdrojNazev, GetRURNazev and SeznamStandard read that field, so
 * they give real answers only after one of the two modules exists. Server modules come from a
 * single process-wide provider, and without one the not-yet error is thrown. The file also
 * provides the helpers that build the sorted compartment list, and it registers the unit's
 * properties.
 */
#include "datasources_unit/LesniCelek.h"
#include "datasources_unit/ServeroveZdroje.h"

#include "codelists_model/Ciselnik.h"
#include "codelists_model/CodeListSets.h"
#include "codelists_model/LesniSeznam.h"
#include "codelists_model/Owners.h"
#include "datasources/Ovr.h"
#include "datasources/Ovr98.h"
#include "datasources/Ovr98Settings.h"
#include "datasources_text/ImportStandardu.h"
#include "datasources_text/Standard.h"
#include "datasources_text/UnivStareLHP.h"
#include "forest/BlokyMapy.h"
#include "forest/LesniPrvky.h"
#include "framework/Messages.h"
#include "framework/U_string.h"
#include "framework/reflect_builder.h"
#include "platform/cz.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "unit_seams.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace lhp::datasources {

using namespace lhp::literals;

namespace {

// These are the values JakBylNacten takes once a Paradox module has been created; the getters
// below compare against them to choose which module to ask.
constexpr std::string_view kPim97 = "Pim97-Paradox";
constexpr std::string_view kPim98 = "Pim98-Paradox";

// warns is read only when the load method is unknown, and decides whether that case is reported;
// missing INI sections are reported regardless.
struct SeznamInfo {
    std::string_view section;
    std::string_view name;
    bool warns;
};
// In the order of SeznamStandardu.
constexpr std::array<SeznamInfo, 9> kSeznamy = {{
    {"PolozkyStandarduPP_FST", "SeznamStandardPP_FST", true},
    {"PolozkyStandarduBZL_FST", "SeznamStandardBZL_FST", false},
    {"PolozkyStandarduCPP_FST", "SeznamStandardCPP_FST", false},
    {"PolozkyStandarduCPB_FST", "SeznamStandardCPB_FST", false},
    {"PolozkyStandarduCPJ_FST", "SeznamStandardCPJ_FST", false},
    {"PolozkyStandarduJP_FST", "SeznamStandardJP_FST", true},
    {"PolozkyStandarduOST_FST", "SeznamStandardOST_FST", true},
    {"PolozkyStandarduLHC_FST", "SeznamStandardLHC_FST", true},
    {"PolozkyStandardu_ExportDoStandardu", "SeznamExportStandard", true},
}};

// The match is case-sensitive, so "…\zur.ini" does not match; SeznamStandard upper-cases the path
// first, but GetAdresarIshulu does not.
bool containsZurIni(std::string_view path)
{
    return path.find("\\ZUR.INI") != std::string_view::npos || path.find("/ZUR.INI") != std::string_view::npos;
}

} // namespace

// ---- the not-yet error --------------------------------------------------------------------------------------------

std::string_view nazevDruhuZdroje(int kind)
{
    // Kinds 2, 6, 7 and unknown kinds get an empty name, so the message reads "…: (druh 2).".
    switch (kind) {
    case 0: return "starší textové záznamy LHP160"_cz;
    case 1: return "starší formát tabulek Paradox"_cz;
    case 3: return "výměnný standard IS 97"_cz;
    case 4: return "výměnný standard IS 98"_cz;
    case 5: return "databáze LHP v Oracle"_cz;
    case 8: return "výměnný standard 2000"_cz;
    case 9: return "databáze ZUR v Oracle"_cz;
    default: return "";
    }
}

EDruhZdrojeZatimNeni::EDruhZdrojeZatimNeni(int kind)
    : EFrameworkError(std::string("Načítání dat tohoto druhu zatím není k dispozici: "_cz) +
                      std::string(nazevDruhuZdroje(kind)) + " (druh " + std::to_string(kind) + ")."),
      kind_(kind)
{
}

// ---- the compartment list ------------------------------------------------------------------------------------------

std::string cisloOddeleniVSeznamu(std::string_view odd)
{
    // Pads on the left to width 3, so "7" becomes "  7" and " 12 " becomes " 12", while "1234" is
    // left as is. List entries and lookups must both go through this to compare equal.
    std::string number = U_string::TrimSpaces(odd);
    if (number.size() < 3) {
        number.insert(0, 3 - number.size(), ' ');
    }
    return number;
}

void pridejDoSeznamuOddeleni(TStringList& list, const std::string& number)
{
    // The list is kept sorted and free of duplicates, which requires Lines to be sorted already.
    // Because the numbers are space-padded, " 12" sorts before "100", since a space is lower than
    // a digit.
    auto at = std::lower_bound(list.Lines.begin(), list.Lines.end(), number);
    if (at == list.Lines.end() || *at != number) {
        list.Lines.insert(at, number);
    }
}

// ---- the unit ------------------------------------------------------------------------------------------------------

TLesniCelek::TLesniCelek()
{
    SetName("TLesniCelek");
    // New units default to BezBarev, which the Paradox 98 loaders receive.
    BezBarev = true;
}

// The ZUR module is disconnected only while a provider is installed. The raw-owned sets are
// released with destroy, not by smart pointers.
TLesniCelek::~TLesniCelek()
{
    // the enterprise's connection ends before its module is freed
    if (foraZur_ && serveroveZdroje()) {
        serveroveZdroje()->odpojZUR(*foraZur_);
    }
    foraZur_.reset();
    fuDtbLes_.reset();
    ovr98_.reset();
    ovr_.reset();
    destroy(oddDilPorSkABlokMapy_);
    destroy(transforDleMajiteleMN_);
}

TLHC* TLesniCelek::GetLHC()
{
    // The header is created on the first request and added as a child. Its existence callback
    // holds a weak reference, so a call after the unit is gone returns false. A call also builds
    // SeznamOddeleni if it does not yet exist, and 7 is looked up as "  7".
    if (!lhc_) {
        auto* lhc = as<TLHC>(TLHC::staticClassInfo().create());
        NextElement(lhc);
        lhc_ = lhc;
        lhc->OddeleniExistuje = [unit = WeakRef<TLesniCelek>(this)](int32_t number) {
            TLesniCelek* u = unit.get();
            if (!u) return false;
            const std::vector<std::string>& list = u->SeznamOddeleni().Lines;
            return std::find(list.begin(), list.end(), cisloOddeleniVSeznamu(std::to_string(number))) != list.end();
        };
    }
    return lhc_.get();
}

void TLesniCelek::SetLHC(TLHC* lhc)
{
    // Only replaces the cached pointer; it does not add the header as a child or install the
    // existence callback.
    lhc_ = lhc;
}

std::string TLesniCelek::GetAdresarIshulu() const
{
    // For example, AdresarStandardu "D:\X" with a ZUR.INI file gives "D:\X\ISHULLCR"; any other
    // file gives "D:\X\ISHUL".
    return AdresarStandardu + (containsZurIni(AdrStandardIniFile) ? "\\ISHULLCR" : "\\ISHUL");
}

std::string TLesniCelek::GetAdresarTabulky_TBSepMaj()
{
    const TDruhZdroje kind = VlastniDruhZdroje();
    // Compares the full kind, without the 0x7F mask that the dispatch code applies.
    if (kind == druh_zdroje::StaryParadox || kind == druh_zdroje::Paradox98) {
        return GetZdrojNazev() + "/TBSepMaj.DB";
    }
    return {};
}

std::string TLesniCelek::GetZdrojNazev() const
{
    // The folder is taken from the data line of whichever module loaded the unit. If neither did,
    // the result is a fixed text rather than an empty string.
    if (JakBylNacten == kPim98 && ovr98_) {
        return folderOfLine(ovr98_->databases().dataLine);
    }
    if (JakBylNacten == kPim97 && ovr_) {
        return folderOfLine(ovr_->DataLine());
    }
    return std::string("Pěkná blbost"_cz);
}

std::string TLesniCelek::GetRURNazev() const
{
    if (JakBylNacten == kPim98 && ovr98_) {
        return folderOfLine(ovr98_->databases().rurLine);
    }
    if (JakBylNacten == kPim97 && ovr_) {
        return folderOfLine(ovr_->RurLine());
    }
    return {};
}

codelists::TTransforDleMajiteleMN* TLesniCelek::GetTransforDleMajiteleMN()
{
    if (!transforDleMajiteleMN_) {
        transforDleMajiteleMN_ = new codelists::TTransforDleMajiteleMN();
    }
    return transforDleMajiteleMN_;
}

codelists::TLesniStringListElement* TLesniCelek::SeznamStandard(SeznamStandardu which)
{
    const auto index = static_cast<size_t>(which);
    // The cache is indexed by the enum's value, so kSeznamy must stay in the order of
    // SeznamStandardu.
    if (seznamy_[index]) {
        return seznamy_[index].get();
    }
    const SeznamInfo& info = kSeznamy[index];
    // Nothing is cached on this path, so a call made after a module is created reads the list.
    if (JakBylNacten != kPim97 && JakBylNacten != kPim98) {
        if (info.warns) hlasChybejiciSeznam(std::string("Nevím jak byl načten lesní celek."_cz));
        return nullptr;
    }
    std::string file;
    // Ordinary lists come from AdrStandardIniFile. The export list prefers UnivExp.ini in the
    // program folder, then the ZUR.INI file, then RUR.INI in the RUR folder. The upper-casing is
    // written back to the field.
    if (which != SeznamStandardu::Export) {
        file = AdrStandardIniFile;
    } else if (const std::string univ = paths::programDir() + "\\UnivExp.ini"; paths::resolve(univ)) {
        file = univ;
    } else {
        AdrStandardIniFile = text::toUpper(AdrStandardIniFile);
        file = containsZurIni(AdrStandardIniFile) ? AdrStandardIniFile : GetRURNazev() + "\\RUR.INI";
    }
    codelists::TLesniStringListElement* list = nullptr;
    // Only an empty AdrStandardIniFile reaches this branch, because every export choice yields a
    // non-empty path.
    if (file.empty()) {
        // No file named for the exchange-standard lists (only a script names one): nothing to read, and nothing
        // missing to report under an empty name.
        list = new codelists::TLesniStringListElement();
    } else {
        codelists::Lesrecur::ListFromIniSection(list, file, std::string(info.section),
                                                [this](const std::string& text) { hlasChybejiciSeznam(text); });
    }
    list->SetName(std::string(info.name));
    // The list becomes a child of the unit and stays cached for later calls.
    NextElement(list);
    seznamy_[index] = list;
    return list;
}

int32_t TLesniCelek::GetstareOddeleni()
{
    // Returns -1 when there is no header or compartment set, or when the trimmed name is not
    // entirely a number: " 12 " gives 12, "12a" gives -1, "-3" gives -3.
    if (!lhc_) {
        return -1;
    }
    auto* list = lhc_->FindElementByClass<TOddeleniMN>();
    if (!list) {
        return -1;
    }
    const std::string text = U_string::TrimSpaces(list->JmenoStarehoPrvku);
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) {
        return -1;
    }
    return value;
}

TStringList* TLesniCelek::GetOddeleniABlokMapy()
{
    if (!oddeleniABlokMapy_) {
        oddeleniABlokMapy_ = std::make_unique<TStringList>();
    }
    return oddeleniABlokMapy_.get();
}

TOddDilPorSkABlokMapyMN* TLesniCelek::GetOddDilPorSkABlokMapy()
{
    if (!oddDilPorSkABlokMapy_) {
        oddDilPorSkABlokMapy_ = new TOddDilPorSkABlokMapyMN();
    }
    return oddDilPorSkABlokMapy_;
}

TOwnerEntity* TLesniCelek::Ciselnik()
{
    return &codelists::EnsureManager(*this);
}

TOwnerEntity* TLesniCelek::ciselNebixOwnEnt()
{
    return CiselNebix();
}

void TLesniCelek::hlasChybejiciSeznam(const std::string& text)
{
    // A data set need not have these lists; whoever reads the unit's properties (the property window reads them
    // all) is not to be stopped by a box for each.
    if (hlasenoChybejici_.insert(text).second) PostTextMessage(msg::ProtocolText, text);
}

TOwnerEntity* TLesniCelek::SeznamExportStandard()
{
    return SeznamStandard(SeznamStandardu::Export);
}

codelists::TPoznNmdDto& TLesniCelek::PoznNmdDto()
{
    return codelists::EnsurePoznNmdDto(*this);
}

TOwnerEntity* TLesniCelek::CiselNebix()
{
    if (!ciselNebix_) {
        // Built by the seam on first use and then kept.
        ciselNebix_ = seams::zajistiCiselNebix(*this);
    }
    return ciselNebix_.get();
}

TOvr98& TLesniCelek::Ovr98()
{
    if (!ovr98_) {
        // Creating the module marks the unit as loaded from Pim98 even before any data is read.
        ovr98_ = std::make_unique<TOvr98>(VlastniDruhZdroje());
        JakBylNacten = std::string(kPim98);
        // kel.ini could not record the folder chosen: the module is told it directly.
        if (!ChybaZapisuNastaveni.empty() && !adresarObecnychDatLHP.empty()) {
            ovr98_->setDataLine("PATH=" + adresarObecnychDatLHP);
        }
        ovr98_->FormCreate();
    }
    return *ovr98_;
}

TOvr& TLesniCelek::Ovr()
{
    if (!ovr_) {
        auto module = std::make_unique<TOvr>();
        if (AdresarDatZadan && !adresarObecnychDatLHP.empty()) module->setZvolenyAdresar(adresarObecnychDatLHP);
        // A folder choice left raises here: the unit keeps no module and its state as it was.
        module->FormCreate();
        ovr_ = std::move(module);
        JakBylNacten = std::string(kPim97);
    }
    return *ovr_;
}

namespace {

ServeroveZdroje*& serveroveZdrojeSlot()
{
    // There is one provider per process and this file does not own it; null means the server kinds
    // have no readers.
    static ServeroveZdroje* provider = nullptr;
    return provider;
}

} // namespace

ServeroveZdroje* serveroveZdroje()
{
    return serveroveZdrojeSlot();
}

void setServeroveZdroje(ServeroveZdroje* provider)
{
    serveroveZdrojeSlot() = provider;
}

ServerovyModul& TLesniCelek::FU_DTB_LES()
{
    // Built through the provider on first use; with no provider, the not-yet error for the LHP
    // Oracle kind is thrown and nothing is cached.
    if (!fuDtbLes_) {
        if (!serveroveZdroje()) {
            throw EDruhZdrojeZatimNeni(druh_zdroje::OracleLHP);
        }
        fuDtbLes_ = serveroveZdroje()->vytvorSeznamLHC();
    }
    return *fuDtbLes_;
}

ServerovyModul& TLesniCelek::FOraZUR()
{
    if (!foraZur_) {
        if (!serveroveZdroje()) {
            throw EDruhZdrojeZatimNeni(druh_zdroje::OracleZUR);
        }
        foraZur_ = serveroveZdroje()->vytvorModulZUR();
    }
    return *foraZur_;
}

// Derived getters are registered with stored(false), so only the plain fields (load method,
// folders, INI file, map folder) are persisted.
NBX_PROPERTIES(TLesniCelek, p)
{
    p.prop("LHC", &TLesniCelek::GetLHC, &TLesniCelek::SetLHC).stored(false);
    p.field("JakBylNacten", &TLesniCelek::JakBylNacten);
    p.field("adresarObecnychDatLHP", &TLesniCelek::adresarObecnychDatLHP);
    p.field("AdresarStandardu", &TLesniCelek::AdresarStandardu);
    p.readOnly("AdresarIshulu", &TLesniCelek::GetAdresarIshulu).stored(false);
    p.field("AdrStandardIniFile", &TLesniCelek::AdrStandardIniFile);
    p.readOnly("AdresarTabulky_TBSepMaj", &TLesniCelek::GetAdresarTabulky_TBSepMaj).stored(false);
    p.readOnly("ZdrojNazev", &TLesniCelek::GetZdrojNazev).stored(false);
    p.readOnly("RURNazev", &TLesniCelek::GetRURNazev).stored(false);
    p.readOnly("TransforDleMajiteleMN", &TLesniCelek::GetTransforDleMajiteleMN).stored(false);
    p.readOnly("SeznamStandardPP_FST", &TLesniCelek::GetSeznamStandardPP_FST).stored(false);
    p.readOnly("SeznamStandardBZL_FST", &TLesniCelek::GetSeznamStandardBZL_FST).stored(false);
    p.readOnly("SeznamStandardJP_FST", &TLesniCelek::GetSeznamStandardJP_FST).stored(false);
    p.readOnly("SeznamStandardOST_FST", &TLesniCelek::GetSeznamStandardOST_FST).stored(false);
    p.readOnly("SeznamStandardLHC_FST", &TLesniCelek::GetSeznamStandardLHC_FST).stored(false);
    p.readOnly("SeznamStandardCPP_FST", &TLesniCelek::GetSeznamStandardCPP_FST).stored(false);
    p.readOnly("SeznamStandardCPB_FST", &TLesniCelek::GetSeznamStandardCPB_FST).stored(false);
    p.readOnly("SeznamStandardCPJ_FST", &TLesniCelek::GetSeznamStandardCPJ_FST).stored(false);
    p.field("AdresarMapy", &TLesniCelek::AdresarMapy);
    p.readOnly("stareOddeleni", &TLesniCelek::GetstareOddeleni).stored(false);
    p.readOnly("OddeleniABlokMapy", &TLesniCelek::GetOddeleniABlokMapy).stored(false);
    p.readOnly("OddDilPorSkABlokMapy", &TLesniCelek::GetOddDilPorSkABlokMapy).stored(false);
}

} // namespace lhp::datasources
