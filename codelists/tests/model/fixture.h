/*
 * Each test gets a fresh temporary folder set as the program folder in SetUp and reset in
 * TearDown. makeCodeLists fills the folder with the generated dataset and moves its CISELNIK
 * folder up to where codeListPath looks. createCodeList and openTable build and open single tables
 * in that same folder through the context's session. Because context is declared before
 * useContext, it is constructed before useContext takes it.
 */
#pragma once
// A temporary program folder with the generated code lists, its own table session and a recording notifier.
#include "codelists_model/Context.h"
#include "codelists_model/Table.h"
#include "dataset_generator.h"
#include "platform/paths.h"
#include "tables/cursor.h"
#include "tables/schema.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/temp_dir.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace lhp::codelists::test {

class ProgramFolder : public ::testing::Test {
protected:
    void SetUp() override { paths::setProgramDir(dir.path()); }
    void TearDown() override { paths::resetSettings(); }

    void makeCodeLists()
    {
        tools::makeDataset(dir.path() / "data");
        moveCodeListsUp();
    }
    std::string native(const std::filesystem::path& p) const { return paths::fromNative(p); }
    std::string codeListPath(std::string_view file) const { return native(dir.path() / "CISELNIK" / file); }

    // A table in the program's code-list folder, created with the given columns and rows (texts by column).
    void createCodeList(std::string_view file, const std::vector<tables::ColumnSpec>& columns, int keyFields,
        const std::vector<std::vector<tables::Value>>& rows)
    {
        // The folder is made here, so a test can build single tables without calling
        // makeCodeLists.
        std::filesystem::create_directories(dir.path() / "CISELNIK");
        const std::string path = codeListPath(file);
        tables::createTable(context.session(), path, columns, keyFields);
        tables::Cursor c(context.session());
        c.setTableName(path);
        c.open();
        for (const auto& row : rows) {
            c.append();
            // Values are set by position, so row[i] goes to column i and each row must list its
            // values in column order.
            for (size_t i = 0; i < row.size(); ++i) c.field(static_cast<int>(i)).setValue(row[i]);
            c.post();
        }
    }
    std::unique_ptr<TTable> openTable(std::string_view file)
    {
        auto t = std::make_unique<TTable>(context.session());
        t->SetTableName(codeListPath(file));
        t->Open();
        return t;
    }

    lhp::test::TempDir dir;
    CodeListContext context;
    ScopedCodeListContext useContext{context};
    lhp::test::RecorderNotifier notifier;

private:
    void moveCodeListsUp()
    {
        // This moves the generated CISELNIK from data/ into the program folder, where codeListPath
        // resolves names.
        std::filesystem::rename(dir.path() / "data" / "CISELNIK", dir.path() / "CISELNIK");
    }
};

} // namespace lhp::codelists::test
