#pragma once
// The stand group's texts: the note, the NMD and the DTO reason joined into its one text, the limit of their
// length, and the pick lists moved between a set of text elements and a combo's items.
#include <string>
#include <string_view>
#include <vector>

namespace lhp {

class TLesniMnozina;

// The most bytes the three texts may have together.
inline constexpr std::size_t kMaxDelkaTextuSkupiny = 1019;

// The note; a non-empty NMD after the note without its outer blanks and " NMD:"; a non-empty DTO after that
// without its outer blanks and " DTO:".
std::string SpojTextySkupiny(const std::string& poznamka, const std::string& nmd, const std::string& dto);

// The property's text of every element of the set, in set order (the items a combo appends).
std::vector<std::string> ZMnozinyDoComba(TLesniMnozina& set, std::string_view property);
// Frees the set's elements and makes one element per item with the property set to the item; an item the
// property refuses is reported ("Chyba v ZCombaDoMnoziny.") and its element stays all the same.
void ZCombaDoMnoziny(const std::vector<std::string>& items, TLesniMnozina& set, std::string_view property);

} // namespace lhp
