#include "scripting/editor/SearchOptions.h"

#include <cstring>

namespace lhp {

std::string searchPattern(const std::string& text, const SearchOptions& options, bool& regex)
{
    regex = options.has(SearchOption::RegularExpression);
    if (regex || !options.has(SearchOption::CompressSpaces)) return text;
    // With CompressSpaces the text becomes a regular expression. Each run of blanks or tabs
    // matches [ \t]+ and metacharacters are escaped, so "a  b.c" becomes a[ \t]+b\.c.
    regex = true;
    std::string pattern;
    bool inBlanks = false;
    for (char c : text) {
        if (c == ' ' || c == '\t') {
            if (!inBlanks) pattern += "[ \\t]+";
            inBlanks = true;
            continue;
        }
        inBlanks = false;
        // The NUL test is needed because strchr also finds the string's terminator.
        if (std::strchr("\\^$.|?*+()[]{}", c) && c != '\0') pattern += '\\';
        pattern += c;
    }
    return pattern;
}

} // namespace lhp
