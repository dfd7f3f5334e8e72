#pragma once
// Field types, field definitions and the loose value the engine takes in (key buffers, range bounds, field
// assignments, query literals). Text is CP1250 bytes; dates are days since 1899-12-30.
#include "paradox/paradox.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lhp::tables {

// The field kinds are the codec's (Paradox type codes); dBASE fields map onto Alpha (C), Number (N, F), Date (D)
// and Logical (L).
using FieldType = lhp::paradox::FieldType;

const char* fieldTypeName(FieldType type);
bool isIntegerType(FieldType type); // Short, Long, AutoInc
bool isNumericType(FieldType type); // integers, Number, Currency, Bcd
bool isTextType(FieldType type);    // Alpha, Memo
bool isBinaryType(FieldType type);  // Bytes, FmtMemo, Blob, Ole, Graphic

struct FieldDef {
    std::string name; // as stored (CP1250); compared case-insensitively in ASCII
    FieldType type = FieldType::Alpha;
    int size = 0;     // alpha and bytes width, memo and blob leader size, dBASE width; 0 where the type fixes it
    int decimals = 0; // BCD decimals, dBASE N/F decimals
};

// A value given to the engine. NULL is distinct from 0 and "". A string holds text or, for byte fields, bytes.
// The canonical value of a field (what the image stores and TableImage::valueAt returns) is the codec's slot
// content, except that a timestamp is a DateTime: S, I, + integers; D days since 1899-12-30 (integer);
// T milliseconds since midnight (integer); @ days since 1899-12-30 with the fraction (double); L bool; N, $ double;
// # decimal text with '.' and the field's decimals; A, M text; the byte types their bytes.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : v_(int64_t{v}) {}
    Value(long v) : v_(int64_t{v}) {}
    Value(long long v) : v_(int64_t{v}) {}
    Value(double v) : v_(v) {}
    Value(bool v) : v_(v) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::in_place_type<std::string>, s) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isInteger() const { return std::holds_alternative<int64_t>(v_); }
    bool isFloat() const { return std::holds_alternative<double>(v_); }
    bool isString() const { return std::holds_alternative<std::string>(v_); }
    bool isBool() const { return std::holds_alternative<bool>(v_); }

    int64_t integer() const { return std::get<int64_t>(v_); }
    double floating() const { return std::get<double>(v_); }
    const std::string& string() const { return std::get<std::string>(v_); }
    bool boolean() const { return std::get<bool>(v_); }

    bool operator==(const Value& other) const = default;

private:
    std::variant<std::monostate, int64_t, double, std::string, bool> v_;
};

using Values = std::vector<Value>;

} // namespace lhp::tables
