/*
 * Builds the text form of published properties for golden-file tests and compares it with a
 * checked-in list. The registry overload orders the registry's classes by ID and passes them to
 * the class-list overload, which writes one line per property using storedText and accessText.
 * readGoldenLines filters the golden file, and describeDifferences reports where the two lists
 * disagree.
 */
#include "framework_testsupport/golden.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "framework/E_Class.h"

namespace lhp::test {

namespace {

std::string storedText(const PropInfo& p)
{
    // The suffix marks a property written even when its value is zero, for example "always+0".
    const std::string zero = p.writtenWhenZero ? "+0" : "";
    switch (p.stored) {
    case StoredSpec::never:
        return "never" + zero;
    case StoredSpec::always:
        return "always" + zero;
    default:
        return "dynamic" + zero;
    }
}

std::string accessText(const PropInfo& p)
{
    // Gives "rw", "r" or "w", or an empty field when the property can be neither read nor written.
    return std::string(p.canRead() ? "r" : "") + (p.canWrite() ? "w" : "");
}

} // namespace

std::vector<std::string> propertyLines(TNebixClasses& registry)
{
    // The vector is indexed by class ID, so the IDs must run from 0 to Count()-1 with each used
    // once; the classes are then listed in ID order, not in element order.
    std::vector<TNebixClass*> entries(static_cast<std::size_t>(registry.Count()));
    for (int i = 0; i < registry.Count(); ++i) {
        auto* e = static_cast<TNebixClass*>(registry.GetElement(i));
        entries[static_cast<std::size_t>(e->ID)] = e;
    }
    std::vector<const ClassInfo*> classes;
    for (TNebixClass* e : entries) classes.push_back(e->ElementClass());
    return propertyLines(classes);
}

std::vector<std::string> propertyLines(const std::vector<const ClassInfo*>& classes)
{
    std::vector<std::string> lines;
    for (const ClassInfo* cls : classes) {
        const auto& props = cls->props();
        for (std::size_t i = 0; i < props.size(); ++i) {
            const PropInfo& p = props[i];
            lines.push_back(std::string(cls->name()) + " " + std::to_string(i) + " " + p.name + " " +
                            std::to_string(static_cast<int>(p.kind)) + " " + storedText(p) + " " + accessText(p));
        }
    }
    return lines;
}

void appendPropertyLines(const ClassInfo& cls, std::vector<std::string>& lines)
{
    // Reuses the list overload with a one-class vector, so the appended lines have exactly the
    // same format and indices starting at 0.
    const auto own = propertyLines(std::vector<const ClassInfo*>{&cls});
    lines.insert(lines.end(), own.begin(), own.end());
}

std::vector<std::string> readGoldenLines(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::vector<std::string> lines;
    // Only a "#" in the first column marks a comment, and a line of spaces is kept. A file that
    // cannot be opened gives an empty list.
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    return lines;
}

std::string describeDifferences(const std::vector<std::string>& actual, const std::vector<std::string>& golden)
{
    std::ostringstream diff;
    const std::size_t n = std::max(actual.size(), golden.size());
    int shown = 0;
    for (std::size_t i = 0; i < n && shown < 20; ++i) {
        const std::string a = i < actual.size() ? actual[i] : "<none>";
        const std::string g = i < golden.size() ? golden[i] : "<none>";
        if (a != g) {
            diff << "line " << i + 1 << ": expected \"" << g << "\", built \"" << a << "\"\n";
            ++shown;
        }
    }
    return diff.str();
}

} // namespace lhp::test
