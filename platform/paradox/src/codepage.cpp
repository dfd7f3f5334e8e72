#include "codepage.h"

#include "paradox/paradox.h"

namespace lhp::paradox::detail {

bool codePageTables(uint16_t codePage, CodePageTables& out)
{
    switch (codePage) {
    case 1250:
        out = {};
        return true;
    case 852:
        out = {kCp852ToCp1250, kCp1250ToCp852};
        return true;
    case 1252:
        out = {kCp1252ToCp1250, kCp1250ToCp1252};
        return true;
    default:
        return false;
    }
}

}  // namespace lhp::paradox::detail

namespace lhp::paradox {

std::string cp1250ToCp852(std::string_view text, char replacement)
{
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        const uint16_t v = detail::kCp1250ToCp852[c];
        out += v == detail::kNoEquivalent ? replacement : static_cast<char>(v);
    }
    return out;
}

}  // namespace lhp::paradox
