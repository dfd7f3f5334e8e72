/*
 * Installs a fresh TWCSWorld as the global WCSWorld for one test and puts the previous one back on
 * destruction. Meanwhile EKursor builds a TCountingPresenter whenever it needs a presenter. The
 * counters are static, so each CursorWorld resets them, and tests read them after their EKursor
 * calls. Rules are added on demand: rules() creates the rule set in the object model on first use,
 * key() finds or appends a named entry, and rule() appends a condition element with an optional
 * target child.
 */
#pragma once
// A world whose object model holds a cursor rule set built by the test, and a presenter whose Boolean command
// properties count their calls.
#include <memory>
#include <string>

#include "framework/World.h"
#include "ui/EKursor.h"

namespace lhp::test {

// The counters are static so every presenter the factory makes shares them. ZAKM reads and writes
// the shared value that tests set.
class TCountingPresenter : public TOwnerElement {
    NBX_CLASS(TCountingPresenter, TOwnerElement, "Tests")
public:
    static inline int zakm = 0;
    static inline int doplnMzdCalls = 0;
    static inline int vypoctiCalls = 0;
    int32_t GetZAKM() const { return zakm; }
    void SetZAKM(int32_t v) { zakm = v; }
    bool GetDoplnMZD() const { return false; }
    // Only a write of true counts as a call, and the getter always reports false.
    void SetDoplnMZD(bool v)
    {
        if (v) ++doplnMzdCalls;
    }
    bool GetVypoctiZakmeneni() const { return false; }
    void SetVypoctiZakmeneni(bool v)
    {
        if (v) ++vypoctiCalls;
    }
};

class CursorWorld {
public:
    CursorWorld()
    {
        previous_ = WCSWorld;
        world_ = std::make_unique<TWCSWorld>();
        WCSWorld = world_.get();
        TCountingPresenter::zakm = 0;
        TCountingPresenter::doplnMzdCalls = 0;
        TCountingPresenter::vypoctiCalls = 0;
        // Returns a new presenter on each call. The tests compare live object counts to see that
        // EKursor frees each one.
        EKursor::setPresenterFactory([] { return new TCountingPresenter; });
    }
    ~CursorWorld()
    {
        // The factory is cleared first, then the world is destroyed, and the previous world
        // pointer is restored last.
        EKursor::setPresenterFactory({});
        world_.reset();
        WCSWorld = previous_;
    }
    CursorWorld(const CursorWorld&) = delete;
    CursorWorld& operator=(const CursorWorld&) = delete;

    TPohybKurzoru* rules()
    {
        // Created once per fixture, named PohybKurzoru and added to the object model.
        if (!rules_) {
            rules_ = new TPohybKurzoru;
            rules_->SetName("PohybKurzoru");
            world_->ObjectModel()->NextElement(rules_);
        }
        return rules_;
    }
    TOwnerEntity* key(const std::string& name)
    {
        // Reuses an existing entry of that name so several rules can share one key.
        if (auto* found = dynamic_cast<TOwnerEntity*>(rules()->FindElementByName(name))) return found;
        auto* entry = new TOwnerEntity;
        entry->SetName(name);
        rules()->NextElement(entry);
        return entry;
    }
    // A jump rule with its target (none: no target element).
    template <class Rule = TPodminkaSkoku>
    Rule* rule(const std::string& keyName, const std::string& name, const std::string& podminka,
               const char* target = nullptr)
    {
        auto* r = new Rule;
        r->SetName(name);
        r->Podminka = podminka;
        key(keyName)->NextElement(r);
        // The target is a TOkynkoTlacitko child whose name is the target text.
        if (target) {
            auto* t = new TOkynkoTlacitko;
            t->SetName(target);
            r->NextElement(t);
        }
        return r;
    }
    TWCSWorld* world() const { return world_.get(); }

private:
    TWCSWorld* previous_ = nullptr;
    std::unique_ptr<TWCSWorld> world_;
    TPohybKurzoru* rules_ = nullptr;
};

} // namespace lhp::test
