// The ID counter: IDs per table name from 1, the counter in either numeric type, what a bad counter or a locked
// data set leaves, and two programs taking IDs from one data set at once.
#include "codelists_model/Context.h"
#include "codelists_model/IdCounter.h"
#include "codelists_model/Table.h"
#include "dataset_generator.h"
#include "pxlib_crosscheck.h"
#include "platform/cz.h"
#include "tables/cursor.h"
#include "tables/errors.h"
#include "tables/folder_lock.h"
#include "tables/schema.h"
#include "tables/write_batch.h"
#include "testsupport/fast_file_ops.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/temp_dir.h"
#include "testsupport/two_processes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace lhp::codelists::test {

using namespace lhp::literals;
using tables::ColumnSpec;
using tables::FieldType;
using tables::Value;
namespace fs = std::filesystem;

namespace {

// Snapshots each regular file of the folder, from file name to bytes, and skips the folder lock
// file. Two snapshots compare equal only if no table or index file changed between them, whatever
// happened to the lock.
std::map<std::string, std::string> idCounterFolderBytes(const fs::path& folder)
{
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.is_regular_file() && e.path().filename() != tables::kFolderLockName)
            out[e.path().filename().string()] = lhp::test::TempDir::readFile(e.path());
    return out;
}

// FNV-1a of a file's bytes, as 16 hex digits.
std::string idCounterBytesHash(const std::string& bytes)
{
    uint64_t h = 14695981039346656037ull;
    // Each byte is XORed into the hash before the multiply by the prime, which is the FNV-1a
    // order.
    for (const unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
    char out[17];
    // %016llx pads with leading zeros, so every hash has exactly 16 digits.
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

} // namespace

// Gives each test a fresh temporary ZDROJ folder and installs a code-list context for the test's
// lifetime. A recorder catches the messages that the ID code reports. All tables are opened
// through the context's session unless a test passes its own.
class IdCounter : public ::testing::Test {
protected:
    std::string at(std::string_view file) const { return (data / file).string(); }

    // ID.DB with the given ID column type and rows (name, value); DREVINA.DB keyed on VAZBA, ID.
    void makeTables(FieldType idType, const std::vector<std::pair<std::string, Value>>& counterRows)
    {
        // The last argument of createTable is the number of key fields. ID.DB is keyed on Tabulka,
        // which holds only 8 characters. DREVINA.DB is keyed on VAZBA and then ID.
        tables::createTable(session(), at("ID.DB"), {{"Tabulka", FieldType::Alpha, 8}, {"ID", idType}}, 1);
        tables::createTable(session(), at("DREVINA.DB"),
            {{"VAZBA", FieldType::Long}, {"ID", FieldType::Long}, {"DR_ZKR", FieldType::Alpha, 4}}, 2);
        // Seed rows are appended through a plain cursor, so they are on file before any TTable is
        // opened.
        tables::Cursor c(session());
        c.setTableName(at("ID.DB"));
        c.open();
        for (const auto& [name, value] : counterRows) {
            c.append();
            c.fieldByName("Tabulka").setString(name);
            c.fieldByName("ID").setValue(value);
            c.post();
        }
    }
    // Only configures the TTable and leaves opening to the caller. The name given is the one that
    // appears in reported messages, such as "Drevina".
    std::unique_ptr<TTable> table(tables::TableSession& s, std::string_view file, std::string name)
    {
        auto t = std::make_unique<TTable>(s);
        t->SetTableName(at(file));
        t->SetName(std::move(name));
        return t;
    }
    // A new DREVINA row with VAZBA 1 and its ID from the counter; answers the ID.
    int64_t newSpeciesRow(TTable& counter, TTable& species, const std::string& counterName = "DREVINA")
    {
        species.cursor().insert();
        species.cursor().fieldByName("VAZBA").setInteger(1);
        ctipreh::AssignNewId(counter, species, counterName);
        EXPECT_EQ(species.cursor().state(), tables::CursorState::Edit);
        species.cursor().fieldByName("DR_ZKR").setString("SM");
        species.cursor().post();
        return species.cursor().fieldByName("ID").asLargeInt();
    }
    // The counter row of a name, read by a fresh session from the file.
    Value counterOnDisk(const std::string& name)
    {
        // A separate session reads what is on file, not what the fixture session may still hold. A
        // name without a row answers a null Value.
        tables::TableSession fresh;
        tables::Cursor c(fresh);
        c.setTableName(at("ID.DB"));
        c.open();
        for (c.first(); !c.eof(); c.next())
            if (c.fieldByName("Tabulka").asString() == name) return c.fieldByName("ID").value();
        return Value();
    }
    tables::TableSession& session() { return context.session(); }

    // Members are initialised in declaration order. dir must come before data, which is made from
    // it, and context must come before useContext, which installs it.
    lhp::test::TempDir dir;
    fs::path data = dir.makeDir("ZDROJ");
    CodeListContext context;
    ScopedCodeListContext useContext{context};
    lhp::test::RecorderNotifier notifier;
};

TEST_F(IdCounter, ANewNameCountsFromOneInTheCounterColumnsOwnType)
{
    // Both numeric column types are run through the same steps. Each pass deletes the tables of
    // the previous pass before makeTables creates them again.
    for (FieldType type : {FieldType::Number, FieldType::Long}) {
        SCOPED_TRACE(tables::fieldTypeName(type));
        for (const char* f : {"ID.DB", "DREVINA.DB"})
            if (fs::exists(data / f)) tables::deleteTable(session(), at(f));
        // The ETAZ row at 7 shows that counting DREVINA leaves other names' rows untouched.
        makeTables(type, {{"ETAZ", Value(7LL)}});
        auto counter = table(session(), "ID.DB", "IdTab");
        auto species = table(session(), "DREVINA.DB", "Drevina");
        species->Open();
        // DREVINA has no counter row yet, so its first ID is 1 and the next is 2.
        EXPECT_EQ(newSpeciesRow(*counter, *species), 1);
        EXPECT_EQ(newSpeciesRow(*counter, *species), 2);
        // Both tables are closed before the file is read, so the counter value checked is the one
        // written.
        counter->Close();
        species->Close();
        const Value onDisk = counterOnDisk("DREVINA");
        // The counter keeps the column's own type: 2LL in a Long column and 2.0 in a Number
        // column.
        EXPECT_EQ(onDisk, type == FieldType::Long ? Value(2LL) : Value(2.0));
        EXPECT_EQ(counterOnDisk("ETAZ"), type == FieldType::Long ? Value(7LL) : Value(7.0));
        EXPECT_TRUE(notifier.messages().empty());
    }
}

TEST_F(IdCounter, ANameLongerThanTheColumnCountsInItsCutRow)
{
    makeTables(FieldType::Number, {{"ZVL_STAT", Value(41.0)}});
    auto counter = table(session(), "ID.DB", "IdTab");
    auto species = table(session(), "DREVINA.DB", "Drevina");
    species->Open();
    // "ZVL_STATUT" has 10 characters and Tabulka holds 8. The name is cut to "ZVL_STAT", which
    // finds the seeded 41 and answers 42.
    EXPECT_EQ(newSpeciesRow(*counter, *species, "ZVL_STATUT"), 42);
    EXPECT_EQ(counterOnDisk("ZVL_STAT"), Value(42.0));
    // Only one counter row exists, so the cut name reused the seeded row instead of appending a
    // new one.
    EXPECT_EQ(counter->cursor().recordCount(), 1);
}

TEST_F(IdCounter, ARowThatLeavesTheDatasetsViewIsNumberedAndReportedOnce)
{
    makeTables(FieldType::Number, {});
    auto counter = table(session(), "ID.DB", "IdTab");
    auto species = table(session(), "DREVINA.DB", "Drevina");
    species->Open();
    // The view only shows VAZBA 5. The new row gets VAZBA 1, so once it is numbered it is outside
    // the range.
    species->cursor().setRange({Value(5LL)}, {Value(5LL)});
    species->cursor().insert();
    species->cursor().fieldByName("VAZBA").setInteger(1);
    ctipreh::AssignNewId(*counter, *species, "DREVINA");
    EXPECT_EQ(notifier.messages(),
        std::vector<std::string>{std::string("Po přidání ID nejsou v tabulce \"Drevina žádné řádky."_cz)});
    // Although the row left the view, the counter was still advanced and written as 1.0.
    EXPECT_EQ(counterOnDisk("DREVINA"), Value(1.0));
}

// A view ranged on the row's ID whose post rule also posts the counter: the first ID of a name never seen before
// lands in the row itself, inside the view, and the counter row is posted only once it is whole.
TEST_F(IdCounter, ANewNameNumbersARowOfAViewWhosePostAlsoPostsTheCounter)
{
    makeTables(FieldType::Number, {});
    auto counter = table(session(), "ID.DB", "IdTab");
    auto species = table(session(), "DREVINA.DB", "Drevina");
    species->Open();
    species->cursor().setRange({Value(1LL), Value(1LL)}, {Value(1LL), Value(1000LL)});
    std::vector<Value> countersPosted;
    // Records the counter's ID each time the species row is posted while the counter cursor is
    // still inserting. The hook then posts the counter, as a post rule that also posts the counter
    // would. An empty record means the counter was never mid-insert at that moment.
    species->cursor().hooks().afterPost = [&](tables::Cursor&) {
        if (counter->cursor().state() == tables::CursorState::Insert)
            countersPosted.push_back(counter->cursor().fieldByName("ID").value());
        ctipreh::PostIfEditing(*counter);
    };
    EXPECT_EQ(newSpeciesRow(*counter, *species), 1);
    EXPECT_EQ(newSpeciesRow(*counter, *species), 2);
    EXPECT_TRUE(countersPosted.empty());
    EXPECT_EQ(species->cursor().recordCount(), 2);
    EXPECT_TRUE(notifier.messages().empty());
    // The hook captures counter by reference. It is removed before the tables are closed so it no
    // longer runs.
    species->cursor().hooks().afterPost = nullptr;
    counter->Close();
    species->Close();
    EXPECT_EQ(counterOnDisk("DREVINA"), Value(2.0));
}

TEST_F(IdCounter, ACounterThatIsNoWhole32BitNumberIsRefusedAndNothingIsWritten)
{
    // 1e20 is far above the 32-bit range and 2.5 is not whole. -3e9 is below the range.
    // 2147483647.0 is the 32-bit maximum itself, so the next ID, 2147483648, would no longer fit.
    const std::vector<Value> bad{Value(1e20), Value(2.5), Value(-3e9), Value(2147483647.0)};
    for (size_t i = 0; i < bad.size(); ++i) {
        const Value& v = bad[i];
        SCOPED_TRACE(i);
        for (const char* f : {"ID.DB", "DREVINA.DB"})
            if (fs::exists(data / f)) tables::deleteTable(session(), at(f));
        makeTables(FieldType::Number, {{"DREVINA", v}});
        // The snapshot is taken right after the seed and before any TTable touches the files. The
        // comparison below then proves that the refused counter wrote nothing.
        const auto before = idCounterFolderBytes(data);
        auto counter = table(session(), "ID.DB", "IdTab");
        auto species = table(session(), "DREVINA.DB", "Drevina");
        species->Open();
        species->cursor().insert();
        species->cursor().fieldByName("VAZBA").setInteger(1);
        try {
            ctipreh::AssignNewId(*counter, *species, "DREVINA");
            ADD_FAILURE() << "no error";
        } catch (const tables::TableError& e) {
            EXPECT_EQ(e.kind(), tables::ErrorKind::Range);
            // The error message names both the counter name and the counter's file.
            EXPECT_NE(std::string(e.what()).find("DREVINA"), std::string::npos);
            EXPECT_NE(std::string(e.what()).find("ID.DB"), std::string::npos);
        }
        // The pending insert is cancelled, so the species table must also be left without a row.
        species->cursor().cancel();
        EXPECT_EQ(idCounterFolderBytes(data), before);
        EXPECT_EQ(species->cursor().recordCount(), 0);
    }
}

TEST_F(IdCounter, ADataSetAnotherProgramIsWritingGivesLockedAndNothingIsWritten)
{
    makeTables(FieldType::Number, {{"DREVINA", Value(3.0)}});
    const auto before = idCounterFolderBytes(data);
    auto counter = table(session(), "ID.DB", "IdTab");
    auto species = table(session(), "DREVINA.DB", "Drevina");
    species->Open();
    // The lock wait is cut to 50 ms, so the refusal comes quickly. The FolderLock, taken without
    // waiting, stands for another program that is writing the folder.
    session().writeState().settings.lockWait = std::chrono::milliseconds(50);
    tables::FolderLock other(data, std::chrono::milliseconds(0));
    species->cursor().insert();
    species->cursor().fieldByName("VAZBA").setInteger(1);
    try {
        ctipreh::AssignNewId(*counter, *species, "DREVINA");
        ADD_FAILURE() << "no error";
    } catch (const tables::TableError& e) {
        EXPECT_EQ(e.kind(), tables::ErrorKind::Locked);
    }
    EXPECT_EQ(idCounterFolderBytes(data), before);
}

TEST_F(IdCounter, OnAGeneratedUnitTheNextIdFollowsTheGeneratorsCounter)
{
    tools::DatasetOptions options;
    options.large = true;
    options.counts = {2, 3, 4, 5, 6, 7, 8, 2, 2};
    tools::makeDataset(dir.path() / "unit", options);
    // data is pointed at the generated unit, so at() and counterOnDisk read that unit's files.
    data = dir.path() / "unit" / "ZDROJ";
    // The counter is read as a floating value and rounded to an integer for the comparisons.
    const int64_t last = static_cast<int64_t>(std::llround(counterOnDisk("DREVINA").floating()));
    ASSERT_GT(last, 0);
    auto counter = table(session(), "ID.DB", "IdTab");
    auto species = table(session(), "DREVINA.DB", "Drevina");
    species->Open();
    std::set<int64_t> used;
    // Collects every ID already on file, so the new ID can be shown to be unused as well as one
    // past the counter.
    for (species->cursor().first(); !species->cursor().eof(); species->cursor().next())
        used.insert(species->cursor().fieldByName("ID").asLargeInt());
    EXPECT_EQ(newSpeciesRow(*counter, *species), last + 1);
    EXPECT_FALSE(used.contains(last + 1));
}

// Many new rows and edits of rows posted before (one field, one field twice, a field set to what it holds, a key
// field) in two batches: the files hold exactly the bytes pinned here, and pxlib reads every row back.
TEST_F(IdCounter, ManyIdsAndEditsInTwoBatchesWritePinnedBytesThatPxlibReads)
{
    makeTables(FieldType::Number, {{"ETAZ", Value(7.0)}});
    auto counter = table(session(), "ID.DB", "IdTab");
    auto species = table(session(), "DREVINA.DB", "Drevina");
    species->Open();
    tables::Cursor& c = species->cursor();
    const std::vector<std::string> codes{"SM", "BK", "DB", "JD", "BO", "MD"};
    // The expected content, kept in step with every insert and edit, is later compared with what
    // pxlib reads.
    std::map<int64_t, std::pair<int64_t, std::string>> rows; // ID -> VAZBA, DR_ZKR
    constexpr int kRowsPerBatch = 200;
    for (int round = 0; round < 2; ++round) {
        tables::WriteBatch batch(session(), std::vector<fs::path>{data}, "ids");
        for (int i = 0; i < kRowsPerBatch; ++i) {
            // This spreads the rows over VAZBA 1..5. For example, i = 1 in round 0 gives 1 + 7 % 5
            // = 3.
            const int64_t vazba = 1 + (i * 7 + round) % 5;
            c.insert();
            c.fieldByName("VAZBA").setInteger(vazba);
            ctipreh::AssignNewId(*counter, *species, "DREVINA");
            c.fieldByName("DR_ZKR").setString(codes[static_cast<size_t>(i) % codes.size()]);
            c.post();
            rows[c.fieldByName("ID").asLargeInt()] = {vazba, codes[static_cast<size_t>(i) % codes.size()]};
        }
        // Round 0 edits IDs 3, 12, …, 192, and round 1 edits IDs 4, 13, …, 400, so no row is
        // edited twice. Round 1 also reaches rows posted in round 0.
        for (int64_t id = 3 + round; id <= (round + 1) * kRowsPerBatch; id += 9) {
            auto& [vazba, code] = rows.at(id);
            // The key is VAZBA then ID. The map holds the current VAZBA, so rows whose key was
            // changed earlier are still found.
            ASSERT_TRUE(c.findKey({Value(vazba), Value(id)})) << id;
            c.edit();
            // Examples: ID 12 gets "X"; ID 21 is set twice and ends as "Z" plus its code; ID 30 is
            // set to what it holds; ID 3 moves to VAZBA + 10, which changes its key.
            switch (id % 4) {
            case 0: code = "X"; c.fieldByName("DR_ZKR").setString(code); break;
            case 1: c.fieldByName("DR_ZKR").setString("Y"); code = "Z" + code; c.fieldByName("DR_ZKR").setString(code); break;
            case 2: c.fieldByName("DR_ZKR").setString(code); break;
            default: vazba += 10; c.fieldByName("VAZBA").setInteger(vazba); break;
            }
            c.post();
        }
        batch.commit();
    }
    counter->Close();
    species->Close();

    std::map<std::string, std::string> hashes;
    for (const auto& [name, bytes] : idCounterFolderBytes(data)) hashes[name] = idCounterBytesHash(bytes);
    const std::map<std::string, std::string> pinned{
        {"DREVINA.DB", "c064e7f8e5c25f9e"}, {"DREVINA.PX", "59ba27bdf105c527"},
        {"ID.DB", "9961768fc071a371"}, {"ID.PX", "a81b144ad6000997"}};
    EXPECT_EQ(hashes, pinned);

    const std::string db = lhp::test::TempDir::readFile(data / "DREVINA.DB");
    const auto read = paradox::crosscheck::readWithPxlib(
        std::span(reinterpret_cast<const uint8_t*>(db.data()), db.size()));
    std::map<int64_t, std::pair<int64_t, std::string>> byPxlib;
    for (size_t r = 0; r < read.rows.rowCount(); ++r)
        byPxlib[read.rows.integer(r, 1)] = {read.rows.integer(r, 0), std::string(read.rows.bytes(r, 2))};
    EXPECT_EQ(byPxlib, rows);
    // Two rounds of 200 rows leave the DREVINA counter at 400.0.
    EXPECT_EQ(counterOnDisk("DREVINA"), Value(2.0 * kRowsPerBatch));
    EXPECT_EQ(counterOnDisk("ETAZ"), Value(7.0));
}

// Each program inserts its rows in batches of one row, as the savers do.
TEST_F(IdCounter, TwoProgramsOnOneDataSetNeverHandOutOneIdTwice)
{
    makeTables(FieldType::Number, {});
    constexpr int kEach = 500;
    auto work = [&]() {
        tables::TableSession s;
        lhp::test::FastFileOps fast;
        // Each process uses its own session. The lock wait of an hour makes a writer wait for the
        // other program instead of failing.
        s.writeState().settings.fileOps = &fast;
        s.writeState().settings.lockWait = std::chrono::hours(1);
        auto counter = table(s, "ID.DB", "IdTab");
        auto species = table(s, "DREVINA.DB", "Drevina");
        species->Open();
        std::vector<std::string> got;
        for (int i = 0; i < kEach; ++i) {
            tables::WriteBatch batch(s, std::vector<fs::path>{data}, "ids");
            // IDs are returned as text lines, so the results of both processes can be gathered
            // from their output.
            got.push_back(std::to_string(newSpeciesRow(*counter, *species)));
            batch.commit();
        }
        return got;
    };
    const auto run = lhp::test::runInTwoProcesses(dir.path(), work);
    ASSERT_TRUE(run.childOk) << run.childError;
    std::set<std::string> ids(run.parentLines.begin(), run.parentLines.end());
    ids.insert(run.childLines.begin(), run.childLines.end());
    // 1000 distinct IDs in all means no ID was handed out twice.
    EXPECT_EQ(ids.size(), 2u * kEach);

    tables::TableSession fresh;
    tables::Cursor rows(fresh);
    rows.setTableName(at("DREVINA.DB"));
    rows.open();
    std::set<int64_t> onDisk;
    for (rows.first(); !rows.eof(); rows.next()) onDisk.insert(rows.fieldByName("ID").asLargeInt());
    // 1000 distinct IDs on file from 1 to 1000 can only be exactly 1..1000, with no gap.
    ASSERT_EQ(onDisk.size(), 2u * kEach);
    EXPECT_EQ(*onDisk.begin(), 1);
    EXPECT_EQ(*onDisk.rbegin(), 2 * kEach);
    EXPECT_EQ(counterOnDisk("DREVINA"), Value(static_cast<double>(2 * kEach)));
}

} // namespace lhp::codelists::test
