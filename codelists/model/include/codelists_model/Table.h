#pragma once
// The table object of the code lists and data modules: a named, reflective handle on one cursor of the
// program's table session. It is not an element; scripts and the explorer reach it through the properties that
// hold it (its handle in decimal).
#include "framework/reflect.h"
#include "tables/cursor.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace lhp::codelists {

enum class TTableType : uint8_t { ttDefault, ttASCII };

class TTable : public TPersistent {
    NBX_CLASS(TTable, TPersistent, "DBTables")
public:
    TTable();  // on the session of the installed code-list context
    explicit TTable(tables::TableSession& session);
    ~TTable() override;

    std::string GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::string GetDatabaseName() const { return cursor_->databaseName(); }
    void SetDatabaseName(std::string name) { cursor_->setDatabaseName(std::move(name)); }
    std::string GetTableName() const { return cursor_->tableName(); }
    void SetTableName(std::string name) { cursor_->setTableName(std::move(name)); }
    std::string GetIndexFieldNames() const { return cursor_->indexFieldNames(); }
    void SetIndexFieldNames(std::string names) { cursor_->setIndexFieldNames(std::move(names)); }
    TTableType TableType = TTableType::ttDefault;
    bool GetReadOnly() const { return cursor_->readOnly(); }
    void SetReadOnly(bool readOnly) { cursor_->setReadOnly(readOnly); }
    void SetExclusive(bool exclusive) { cursor_->setExclusive(exclusive); }

    // The text kind has no driver here: opening it fails like a missing file.
    void Open();
    void Close()
    {
        readCursor_.reset();
        cursor_->close();
    }
    bool Active() const { return cursor_->active(); }

    tables::Cursor& cursor() const { return *cursor_; }
    // A read-only cursor of the table object's own on the same image, in primary-key order, for readers that must
    // leave the shared cursor's range and record alone: made on first use (opening the table when closed) and kept
    // until the table closes or names another table, so a reader called per element does not resolve the file
    // again on every call. Callers set their own range. None when the table cannot be opened.
    tables::Cursor* ReadCursor();

    // How grids show a field: its label and width in characters. Kept with the table object only (never
    // written); by default the field's name and its alpha width, 10 for the other kinds. Names compare without
    // regard to case; settings survive closing and reopening.
    std::string DisplayLabel(std::string_view field) const;
    int DisplayWidth(std::string_view field) const;
    void SetDisplayLabel(std::string_view field, std::string label);
    void SetDisplayWidth(std::string_view field, int width);
    // The open table's field whose display label is `label` (compared without regard to case); nullptr when none.
    tables::Field* FieldByDisplayLabel(std::string_view label) const;
    // Grows with every change of the settings, so that a grid knows to lay its columns out again.
    int DisplayVersion() const { return displayVersion_; }

private:
    struct FieldDisplay {
        std::string label;
        int width = 0;
    };
    std::string name_;
    std::map<std::string, FieldDisplay> display_; // by the upper-cased field name
    int displayVersion_ = 0;
    std::unique_ptr<tables::Cursor> cursor_;
    std::unique_ptr<tables::Cursor> readCursor_;  // after cursor_, so it goes first
};

// Points a finder or a control at one table; it never owns it.
class TDataSource : public TPersistent {
    NBX_CLASS(TDataSource, TPersistent, "DB")
public:
    TDataSource() = default;
    explicit TDataSource(TTable* table) : DataSet(table) {}
    WeakRef<TTable> DataSet;
};

} // namespace lhp::codelists
