/*
 * Tests the merging of stand groups into one, both from a P0110.DBF area table and directly on a
 * sub-compartment. writeAreaTable writes the table with shapelib: one row per compartment,
 * sub-compartment and stand, with a slash-separated list of groups. Compartment builds the
 * in-memory tree described below. groups() flattens one sub-compartment's first stand into strings
 * that can be compared before and after a merge.
 */
#include "datasources/CiselnikyRur.h"

#include "forest/LesniPrvky.h"
#include "platform/paths.h"
#include "tables/errors.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/temp_dir.h"

#include <shapefil.h>

#include <gtest/gtest.h>

#include <memory>

using namespace lhp;
using namespace lhp::datasources;

namespace {

struct ElementDeleter {
    // The owned elements are freed through destroy, not delete.
    void operator()(TElement* e) const { destroy(e); }
};

struct AreaRow {
    int odd;
    const char* dilec;
    const char* porost;
    const char* skupina;
};

std::string writeAreaTable(const test::TempDir& dir, const std::vector<AreaRow>& rows)
{
    // The file is always named P0110.DBF in the directory's top level.
    const std::filesystem::path path = dir.path() / "P0110.DBF";
    DBFHandle h = DBFCreate(path.c_str());
    DBFAddField(h, "ODDELENI", FTInteger, 3, 0);
    // DILEC and POROST are one character wide, and SKUPINA, the slash-separated group list, is 20
    // wide.
    DBFAddField(h, "DILEC", FTString, 1, 0);
    DBFAddField(h, "POROST", FTString, 1, 0);
    DBFAddField(h, "SKUPINA", FTString, 20, 0);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const AreaRow& r = rows[static_cast<size_t>(i)];
        // The vector index is also the DBF record number.
        DBFWriteIntegerAttribute(h, i, 0, r.odd);
        DBFWriteStringAttribute(h, i, 1, r.dilec);
        DBFWriteStringAttribute(h, i, 2, r.porost);
        DBFWriteStringAttribute(h, i, 3, r.skupina);
    }
    DBFClose(h);
    return paths::fromNative(path);
}

// Compartment 5 with sub-compartments a, b and c, each with one stand "1" holding the groups 1a (storey 1),
// 1b (storey 2) and 2 (storey 3).
struct Compartment {
    // The unit owns the tree; odd is only a pointer into it and is never freed on its own.
    std::unique_ptr<TLHCMoje, ElementDeleter> unit{new TLHCMoje()};
    TOddeleni* odd = nullptr;

    Compartment()
    {
        odd = new TOddeleni();
        unit->OddeleniMN()->NextElement(odd);
        odd->SetODD(5);
        for (const char* dil : {"a", "b", "c"}) {
            auto* dilec = new TDilec();
            odd->DilecMN()->NextElement(dilec);
            dilec->SetDIL(dil);
            dilec->PorostMN()->NovyPrvek("1");
            auto* porost = as<TPorost>(dilec->PorostMN()->AktualniPrvek());
            // The storey counter runs across the three groups, so 1a, 1b and 2 get storeys 1, 2
            // and 3.
            int storey = 0;
            for (const char* psk : {"1a", "1b", "2"}) {
                porost->PorostniSkupinaMN()->NovyPrvek(psk);
                auto* skupina = as<TPorostniSkupina>(porost->PorostniSkupinaMN()->AktualniPrvek());
                skupina->SetPSK(psk);
                skupina->EtazMN()->NovyPrvek(std::to_string(++storey));
                as<TEtaz>(skupina->EtazMN()->AktualniPrvek())->SetETAZ(std::to_string(storey));
            }
        }
    }

    // Indexes sub-compartments in insertion order, so 0, 1 and 2 are a, b and c.
    TDilec* dilec(int i) const { return as<TDilec>(odd->DilecMN()->Prvky()[static_cast<size_t>(i)]); }

    // Every group of a sub-compartment's stand as "PSK:storey,storey".
    std::vector<std::string> groups(int i) const
    {
        std::vector<std::string> out;
        // Only the first stand is read; each sub-compartment has just the one.
        auto* porost = as<TPorost>(dilec(i)->PorostMN()->Prvky().front());
        for (TElement* e : porost->PorostniSkupinaMN()->Prvky()) {
            auto* skupina = as<TPorostniSkupina>(e);
            std::string line = skupina->PSK + ":";
            for (TElement* s : skupina->EtazMN()->Prvky()) line += as<TEtaz>(s)->ETAZ + ",";
            out.push_back(line);
        }
        return out;
    }
};

} // namespace

TEST(SlucSkupiny, TheAreaTableJoinsGroupsFoundByStandThenBySubCompartment)
{
    test::TempDir dir;
    test::RecorderNotifier recorder;
    // The row with group list "2" has no slash and merges nothing. Sub-compartment c is named only
    // by a row of compartment 6, not 5.
    const std::string path = writeAreaTable(dir, {
                                                     {5, "x", "a", "1a/1b"},
                                                     {5, "x", "a", "2"},
                                                     {5, "b", "y", "1a/1b"},
                                                     {6, "c", "c", "1a/1b"},
                                                 });
    Compartment c;
    // c's groups are taken before the merge so they can be compared afterwards.
    const std::vector<std::string> untouched = c.groups(2);
    ASSERT_EQ(untouched.size(), 3u);
    SlucSkupinyPodleP0110(path, *c.odd);

    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        const auto groups = c.groups(i);
        // Group 1a took 1b's storey after its own and is designated by both storeys; group 2 stays.
        EXPECT_EQ(groups, (std::vector<std::string>{" 2 / 1 : 1 , 2 ,", " 2 : 3 ,"}));
        auto* porost = as<TPorost>(c.dilec(i)->PorostMN()->Prvky().front());
        EXPECT_EQ(porost->PorostniSkupinaMN()->Prvky().front()->GetName(), "SKUP  2 / 1 ");
        EXPECT_EQ(porost->SmazanyPorostniSkupinaMN()->PocetPrvku(), 0) << "the joined group is not a deletion";
    }
    EXPECT_EQ(c.groups(2), untouched) << "a sub-compartment the table does not know for this compartment";
}

TEST(SlucSkupiny, AListWithoutSlashOrNamingTheTargetAgainChangesNothing)
{
    Compartment c;
    const auto before = c.groups(0);
    // A list with no slash changes nothing.
    c.dilec(0)->SlucPorostniSkupiny("1a", false);
    EXPECT_EQ(c.groups(0), before);
    // The only group named after the slash is the target itself, so the other two groups stay as
    // they were.
    c.dilec(0)->SlucPorostniSkupiny("1a/1a", false);
    ASSERT_EQ(c.groups(0).size(), 3u);
    EXPECT_EQ(c.groups(0)[1], before[1]);
    EXPECT_EQ(c.groups(0)[2], before[2]);
}

TEST(SlucSkupiny, AMissingAreaTableIsAnErrorNamingIt)
{
    test::TempDir dir;
    Compartment c;
    // The path points into DET.BLK, a directory that is never created.
    const std::string path = paths::fromNative(dir.path() / "DET.BLK" / "P0110.DBF");
    try {
        SlucSkupinyPodleP0110(path, *c.odd);
        ADD_FAILURE() << "no error";
    } catch (const EFrameworkError& e) {
        EXPECT_NE(std::string(e.what()).find("P0110.DBF"), std::string::npos) << e.what();
    }
}
