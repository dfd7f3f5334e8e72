/*
 * Reads old-format LHP160 stand records one at a time. The source is either a dBase table, chosen
 * when the file name holds ".DBF" in any case, or a text file of fixed-width lines. Open picks the
 * source and stands on the first record, First rewinds, Next advances and Eof reports the end;
 * each of these hands the work to the cursor when a table is open. D cuts field n out of the
 * current line by the positions in kPoleLHP160, or reads the table's column Dn, and N turns that
 * field into a number. For text input, a companion .tlh file, when present, holds fixed-size
 * description records; Next reads the next one whenever the record's key changes, and TextPopisu
 * reads its slots.
 */
#include "datasources_text/UnivStareLHP.h"

#include "codelists/mat1.h"
#include "codelists/reference_tables.h"
#include "codelists_model/Context.h"
#include "datasources_text/Bajty.h"
#include "framework/reflect_builder.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "platform/text.h"
#include "tables/cursor.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>

namespace lhp::datasources {

using namespace lhp::literals;

namespace {

// Every failure this reader reports goes through here as an information message.
void zprava(const std::string& text)
{
    notifier().showMessage(MessageKind::Information, text);
}

// Appends the name and a closing double quote to a lead that ends in an opening quote.
std::string uvozeno(std::string_view lead, std::string_view name)
{
    return std::string(lead) + std::string(name) + "\"";
}

// The old codes of the species table's rows 1 to 82, in row order.
constexpr std::array<uint8_t, 82> kStareKody = {
    1,  2,  3,  4,  5,  6,  9,  10, 11, 12, 13, 14, 16, 18, 20, 21, 22, 23, 24, 25, 27, 28, 29, 30, 31, 33, 35, 39,
    40, 41, 42, 43, 44, 45, 47, 48, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 70,
    71, 72, 74, 75, 76, 77, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 97, 98, 99,
};

// Getter of property DN. The paired setter does nothing, so reflection can read the fields but not
// set them.
template <int N> std::string poleD(const TUnivStareLHP& r)
{
    return r.D(N);
}
template <int N> void poleDIgnoruj(TUnivStareLHP&, const std::string&) {}

template <int... I> void popisPoli(PropBuilder<TUnivStareLHP>& p, std::integer_sequence<int, I...>)
{
    static const std::array<std::string, sizeof...(I)> names = {("D" + std::to_string(I + 1))...};
    (p.prop(names[I], &poleD<I + 1>, &poleDIgnoruj<I + 1>).stored(false), ...);
}

} // namespace

TUnivStareLHP::TUnivStareLHP() = default;
TUnivStareLHP::~TUnivStareLHP() = default;

// The search is case-insensitive and looks anywhere in the name, so "a.dbf.bak" also counts as
// dBase.
bool TUnivStareLHP::jeDBase() const
{
    return text::toUpperAscii(FileName).find(".DBF") != std::string::npos;
}

// Takes the name up to the first dot after the last path separator, then the first two characters
// after that dot, then ".tlh". So "C:\d\123.01V" gives "C:\d\12301.tlh". A name without a dot just
// gets ".tlh" appended.
std::string TUnivStareLHP::JmenoPopisu(std::string_view fileName)
{
    const size_t slash = fileName.find_last_of("\\/");
    const size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    const size_t dot = fileName.find('.', start);
    if (dot == std::string_view::npos) return std::string(fileName) + ".tlh";
    return std::string(fileName.substr(0, dot)) + std::string(fileName.substr(dot + 1, 2)) + ".tlh";
}

void TUnivStareLHP::Open()
{
    // Clears every earlier source and sets the end flag, so a failed open leaves Eof true and D
    // empty.
    tabulka_.reset();
    text_.reset();
    popis_.reset();
    popisNalezen_ = false;
    radek_.clear();
    zaznamPopisu_.fill(0);
    konec_ = true;
    if (jeDBase()) {
        auto cursor = std::make_unique<tables::Cursor>(codelists::context().session());
        cursor->setTableName(FileName);
        cursor->setReadOnly(true);
        try {
            cursor->open();
        } catch (const std::exception&) {
            // The table stays unset, so Eof falls back to the end flag, which is still true.
            zprava(uvozeno("Nemohu otevřít soubor LHP160 \""_cz, FileName));
            return;
        }
        cursor->first();
        tabulka_ = std::move(cursor);
        return;
    }
    otevriText();
}

void TUnivStareLHP::otevriText()
{
    text_.reset();
    popis_.reset();
    // Both read offsets restart at zero, so calling this again rewinds the text and its
    // descriptions together.
    pozice_ = 0;
    pozicePopisu_ = 0;
    konec_ = true;
    const std::string popis = JmenoPopisu(FileName);
    popisNalezen_ = bytesExist(popis);
    if (popisNalezen_) {
        popis_ = openBytes(popis);
        if (!popis_) zprava(uvozeno("Nemohu otevřít textový soubor \""_cz, popis));
    }
    // The last key is set to -1, so the first record whose key is not -1 loads the first
    // description.
    klicPopisu_ = -1;
    text_ = openBytes(FileName);
    if (!text_) {
        // Nothing to read: the reader stands at its end, so every loop over it stops.
        zprava(uvozeno("Nemohu otevřít soubor LHP160 \""_cz, FileName));
        return;
    }
    // Reads the first line at once, so D answers for the first record right after opening.
    Next();
}

void TUnivStareLHP::First()
{
    if (tabulka_) {
        tabulka_->first();
        return;
    }
    // A dBase file whose table failed to open has nothing to rewind.
    if (jeDBase()) return;
    otevriText();
}

bool TUnivStareLHP::Eof() const
{
    if (tabulka_) return tabulka_->eof();
    return konec_;
}

void TUnivStareLHP::Next()
{
    if (tabulka_) {
        tabulka_->next();
        return;
    }
    // krok tells the error message how far the step got: 0 before reading, 1 splitting the line, 2
    // building the key, 3 reading the description.
    int krok = 0;
    try {
        if (!text_ || pozice_ >= text_->size()) {
            konec_ = true;
            return;
        }
        krok = 1;
        konec_ = false;
        const std::string& t = *text_;
        size_t end = pozice_;
        while (end < t.size() && t[end] != '\n' && t[end] != '\r') ++end;
        radek_.assign(t, pozice_, end - pozice_);
        // A line ends at CR, LF or CR LF, and the ending is skipped. A last line without an ending
        // is still read.
        if (end < t.size() && t[end] == '\r') ++end;
        if (end < t.size() && t[end] == '\n') ++end;
        pozice_ = end;
        krok = 2;
        if (popis_) {
            const std::string d8 = D(8);
            // An empty field 8 throws and is reported as step 2. The line stays current and Eof
            // stays false.
            if (d8.empty()) throw std::runtime_error("D8");
            // The key joins the compartment number and the first byte of field 8: compartment 12
            // with sub-compartment 'a' (97) gives 1297. Only a change from the previous key reads
            // the next description, so descriptions are consumed in order, one per run of equal
            // keys.
            const int32_t klic = N(7) * 100 + static_cast<unsigned char>(d8[0]);
            if (klic != klicPopisu_) {
                krok = 3;
                nactiPopis();
                klicPopisu_ = klic;
            }
        }
    } catch (const std::exception&) {
        zprava("chyba TUnivStareLHP.Next " + std::to_string(krok));
    }
}

void TUnivStareLHP::nactiPopis()
{
    // A whole record must be left. Otherwise the previous description stays loaded and the offset
    // does not move.
    if (!popis_ || popis_->size() - pozicePopisu_ < static_cast<size_t>(kDelkaPopisu) ||
        pozicePopisu_ > popis_->size()) {
        zprava(std::string("Nešel načíst popis file"_cz));
        return;
    }
    std::memcpy(zaznamPopisu_.data(), popis_->data() + pozicePopisu_, kDelkaPopisu);
    pozicePopisu_ += kDelkaPopisu;
}

std::string TUnivStareLHP::D(int n) const
{
    // Fields are numbered 1 to 65; any other number reads empty.
    if (n < 1 || n > 65) return {};
    if (tabulka_) {
        // An empty table is at its end and its start at once, and then no field is read.
        if (tabulka_->eof() && tabulka_->bof()) return {};
        tables::Field* f = tabulka_->findField("D" + std::to_string(n));
        return f ? f->asString() : std::string();
    }
    // Positions are 1-based. A line shorter than the field's start reads empty, and a line that
    // ends inside the field gives the part that is there.
    const PoleLHP pole = kPoleLHP160[static_cast<size_t>(n - 1)];
    const size_t start = static_cast<size_t>(pole.start - 1);
    if (start >= radek_.size()) return {};
    return radek_.substr(start, static_cast<size_t>(pole.delka));
}

int32_t TUnivStareLHP::N(int n) const
{
    return mat1::DigitsToInt(D(n));
}

std::string TUnivStareLHP::TextPopisu(int i) const
{
    // Slots 1 to 9 each hold a length byte followed by kDelkaTextuPopisu bytes. The length is
    // capped at the slot width, so a large byte cannot reach into the next slot.
    if (i < 1 || i > 9) return {};
    const size_t at = static_cast<size_t>(i - 1) * (kDelkaTextuPopisu + 1);
    const size_t length = std::min<size_t>(zaznamPopisu_[at], kDelkaTextuPopisu);
    return std::string(reinterpret_cast<const char*>(zaznamPopisu_.data() + at + 1), length);
}

std::optional<std::pair<int32_t, int32_t>> RozlozJmenoSouboruLHP(std::string_view fileName)
{
    // Splits at the first dot, and the part number is the text between the dot and the last
    // character: "123.01V" gives 123 and 1. If either side is empty or not wholly a number, the
    // result is nothing.
    const size_t dot = fileName.find('.');
    if (dot == std::string_view::npos || fileName.size() < dot + 2) return std::nullopt;
    const auto cislo = [](std::string_view s) -> std::optional<int32_t> {
        int32_t value = 0;
        const char* end = s.data() + s.size();
        const auto [ptr, ec] = std::from_chars(s.data(), end, value);
        if (s.empty() || ec != std::errc() || ptr != end) return std::nullopt;
        return value;
    };
    const auto unit = cislo(fileName.substr(0, dot));
    const auto part = cislo(fileName.substr(dot + 1, fileName.size() - dot - 2));
    if (!unit || !part) return std::nullopt;
    return std::make_pair(*unit, *part);
}

int PoradiStarehoKoduDreviny(int32_t code)
{
    // Linear search returning the 1-based row: code 9 is the 7th entry and gives 7. A code not in
    // the table gives 0.
    for (size_t i = 0; i < kStareKody.size(); ++i) {
        if (kStareKody[i] == code) return static_cast<int>(i) + 1;
    }
    return 0;
}

std::string StaryKodNaZkratkuDreviny(int32_t code)
{
    const int at = PoradiStarehoKoduDreviny(code);
    // An unknown code gives three blanks. Any other code takes the abbreviation in row at - 1 of
    // the species table.
    if (at == 0) return "   ";
    return std::string(codelists::kThinningSpecies[static_cast<size_t>(at - 1)].code);
}

NBX_PROPERTIES(TUnivStareLHP, p)
{
    p.field("FileName", &TUnivStareLHP::FileName).stored(false);
    popisPoli(p, std::make_integer_sequence<int, 65>());
}

} // namespace lhp::datasources
