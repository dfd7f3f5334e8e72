#include "codelists/bonita.h"

#include "codelists/mat1.h"
#include "codelists/reference_tables.h"
#include "species_index.h"

#include <cmath>
#include <stdexcept>

namespace lhp::bonita {

using codelists::kGroupOutside;
using codelists::kGroupShrubs;

namespace {

// A short code: at most its first three characters.
std::string_view shortCode(std::string_view code) { return code.substr(0, 3); }

char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The cleaned code (a-z raised, blanks removed) of a code of any length.
const codelists::CleanCodeEntry* cleanCodeEntry(std::string_view code)
{
    char buffer[3];
    std::size_t length = 0;
    for (char c : code) {
        if (c == ' ') {
            continue;
        }
        if (length == 3) {
            return nullptr; // longer than any table code
        }
        buffer[length++] = upperAscii(c);
    }
    return codelists::findCleanCode(codelists::codeKey(std::string_view(buffer, length)));
}

// Sum of coefficient[i] * S^(5 - i), the powers through PowerN.
double polynomial(const std::array<double, 6>& k, double s)
{
    using mat1::PowerN;
    return k[0] * PowerN(s, 5) + k[1] * PowerN(s, 4) + k[2] * PowerN(s, 3) + k[3] * PowerN(s, 2) + k[4] * s + k[5];
}

} // namespace

std::string NormaliseSpeciesCode(std::string_view code)
{
    const auto* entry = cleanCodeEntry(code);
    return entry ? std::string(entry->normalised) : std::string();
}

std::uint8_t SpeciesGroupOfCode(std::string_view code)
{
    const auto* entry = cleanCodeEntry(shortCode(code));
    return entry ? entry->group : kGroupOutside;
}

std::uint8_t GrowthModelClassOfCode(std::string_view code)
{
    if (code.size() > 3) {
        return 4;
    }
    char buffer[3];
    for (std::size_t i = 0; i < code.size(); ++i) {
        buffer[i] = upperAscii(code[i]);
    }
    std::size_t length = code.size();
    if (length == 2) {
        buffer[length++] = ' ';
    }
    const int found = codelists::growthModelClassOf(codelists::codeKey(std::string_view(buffer, length)));
    return found < 0 ? 4 : static_cast<std::uint8_t>(found);
}

std::uint8_t GroupOfGrowthModelClass(std::uint8_t growthModelClass)
{
    switch (growthModelClass & 0x7F) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 5;
    case 3: return 4;
    case 4: return kGroupOutside;
    default:
        throw std::logic_error("chybny prevod dreviny_rm " + std::to_string(growthModelClass & 0x7F));
    }
}

void GroupAbbreviation(std::uint8_t group, std::string& abbreviation)
{
    const unsigned g = group & 0x7F;
    if (g < codelists::kGroupAbbreviations.size()) {
        abbreviation = std::string(codelists::kGroupAbbreviations[g]);
    }
}

int TargetHsFromHs(int code) { return (code % 1000) / 10; }

int SiteIndexOfStand(std::string_view code, int age, int height, double& best)
{
    const std::uint8_t group = SpeciesGroupOfCode(code);
    if (group >= kGroupShrubs || age <= 7) {
        return 0;
    }
    const auto& curve = codelists::kGrowthCurves[group];
    int result = 0;
    best = 1e20;
    for (int s = curve.lowest; s <= curve.highest; s += 2) {
        const double a = polynomial(curve.a, s);
        const double b = polynomial(curve.b, s);
        const double c = polynomial(curve.c, s);
        const double h100 = a * mat1::PowerN(1 - std::exp(-100 * b), 1 / c);
        const double k = s * a / h100;
        const double h = k * mat1::PowerN(1 - std::exp(-b * age), 1 / c);
        const double difference = std::fabs(h - height);
        if (difference < best) {
            best = difference;
            result = s;
        }
    }
    return result;
}

double RelativeSiteClass(std::uint8_t group, double siteIndex)
{
    const unsigned g = group & 0x7F;
    const double base = g < codelists::kSiteClassBases.size() ? codelists::kSiteClassBases[g] : 0.0;
    const double relative = (base - siteIndex) / 2;
    if (relative > 9) {
        return 9;
    }
    return relative >= 1 ? relative : 1; // also a NaN site index gives 1
}

double AbsoluteSiteIndex(std::uint8_t group, double relativeClass)
{
    if (group >= kGroupShrubs) {
        return 0;
    }
    return codelists::kSiteClassBases[group] - 2 * relativeClass;
}

} // namespace lhp::bonita
