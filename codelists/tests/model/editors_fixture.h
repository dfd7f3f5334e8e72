/*
 * The fixture gives editor tests a temporary folder, one session and a recording notifier. create
 * writes a table file through that session and returns its path as paths::fromNative gives it.
 * table opens such a path as a named TTable on the same session. reload and pxlibRows read the
 * file on their own, so they show only what has reached the disk.
 */
#pragma once
// Small tables in a temporary folder, a session of their own and a recording notifier, for the editors' rules.
#include "codelists_model/Table.h"
#include "pxlib_crosscheck.h"
#include "platform/paths.h"
#include "tables/cursor.h"
#include "tables/schema.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace lhp::codelists::test {

class EditorTables : public ::testing::Test {
protected:
    std::string pathOf(const char* file) const { return paths::fromNative(dir.path() / file); }
    std::string create(const char* file, const std::vector<tables::ColumnSpec>& columns, int keys,
                       const std::vector<std::vector<tables::Value>>& rows = {})
    {
        const std::string path = pathOf(file);
        tables::createTable(session, path, columns, keys);
        tables::Cursor c(session);
        c.setTableName(path);
        c.open();
        for (const auto& row : rows) {
            c.append();
            // Values are set by position, so a row shorter than the column list leaves its
            // remaining fields unset.
            for (size_t i = 0; i < row.size(); ++i) c.field(static_cast<int>(i)).setValue(row[i]);
            // Each row is posted on its own before the next one is appended.
            c.post();
        }
        return path;
    }
    std::unique_ptr<TTable> table(const std::string& path, const char* name = "Table1")
    {
        auto t = std::make_unique<TTable>(session);
        t->SetName(name);
        t->SetTableName(path);
        t->Open();
        return t;
    }
    // Every row of the file as a fresh session reads it, the fields joined by "|".
    static std::vector<std::string> reload(const std::string& path)
    {
        // A separate session is used so that nothing held by the fixture's session shapes what is
        // read back.
        tables::TableSession fresh;
        tables::Cursor c(fresh);
        c.setTableName(path);
        c.open();
        std::vector<std::string> rows;
        for (c.first(); !c.eof(); c.next()) {
            std::string r;
            for (int i = 0; i < c.fieldCount(); ++i) r += (i ? "|" : "") + c.field(i).asString();
            rows.push_back(r);
        }
        return rows;
    }

    // The table file as pxlib reads it, every field as text ("" for NULL), fields joined by "|".
    static std::vector<std::string> pxlibRows(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        // Reads the whole file into memory, because the pxlib reader works on a byte buffer.
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        const paradox::ParadoxTable t = paradox::crosscheck::readWithPxlib(bytes);
        std::vector<std::string> rows;
        for (size_t r = 0; r < t.rows.rowCount(); ++r) {
            std::string line;
            for (size_t f = 0; f < t.header.fields.size(); ++f) {
                if (f) line += "|";
                // A null field leaves its slot empty; the separator has already been written, so
                // the field count per line is preserved.
                if (t.rows.isNull(r, f)) continue;
                // Alpha fields are copied as text and every other type is written as its integer
                // value.
                if (t.header.fields[f].type == paradox::FieldType::Alpha)
                    line += std::string(t.rows.bytes(r, f));
                else
                    line += std::to_string(t.rows.integer(r, f));
            }
            rows.push_back(line);
        }
        return rows;
    }

    lhp::test::TempDir dir;
    tables::TableSession session;
    lhp::test::RecorderNotifier notifier;
};

} // namespace lhp::codelists::test
