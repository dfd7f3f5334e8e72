#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/E_Class.h"
#include "framework/Elements.h"

using namespace lhp;

namespace {

// Look-ups by name compare the name NameText gives without copying it; a class that works its name out another
// way and forgets to say so would be found under a wrong name.
TEST(NameText, EveryFrameworkClassAnswersItsOwnNameOrNone)
{
    TNebixClasses registry;
    registerFrameworkClasses(registry);
    int checked = 0;
    for (int i = 0; i < registry.Count(); ++i) {
        const ClassInfo* cls = static_cast<TNebixClass*>(registry.GetElement(i))->ElementClass();
        if (!cls || !cls->canCreate()) continue;
        std::unique_ptr<TPersistent> object(cls->create());
        auto* element = as<TElement>(object.get());
        if (!element) continue;
        for (const char* name : {"", "Jmeno Prvku"}) {
            if (*name) element->SetName(name);
            if (const auto text = element->NameText()) {
                EXPECT_EQ(std::string(*text), element->GetName()) << cls->name() << " named \"" << name << "\"";
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 20);
}

} // namespace
