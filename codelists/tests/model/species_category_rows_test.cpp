// Rows of the regional plan's species-and-category table: protected-area codes checked on the way in, species
// and categories looked up in the row's comma lists, and the set's combined-mode switch.
#include "codelists_model/CodeListSets.h"
#include "platform/cz.h"
#include "testsupport/recorder_notifier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lhp::codelists::test {

using namespace lhp::literals;

namespace {

const std::string kCodeOrV(" může být jen číslo nebo písmeno \"V\"."_cz);
const std::string kCodeListOrV(" může být jen číslo, čísla oddělená lomítkem nebo písmeno \"V\"."_cz);

} // namespace

TEST(SpeciesCategoryRows, SingleCodesTakeDigitsOrVAndRefuseTheRestUnchanged)
{
    struct Case {
        const char* input;
        const char* stored; // nullptr: refused, the old value stays
    };
    for (const Case& c : {Case{" v ", "V"}, Case{"12 3", "123"}, Case{"", ""}, Case{"  ", ""}, Case{"v1", nullptr},
             Case{"12/13", nullptr}, Case{"x", nullptr}, Case{"-1", nullptr}}) {
        SCOPED_TRACE(c.input);
        lhp::test::RecorderNotifier notifier;
        TDrKtgRur row;
        row.POphs = "7";
        row.SetPOphs(c.input);
        if (c.stored) {
            EXPECT_EQ(row.POphs, c.stored);
            EXPECT_TRUE(notifier.messages().empty());
        } else {
            EXPECT_EQ(row.POphs, "7");
            EXPECT_EQ(notifier.messages(), std::vector<std::string>{"PO" + kCodeOrV});
        }
    }
}

TEST(SpeciesCategoryRows, CodeListsTakeSlashSeparatedDigitsOrV)
{
    struct Case {
        const char* input;
        const char* stored;
    };
    for (const Case& c : {Case{"\\12\\13\\", "12/13"}, Case{"/12/", "12"}, Case{"12//13", "12//13"},
             Case{" v", "V"}, Case{"", ""}, Case{"//12//", "/12/"}, Case{"12,13", nullptr}, Case{"///", nullptr},
             Case{"/", nullptr}, Case{"/V/", "V"}, Case{"V1", nullptr}}) {
        SCOPED_TRACE(c.input);
        lhp::test::RecorderNotifier notifier;
        TDrKtgRur row;
        row.EVLphs = "5";
        row.SetEVLphs(c.input);
        if (c.stored) {
            EXPECT_EQ(row.EVLphs, c.stored);
            EXPECT_TRUE(notifier.messages().empty());
        } else {
            EXPECT_EQ(row.EVLphs, "5");
            EXPECT_EQ(notifier.messages(), std::vector<std::string>{"EVL" + kCodeListOrV});
        }
    }
}

TEST(SpeciesCategoryRows, EverySetterNamesItsOwnCode)
{
    struct Case {
        void (TDrKtgRur::*set)(const std::string&);
        const char* name;
        bool list;
    };
    for (const Case& c : {Case{&TDrKtgRur::SetEVLphs, "EVL", true}, Case{&TDrKtgRur::SetPOphs, "PO", false},
             Case{&TDrKtgRur::SetCHKOphs, "CHKO", false}, Case{&TDrKtgRur::SetCHKO_Zphs, "CHKO_Z", false},
             Case{&TDrKtgRur::SetNPphs, "NP", false}, Case{&TDrKtgRur::SetNP_Zphs, "NP_Z", false},
             Case{&TDrKtgRur::SetNPPphs, "NPP", true}, Case{&TDrKtgRur::SetNPRphs, "NPR", true},
             Case{&TDrKtgRur::SetPPphs, "PP", false}, Case{&TDrKtgRur::SetPRphs, "PR", false},
             Case{&TDrKtgRur::SetSCHUphs, "SCHU", false}}) {
        SCOPED_TRACE(c.name);
        lhp::test::RecorderNotifier notifier;
        TDrKtgRur row;
        (row.*c.set)("1/2");
        (row.*c.set)("A");
        std::vector<std::string> expected;
        if (!c.list)
            expected.push_back(c.name + kCodeOrV);
        expected.push_back(c.name + (c.list ? kCodeListOrV : kCodeOrV));
        EXPECT_EQ(notifier.messages(), expected);
    }
}

TEST(SpeciesCategoryRows, SpeciesAndCategoriesAreLookedUpInTheRowsCommaLists)
{
    TDrKtgRur row;
    row.ZkrDrev = "SM, JD";
    row.DrevPodpur = "BK,DB";
    row.Ktg_ZvlSt = "10 , 32a";
    EXPECT_TRUE(row.HasSpecies("JD", false));
    EXPECT_FALSE(row.HasSpecies("BK", false));
    EXPECT_TRUE(row.HasSpecies("BK", true));
    EXPECT_FALSE(row.HasSpecies("SM", true));
    EXPECT_TRUE(row.HasCategory("32a"));
    EXPECT_FALSE(row.HasCategory("32"));
}

TEST(SpeciesCategoryRows, TheCombinedModeReadsTrueForEveryValueButTwo)
{
    TDrKtgRurMN set;
    EXPECT_EQ(set.iKTGaZvlStDohromady, 3);
    EXPECT_TRUE(set.GetKTGaZvlStDohromady());
    set.SetKTGaZvlStDohromady(false);
    EXPECT_EQ(set.iKTGaZvlStDohromady, 2);
    EXPECT_FALSE(set.GetKTGaZvlStDohromady());
    for (const int32_t v : {0, 1, 4, -2}) {
        set.iKTGaZvlStDohromady = v;
        EXPECT_TRUE(set.GetKTGaZvlStDohromady()) << v;
    }
    set.SetKTGaZvlStDohromady(true);
    EXPECT_EQ(set.iKTGaZvlStDohromady, 3);
}

} // namespace lhp::codelists::test
