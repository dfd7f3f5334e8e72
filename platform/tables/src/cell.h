#pragma once
// One value as the field getters read it, either from an image row or from an edit buffer, without copying text.
#include "tables/image.h"
#include "tables/value.h"

#include <string>
#include <string_view>

namespace lhp::tables {

struct CellRef {
    bool null = true;
    int64_t i = 0;          // integer-slot types (logical 0/1)
    double d = 0;           // double-slot types
    std::string_view bytes; // text and byte types
};

CellRef cellOf(const TableImage& image, RowId row, int field);
CellRef cellOfValue(const Value& value); // a canonical value (see convertForField)

// The value as text: "" for NULL, floats by FormatSettings, dates by the short date form, times by the long time
// form, logicals "True"/"False", texts and bytes as stored.
std::string cellText(const CellRef& cell, const FieldDef& def);

} // namespace lhp::tables
