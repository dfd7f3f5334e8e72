#pragma once
// Write batches: every change of table files happens inside one, and a batch reaches the disk completely or not
// at all.
//
//   WriteBatch batch(session, {dataFolder, rurFolder}, "save");
//   ... posts, deletes, schema operations ...
//   batch.commit();
//
// Construction takes the folder lock of every named folder (in path order), finishes an interrupted earlier
// commit found there, and re-reads every open table of those folders that another program has changed since it
// was loaded. Posts and deletes change the images at once (every cursor sees them) and the files at commit: each
// changed table is encoded, in key order, by the Paradox codec and written through a FileBatch (journal, then
// blocks patched in place or temp files, backups and renames). A table this session wrote before whose rows
// changed where they stand has only its header and the blocks holding those rows encoded. Each image keeps the
// rows a batch changes as they were, for a rollback. Nested batches join the outermost; only its commit writes.
// Leaving the outermost scope without commit, or any failure of the commit, rolls back: files as before, images
// as the disk, and the commit throws BatchFailed naming the cause. A post, delete or schema operation outside any batch is a
// batch of its own on its table's folder.
#include "tables/errors.h"
#include "tables/file_batch.h"
#include "tables/folder_lock.h"
#include "tables/image.h"
#include "tables/session.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lhp::tables {

struct WriteSettings {
    std::chrono::milliseconds lockWait{10000};
    FileOps* fileOps = nullptr;     // nullptr: the real file system
    bool rollbackOnFailure = true;  // false only in crash tests: a failed commit leaves its journal behind
    bool patchInPlace = true;       // false: changed tables are replaced whole (the reference of tests and benchmarks)
    // false: a read takes no shared lock and relies on the commit record alone, as on a share whose locks do not
    // reach the other machines (tests of that case).
    bool lockReads = true;
    // Tests: runs in every read of a table's files, once the state to read has been noted and before the files
    // are read (another program's commit can be let in there).
    std::function<void()> whileReading;
};

class WriteBatch;

// Per session: the running batch, its locks, the images it changed (each keeping its rows before the change).
class WriteState {
public:
    WriteSettings settings;

    bool inBatch() const { return depth_ > 0; }
    // Gives a notice only the first time its key comes up in this session.
    void noticeOnce(TableSession& session, const std::string& key, const std::string& message);
    FileOps& ops() const { return settings.fileOps != nullptr ? *settings.fileOps : systemFileOps(); }
    // Before a table of the folder is read: a batch a crash left there is finished or undone under the folder's
    // lock, so that nothing reads a mix of old and new tables. A folder that cannot be written keeps what it
    // holds and the session is told once that the tables may be mixed. True when a journal stays that way.
    bool recoverBeforeReading(TableSession& session, const std::filesystem::path& folder);
    // Reads the files of a table (`read` gets the stamp of the state it reads) so that no commit is half in them:
    // under the folder's shared lock, and only where the folder's commit record, the table's file and the
    // absence of a running commit's journal were the same before and after the read; a read that overlapped a
    // commit (where locks do not reach the other machines) is made again. A commit that outlasts the lock wait
    // ends it with Locked ("datovou sadu právě zapisuje jiný program").
    void readTableFiles(TableSession& session, const std::filesystem::path& file,
                        const std::function<void(const FileStamp&)>& read);
    // Before an image the session holds is used again (another cursor opens its table, a query or a refresh
    // reads it): the table's number in the folder's commit record and its file are looked at under the shared
    // lock, as a read does, and the image is read again (the session told so) when another program committed to
    // the table since. Inside a batch that holds the folder nothing is looked at: taking the folder checked every
    // image, and no other program commits there meanwhile.
    void refreshHeld(TableSession& session, TableImage& image);

private:
    friend class WriteBatch;
    friend class PostScope;
    friend class SchemaAccess;

    // An image the batch changed; it keeps the rows as they were until the batch ends.
    struct Touched {
        std::shared_ptr<TableImage> image;
        bool dirty = false;
    };

    Touched& touch(const std::shared_ptr<TableImage>& image);
    // Whether the running batch holds the folder, given as the canonical path it was locked under.
    bool holds(const std::filesystem::path& folder) const;
    void lockFolder(TableSession& session, const std::filesystem::path& folder);
    // Finishes or undoes a batch a crash left in the folder (locked by the caller) and says so.
    Recovery recoverLocked(TableSession& session, const std::filesystem::path& folder);
    void refreshStale(TableSession& session, const std::filesystem::path& folder, const CommitRecord& record);
    // Before the first original is replaced: the commit record of every folder the batch changes is raised for
    // its tables.
    void raiseCommits();
    void commitAll(TableSession& session);
    void rollbackAll(TableSession& session) noexcept;
    void endBatch() noexcept;

    int depth_ = 0;
    bool doomed_ = false; // a joined batch failed: the outermost commit rolls back
    std::string label_;
    std::vector<std::filesystem::path> folders_;
    std::vector<std::unique_ptr<FolderLock>> locks_;
    std::vector<Touched> touched_;
    std::unique_ptr<FileBatch> files_;
    std::map<const TableImage*, int64_t> autoIncrement_; // the next counter value handed out, per image
    std::vector<std::string> reported_;                  // notices given once per session
};

class WriteBatch {
public:
    // Folders as CP1250 names resolved by the path resolver (they must exist: NotFound otherwise).
    WriteBatch(TableSession& session, const std::vector<std::string>& folders, std::string label);
    // Native folders.
    WriteBatch(TableSession& session, const std::vector<std::filesystem::path>& folders, std::string label);
    // One native folder; joining a batch that holds it already copies nothing.
    WriteBatch(TableSession& session, const std::filesystem::path& folder, std::string label);
    // Without commit: the outermost batch rolls back and reports through the session's error sink.
    ~WriteBatch();
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;

    // Writes every change of the outermost batch; a joined batch only marks its part done.
    void commit();
    // Gives the changes up on purpose: the outermost batch rolls back at once (files untouched, images as the
    // disk) and reports nothing; a joined batch dooms the outermost one, whose commit then fails.
    void rollback();
    bool joined() const { return !outermost_; }

private:
    void begin(const std::vector<std::filesystem::path>& folders, std::string label);

    TableSession& session_;
    bool outermost_ = false;
    bool done_ = false;
    int uncaught_ = 0;
};

// The desktop engine's after-post flush ("write the table's buffered changes to disk"): inside a batch the change
// is staged and waits for the commit; outside a batch the post has been its own batch already. Nothing to do
// either way; kept so that callers name the point where the old code flushed.
void flush(TableSession& session);

// The hook of the cursors: a post or delete joins the running batch or runs as one of its own.
class PostScope {
public:
    // `keepsRow`: the change addresses a row the caller already holds (an edit or a delete). When taking the lock
    // re-reads the table because another program changed it, that row may be another one now: BatchFailed, and
    // nothing is written.
    PostScope(TableSession& session, const std::shared_ptr<TableImage>& image, bool keepsRow);
    ~PostScope();
    PostScope(const PostScope&) = delete;
    PostScope& operator=(const PostScope&) = delete;

    // Checks a row to be posted and completes it: integer ranges, NaN, the code page, a NULL auto-increment
    // field (takes the next counter value), the unique primary key. Throws Range, CodePage or KeyViolation;
    // nothing is changed then. `keyKept`: the edited row's key fields hold their stored values.
    void checkRow(Values& values, RowId editedRow, bool keyKept = false);
    // Call before changing the image: remembers its rows for a rollback.
    void beforeChange();
    // Call after the image changed: an own batch commits (BatchFailed on failure, the image restored).
    void finish();

private:
    TableSession& session_;
    std::shared_ptr<TableImage> image_;
    std::unique_ptr<WriteBatch> own_;
};

} // namespace lhp::tables
