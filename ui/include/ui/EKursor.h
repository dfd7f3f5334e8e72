#pragma once
// Where the cursor goes after Enter in a data-entry control, and which computations run when a value has been
// entered or a control is left, is data: a line-command script builds a tree of rule objects named "PohybKurzoru"
// in the world's object model, and the bound controls ask the routines below by their own key.
//
// A rule's condition is evaluated on a fresh row presenter over the loaded forest unit; an action is the name of a
// Boolean published property of that presenter whose setter performs a command.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/Elements.h"

namespace lhp {

// The rule set; its children are entries named by control keys, each holding its rules in the order tried.
class TPohybKurzoru : public TOwnerEntity {
    NBX_CLASS(TPohybKurzoru, TOwnerEntity, "EKursor")
};

// Jump rule: "condition" or "condition :: direction"; its first TOkynkoTlacitko names the target.
class TPodminkaSkoku : public TOwnerEntity {
    NBX_CLASS(TPodminkaSkoku, TOwnerEntity, "EKursor")
public:
    Text Podminka;
};

// Action rules: the element's name is the action, Podminka its condition.
class TAkcePoEntru : public TPodminkaSkoku {
    NBX_CLASS(TAkcePoEntru, TPodminkaSkoku, "EKursor")
};
class TAkcePoEntruIhned : public TPodminkaSkoku {
    NBX_CLASS(TAkcePoEntruIhned, TPodminkaSkoku, "EKursor")
};
class TAkcePoExitu : public TPodminkaSkoku {
    NBX_CLASS(TAkcePoExitu, TPodminkaSkoku, "EKursor")
};

// Target of a jump rule: its name is the target.
class TOkynkoTlacitko : public TOwnerEntity {
    NBX_CLASS(TOkynkoTlacitko, TOwnerEntity, "EKursor")
};

namespace EKursor {

inline constexpr std::string_view kRuleSetName = "PohybKurzoru";
inline constexpr std::string_view kNoRules = "PohybKurzoru=nil";
inline constexpr std::string_view kStartKey = "ProvedAkceNaPocatku";

// Makes a fresh presenter over the loaded forest unit for one evaluation or action; the caller owns it. None
// (nullptr) when there is nothing to present: conditions other than VZDY then do not hold and actions do nothing.
using PresenterFactory = std::function<TElement*()>;
// Installs the factory (an empty one: back to the default, which makes a flattened row TLHCPrezCele over the LHC of
// the object model's "TLesniCelek"; the row is never made through the class registry).
void setPresenterFactory(PresenterFactory factory);

// Runs the rule script `fileName` to its end through a line-command interpreter of its own. The script builds the
// rule set in the object model, which keeps it after the interpreter is gone; errors in the script are reported by
// the interpreter, and what the lines before the error built stays.
void NactiPohybKurzoru(const std::string& fileName);
// The jump rules' answer for a key: a target, empty, or kNoRules. Phase 0 is asked before the Enter actions run,
// phase 1 after the immediate actions.
std::string DalsiOkynko(std::string_view key, int phase);
// Run the key's actions of one class whose conditions hold; true when any ran. Condition errors propagate.
bool ProvedAkcePoEntru(std::string_view key);
bool ProvedAkcePoEntruIhned(std::string_view key, bool& repaint);
bool ProvedAkcePoExitu(std::string_view key);
bool PlatiPodminka(std::string_view condition);
void ProvedAkci(std::string_view action);
// The same, answering whether a presenter ran it (false: no presenter, or it has no such command).
bool ProvedPrikaz(std::string_view action);

// The rule set in the world's object model (none without a world, a model or the set).
TElement* RuleSet();

// Splits "target" at the first "#" into the control name (upper-cased, ASCII) and the column's property name.
struct Target {
    std::string control;
    std::string column;
};
Target SplitTarget(std::string_view target);

} // namespace EKursor

class TNebixClasses;
// Registers the rule classes in the order of their class table.
void registerCursorRuleClasses(TNebixClasses& registry);

} // namespace lhp
