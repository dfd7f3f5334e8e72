#include "datasources/Ovr98.h"
#include "forest/LesniPrvky.h"
#include "platform/cz.h"
#include "tables/cursor.h"
#include "tables/session.h"
#include "tables/write_batch.h"
#include "testsupport/recorder_notifier.h"
#include "unit_fixture.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace lhp;
using namespace lhp::datasources;
using namespace lhp::literals;

namespace {

tools::DatasetOptions threeCompartments()
{
    tools::DatasetOptions o;
    o.large = true;
    o.unit = 4711;
    o.counts = {3, 5, 8, 12, 16, 24, 0, 0, 12};
    return o;
}

} // namespace

TEST(LesniCelekKind2, NewUserOpensAnEmptyDataSet)
{
    test::UnitFixture fx;
    test::RecorderNotifier rec;
    auto unit = fx.unit();
    fx.chooser.pick(fx.zdroj() + "\\");

    unit->NastavZdrojDat();
    ASSERT_EQ(unit->VlastniDruhZdroje(), 2);
    EXPECT_EQ(unit->GetLHC()->LHC_KOD, 1);
    EXPECT_EQ(unit->adresarObecnychDatLHP, fx.zdroj());
    const std::string kel = fx.kel();
    EXPECT_NE(kel.find("DATA=PATH=" + fx.zdroj() + "\r\n"), std::string::npos) << kel;
    EXPECT_NE(kel.find("DATA_OBECNE=" + fx.zdroj() + "\r\n"), std::string::npos) << kel;
    EXPECT_NE(kel.find("MEVRA=x"), std::string::npos);
    EXPECT_NE(kel.find("Sirokouhly=ANO"), std::string::npos);
    // The picker was opened as the detection asks.
    ASSERT_EQ(fx.chooser.requests.size(), 1u);
    EXPECT_EQ(fx.chooser.requests[0].Titulek, "Obecné hledání"_cz);
    EXPECT_TRUE(fx.chooser.requests[0].AliasViditelny);
    EXPECT_TRUE(fx.chooser.requests[0].NovyAdresarViditelny);
    EXPECT_EQ(fx.chooser.requests[0].Maska, "*.*");
    EXPECT_EQ(fx.chooser.requests[0].Start, "C:\\"); // the default "C:" folder is not there

    unit->OverDruhZdroje();
    unit->NactiHlavickuLHC();
    EXPECT_EQ(unit->JakBylNacten, "Pim98-Paradox");
    EXPECT_EQ(unit->GetZdrojNazev(), fx.zdroj());
    EXPECT_EQ(unit->AdresarStandardu, fx.zdroj());
    EXPECT_TRUE(unit->SeznamOddeleni().Lines.empty());

    const auto before = fx.snapshot();
    unit->NactiCelek();
    TOddeleni* odd = unit->GetLHC()->Oddeleni();
    ASSERT_NE(odd, nullptr);
    EXPECT_TRUE(odd->isUntouchedPlaceholder());
    EXPECT_TRUE(unit->UlozOddeleni(*odd));
    EXPECT_EQ(fx.snapshot(), before);

    const auto progress = rec.progresses();
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0].caption, "Načítám  seznam oddělení z pimu98"_cz);
    EXPECT_EQ(progress[0].maxValue, 0);
    EXPECT_TRUE(progress[0].closed);
}

TEST(LesniCelekKind2, LoadsFirstCompartmentByNumberAndTheList)
{
    test::UnitFixture fx(true, threeCompartments());
    test::RecorderNotifier rec;
    auto unit = fx.unit();
    fx.chooser.pick(fx.zdroj());
    unit->NastavZdrojDat();
    ASSERT_EQ(unit->VlastniDruhZdroje(), 2);
    EXPECT_EQ(unit->GetLHC()->LHC_KOD, 4711);

    unit->NactiCelek();
    TOddeleni* first = unit->GetLHC()->Oddeleni();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->RId, 1);
    EXPECT_FALSE(first->isUntouchedPlaceholder());

    EXPECT_EQ(unit->SeznamOddeleni().Lines, (std::vector<std::string>{"  1", "  2", "  3"}));
    EXPECT_EQ(&unit->SeznamOddeleni(), &unit->SeznamOddeleni());

    TOddeleni* second = unit->PrepniOddeleni(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(unit->GetLHC()->Oddeleni(), second);
    EXPECT_EQ(second->RId, 2);
    EXPECT_EQ(unit->GetLHC()->OddeleniMN()->PocetPrvku(), 1);

    // A number the table lacks: none, and the current compartment stays.
    EXPECT_EQ(unit->PrepniOddeleni(7), nullptr);
    EXPECT_EQ(unit->GetLHC()->Oddeleni(), second);
    std::unique_ptr<TOddeleni, test::UnitDeleter> loose(unit->NactiOddeleni(3));
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->RId, 3);
    EXPECT_EQ(unit->GetLHC()->Oddeleni(), second);

    // The module's compartment cursor keeps its row while the list is rebuilt.
    auto& odd = unit->Ovr98()["TB_ODD"].cursor();
    odd.first();
    odd.next();
    const auto row = odd.bookmark();
    unit->ObnovSeznamOddeleni();
    EXPECT_EQ(odd.bookmark(), row);
    EXPECT_EQ(unit->SeznamOddeleni().Lines.size(), 3u);
}

TEST(LesniCelekKind2, DeletesACompartmentAndAKindOneSaveWritesNothing)
{
    test::UnitFixture fx(true, threeCompartments());
    test::RecorderNotifier rec;
    auto unit = fx.unit();
    fx.chooser.pick(fx.zdroj());
    unit->NastavZdrojDat();
    unit->NactiCelek();
    TOddeleni* first = unit->GetLHC()->Oddeleni();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(unit->SmazOddeleni(*first));
    unit->ObnovSeznamOddeleni();
    EXPECT_EQ(unit->SeznamOddeleni().Lines, (std::vector<std::string>{"  2", "  3"}));
    EXPECT_FALSE(unit->SmazOddeleni(*first)); // its row is gone

    // The same compartment seen by a unit of another kind: nothing is written.
    auto other = fx.unit();
    other->NastavDruhZdroje(1);
    const auto before = fx.snapshot();
    EXPECT_FALSE(other->UlozOddeleni(*first));
    EXPECT_FALSE(other->SmazOddeleni(*first));
    other->UlozHlavickuLHC();
    EXPECT_EQ(fx.snapshot(), before);
}

TEST(LesniCelekKind2, ListHoldsEachCompartmentOnceWhateverItsRows)
{
    test::UnitFixture fx(true, threeCompartments());
    test::RecorderNotifier rec;
    {
        // A second row of compartment 2 and one of compartment 12 under another unit row.
        tables::TableSession session;
        tables::WriteBatch batch(session, std::vector<std::filesystem::path>{fx.root / "ZDROJ"}, "test");
        tables::Cursor c(session);
        c.setTableName(paths::fromNative(fx.root / "ZDROJ" / "ODDELENI.DB"));
        c.open();
        for (auto [id, odd, vazba] : {std::tuple{90, 2, 1}, std::tuple{91, 12, 5}}) {
            c.append();
            c.fieldByName("ID").setInteger(id);
            c.fieldByName("ODD").setInteger(odd);
            c.fieldByName("VAZBA").setInteger(vazba);
            c.post();
        }
        c.close();
        batch.commit();
    }
    auto unit = fx.unit();
    fx.chooser.pick(fx.zdroj());
    unit->NastavZdrojDat();
    EXPECT_EQ(unit->SeznamOddeleni().Lines, (std::vector<std::string>{"  1", "  2", "  3", " 12"}));
    const auto progress = rec.progresses();
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0].maxValue, 5);
}
