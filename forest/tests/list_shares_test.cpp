/*
 * Checks two list helpers. PrvniVolnePOR picks the first stand letter not yet used in a stand
 * list. RozpocitejZAL_DR_P turns afforestation areas into whole-number percentage shares. Each
 * case builds its own list, owned by a unique_ptr with ElementDeleter, adding elements with
 * NovyPrvekVzdy and filling the current element.
 */
#include <gtest/gtest.h>

#include "forest/LesniPrvky.h"
#include "stand_fixture.h"

using namespace lhp;
using namespace lhp::test;

// Letters are tried from "a" upward and the first one not taken is returned. The comparison is
// exact, so "A" does not block "a".
TEST(ListHelpers, FirstFreeStandLetterSkipsTakenOnesAndGoesPastZ)
{
    struct Case {
        std::vector<std::string> taken;
        std::string free;
    };
    const Case cases[] = {
        {{}, "a"},
        {{"a", "b", "d"}, "c"},
        {{"b"}, "a"},
        // "A" is not "a": the comparison is exact.
        {{"A", "a"}, "b"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<TPorostMN, ElementDeleter> list(new TPorostMN());
        for (const std::string& key : c.taken) {
            list->NovyPrvekVzdy("POR " + key);
            // NovyPrvekVzdy makes the new element current, so AktualniPrvek is the one just added.
            as<TPorost>(list->AktualniPrvek())->SetPOR(key);
        }
        EXPECT_EQ(list->PrvniVolnePOR(), c.free) << ::testing::PrintToString(c.taken);
    }
    std::unique_ptr<TPorostMN, ElementDeleter> full(new TPorostMN());
    for (char ch = 'a'; ch <= 'z'; ++ch) {
        full->NovyPrvekVzdy(std::string("POR ") + ch);
        as<TPorost>(full->AktualniPrvek())->SetPOR(std::string(1, ch));
    }
    // With a to z all taken the next character after "z" is returned, which is "{" in ASCII.
    EXPECT_EQ(full->PrvniVolnePOR(), "{");
}

// Shares are each area's percentage of the total, rounded. Areas 1 and 2 give 33.3 and 66.7, so 33
// and 67. Three equal areas round to 33 each, and the missing 1 goes to the first of the largest,
// giving 34.
TEST(ListHelpers, AfforestationSharesFromAreas)
{
    struct Case {
        std::vector<double> areas;
        std::vector<int32_t> shares;
    };
    const Case cases[] = {
        {{1.0, 2.0}, {33, 67}},
        {{1.0, 1.0, 1.0}, {34, 33, 33}},  // the first of the equal largest takes the rest
        {{0.0005, 0.0005}, {7, 7}},       // at most 0.001 in all: untouched
        {{0.0, 0.0}, {7, 7}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<TZalesneniMN, ElementDeleter> list(new TZalesneniMN());
        for (size_t i = 0; i < c.areas.size(); ++i) {
            list->NovyPrvekVzdy("ZAL " + std::to_string(i));
            auto* z = as<TZalesneni>(list->AktualniPrvek());
            z->ZAL_P = c.areas[i];
            // Shares start at 7 so a list the helper leaves alone can be told from one it
            // recomputes.
            z->ZAL_DR_P = 7;
        }
        list->RozpocitejZAL_DR_P();
        std::vector<int32_t> shares;
        for (TElement* e : list->Prvky()) shares.push_back(as<TZalesneni>(e)->ZAL_DR_P);
        EXPECT_EQ(shares, c.shares) << ::testing::PrintToString(c.areas);
    }
}
