// The owner records of the short list a whole tree shares: whatever the order owners come and go in, the list
// answers as a plain list of owners from which a removal takes the first occurrence.
#include "framework/Conditions.h"
#include "framework/Operators.h"
#include "framework/Syntax.h"
#include "ConditionFixture.h"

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

// Every operator of the tree, each once: the operands, the existence test a property read makes and its constant.
void collectOperators(TOperator* op, std::vector<TOperator*>& found)
{
    for (; op != nullptr; op = op->FirstOperand()) {
        found.push_back(op);
        if (TOperator* second = op->SecondOperand()) collectOperators(second, found);
    }
}

// Both creators give every operator of the tree they parse one new short list, listed once by each operator and
// owned by nothing else, which goes with the tree.
TEST(cond_shortlist, EveryOperatorOfAParsedTreeSharesOneList)
{
    test::ConditionFixture f;
    const char* texts[] = {
        "INTPROP = 1 OR INTPROP = 2 OR INTPROP = 3 AND STRINGPROP CONTAINSTEXT 'a'",
        "NOT (INTPROP = 1) AND ABS(-BYTEPROP) > 2 OR CLASS(TCondFixture)",
        "-(1 + 2) * 3 <> 4 - N",
        "EXISTSPROP(INTPROP) AND CHILD.INTPROP = 61 AND TOSTRING(DOUBLEPROP) = '5.5'",
        "7",
    };
    for (const char* text : texts) {
        for (const bool condition : {true, false}) {
            SCOPED_TRACE(std::string(text) + (condition ? " (condition)" : " (expression)"));
            std::unique_ptr<TExpressionCreator> creator;
            if (condition) {
                creator = std::make_unique<TCondCreator>();
            } else {
                creator = std::make_unique<TExpressionCreator>();
            }
            creator->Vars = f.vars;
            creator->Command = text;
            creator->Execute();
            std::unique_ptr<TOperator> tree(static_cast<TOperator*>(creator->GetOutput()));
            ASSERT_NE(tree, nullptr);
            std::vector<TOperator*> operators;
            collectOperators(tree.get(), operators);
            TShortList* list = tree->ShortList();
            for (TOperator* op : operators) {
                EXPECT_EQ(op->ShortList(), list) << op->ClassName();
                const std::vector<TElement*>* items = op->Items();
                ASSERT_NE(items, nullptr);
                EXPECT_EQ(std::count(items->begin(), items->end(), list), 1) << op->ClassName();
            }
            EXPECT_EQ(list->OwnersCount(), static_cast<int32_t>(operators.size()));
            const WeakRef<TShortList> made(list);
            tree.reset();
            EXPECT_EQ(made.get(), nullptr);
        }
    }
}

// A text refused after some operators were made (and one refused before any was) leaves nothing alive: the
// operators made so far go, and with the last of them the list.
TEST(cond_shortlist, ARefusedTextLeavesNoOperatorNorList)
{
    const char* texts[] = {"INTPROP = 1 OR INTPROP = (", "INTPROP = 1 OR STRINGPROP = 'x' 'y'", "INTPROP OR",
                           "ABS(1) + ABS(", "1 + 2 +", "   ", "INTPROP = 1 AND 99999999999 > 1"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const std::size_t before = liveObjectCount();
        EXPECT_ANY_THROW(U_Podmin::CreateCondition(text));
        EXPECT_EQ(liveObjectCount(), before);
        TExpressionCreator creator;
        creator.Command = text;
        EXPECT_ANY_THROW(creator.Execute());
        EXPECT_EQ(creator.GetOutput(), nullptr);
        EXPECT_EQ(liveObjectCount(), before + 1);  // the creator
    }
}

// Operators that took the list leave it in any order (a tree is freed from its last owners towards its first) and
// the list answers as a plain list; an owner listing it twice makes a removal take the first occurrence still.
TEST(cond_shortlist, OperatorsLeaveInAnyOrder)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        auto* list = new TShortList();
        const WeakRef<TShortList> made(list);
        std::vector<std::unique_ptr<TNotOperator>> operators;
        std::vector<TEntity*> model;
        for (int i = 0; i < 24; ++i) {
            operators.push_back(std::make_unique<TNotOperator>());
            operators.back()->SetShortList(list);
            model.push_back(operators.back().get());
        }
        if (seed % 3 == 0) {
            // One operator lists it a second time, as any entity may.
            TNotOperator* twice = operators[random() % operators.size()].get();
            twice->NextElement(list);
            model.push_back(twice);
        }
        // Mostly from the back, now and then a few before the last or one from anywhere.
        while (model.size() > 1) {
            const unsigned what = random() % 10;
            std::size_t at = model.size() - 1;
            if (what >= 6 && what < 9) {
                at -= std::min<std::size_t>(at, random() % 4);
            } else if (what == 9) {
                at = random() % model.size();
            }
            TEntity* gone = model[at];
            static_cast<TNotOperator*>(gone)->FreeElement(list);
            model.erase(std::find(model.begin(), model.end(), gone));
            expectShortListMatches(*list, model, true);
        }
        static_cast<TNotOperator*>(model.front())->FreeElement(list);
        EXPECT_EQ(made.get(), nullptr);
    }
}

} // namespace
} // namespace lhp
