#pragma once
// A table as pxlib reads it, for tests that check what the engine wrote with an independent second reader.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "pxlib_crosscheck.h"
#include "testsupport/temp_dir.h"

namespace lhp::test {

inline std::string pxlibValue(const paradox::ParadoxTable& t, size_t row, size_t field)
{
    switch (paradox::slotKind(t.header.fields[field].type)) {
    case paradox::SlotKind::Integer:
        return std::to_string(t.rows.integer(row, field));
    case paradox::SlotKind::Real:
        return std::to_string(t.rows.real(row, field));
    case paradox::SlotKind::Bytes:
        break;
    }
    return std::string(t.rows.bytes(row, field));
}

// The table as pxlib reads it: each row's values of `columns` (all of the table's when empty), in a row order of
// their own, so that two readings compare whatever order the rows were stored in.
inline std::vector<std::string> pxlibRows(const std::string& path, std::vector<std::string>& columns)
{
    const std::string bytes = test::TempDir::readFile(*paths::resolve(path));
    const paradox::ParadoxTable t = paradox::crosscheck::readWithPxlib(
        std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    if (columns.empty()) {
        for (const paradox::FieldDef& f : t.header.fields) {
            columns.push_back(f.name);
        }
    }
    std::vector<std::string> rows;
    for (size_t r = 0; r < t.rows.rowCount(); ++r) {
        std::string row;
        for (const std::string& name : columns) {
            const int f = t.header.fieldIndex(name);
            if (f < 0) {
                row += "<missing " + name + ">";
            } else if (t.rows.isNull(r, static_cast<size_t>(f))) {
                row += "<null>";
            } else {
                row += pxlibValue(t, r, static_cast<size_t>(f));
            }
            row += '|';
        }
        rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace lhp::test
