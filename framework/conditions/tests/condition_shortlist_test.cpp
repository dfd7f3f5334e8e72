// The owner records of the short list a whole tree shares: whatever the order owners come and go in, the list
// answers as a plain list of owners from which a removal takes the first occurrence.
#include "framework/Operators.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace lhp {
namespace {

void expectShortListMatches(const TShortList& list, const std::vector<TEntity*>& model, bool everyIndex)
{
    ASSERT_EQ(list.OwnersCount(), static_cast<int32_t>(model.size()));
    EXPECT_EQ(list.IsOwnerless(), model.empty());
    EXPECT_EQ(list.GetOwner(0), model.empty() ? nullptr : model.front());
    if (everyIndex) {
        for (std::size_t i = 0; i < model.size(); ++i) {
            EXPECT_EQ(list.GetOwner(static_cast<int>(i)), model[i]) << i;
        }
    }
}

TEST(cond_shortlist, OwnersComeAndGoInAnyOrder)
{
    std::vector<std::unique_ptr<TOwnerEntity>> owners;
    for (int i = 0; i < 40; ++i) owners.push_back(std::make_unique<TOwnerEntity>());
    // Removals mostly in the order of adding (as a tree is freed) with the first owner kept to the end, now and
    // then one or two skipped and removed later, owners listed twice, in some runs one from anywhere or one never
    // listed, and owners added in between.
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        TShortList list;
        std::vector<TEntity*> model;
        const auto add = [&] {
            TEntity* owner = owners[random() % owners.size()].get();
            list.AddOwner(owner);
            model.push_back(owner);
        };
        for (int i = 0; i < 30; ++i) add();
        for (int step = 0; step < 300; ++step) {
            const unsigned what = random() % 100;
            if (what < 20 || model.size() < 4) {
                add();
                continue;
            }
            TEntity* gone = model[1];
            if (what >= 70 && what < 85) {
                gone = model[2];
            } else if (what >= 85 && what < 95) {
                gone = model[random() % 3];
            } else if (what >= 95 && seed % 4 == 0) {
                gone = owners[random() % owners.size()].get();
                EXPECT_EQ(list.HasOwner(gone), std::count(model.begin(), model.end(), gone) > 0);
            }
            list.RemoveOwner(gone);
            const auto it = std::find(model.begin(), model.end(), gone);
            if (it != model.end()) model.erase(it);
            expectShortListMatches(list, model, step % 10 == 0);
        }
        while (!model.empty()) {
            TEntity* gone = model.size() > 1 ? model[1] : model[0];
            list.RemoveOwner(gone);
            model.erase(std::find(model.begin(), model.end(), gone));
            expectShortListMatches(list, model, false);
        }
    }
}

// An owner listed twice: a removal takes the first occurrence even when it was passed over before.
TEST(cond_shortlist, ARemovalTakesTheFirstOccurrence)
{
    TOwnerEntity a, b, c, d;
    const struct {
        std::vector<TEntity*> added;
        std::vector<TEntity*> removed;
        std::vector<TEntity*> left;
    } cases[] = {
        {{&a, &b, &d, &a, &c}, {&b, &a}, {&d, &a, &c}},
        {{&a, &b, &d, &a, &c}, {&b, &d, &a}, {&a, &c}},
        {{&a, &b, &c, &d, &b}, {&c, &b}, {&a, &d, &b}},
        {{&a, &a, &b, &a}, {&b, &a, &a}, {&a}},
        {{&a, &b, &c, &d}, {&d, &c, &b, &a}, {}},
    };
    for (const auto& c : cases) {
        TShortList list;
        for (TEntity* owner : c.added) list.AddOwner(owner);
        for (TEntity* owner : c.removed) list.RemoveOwner(owner);
        expectShortListMatches(list, c.left, true);
        for (TEntity* owner : c.left) list.RemoveOwner(owner);
    }
}

} // namespace
} // namespace lhp
