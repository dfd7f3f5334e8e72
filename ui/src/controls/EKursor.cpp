/*
 * Evaluates the cursor-movement rules that the object model holds under kRuleSetName. Each entry
 * is found by a control's key and holds rules whose class says when they apply. DalsiOkynko picks
 * the target of the first holding jump rule for a phase. The action runners, for each holding rule
 * of their class, set the presenter's boolean property named by the rule. Conditions and actions
 * both work on a presenter made per call by a settable factory, by default a flattened row over
 * the loaded forest unit's LHC, and freed afterwards unless something owns it. The rule classes
 * are registered so the script run by NactiPohybKurzoru can build them.
 */
#include "ui/EKursor.h"

#include "datasources_unit/LesniCelek.h"
#include "forest/LHCPrezCele.h"
#include "framework/Conditions.h"
#include "framework/E_Class.h"
#include "framework/World.h"
#include "framework/reflect_builder.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "platform/text.h"
#include "scripting/CommandLine.h"

namespace lhp {

using namespace lhp::literals;

namespace {

// Empty until setPresenterFactory is called, and then defaultPresenter is used.
EKursor::PresenterFactory& presenterFactory()
{
    static EKursor::PresenterFactory factory;
    return factory;
}

std::string withoutBlanks(std::string_view s)
{
    std::string out;
    for (char c : s)
        if (c != ' ') out += c;
    return out;
}

// "Akce%%" gives "Akce".
std::string withoutTrailingPercent(std::string_view s)
{
    while (!s.empty() && s.back() == '%') s.remove_suffix(1);
    return std::string(s);
}

// " vzdy " and "VZDY" both match, and they hold without building a condition or a presenter, so
// even with no unit loaded.
bool isAlways(std::string_view condition) { return text::toUpperAscii(withoutBlanks(condition)) == "VZDY"; }

// The default presenter: a flattened row over the LHC of the object model's loaded forest unit. Until there is one
// there is nothing to present.
TElement* defaultPresenter()
{
    if (!WCSWorld) return nullptr;
    TObjectModel* model = WCSWorld->ObjectModel();
    if (!model) return nullptr;
    auto* celek = as<datasources::TLesniCelek>(model->FindElementByName("TLesniCelek"));
    if (!celek) return nullptr;
    return new TLHCPrezCele(celek->GetLHC());
}

// A presenter for one evaluation or action, freed at the end of the scope unless something took ownership of it
// meanwhile (then its owners decide).
class PresenterScope {
public:
    // element_ may stay null when there is no world, model or forest unit.
    PresenterScope()
    {
        const auto& factory = presenterFactory();
        element_ = factory ? factory() : defaultPresenter();
    }
    ~PresenterScope()
    {
        if (element_ && element_->OwnersCount() == 0) destroy(element_);
    }
    PresenterScope(const PresenterScope&) = delete;
    PresenterScope& operator=(const PresenterScope&) = delete;
    TElement* get() const { return element_; }

private:
    TElement* element_ = nullptr;
};

TEntity* entryFor(std::string_view key)
{
    auto* rules = dynamic_cast<TEntity*>(EKursor::RuleSet());
    if (!rules) return nullptr;
    return dynamic_cast<TEntity*>(rules->FindElementByName(key));
}

// Runs only the rules whose class is exactly cls, since class infos are compared by address and
// subclasses do not match. The result says whether any action ran. repaint is set when a rule
// named ObnovObrazovku ran; case, blanks and trailing '%' are ignored in that name.
bool runActionsOf(std::string_view key, const ClassInfo& cls, bool* repaint)
{
    bool ran = false;
    TEntity* entry = entryFor(key);
    if (!entry || !entry->Items()) return false;
    // A copy: an action may change the rule tree (a script replacing it takes effect on the next call).
    std::vector<WeakRef<TElement>> rules;
    for (TElement* e : *entry->Items()) rules.emplace_back(e);
    for (const auto& ref : rules) {
        // A rule freed by an earlier action yields null through its weak reference and is skipped.
        auto* rule = dynamic_cast<TPodminkaSkoku*>(ref.get());
        if (!rule || &rule->classInfo() != &cls) continue;
        // Copied because the action may free the rule, and the name is still needed for the
        // repaint check.
        const std::string name = rule->GetName();
        if (!EKursor::PlatiPodminka(rule->Podminka)) continue;
        EKursor::ProvedAkci(name);
        ran = true;
        if (repaint && text::toLowerAscii(withoutBlanks(withoutTrailingPercent(name))) == "obnovobrazovku")
            *repaint = true;
    }
    return ran;
}

} // namespace

namespace EKursor {

void setPresenterFactory(PresenterFactory factory) { presenterFactory() = std::move(factory); }
void NactiPohybKurzoru(const std::string& fileName)
{
    TCommandLine interpreter;
    interpreter.SetFileName(fileName);
    interpreter.Execute();
}

TElement* RuleSet()
{
    if (!WCSWorld) return nullptr;
    TObjectModel* model = WCSWorld->ObjectModel();
    return model ? model->FindElementByName(kRuleSetName) : nullptr;
}

// Returns kNoRules when the key has no entry, and an empty target when the entry has no rules or
// none holds. Each rule's Podminka reads "condition::direction". The action rule classes are
// skipped.
std::string DalsiOkynko(std::string_view key, int phase)
{
    TEntity* entry = entryFor(key);
    if (!entry) return std::string(kNoRules);
    if (!entry->Items()) return {};
    for (TElement* e : *entry->Items()) {
        auto* rule = dynamic_cast<TPodminkaSkoku*>(e);
        if (!rule || rule->Is<TAkcePoEntru>() || rule->Is<TAkcePoEntruIhned>() || rule->Is<TAkcePoExitu>())
            continue;
        const std::string& text = rule->Podminka;
        const auto sep = text.find("::");
        const std::string condition = text.substr(0, sep);
        const std::string direction =
            sep == std::string::npos ? std::string() : text::toUpperAscii(withoutBlanks(text.substr(sep + 2)));
        const bool forward = direction == "NAPRED";
        // The first jump rule whose direction does not fit the phase ends the search without a
        // target. Phase 0 wants NAPRED rules, and every other phase wants the rest.
        if ((phase == 0) != forward) return {};
        bool holds = false;
        try {
            holds = PlatiPodminka(condition);
        } catch (const std::exception&) {
            notifier().showMessage(MessageKind::Information,
                                   std::string("Nedokážu vyhodnotit podminku \""_cz) + condition + "\".");
            return {};
        }
        if (!holds) continue;
        // A holding rule without a target answers an empty target.
        auto* target = rule->FindElementByClass<TOkynkoTlacitko>();
        return target ? target->GetName() : std::string();
    }
    return {};
}

bool ProvedAkcePoEntru(std::string_view key)
{
    return runActionsOf(key, TAkcePoEntru::staticClassInfo(), nullptr);
}

bool ProvedAkcePoEntruIhned(std::string_view key, bool& repaint)
{
    repaint = false;
    return runActionsOf(key, TAkcePoEntruIhned::staticClassInfo(), &repaint);
}

bool ProvedAkcePoExitu(std::string_view key)
{
    return runActionsOf(key, TAkcePoExitu::staticClassInfo(), nullptr);
}

bool PlatiPodminka(std::string_view condition)
{
    if (isAlways(condition)) return true;
    auto built = U_Podmin::CreateCondition(condition);
    // The condition is built before the presenter is made. The presenter is freed on return unless
    // owned.
    PresenterScope presenter;
    // Without a loaded unit there is nothing to test a condition on.
    if (!presenter.get()) return false;
    return U_Podmin::ConditionHolds(presenter.get(), built.get());
}

void ProvedAkci(std::string_view action) { (void)ProvedPrikaz(action); }

// Returns false when there is no presenter or it lacks the property. Any effect comes from setting
// the property, since the presenter is usually freed right after.
bool ProvedPrikaz(std::string_view action)
{
    const std::string name = withoutTrailingPercent(action);
    PresenterScope presenter;
    if (!presenter.get() || !presenter.get()->HasProperty(name)) return false;
    presenter.get()->SetPropertyBool(name, true);
    return true;
}

// "grid#Plocha" gives control "GRID" and column "Plocha". Only the control is uppercased, and
// without '#' the column stays empty.
Target SplitTarget(std::string_view target)
{
    const auto hash = target.find('#');
    Target out;
    out.control = text::toUpperAscii(target.substr(0, hash));
    if (hash != std::string_view::npos) out.column = std::string(target.substr(hash + 1));
    return out;
}

} // namespace EKursor

NBX_PROPERTIES(TPohybKurzoru, p) {}
// Podminka is the only persisted field among the rule classes.
NBX_PROPERTIES(TPodminkaSkoku, p) { p.field("Podminka", &TPodminkaSkoku::Podminka); }
NBX_PROPERTIES(TAkcePoEntru, p) {}
NBX_PROPERTIES(TAkcePoEntruIhned, p) {}
NBX_PROPERTIES(TAkcePoExitu, p) {}
NBX_PROPERTIES(TOkynkoTlacitko, p) {}

// The order in the list is the registration order.
void registerCursorRuleClasses(TNebixClasses& registry)
{
    for (const ClassInfo* cls :
         {&TPohybKurzoru::staticClassInfo(), &TPodminkaSkoku::staticClassInfo(), &TAkcePoEntru::staticClassInfo(),
          &TAkcePoEntruIhned::staticClassInfo(), &TAkcePoExitu::staticClassInfo(),
          &TOkynkoTlacitko::staticClassInfo()})
        registry.AddClass(cls);
}

} // namespace lhp
