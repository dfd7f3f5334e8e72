#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "scripting/qel/QelDebug.h"
#include "scripting/qel/QelVariables.h"

using namespace lhp;

namespace {

std::string storedText(const PropInfo& p)
{
    switch (p.stored) {
    case StoredSpec::never:
        return "never";
    case StoredSpec::always:
        return "always";
    default:
        return "dynamic";
    }
}

// One line per property of every Qel class that publishes one (none is registered), in property-index order.
std::vector<std::string> actualLines()
{
    const ClassInfo* classes[] = {
        &TVarInfo::staticClassInfo(),         &TQelProc::staticClassInfo(),
        &TQelProgram::staticClassInfo(),      &TNormalVariable::staticClassInfo(),
        &TPropVariable::staticClassInfo(),    &TElementOperator::staticClassInfo(),
        &TElementByNumberOperator::staticClassInfo(), &TToolInputInfo::staticClassInfo(),
        &TLineMessage::staticClassInfo(),     &TErrorMessage::staticClassInfo(),
    };
    std::vector<std::string> lines;
    for (const ClassInfo* cls : classes) {
        const auto& props = cls->props();
        for (std::size_t i = 0; i < props.size(); ++i) {
            const PropInfo& p = props[i];
            lines.push_back(std::string(cls->name()) + " " + std::to_string(i) + " " + p.name + " " +
                            std::to_string(static_cast<int>(p.kind)) + " " + storedText(p) + " " +
                            (p.canRead() ? "r" : "") + (p.canWrite() ? "w" : ""));
        }
    }
    return lines;
}

std::vector<std::string> goldenLines()
{
    const auto path = std::filesystem::path(LHP_QEL_GOLDEN_DIR) / "properties.txt";
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << "cannot open " << path;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#') {
            lines.push_back(line);
        }
    }
    return lines;
}

} // namespace

TEST(qel_golden, PublishedPropertiesMatchTheCheckedInList)
{
    const auto actual = actualLines();
    const auto golden = goldenLines();
    std::ostringstream diff;
    const std::size_t n = std::max(actual.size(), golden.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::string a = i < actual.size() ? actual[i] : "<none>";
        const std::string g = i < golden.size() ? golden[i] : "<none>";
        if (a != g) {
            diff << "line " << i + 1 << ": expected \"" << g << "\", built \"" << a << "\"\n";
        }
    }
    EXPECT_TRUE(diff.str().empty()) << diff.str();
}
