/*
 * Value elements of several kinds (Boolean, char, byte, float, string, integer and pointer) share
 * TTypeElement's As* conversion interface, whose base reads zero or empty and ignores writes. Each
 * kind overrides only the conversions it supports, with its own rules for out-of-range input.
 * Pointers travel as 32-bit object handles resolved through objectFromHandle. String list elements
 * hold named value items that are looked up by case-insensitive name, filled from text, other
 * lists or files, and saved with CR LF line ends. A property list fills its items from another
 * element's properties, an integer list parses comma-separated integers, and the property tables
 * and registerValueElementClasses publish all these kinds to reflection.
 */
#include "framework/TypeElements.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "framework/E_Class.h"
#include "framework/U_string.h"
#include "framework/reflect_builder.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace lhp {

// Succeeds only when ValIntEx reports that the whole text is an integer. On failure value is left
// untouched, so callers' defaults stand.
bool isIntegerText(std::string_view text, int32_t& value)
{
    const U_string::ValIntResult r = U_string::ValIntEx(text);
    if (!r.whole) return false;
    value = r.value;
    return true;
}

namespace {

// Every list item is treated as a value element; anything else reads empty and ignores writes.
TTypeElement* valueAt(const TEntity& list, int i) { return as<TTypeElement>(list.GetElement(i)); }

// The element of a handle held in a 32-bit signed integer (its bit pattern); none when unknown.
TElement* elementOfHandle(int32_t value)
{
    // Going through uint32_t keeps the bit pattern, so -1 names handle 0xFFFFFFFF.
    return as<TElement>(objectFromHandle(static_cast<ObjectHandle>(static_cast<uint32_t>(value))));
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// TTypeElement: the empty value of every kind.

TType TTypeElement::Typ() const { return TType::_Other; }
std::string TTypeElement::TypeAsString() const { return {}; }
uint8_t TTypeElement::GetAsByte() const { return 0; }
void TTypeElement::SetAsByte(uint8_t) {}
int32_t TTypeElement::GetAsInteger() const { return 0; }
void TTypeElement::SetAsInteger(int32_t) {}
AnsiChar TTypeElement::GetAsChar() const { return AnsiChar(0); }
void TTypeElement::SetAsChar(AnsiChar) {}
std::string TTypeElement::GetAsString() const { return {}; }
void TTypeElement::SetAsString(const std::string&) {}
double TTypeElement::GetAsFloat() const { return 0; }
void TTypeElement::SetAsFloat(double) {}
bool TTypeElement::GetAsBoolean() const { return false; }
void TTypeElement::SetAsBoolean(bool) {}
TElement* TTypeElement::GetAsPointer() const { return nullptr; }
void TTypeElement::SetAsPointer(TElement*) {}
// ASCII upper case of the name; GetItemUpperName relies on it.
std::string TTypeElement::UpperName() const { return text::toUpperAscii(GetName()); }
// The base kind has no copy, so cloning it gives null.
TTypeElement* TTypeElement::Clone() const { return nullptr; }

// Only a name that is marked as stored is copied; otherwise the clone keeps its own default name.
void TTypeElement::copyNameTo(TElement& clone) const
{
    if (IsNameStored()) clone.SetName(GetName());
}

// ---------------------------------------------------------------------------------------------------------------
TBooleanElement* TBooleanElement::CreateValue(bool value)
{
    auto* e = new TBooleanElement();
    e->value_ = value;
    return e;
}

void TBooleanElement::SetAsString(const std::string& value)
{
    // The match ignores case; any other text leaves the value unchanged.
    if (text::sameTextAscii(value, "TRUE"))
        value_ = true;
    else if (text::sameTextAscii(value, "FALSE"))
        value_ = false;
}

TTypeElement* TBooleanElement::Clone() const
{
    auto* c = CreateValue(value_);
    copyNameTo(*c);
    return c;
}

// ---------------------------------------------------------------------------------------------------------------
TCharElement* TCharElement::CreateValue(AnsiChar value)
{
    auto* e = new TCharElement();
    e->value_ = value;
    return e;
}

void TCharElement::SetAsInteger(int32_t value)
{
    // Codes 1..255 are taken as they are; 0 and values out of range are ignored, not wrapped.
    if (value >= 1 && value <= 255) value_ = AnsiChar(static_cast<char>(static_cast<uint8_t>(value)));
}

void TCharElement::SetAsString(const std::string& value)
{
    // Only the first character is kept; empty text is ignored.
    if (!value.empty()) value_ = AnsiChar(value[0]);
}

TTypeElement* TCharElement::Clone() const
{
    auto* c = CreateValue(value_);
    copyNameTo(*c);
    return c;
}

// ---------------------------------------------------------------------------------------------------------------
TByteElement* TByteElement::CreateValue(uint8_t value)
{
    auto* e = new TByteElement();
    e->value_ = value;
    return e;
}

void TByteElement::SetAsInteger(int32_t value)
{
    // Out-of-range values are ignored here, whereas SetAsString masks them.
    if (value >= 0 && value <= 255) value_ = static_cast<uint8_t>(value);
}

std::string TByteElement::GetAsString() const { return std::to_string(value_); }

void TByteElement::SetAsString(const std::string& value)
{
    int32_t v = 0;
    // Keeps the low byte of any whole integer, so "300" stores 44 (300 & 255) and "-1" stores 255.
    // Non-integer text is ignored.
    if (isIntegerText(value, v)) value_ = static_cast<uint8_t>(static_cast<uint32_t>(v) & 0xFFu);
}

void TByteElement::SetAsFloat(double value)
{
    const int64_t t = num::truncToInt64(value);  // EInvalidOp beyond 64 bits or NaN
    // Truncation is toward zero, so 255.9 stores 255 and -0.5 stores 0, while 256.0 is ignored.
    if (t >= 0 && t <= 255) value_ = static_cast<uint8_t>(t);
}

TTypeElement* TByteElement::Clone() const
{
    auto* c = CreateValue(value_);
    copyNameTo(*c);
    return c;
}

// ---------------------------------------------------------------------------------------------------------------
TFloatElement* TFloatElement::CreateValue(double value)
{
    auto* e = new TFloatElement();
    e->value_ = value;
    return e;
}

int32_t TFloatElement::GetAsInteger() const
{
    const int64_t t = num::truncToInt64(value_);  // NaN and values beyond 64 bits raise EInvalidOp
    // A truncated value outside the int32 range reads as 0; for example, 3e9 gives 0.
    return t >= INT32_MIN && t <= INT32_MAX ? static_cast<int32_t>(t) : 0;
}

// Writes a sign character (a space when positive), a 15-digit mantissa, 'E', the exponent sign and
// at least four exponent digits. For example, 1234.5 gives " 1.23450000000000E+0003".
std::string TFloatElement::scientificText(double value)
{
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    // to_chars rounds the exact binary value to 15 significant digits: "d.dddddddddddddde±XX".
    char buf[40];
    // The magnitude is formatted alone because the sign is written separately below. A negative
    // zero fails value < 0 and gets a space.
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
    const std::size_t e = s.find('e');
    const std::string_view mantissa = s.substr(0, e);
    const char expSign = s[e + 1];
    const std::string_view expDigits = s.substr(e + 2);
    std::string out;
    // The reserve is 1 sign + 16 mantissa + 'E' + exponent sign + 4 digits = 23.
    out.reserve(23);
    out += value < 0 ? '-' : ' ';
    out += mantissa;
    out += 'E';
    out += expSign;
    // Pads the exponent to four digits: "03" becomes "0003". An exponent already four or more
    // digits long gets no padding.
    out.append(4 - std::min<std::size_t>(4, expDigits.size()), '0');
    out += expDigits;
    return out;
}

std::string TFloatElement::GetAsString() const { return scientificText(value_); }

void TFloatElement::SetAsString(const std::string& value) { value_ = U_string::StrToFloatAny(value); }

TTypeElement* TFloatElement::Clone() const
{
    auto* c = CreateValue(value_);
    copyNameTo(*c);
    return c;
}

// ---------------------------------------------------------------------------------------------------------------
TStringElement* TStringElement::CreateValue(const std::string& value)
{
    auto* e = new TStringElement();
    e->value_ = value;
    return e;
}

TStringElement* TStringElement::CreateNamed(const std::string& name, const std::string& value)
{
    auto* e = CreateValue(value);
    e->SetName(name);
    return e;
}

TStringElement* TStringElement::CreateNameIsValue(std::string_view text)
{
    auto* e = new TStringElement();
    e->SetNameIsValue(std::string(text));
    return e;
}

int32_t TStringElement::GetAsInteger() const
{
    int32_t v = 0;
    return isIntegerText(value_, v) ? v : 0;
}

double TStringElement::GetAsFloat() const { return U_string::StrToFloatAny(value_); }

void TStringElement::SetAsFloat(double value) { value_ = num::formatFloat(value); }

bool TStringElement::GetAsBoolean() const
{
    // Numeric text is true when nonzero. Otherwise only "TRUE" or "ANO" in any case is true, and
    // everything else is false.
    if (U_string::IsFloatAny(value_)) return U_string::StrToFloatAny(value_) != 0;
    const std::string upper = text::toUpperAscii(value_);
    return upper == "TRUE" || upper == "ANO";
}

TTypeElement* TStringElement::Clone() const
{
    auto* c = CreateValue(value_);  // TStringElement also for a TPathElement
    copyNameTo(*c);
    return c;
}

// For example, name Width with value 3 reads "Width=3".
std::string TStringElement::GetNameIsValue() const { return GetName() + "=" + value_; }

void TStringElement::SetNameIsValue(const std::string& text)
{
    // Empty text, or text whose first part is empty, changes nothing. With only a first part, that
    // part becomes the value and the name is kept.
    if (text.empty()) return;
    std::string first, second;
    U_string::SplitNameValue(text, first, second);
    if (first.empty()) return;
    if (!second.empty()) {
        SetName(first);
        value_ = second;
    } else {
        value_ = first;
    }
}

bool TStringElement::TryGetInteger(int32_t& value) const
{
    // Unlike isIntegerText, this writes whatever ValIntEx produced even when the text is not a
    // whole integer; the return value says whether it was.
    const U_string::ValIntResult r = U_string::ValIntEx(value_);
    value = r.value;
    return r.whole;
}

// ---------------------------------------------------------------------------------------------------------------
TIntegerElement* TIntegerElement::CreateValue(int32_t value)
{
    auto* e = new TIntegerElement();
    e->value_ = value;
    return e;
}

TIntegerElement* TIntegerElement::CreateNamed(const std::string& name, int32_t value)
{
    auto* e = CreateValue(value);
    e->SetName(name);
    return e;
}

void TIntegerElement::SetAsFloat(double value)
{
    const int64_t t = num::truncToInt64(value);  // EInvalidOp beyond 64 bits or NaN
    if (t >= INT32_MIN && t <= INT32_MAX) value_ = static_cast<int32_t>(t);
}

void TIntegerElement::SetAsString(const std::string& value)
{
    int32_t v = 0;
    if (isIntegerText(value, v)) value_ = v;
}

// The stored integer is read as an object handle; an unknown handle gives null.
TElement* TIntegerElement::GetAsPointer() const { return elementOfHandle(value_); }

void TIntegerElement::SetAsPointer(TElement* value)
{
    // Stores the handle's bit pattern as int32, and 0 for null.
    value_ = value ? static_cast<int32_t>(value->Handle()) : 0;
}

TTypeElement* TIntegerElement::Clone() const
{
    auto* c = CreateValue(value_);
    copyNameTo(*c);
    return c;
}

// ---------------------------------------------------------------------------------------------------------------
TPointerElement* TPointerElement::CreateValue(TElement* value)
{
    auto* e = new TPointerElement();
    e->element_ = value;
    return e;
}

int32_t TPointerElement::GetAsInteger() const
{
    TElement* e = element_.get();
    return e ? static_cast<int32_t>(e->Handle()) : 0;
}

// An unknown handle leaves the reference null.
void TPointerElement::SetAsInteger(int32_t value) { element_ = elementOfHandle(value); }

std::string TPointerElement::GetAsString() const
{
    TElement* e = element_.get();
    return std::to_string(e ? e->Handle() : 0u);
}

void TPointerElement::SetAsString(const std::string& value)
{
    // The leading number up to the first character that does not belong to it; none when there is none. Handles
    // are unsigned 32-bit numbers, so the digits are read as such (a larger number names nothing).
    std::size_t i = 0;
    while (i < value.size() && value[i] == ' ') ++i;
    uint64_t n = 0;
    while (i < value.size() && value[i] >= '0' && value[i] <= '9' && n <= UINT32_MAX) n = n * 10 + (value[i++] - '0');
    // The loop stops once n passes UINT32_MAX, so n never overflows 64 bits. "12ab" resolves
    // handle 12, text with no leading digits resolves 0, and "99999999999" gives null.
    element_ = n <= UINT32_MAX ? as<TElement>(objectFromHandle(static_cast<ObjectHandle>(n))) : nullptr;
}

TTypeElement* TPointerElement::Clone() const
{
    auto* c = CreateValue(element_.get());  // aClassName is not copied
    copyNameTo(*c);
    return c;
}

// ---------------------------------------------------------------------------------------------------------------
// TStringListElement

TStringListElement* TStringListElement::CreateFromStrings(const TStringList* strings)
{
    auto* e = new TStringListElement();
    // A null list gives an empty element.
    if (strings) e->AddStrings(strings->Lines);
    return e;
}

TTypeElement* TStringListElement::ItemAt(int i) const { return valueAt(*this, i); }

std::string TStringListElement::GetValue(int i) const
{
    TTypeElement* item = valueAt(*this, i);
    return item ? item->GetAsString() : std::string();
}

void TStringListElement::SetValue(int i, const std::string& text)
{
    if (TTypeElement* item = valueAt(*this, i)) item->SetAsString(text);
}

std::string TStringListElement::GetItemName(int i) const
{
    TElement* item = GetElement(i);
    return item ? item->GetName() : std::string();
}

std::string TStringListElement::GetItemUpperName(int i) const
{
    TTypeElement* item = valueAt(*this, i);
    // For an item that is not a value element, the uppercased item name is used instead, and a bad
    // index gives empty text.
    return item ? item->UpperName() : text::toUpperAscii(GetItemName(i));
}

void TStringListElement::SetItemName(int i, const std::string& name)
{
    if (TElement* item = GetElement(i)) item->SetName(name);
}

// A linear scan over value items only, returning the first whose name matches without regard to
// ASCII case.
TTypeElement* TStringListElement::FindItem(std::string_view name) const
{
    const int n = Count();
    for (int i = 0; i < n; ++i) {
        TTypeElement* item = valueAt(*this, i);
        if (item && text::sameTextAscii(item->GetName(), name)) return item;
    }
    return nullptr;
}

std::string TStringListElement::GetValueByName(std::string_view name) const
{
    TTypeElement* item = FindItem(name);
    return item ? item->GetAsString() : std::string();
}

int32_t TStringListElement::GetIntegerByName(std::string_view name) const
{
    TTypeElement* item = FindItem(name);
    // Parses the item's text form; a missing name reads 0.
    return item ? U_string::ValInt(item->GetAsString()) : 0;
}

void TStringListElement::SetValueByName(std::string_view name, const std::string& text)
{
    // Updates the first matching item; otherwise appends a new string item with that name.
    if (TTypeElement* item = FindItem(name))
        item->SetAsString(text);
    else
        AddItem(std::string(name), text);
}

TStringElement* TStringListElement::AddItem(const std::string& name, const std::string& value)
{
    TStringElement* item = TStringElement::CreateNamed(name, value);
    NextElement(item);
    return item;
}

void TStringListElement::SetNextValue(const std::string& text) { NextElement(TStringElement::CreateValue(text)); }

void TStringListElement::SetNextName(const std::string& text) { NextElement(TStringElement::CreateNamed(text, {})); }

void TStringListElement::SetNextNameIsValue(const std::string& text)
{
    // Text without '=' is ignored.
    if (text.find('=') != std::string::npos) NextElement(TStringElement::CreateNameIsValue(text));
}

void TStringListElement::SetNextStringList(TStringList* strings)
{
    if (strings) AddStrings(strings->Lines);
}

void TStringListElement::AddStrings(const std::vector<std::string>& lines)
{
    // Empty lines are skipped. Lines containing '=' become name/value items, and all other lines
    // become name-only items.
    for (const std::string& line : lines) {
        if (line.empty()) continue;
        if (line.find('=') != std::string::npos)
            SetNextNameIsValue(line);
        else
            SetNextName(line);
    }
}

std::string TStringListElement::GetNamesString() const
{
    std::string out;
    const int n = Count();
    for (int i = 0; i < n; ++i) {
        if (i > 0) out += ',';
        out += GetItemName(i);
    }
    return out;
}

void TStringListElement::SetNamesString(const std::string& text)
{
    // Each comma-separated piece is trimmed and appended as a name, so "a,,b" appends three items,
    // the middle one with an empty name. Empty text appends nothing.
    if (text.empty()) return;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string_view piece =
            std::string_view(text).substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        SetNextName(U_string::TrimSpaces(piece));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
}

void TStringListElement::LoadFromFile(const std::string& fileName)
{
    const auto path = paths::resolve(fileName);
    std::error_code ec;
    // A name that does not resolve, or that is not a regular file, is silently skipped. A file
    // that exists but fails to open throws.
    if (!path || !std::filesystem::is_regular_file(*path, ec)) return;
    std::ifstream in(*path, std::ios::binary);
    if (!in) throw EFOpenError("Cannot open file \"" + fileName + "\"");
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw EReadError("Stream read error");
    // Lines end with CR LF, LF or CR, as the class library's string lists read them; a last line without an end
    // counts, an empty text has no lines.
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            lines.emplace_back(bytes, start, i - start);
            // A CR followed by LF ends one line, not two, so "a\r\nb\rc" gives a, b and c.
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    // Adds a last line that has no line end.
    if (start < bytes.size()) lines.emplace_back(bytes, start);
    AddStrings(lines);
}

// Writes "name=value" or, when Simple, just "name", each line followed by CR LF. The bytes go to a
// temporary file first, so the target is replaced only after a complete write.
void TStringListElement::SaveToFile(const std::string& fileName)
{
    const auto path = paths::resolveForCreate(fileName);
    if (!path) throw EFCreateError("Cannot create file \"" + fileName + "\"");
    std::string bytes;
    const int n = Count();
    for (int i = 0; i < n; ++i) {
        bytes += GetItemName(i);
        if (!Simple) {
            bytes += '=';
            bytes += GetValue(i);
        }
        bytes += "\r\n";
    }
    std::filesystem::path temp = *path;
    temp += ".tmp~";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) throw EFCreateError("Cannot create file \"" + fileName + "\"");
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        // close() flushes the data, so a failed write shows here. The partial temporary file is
        // removed before throwing.
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            throw EFCreateError("Cannot write file \"" + fileName + "\"");
        }
    }
    std::error_code ec;
    // The rename puts the written file in place of the target. On failure the temporary file is
    // removed and the target is left as it was.
    std::filesystem::rename(temp, *path, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        throw EFCreateError("Cannot create file \"" + fileName + "\"");
    }
}

std::string TStringListElement::GetPropertyValue(std::string_view name)
{
    // Published properties answer first. An empty result, including a published property whose
    // value is empty, falls back to the item with that name.
    std::string value = TOwnerEntity::GetPropertyValue(name);
    if (value.empty()) value = GetValueByName(name);
    return value;
}

void TStringListElement::SetPropertyValue(std::string_view name, std::string_view value)
{
    // Names that are not published properties are written to items and created when missing.
    if (HasProperty(name))
        TOwnerEntity::SetPropertyValue(name, value);
    else
        SetValueByName(name, std::string(value));
}

// ---------------------------------------------------------------------------------------------------------------
void TPropertyList::SetElement(TElement* element)
{
    if (!element) return;
    const int n = Count();
    for (int i = 0; i < n; ++i) {
        TTypeElement* item = valueAt(*this, i);
        if (!item) continue;
        std::string name = item->GetName();
        if (name.empty()) throw ERangeError("Range check error");
        const bool negated = name[0] == '-';
        if (negated) name.erase(0, 1);
        std::string value = element->GetPropertyValue(name);
        if (negated) {
            if (value.empty()) throw ERangeError("Range check error");
            if (value[0] == '-')
                value.erase(0, 1);
            else
                value.insert(value.begin(), '-');
        }
        item->SetAsString(value);
    }
}

std::string TPropertyList::Catenation() const
{
    std::string out;
    const int n = Count();
    for (int i = 0; i < n; ++i) {
        // Joins the items' values with Delimiter; for example, "1" and "2" with ";" give "1;2".
        if (i > 0) out += Delimiter;
        out += GetValue(i);
    }
    return out;
}

// ---------------------------------------------------------------------------------------------------------------
void TIntegerListElement::SetValuesString(const std::string& text)
{
    if (text.empty()) return;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // Each piece is trimmed, and pieces that are not whole integers are skipped, so "1, x,3"
        // appends 1 and 3.
        const std::string piece = U_string::TrimSpaces(
            std::string_view(text).substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        int32_t v = 0;
        if (isIntegerText(piece, v)) NextElement(TIntegerElement::CreateValue(v));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
}

int32_t TIntegerListElement::ValueAt(int i) const
{
    TTypeElement* item = valueAt(*this, i);
    // A bad index or an item that is not a value element reads 0.
    return item ? item->GetAsInteger() : 0;
}

// ---------------------------------------------------------------------------------------------------------------
// Property tables

NBX_PROPERTIES(TStringList, p) {}

NBX_PROPERTIES(TTypeElement, p)
{
    // The conversion views are not stored; kinds that hold data store it through their own Value
    // property.
    p.readOnly("Typ", &TTypeElement::Typ).stored(false);
    p.readOnly("TypeAsString", &TTypeElement::TypeAsString).stored(false);
    p.prop("AsByte", &TTypeElement::GetAsByte, &TTypeElement::SetAsByte).stored(false);
    p.prop("AsInteger", &TTypeElement::GetAsInteger, &TTypeElement::SetAsInteger).stored(false);
    p.prop("AsChar", &TTypeElement::GetAsChar, &TTypeElement::SetAsChar).stored(false);
    p.prop("AsString", &TTypeElement::GetAsString, &TTypeElement::SetAsString).stored(false);
    p.prop("AsFloat", &TTypeElement::GetAsFloat, &TTypeElement::SetAsFloat).stored(false);
    p.prop("AsBoolean", &TTypeElement::GetAsBoolean, &TTypeElement::SetAsBoolean).stored(false);
    p.prop("Text", &TTypeElement::GetAsString, &TTypeElement::SetAsString).stored(false);
    p.readOnly("UpperName", &TTypeElement::UpperName).stored(false);
}
NBX_PROPERTIES(TBooleanElement, p) { p.prop("Value", &TTypeElement::GetAsBoolean, &TTypeElement::SetAsBoolean); }
NBX_PROPERTIES(TCharElement, p) { p.prop("Value", &TTypeElement::GetAsChar, &TTypeElement::SetAsChar); }
NBX_PROPERTIES(TByteElement, p) { p.prop("Value", &TTypeElement::GetAsByte, &TTypeElement::SetAsByte); }
NBX_PROPERTIES(TFloatElement, p) { p.prop("Value", &TTypeElement::GetAsFloat, &TTypeElement::SetAsFloat); }
NBX_PROPERTIES(TStringElement, p)
{
    p.prop("Value", &TTypeElement::GetAsString, &TTypeElement::SetAsString);
    p.prop("NameIsValue", &TStringElement::GetNameIsValue, &TStringElement::SetNameIsValue).stored(false);
}
NBX_PROPERTIES(TPathElement, p) {}
NBX_PROPERTIES(TIntegerElement, p) { p.prop("Value", &TTypeElement::GetAsInteger, &TTypeElement::SetAsInteger); }
NBX_PROPERTIES(TPointerElement, p)
{
    p.field("aClassName", &TPointerElement::aClassName);
    p.prop("_Element", &TTypeElement::GetAsPointer, &TTypeElement::SetAsPointer);
}
NBX_PROPERTIES(TStringListElement, p)
{
    p.writeOnly("NextValue", &TStringListElement::SetNextValue).stored(false);
    p.writeOnly("NextName", &TStringListElement::SetNextName).stored(false);
    p.writeOnly("NextNameIsValue", &TStringListElement::SetNextNameIsValue).stored(false);
    p.writeOnly("NextStringList", &TStringListElement::SetNextStringList).stored(false);
    // Read-write but not stored: a stored NamesString would add the items a second time on reading.
    p.prop("NamesString", &TStringListElement::GetNamesString, &TStringListElement::SetNamesString).stored(false);
    p.writeOnly("LoadFromFile", &TStringListElement::LoadFromFile).stored(false);
    p.writeOnly("SaveToFile", &TStringListElement::SaveToFile).stored(false);
    p.field("Simple", &TStringListElement::Simple);
}
NBX_PROPERTIES(TPropertyList, p)
{
    p.writeOnly("Element", &TPropertyList::SetElement).stored(false);
    p.readOnly("Catenation", &TPropertyList::Catenation).stored(false);
    p.field("Delimiter", &TPropertyList::Delimiter);
}
NBX_PROPERTIES(TIntegerListElement, p) { p.writeOnly("ValuesString", &TIntegerListElement::SetValuesString).stored(false); }

void registerValueElementClasses(TNebixClasses& registry)
{
    // Adds every value-element class in this list to the registry so that the classes can be
    // looked up.
    for (const ClassInfo* cls : {
             &TTypeElement::staticClassInfo(), &TBooleanElement::staticClassInfo(), &TCharElement::staticClassInfo(),
             &TByteElement::staticClassInfo(), &TFloatElement::staticClassInfo(),
             &TIntegerListElement::staticClassInfo(), &TStringElement::staticClassInfo(),
             &TIntegerElement::staticClassInfo(), &TPointerElement::staticClassInfo(),
             &TStringListElement::staticClassInfo(), &TPathElement::staticClassInfo(),
             &TPropertyList::staticClassInfo()})
        registry.AddClass(cls);
}

} // namespace lhp
