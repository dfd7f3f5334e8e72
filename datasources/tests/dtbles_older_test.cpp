/*
 * Tests the reader that loads one compartment of the older table layout by its number,
 * NajdiANactiOddeleni_db. Each test builds a data set with OlderFixture, appends its own rows
 * first, then makes the module with OlderModule and reads a compartment into an element tree. The
 * tree is checked against the table rows read again by independent cursors (idsUnder, fieldOf),
 * against the messages caught by RecorderNotifier, or against a checked-in dump. The shared
 * without-bark switch is saved and put back, and the data set's bytes are compared with a snapshot
 * taken before any reading.
 */
#include "datasources/DtbLes.h"

#include "datasources/Ovr.h"
#include "element_dump.h"
#include "forest/LesniPrvky.h"
#include "framework_testsupport/golden.h"
#include "forest/Prepinace.h"
#include "older_fixture.h"
#include "platform/cz.h"
#include "table_rows.h"
#include "tables/cursor.h"
#include "tables/session.h"
#include "testsupport/recorder_notifier.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace lhp;
using namespace lhp::datasources;
using namespace lhp::literals;
using test::OlderFixture;

namespace older_reader {

// Lets a unique_ptr release a compartment through destroy rather than delete, so each test frees
// the tree it read when the pointer leaves scope.
struct ElementDeleter {
    void operator()(TElement* e) const { destroy(e); }
};
using Compartment = std::unique_ptr<TOddeleni, ElementDeleter>;

// The list's element i viewed as E through as<E>; callers dereference the result at once, so they
// rely on every element at that index being of kind E.
template <class E> E* at(TLesniMnozina* list, int i) { return as<E>(list->GetElement(i)); }

// The IDs of the rows under one parent, read with a bare cursor of its own.
std::vector<int> idsUnder(const OlderFixture& fx, const char* file, int parent, const char* link = "VAZBA")
{
    // A session of its own keeps this scan from moving any cursor the module under test is
    // standing on.
    tables::TableSession own;
    tables::Cursor c(own);
    c.setTableName(fx.path(file));
    c.open();
    // Rows are kept in table order, and the tests compare them index by index with the reader's
    // lists, so the reader is expected to keep that order too.
    std::vector<int> ids;
    for (c.first(); !c.eof(); c.next())
        if (c.fieldByName(link).asInteger() == parent) {
            // For a table without an ID column each matching row still counts, as 0, so for such
            // tables only the count is meaningful.
            tables::Field* id = c.findField("ID"); // a damage row has none
            ids.push_back(id ? id->asInteger() : 0);
        }
    return ids;
}

// Scans the whole table and returns the named integer field of the first row whose ID matches.
int fieldOf(const OlderFixture& fx, const char* file, int id, const char* field)
{
    tables::TableSession own;
    tables::Cursor c(own);
    c.setTableName(fx.path(file));
    c.open();
    for (c.first(); !c.eof(); c.next())
        if (c.fieldByName("ID").asInteger() == id) return c.fieldByName(field).asInteger();
    // -1 when no row carries the ID, so a comparison with a value the reader really read fails.
    return -1;
}

// The older layout's module over the data set, made as the start makes it and standing at its first unit row, under
// which the reader looks for compartments.
struct OlderModule {
    // Declared before m so it is made first and outlives the module that is built over it.
    tables::TableSession session;
    TOvr m{session};
    OlderModule()
    {
        m.FormCreate();
        // The unit cursor is moved only when FormCreate reported no error; every test asserts
        // ChybaVytvoreni is empty before reading.
        if (m.ChybaVytvoreni().empty()) m["TB_LHC"].cursor().first();
    }
};

bool endsWith(const std::string& text, std::string_view end)
{
    // The size check keeps compare from being given a start past the text, which would throw; e.g.
    // "77a12b" ends with "12b", while "2" does not end with "12".
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace older_reader

using namespace older_reader;

// Every compartment of a generated unit read whole: each level holds exactly its table's rows under it, each
// element its own row, and the data set keeps its bytes.
TEST(DtbLesReader, EveryCompartmentIsReadWholeAndTheDataSetKeepsItsBytes)
{
    OlderFixture fx;
    // Taken before any module exists, to prove that reading writes nothing back.
    const auto before = fx.snapshot();
    test::RecorderNotifier recorder;
    {
        OlderModule run;
        TOvr& m = run.m;
        ASSERT_EQ(m.ChybaVytvoreni(), "");
        for (int number : {1, 2}) {
            SCOPED_TRACE(number);
            // Compartments 1 and 2 of the generated unit; their RId is asserted equal to the
            // number, which the other-land checks below rely on.
            Compartment odd(NajdiANactiOddeleni_db(std::to_string(number), m));
            ASSERT_TRUE(odd);
            EXPECT_EQ(odd->ODD, number);
            EXPECT_EQ(odd->RId, number);
            const auto dilce = idsUnder(fx, "DILEC.DB", odd->RId);
            ASSERT_EQ(odd->DilecMN()->Count(), static_cast<int>(dilce.size()));
            // Counts the species reached, so the nested loops cannot pass vacuously on a unit
            // whose storeys are empty.
            int species = 0;
            for (int d = 0; d < odd->DilecMN()->Count(); ++d) {
                TDilec* dil = at<TDilec>(odd->DilecMN(), d);
                EXPECT_EQ(dil->RId, dilce[static_cast<size_t>(d)]);
                const auto porosty = idsUnder(fx, "POROST.DB", dil->RId);
                ASSERT_EQ(dil->PorostMN()->Count(), static_cast<int>(porosty.size()));
                for (int p = 0; p < dil->PorostMN()->Count(); ++p) {
                    TPorost* por = at<TPorost>(dil->PorostMN(), p);
                    EXPECT_EQ(por->RId, porosty[static_cast<size_t>(p)]);
                    // The stand text holds one line per POR_POZN row linked to the stand.
                    EXPECT_EQ(por->GetPOR_TEXT()->Lines.size(), idsUnder(fx, "POR_POZN.DB", por->RId).size());
                    EXPECT_EQ(por->BezlesiMN()->Count(), static_cast<int>(idsUnder(fx, "BEZLESI.DB", por->RId).size()));
                    const auto skupiny = idsUnder(fx, "PS.DB", por->RId);
                    ASSERT_EQ(por->PorostniSkupinaMN()->Count(), static_cast<int>(skupiny.size()));
                    for (int s = 0; s < por->PorostniSkupinaMN()->Count(); ++s) {
                        auto* sk = at<TPorostniSkupina>(por->PorostniSkupinaMN(), s);
                        const auto etaze = idsUnder(fx, "ETAZ.DB", sk->RId);
                        ASSERT_EQ(sk->EtazMN()->Count(), static_cast<int>(etaze.size()));
                        for (int e = 0; e < sk->EtazMN()->Count(); ++e) {
                            TEtaz* et = at<TEtaz>(sk->EtazMN(), e);
                            // Values are compared field by field, with the age read straight from
                            // the storey's row by its ID.
                            EXPECT_EQ(et->VEK, fieldOf(fx, "ETAZ.DB", et->RId, "VEK"));
                            const auto dreviny = idsUnder(fx, "DREVINA.DB", et->RId);
                            ASSERT_EQ(et->DrevinaMN()->Count(), static_cast<int>(dreviny.size()));
                            for (int r = 0; r < et->DrevinaMN()->Count(); ++r) {
                                TDrevina* dr = at<TDrevina>(et->DrevinaMN(), r);
                                EXPECT_EQ(dr->ZAST, fieldOf(fx, "DREVINA.DB", dr->RId, "ZAST"));
                                EXPECT_EQ(dr->PoskozeniMN()->Count(),
                                          static_cast<int>(idsUnder(fx, "POSKOZ.DB", dr->RId).size()));
                                ++species;
                            }
                        }
                    }
                }
            }
            EXPECT_GT(species, 0);
            // Other land of the compartment hangs under its first stand.
            TPorost* first = at<TPorost>(at<TDilec>(odd->DilecMN(), 0)->PorostMN(), 0);
            // Other land is linked to the compartment, so its rows are looked up under number,
            // which equals the compartment's RId.
            EXPECT_EQ(first->JinyPozemekMN()->Count(), static_cast<int>(idsUnder(fx, "JINE_POZ.DB", number).size()));
            EXPECT_EQ(first->OstatniMN()->Count(), static_cast<int>(idsUnder(fx, "OST_POZ.DB", number).size()));
        }
        // The number is the row's plain decimal text, under the unit's row only.
        for (const char* none : {"01", " 1", "3", ""}) EXPECT_EQ(NajdiANactiOddeleni_db(none, m), nullptr) << none;
    }
    // The generator leaves the afforestation rows' species empty: a storey's second such row is a repeat.
    for (const std::string& message : recorder.messages())
        EXPECT_TRUE(endsWith(message, " vyskytuje se duplicitní drevina k zalesnění."_cz)) << message;
    // The fixture's bytes must be unchanged after the module is gone.
    EXPECT_EQ(fx.snapshot(), before);
}

namespace older_reader {

// A compartment 77 made for the edge cases: a repeated letter, three non-forest 12s and a 0, a repeated category,
// a repeated storey, the species pairs of one code, proposals out of the views' usual range and a harvest without
// the species; compartment 78 whose sub-compartment has no stand; 79 under another unit row.
void addEdgeRows(const OlderFixture& fx)
{
    using tables::Value;
    // Every row below is appended to this source before the test makes its module, so the reader
    // sees them all.
    const auto z = fx.zdroj();
    auto row = [&](const char* file, std::initializer_list<std::pair<const char*, Value>> values) {
        test::appendTableRow(z, file, values);
    };
    // 77 and 78 hang under unit row 1; 79 under unit row 2, which the module standing at its first
    // unit row is expected not to find.
    row("ODDELENI.DB", {{"VAZBA", Value(1)}, {"ODD", Value(77)}, {"ID", Value(500)}});
    row("ODDELENI.DB", {{"VAZBA", Value(1)}, {"ODD", Value(78)}, {"ID", Value(600)}});
    row("ODDELENI.DB", {{"VAZBA", Value(2)}, {"ODD", Value(79)}, {"ID", Value(700)}});
    // Two sub-compartments share the letter "a"; the second, with its stand 511, is expected to be
    // left out.
    row("DILEC.DB", {{"VAZBA", Value(500)}, {"DIL", Value("a")}, {"ID", Value(501)}});
    row("DILEC.DB", {{"VAZBA", Value(500)}, {"DIL", Value("a")}, {"ID", Value(502)}});
    row("DILEC.DB", {{"VAZBA", Value(600)}, {"DIL", Value("a")}, {"ID", Value(601)}});
    // Both organisation levels hold 3; the test expects two level elements all the same.
    row("POROST.DB", {{"VAZBA", Value(501)}, {"POR", Value("1")}, {"ID", Value(510)}, {"ORG_UROVEN1", Value(3)},
                      {"ORG_UROVEN2", Value(3)}});
    row("POROST.DB", {{"VAZBA", Value(502)}, {"POR", Value("9")}, {"ID", Value(511)}});
    // Category "10a" twice, then "20b": the repeat is reported and ends the categories, so "20b"
    // is never read.
    for (int id : {513, 514}) row("PREKRYV.DB", {{"VAZBA", Value(510)}, {"Ktg_str", Value("10a")}, {"ID", Value(id)}});
    row("PREKRYV.DB", {{"VAZBA", Value(510)}, {"Ktg_str", Value("20b")}, {"ID", Value(515)}});
    // Three plots numbered 12 are expected as 12, 12a and 12b; the plot numbered 0 is reported as
    // wrongly designated and left out.
    for (int id : {520, 521, 522}) row("BEZLESI.DB", {{"VAZBA", Value(510)}, {"BZL", Value(12)}, {"ID", Value(id)}});
    row("BEZLESI.DB", {{"VAZBA", Value(510)}, {"BZL", Value(0)}, {"ID", Value(523)}});
    row("PS.DB", {{"VAZBA", Value(510)}, {"PSK", Value("1a")}, {"ID", Value(530)}});
    // Storey "01" twice: the second row (ID 541, age 90) is reported, and its species DB belongs
    // to no storey.
    row("ETAZ.DB", {{"VAZBA", Value(530)}, {"ETAZ", Value("01")}, {"ID", Value(540)}, {"VEK", Value(40)}});
    row("ETAZ.DB", {{"VAZBA", Value(530)}, {"ETAZ", Value("01")}, {"ID", Value(541)}, {"VEK", Value(90)}});
    row("ETAZ.DB", {{"VAZBA", Value(530)}, {"ETAZ", Value("02")}, {"ID", Value(542)}});
    // Each species row has a code, a share (PROC_SOUS) and a ZAST value, so pairs of one code can
    // be told apart by ZAST.
    auto species = [&](int storey, int id, const char* code, int share, int zast) {
        row("DREVINA.DB", {{"VAZBA", Value(storey)}, {"ID", Value(id)}, {"DR_ZKR", Value(code)},
                           {"PROC_SOUS", Value(share)}, {"ZAST", Value(zast)}});
    };
    // SM 0/0 keeps one species with the later row's ZAST 40; JD 0/100 gives JD and JDs; BK 100/0
    // renames the first and adds a plain BK, per the expected names.
    species(540, 550, "SM", 0, 30);
    species(540, 551, "SM", 0, 40);
    species(540, 552, "JD", 0, 50);
    species(540, 553, "JD", 100, 60);
    species(540, 554, "BK", 100, 10);
    species(540, 555, "BK", 0, 20);
    species(541, 556, "DB", 0, 70); // under the repeated storey
    species(542, 557, "SM", 0, 80);
    auto proposal = [&](int storey, int id, int kind, const char* code, double volume) {
        row("NAVRH.DB", {{"Vazba", Value(storey)}, {"N_Druh_vykonu", Value(kind)}, {"ID", Value(id)},
                         {"N_Zkratka_dreviny", Value(code)}, {"N_Objem", Value(volume)}});
    };
    // ID 900001 lies past 900000; the BK proposal's volume 7 is expected on both BK species, and
    // SM's 12 on the SM species.
    proposal(540, 560, 11, "SM", 12);
    proposal(540, 900001, 11, "BK", 7);
    // The kind-10 proposal of storey 02 names BO while the storey holds only SM, so SM is reported
    // as missing from it.
    proposal(542, 561, 10, "BO", 5);
    // Two other-land rows of one number are both kept, while two other-area rows of one number
    // give one element.
    for (int id : {570, 571}) row("JINE_POZ.DB", {{"VAZBA", Value(500)}, {"JP", Value(3)}, {"ID", Value(id)}});
    for (int id : {572, 573}) row("OST_POZ.DB", {{"VAZBA", Value(500)}, {"OST", Value(4)}, {"ID", Value(id)}});
    // Other land of compartment 78, whose only sub-compartment has no stand row; a stand is
    // expected to be made to hold it.
    row("JINE_POZ.DB", {{"VAZBA", Value(600)}, {"JP", Value(5)}, {"ID", Value(670)}});
}

std::vector<std::string> names(TLesniMnozina* list)
{
    std::vector<std::string> out;
    // The names in list order, so tests can compare a whole list against a literal.
    for (int i = 0; i < list->Count(); ++i) out.push_back(list->GetElement(i)->GetName());
    return out;
}

} // namespace older_reader

TEST(DtbLesReader, RepeatedDesignationsAreReportedOrLeftOutAndEveryWalkEnds)
{
    OlderFixture fx;
    addEdgeRows(fx);
    test::RecorderNotifier recorder;
    OlderModule run;
    TOvr& m = run.m;
    ASSERT_EQ(m.ChybaVytvoreni(), "");
    // Each lookup starts from the unit row the module stands on; 79 exists only under unit row 2.
    EXPECT_EQ(NajdiANactiOddeleni_db("79", m), nullptr) << "a number under another unit row";
    // Matching is by exact decimal text, so a leading zero finds nothing even though 77 exists.
    EXPECT_EQ(NajdiANactiOddeleni_db("077", m), nullptr);
    Compartment odd(NajdiANactiOddeleni_db("77", m));
    ASSERT_TRUE(odd);
    ASSERT_EQ(odd->DilecMN()->Count(), 1) << "the repeated letter is left out with its stand";
    TPorost* por = at<TPorost>(at<TDilec>(odd->DilecMN(), 0)->PorostMN(), 0);
    ASSERT_EQ(at<TDilec>(odd->DilecMN(), 0)->PorostMN()->Count(), 1);
    EXPECT_EQ(por->Org_UrovenMN()->Count(), 2) << "equal levels give two";
    EXPECT_EQ(por->Kategorie1MN()->Count(), 1) << "a repeated category ends the stand's categories";
    const auto plots = names(por->BezlesiMN());
    ASSERT_EQ(plots.size(), 3u);
    EXPECT_TRUE(endsWith(plots[0], "12") && endsWith(plots[1], "12a") && endsWith(plots[2], "12b"))
        << plots[0] << "|" << plots[1] << "|" << plots[2];
    auto* sk = at<TPorostniSkupina>(por->PorostniSkupinaMN(), 0);
    ASSERT_EQ(sk->EtazMN()->Count(), 2) << "the repeated storey is left out";
    TEtaz* first = at<TEtaz>(sk->EtazMN(), 0);
    EXPECT_EQ(first->VEK, 40) << "the repeated row is read into no storey";
    const auto species = names(first->DrevinaMN());
    ASSERT_EQ(species.size(), 5u);
    // SM 0/0: one species with the later row; JD 0/100: JD and JDs; BK 100/0: the first renamed, a new BK.
    EXPECT_EQ(species, (std::vector<std::string>{"DREV SM ", "DREV JD ", "DREV JDs", "DREV BK s DREV", "DREV BK "}));
    // ZAST is gathered with the thinning value of each species to show which row every species
    // kept.
    std::vector<int32_t> zast, thinning;
    for (int i = 0; i < first->DrevinaMN()->Count(); ++i) {
        TDrevina* d = at<TDrevina>(first->DrevinaMN(), i);
        zast.push_back(d->ZAST);
        thinning.push_back(d->GetDR_TV());
    }
    EXPECT_EQ(zast, (std::vector<int32_t>{40, 50, 60, 10, 20}));
    // The views reach past 900000; the search finds the code as stored.
    EXPECT_EQ(thinning, (std::vector<int32_t>{12, 0, 0, 7, 7}));
    TEtaz* second = at<TEtaz>(sk->EtazMN(), 1);
    ASSERT_EQ(second->DrevinaMN()->Count(), 1);
    // The storey-02 species is named in no proposal of kind 10, so its value there stays 0.
    EXPECT_EQ(at<TDrevina>(second->DrevinaMN(), 0)->GetDR_TO(), 0);
    // Other land: every row a plot; other areas: a repeated number left out.
    EXPECT_EQ(por->JinyPozemekMN()->Count(), 2);
    EXPECT_EQ(por->OstatniMN()->Count(), 1);
    // The exact list proves that neither the left-out repeated sub-compartment letter nor the
    // repeated other-area number is reported; the four reports come in reading order.
    EXPECT_EQ(recorder.messages(),
              (std::vector<std::string>{
                  std::string("Porost: 77a1 KTG:\"10a\" vyskytuje se duplicitní označení kategorie v překryvu."_cz),
                  std::string("Porost: 77a1 vyskytuje se chybné označení bezlesi."_cz),
                  std::string("Porost: 77a1 Skup:  1a01 vyskytuje se duplicitní označení etáže."_cz),
                  std::string("Porost: 77a1 Skup:  1a Etáž: 02  Drev: SMchybí v TO dřevina . Zruš TO a navrhni jej znovu."_cz)}));

    // A compartment whose sub-compartment has no stand: its other land goes under the stand made for it.
    Compartment bare(NajdiANactiOddeleni_db("78", m));
    ASSERT_TRUE(bare);
    TDilec* dil = at<TDilec>(bare->DilecMN(), 0);
    ASSERT_EQ(dil->PorostMN()->Count(), 1);
    // The made stand is the only one under the sub-compartment, and it holds the one other-land
    // row of 78.
    EXPECT_EQ(at<TPorost>(dil->PorostMN(), 0)->JinyPozemekMN()->Count(), 1);
}

TEST(DtbLesReader, VolumesDoNotDependOnTheWithoutBarkSwitch)
{
    OlderFixture fx;
    // Gives the DREVINA.DB row at index 1 a volume of 250 that can be spotted in the tree.
    test::editTableRow(fx.zdroj(), "DREVINA.DB", 1, {{"DR_ZAS_CELK", tables::Value(250)}});
    test::RecorderNotifier recorder;
    OlderModule run;
    TOvr& m = run.m;
    ASSERT_EQ(m.ChybaVytvoreni(), "");
    // Each call reads compartment 1 anew and frees it on return, so the two reads are independent.
    auto volumes = [&] {
        Compartment odd(NajdiANactiOddeleni_db("1", m));
        std::vector<int32_t> out;
        for (int d = 0; d < odd->DilecMN()->Count(); ++d)
            for (int p = 0; p < at<TDilec>(odd->DilecMN(), d)->PorostMN()->Count(); ++p) {
                TPorost* por = at<TPorost>(at<TDilec>(odd->DilecMN(), d)->PorostMN(), p);
                for (int s = 0; s < por->PorostniSkupinaMN()->Count(); ++s) {
                    auto* sk = at<TPorostniSkupina>(por->PorostniSkupinaMN(), s);
                    for (int e = 0; e < sk->EtazMN()->Count(); ++e) {
                        TEtaz* et = at<TEtaz>(sk->EtazMN(), e);
                        for (int r = 0; r < et->DrevinaMN()->Count(); ++r)
                            out.push_back(at<TDrevina>(et->DrevinaMN(), r)->FDR_ZAS_CEL);
                    }
                }
            }
        return out;
    };
    // A reference to the process-wide switch; its old value is saved so that later tests see it
    // unchanged.
    bool& bark = forest::switches().ObjemyBezKury;
    const bool kept = bark;
    bark = false;
    const auto without = volumes();
    bark = true;
    const auto with = volumes();
    // Reading must not reset the switch itself.
    EXPECT_TRUE(bark) << "the switch is put back";
    bark = kept;
    ASSERT_FALSE(without.empty());
    // The front of the walk is expected to be the edited species, holding 250 unscaled.
    EXPECT_EQ(without.front(), 250) << "stored as read";
    EXPECT_EQ(without, with);
}

namespace older_reader {

// Compartment 88 as a planner's older data set holds it: two sub-compartments, a stand with its overlapping
// categories, its text, three non-forest plots numbered 12 and one 0, a stand group with its text, a storey whose
// species repeat with and without a share, proposals of the thinning, harvest, tending and afforestation kinds,
// damages, other land and other areas.
void addGoldenCompartment(const OlderFixture& fx)
{
    using tables::Value;
    // As in addEdgeRows, the rows go into the source before the module is made.
    const auto z = fx.zdroj();
    auto row = [&](const char* file, std::initializer_list<std::pair<const char*, Value>> values) {
        test::appendTableRow(z, file, values);
    };
    row("ODDELENI.DB", {{"VAZBA", Value(1)}, {"ODD", Value(88)}, {"ID", Value(800)}});
    row("DILEC.DB", {{"VAZBA", Value(800)}, {"DIL", Value("a")}, {"ID", Value(801)}});
    row("DILEC.DB", {{"VAZBA", Value(800)}, {"DIL", Value("b")}, {"ID", Value(802)}});
    row("POROST.DB", {{"VAZBA", Value(801)}, {"POR", Value("1")}, {"ID", Value(810)}, {"MAJ_KOD", Value(7)},
                      {"ORG_UROVEN1", Value(1)}, {"ORG_UROVEN2", Value(2)}, {"Ktg_str", Value("10a")}});
    row("POROST.DB", {{"VAZBA", Value(802)}, {"POR", Value("2")}, {"ID", Value(811)}});
    row("PREKRYV.DB", {{"VAZBA", Value(810)}, {"ID", Value(812)}, {"Ktg_str", Value("32c")}});
    row("POR_POZN.DB", {{"VAZBA", Value(810)}, {"ID", Value(813)}, {"POZNAMKA", Value("Porost u cesty")}});
    // Plot IDs run 820 to 823, one per number in the list below.
    int plotId = 820;
    // The three 12s are expected as 12, 12a and 12b in the dump, and the 0 produces the first
    // expected message.
    for (int number : {12, 12, 12, 0})
        row("BEZLESI.DB", {{"VAZBA", Value(810)}, {"BZL", Value(number)}, {"ID", Value(plotId++)},
                           {"BZL_P", Value(0.25)}, {"Vyuziti", Value("L")}});
    row("PS.DB", {{"VAZBA", Value(810)}, {"PSK", Value("1")}, {"ID", Value(830)}, {"LT", Value("5B")},
                  {"PSK_P", Value(2.5)}});
    row("PS_POZN.DB", {{"VAZBA", Value(830)}, {"ID", Value(831)}, {"POZNAMKA", Value("Skupina na svahu")}});
    row("ETAZ.DB", {{"VAZBA", Value(830)}, {"ETAZ", Value("01")}, {"ID", Value(840)}, {"VEK", Value(85)},
                    {"ZAKM", Value(9)}, {"HS", Value(25)}});
    row("ETAZ.DB", {{"VAZBA", Value(830)}, {"ETAZ", Value("02")}, {"ID", Value(841)}, {"VEK", Value(10)}});
    // The volume is three times ZAST, e.g. 60 becomes 180, so each species' dumped volume shows
    // which row it came from.
    auto species = [&](int storey, int id, const char* code, int share, int zast) {
        row("DREVINA.DB", {{"VAZBA", Value(storey)}, {"ID", Value(id)}, {"DR_ZKR", Value(code)},
                           {"PROC_SOUS", Value(share)}, {"ZAST", Value(zast)}, {"DR_ZAS_CELK", Value(zast * 3)}});
    };
    species(840, 850, "SM", 0, 60);
    species(840, 851, "SM", 100, 20);
    species(840, 852, "BK", 0, 20);
    species(841, 853, "BK", 0, 100);
    // Damage rows carry no ID and link to species 850 through Vazba.
    row("POSKOZ.DB", {{"Vazba", Value(850)}, {"Druh_poskozeni", Value(2)}, {"Stupen_poskozeni", Value(3)}});
    row("POSKOZ.DB", {{"Vazba", Value(850)}, {"Druh_poskozeni", Value(5)}, {"Stupen_poskozeni", Value(1)}});
    auto proposal = [&](int storey, int id, int kind, const char* code, double volume) {
        row("NAVRH.DB", {{"Vazba", Value(storey)}, {"N_Druh_vykonu", Value(kind)}, {"ID", Value(id)},
                         {"N_Zkratka_dreviny", Value(code)}, {"N_Objem", Value(volume)}});
    };
    // Kinds 10, 11, 12 and 3 fill the storeys' proposal views; the kind-10 one names only SM, so
    // the storey's BK is reported as missing from it.
    proposal(840, 860, 10, "SM", 30);
    proposal(840, 861, 11, "BK", 12);
    // A proposal with no species code and zero volume.
    proposal(840, 862, 12, "", 0);
    proposal(841, 863, 3, "BK", 0);
    row("JINE_POZ.DB", {{"VAZBA", Value(800)}, {"JP", Value(4)}, {"ID", Value(870)}, {"JP_P", Value(0.4)},
                        {"Vyuziti", Value("P")}, {"Kategorie", Value("10a")}});
    row("OST_POZ.DB", {{"VAZBA", Value(800)}, {"OST", Value(6)}, {"ID", Value(871)}, {"OST_P", Value(0.1)}});
}

} // namespace older_reader

// The compartment read whole, dumped element by element, equals the checked-in dump; it reports the plot numbered 0
// and the harvest view that lacks the storey's beech.
TEST(DtbLesReader, ACompartmentOfEveryKindOfRowReadsAsTheCheckedInDump)
{
    OlderFixture fx;
    addGoldenCompartment(fx);
    test::RecorderNotifier recorder;
    OlderModule run;
    TOvr& m = run.m;
    ASSERT_EQ(m.ChybaVytvoreni(), "");
    Compartment odd(NajdiANactiOddeleni_db("88", m));
    ASSERT_TRUE(odd);
    const std::vector<std::string> lines = test::dumpOf(odd.get());
    const std::filesystem::path path = std::filesystem::path(LHP_DATASOURCES_GOLDEN_DIR) / "older_compartment.txt";
    // With LHP_WRITE_GOLDEN set the file is rewritten from this run's lines before the comparison,
    // so that run compares against its own output.
    if (std::getenv("LHP_WRITE_GOLDEN") != nullptr) {
        // Binary mode keeps "\n" as written on every platform.
        std::ofstream out(path, std::ios::binary);
        out << "# Compartment 88 of the older layout's reader test (addGoldenCompartment in dtbles_older_test.cpp),\n"
               "# read by its number. One line per element: path, class, name, RId, Vazba, Puvodni_oznaceni, stored\n"
               "# properties in registry order, mark codes. Regenerate with LHP_WRITE_GOLDEN=1.\n";
        for (const std::string& line : lines) out << line << "\n";
    }
    ASSERT_TRUE(std::filesystem::exists(path)) << "cannot open " << path;
    // An empty difference text means the dump and the file agree line for line.
    const std::string diff = test::describeDifferences(lines, test::readGoldenLines(path));
    EXPECT_TRUE(diff.empty()) << diff;
    EXPECT_EQ(recorder.messages(),
              (std::vector<std::string>{
                  std::string("Porost: 88a1 vyskytuje se chybné označení bezlesi."_cz),
                  std::string("Porost: 88a1 Skup:  1  Etáž: 01  Drev: BKchybí v TO dřevina . Zruš TO a navrhni jej znovu."_cz)}));
}

// Each afforestation row takes its species through the key setter, which also names it; a code written in
// another case or without its blank is the same species, and a repeat is reported and left out.
TEST(DtbLesReader, AfforestationRowsTakeTheirSpecies)
{
    OlderFixture fx;
    {
        using tables::Value;
        auto row = [&](const char* file, std::initializer_list<std::pair<const char*, Value>> values) {
            test::appendTableRow(fx.zdroj(), file, values);
        };
        row("ODDELENI.DB", {{"VAZBA", Value(1)}, {"ODD", Value(89)}, {"ID", Value(900)}});
        row("DILEC.DB", {{"VAZBA", Value(900)}, {"DIL", Value("a")}, {"ID", Value(901)}});
        row("POROST.DB", {{"VAZBA", Value(901)}, {"POR", Value("1")}, {"ID", Value(910)}});
        row("PS.DB", {{"VAZBA", Value(910)}, {"PSK", Value("1")}, {"ID", Value(930)}});
        row("ETAZ.DB", {{"VAZBA", Value(930)}, {"ETAZ", Value("01")}, {"ID", Value(940)}});
        // Each afforestation row links to storey 940 with a kind, a species code and an area in
        // N_Plocha.
        auto afforestation = [&](int id, int kind, const char* code, double area) {
            row("NAVRH.DB", {{"Vazba", Value(940)}, {"N_Druh_vykonu", Value(kind)}, {"ID", Value(id)},
                             {"N_Zkratka_dreviny", Value(code)}, {"N_Plocha", Value(area)}});
        };
        // "bk" of kind 3, "SM" of kind 1 and "BK " of kind 2; read in kind order, "bk" comes last
        // and repeats "BK ".
        afforestation(960, 3, "bk", 0.4);
        afforestation(961, 1, "SM", 0.6);
        afforestation(962, 2, "BK ", 0.1);
    }
    test::RecorderNotifier recorder;
    OlderModule run;
    TOvr& m = run.m;
    ASSERT_EQ(m.ChybaVytvoreni(), "");
    Compartment odd(NajdiANactiOddeleni_db("89", m));
    ASSERT_TRUE(odd);
    TEtaz* etaz = at<TEtaz>(at<TPorostniSkupina>(at<TPorost>(at<TDilec>(odd->DilecMN(), 0)->PorostMN(), 0)
                                                     ->PorostniSkupinaMN(),
                                                 0)
                                ->EtazMN(),
                            0);
    // The repeat is left out, so only two afforestation elements remain.
    ASSERT_EQ(etaz->ZalesneniMN()->Count(), 2);
    struct Row {
        std::string name, species, kind;
        double area;
    };
    std::vector<Row> rows;
    for (int i = 0; i < etaz->ZalesneniMN()->Count(); ++i) {
        auto* z = at<TZalesneni>(etaz->ZalesneniMN(), i);
        // The kind is held as text, so it is compared with "1" and "2".
        rows.push_back({z->GetName(), z->GetZAL_DR(), z->ZAL_DRUH, z->ZAL_P});
    }
    // The view runs by kind: SM (kind 1), then "BK " (kind 2); "bk" of kind 3 is its repeat.
    EXPECT_EQ(rows[0].name, "ZAL SM ");
    EXPECT_EQ(rows[0].species, "SM");
    EXPECT_EQ(rows[0].kind, "1");
    EXPECT_DOUBLE_EQ(rows[0].area, 0.6);
    EXPECT_EQ(rows[1].name, "ZAL BK ");
    // The stored species loses the blank of "BK ", while the name "ZAL BK " pads it back to three
    // characters.
    EXPECT_EQ(rows[1].species, "BK");
    EXPECT_EQ(rows[1].kind, "2");
    EXPECT_DOUBLE_EQ(rows[1].area, 0.1);
    // The one report names the stand, group and storey of the left-out repeat.
    EXPECT_EQ(recorder.messages(),
              std::vector<std::string>{std::string("Porost: 89a1 Skup:  1  Etáž: 01  vyskytuje se duplicitní drevina k zalesnění."_cz)});
}
