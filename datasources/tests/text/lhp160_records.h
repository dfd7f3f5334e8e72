#pragma once
// Text records made for the tests: fields placed by number into a 160-character line, description records of
// nine texts, and the part files of a unit written into a folder.
#include "datasources_text/UnivStareLHP.h"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace lhp::test {

using PoleHodnota = std::pair<int, std::string_view>;

// A 160-character record of blanks with the given fields, each cut or padded with blanks to its width.
inline std::string zaznamLHP160(std::initializer_list<PoleHodnota> fields)
{
    std::string line(160, ' ');
    for (const auto& [n, value] : fields) {
        const datasources::PoleLHP pole = datasources::kPoleLHP160[static_cast<size_t>(n - 1)];
        std::string v(value.substr(0, static_cast<size_t>(pole.delka)));
        v.resize(static_cast<size_t>(pole.delka), ' ');
        line.replace(static_cast<size_t>(pole.start - 1), v.size(), v);
    }
    return line;
}

// A species record of unit 12345: compartment, sub-compartment, owner (D10 and D31), group and species; the
// further fields override.
inline std::string drevinaLHP160(std::string_view odd, std::string_view dil, std::string_view d10, std::string_view d31,
                                 std::string_view psk, std::string_view dr, std::initializer_list<PoleHodnota> more = {})
{
    std::string line = zaznamLHP160({{1, "Celek"}, {2, "0"}, {3, "12"}, {4, "34"}, {5, "5"}, {6, "01"}, {7, odd},
                                     {8, dil}, {9, "10"}, {10, d10}, {13, "2"}, {14, "A"}, {16, psk}, {17, "0250"},
                                     {18, "080"}, {19, "123"}, {20, "12010"}, {21, "3K1"}, {22, "09"}, {23, dr},
                                     {24, "060"}, {25, "0150"}, {26, "25"}, {27, "30"}, {28, "28"}, {30, "0350"},
                                     {31, d31}, {32, "00525"}, {38, "03"}, {46, "2"}, {59, "1"}, {60, "05"},
                                     {61, "0"}, {62, "1"}, {64, "02"}});
    for (const auto& [n, value] : more) {
        const datasources::PoleLHP pole = datasources::kPoleLHP160[static_cast<size_t>(n - 1)];
        std::string v(value.substr(0, static_cast<size_t>(pole.delka)));
        v.resize(static_cast<size_t>(pole.delka), ' ');
        line.replace(static_cast<size_t>(pole.start - 1), v.size(), v);
    }
    return line;
}

// One description record: text 1 to 9, each a length byte and 88 bytes.
inline std::string popisLHP160(const std::array<std::string_view, 9>& texts, int lengthOfFirst = -1)
{
    std::string record;
    for (size_t i = 0; i < texts.size(); ++i) {
        std::string t(texts[i].substr(0, 88));
        const int length = (i == 0 && lengthOfFirst >= 0) ? lengthOfFirst : static_cast<int>(t.size());
        record += static_cast<char>(static_cast<unsigned char>(length));
        t.resize(88, '.');
        record += t;
    }
    return record;
}

inline std::string radky(std::initializer_list<std::string> lines)
{
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}

} // namespace lhp::test
