/*
 * Tests the source kinds the unit recognises but cannot read, or that have no source. Kinds 5 and
 * 9 raise EDruhZdrojeZatimNeni from each loading call before any state or file changes, even with
 * the high bit set. Kind 0 still reads its header, and kinds 3, 4 and 8 give an empty list without
 * loading. Kinds 6, 7, 10 and 127 load only a placeholder.
 */
#include "forest/LesniPrvky.h"
#include "platform/cz.h"
#include "testsupport/recorder_notifier.h"
#include "unit_fixture.h"

#include <gtest/gtest.h>

using namespace lhp;
using namespace lhp::datasources;
using namespace lhp::literals;

namespace {

// A kind and the name its message is expected to show.
struct NotYetCase {
    int kind;
    std::string_view name;
};

// The full expected message; for kind 5 it ends with " (druh 5).".
std::string expectedText(const NotYetCase& c)
{
    return std::string("Načítání dat tohoto druhu zatím není k dispozici: "_cz) + std::string(c.name) + " (druh " +
           std::to_string(c.kind) + ").";
}

// Passes only if f throws EDruhZdrojeZatimNeni carrying the case's kind and text; a normal return
// is reported with the call's name, and any other exception leaves the test.
template <class F> void expectNotYet(const NotYetCase& c, F&& f, const char* what)
{
    try {
        f();
        ADD_FAILURE() << what << ": nothing raised for kind " << c.kind;
    } catch (const EDruhZdrojeZatimNeni& e) {
        EXPECT_EQ(e.druh(), c.kind) << what;
        EXPECT_EQ(e.message(), expectedText(c)) << what;
    }
}

} // namespace

TEST(LesniCelekNotYet, KindsWithoutReadersRaiseBeforeChangingAnything)
{
    const NotYetCase cases[] = {
        {5, "databáze LHP v Oracle"_cz},
        {9, "databáze ZUR v Oracle"_cz},
    };
    test::UnitFixture fx;
    test::RecorderNotifier rec;
    const std::string kel = fx.kel();
    const auto before = fx.snapshot();
    for (const NotYetCase& c : cases) {
        SCOPED_TRACE(c.kind);
        auto unit = fx.unit();
        unit->NastavDruhZdroje(static_cast<TDruhZdroje>(c.kind));
        // A set unit code that survives the failed calls shows nothing was reset.
        unit->GetLHC()->LHC_KOD = 77;
        expectNotYet(c, [&] { unit->OverDruhZdroje(); }, "OverDruhZdroje");
        expectNotYet(c, [&] { unit->NactiCelek(); }, "NactiCelek");
        expectNotYet(c, [&] { unit->NactiOddeleni(1); }, "NactiOddeleni");
        expectNotYet(c, [&] { unit->PrepniOddeleni(1); }, "PrepniOddeleni");
        EXPECT_EQ(unit->GetLHC()->LHC_KOD, 77);
        EXPECT_EQ(unit->GetLHC()->Oddeleni(), nullptr);
        // No compartment was made and no Ovr98 module opened.
        EXPECT_FALSE(unit->MaOvr98());
        // The high bit is not part of the kind.
        unit->NastavDruhZdroje(static_cast<TDruhZdroje>(c.kind | 0x80));
        expectNotYet(c, [&] { unit->NactiCelek(); }, "NactiCelek with the high bit");
    }
    // Neither kel.ini nor the data files changed over all the cases.
    EXPECT_EQ(fx.kel(), kel);
    EXPECT_EQ(fx.snapshot(), before);
}

TEST(LesniCelekNotYet, KindZeroHeaderAndEmptyListsStillWork)
{
    test::UnitFixture fx;
    auto unit = fx.unit();
    unit->NastavDruhZdroje(0);
    unit->GetLHC()->VerzeProPark1 = true;
    unit->GetLHC()->VerzeProTarbin = true;
    unit->NactiHlavickuLHC();
    EXPECT_EQ(unit->JakBylNacten, "LHP160");
    // Reading the kind-0 header clears both version flags set just before it.
    EXPECT_FALSE(unit->GetLHC()->VerzeProPark1);
    EXPECT_FALSE(unit->GetLHC()->VerzeProTarbin);
    EXPECT_TRUE(unit->SeznamOddeleni().Lines.empty());
    for (int kind : {3, 4, 8}) {
        auto other = fx.unit();
        other->NastavDruhZdroje(static_cast<TDruhZdroje>(kind));
        // These kinds give an empty list without any folder set.
        EXPECT_TRUE(other->SeznamOddeleni().Lines.empty()) << kind;
    }
    for (int kind : {5, 9}) {
        auto other = fx.unit();
        other->NastavDruhZdroje(static_cast<TDruhZdroje>(kind));
        other->NactiHlavickuLHC();
        // For kinds 5 and 9 the header read does not raise, and it leaves JakBylNacten empty.
        EXPECT_EQ(other->JakBylNacten, "") << kind;
    }
}

TEST(LesniCelekNotYet, KindsWithoutSourceLoadOnlyAPlaceholder)
{
    test::UnitFixture fx;
    // 127 is the largest value below the high bit.
    for (int kind : {6, 7, 10, 127}) {
        auto unit = fx.unit();
        unit->NastavDruhZdroje(static_cast<TDruhZdroje>(kind));
        unit->OverDruhZdroje();
        unit->NactiCelek();
        ASSERT_NE(unit->GetLHC()->Oddeleni(), nullptr) << kind;
        EXPECT_TRUE(unit->GetLHC()->Oddeleni()->isUntouchedPlaceholder()) << kind;
        // No compartment loads by number, and saving the placeholder returns false.
        EXPECT_EQ(unit->NactiOddeleni(1), nullptr) << kind;
        EXPECT_TRUE(unit->SeznamOddeleni().Lines.empty()) << kind;
        EXPECT_FALSE(unit->UlozOddeleni(*unit->GetLHC()->Oddeleni())) << kind;
    }
}
