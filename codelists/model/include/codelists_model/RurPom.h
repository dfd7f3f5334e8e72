#pragma once
// The management sets written as the box-drawn text table RUR.POM, for DOS-era readers: code page 852 throughout.
#include <string>

namespace lhp::codelists {

class TCiselNebix;

namespace URur {

// The three tables of RUR.POM from the unit's code lists (measures per management set, the overview with its
// column heads, the species and categories of the overview's rows), CRLF line ends, cell texts converted from
// CP1250. A nil set prints as an empty one.
std::string RurPomText(const TCiselNebix& lists);

// Replaces "<folder>\RUR.POM" by RurPomText through a temporary file; on any failure shows
// " RUR.POM ponechán původní." and the earlier file stays as it was.
void WriteRurPom(const TCiselNebix& lists, const std::string& folder);

} // namespace URur
} // namespace lhp::codelists
