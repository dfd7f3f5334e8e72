#pragma once
// All-or-nothing replacement of a set of files in one or more folders.
//
// Every commit has an identity of its own (a random batch number). Commit: the journal, listing every file that
// changes and its folder and the batch number, is put in the first of those folders and a marker naming it in each
// other one, each written to a temporary name, flushed and renamed into place, so that a reader finds either the
// whole text or none (folders whose files do not change take no part and are not flushed); every new content goes
// to "<name>.<batch>.tmp" beside its file (flushed, with the permission bits of the file it replaces); each
// original gets a second name "<name>.<batch>.bak" (hard link); the folders are flushed, so that journal, temps
// and backups are on the disk before any original is touched; the temps are renamed over the originals and files
// to delete are removed (their .bak keeps them); the folders are flushed; the journal is marked committed; the
// .bak files, markers and journal go. Only names carrying the batch's own number are ever restored or removed, so
// the leftover of an earlier batch is never put back by a later one.
//
// Where the file system has no second names (FAT refuses a link), the backup of a replaced file is a copy of it,
// written to "<name>.bak.<batch>.tmp", flushed and renamed to "<name>.<batch>.bak" with the other backups, so that
// a backup is there whole or not at all and a table never goes missing under its name; a file to delete is renamed
// to its .bak instead of being removed. The journal reads the same either way: an undo puts a backup back only
// where the file was replaced (its temp is gone) or removed, and drops it where the file is still the original.
//
// A file whose new content has the size of the old one (a table whose values changed but not its blocks) is not
// replaced but patched: only the 512-byte steps that differ are written into it in place, after their old bytes
// went into the journal (flushed with it, before any file is touched); a file whose content does not change is
// left alone; one that differs in more than half its bytes is replaced whole (a patch writes its ranges twice).
// An undo puts the old bytes back. A commit that only patches is a rollback journal and nothing more: journal
// and folder flushed, the ranges written and their files flushed, the journal removed, which commits it. A save
// that changes a few values thus writes a few blocks, not whole tables, with three flushes for one table.
//
// A failure before the mark puts every .bak back and removes what is new: the files are then byte-identical to
// before. A backup is removed only once it is back under its name; when a restore fails the backup and the journal
// stay for the next recovery and the commit throws UndoIncomplete. A backup that cannot be made fails the commit
// with a message naming the file, the cause and what helps. A clean-up that fails after the mark keeps the
// committed journal, whose leftovers the next recovery removes. A process that dies in between leaves the journal;
// recoverFolder() (run under the folder lock) finishes the job the same way. An undo or a recovery that is done
// with a batch marks its journal finished before removing it: one that cannot be removed then describes no save
// in progress (batchInProgress), and the next recovery only removes it.
#include "tables/file_ops.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lhp::tables {

inline constexpr const char* kJournalName = ".lhp-davka.journal";
inline constexpr const char* kMarkerName = ".lhp-davka.marker";

// A failed commit whose rollback could not put every original back: its backups and journal stay in the folders
// and the next recovery finishes the undo. The message names the first failure.
class UndoIncomplete : public FileOpError {
public:
    using FileOpError::FileOpError;
};

// New bytes for a part of a file.
struct FilePart {
    uint64_t offset = 0;
    std::vector<uint8_t> bytes;
};

class FileBatch {
public:
    // `folders`: the folders the batch may touch; the journal lives in the first one.
    FileBatch(FileOps& ops, std::vector<std::filesystem::path> folders);

    // Stages a new content for a file (created when missing). A later call for the same file replaces it.
    // `mayPatch` false: the file is replaced whole even where a patch would do (a table whose structure changed).
    void write(const std::filesystem::path& file, std::vector<uint8_t> bytes, bool mayPatch = true);
    // Stages new bytes for parts of an existing file of `size` bytes that keeps its size (the blocks of a table
    // whose rows changed where they stand): only the 512-byte steps of the parts that differ from the file are
    // written, in place. A file that is not of that size at commit fails the commit.
    void writeParts(const std::filesystem::path& file, uint64_t size, std::vector<FilePart> parts);
    // Stages the deletion of an existing file (no-op when it is missing at commit).
    void remove(const std::filesystem::path& file);

    bool empty() const { return entries_.empty(); }
    // The staged content of a file: nullptr when nothing is staged; `removed` tells a staged deletion.
    const std::vector<uint8_t>* staged(const std::filesystem::path& file, bool* removed = nullptr) const;
    std::vector<std::filesystem::path> stagedFiles() const;

    // Writes everything or nothing. On failure the files are restored and the FileOpError (or other exception)
    // is rethrown; UndoIncomplete instead when a restore failed too. With rollbackOnFailure false (crash tests)
    // the files are left as they are at the failure. `beforeReplacing` runs once the temps and backups are in
    // place, right before the first original is replaced; an exception from it fails the commit like any other
    // step.
    void commit(bool rollbackOnFailure = true, const std::function<void()>& beforeReplacing = {});
    // While `beforeReplacing` runs: the files the commit changes (staged files whose content differs).
    const std::vector<std::filesystem::path>& changingFiles() const { return changing_; }
    // Forgets the staged changes.
    void clear() { entries_.clear(); }
    // Off: every staged file is replaced whole even where a patch would do (the reference a patch is held to).
    void setPatchInPlace(bool on) { patchInPlace_ = on; }

private:
    struct Entry {
        std::filesystem::path file;
        bool remove = false;
        std::vector<uint8_t> bytes;
        bool mayPatch = true;
        std::vector<FilePart> parts; // instead of `bytes`: a file patched where it differs in these parts
        uint64_t size = 0;           // the file's size, for parts
        bool partsOnly = false;
    };
    Entry* find(const std::filesystem::path& file);
    const Entry* find(const std::filesystem::path& file) const;

    FileOps& ops_;
    std::vector<std::filesystem::path> folders_;
    std::vector<Entry> entries_;
    std::vector<std::filesystem::path> changing_;
    bool patchInPlace_ = true;
};

// What recoverFolder found: nothing (or a finished journal an earlier recovery could not remove); an uncommitted
// journal, rolled back; a committed one, whose write stands and whose backups and journal were removed; only a
// marker whose journal had been dealt with from its own folder; or a journal whose undo or clean-up failed again
// (it stays for the next recovery).
enum class Recovery { Nothing, RolledBack, Completed, MarkerOnly, Unfinished };

// Finishes an interrupted commit whose journal or marker is in the folder: an uncommitted journal is rolled back
// in every folder it lists, a committed one only loses its leftovers. A cut or unreadable journal or marker is
// treated as absent: it is removed and its path added to `ignored`. A temporary file that cannot be removed (the
// temporary text of a journal never put in place, a batch's new content never renamed over its file, the journal
// or a marker of a batch undone or finished) stops nothing: it is added to `stuck`, and the next write batch
// removes it (tidyOrphanTemps, or the recovery of a finished journal).
Recovery recoverFolder(const std::filesystem::path& folder, FileOps& ops = systemFileOps(),
                       std::vector<std::filesystem::path>* ignored = nullptr,
                       std::vector<std::filesystem::path>* stuck = nullptr);
// Removes the temporary files of batches that are over (no batch is in progress in the folder), as far as it can.
void tidyOrphanTemps(const std::filesystem::path& folder, FileOps& ops = systemFileOps()) noexcept;
// The journal a whole marker in the folder names (empty when there is none, or when it is cut): its folder must be
// locked too while recovering.
std::filesystem::path journalOfMarker(const std::filesystem::path& folder);
// Whether the folder holds a journal or a marker (of a batch that may need recovery), or a temporary one.
bool hasBatchLeftovers(const std::filesystem::path& folder);
// Whether the folder holds a journal or a marker: a commit runs, or one was left to recover.
bool hasBatchJournal(const std::filesystem::path& folder);
// Whether the folder holds a journal, or a marker naming one, of a batch that may still change files: neither
// committed nor finished (a journal that cannot be read counts as such). A finished journal a recovery could not
// remove, or a marker of a batch that is over, is no save in progress.
bool batchInProgress(const std::filesystem::path& folder);

} // namespace lhp::tables
