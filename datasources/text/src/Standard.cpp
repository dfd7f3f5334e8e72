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
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Out of line: inlined, the copy of a short value became a string move instruction whose start-up cost outweighed
// the row it served.
[[gnu::noinline]] void pripoj(std::string& value, const char* bytes, size_t count)
{
    value.append(bytes, count);
}

// The first separator, CR or LF from p on, or end: sixteen bytes at a time where the processor offers it, as a
// row's values are scanned for every row of the index pass.
const char* konecHodnoty(const char* p, const char* end, char sep)
{
#if defined(__SSE2__)
    const __m128i s = _mm_set1_epi8(sep);
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    while (end - p >= 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hit =
            _mm_or_si128(_mm_cmpeq_epi8(b, s), _mm_or_si128(_mm_cmpeq_epi8(b, cr), _mm_cmpeq_epi8(b, lf)));
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
        if (mask != 0) return p + __builtin_ctz(mask);
        p += 16;
    }
#endif
    while (p < end && *p != sep && *p != '\r' && *p != '\n') ++p;
    return p;
}

// The first CR from p on, or end: the rest of a row past its compartment is skipped for every row of the index
// pass.
const char* najdiCR(const char* p, const char* end)
{
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    while (end - p >= 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(b, cr)));
        if (mask != 0) return p + __builtin_ctz(mask);
        p += 16;
    }
#endif
    while (p < end && *p != '\r') ++p;
    return p;
}

// A decimal integer between blanks: an optional minus and digits, nothing else, within 32 bits.
std::optional<int32_t> desitkove(std::string_view t)
{
    while (!t.empty() && static_cast<unsigned char>(t.front()) <= ' ') t.remove_prefix(1);
    while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ') t.remove_suffix(1);
    const bool minus = !t.empty() && t.front() == '-';
    if (minus) t.remove_prefix(1);
    if (t.empty()) return std::nullopt;
    int64_t value = 0;
    for (const char c : t) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > int64_t{INT32_MAX} + 1) return std::nullopt;
    }
    if (minus) value = -value;
    if (value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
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
    zdroj_ = otevriZdroj(fileName);
    if (!zdroj_) return;
    blok_.resize(kVelikostBloku);
    konec_ = false;
    NactiBlok();
    const std::string line1 = ctiRadek();
    if (line1.empty()) throw ERangeError("Soubor \"" + fileName + std::string("\": prázdný první řádek."_cz));
    OddelovacPropert = line1.substr(0, 1);
    const std::string line2 = ctiRadek();
    if (line2.empty()) throw ERangeError("Soubor \"" + fileName + std::string("\": prázdný druhý řádek."_cz));
    OddelovacMeziNasobnymiHodnotami = line2.substr(0, 1);
    if (naKonci()) {
        vyprazdni();
        return;
    }
    const int32_t n = mat1::DigitsToInt(ctiRadek());
    std::vector<std::string> names;
    for (int32_t i = 0; i < n; ++i) {
        // A header cut short by the end of the file leaves nothing to read rows by.
        if (naKonci()) {
            vyprazdni();
            return;
        }
        names.push_back(lhp::text::toUpper(ctiRadek()));
    }
    if (n > 0 && naKonci()) {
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
    plnychHodnot_ = 0;
    predpona_.clear();
    cisloOddeleni_ = 0;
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
    const size_t size = zdroj_ ? zdroj_->velikost() : 0;
    blokOd_ = std::min(blokOd_ + index_, size);
    index_ = 0;
    vBloku_ = zdroj_ ? zdroj_->cti(blokOd_, blok_.data(), blok_.size()) : 0;
}

bool TPrenasecZeStandarduData::zajistiDalsi()
{
    if (!zdroj_ || pozice() >= zdroj_->velikost()) return false;
    NactiBlok();
    return vBloku_ > 0;
}

void TPrenasecZeStandarduData::NastavPozici(int32_t offset)
{
    const size_t size = zdroj_ ? zdroj_->velikost() : 0;
    blokOd_ = std::min(static_cast<size_t>(std::max(offset, 0)), size);
    index_ = 0;
    vBloku_ = 0;
    // An empty reader stays at its end.
    konec_ = PocetDatovychRadku < 0;
}

int TPrenasecZeStandarduData::ctiZnak()
{
    if (!zajisti()) return -1;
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

std::string TPrenasecZeStandarduData::HodnotaZnameKolonky(int index) const
{
    if (index < 0 || index > kNejvyssiZnamaKolonka)
        throw ERangeError("HodnotaZnameKolonky: index " + std::to_string(index) + " mimo 0..300");
    if (index >= kPocetZnamychKolonek) return {};
    const int32_t at = znamaPozice_[static_cast<size_t>(index)];
    return at < 0 ? std::string() : hodnoty_[static_cast<size_t>(at)];
}

TPrenasecZeStandarduData::Okno TPrenasecZeStandarduData::dalsiOkno()
{
    index_ = vBloku_;
    const bool ok = zajisti();
    return {blok_.data() + index_, blok_.data() + vBloku_, ok};
}

TPrenasecZeStandarduData::Okno TPrenasecZeStandarduData::doKonceRadku(const char* p, const char* end)
{
    bool rest = false;
    for (;;) {
        if (p == end) {
            index_ = static_cast<size_t>(p - blok_.data());
            const Okno o = dalsiOkno();
            if (!o.ok) return {p, end, rest};
            p = o.p;
            end = o.end;
        }
        const char* cr = najdiCR(p, end);
        if (cr == end) {
            rest = true;
            p = end;
            continue;
        }
        if (cr > p) rest = true;
        p = cr + 1;
        if (p == end) {
            index_ = static_cast<size_t>(p - blok_.data());
            const Okno o = dalsiOkno();
            if (!o.ok) return {p, end, rest};
            p = o.p;
            end = o.end;
        }
        if (*p++ == '\n') return {p, end, rest};
        rest = true;
    }
}

void TPrenasecZeStandarduData::NactiRadek()
{
    SeekRadku = static_cast<int32_t>(std::min<size_t>(pozice(), INT32_MAX));
    ++CisloNactenehoRadku;
    if (GetKonec()) return;
    if (naKonci()) {
        konec_ = true;
        return;
    }
    const char sep = OddelovacPropert.empty() ? ';' : OddelovacPropert[0];
    // The row is scanned in the block; a row running on past it goes on in the next block.
    const char* const b = blok_.data();
    const char* p = b + index_;
    const char* end = b + vBloku_;
    bool dalsiBlok = false;
    bool jinyBlok = false;  // the row goes on in a later block
    // The next block, the row's pointers taken anew (values, not addresses, so they stay in registers).
#define LHP_DALSI_BLOK()                                                                                             \
    [&] {                                                                                                            \
        const Okno o = dalsiOkno();                                                                                  \
        p = o.p;                                                                                                     \
        end = o.end;                                                                                                 \
        dalsiBlok = dalsiBlok || o.ok;                                                                               \
        jinyBlok = true;                                                                                             \
        return o.ok;                                                                                                 \
    }()
    const size_t n = hodnoty_.size();
    const int32_t odd = znamaPozice_[kKolonkaODD];
    // The index pass needs no value past the compartment's.
    const size_t posledni = cistJenPoODD && odd >= 0 ? static_cast<size_t>(odd) : n;
    // The rows of one compartment mostly begin alike up to their compartment: a row beginning with the bytes of
    // the last plainly read row up to its compartment's separator has the values kept from that row, so only the
    // rest of its line is passed.
    if (posledni < n && !predpona_.empty() && predponaSep_ == sep && static_cast<size_t>(end - p) >= predpona_.size() &&
        std::memcmp(p, predpona_.data(), predpona_.size()) == 0) {
        p = doKonceRadku(p + predpona_.size(), end).p;
        index_ = static_cast<size_t>(p - b);
        cisloOddeleni_ = predponaOdd_;
        if (CtenyStr != hodnoty_[n - 1]) CtenyStr = hodnoty_[n - 1];
        return;
    }
    predpona_.clear();
    const char* const zacatekRadku = p;
    bool mended = false;
    bool lineEnded = false;  // the row's CR LF (or the end of the file) has been read
    // The compartment's value as it stands in the block when it is one piece there: parsed from the block, not
    // from the copy just written. A row that ends before it has none.
    int32_t cisloOddeleni = 0;
    size_t i = 0;
    for (; i < n && !lineEnded; ++i) {
        std::string& value = hodnoty_[i];
        value.clear();
        bool cut = false;
        int kusy = 0;
        const char* zacatek = p;
        dalsiBlok = false;
        for (;;) {
            if (p == end && !LHP_DALSI_BLOK()) {
                lineEnded = true;
                if (i + 1 < n) mended = true;
                break;
            }
            const char* q = konecHodnoty(p, end, sep);
            if (q > p) {
                const size_t run = static_cast<size_t>(q - p);
                const size_t room = kNejdelsiHodnota - std::min(value.size(), kNejdelsiHodnota);
                // The rest of an over-long value is dropped up to its separator.
                const size_t take = std::min(run, room);
                if (take < 16) value.append(p, take);
                else pripoj(value, p, take);
                if (run > room) cut = true;
                if (kusy++ == 0) zacatek = p;
                p = q;
            }
            if (p == end) continue;
            const char c = *p++;
            if (c == sep) break;
            if (c == '\r') {
                if ((p == end && !LHP_DALSI_BLOK()) || *p == '\n') {
                    if (p != end) ++p;
                    lineEnded = true;
                    if (i + 1 < n) mended = true;
                    break;
                }
                ++p;  // a CR inside a value is dropped with the character after it
                continue;
            }
            // A LF alone is dropped.
        }
        if (cut) mended = true;
        if (static_cast<int32_t>(i) == odd) {
            // Parsed before a later value may read the next block over this one.
            const bool vJednomKuse = kusy <= 1 && !cut && !dalsiBlok;
            const std::string_view text = vJednomKuse ? std::string_view(zacatek, value.size()) : value;
            // Rows of one compartment follow each other: its number is parsed once per run of them.
            if (text != oddText_) {
                oddText_.assign(text);
                oddCislo_ = desitkove(text).value_or(0);
            }
            cisloOddeleni = oddCislo_;
        }
        if (i == posledni && !lineEnded) {
            // Values that are their bytes as they stand between separators, in this block.
            if (!mended && !jinyBlok && !std::memchr(zacatekRadku, '\r', static_cast<size_t>(p - zacatekRadku)) &&
                !std::memchr(zacatekRadku, '\n', static_cast<size_t>(p - zacatekRadku))) {
                predpona_.assign(zacatekRadku, p);
                predponaSep_ = sep;
                predponaOdd_ = cisloOddeleni;
            }
            p = doKonceRadku(p, end).p;
            lineEnded = true;
            ++i;
            break;
        }
    }
    // Only values a previous row filled need clearing.
    for (size_t k = i; k < plnychHodnot_; ++k) hodnoty_[k].clear();
    plnychHodnot_ = i;
    // The last value ended at a separator: what stands after it on the line is dropped.
    if (!lineEnded) {
        const Okno o = doKonceRadku(p, end);
        p = o.p;
        if (o.ok) mended = true;
    }
    index_ = static_cast<size_t>(p - b);
    cisloOddeleni_ = cisloOddeleni;
#undef LHP_DALSI_BLOK
    // Compared first: in the index pass the last value is mostly empty row after row.
    if (n > 0 && CtenyStr != hodnoty_[n - 1]) CtenyStr = hodnoty_[n - 1];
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
