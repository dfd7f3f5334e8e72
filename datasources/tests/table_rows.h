#pragma once
// Rows a test adds to a data folder's tables before a data module opens it.
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/paths.h"
#include "tables/cursor.h"
#include "tables/session.h"
#include "tables/value.h"

namespace lhp::test {

// Appends one row with the values given to a table of the folder.
inline void appendTableRow(const std::filesystem::path& folder, const char* file,
                           std::initializer_list<std::pair<const char*, tables::Value>> values)
{
    tables::TableSession own;
    tables::Cursor c(own);
    c.setTableName(paths::fromNative(folder / file));
    c.open();
    c.append();
    for (const auto& [name, value] : values) c.fieldByName(name).setValue(value);
    c.post();
}

// Sets values on the table's row whose ID is `id` (the first such row).
inline void editTableRow(const std::filesystem::path& folder, const char* file, int id,
                         const std::vector<std::pair<const char*, tables::Value>>& values)
{
    tables::TableSession own;
    tables::Cursor c(own);
    c.setTableName(paths::fromNative(folder / file));
    c.open();
    for (c.first(); !c.eof(); c.next()) {
        if (c.fieldByName("ID").asInteger() != id) continue;
        c.edit();
        for (const auto& [name, value] : values) c.fieldByName(name).setValue(value);
        c.post();
        return;
    }
    throw std::runtime_error(std::string("no row of ID ") + std::to_string(id) + " in " + file);
}

// Puts every counter of the folder's ID.DB at 1000, above every ID the rows a test appended took.
inline void raiseIdCounters(const std::filesystem::path& folder)
{
    tables::TableSession own;
    tables::Cursor c(own);
    c.setTableName(paths::fromNative(folder / "ID.DB"));
    c.open();
    for (c.first(); !c.eof(); c.next()) {
        c.edit();
        c.fieldByName("ID").setFloat(1000);
        c.post();
    }
}

} // namespace lhp::test
