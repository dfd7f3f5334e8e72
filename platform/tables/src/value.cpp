/*
 * Converts a loosely typed Value into the form a given field stores, and gives each field type a
 * display name and a group (integer, numeric, text, binary). convertForField turns null and empty
 * text into null, then picks a branch by the field type. The helpers in the anonymous namespace
 * parse text, round floats and reject non-finite numbers. Every failing case ends in
 * cannotConvert, which throws EConvertError naming the value, the wanted kind and the field. BCD
 * values stay exact decimal text, Date values are whole day numbers, Time values are milliseconds
 * within a day, and Timestamp values stay day doubles.
 */
#include "tables/format.h"
#include "tables/image.h"
#include "tables/value.h"

#include "text_util.h"

#include "platform/errors.h"
#include "platform/numbers.h"

#include <charconv>
#include <cmath>

namespace lhp::tables {

// The switch names every enumerator, so "?" comes back only for a value outside them, such as one
// cast from a stored byte.
const char* fieldTypeName(FieldType type)
{
    switch (type) {
    case FieldType::Alpha: return "Alpha";
    case FieldType::Short: return "Short";
    case FieldType::Long: return "Long";
    case FieldType::AutoInc: return "AutoInc";
    case FieldType::Number: return "Number";
    case FieldType::Currency: return "Currency";
    case FieldType::Bcd: return "BCD";
    case FieldType::Date: return "Date";
    case FieldType::Time: return "Time";
    case FieldType::Timestamp: return "Timestamp";
    case FieldType::Logical: return "Logical";
    case FieldType::Bytes: return "Bytes";
    case FieldType::Memo: return "Memo";
    case FieldType::FmtMemo: return "FmtMemo";
    case FieldType::Blob: return "Blob";
    case FieldType::Ole: return "OLE";
    case FieldType::Graphic: return "Graphic";
    }
    return "?";
}

bool isIntegerType(FieldType type)
{
    return type == FieldType::Short || type == FieldType::Long || type == FieldType::AutoInc;
}

// Includes every integer type, so a caller testing for numbers needs no second check.
bool isNumericType(FieldType type)
{
    return isIntegerType(type) || type == FieldType::Number || type == FieldType::Currency ||
           type == FieldType::Bcd;
}

// Only Alpha and Memo count as text; FmtMemo is counted as binary below.
bool isTextType(FieldType type)
{
    return type == FieldType::Alpha || type == FieldType::Memo;
}

// These are the types that fall to the default branch of convertForField, which accepts only
// strings.
bool isBinaryType(FieldType type)
{
    return type == FieldType::Bytes || type == FieldType::FmtMemo || type == FieldType::Blob ||
           type == FieldType::Ole || type == FieldType::Graphic;
}

using namespace lhp::literals;
using detail::message;

namespace {

// Turns the fraction of a day into milliseconds for Time fields.
constexpr double kMsPerDay = 86400000.0;

// Throws on every path; [[noreturn]] lets the branches of convertForField end on it without a
// return. Strings are quoted. A value of no listed kind is shown as empty text.
[[noreturn]] void cannotConvert(const Value& value, const FieldDef& field, std::string_view what)
{
    std::string shown;
    if (value.isString()) {
        shown = "'" + value.string() + "'";
    } else if (value.isInteger()) {
        shown = std::to_string(value.integer());
    } else if (value.isFloat()) {
        shown = num::formatFloat(value.floating());
    } else if (value.isBool()) {
        shown = value.boolean() ? "True" : "False";
    }
    throw lhp::EConvertError(message(shown, " nelze převést na "_cz, what, " (pole "_cz, field.name, ")"));
}

int64_t parseInteger(std::string_view text, const Value& value, const FieldDef& field)
{
    // readInteger already allows blanks around the number and a sign, so " -12 " gives -12.
    const std::optional<int64_t> out = detail::readInteger(text);
    if (!out) {
        cannotConvert(value, field, "celé číslo"_cz);
    }
    return *out;
}

double checkedFinite(double d, const Value& value, const FieldDef& field)
{
    // NaN or infinity can't be stored in any numeric field, so it is refused here with the
    // decimal-number message.
    if (!std::isfinite(d)) {
        cannotConvert(value, field, "desetinné číslo"_cz);
    }
    return d;
}

double parseNumber(std::string_view text, const Value& value, const FieldDef& field)
{
    const std::optional<double> d = detail::readNumber(text);
    if (!d) {
        cannotConvert(value, field, "desetinné číslo"_cz);
    }
    return *d;
}

int64_t roundToInteger(double d, const Value& value, const FieldDef& field)
{
    // The bound sits just below 2^63 (about 9.223e18), so the rounded result always fits into
    // int64_t.
    if (!std::isfinite(d) || d >= 9.2e18 || d <= -9.2e18) {
        cannotConvert(value, field, "celé číslo"_cz);
    }
    return num::roundHalfEven64(d);
}

// Null never reaches this, because convertForField returns it first. Anything that is not a
// string, integer or float is taken as a boolean.
std::string textOf(const Value& value)
{
    if (value.isString()) {
        return value.string();
    }
    if (value.isInteger()) {
        return std::to_string(value.integer());
    }
    if (value.isFloat()) {
        return num::formatFloat(value.floating());
    }
    return value.boolean() ? "True" : "False";
}

} // namespace

Value convertForField(const Value& value, const FieldDef& field, bool cutAlpha)
{
    // Null and empty text both give null for every field type, Alpha included, so an empty entry
    // clears the field.
    if (value.isNull()) {
        return value;
    }
    if (value.isString() && value.string().empty()) {
        return Value();
    }
    switch (field.type) {
    case FieldType::Alpha:
    case FieldType::Memo: {
        std::string text = textOf(value);
        // Size counts bytes of the text. For example, size 5 with cutAlpha turns "Praha 1" into
        // "Praha"; without cutAlpha the text stays whole.
        if (cutAlpha && field.type == FieldType::Alpha && field.size > 0 &&
            text.size() > static_cast<size_t>(field.size)) {
            text.resize(static_cast<size_t>(field.size));
        }
        return Value(std::move(text));
    }
    case FieldType::Short:
    case FieldType::Long:
    case FieldType::AutoInc:
        if (value.isInteger()) {
            return value;
        }
        if (value.isBool()) {
            // True becomes 1 and false becomes 0; a float is rounded and text is parsed, and
            // either one throws when it doesn't fit.
            return Value(value.boolean() ? 1 : 0);
        }
        if (value.isFloat()) {
            return Value(static_cast<long long>(roundToInteger(value.floating(), value, field)));
        }
        return Value(static_cast<long long>(parseInteger(value.string(), value, field)));
    case FieldType::Bcd: {
        // Exact decimal text, never through a double: a BCD field holds more digits than a double does.
        // A float source is taken as its shortest decimal and rounded once to the field's decimals.
        std::string text;
        if (value.isFloat()) {
            char buf[32];
            // to_chars gives the shortest text that reads back as the same double, so 0.1 becomes
            // "0.1" rather than its long binary expansion, and exactDecimal with 2 decimals then
            // gives "0.10". 32 bytes hold any such text.
            const auto res = std::to_chars(buf, buf + sizeof buf, checkedFinite(value.floating(), value, field));
            text.assign(buf, res.ptr);
        } else if (value.isInteger()) {
            text = std::to_string(value.integer());
        } else if (value.isBool()) {
            text = value.boolean() ? "1" : "0";
        } else {
            text = value.string();
        }
        std::optional<std::string> exact = detail::exactDecimal(text, field.decimals);
        if (!exact) {
            cannotConvert(value, field, "desetinné číslo"_cz);
        }
        return Value(std::move(*exact));
    }
    case FieldType::Number:
    case FieldType::Currency:
        if (value.isFloat()) {
            return Value(checkedFinite(value.floating(), value, field));
        }
        if (value.isInteger()) {
            return Value(static_cast<double>(value.integer()));
        }
        if (value.isBool()) {
            return Value(value.boolean() ? 1.0 : 0.0);
        }
        return Value(parseNumber(value.string(), value, field));
    case FieldType::Logical:
        if (value.isBool()) {
            return value;
        }
        if (value.isInteger()) {
            return Value(value.integer() != 0);
        }
        if (value.isFloat()) {
            return Value(value.floating() != 0.0);
        }
        // The first non-blank character decides, so "Yes", "true" and "1" give true and "no" gives
        // false. Text of blanks only gives '\0' and fails.
        switch (detail::trimBlanks(value.string()).empty() ? '\0' : detail::trimBlanks(value.string()).front()) {
        case 'T': case 't': case 'Y': case 'y': case '1':
            return Value(true);
        case 'F': case 'f': case 'N': case 'n': case '0':
            return Value(false);
        default:
            cannotConvert(value, field, "logickou hodnotu"_cz);
        }
    case FieldType::Date:
        if (value.isInteger()) {
            return value;
        }
        // Truncates toward zero (45000.75 becomes 45000); roundToInteger then only checks the
        // range, since the value is already whole.
        if (value.isFloat()) {
            return Value(static_cast<long long>(
                roundToInteger(std::trunc(checkedFinite(value.floating(), value, field)), value, field)));
        }
        if (value.isString()) {
            // Text keeps only the day part of the parsed date and time.
            return Value(static_cast<long long>(std::trunc(parseDateTime(value.string()))));
        }
        // Only a boolean comes this far, and it has no date meaning.
        cannotConvert(value, field, "datum"_cz);
    case FieldType::Time: {
        // An integer is taken as milliseconds as it stands, without a range check.
        if (value.isInteger()) {
            return value;
        }
        double day = 0;
        if (value.isFloat()) {
            day = checkedFinite(value.floating(), value, field);
        } else if (value.isString()) {
            day = parseTime(value.string());
        } else {
            cannotConvert(value, field, "čas"_cz);
        }
        // Only the fraction of the day counts, without its sign: -1.25 gives 0.25, which is
        // 21600000 ms. A fraction that rounds up to a whole day (0.9999999999) gives 86400000,
        // which is stored as 0.
        const double ms = std::round(std::fabs(day - std::trunc(day)) * kMsPerDay);
        return Value(static_cast<long long>(ms >= kMsPerDay ? 0 : ms));
    }
    case FieldType::Timestamp:
        if (value.isFloat()) {
            return Value(checkedFinite(value.floating(), value, field));
        }
        if (value.isInteger()) {
            return Value(static_cast<double>(value.integer()));
        }
        if (value.isString()) {
            return Value(parseDateTime(value.string()));
        }
        cannotConvert(value, field, "datum a čas"_cz);
    // Byte fields take the string's bytes unchanged; numbers and booleans have no byte form here.
    default: // byte fields
        if (value.isString()) {
            return value;
        }
        cannotConvert(value, field, "bajty"_cz);
    }
}

} // namespace lhp::tables
