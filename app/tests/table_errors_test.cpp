// What the table engine cannot throw (a row that cannot be posted when its cursor is freed) and what it only notes
// (a table another program changed, reloaded) reach the user through the program's notifier.
#include <gtest/gtest.h>

#include <QObject>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "codelists_model/Context.h"
#include "codelists_model/Table.h"
#include "datasources_gui/Utabulka.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "program_run.h"
#include "tables/cursor.h"
#include "tables/session.h"

using namespace lhp::literals;

namespace lhp::test {
namespace {

struct program_table_errors : ProgramRun {};

TEST_F(program_table_errors, APendingRowThatCannotBePostedWhenItsTableWindowClosesIsShownAsAnError)
{
    const std::filesystem::path unit = ownDemo();
    const std::string tabHs = paths::fromNative(unit / "RUR" / "TAB_HS.DB");
    const auto before = TempDir::readFile(unit / "RUR" / "TAB_HS.DB");
    std::string key;
    EXPECT_EQ(run([&] {
        // A table window over the management sets.
        codelists::TTable table(codelists::context().session());
        table.SetTableName(tabHs);
        table.Open();
        auto* form = new datasources::TTabulkaForm();
        form->bind(table);
        form->show();
        tables::Cursor* cursor = &table.cursor();
        // A new row left pending with the key of a row that exists: its post at the close is refused.
        cursor->first();
        key = cursor->fieldByName("CISLO_HS").asString();
        cursor->append();
        cursor->fieldByName("CISLO_HS").setString(key);
        notes.clear();
        form->close();
        delete form;
        mainForm()->close();
    }),
              0);
    ASSERT_FALSE(key.empty());
    const auto& calls = notes.calls();
    const auto shown = std::find_if(calls.begin(), calls.end(), [](const RecorderNotifier::Call& c) {
        return c.type == RecorderNotifier::CallType::Message &&
               c.text.find(std::string("porušení klíče"_cz)) != std::string::npos;
    });
    ASSERT_NE(shown, calls.end()) << "no message of the refused post";
    EXPECT_EQ(shown->kind, MessageKind::Error);
    EXPECT_NE(shown->text.find("TAB_HS.DB"), std::string::npos) << shown->text;
    EXPECT_EQ(TempDir::readFile(unit / "RUR" / "TAB_HS.DB"), before);
}

TEST_F(program_table_errors, ATableAnotherProgramChangedIsReloadedWithANoticeShownAsInformation)
{
    const std::filesystem::path unit = ownDemo();
    const std::string tabHs = paths::fromNative(unit / "RUR" / "TAB_HS.DB");
    EXPECT_EQ(run([&] {
        tables::Cursor sets(codelists::context().session());
        sets.setTableName(tabHs);
        sets.open();
        int64_t next = 1;
        for (sets.first(); !sets.eof(); sets.next()) next = std::max(next, sets.fieldByName("CISLO_HS").asLargeInt() + 1);
        {
            // Another program adds a set while the program holds the table.
            tables::TableSession other;
            tables::Cursor theirs(other);
            theirs.setTableName(tabHs);
            theirs.open();
            theirs.append();
            theirs.fieldByName("CISLO_HS").setInteger(next);
            theirs.post();
        }
        notes.clear();
        sets.first();
        sets.edit();
        sets.fieldByName("NAZEV_HS").setString("upraveny");
        // The edit began on rows the other program has changed since: it is refused, the table reloaded.
        EXPECT_THROW(sets.post(), EFrameworkError);
        sets.cancel();
        // The program's view holds the other program's row too.
        sets.first();
        bool theirsSeen = false;
        for (; !sets.eof(); sets.next()) theirsSeen = theirsSeen || sets.fieldByName("CISLO_HS").asLargeInt() == next;
        EXPECT_TRUE(theirsSeen);
        sets.close();
        mainForm()->close();
    }),
              0);
    const auto& calls = notes.calls();
    const auto shown = std::find_if(calls.begin(), calls.end(), [](const RecorderNotifier::Call& c) {
        return c.type == RecorderNotifier::CallType::Message &&
               c.text.find(std::string("byla znovu načtena"_cz)) != std::string::npos;
    });
    ASSERT_NE(shown, calls.end()) << "no notice of the reload";
    EXPECT_EQ(shown->kind, MessageKind::Information);
    EXPECT_NE(shown->text.find("TAB_HS.DB"), std::string::npos) << shown->text;
}

} // namespace
} // namespace lhp::test
