#pragma once
// Helpers shared by the Paradox codec tests: schemas, values, byte fields and hex dumps.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "paradox/paradox.h"
#include "platform/numbers.h"
#include "testsupport/temp_dir.h"

namespace lhp::paradox::test {

// A date as the codec stores it: days since 1899-12-30.
inline int64_t day(int y, int m, int d) { return int64_t(lhp::date::encodeDate(y, m, d)); }

inline FieldDef field(std::string name, FieldType type, int size)
{
    return FieldDef{std::move(name), type, uint8_t(size)};
}

// Little-endian header and block fields of a written file, read and patched by their offset.
inline uint16_t le16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | (b[at + 1] << 8)); }
inline uint32_t le32(const std::vector<uint8_t>& b, size_t at) { return le16(b, at) | (uint32_t(le16(b, at + 2)) << 16); }
inline void put16(std::vector<uint8_t>& b, size_t at, uint16_t v)
{
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
inline void put32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    put16(b, at, uint16_t(v));
    put16(b, at + 2, uint16_t(v >> 16));
}

inline std::string hexBytes(std::span<const uint8_t> bytes)
{
    std::string s;
    char buf[4];
    for (uint8_t b : bytes) {
        std::snprintf(buf, sizeof buf, "%02X", b);
        if (!s.empty()) s += ' ';
        s += buf;
    }
    return s;
}

// One value as the tests state it: NULL, an integer, a real or bytes.
struct Null {};
using Value = std::variant<Null, int64_t, double, std::string>;

inline void setValue(RowStore& rows, size_t row, size_t field, const Value& v)
{
    if (std::holds_alternative<Null>(v)) rows.setNull(row, field);
    else if (auto* i = std::get_if<int64_t>(&v)) rows.setInteger(row, field, *i);
    else if (auto* d = std::get_if<double>(&v)) rows.setReal(row, field, *d);
    else rows.setBytes(row, field, std::get<std::string>(v));
}

inline Value getValue(const RowStore& rows, const ParadoxHeader& h, size_t row, size_t field)
{
    if (rows.isNull(row, field)) return Null{};
    switch (slotKind(h.fields[field].type)) {
    case SlotKind::Integer: return rows.integer(row, field);
    case SlotKind::Real: return rows.real(row, field);
    case SlotKind::Bytes: return std::string(rows.bytes(row, field));
    }
    return Null{};
}

inline std::string describe(const Value& v)
{
    if (std::holds_alternative<Null>(v)) return "NULL";
    if (auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(&v)) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.17g", *d);
        return buf;
    }
    const std::string& s = std::get<std::string>(v);
    return "\"" + (s.size() > 40 ? s.substr(0, 40) + "...(" + std::to_string(s.size()) + " bytes)" : s) + "\"";
}

// A byte-wise comparator of the encoded key fields is not what the engine uses; the tests compare
// the typed values of the key fields in order.
inline KeyComparator typedKeyComparator(const ParadoxHeader& h)
{
    return [&h](const RowStore& rows, size_t a, size_t b) {
        for (int f = 0; f < h.keyFieldCount; ++f) {
            const size_t i = size_t(f);
            const bool na = rows.isNull(a, i), nb = rows.isNull(b, i);
            if (na || nb) {
                if (na != nb) return na ? -1 : 1;
                continue;
            }
            int c = 0;
            switch (slotKind(h.fields[i].type)) {
            case SlotKind::Integer: c = rows.integer(a, i) < rows.integer(b, i) ? -1 : rows.integer(a, i) > rows.integer(b, i); break;
            case SlotKind::Real: c = rows.real(a, i) < rows.real(b, i) ? -1 : rows.real(a, i) > rows.real(b, i); break;
            case SlotKind::Bytes: c = rows.bytes(a, i).compare(rows.bytes(b, i)); break;
            }
            if (c != 0) return c;
        }
        return 0;
    };
}

inline ParadoxHeader header(std::vector<FieldDef> fields, int keys = 0, uint16_t codePage = 1250)
{
    return newTableHeader(std::move(fields), keys, codePage, sortorder::ascii, "ascii", "test.db");
}

inline ReadResult readBack(const WrittenTable& w, const ReadOptions& options = {})
{
    TableBytes files;
    files.db = w.db;
    files.dbName = "test.db";
    if (!w.mb.empty()) {
        files.mb = w.mb;
        files.mbName = "test.mb";
    }
    if (!w.px.empty()) {
        files.px = w.px;
        files.pxName = "test.px";
    }
    return readTableBytes(files, options);
}

// The same files written into `dir` (test.db, and test.mb and test.px when there are any) and read from there.
inline ReadResult readBackFromFiles(const WrittenTable& w, const lhp::test::TempDir& dir, const ReadOptions& options = {})
{
    auto text = [](const std::vector<uint8_t>& b) { return std::string_view(reinterpret_cast<const char*>(b.data()), b.size()); };
    const std::filesystem::path db = dir.writeFile("test.db", text(w.db));
    if (!w.mb.empty()) dir.writeFile("test.mb", text(w.mb));
    if (!w.px.empty()) dir.writeFile("test.px", text(w.px));
    return readTable(db, options);
}

// What a read gives, in a form the reads of bytes and of files can be compared in: the error, or every
// row and the notes. File names are shown without their folder.
struct ReadOutcome {
    std::string error;  // kind, block, row, field and message; empty when the read succeeded
    std::vector<std::string> rows;
    std::vector<std::string> notes;
};

inline ReadOutcome readOutcome(const std::function<ReadResult()>& read, const std::string& folder = {})
{
    auto local = [&](std::string s) {
        for (size_t at; !folder.empty() && (at = s.find(folder)) != std::string::npos;) s.erase(at, folder.size());
        return s;
    };
    ReadOutcome out;
    try {
        const ReadResult r = read();
        const RowStore& rows = r.table.rows;
        for (size_t row = 0; row < rows.rowCount(); ++row) {
            std::string line;
            for (size_t f = 0; f < rows.fieldCount(); ++f) {
                const Value v = getValue(rows, r.table.header, row, f);
                line += (std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : describe(v)) + "|";
            }
            out.rows.push_back(line);
        }
        for (const ReadNote& n : r.notes) out.notes.push_back(std::to_string(int(n.kind)) + " " + local(n.message));
    } catch (const ParadoxError& e) {
        out.error = std::string(errorKindName(e.kind())) + " block " + std::to_string(e.block()) + " row " +
                    std::to_string(e.row()) + " field " + std::to_string(e.field()) + ": " + local(e.what());
    }
    return out;
}

}  // namespace lhp::paradox::test
