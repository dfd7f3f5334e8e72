#include "codelists/lescisel.h"

#include "codelists/bonita.h"
#include "codelists/mat1.h"
#include "platform/text.h"

#include <cmath>
#include <limits>

namespace lhp::Lescisel {

// Rows by species group and age; columns 1 to 16 of the absolute site index.
const std::array<std::array<uint8_t, 16>, 24> kRelativeSiteClasses{{
    {9, 9, 9, 7, 7, 6, 5, 4, 3, 3, 2, 1, 1, 1, 1, 1}, // SM, KR and codes without a group, age <= 60
    {9, 9, 9, 8, 7, 6, 5, 5, 4, 3, 2, 1, 1, 1, 1, 1}, // SM, 60 < age <= 80
    {9, 9, 9, 8, 8, 7, 6, 5, 4, 3, 2, 1, 1, 1, 1, 1}, // SM, age > 80
    {9, 9, 8, 7, 6, 5, 4, 3, 2, 1, 1, 1, 1, 1, 1, 1}, // BO, age <= 60
    {9, 9, 8, 7, 7, 6, 5, 3, 2, 1, 1, 1, 1, 1, 1, 1}, // BO, 60 < age <= 80
    {9, 9, 8, 8, 7, 6, 5, 4, 3, 1, 1, 1, 1, 1, 1, 1}, // BO, age > 80
    {9, 9, 9, 9, 7, 5, 4, 3, 2, 1, 1, 1, 1, 1, 1, 1}, // JD, age <= 50
    {9, 9, 9, 9, 8, 6, 5, 4, 3, 2, 1, 1, 1, 1, 1, 1}, // JD, age > 50
    {9, 9, 8, 7, 6, 6, 5, 4, 2, 1, 1, 1, 1, 1, 1, 1}, // MD, age <= 50
    {9, 9, 8, 7, 6, 5, 4, 3, 2, 1, 1, 1, 1, 1, 1, 1}, // MD, age > 50
    {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 4, 3}, // DG, any age
    {9, 9, 9, 8, 7, 6, 5, 4, 3, 2, 1, 1, 1, 1, 1, 1}, // BK, age <= 80
    {9, 9, 9, 8, 7, 6, 6, 5, 4, 3, 2, 1, 1, 1, 1, 1}, // BK, age > 80
    {9, 8, 7, 7, 6, 5, 4, 3, 2, 1, 1, 1, 1, 1, 1, 1}, // DB, age <= 60
    {9, 9, 8, 7, 6, 5, 5, 4, 2, 1, 1, 1, 1, 1, 1, 1}, // DB, 60 < age <= 80
    {9, 9, 8, 7, 7, 6, 5, 4, 2, 1, 1, 1, 1, 1, 1, 1}, // DB, age > 80
    {3, 3, 3, 3, 3, 3, 3, 3, 2, 2, 1, 1, 1, 1, 1, 1}, // JS, any age
    {5, 5, 5, 5, 5, 5, 4, 3, 2, 2, 1, 1, 1, 1, 1, 1}, // OL, any age
    {3, 3, 3, 3, 3, 3, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1}, // BR and the code "OS", any age
    {9, 9, 9, 8, 7, 7, 6, 1, 1, 1, 1, 1, 1, 1, 1, 1}, // AK, age <= 50
    {9, 8, 8, 7, 6, 6, 5, 4, 1, 1, 1, 1, 1, 1, 1, 1}, // AK, age > 50
    {9, 9, 9, 9, 9, 9, 9, 9, 8, 7, 6, 1, 1, 1, 1, 1}, // TP, any age
    {9, 9, 8, 7, 6, 4, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1}, // HB, age <= 50
    {9, 9, 8, 6, 5, 3, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1}, // HB, age > 50
}};

namespace {

constexpr double kConiferBark = 0.90909;
constexpr double kBroadleafBark = 0.86956;

double barkFactor(std::string_view code)
{
    return IsConifer(code) ? kConiferBark : kBroadleafBark;
}

int32_t roundedInt(double value)
{
    const double r = std::nearbyint(value);
    if (!(r == r)) return 0;
    if (r >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (r <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

int rowOf(int group, int age)
{
    switch (group) {
    case 1: return age <= 60 ? 3 : age <= 80 ? 4 : 5;
    case 3: return age <= 50 ? 6 : 7;
    case 2: return age <= 50 ? 8 : 9;
    case 12: return 10;
    case 5: return age <= 80 ? 11 : 12;
    case 4: return age <= 60 ? 13 : age <= 80 ? 14 : 15;
    case 6: return 16;
    case 8: return 17;
    case 7: return 18;
    case 11: return age <= 50 ? 19 : 20;
    case 9: return 21;
    case 10: return age <= 50 ? 22 : 23;
    default: return age <= 60 ? 0 : age <= 80 ? 1 : 2; // SM, KR and codes without a group
    }
}

std::string trimmed(std::string_view s)
{
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

} // namespace

bool IsConifer(std::string_view code)
{
    const int group = bonita::SpeciesGroupOfCode(code);
    return group < 4 || group == 12;
}

int32_t WithoutBarkInt(int32_t volume, std::string_view code)
{
    return roundedInt(volume * barkFactor(code));
}

double WithoutBark(std::string_view code, double volume)
{
    return volume * barkFactor(code);
}

int32_t WithBarkInt(int32_t volume, std::string_view code)
{
    return roundedInt(volume / barkFactor(code));
}

int RelativeSiteClassTab(std::string_view code, int age, int bonA)
{
    int group = bonita::SpeciesGroupOfCode(code);
    if (group == 13 || group == 14) group = 0;
    if (trimmed(code) == "OS") group = 7;
    const int column = (bonA - 8) / 2;
    if (column < 1 || column > 16) return 0;
    return kRelativeSiteClasses[static_cast<size_t>(rowOf(group, age))][static_cast<size_t>(column - 1)];
}

int32_t CategoryCodeToInt(std::string_view code)
{
    const std::string upper = text::toUpper(code);
    int32_t value = mat1::DigitsToInt(std::string_view(upper).substr(0, 2)) * 10;
    if (upper.size() == 3) value += static_cast<unsigned char>(upper[2]) - 64;
    return value;
}

void ProtectedAreaOfKind(int kind, std::string& abbreviation, int& zone)
{
    zone = 0;
    abbreviation.clear();
    if (kind >= 1 && kind <= 4) {
        abbreviation = "NP";
        zone = kind - 1;
    } else if (kind >= 5 && kind <= 8) {
        abbreviation = "CHKO";
        zone = kind - 5;
    } else {
        switch (kind) {
        case 10: abbreviation = "NPR"; break;
        case 11: abbreviation = "PR"; break;
        case 12: abbreviation = "NPP"; break;
        case 13: abbreviation = "PP"; break;
        case 55: abbreviation = "EVL"; break;
        case 56: abbreviation = "PO"; break;
        case 57: abbreviation = "SCHU"; break;
        default: break;
        }
    }
}

int KindOfProtectedArea(std::string_view abbreviation)
{
    const std::string key = mat1::RemoveBlanks(text::toUpper(abbreviation));
    if (key.empty()) return 0;
    struct Kind {
        std::string_view name;
        int kind;
    };
    static constexpr Kind kKinds[] = {{"NP", 1}, {"NP_Z", 2}, {"CHKO", 5}, {"CHKO_Z", 6}, {"NPR", 10}, {"PR", 11},
        {"NPP", 12}, {"PP", 13}, {"EVL", 55}, {"PO", 56}, {"SCHU", 57}};
    for (const Kind& k : kKinds)
        if (k.name == key) return k.kind;
    return 999;
}

} // namespace lhp::Lescisel
