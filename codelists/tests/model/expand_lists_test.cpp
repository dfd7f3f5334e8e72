// Soil-improving rows listing several species or forest types split into one row per pair, the pending
// messages processed between the steps.
#include "codelists_model/CodeListSets.h"
#include "platform/pump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lhp::codelists::test {

namespace {

TMZDHospSoub* mzdRow(TMZDHospSoubMN& set, const std::string& name, int32_t hs, int32_t mzd, const std::string& dr,
    const std::string& lt)
{
    auto* row = new TMZDHospSoub;
    row->SetName(name);
    row->CISLO_HS = hs;
    row->MZD = mzd;
    row->DR_ZKR = dr;
    row->LT_SLT = lt;
    set.NextElement(row);
    return row;
}

std::vector<std::string> described(const TMZDHospSoubMN& set)
{
    std::vector<std::string> out;
    for (TElement* e : set.Prvky()) {
        const auto* r = as<TMZDHospSoub>(e);
        out.push_back(r->GetName() + " " + std::to_string(r->CISLO_HS) + "/" + std::to_string(r->MZD) + " ["
            + r->DR_ZKR + "][" + r->LT_SLT + "]");
    }
    return out;
}

} // namespace

TEST(ExpandLists, EveryRowBecomesOneRowPerSpeciesAndForestTypeTakenFromTheLast)
{
    QueuedMessagePump pump;
    ScopedMessagePump usePump(pump);
    TMZDHospSoubMN set;
    mzdRow(set, "MzdHS 1", 3, 10, "SM", "");
    mzdRow(set, "MzdHS 5", 45, 25, "BK$DB", "3B$4B");
    mzdRow(set, "MzdHS 6", 7, 5, "", "1A$");

    set.ExpandLists();

    EXPECT_EQ(described(set), (std::vector<std::string>{
                                  "MzdHS 6__1A 7/5 [][1A]",
                                  "MzdHS 6__ 7/5 [][]",
                                  "MzdHS 5_BK_3B 45/25 [BK][3B]",
                                  "MzdHS 5_BK_4B 45/25 [BK][4B]",
                                  "MzdHS 5_DB_3B 45/25 [DB][3B]",
                                  "MzdHS 5_DB_4B 45/25 [DB][4B]",
                                  "MzdHS 1_SM_ 3/10 [SM][]",
                              }));
    // Once before the loop; per row one after each new row, one before and one after freeing it.
    EXPECT_EQ(pump.processPendingCalls(), 1 + (2 + 2) + (4 + 2) + (1 + 2));
}

TEST(ExpandLists, AnEmptySetStaysEmpty)
{
    QueuedMessagePump pump;
    ScopedMessagePump usePump(pump);
    TMZDHospSoubMN set;
    set.ExpandLists();
    EXPECT_TRUE(set.Prvky().empty());
    EXPECT_EQ(pump.processPendingCalls(), 1);
}

} // namespace lhp::codelists::test
