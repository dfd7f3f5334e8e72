#pragma once
// The options of one search in the script editor, as the find dialog sets them.
#include <cstdint>
#include <string>

namespace lhp {

enum class SearchOption : uint16_t {
    CaseSensitive = 1 << 0,
    WholeWords = 1 << 1,
    Backwards = 1 << 2,
    FromScopeStart = 1 << 3,
    SelectedOnly = 1 << 4,
    IgnoreNonSpacing = 1 << 5,
    CompressSpaces = 1 << 6,
    RegularExpression = 1 << 7,
    PromptOnReplace = 1 << 8,
    Replace = 1 << 9,
    ReplaceAll = 1 << 10,
};

struct SearchOptions {
    uint16_t bits = 0;
    bool has(SearchOption o) const { return (bits & static_cast<uint16_t>(o)) != 0; }
    void set(SearchOption o, bool on)
    {
        if (on)
            bits |= static_cast<uint16_t>(o);
        else
            bits &= static_cast<uint16_t>(~static_cast<uint16_t>(o));
    }
    bool operator==(const SearchOptions&) const = default;
};

// The pattern a search looks for. With space compression (and no regular expression) the text becomes a regular
// expression in which every run of blanks matches one or more blanks; `regex` tells whether the answer is one.
std::string searchPattern(const std::string& text, const SearchOptions& options, bool& regex);

} // namespace lhp
