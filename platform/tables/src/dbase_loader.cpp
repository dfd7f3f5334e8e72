#include "loaders.h"
#include "text_util.h"

#include "tables/errors.h"

#include "platform/errors.h"
#include "platform/numbers.h"

#include <shapefil.h>

#include <charconv>
#include <cmath>
#include <memory>

namespace lhp::tables {

using namespace lhp::literals;
using detail::message;

namespace {

struct DbfCloser {
    void operator()(DBFInfo* h) const { DBFClose(h); }
};

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\0')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) {
        s.remove_suffix(1);
    }
    return s;
}

[[noreturn]] void badValue(const std::string& table, const std::string& field, int record, std::string_view raw,
                           std::string_view what)
{
    throw TableError(ErrorKind::Corrupt, table, field,
                     message(table, ": záznam "_cz, std::to_string(record + 1), ", pole "_cz, field, ": '", raw,
                             "' není platné "_cz, what));
}

} // namespace

bool isDBasePath(const std::filesystem::path& path)
{
    std::string ext = path.extension().string();
    for (char& c : ext) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return ext == ".DBF";
}

std::shared_ptr<TableImage> loadDBase(const std::filesystem::path& path, const std::string& key)
{
    const std::string name = path.filename().string();
    std::unique_ptr<DBFInfo, DbfCloser> dbf(DBFOpen(path.c_str(), "rb"));
    if (!dbf) {
        throw TableError(ErrorKind::OpenFailed, name, "", message(name, ": není čitelná tabulka dBASE"_cz));
    }
    const int fieldCount = DBFGetFieldCount(dbf.get());
    const int recordCount = DBFGetRecordCount(dbf.get());
    std::vector<FieldDef> fields;
    std::vector<char> native;
    std::vector<int> offsets;
    std::vector<int> widths;
    for (int i = 0; i < fieldCount; ++i) {
        char fieldName[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0;
        int decimals = 0;
        DBFGetFieldInfo(dbf.get(), i, fieldName, &width, &decimals);
        const char type = DBFGetNativeFieldType(dbf.get(), i);
        FieldDef def;
        def.name = fieldName;
        def.decimals = decimals;
        def.size = width;
        switch (type) {
        case 'N':
        case 'F':
            def.type = FieldType::Number;
            break;
        case 'D':
            def.type = FieldType::Date;
            def.size = 0;
            break;
        case 'L':
            def.type = FieldType::Logical;
            def.size = 0;
            break;
        default: // C, and memo pointers and other kinds as their raw text
            def.type = FieldType::Alpha;
            break;
        }
        fields.push_back(def);
        native.push_back(type);
        offsets.push_back(dbf->panFieldOffset[i]);
        widths.push_back(width);
    }
    const int recordLength = dbf->nRecordLength;
    for (int i = 0; i < fieldCount; ++i) {
        if (offsets[static_cast<size_t>(i)] < 1 ||
            offsets[static_cast<size_t>(i)] + widths[static_cast<size_t>(i)] > recordLength) {
            throw TableError(ErrorKind::Corrupt, name, fields[static_cast<size_t>(i)].name,
                             message(name, ": pole "_cz, fields[static_cast<size_t>(i)].name, " leží mimo záznam"_cz));
        }
    }

    RowStore store(static_cast<size_t>(fieldCount));
    store.reserve(static_cast<size_t>(std::max(recordCount, 0)));
    for (int r = 0; r < recordCount; ++r) {
        const char* record = DBFReadTuple(dbf.get(), r);
        if (record == nullptr) {
            throw TableError(
                ErrorKind::Corrupt, name, "",
                message(name, ": záznam "_cz, std::to_string(r + 1), " nelze přečíst (soubor je useknutý)"_cz));
        }
        if (record[0] == '*') {
            continue; // deleted
        }
        const size_t row = store.appendRow();
        for (int f = 0; f < fieldCount; ++f) {
            const auto fi = static_cast<size_t>(f);
            const std::string_view raw(record + offsets[fi], static_cast<size_t>(widths[fi]));
            switch (fields[fi].type) {
            case FieldType::Alpha: {
                std::string_view text = raw;
                while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) {
                    text.remove_suffix(1);
                }
                if (!text.empty()) {
                    store.setBytes(row, fi, text);
                }
                break;
            }
            case FieldType::Number: {
                const std::string_view t = trimmed(raw);
                if (t.empty()) {
                    break;
                }
                std::string_view digits = t;
                if (digits.front() == '+') {
                    digits.remove_prefix(1);
                }
                double value = 0;
                const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
                if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) {
                    if (t.find_first_not_of('*') == std::string_view::npos) {
                        break; // "*****": a value that did not fit the width, as dBASE writes it
                    }
                    badValue(name, fields[fi].name, r, raw, "číslo"_cz);
                }
                store.setReal(row, fi, value);
                break;
            }
            case FieldType::Date: {
                const std::string_view t = trimmed(raw);
                if (t.empty() || t == "00000000") {
                    break;
                }
                int y = 0, m = 0, d = 0;
                if (t.size() != 8 || std::from_chars(t.data(), t.data() + 4, y).ptr != t.data() + 4 ||
                    std::from_chars(t.data() + 4, t.data() + 6, m).ptr != t.data() + 6 ||
                    std::from_chars(t.data() + 6, t.data() + 8, d).ptr != t.data() + 8) {
                    badValue(name, fields[fi].name, r, raw, "datum"_cz);
                }
                try {
                    store.setInteger(row, fi, static_cast<int64_t>(date::encodeDate(y, m, d)));
                } catch (const lhp::EConvertError&) {
                    badValue(name, fields[fi].name, r, raw, "datum"_cz);
                }
                break;
            }
            case FieldType::Logical: {
                const std::string_view t = trimmed(raw);
                const char c = t.empty() ? '?' : t.front();
                if (c == 'T' || c == 't' || c == 'Y' || c == 'y') {
                    store.setInteger(row, fi, 1);
                } else if (c == 'F' || c == 'f' || c == 'N' || c == 'n') {
                    store.setInteger(row, fi, 0);
                }
                break;
            }
            default:
                break;
            }
        }
    }
    return std::make_shared<TableImage>(TableKind::DBase, key, name, std::move(fields), 0, Collation::Binary,
                                        std::move(store));
}

} // namespace lhp::tables
