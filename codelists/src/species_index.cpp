#include "species_index.h"

#include "codelists/reference_tables.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace lhp::codelists {
namespace {

template <typename Value>
class KeyIndex {
public:
    // Rows are added in table order; `lastWins` decides which of equal keys stays.
    void add(std::uint32_t key, Value value, bool lastWins)
    {
        if (key == kNoKey) {
            return;
        }
        for (auto& entry : entries_) {
            if (entry.first == key) {
                if (lastWins) {
                    entry.second = value;
                }
                return;
            }
        }
        entries_.emplace_back(key, value);
    }

    void finish() { std::sort(entries_.begin(), entries_.end(), [](auto& a, auto& b) { return a.first < b.first; }); }

    const Value* find(std::uint32_t key) const
    {
        const auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
            [](const auto& entry, std::uint32_t k) { return entry.first < k; });
        return it != entries_.end() && it->first == key ? &it->second : nullptr;
    }

private:
    std::vector<std::pair<std::uint32_t, Value>> entries_;
};

struct Indexes {
    KeyIndex<CleanCodeEntry> cleanCodes;
    KeyIndex<int> growthClasses;
    KeyIndex<int> thinningRows;

    Indexes()
    {
        KeyIndex<std::uint8_t> groups;
        for (const auto& row : kSpeciesGroups) {
            groups.add(codeKey(row.code), row.group, false);
            growthClasses.add(codeKey(row.code), row.growthModelClass, false);
        }
        groups.finish();
        growthClasses.finish();

        for (const auto& row : kSpeciesNormalisation) {
            // The group table stores two-letter codes padded with one blank.
            std::string padded(row.normalised);
            if (padded.size() == 2) {
                padded += ' ';
            }
            const auto* group = groups.find(codeKey(padded));
            cleanCodes.add(codeKey(row.code), CleanCodeEntry {row.normalised, group ? *group : kGroupOutside}, true);
        }
        cleanCodes.finish();

        for (std::size_t i = 0; i < kThinningSpecies.size(); ++i) {
            thinningRows.add(codeKey(kThinningSpecies[i].code), static_cast<int>(i), false);
        }
        thinningRows.finish();
    }
};

const Indexes& indexes()
{
    static const Indexes built;
    return built;
}

} // namespace

const CleanCodeEntry* findCleanCode(std::uint32_t key) { return indexes().cleanCodes.find(key); }

int growthModelClassOf(std::uint32_t key)
{
    const int* found = indexes().growthClasses.find(key);
    return found ? *found : -1;
}

int thinningRowOf(std::uint32_t key)
{
    const int* found = indexes().thinningRows.find(key);
    return found ? *found : -1;
}

} // namespace lhp::codelists
