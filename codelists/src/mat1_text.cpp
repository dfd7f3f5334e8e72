// Forestry utility routines without side effects: texts, SQL literals and code pages, numbers, forestry codes.
#include "codelists/mat1.h"

#include "codelists/reference_tables.h"

#include <framework/U_string.h>
#include <platform/cz.h>
#include <platform/errors.h>
#include <platform/numbers.h>
#include <platform/text.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace lhp::mat1 {

using namespace lhp::literals;

namespace {

constexpr char kBlank = ' ';

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLowerAscii(char c) { return c >= 'a' && c <= 'z'; }
bool isUpperAscii(char c) { return c >= 'A' && c <= 'Z'; }

// Leading and trailing blanks (the space character only) removed.
std::string_view trimBlanks(std::string_view text)
{
    const auto first = text.find_first_not_of(kBlank);
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(kBlank);
    return text.substr(first, last - first + 1);
}

// Byte -> byte replacement over one of the 38-entry source tables; the first position of a code wins.
using ByteMap = std::array<unsigned char, 256>;

ByteMap makeByteMap(const codelists::CharTable& from, const codelists::CharTable& to)
{
    ByteMap map {};
    std::array<bool, 256> taken {};
    for (int b = 0; b < 256; ++b) {
        map[b] = static_cast<unsigned char>(b);
    }
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (!taken[from[i]]) {
            taken[from[i]] = true;
            map[from[i]] = to[i];
        }
    }
    return map;
}

std::string mapBytes(std::string_view text, const ByteMap& map)
{
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(map[static_cast<unsigned char>(c)]);
    }
    return out;
}

// The month of a date, read as the run-time integer conversion reads it: the whole text or EConvertError.
int32_t monthNumber(std::string_view text)
{
    const auto read = U_string::ValIntEx(text);
    if (!read.whole) {
        throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
    }
    return read.value;
}

constexpr std::array<std::string_view, 12> kMonthAbbreviations = {
    "LED", "ÚNO"_cz, "BŘE"_cz, "DUB", "KVĚ"_cz, "ČER"_cz, "ČVC"_cz, "SRP", "ZÁŘ"_cz, "ŘÍJ"_cz, "LIS", "PRO",
};

} // namespace

// ---- Text utilities

std::string RemoveBlanks(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != kBlank) {
            out += c;
        }
    }
    return out;
}

std::string RemoveBlanksOrZero(std::string_view text)
{
    std::string out = RemoveBlanks(text);
    return out.empty() ? "0" : out;
}

std::string DigitsOnly(std::string_view text)
{
    std::string out;
    for (char c : text) {
        if (isDigit(c)) {
            out += c;
        }
    }
    return out.empty() ? "0" : out;
}

std::string NonZeroDigits(std::string_view text)
{
    std::string out;
    for (char c : trimBlanks(text)) {
        if (c >= '1' && c <= '9') {
            out += c;
        }
    }
    return out;
}

int32_t DigitsToInt(std::string_view text)
{
    int64_t value = 0;
    for (char c : DigitsOnly(text)) {
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<int32_t>::max()) {
            return 0;
        }
    }
    return static_cast<int32_t>(value);
}

double TextToFloat(std::string_view text)
{
    const std::string compact = RemoveBlanks(text);
    return compact.empty() ? 0.0 : U_string::StrToFloatAny(compact);
}

std::string CommaToPoint(std::string_view text) { return ReplaceChar(text, ',', '.'); }

std::string ReplaceChar(std::string_view text, char from, char to)
{
    std::string out(text);
    for (char& c : out) {
        if (c == from) {
            c = to;
        }
    }
    return out;
}

std::string StripTrailingChar(std::string_view text, char c)
{
    const auto last = text.find_last_not_of(c);
    return std::string(last == std::string_view::npos ? std::string_view {} : text.substr(0, last + 1));
}

std::string PadLeft(std::string_view text, int length, char c)
{
    const auto have = static_cast<int64_t>(text.size());
    return have >= length ? std::string(text) : std::string(static_cast<std::size_t>(length - have), c) + std::string(text);
}

std::string PadRight(std::string_view text, int length, char c)
{
    const auto have = static_cast<int64_t>(text.size());
    return have >= length ? std::string(text) : std::string(text) + std::string(static_cast<std::size_t>(length - have), c);
}

void SplitAtText(std::string_view text, std::string_view separator, std::string& head, std::string& tail)
{
    const auto at = separator.empty() ? std::string_view::npos : text.find(separator);
    if (at == std::string_view::npos) {
        head = std::string(text);
        tail.clear();
        return;
    }
    head = std::string(text.substr(0, at));
    tail = std::string(text.substr(at + separator.size()));
}

std::string TextAfterText(std::string_view text, std::string_view separator)
{
    const auto at = separator.empty() ? std::string_view::npos : text.find(separator);
    return std::string(at == std::string_view::npos ? text : text.substr(at + separator.size()));
}

std::string TextBeforeChar(std::string_view text, char c)
{
    const auto at = text.find(c);
    return std::string(at == std::string_view::npos ? text : text.substr(0, at));
}

std::string TextAfterChar(std::string_view text, char c)
{
    const auto at = text.find(c);
    return std::string(at == std::string_view::npos ? text : text.substr(at + 1));
}

std::string TextBeforeLastChar(std::string_view text, char c)
{
    const auto at = text.rfind(c);
    return std::string(at == std::string_view::npos ? text : text.substr(0, at));
}

std::string TextAfterLastChar(std::string_view text, char c)
{
    const auto at = text.rfind(c);
    return std::string(at == std::string_view::npos ? text : text.substr(at + 1));
}

std::string InsertBeforeLastChar(std::string_view text, char c, std::string_view insert)
{
    const auto at = text.rfind(c);
    if (at == std::string_view::npos) {
        return std::string(text) + std::string(insert);
    }
    return std::string(text.substr(0, at)) + std::string(insert) + std::string(text.substr(at));
}

void SplitByMarker(std::vector<std::string>& list, std::string_view text)
{
    constexpr std::string_view kMarker = "@$&";
    list.clear();
    for (;;) {
        const auto at = text.find(kMarker);
        if (at == std::string_view::npos) {
            list.emplace_back(text);
            return;
        }
        list.emplace_back(text.substr(0, at));
        text.remove_prefix(at + kMarker.size());
    }
}

std::string MarkersToLineBreaks(std::string_view text)
{
    std::vector<std::string> lines;
    SplitByMarker(lines, text);
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += '\n';
        out += lines[i];
    }
    return out;
}

std::string LineBreaksToMarkers(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (text[i] == '\n') out += "@$&";
        else out += text[i];
    }
    return out;
}

void WrapSplit(std::string_view text, std::string_view separator, int n, std::string& head, std::string& tail)
{
    // Positions are 1-based. The piece from k to n holds the separator first when it starts at k.
    const auto length = static_cast<int64_t>(text.size());
    const auto sepLength = static_cast<int64_t>(separator.size());
    for (int64_t k = n; k >= 1 && sepLength > 0; --k) {
        if (k + sepLength - 1 <= std::min<int64_t>(n, length) && text.substr(k - 1, sepLength) == separator) {
            head = std::string(text.substr(0, k - 1));
            tail = std::string(text.substr(k - 1 + sepLength));
            return;
        }
    }
    const int64_t headLength = std::clamp<int64_t>(int64_t {n} - 1, 0, length);
    head = std::string(text.substr(0, headLength));
    tail = std::string(text.substr(headLength));
}

std::string DistinctParts(char separator, std::string_view text)
{
    if (!text.empty() && text.back() == separator) {
        text.remove_suffix(1);
    }
    std::vector<std::string> parts;
    for (;;) {
        const auto at = text.find(separator);
        std::string part = RemoveBlanks(text.substr(0, at));
        if (!part.empty() && std::find(parts.begin(), parts.end(), part) == parts.end()) {
            parts.push_back(std::move(part));
        }
        if (at == std::string_view::npos) {
            break;
        }
        text.remove_prefix(at + 1);
    }
    std::string out;
    for (const auto& part : parts) {
        if (!out.empty()) {
            out += separator;
        }
        out += part;
    }
    return out;
}

bool IsLetterText(std::string_view text)
{
    for (char c : trimBlanks(text)) {
        if (!isUpperAscii(c) && !isLowerAscii(c) && c != kBlank && c != '-') {
            return false;
        }
    }
    return true;
}

bool IsDigitText(std::string_view text)
{
    const auto t = trimBlanks(text);
    return !t.empty() && std::all_of(t.begin(), t.end(), isDigit);
}

bool IsDigitSlashText(std::string_view text)
{
    const auto t = trimBlanks(text);
    return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return isDigit(c) || c == '/'; });
}

bool TextIsYes(std::string_view text) { return !text.empty() && (text[0] == 'A' || text[0] == 'T'); }

// ---- SQL literals and code pages

std::string DateToSqlLiteral(std::string_view date)
{
    const auto dot1 = date.find('.');
    if (dot1 == std::string_view::npos) {
        return "null";
    }
    const auto dot2 = date.find('.', dot1 + 1);
    if (dot2 == std::string_view::npos) {
        return "null";
    }
    std::string day = RemoveBlanks(date.substr(0, dot1));
    if (day.size() == 1) {
        day.insert(0, 1, '0');
    }
    const int32_t month = monthNumber(RemoveBlanks(date.substr(dot1 + 1, dot2 - dot1 - 1)));
    if (month < 1 || month > 12) {
        return "null";
    }
    return "'" + day + "-" + std::string(kMonthAbbreviations[month - 1]) + "-" + std::string(date.substr(dot2 + 1)) + "'";
}

std::string NumberToSqlLiteral(std::string_view text) { return text.empty() ? "null" : CommaToPoint(text); }

std::string EscapeApostrophes(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '\'') {
            out += c;
        }
    }
    return out;
}

std::string RemoveDiacritics(std::string_view text)
{
    static const ByteMap map = makeByteMap(codelists::kAccentedLetters, codelists::kPlainLetters);
    return mapBytes(text, map);
}

std::string Cp852ToCp1250(std::string_view text)
{
    static const ByteMap map = makeByteMap(codelists::kCp852Codes, codelists::kAccentedLetters);
    return mapBytes(text, map);
}

std::string DbfCodeToCp1250(std::string_view text)
{
    static const ByteMap map = makeByteMap(codelists::kDbfOwnerCodes, codelists::kAccentedLetters);
    return mapBytes(text, map);
}

// ---- Numbers

int32_t IntMax(int32_t a, int32_t b) { return a > b ? a : b; }
int32_t IntMin(int32_t a, int32_t b) { return a < b ? a : b; }

bool SameToDecimals(int n, double a, double b)
{
    if (n <= 0) {
        return num::roundHalfEven64(a) == num::roundHalfEven64(b);
    }
    const double scale = std::pow(10.0, std::min(n, 6));
    return num::roundHalfEven64(a * scale) == num::roundHalfEven64(b * scale);
}

double RoundTo6(double x) { return static_cast<double>(num::roundHalfEven64(x * 1e6)) / 1e6; }

namespace {
// 10^n as std::pow gives it, looked up for the exponents values are rounded to: every area read rounds, and the
// power cost more than the rounding.
double mocninaDeseti(int n)
{
    static const auto mocniny = [] {
        std::array<double, 41> m{};
        for (int i = -20; i <= 20; ++i) m[static_cast<std::size_t>(i + 20)] = std::pow(10.0, i);
        return m;
    }();
    return n >= -20 && n <= 20 ? mocniny[static_cast<std::size_t>(n + 20)] : std::pow(10.0, n);
}
} // namespace

double RoundToPow10(int8_t n, double x)
{
    const double p = mocninaDeseti(n);
    const double q = x >= 0 ? x / p + 0.50000001 : x / p - 0.500000001;
    const double whole = static_cast<double>(num::truncToInt64(q));
    // Decimals divide by the exact power of ten: the product with the inexact 0.01 lands a unit of the last place
    // off for some values (165 * 0.01 is not the double of 1.65), and a rounded area must equal the same area read
    // back from a table.
    return n < 0 ? whole / mocninaDeseti(-n) : whole * p;
}

double PowerN(double base, double exponent)
{
    if (exponent == 2) {
        return base * base;
    }
    if (exponent == 3) {
        return base * base * base;
    }
    if (exponent == 4) {
        return base * base * base * base;
    }
    if (exponent == 5) {
        return base * base * base * base * base;
    }
    if (base > 1) {
        return std::exp(exponent * std::log(base));
    }
    if (base == 0) {
        return 0;
    }
    if (base < 0) {
        return 0; // no logarithm: a defined 0 instead of NaN
    }
    const double l = exponent * std::log(1 / base);
    if (l > 80) {
        return 0;
    }
    if (l < -75) {
        return 1e30;
    }
    return 1 / std::exp(l);
}

// ---- Forestry codes

void NormalizeEtaz(std::string& etaz)
{
    // In place: every key that names a storey or a group goes through here, row after row of a reader.
    char compact[2] = {};
    std::size_t n = 0;
    for (char& c : etaz) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c + ('a' - 'A'));
        }
        if (c != kBlank) {
            if (n < 2) {
                compact[n] = c;
            }
            ++n;
        }
    }
    if (n == 1) {
        etaz.assign({kBlank, compact[0], kBlank});
    } else if (n == 2) {
        if (isDigit(compact[1])) {
            etaz.assign({compact[0], compact[1], kBlank});
        } else {
            etaz.assign({kBlank, compact[0], compact[1]});
        }
    }
}

std::string EtazNormalized(std::string_view etaz)
{
    std::string out(etaz);
    NormalizeEtaz(out);
    return out;
}

std::string NormalizeEtazNoZero(std::string_view etaz)
{
    std::string out = EtazNormalized(etaz);
    if (out.empty()) {
        return std::string(1, kBlank);
    }
    if (out[0] == '0') {
        out[0] = kBlank;
    }
    return out;
}

bool IsValidEtaz(std::string_view etaz)
{
    return etaz.size() == 3 && (etaz[0] == kBlank || isDigit(etaz[0])) && isDigit(etaz[1])
        && (etaz[2] == kBlank || isLowerAscii(etaz[2]));
}

bool IsValidPSK(std::string_view psk)
{
    if (psk.empty()) {
        return false;
    }
    if (psk.back() == '/') {
        psk.remove_suffix(1); // a trailing "/" adds no part
    }
    for (;;) {
        const auto at = psk.find('/');
        if (!IsValidEtaz(psk.substr(0, at))) {
            return false;
        }
        if (at == std::string_view::npos) {
            return true;
        }
        psk.remove_prefix(at + 1);
    }
}

std::string NormalizePSK(std::string_view psk)
{
    std::string out;
    out.reserve(psk.size() + 4);
    std::string part;
    for (;;) {
        const auto at = psk.find_first_of("/\\");
        part.assign(psk.substr(0, at));
        NormalizeEtaz(part);
        out += part;
        if (at == std::string_view::npos) {
            return out;
        }
        out += '/';
        psk.remove_prefix(at + 1);
    }
}

bool IsValidLT(std::string_view lt)
{
    const std::string compact = RemoveBlanks(lt);
    return compact.size() == 3 && isDigit(compact[0]) && isUpperAscii(compact[1]) && isDigit(compact[2]);
}

void NormalizeDrZkr(std::string& code)
{
    // In place: each species row of a reader names its species through here.
    std::size_t kept = 0;
    for (const char c : code) {
        if (c != kBlank) {
            code[kept++] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c;
        }
    }
    code.resize(kept);
    if (kept < 3) {
        code.append(3 - kept, kBlank);
    }
}

std::string DrZkrNormalized(std::string_view code)
{
    std::string out(code);
    NormalizeDrZkr(out);
    return out;
}

void NormalizeShortCode(std::string& code)
{
    const std::string compact = RemoveBlanks(code);
    if (compact.size() == 1 || (compact.size() == 2 && !isDigit(compact[1]))) {
        code = kBlank + compact;
    }
    if (code != "XXX") {
        code = text::toLowerAscii(code);
    }
}

std::string ShortCodeNormalized(std::string_view code)
{
    std::string out(code);
    NormalizeShortCode(out);
    return out;
}

void NormalizeShortCode3(std::string& code)
{
    NormalizeShortCode(code);
    code = PadRight(code, 3, kBlank);
}

std::string ShortCode3Normalized(std::string_view code)
{
    std::string out(code);
    NormalizeShortCode3(out);
    return out;
}

// ---- Release labels

std::string MajorVersionText(std::string_view version)
{
    return PadLeft(TextBeforeChar(version, '.'), 2, '0');
}

std::string ReleaseLabel(std::string_view version)
{
    for (const auto& row : codelists::kReleaseLabels) {
        if (row.version == version) {
            return std::string(row.label);
        }
    }
    return std::string("pracovni nepojmenovaná"_cz);
}

} // namespace lhp::mat1
