#pragma once
// Fixtures of the table engine tests: small Paradox tables written by the project's codec into a temporary
// folder, rows given as engine values in the order they go into the file.
#include "tables/cursor.h"
#include "tables/format.h"
#include "tables/image.h"
#include "tables/session.h"
#include "tables/value.h"

#include "paradox/paradox.h"
#include "testsupport/temp_dir.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace lhp::tables::test {

namespace fs = std::filesystem;
using lhp::test::TempDir;
using paradox::FieldType;

struct Col {
    std::string name;
    FieldType type;
    int size = 0; // alpha or bytes width; BCD decimals; blob leader + 10
};

inline void writeBytes(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void writeBytes(const fs::path& path, const std::vector<char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline int typeSize(const Col& c)
{
    switch (c.type) {
    case FieldType::Short: return 2;
    case FieldType::Long:
    case FieldType::AutoInc:
    case FieldType::Date:
    case FieldType::Time: return 4;
    case FieldType::Number:
    case FieldType::Currency:
    case FieldType::Timestamp: return 8;
    case FieldType::Logical: return 1;
    default: return c.size;
    }
}

// Writes <dir>/<file> (with its .PX when keyed, and .MB when needed) through the codec. Rows are written in the
// given order: a keyed table whose rows are out of key order is what pxlib may leave, and the engine sorts.
inline fs::path writeParadox(const fs::path& dir, const std::string& file, const std::vector<Col>& cols,
                             int keyCount, const std::vector<Values>& rows, uint8_t sortOrder = 0,
                             uint16_t codePage = 1250)
{
    std::vector<paradox::FieldDef> fields;
    std::vector<FieldDef> defs;
    for (const Col& c : cols) {
        fields.push_back(paradox::FieldDef{c.name, c.type, static_cast<uint8_t>(typeSize(c))});
        FieldDef d{c.name, c.type, c.size, c.type == FieldType::Bcd ? c.size : 0};
        defs.push_back(d);
    }
    paradox::ParadoxHeader header =
        paradox::newTableHeader(fields, keyCount, codePage, sortOrder, sortOrder == 0 ? "ascii" : "intl",
                                fs::path(file).stem().string());
    paradox::RowStore store(cols.size());
    for (const Values& row : rows) {
        const size_t r = store.appendRow();
        for (size_t f = 0; f < cols.size(); ++f) {
            const Value v = convertForField(f < row.size() ? row[f] : Value(), defs[f], false);
            if (v.isNull()) {
                continue;
            }
            switch (paradox::slotKind(cols[f].type)) {
            case paradox::SlotKind::Integer:
                store.setInteger(r, f, v.isBool() ? (v.boolean() ? 1 : 0) : v.integer());
                break;
            case paradox::SlotKind::Real: {
                double d = v.isFloat() ? v.floating() : static_cast<double>(v.integer());
                if (cols[f].type == FieldType::Timestamp) {
                    d = millisOfDateTime(d);
                }
                store.setReal(r, f, d);
                break;
            }
            default:
                store.setBytes(r, f, v.string());
                break;
            }
        }
    }
    const paradox::WrittenTable written =
        paradox::writeTable(header, store, [](const paradox::RowStore&, size_t, size_t) { return 0; });
    const fs::path path = dir / file;
    writeBytes(path, written.db);
    if (!written.px.empty()) {
        writeBytes(fs::path(path).replace_extension(".PX"), written.px);
    }
    if (!written.mb.empty()) {
        writeBytes(fs::path(path).replace_extension(".MB"), written.mb);
    }
    return path;
}

// The texts of one field over the cursor's view, from the first row.
inline std::vector<std::string> column(Cursor& c, const std::string& field)
{
    std::vector<std::string> out;
    c.first();
    while (!c.eof()) {
        out.push_back(c.fieldByName(field).asString());
        c.next();
    }
    return out;
}

// "v1/v2/v3" of the given fields of the current row.
inline std::string rowText(Cursor& c, const std::vector<std::string>& fields)
{
    std::string out;
    for (const std::string& f : fields) {
        if (!out.empty()) {
            out += '/';
        }
        out += c.fieldByName(f).isNull() ? std::string("NULL") : c.fieldByName(f).asString();
    }
    return out;
}

// Every row of the view as rowText, from the first row.
inline std::vector<std::string> rows(Cursor& c, const std::vector<std::string>& fields)
{
    std::vector<std::string> out;
    c.first();
    while (!c.eof()) {
        out.push_back(rowText(c, fields));
        c.next();
    }
    return out;
}

} // namespace lhp::tables::test
