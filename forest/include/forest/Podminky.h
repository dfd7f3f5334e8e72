#pragma once
// Conditions of the regional-plan rows, the special management-set rules and the thinning table, evaluated on a
// flattened row over a unit. One pass of a computation parses each text once; a text that did not parse raises the
// same error again at every later use within the pass.
#include <exception>
#include <map>
#include <memory>
#include <string>

namespace lhp {

class TCondition;
class TLHC;
class TObecnyLesniPrvek;

namespace forest {

// One pass: the outermost one made on the stack is the one in force; nested ones share it.
class PruchodPodminek {
public:
    PruchodPodminek();
    ~PruchodPodminek();
    PruchodPodminek(const PruchodPodminek&) = delete;
    PruchodPodminek& operator=(const PruchodPodminek&) = delete;

    // The parsed condition of the text, parsed on its first use in the pass; the parse error again otherwise.
    static TCondition* podminka(const std::string& text);

    struct Obsah;

private:
    std::unique_ptr<Obsah> vlastni_;
};

// Whether the condition holds on a fresh flattened row over the unit (which sees the unit's current position);
// false without a unit. The row is freed before the answer returns.
bool platiNaRadkuCelku(const std::string& text, TLHC* lhc);
// The same on a given element (a row a command was written to).
bool platiNaPrvku(const std::string& text, TObecnyLesniPrvek* prvek);

} // namespace forest
} // namespace lhp
