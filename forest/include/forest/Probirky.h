#pragma once
// The thinning percentage of a species row from the data set's thinning table, with the sparing of valuable
// admixtures in the three variants the thinning proposals use, and the percentage at another age.
#include <cstdint>
#include <string>

namespace lhp {

class TDrevina;
class TObecnyLesniPrvek;
namespace codelists {
class TProbirkaRur;
}

namespace forest {

// How a valuable admixture's percentage is spared: divided by 3 or 2, doubled, or left.
enum class SkupinaPrimesi { tretina, polovina, dvojnasobek, zadna };
// By the code upper-cased, without blanks, cut to three characters; an unknown code is in no group.
SkupinaPrimesi skupinaPrimesi(const std::string& kod);

// Whether the table row lists the species and its condition holds (empty or "VZDY": always; otherwise evaluated on
// the given row; a condition that does not parse raises).
bool radekProbirkyPlati(codelists::TProbirkaRur& radek, TDrevina& drevina, TObecnyLesniPrvek* radekPodminky);
// The table row's percentage at the storey's age with the admixture step of variant 1, 2 or 3.
int32_t procentoZTabulky(codelists::TProbirkaRur& radek, TDrevina& drevina, int varianta);

// The percentage of the species at another age of its storey: from the thinning table when the data set says so
// (the position moves to the species' storey), else from the decree tables. Never negative; the row keeps the
// value found, negative or not, in ProcentoTVVyhled. The storey's age is put back on every exit.
int32_t ProcentoTVProVek(TDrevina& drevina, int32_t vek);

} // namespace forest
} // namespace lhp
