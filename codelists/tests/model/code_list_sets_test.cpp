// Code lists kept as forest sets: the computed and normalised properties of management sets, the decision type's
// unique key, and a management-set list through a model file.
#include "codelists_model/CodeListSets.h"
#include "codelists_model/Register.h"
#include "forest_base/ELesObec.h"
#include "platform/paths.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/temp_dir.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace lhp::codelists::test {

namespace {

TCisHs& managementSet(TCisHsMN& set, int32_t number, const char* dto)
{
    auto* hs = new TCisHs;
    hs->CISLO_HS = number;
    if (dto) hs->SetJdeDoSestavDTO(dto);
    set.NextElement(hs);
    return *hs;
}

} // namespace

TEST(CodeListSets, TheRegenerationStartIsComputedInSixtyFourBitsAndHeldToTheRange)
{
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        int32_t obmyti, obnDoba, expected;
    };
    for (const Case& c : {Case{110, 30, 91}, Case{100, 30, 81}, Case{0, 0, 1}, Case{5, 0, 1}, Case{-25, 0, -19},
             Case{kMax, 0, kMax - 6}, Case{kMax, kMin, kMax}, Case{kMin, kMax, kMin}, Case{kMin, 0, kMin + 9}}) {
        SCOPED_TRACE(std::to_string(c.obmyti) + "/" + std::to_string(c.obnDoba));
        TCisHs hs;
        hs.OBMYTI = c.obmyti;
        hs.OBN_DOBA = c.obnDoba;
        EXPECT_EQ(hs.POC_OBNOVY(), c.expected);
    }
}

TEST(CodeListSets, TheDtoSwitchIsNOrAAndTheSetListsTheNs)
{
    struct Case {
        const char* given;
        const char* stored;
    };
    for (const Case& c : {Case{"ne", "N"}, Case{" n ", "N"}, Case{"", "A"}, Case{"x", "A"}, Case{"ano", "A"},
             Case{"  ", "A"}, Case{"\xFFN", "A"}}) {
        SCOPED_TRACE(c.given);
        TCisHs hs;
        hs.SetJdeDoSestavDTO(c.given);
        EXPECT_EQ(hs.GetJdeDoSestavDTO(), c.stored);
    }
    TCisHs fresh;
    EXPECT_EQ(fresh.PovolenaTezbaPod80DleObmyti, "A");
    EXPECT_EQ(fresh.GetJdeDoSestavDTO(), "");

    TCisHsMN set;
    EXPECT_EQ(set.HScoNejdouDoSestavDTO(), "");
    managementSet(set, 1, "N");
    managementSet(set, 2, nullptr);
    managementSet(set, 45, "nie");
    managementSet(set, 7, "A");
    EXPECT_EQ(set.HScoNejdouDoSestavDTO(), "1,45");
    EXPECT_EQ(set.Prvky()[0]->GetName().rfind("CiHS", 0), 0u);
}

TEST(CodeListSets, ADecisionTypesKeyIsTypeAndCodeWithoutBlanksAndTheUnitCodeIsMinusOneAlone)
{
    TTypRozhodnuti t;
    t.Typ_Dokum = " L H P";
    t.Kod = "1 2 ";
    EXPECT_EQ(t.JedinecnyTyp(), "LHP12");
    TOrgUr unit;
    EXPECT_EQ(unit.LHC_KODOwnEnt(), -1);
}

TEST(CodeListSets, TheSoilImprovingRowsKeyIsThePaddedSetNumberAndForestType)
{
    struct Case {
        int32_t number;
        const char* type;
        const char* key;
    };
    for (const Case& c : {Case{45, "3B", "000453B "}, Case{1, "", "00001   "}, Case{123456, "3B12", "1234563B12"},
             Case{-7, "K", "000-7K  "}}) {
        SCOPED_TRACE(c.key);
        TMZDHospSoub row;
        row.CISLO_HS = c.number;
        row.LT_SLT = c.type;
        EXPECT_EQ(row.CISLOHS_LTSLT(), c.key);
    }
}

TEST(CodeListSets, AManagementSetListKeepsEveryStoredPropertyThroughAModelFile)
{
    registerForestBaseClasses();
    registerCodeListClasses();
    lhp::test::TempDir dir;
    lhp::test::RecorderNotifier notifier;
    const std::string file = paths::fromNative(dir.path() / "CisHsRur.Nbx");
    TCisHsMN set;
    TCisHs& hs = managementSet(set, 45, "N");
    hs.NAZEV_HS = "Kyselá stanoviště";
    hs.HOSP_ZP = 2;
    hs.OBMYTI = 120;
    hs.OBN_DOBA = 20;
    hs.PovolenaTezbaPod80DleObmyti = "N";
    hs.MZD = 25;
    hs.POC_PROR = 5;
    hs.POC_PROB = 20;
    hs.POC_MYTKLID = 130;
    hs.ODVOZ_TEZ = "3";
    set.UlozDoBloku(file, 2);
    std::unique_ptr<TElement> back(ELesObec::NactiZBloku(file, true));
    const auto* read = as<TCisHsMN>(back.get());
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->Prvky().size(), 1u);
    const auto* r = as<TCisHs>(read->Prvky()[0]);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->CISLO_HS, 45);
    EXPECT_EQ(r->NAZEV_HS, hs.NAZEV_HS);
    EXPECT_EQ(r->HOSP_ZP, 2);
    EXPECT_EQ(r->OBMYTI, 120);
    EXPECT_EQ(r->OBN_DOBA, 20);
    EXPECT_EQ(r->POC_OBNOVY(), 111);
    EXPECT_EQ(r->PovolenaTezbaPod80DleObmyti, "N");
    EXPECT_EQ(r->GetJdeDoSestavDTO(), "N");
    EXPECT_EQ(r->MZD, 25);
    EXPECT_EQ(r->POC_PROR, 5);
    EXPECT_EQ(r->POC_PROB, 20);
    EXPECT_EQ(r->POC_MYTKLID, 130);
    EXPECT_EQ(r->ODVOZ_TEZ, "3");
    EXPECT_EQ(read->HScoNejdouDoSestavDTO(), "45");
    EXPECT_TRUE(notifier.messages().empty());
}

} // namespace lhp::codelists::test
