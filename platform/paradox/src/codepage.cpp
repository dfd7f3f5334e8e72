#include "codepage.h"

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
