#include "loaders.h"
#include "text_util.h"

#include "tables/errors.h"

#include "paradox/paradox.h"

namespace lhp::tables {

using namespace lhp::literals;
using detail::message;

namespace {

ErrorKind kindOf(paradox::ErrorKind kind)
{
    switch (kind) {
    case paradox::ErrorKind::Unsupported:
        return ErrorKind::Unsupported;
    case paradox::ErrorKind::CodePage:
        return ErrorKind::CodePage;
    default: // Truncated, Corrupt (Range arises only when writing)
        return ErrorKind::Corrupt;
    }
}

FieldDef fieldOf(const paradox::FieldDef& f)
{
    FieldDef out;
    out.name = f.name;
    out.type = f.type;
    if (f.type == FieldType::Bcd) {
        out.size = 17;
        out.decimals = f.bcdDecimals();
    } else if (paradox::isBlobType(f.type)) {
        out.size = f.leaderBytes();
    } else if (f.type == FieldType::Alpha || f.type == FieldType::Bytes) {
        out.size = f.size;
    }
    return out;
}

} // namespace

std::shared_ptr<TableImage> loadParadox(const std::filesystem::path& path, const std::string& key,
                                        int level3CodePage, std::vector<std::string>& notes)
{
    const std::string name = path.filename().string();
    paradox::ReadOptions options;
    options.checkIndex = true;
    options.level3CodePage = static_cast<uint16_t>(level3CodePage);
    paradox::ReadResult result;
    try {
        result = paradox::readTable(path, options);
    } catch (const paradox::ParadoxError& e) {
        std::string field;
        if (e.field() >= 0) {
            field = std::to_string(e.field());
        }
        throw TableError(kindOf(e.kind()), name, field, e.message());
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        throw TableError(ErrorKind::OpenFailed, name, "", name + ": " + e.what());
    }
    auto header = std::make_shared<paradox::ParadoxHeader>(std::move(result.table.header));
    std::vector<FieldDef> fields;
    fields.reserve(header->fields.size());
    for (const paradox::FieldDef& f : header->fields) {
        fields.push_back(fieldOf(f));
    }
    auto image = std::make_shared<TableImage>(TableKind::Paradox, key, name, std::move(fields),
                                              header->keyFieldCount, collationForSortOrder(header->sortOrder),
                                              std::move(result.table.rows));
    if (header->writeProtected != 0) {
        image->setReadOnlyReason(message("hlavička tabulky ji chrání proti zápisu"_cz));
    }
    image->setParadoxHeader(std::move(header));
    for (const paradox::ReadNote& note : result.notes) {
        notes.push_back(note.message);
    }
    return image;
}

} // namespace lhp::tables
