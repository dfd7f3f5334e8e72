/*
 * Tests a unit whose source detection reports kind 2. The unit reads and writes compartments in a
 * table folder. The tests cover saving a filled compartment and listing it, reading the same tree
 * through a second unit, and refusing a save once the compartment's row was removed straight from
 * ODDELENI.DB. They also cover opening an empty data set, loading and switching compartments by
 * number, deleting, listing duplicate rows once, and colour marks. The tests pick the source
 * folder in the fixture's chooser and call NastavZdrojDat before loading; fixture snapshots taken
 * around a call show that it wrote nothing.
 */
#include "datasources/Ovr98.h"
#include "forest/LesniPrvky.h"
#include "forest_base/ELesObec.h"
#include "forest_base/Vlastnosti.h"
#include "framework/U_props.h"
#include "platform/cz.h"
#include "tables/cursor.h"
#include "tables/session.h"
#include "tables/write_batch.h"
#include "testsupport/recorder_notifier.h"
#include "unit_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

using namespace lhp;
using namespace lhp::datasources;
using namespace lhp::literals;

namespace {

// Options for a large dataset of unit 4711; the tests built on it list compartments 1, 2 and 3,
// with row IDs 1 to 3 where these are checked.
tools::DatasetOptions threeCompartments()
{
    tools::DatasetOptions o;
    o.large = true;
    o.unit = 4711;
    o.counts = {3, 5, 8, 12, 16, 24, 0, 0, 12};
    return o;
}

// One line per element of a compartment, sorted: class, name, identity and stored values. Rows link elements by
// RId and Vazba, so the lines need no place in the tree; lists made empty on the way hold nothing to compare. A
// stand group read from its row always carries its owner entry, which a hand-made one has not yet.
void radkyStromu(TElement* e, std::vector<std::string>& out)
{
    if (auto* list = as<TLesniMnozina>(e); list && list->Count() == 0) return;
    // Returning here also leaves out everything below the owner entry, so none of its contents
    // enter the comparison.
    if (as<TNasobny_VlastnikMN>(e)) return;
    if (auto* f = as<TObecnyLesniPrvek>(e)) {
        // RId and Vazba are part of the text, so two trees match only if they agree on row
        // identity and parent link, not just on values.
        std::string line = std::string(f->ClassName()) + " " + f->GetName() + " " + std::to_string(f->RId) + " " +
                           std::to_string(f->Vazba) + " " + f->Puvodni_oznaceni;
        const ClassInfo& cls = f->classInfo();
        for (int i = 0; i < cls.propCount(); ++i) {
            const PropInfo* p = cls.prop(i);
            // Class-typed properties are skipped because children are visited on their own below;
            // BylEditovan is skipped so the edit state of the tree does not enter the comparison.
            if (!p->isStoredOn(*f) || p->kind == TTypeKind::tkClass || p->name == "BylEditovan") continue;
            // Values are compared as the property framework prints them, not as raw members.
            line += " " + p->name + "=" + U_props::GetPropValueAsString(f, p);
        }
        out.push_back(line);
    }
    if (auto* owner = as<TOwnerEntity>(e)) {
        for (int i = 0; i < owner->Count(); ++i) {
            TElement* child = owner->GetElement(i);
            // Property lists are not walked into; the order of children does not matter because
            // the caller sorts the lines.
            if (!as<TVlastnostiMN>(child)) radkyStromu(child, out);
        }
    }
}

// Sorted lines for the whole compartment, so two trees compare equal when they hold the same
// elements and stored values in any order.
std::vector<std::string> stromOddeleni(TOddeleni* odd)
{
    std::vector<std::string> out;
    radkyStromu(odd, out);
    std::sort(out.begin(), out.end());
    return out;
}

// Compartment 5 with one sub-compartment, stand, stand group and storey, added as a user fills the tree.
TEtaz* vyplnOddeleni(TOddeleni& odd)
{
    // Compartment number 5, which the list later shows right-aligned as "  5".
    odd.SetODD(5);
    odd.DilecMN()->NovyPrvek("a");
    // Each level is added with NovyPrvek and then taken back through AktualniPrvek as the element
    // just added, before its key setter is called.
    auto* dil = as<TDilec>(odd.DilecMN()->AktualniPrvek());
    dil->SetDIL("a");
    dil->PorostMN()->NovyPrvek("1");
    auto* por = as<TPorost>(dil->PorostMN()->AktualniPrvek());
    por->SetPOR("1");
    por->PorostniSkupinaMN()->NovyPrvek("1");
    auto* psk = as<TPorostniSkupina>(por->PorostniSkupinaMN()->AktualniPrvek());
    psk->SetPSK("1");
    psk->PSK_TEXT = "nova";
    psk->EtazMN()->NovyPrvek("01");
    auto* etaz = as<TEtaz>(psk->EtazMN()->AktualniPrvek());
    etaz->SetETAZ("01");
    // Stored values on the storey; the first test later changes VEK to 30 for the refused save.
    etaz->VEK = 20;
    etaz->Rok_zjisteni_zasoby = 2005;
    // The storey is returned so the caller can change it after the first save.
    return etaz;
}

} // namespace

TEST(LesniCelekKind2, SavedContentIsListedAndLoadsAlikeAndAVanishedRowIsNotSaved)
{
    test::UnitFixture fx;
    test::RecorderNotifier rec;
    auto unit = fx.unit();
    fx.chooser.pick(fx.zdroj());
    unit->NastavZdrojDat();
    // Detection on the picked folder must give kind 2 before anything is loaded.
    ASSERT_EQ(unit->VlastniDruhZdroje(), 2);
    unit->NactiCelek();
    TOddeleni* odd = unit->GetLHC()->Oddeleni();
    ASSERT_NE(odd, nullptr);
    // A fresh data set first loads an untouched placeholder, which is filled in place.
    ASSERT_TRUE(odd->isUntouchedPlaceholder());
    TEtaz* etaz = vyplnOddeleni(*odd);

    ASSERT_TRUE(unit->UlozOddeleni(*odd));
    // The streamed front() is evaluated only when the expectation fails, that is only when at
    // least one message exists.
    EXPECT_TRUE(rec.messages().empty()) << rec.messages().front();
    // RId stays -1 until a row exists, so any other value shows the save assigned one.
    EXPECT_NE(odd->RId, -1);
    unit->ObnovSeznamOddeleni();
    // The list changes only when ObnovSeznamOddeleni rebuilds it.
    EXPECT_EQ(unit->SeznamOddeleni().Lines, (std::vector<std::string>{"  5"}));

    // Another unit on the same folder reads the same tree.
    const auto tree = stromOddeleni(odd);
    {
        auto other = fx.unit();
        fx.chooser.pick(fx.zdroj());
        other->NastavZdrojDat();
        ASSERT_EQ(other->VlastniDruhZdroje(), 2);
        // The second unit detects the folder afresh and loads compartment 5 by number alone, so
        // equal lines show the save wrote every stored value with matching links.
        TOddeleni* again = other->PrepniOddeleni(5);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(stromOddeleni(again), tree);
    }

    // The compartment's row removed behind the tree by another program: the save refuses, saying so, and writes
    // nothing.
    {
        tables::TableSession session;
        // The removal goes through a separate session and write batch outside the unit, so the
        // unit's tree still holds the compartment.
        tables::WriteBatch batch(session, std::vector<std::filesystem::path>{fx.root / "ZDROJ"}, "test");
        tables::Cursor c(session);
        c.setTableName(paths::fromNative(fx.root / "ZDROJ" / "ODDELENI.DB"));
        c.open();
        // The cursor advances only when it keeps a row, because remove() leaves it on the row that
        // followed.
        for (c.first(); !c.eof();) {
            if (c.fieldByName("ID").asInteger() == odd->RId) {
                c.remove();
            } else {
                c.next();
            }
        }
        c.close();
        // The commit puts the removal on disk before the save below.
        batch.commit();
    }
    // The change is flagged on the storey and on the compartment, as an edit would, so the save
    // has a change to write.
    etaz->VEK = 30;
    etaz->BylEditovan = true;
    odd->BylEditovan = true;
    // The snapshot is taken after the removal, so it covers only what the refused save could
    // write.
    const auto before = fx.snapshot();
    EXPECT_FALSE(unit->UlozOddeleni(*odd));
    ASSERT_FALSE(rec.messages().empty());
    EXPECT_EQ(rec.messages(),
              std::vector<std::string>{std::string("Oddělení 5 mezitím změnil jiný program; změny nebyly uloženy."_cz)});
    EXPECT_EQ(fx.snapshot(), before);
}

TEST(LesniCelekKind2, NewUserOpensAnEmptyDataSet)
{
    test::UnitFixture fx;
    test::RecorderNotifier rec;
    auto unit = fx.unit();
    // The folder is picked with a trailing backslash; the checks below expect it stored without
    // one.
    fx.chooser.pick(fx.zdroj() + "\\");

    unit->NastavZdrojDat();
    ASSERT_EQ(unit->VlastniDruhZdroje(), 2);
    // A new data set gets unit code 1.
    EXPECT_EQ(unit->GetLHC()->LHC_KOD, 1);
    EXPECT_EQ(unit->adresarObecnychDatLHP, fx.zdroj());
    const std::string kel = fx.kel();
    // Each entry is searched with its CRLF line end, so a longer value with the same start would
    // not match.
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
    // The source reads as Pim98-Paradox, and the picked folder becomes both the source name and
    // the standard folder; with no rows the list stays empty.
    EXPECT_EQ(unit->JakBylNacten, "Pim98-Paradox");
    EXPECT_EQ(unit->GetZdrojNazev(), fx.zdroj());
    EXPECT_EQ(unit->AdresarStandardu, fx.zdroj());
    EXPECT_TRUE(unit->SeznamOddeleni().Lines.empty());

    const auto before = fx.snapshot();
    unit->NactiCelek();
    TOddeleni* odd = unit->GetLHC()->Oddeleni();
    ASSERT_NE(odd, nullptr);
    EXPECT_TRUE(odd->isUntouchedPlaceholder());
    // Saving an untouched placeholder succeeds yet writes nothing, so the snapshot stays as before
    // the load.
    EXPECT_TRUE(unit->UlozOddeleni(*odd));
    EXPECT_EQ(fx.snapshot(), before);

    const auto progress = rec.progresses();
    // The one progress over the whole test reads the compartment list; an empty table gives
    // maximum 0, and the progress must be closed.
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0].caption, "Načítám  seznam oddělení z pimu98"_cz);
    EXPECT_EQ(progress[0].maxValue, 0);
    EXPECT_TRUE(progress[0].closed);
}

TEST(LesniCelekKind2, LoadsFirstCompartmentByNumberAndTheList)
{
    // The fixture is built from the three-compartment options above.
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
    // With rows present, the first load takes compartment 1 from its row rather than a
    // placeholder.
    EXPECT_FALSE(first->isUntouchedPlaceholder());

    EXPECT_EQ(unit->SeznamOddeleni().Lines, (std::vector<std::string>{"  1", "  2", "  3"}));
    // The same list object comes back on each call, so a reference taken earlier stays current.
    EXPECT_EQ(&unit->SeznamOddeleni(), &unit->SeznamOddeleni());

    TOddeleni* second = unit->PrepniOddeleni(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(unit->GetLHC()->Oddeleni(), second);
    EXPECT_EQ(second->RId, 2);
    // Switching replaces the current compartment: the list of compartments still holds one
    // element, not two.
    EXPECT_EQ(unit->GetLHC()->OddeleniMN()->PocetPrvku(), 1);

    // A number the table lacks: none, and the current compartment stays.
    EXPECT_EQ(unit->PrepniOddeleni(7), nullptr);
    EXPECT_EQ(unit->GetLHC()->Oddeleni(), second);
    // NactiOddeleni loads compartment 3 as a separate object without making it current; the caller
    // owns it, hence the fixture's deleter.
    std::unique_ptr<TOddeleni, test::UnitDeleter> loose(unit->NactiOddeleni(3));
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->RId, 3);
    EXPECT_EQ(unit->GetLHC()->Oddeleni(), second);

    // The module's compartment cursor keeps its row while the list is rebuilt.
    auto& odd = unit->Ovr98()["TB_ODD"].cursor();
    odd.first();
    odd.next();
    // The cursor is put on the second row first, so a rebuild that left it on the first or last
    // row fails the check.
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
    // The deleted compartment object stays usable for the checks below.
    EXPECT_TRUE(unit->SmazOddeleni(*first));
    unit->ObnovSeznamOddeleni();
    EXPECT_EQ(unit->SeznamOddeleni().Lines, (std::vector<std::string>{"  2", "  3"}));
    EXPECT_FALSE(unit->SmazOddeleni(*first)); // its row is gone

    // The same compartment seen by a unit of another kind: nothing is written.
    auto other = fx.unit();
    // The second unit is set to kind 1 directly, without detection, on the same fixture folder.
    other->NastavDruhZdroje(1);
    const auto before = fx.snapshot();
    // A kind-1 unit's save, delete and header write all leave the files as the snapshot holds
    // them.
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
        // Rows 90 and 91 are new: a second row of compartment 2 under unit row 1, and compartment
        // 12 under unit row 5.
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
    // Compartment 2 is listed once despite two rows, and 12 is kept though its row hangs under
    // another unit row.
    EXPECT_EQ(unit->SeznamOddeleni().Lines, (std::vector<std::string>{"  1", "  2", "  3", " 12"}));
    const auto progress = rec.progresses();
    ASSERT_EQ(progress.size(), 1u);
    // The maximum counts rows, not compartments: three built rows plus two added give 5, while the
    // list has four entries.
    EXPECT_EQ(progress[0].maxValue, 5);
}

TEST(LesniCelekKind2, CompartmentsCarryTheirMarksOnlyWhenTheUnitShowsColours)
{
    test::UnitFixture fx(true, threeCompartments());
    test::RecorderNotifier rec;
    {
        // Compartment 1 marked yellow in its twin column.
        tables::TableSession session;
        tables::WriteBatch batch(session, std::vector<std::filesystem::path>{fx.root / "ZDROJ"}, "test");
        tables::Cursor c(session);
        c.setTableName(paths::fromNative(fx.root / "ZDROJ" / "ODDELENI.DB"));
        c.open();
        for (c.first(); !c.eof(); c.next()) {
            if (c.fieldByName("ODD").asInteger() == 1) {
                c.edit();
                // The mark is stored in ODD_br, next to the ODD column it belongs to.
                c.fieldByName("ODD_br").setInteger(2);
                c.post();
            }
        }
        c.close();
        batch.commit();
    }
    for (bool bezBarev : {true, false}) {
        SCOPED_TRACE(bezBarev);
        // A fresh unit per pass keeps colours loaded in one pass out of the other.
        auto unit = fx.unit();
        // BezBarev must be set before detection and loading to take effect here.
        unit->BezBarev = bezBarev;
        fx.chooser.pick(fx.zdroj());
        unit->NastavZdrojDat();
        unit->NactiCelek();
        TOddeleni* first = unit->GetLHC()->Oddeleni();
        ASSERT_NE(first, nullptr);
        ASSERT_EQ(first->ODD, 1);
        EXPECT_EQ(first->BarvaProperty("ODD") == clYellow, !bezBarev);
        std::unique_ptr<TOddeleni, test::UnitDeleter> byNumber(unit->NactiOddeleni(1));
        ASSERT_NE(byNumber, nullptr);
        // The first load and a load by number must both carry the mark, and only when BezBarev is
        // false.
        EXPECT_EQ(byNumber->BarvaProperty("ODD") == clYellow, !bezBarev);
    }
}
