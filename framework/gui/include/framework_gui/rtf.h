#pragma once
// The text viewer's own minimal RTF: the writer puts coloured lines into a Windows-1250 document; the reader takes
// back what the writer produces and the plain text runs of other RTF files (unknown control words are ignored,
// "{\*...}" destinations and the font, style and info tables are skipped).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lhp::rtf {

struct Run {
    std::string text;  // CP1250
    uint32_t rgb = 0;  // 0xRRGGBB
    bool operator==(const Run&) const = default;
};
using Line = std::vector<Run>;

std::string write(const std::vector<Line>& lines, std::string_view fontName = "Courier New");
std::vector<Line> read(std::string_view document);

} // namespace lhp::rtf
