#pragma once
// The table session: the one registry of databases, table passwords, exclusive opens and table images of the
// program (tests make their own sessions).
//
// Databases. A database is a name and its parameter line "PATH=<folder>" (the case of PATH is ignored; the folder
// is the text after the first "=", kept verbatim, and resolved by the path resolver whenever a table is opened).
// A name the program has not opened is looked up in the alias settings: an INI file and section given to the
// session, entries NAME=STANDARD,PATH=<folder>[,CODEPAGE=<n>] (other drivers in the same section belong to the
// SQL layer and are not databases here). A database's code page setting serves level-3 Paradox tables, whose
// header carries none (default 852).
//
// Table names. With a database: a bare name gets ".DB" when it has no extension and is resolved in the
// database folder; a name with a drive letter or a leading "\" or "/" is a path. Without a database the table
// name is a path. Each component is matched exactly first and without regard to case when the exact name is
// missing; a name that then matches two entries is an Ambiguous error naming both. "navrh.db" and "NAVRH.DB"
// name one image.
//
// Passwords. The list only serves the callers' register/remove calls: the codec reads encrypted tables without
// any password, so a table encrypted under a password nobody registered opens too. Table passwords are no
// protection, and nothing in the system presents them as such.
//
// Exclusive opens fail while another cursor of the session has the table open, and block other opens of it
// until closed. Across processes there is no exclusivity (the write side's folder lock protects writes).
//
// Recovery. Before a table is read, a write batch that a program ending mid-commit left in the table's folder is
// finished or undone under the folder's lock, and the notice sink hears which (see WriteState::recoverBeforeReading):
// no table is read while its folder may hold a mix of old and new files.
#include "tables/errors.h"
#include "tables/image.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lhp::tables {

class WriteState; // the write side's batches, locks and settings (write_batch.h)

// A table by database name and table name, or by path (empty database).
struct TableRef {
    std::string database;
    std::string table;
};

struct DatabaseInfo {
    std::string name;
    std::string paramLine; // verbatim, as given ("path=\dor\data\zdroj")
    std::string folder;    // the text after the first "="
    bool readOnly = false;
    int level3CodePage = 852;
};

class TableSession {
public:
    TableSession();
    ~TableSession();
    TableSession(const TableSession&) = delete;
    TableSession& operator=(const TableSession&) = delete;

    // Databases. openDatabase fails (OpenFailed) when the name is open already: close it first.
    void openDatabase(const std::string& name, const std::string& paramLine, bool readOnly = false,
                      int level3CodePage = 852);
    void closeDatabase(std::string_view name);
    bool isDatabaseOpen(std::string_view name) const;
    // The opened database of that name, else the alias of that name; OpenFailed naming it when neither exists.
    DatabaseInfo database(std::string_view name) const;
    void setAliasSettings(std::string iniPath, std::string section);

    // Table passwords (see above).
    void registerPassword(const std::string& password);
    void removePassword(std::string_view password);
    bool hasPassword(std::string_view password) const;
    size_t passwordCount() const { return passwords_.size(); }

    // Notices that stop nothing (a stale or missing primary index: once per table) and errors that cannot be
    // thrown (a destructor's failed post). Both default to nothing.
    void setNoticeSink(MessageSink sink) { noticeSink_ = std::move(sink); }
    // Where the notices of sessions without a sink of their own go (the program's protocol window): a session made
    // for one look at a table still reports the recovery its open ran.
    static void setDefaultNoticeSink(MessageSink sink);
    void setErrorSink(MessageSink sink) { errorSink_ = std::move(sink); }
    void notice(const std::string& message) const;
    void reportError(const std::string& message) const noexcept;

    // The native path of a table file (it must exist: NotFound otherwise; Ambiguous as above).
    std::string resolveTablePath(const TableRef& ref) const;

    // The image of a table, loaded when it is not held yet; counted per open (release when closing). Exclusive
    // rules as above. `readOnly` (out) tells whether the database is read-only.
    std::shared_ptr<TableImage> acquire(const TableRef& ref, bool exclusive, bool* databaseReadOnly = nullptr);
    void release(const std::shared_ptr<TableImage>& image);
    // The image of a table for a one-off read (queries): the held one when open, else a fresh load not kept.
    std::shared_ptr<TableImage> snapshotSource(const TableRef& ref);
    size_t heldImageCount() const { return images_.size(); }
    // Every image held open by a cursor (the write side checks and re-reads them under its folder lock).
    std::vector<std::shared_ptr<TableImage>> heldImages() const;
    // Before a reader goes over tables it keeps open (a data module loading a compartment): every held image
    // that another program committed to since it was read is read again (see WriteState::refreshHeld).
    void refreshHeldImages();

    // The write side's state of this session (created on first use; see write_batch.h).
    WriteState& writeState();

private:
    struct Held {
        std::shared_ptr<TableImage> image;
        int opens = 0;
        bool exclusive = false;
    };
    std::shared_ptr<TableImage> load(const std::string& path, int level3CodePage);
    int codePageFor(const TableRef& ref) const;

    std::vector<DatabaseInfo> databases_;
    std::string aliasIni_;
    std::string aliasSection_;
    std::vector<std::string> passwords_;
    std::map<std::string, Held> images_; // by canonical native path
    mutable std::vector<std::string> noticed_;
    MessageSink noticeSink_;
    MessageSink errorSink_;
    std::shared_ptr<WriteState> writeState_;
};

} // namespace lhp::tables
