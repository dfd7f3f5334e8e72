#include "datasources_text/Standard.h"

#include "codelists/mat1.h"
#include "datasources_text/Bajty.h"
#include "framework/TypeElements.h"
#include "framework/U_string.h"
#include "framework/reflect_builder.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/notifier.h"
#include "platform/text.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace lhp::datasources {

using namespace lhp::literals;

const std::array<std::string_view, kPocetZnamychKolonek> kZnameKolonky = {
    "LHC_KOD",
    "LHC_NAZ",
    "LHP_OD",
    "LHP_DO",
    "ETAT_TV",
    "ETAT_TO",
    "ETAT",
    "ODD",
    "DIL",
    "POR",
    "SDR_POR",
    "MAJ_KOD",
    "MAJ_NAZ",
    "MAJ_DRUH",
    "ORG_UROVEN",
    "KATEGORIE",
    "KAT_SPEC",
    "PAS_OHR",
    "LES_OBL",
    "ZVL_STATUT",
    "OLH",
    "POR_TEXT",
    "PSK",
    "PSK_P0",
    "PSK_V",
    "PSK_P",
    "KVAL_P",
    "KU_KOD",
    "KU_NAZ",
    "LES_URAD",
    "SLT",
    "LT",
    "TER_TYP",
    "PRIB_VZD",
    "HOSP_ZP",
    "DAN",
    "PSK_TEXT",
    "ETAZ",
    "ETAZ_PS",
    "ETAZ_PP",
    "HS",
    "OBMYTI",
    "OBN_DOBA",
    "POC_OBNOVY",
    "MZD",
    "VEK",
    "ZAKM",
    "M_Z_ZASOBY",
    "HOSP_TV",
    "PRO_P",
    "PRO_NAL",
    "PRO_POC",
    "TV_P",
    "TV_NAL",
    "TV_POC",
    "TO_P",
    "TO_NAL",
    "TO_DUVOD",
    "ZAL_DRUH",
    "ZAL_P",
    "ZAL_DR",
    "ZAL_DR_P",
    "DR_ZKR",
    "DR_KOD",
    "DR_PUVOD",
    "ZAST",
    "VYSKA",
    "TLOUSTKA",
    "BON_A",
    "BON_R",
    "GEN_KLAS",
    "VYB_STR",
    "DR_ZAS_HA",
    "DR_ZAS_CEL",
    "DR_KVAL",
    "IMISE",
    "HMOT",
    "DR_TV",
    "DR_TO",
    "POSKOZ_D",
    "POSKOZ_R",
    "PROC_SOUS",
    "BZL",
    "BZL_P0",
    "BZL_V",
    "BZL_P",
    "BZL_VYUZ",
    "JP",
    "JP_PUPFL",
    "JP_P0",
    "JP_V",
    "JP_P",
    "DRUH_POZ",
    "JP_VYUZ",
    "JP_DRUH",
    "BZL_DRUH",
    "DR_TVYB",
    "TO_ZPUSOB",
    "TVYB_P",
    "TVYB_NAL",
    "ETAT_TVYB",
    "LHP_Z_OD",
    "LHP_Z_DO",
    "LHP_Z_PIM",
    "LHP_PIM",
    "TEZ_PROC",
    "NOR_PAS",
    "LHC_PN_PRO",
    "LHC_IND",
    "LHC_MAX",
    "KAT_PAR_KOD",
    "PROC_HS",
    "LHC_LIC",
    "LHP_Z_LIC",
    "M_TEZ_PROC",
    "ODVOZ_TEZ",
    "OLH_LIC",
    "MVYCH_DO40",
    "DR_ZAS_TAB"
};

namespace {

constexpr int kCR = '\r';
constexpr int kLF = '\n';

TStringListElement* novyNosic(TOwnerEntity& owner)
{
    auto* nosic = new TStringListElement();
    nosic->SetName("NosicHlavicka");
    owner.NextElement(nosic);
    return nosic;
}

std::string neuplnaHlavicka(const std::string& file)
{
    return std::string("Soubor \"") + file + std::string("\" nemá úplnou hlavičku."_cz);
}

std::optional<int32_t> desitkove(std::string_view t)
{
    while (!t.empty() && static_cast<unsigned char>(t.front()) <= ' ') t.remove_prefix(1);
    while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ') t.remove_suffix(1);
    int32_t value = 0;
    const char* end = t.data() + t.size();
    const auto [ptr, ec] = std::from_chars(t.data(), end, value);
    if (t.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

} // namespace

// ---- the data reader ------------------------------------------------------------------------------------------------

TPrenasecZeStandarduData::TPrenasecZeStandarduData()
{
    nosic_ = novyNosic(*this);
    znamaPozice_.fill(-1);
}

TPrenasecZeStandarduData::TPrenasecZeStandarduData(const std::string& fileName) : TPrenasecZeStandarduData()
{
    jmeno_ = fileName;
    auto bytes = openBytes(fileName);
    if (!bytes) return;
    bajty_ = std::move(*bytes);
    konec_ = false;
    NactiBlok();
    const std::string line1 = ctiRadek();
    if (line1.empty()) throw ERangeError("Soubor \"" + fileName + std::string("\": prázdný první řádek."_cz));
    OddelovacPropert = line1.substr(0, 1);
    const std::string line2 = ctiRadek();
    if (line2.empty()) throw ERangeError("Soubor \"" + fileName + std::string("\": prázdný druhý řádek."_cz));
    OddelovacMeziNasobnymiHodnotami = line2.substr(0, 1);
    if (pozice() >= bajty_.size()) {
        vyprazdni();
        return;
    }
    const int32_t n = mat1::DigitsToInt(ctiRadek());
    std::vector<std::string> names;
    for (int32_t i = 0; i < n; ++i) {
        // A header cut short by the end of the file leaves nothing to read rows by.
        if (pozice() >= bajty_.size()) {
            vyprazdni();
            return;
        }
        names.push_back(lhp::text::toUpper(ctiRadek()));
    }
    if (pozice() >= bajty_.size() && n > 0) {
        // The row count is missing.
        vyprazdni();
        return;
    }
    PocetDatovychRadku = mat1::DigitsToInt(ctiRadek());
    PocetHodnotHlavicky = n;
    for (const std::string& name : names) polozky_.push_back(nosic_->AddItem(name, ""));
    hodnoty_.assign(names.size(), std::string());
    nosicPrazdny_.assign(names.size(), true);
    for (size_t k = 0; k < kZnameKolonky.size(); ++k) {
        znamaPozice_[k] = Sloupec(kZnameKolonky[k]) ? static_cast<int32_t>(*Sloupec(kZnameKolonky[k])) : -1;
    }
}

TPrenasecZeStandarduData::~TPrenasecZeStandarduData() = default;

void TPrenasecZeStandarduData::vyprazdni()
{
    notifier().showMessage(MessageKind::Information, neuplnaHlavicka(jmeno_));
    PocetHodnotHlavicky = 0;
    PocetDatovychRadku = -1;
    konec_ = true;
    hodnoty_.clear();
}

std::optional<size_t> TPrenasecZeStandarduData::Sloupec(std::string_view name) const
{
    const std::string upper = lhp::text::toUpper(name);
    for (size_t i = 0; i < polozky_.size(); ++i) {
        if (polozky_[i]->GetName() == upper) return i;
    }
    return std::nullopt;
}

void TPrenasecZeStandarduData::NactiBlok()
{
    blokOd_ = std::min(blokOd_ + index_, bajty_.size());
    index_ = 0;
    vBloku_ = std::min(kVelikostBloku, bajty_.size() - blokOd_);
    // The file's bytes are held whole: a block is a window on them, not a copy.
    blok_ = bajty_.data() + blokOd_;
}

void TPrenasecZeStandarduData::NastavPozici(int32_t offset)
{
    blokOd_ = std::min(static_cast<size_t>(std::max(offset, 0)), bajty_.size());
    index_ = 0;
    vBloku_ = 0;
    // An empty reader stays at its end.
    konec_ = PocetDatovychRadku < 0;
}

int TPrenasecZeStandarduData::ctiZnak()
{
    if (index_ >= vBloku_) {
        if (blokOd_ + index_ >= bajty_.size()) return -1;
        NactiBlok();
        if (vBloku_ == 0) return -1;
    }
    return static_cast<unsigned char>(blok_[index_++]);
}

std::string TPrenasecZeStandarduData::ctiRadek()
{
    std::string line;
    for (;;) {
        const int c = ctiZnak();
        if (c < 0) break;
        if (c == kCR) {
            // A CR and the character after it are dropped; a LF there ends the line.
            if (ctiZnak() == kLF) break;
            continue;
        }
        line += static_cast<char>(c);
    }
    CtenyStr = line;
    return line;
}

void TPrenasecZeStandarduData::preskocRadek()
{
    for (;;) {
        if (index_ < vBloku_) {
            const void* cr = std::memchr(blok_ + index_, kCR, vBloku_ - index_);
            index_ = cr ? static_cast<size_t>(static_cast<const char*>(cr) - blok_) : vBloku_;
        }
        const int c = ctiZnak();
        if (c < 0) return;
        if (c == kCR && ctiZnak() == kLF) return;
    }
}

bool TPrenasecZeStandarduData::GetKonec() const
{
    return konec_ || CisloNactenehoRadku > PocetDatovychRadku;
}

int32_t TPrenasecZeStandarduData::GetCisloOddeleni() const
{
    if (GetKonec()) return 32000;
    const int32_t at = znamaPozice_[kKolonkaODD];
    return at < 0 ? 0 : desitkove(hodnoty_[static_cast<size_t>(at)]).value_or(0);
}

std::string TPrenasecZeStandarduData::HodnotaZnameKolonky(int index) const
{
    if (index < 0 || index > kNejvyssiZnamaKolonka)
        throw ERangeError("HodnotaZnameKolonky: index " + std::to_string(index) + " mimo 0..300");
    if (index >= kPocetZnamychKolonek) return {};
    const int32_t at = znamaPozice_[static_cast<size_t>(index)];
    return at < 0 ? std::string() : hodnoty_[static_cast<size_t>(at)];
}

void TPrenasecZeStandarduData::NactiRadek()
{
    SeekRadku = static_cast<int32_t>(std::min<size_t>(pozice(), INT32_MAX));
    ++CisloNactenehoRadku;
    if (GetKonec()) return;
    if (pozice() >= bajty_.size()) {
        konec_ = true;
        return;
    }
    const char sep = OddelovacPropert.empty() ? ';' : OddelovacPropert[0];
    const size_t n = hodnoty_.size();
    const int32_t odd = znamaPozice_[kKolonkaODD];
    bool mended = false;
    bool lineEnded = false;  // the row's CR LF (or the end of the file) has been read
    size_t i = 0;
    for (; i < n && !lineEnded; ++i) {
        std::string& value = hodnoty_[i];
        value.clear();
        bool cut = false;
        for (;;) {
            // The plain bytes up to the next separator or line end are taken at once.
            if (index_ < vBloku_) {
                const char* start = blok_ + index_;
                const char* end = blok_ + vBloku_;
                const char* p = start;
                while (p < end && *p != sep && *p != '\r' && *p != '\n') ++p;
                const size_t run = static_cast<size_t>(p - start);
                if (run > 0) {
                    const size_t room = kNejdelsiHodnota - std::min(value.size(), kNejdelsiHodnota);
                    value.append(start, std::min(run, room));
                    if (run > room) cut = true;
                    index_ += run;
                }
            }
            const int c = ctiZnak();
            if (c < 0) {
                lineEnded = true;
                if (i + 1 < n) mended = true;
                break;
            }
            if (c == sep) break;
            if (c == kCR) {
                const int next = ctiZnak();
                if (next == kLF || next < 0) {
                    lineEnded = true;
                    if (i + 1 < n) mended = true;
                    break;
                }
                continue;  // a CR inside a value is dropped with the character after it
            }
            if (c == kLF) continue;
            if (value.size() >= kNejdelsiHodnota) {
                cut = true;
                continue;  // the rest of an over-long value is dropped up to its separator
            }
            value += static_cast<char>(c);
        }
        if (cut) mended = true;
        if (cistJenPoODD && static_cast<int32_t>(i) == odd && !lineEnded) {
            preskocRadek();
            lineEnded = true;
            ++i;
            break;
        }
    }
    for (size_t k = i; k < n; ++k) hodnoty_[k].clear();
    if (!lineEnded) {
        // The last value ended at a separator: what stands after it on the line is dropped.
        bool rest = false;
        for (;;) {
            const int c = ctiZnak();
            if (c < 0) break;
            if (c == kCR) {
                const int next = ctiZnak();
                if (next == kLF || next < 0) break;
                rest = true;
                continue;
            }
            rest = true;
        }
        if (rest) mended = true;
    }
    if (n > 0) CtenyStr = hodnoty_[n - 1];
    if (mended) ++PocetChybnychRadku;
    // The carrier's items follow the values; an item already empty is left alone. The index pass reads rows only
    // for their compartment and leaves the carrier as the last full row left it.
    if (cistJenPoODD) return;
    for (size_t k = 0; k < n; ++k) {
        if (hodnoty_[k].empty() && nosicPrazdny_[k]) continue;
        polozky_[k]->SetAsString(hodnoty_[k]);
        nosicPrazdny_[k] = hodnoty_[k].empty();
    }
}

// ---- the code-list reader -------------------------------------------------------------------------------------------

TPrenasecZeStandarduCiselnik::TPrenasecZeStandarduCiselnik()
{
    nosic_ = novyNosic(*this);
}

TPrenasecZeStandarduCiselnik::TPrenasecZeStandarduCiselnik(const std::string& fileName)
    : TPrenasecZeStandarduCiselnik()
{
    jmeno_ = fileName;
    auto bytes = openBytes(fileName);
    if (!bytes) return;
    bajty_ = std::move(*bytes);
    konec_ = false;
    bool eof = false;
    JmenoCiselniku = ctiRadek(eof);
    if (eof && JmenoCiselniku.empty()) {
        PocetDatovychRadku = -1;
        konec_ = true;
        return;
    }
    const std::string countLine = ctiRadek(eof);
    const auto n = desitkove(countLine);
    if (!n || *n < 0) throw EConvertError("'" + countLine + std::string("' není platné celé číslo"_cz));
    std::vector<std::string> names;
    for (int32_t i = 0; i < *n; ++i) {
        const std::string name = ctiRadek(eof);
        if (eof) {
            vyprazdni();
            return;
        }
        names.push_back(lhp::text::toUpper(name));
    }
    const std::string sepLine = ctiRadek(eof);
    if (eof) {
        vyprazdni();
        return;
    }
    if (sepLine.empty()) throw ERangeError("Soubor \"" + fileName + std::string("\": prázdný řádek oddělovače."_cz));
    OddelovacPropert = sepLine.substr(0, 1);
    const std::string rowsLine = ctiRadek(eof);
    const auto r = desitkove(rowsLine);
    if (!r) throw EConvertError("'" + rowsLine + std::string("' není platné celé číslo"_cz));
    PocetHodnotHlavicky = *n;
    PocetDatovychRadku = *r;
    for (const std::string& name : names) polozky_.push_back(nosic_->AddItem(name, ""));
    hodnoty_.assign(names.size(), std::string());
}

TPrenasecZeStandarduCiselnik::~TPrenasecZeStandarduCiselnik() = default;

void TPrenasecZeStandarduCiselnik::vyprazdni()
{
    notifier().showMessage(MessageKind::Information, neuplnaHlavicka(jmeno_));
    PocetHodnotHlavicky = 0;
    PocetDatovychRadku = -1;
    konec_ = true;
}

int TPrenasecZeStandarduCiselnik::ctiZnak()
{
    if (pozice_ >= bajty_.size()) return -1;
    const int c = static_cast<unsigned char>(bajty_[pozice_++]);
    CtenyChar = std::string(1, static_cast<char>(c));
    return c;
}

std::string TPrenasecZeStandarduCiselnik::ctiRadek(bool& konecSouboru)
{
    std::string line;
    konecSouboru = false;
    for (;;) {
        const int c = ctiZnak();
        if (c < 0) {
            konecSouboru = true;
            break;
        }
        if (c == kLF) break;
        if (c == kCR) {
            if (pozice_ < bajty_.size() && bajty_[pozice_] == '\n') ++pozice_;
            break;
        }
        line += static_cast<char>(c);
    }
    CtenyStr = line;
    return line;
}

bool TPrenasecZeStandarduCiselnik::GetKonec() const
{
    return konec_ || CisloNactenehoRadku > PocetDatovychRadku;
}

void TPrenasecZeStandarduCiselnik::NactiRadek()
{
    ++CisloNactenehoRadku;
    if (GetKonec()) return;
    if (pozice_ >= bajty_.size()) {
        konec_ = true;
        return;
    }
    const char sep = OddelovacPropert.empty() ? ';' : OddelovacPropert[0];
    const size_t n = hodnoty_.size();
    bool lineEnded = false;
    bool badLength = false;
    size_t i = 0;
    for (; i < n && !lineEnded; ++i) {
        std::string& value = hodnoty_[i];
        value.clear();
        for (;;) {
            const int c = ctiZnak();
            if (c < 0) {
                // The row cut off by the end of the file is served; the next read finds the end.
                lineEnded = true;
                if (i + 1 < n) badLength = true;
                break;
            }
            if (c == sep) break;
            if (c == kCR || c == kLF) {
                if (c == kCR && pozice_ < bajty_.size() && bajty_[pozice_] == '\n') ++pozice_;
                lineEnded = true;
                if (i + 1 < n) badLength = true;
                break;
            }
            value += static_cast<char>(c);
        }
    }
    for (size_t k = i; k < n; ++k) hodnoty_[k].clear();
    if (!lineEnded) {
        // A value too many: reported, and the rest of its line skipped so the next row starts on its own line.
        bool eof = false;
        if (n > 0) badLength = true;
        ctiRadek(eof);
    }
    const std::string last = n > 0 ? hodnoty_[std::min(i, n) - 1] : std::string();
    CtenyStr = last;
    if (badLength) {
        notifier().showMessage(MessageKind::Information,
                               std::string("Chybná délka řádku \""_cz) + last + "\"");
    }
    for (size_t k = 0; k < n; ++k) polozky_[k]->SetAsString(hodnoty_[k]);
}

NBX_PROPERTIES(TPrenasecZeStandarduData, p)
{
    p.field("konecJenDleRadku", &TPrenasecZeStandarduData::konecJenDleRadku).stored(false);
    p.field("cistJenPoODD", &TPrenasecZeStandarduData::cistJenPoODD).stored(false);
    p.field("OddelovacPropert", &TPrenasecZeStandarduData::OddelovacPropert).stored(false);
    p.field("OddelovacMeziNasobnymiHodnotami", &TPrenasecZeStandarduData::OddelovacMeziNasobnymiHodnotami)
        .stored(false);
    p.field("PocetHodnotHlavicky", &TPrenasecZeStandarduData::PocetHodnotHlavicky).stored(false);
    p.field("PocetDatovychRadku", &TPrenasecZeStandarduData::PocetDatovychRadku).stored(false);
    p.field("CisloNactenehoRadku", &TPrenasecZeStandarduData::CisloNactenehoRadku).stored(false);
    p.readOnly("NosicHlavicka", &TPrenasecZeStandarduData::GetNosicHlavicka).stored(false);
    p.field("CtenyStr", &TPrenasecZeStandarduData::CtenyStr).stored(false);
    p.field("SeekRadku", &TPrenasecZeStandarduData::SeekRadku).stored(false);
    p.readOnly("Konec", &TPrenasecZeStandarduData::GetKonec).stored(false);
    p.readOnly("CisloOddeleni", &TPrenasecZeStandarduData::GetCisloOddeleni).stored(false);
}

NBX_PROPERTIES(TPrenasecZeStandarduCiselnik, p)
{
    p.field("JmenoCiselniku", &TPrenasecZeStandarduCiselnik::JmenoCiselniku).stored(false);
    p.field("OddelovacPropert", &TPrenasecZeStandarduCiselnik::OddelovacPropert).stored(false);
    p.field("PocetHodnotHlavicky", &TPrenasecZeStandarduCiselnik::PocetHodnotHlavicky).stored(false);
    p.field("PocetDatovychRadku", &TPrenasecZeStandarduCiselnik::PocetDatovychRadku).stored(false);
    p.field("CisloNactenehoRadku", &TPrenasecZeStandarduCiselnik::CisloNactenehoRadku).stored(false);
    p.readOnly("NosicHlavicka", &TPrenasecZeStandarduCiselnik::GetNosicHlavicka).stored(false);
    p.field("CtenyStr", &TPrenasecZeStandarduCiselnik::CtenyStr).stored(false);
    p.field("CtenyChar", &TPrenasecZeStandarduCiselnik::CtenyChar).stored(false);
    p.readOnly("Konec", &TPrenasecZeStandarduCiselnik::GetKonec).stored(false);
}

} // namespace lhp::datasources
