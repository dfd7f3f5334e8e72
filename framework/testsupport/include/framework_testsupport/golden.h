#pragma once
// The checked-in lists of published properties: one line per property of every class a registry holds, in
// registration order, compared with a golden file.
#include <filesystem>
#include <string>
#include <vector>

namespace lhp {
class ClassInfo;
class TNebixClasses;
}

namespace lhp::test {

// "<class> <index> <name> <kind> <stored never/always/dynamic> <access r/w/rw>" for every property of every entry.
std::vector<std::string> propertyLines(TNebixClasses& registry);
// The same lines for classes that are not registered, in the order given.
std::vector<std::string> propertyLines(const std::vector<const ClassInfo*>& classes);
// The lines of one class, registered or not, appended to a list.
void appendPropertyLines(const ClassInfo& cls, std::vector<std::string>& lines);
// The golden file's lines without blank lines and "#" comments.
std::vector<std::string> readGoldenLines(const std::filesystem::path& file);
// The first differing lines (at most 20) as a readable report; empty when both lists agree.
std::string describeDifferences(const std::vector<std::string>& actual, const std::vector<std::string>& golden);

} // namespace lhp::test
