// The fingerprint of a compartment's stored rows: what a save checks under the folder lock so that it never
// writes over rows another program changed, deleted or added since this program read them.
#include "datasources/Ovr98.h"

#include "codelists_model/Table.h"
#include "tables/cursor.h"
#include "tables/image.h"

#include <algorithm>
#include <vector>

namespace lhp::datasources {

namespace {

// The compartment's tables, each under its parent level (an index into this list; the first is the compartment's
// own row, found by its ID).
struct Uroven {
    std::string_view table;
    int parent;
};
constexpr Uroven kUrovne[] = {
    {"TB_ODD", -1},      {"TB_DL", 0},        {"TB_Porost", 1},   {"TB_SK", 2},      {"TB_ETAZ", 3},
    {"TB_DR", 4},        {"Tb_Poskoz", 5},    {"Tb_navrh1", 4},   {"Tb_BZL", 2},     {"Tb_jine", 2},
    {"Tb_OST", 2},       {"TB_POR_POZN", 2},  {"TB_PS_POZN", 3},  {"TB_PREKRYV1", 2}, {"Tb_ZvlSt", 2},
};

struct Otisk {
    uint64_t h = 14695981039346656037ull;
    void mix(uint64_t v)
    {
        for (int i = 0; i < 8; ++i) {
            h = (h ^ ((v >> (8 * i)) & 0xff)) * 1099511628211ull;
        }
    }
};

// The rows of `image` whose `field` holds one of `keys` (sorted), through the image's order by that field.
void radkyPodle(tables::TableImage& image, int field, const std::vector<int64_t>& keys, int idField, Otisk& otisk,
                std::vector<int64_t>* ids)
{
    const tables::TableImage::Order& order = image.orderFor({field});
    const tables::FieldDef& def = image.fields()[static_cast<size_t>(field)];
    for (int64_t key : keys) {
        const tables::Values k{tables::convertForField(tables::Value(static_cast<long long>(key)), def, false)};
        const size_t from = image.lowerBound(order, k, 0, order.rows.size());
        const size_t to = image.upperBound(order, k, from, order.rows.size());
        otisk.mix(static_cast<uint64_t>(to - from));
        for (size_t i = from; i < to; ++i) {
            const tables::RowId row = order.rows[i];
            otisk.mix(image.rowHash(row));
            if (ids && idField >= 0 && !image.isNull(row, idField)) ids->push_back(image.integerAt(row, idField));
        }
    }
}

} // namespace

uint64_t TOvr98::OtiskOddeleni(int32_t compartmentId) const
{
    Otisk otisk;
    std::vector<std::vector<int64_t>> ids(std::size(kUrovne));
    for (size_t u = 0; u < std::size(kUrovne); ++u) {
        const Uroven& uroven = kUrovne[u];
        otisk.mix(u);
        codelists::TTable* t = table(uroven.table);
        const tables::TableImage* image = t && t->Active() ? t->cursor().image() : nullptr;
        if (!image) continue;
        // The image is the session's own object; only its order cache grows.
        auto& img = const_cast<tables::TableImage&>(*image);
        const int idField = img.fieldIndex("ID");
        std::vector<int64_t> keys;
        int field = -1;
        if (uroven.parent < 0) {
            keys.push_back(compartmentId);
            field = idField;
        } else {
            keys = ids[static_cast<size_t>(uroven.parent)];
            field = img.fieldIndex("VAZBA");
        }
        if (field < 0) continue;
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        radkyPodle(img, field, keys, idField, otisk, &ids[u]);
    }
    return otisk.h;
}

std::vector<uint64_t> TOvr98::stavyOtisku() const
{
    std::vector<uint64_t> stavy;
    stavy.reserve(std::size(kUrovne));
    for (const Uroven& uroven : kUrovne) {
        codelists::TTable* t = table(uroven.table);
        const tables::TableImage* image = t && t->Active() ? t->cursor().image() : nullptr;
        stavy.push_back(image ? image->changeStamp() : 0);
    }
    return stavy;
}

void TOvr98::ZapamatujOtisk(int32_t compartmentId)
{
    StavOtisku& stav = stavyOtisku_[compartmentId];
    stav.stavy = stavyOtisku();
    stav.otisk = OtiskOddeleni(compartmentId);
    OtiskyOddeleni[compartmentId] = stav.otisk;
}

bool TOvr98::OtiskPlati(int32_t compartmentId) const
{
    const auto nacteny = OtiskyOddeleni.find(compartmentId);
    if (nacteny == OtiskyOddeleni.end()) return true;
    // The stamps speak for the fingerprint they were noted with only: one set in OtiskyOddeleni otherwise is checked.
    const auto stav = stavyOtisku_.find(compartmentId);
    if (stav != stavyOtisku_.end() && stav->second.otisk == nacteny->second && stav->second.stavy == stavyOtisku())
        return true;
    return OtiskOddeleni(compartmentId) == nacteny->second;
}

} // namespace lhp::datasources
