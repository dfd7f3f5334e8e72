#pragma once
// Errors of the table engine. Every failure of the engine is one TableError with a kind; the engine never shows
// a message itself. Callers that "ignore errors" catch TableError (or lhp::EFrameworkError, its base).
#include "platform/errors.h"

#include <exception>
#include <functional>
#include <string>

namespace lhp::tables {

enum class ErrorKind {
    OpenFailed,    // a table or database that cannot be opened (unknown database, missing file, I/O error)
    NotFound,      // a named database, table or bookmark that does not exist
    Ambiguous,     // a name that matches two files when case is ignored; the message names both
    FieldNotFound, // a column the table does not have; the message names it
    NotInKeyMode,  // a key field assigned outside set-key state, or a key operation on a table without a key
    NotEditing,    // a value set or a post outside edit or insert state
    ReadOnly,      // a change on a read-only cursor, database or write-protected table
    Exclusive,     // an exclusive open while the table is open elsewhere, or any open while it is held exclusively
    CodePage,      // a text that does not convert from or to the table's code page (names table, field and row)
    Corrupt,       // a damaged or truncated file (names the file and, where known, block, row and field)
    Unsupported,   // a table kind or field type the engine does not handle
    // Write side.
    KeyViolation,  // a posted row whose primary key another row has already
    Locked,        // a data folder held by another program's write
    BatchFailed,   // a write batch rolled back; every file is as before and the message names the cause
    AlreadyExists, // a table to be created or a rename target that exists
    Range,         // a value the field cannot hold (integer overflow, NaN or infinity)
};

const char* errorKindName(ErrorKind kind);

class TableError : public lhp::EFrameworkError {
public:
    TableError(ErrorKind kind, std::string table, std::string field, std::string message);

    ErrorKind kind() const noexcept { return kind_; }
    const std::string& table() const noexcept { return table_; }
    const std::string& field() const noexcept { return field_; }

private:
    ErrorKind kind_;
    std::string table_;
    std::string field_;
};

// Thrown by a hook to stop the operation that runs it silently: the operation ends, its state is unchanged and
// the exception does not reach the operation's caller (the desktop engine's Abort).
class AbortOperation : public std::exception {
public:
    const char* what() const noexcept override { return "operation aborted"; }
};

// Receives failures that cannot be thrown (a destructor that posts a pending row) and notices that do not stop
// anything (a stale primary index). Texts are CP1250.
using MessageSink = std::function<void(const std::string&)>;

} // namespace lhp::tables
