/*
 * Runs write batches over folders of Paradox tables and keeps reads consistent with commits made
 * by other programs. Each session has one WriteState, which holds the folder locks, the touched
 * images with their rollback copies, the staged FileBatch and the autoincrement counters.
 * WriteBatch objects nest through a depth count: the outermost one takes canonical folder locks in
 * sorted order, recovering leftovers of interrupted commits and rereading stale held images. Its
 * commit encodes each dirty table, stages it and replaces the files while raising each folder's
 * commit record; a failed or uncommitted inner batch dooms the whole batch. PostScope wraps one
 * row post and opens its own batch when none runs. Reads outside a batch go through
 * readTableFiles, which repeats a read until the commit record and the file stamp stay the same
 * across it.
 */
#include "tables/write_batch.h"

#include "table_files.h"
#include "text_util.h"

#include "platform/paths.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <future>
#include <optional>
#include <thread>

namespace fs = std::filesystem;

namespace lhp::tables {

using namespace lhp::literals;
using detail::message;

// ---------------------------------------------------------------------------------------------------------------
// Session access

WriteState& TableSession::writeState()
{
    // Created on first use; every later call returns the same state, so the depth and locks
    // persist between batches.
    if (!writeState_) {
        writeState_ = std::make_shared<WriteState>();
    }
    return *writeState_;
}

std::vector<std::shared_ptr<TableImage>> TableSession::heldImages() const
{
    // Returns a copy of the pointers, so callers loop over a list that later changes to images_
    // don't affect, and the images stay alive meanwhile.
    std::vector<std::shared_ptr<TableImage>> out;
    for (const auto& [path, held] : images_) {
        out.push_back(held.image);
    }
    return out;
}

void TableSession::refreshHeldImages()
{
    // refreshHeld itself skips non-Paradox tables and folders the running batch holds.
    for (const std::shared_ptr<TableImage>& image : heldImages()) {
        writeState().refreshHeld(*this, *image);
    }
}

namespace {

// The table name may be empty when the failure belongs to no single table.
TableError batchFailed(const std::string& table, const std::string& cause)
{
    return TableError(ErrorKind::BatchFailed, table, "", message("zápis byl vrácen zpět: "_cz, cause));
}

// Used both when lockFolder refuses a folder and in the notice from recoverLocked.
const std::string kUnfinishedText(
    "přerušený zápis se nepodařilo celý vrátit zpět; tabulky mohou obsahovat zčásti starý a zčásti nový stav"_cz);

// Falls back to the path as given when it can't be resolved, so a later lock or recovery still
// gets a usable path.
fs::path canonicalFolder(const fs::path& folder)
{
    std::error_code ec;
    fs::path out = fs::weakly_canonical(folder, ec);
    return ec ? folder : out;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// WriteState

void WriteState::noticeOnce(TableSession& session, const std::string& key, const std::string& message)
{
    // Keys are kept in reported_, which endBatch leaves alone, so a key is reported once for the
    // life of this state, not once per batch.
    if (std::find(reported_.begin(), reported_.end(), key) == reported_.end()) {
        reported_.push_back(key);
        session.notice(message);
    }
}

// The first touch of an image keeps its rollback copy; later touches return the same entry without
// copying again.
WriteState::Touched& WriteState::touch(const std::shared_ptr<TableImage>& image)
{
    for (Touched& t : touched_) {
        if (t.image == image) {
            return t;
        }
    }
    image->keepForRollback();
    touched_.push_back(Touched{image, false});
    return touched_.back();
}

bool WriteState::holds(const fs::path& folder) const
{
    // The held folders are canonical: the same text is the same folder (a path comparison would split both).
    return std::any_of(folders_.begin(), folders_.end(), [&](const fs::path& f) { return f.native() == folder.native(); });
}

void WriteState::lockFolder(TableSession& session, const fs::path& folderIn)
{
    // Compares the path as given, with no system call. A non-canonical spelling of a held folder
    // falls through to the canonical check below.
    if (holds(folderIn)) {
        return; // the common case: a post into a folder the batch holds already
    }
    const fs::path folder = canonicalFolder(folderIn);
    if (std::find(folders_.begin(), folders_.end(), folder) != folders_.end()) {
        return;
    }
    // The lock is stored before recovery runs, so if anything below throws, endBatch releases it
    // by clearing locks_. It also lets recoverLocked see this folder as held.
    locks_.push_back(std::make_unique<FolderLock>(folder, settings.lockWait));
    folders_.push_back(folder);
    FolderLock& lock = *locks_.back();
    if (recoverLocked(session, folder) == Recovery::Unfinished) {
        // Writing over tables an earlier write left half done would make the mix permanent.
        throw TableError(ErrorKind::BatchFailed, "", "",
                         message(paths::fromNative(folder), ": "_cz, kUnfinishedText));
    }
    // Runs only after recovery has settled the folder under this lock.
    tidyOrphanTemps(folder, ops());
    CommitRecord record = lock.record();
    if (!record.known) {
        // A record cut by a crash trusts no table anywhere until a commit writes it whole again: this one.
        lock.raise({});
        record = lock.record();
    }
    // Lock files of another program only produce a notice, once per folder, and the write goes on.
    const std::vector<std::string> lcks = paradoxLockFiles(folder);
    if (!lcks.empty()) {
        std::string names;
        for (const std::string& n : lcks) {
            names += (names.empty() ? "" : ", ") + n;
        }
        noticeOnce(session, "lck:" + folder.string(),
                   message(paths::fromNative(folder), ": ve složce jsou zamykací soubory Paradoxu jiného programu ("_cz,
                           names, ")"));
    }
    // Takes the record just read, so stamps are compared against the state this lock sees.
    refreshStale(session, folder, record);
}

Recovery WriteState::recoverLocked(TableSession& session, const fs::path& folder)
{
    // The caller must hold this folder's lock; a folder without leftovers is left alone.
    if (!hasBatchLeftovers(folder)) {
        return Recovery::Nothing;
    }
    // An interrupted commit whose journal lives in another folder is undone under that folder's lock too.
    std::unique_ptr<FolderLock> journalLock;
    const fs::path journal = journalOfMarker(folder);
    if (!journal.empty()) {
        const fs::path journalFolder = canonicalFolder(journal.parent_path());
        // The journal's folder is locked only when it differs from this folder, isn't held already
        // and the journal file is still there. The lock is released when this function returns.
        if (journalFolder != folder && !holds(journalFolder) && fs::is_regular_file(journal)) {
            journalLock = std::make_unique<FolderLock>(journalFolder, settings.lockWait);
        }
    }
    std::vector<fs::path> ignored;
    std::vector<fs::path> stuck;
    // ignored collects incomplete journal records that were skipped and removed; stuck collects
    // temporary files that couldn't be deleted.
    const Recovery done = recoverFolder(folder, ops(), &ignored, &stuck);
    const std::string shown = paths::fromNative(folder);
    for (const fs::path& p : ignored) {
        session.notice(message(shown, ": neúplný záznam zápisu ("_cz, paths::fromNative(p.filename()),
                               ") byl pominut a odstraněn"_cz));
    }
    for (const fs::path& p : stuck) {
        // Nothing ever read it as data; the next write batch removes it.
        noticeOnce(session, "tmp:" + p.string(),
                   message(shown, ": dočasný soubor zápisu "_cz, paths::fromNative(p.filename()),
                           " nelze smazat; smaže ho příští zápis"_cz));
    }
    switch (done) {
    case Recovery::Nothing: break;
    case Recovery::RolledBack: session.notice(message(shown, ": přerušený zápis byl vrácen zpět"_cz)); break;
    case Recovery::Completed:
        // The write stood; only its backups and journal were left when the program ended.
        session.notice(message(shown, ": zbytky dokončeného zápisu byly odstraněny"_cz));
        break;
    case Recovery::MarkerOnly:
        session.notice(message(shown, ": zbytky přerušeného zápisu byly odstraněny"_cz));
        break;
    case Recovery::Unfinished: session.notice(message(shown, ": "_cz, kUnfinishedText)); break;
    }
    return done;
}

bool WriteState::recoverBeforeReading(TableSession& session, const fs::path& folderIn)
{
    // Checks the raw path first, so a folder without leftovers costs no canonical lookup.
    if (!hasBatchLeftovers(folderIn)) {
        return false;
    }
    const fs::path folder = canonicalFolder(folderIn);
    if (holds(folder)) {
        return false; // recovered when the running batch took it
    }
    try {
        // Takes the folder's lock only for the recovery; it is released before the caller reads.
        // The result is true only when the interrupted write stays unfinished.
        FolderLock lock(folder, settings.lockWait);
        return recoverLocked(session, folder) == Recovery::Unfinished;
    } catch (const TableError& e) {
        // Only a read-only folder is tolerated: the data can still be read, but a mixed state
        // can't be undone. Any other failure reaches the caller.
        if (e.kind() != ErrorKind::ReadOnly) {
            throw;
        }
        // One notice for the data set, whichever of its folders is read first.
        noticeOnce(session, "nelze-vratit",
                   message(paths::fromNative(folder),
                           ": přerušený zápis nelze vrátit zpět, protože do složky nelze zapisovat; data jsou "_cz
                           "otevřena jen pro čtení a tabulky mohou obsahovat zčásti starý a zčásti nový stav"_cz));
        return true;
    }
}

namespace {

bool sameFile(const FileStamp& a, const FileStamp& b)
{
    // Two stamps count as the same file when existence, inode, size and modification time all
    // match.
    return a.exists == b.exists && a.inode == b.inode && a.size == b.size && a.mtimeNs == b.mtimeNs;
}

} // namespace

// The callback may run several times; each run must drop what an earlier run produced, since only
// the last run the protocol accepts is kept.
void WriteState::readTableFiles(TableSession& session, const fs::path& file,
                                const std::function<void(const FileStamp&)>& read)
{
    const fs::path folder = file.parent_path();
    // A journal that stays (the folder cannot be written, or its undo failed) is no commit in progress: the
    // session has been told that the tables may be mixed.
    const bool journalStays = recoverBeforeReading(session, folder);
    if (holds(folder)) {
        read(fileStampOf(file)); // the running batch holds the folder alone
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + settings.lockWait;
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        // Clamped at zero, so an attempt made after the deadline still tries the lock once without
        // waiting.
        const auto left = std::max(std::chrono::milliseconds(0), std::chrono::duration_cast<std::chrono::milliseconds>(
                                                                      deadline - std::chrono::steady_clock::now()));
        std::optional<FolderLock> lock;
        // With lockReads the read takes a shared lock for the remaining time; without it the
        // record is read with no lock at all.
        if (settings.lockReads) {
            lock.emplace(folder, left, FolderLock::Mode::Shared);
        }
        // A commit places its journal, then raises the record, and touches tables only then, until its journal
        // goes: the same record before and after the read, and no journal after the first look at the record nor
        // after the read, leave no room for a commit in between (the record is read first: a journal placed
        // after the look raises the record after it). A journal marked committed or finished changes no table
        // any more.
        const CommitRecord before = lock ? lock->record() : readCommitRecord(folder);
        const bool committing = !journalStays && batchInProgress(folder);
        if (!committing) {
            // The stamp is taken with the record seen before the read, so it is compared against
            // the same record later.
            const FileStamp stamp = fileStampOf(file, before);
            if (settings.whileReading) {
                // A hook that runs between taking the stamp and reading, in the window where a
                // commit could come in.
                settings.whileReading();
            }
            read(stamp);
            const CommitRecord after = lock ? lock->record() : readCommitRecord(folder);
            // The read is kept only if the record is unchanged, no commit started meanwhile, and
            // the file's stamp is unchanged.
            if (after == before && (journalStays || !batchInProgress(folder)) &&
                sameFile(fileStampOf(file, after), stamp)) {
                return;
            }
        }
        // Releases the shared lock before sleeping, so a writer waiting for the folder can get it.
        lock.reset();
        if (std::chrono::steady_clock::now() >= deadline) {
            throw TableError(ErrorKind::Locked, "", "",
                             message(paths::fromNative(folder), ": datovou sadu právě zapisuje jiný program"_cz));
        }
        std::this_thread::sleep_for(pause);
        // The pause doubles each round, up to 20 ms: 1, 2, 4, 8, 16, 20, 20 ms until lockWait runs
        // out.
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
}

void WriteState::refreshHeld(TableSession& session, TableImage& image)
{
    // A folder the batch holds was brought up to date when it was locked, and only this batch
    // writes there.
    if (image.kind() != TableKind::Paradox || holds(image.folder())) {
        return;
    }
    // Rows are read only when the table moved, and taken only from a read the protocol let stand: a read made
    // again leaves the image as it was until then.
    std::optional<lhp::paradox::ReadResult> fresh;
    FileStamp freshStamp;
    readTableFiles(session, image.filePath(), [&](const FileStamp& stamp) {
        fresh.reset();
        // An unchanged stamp means no read; the reset above drops rows an earlier, rejected
        // attempt had read.
        if (stamp == image.fileStamp()) {
            return;
        }
        fresh = detail::readImageFile(image);
        freshStamp = stamp;
    });
    if (fresh) {
        detail::adoptRereadRows(image, session, std::move(*fresh), freshStamp);
    }
}

// Rereads every held table in the folder whose file changed since it was loaded. A table this
// batch has already changed can't be merged with the other program's change, so the batch fails
// instead.
void WriteState::refreshStale(TableSession& session, const fs::path& folder, const CommitRecord& record)
{
    for (const std::shared_ptr<TableImage>& image : session.heldImages()) {
        // Canonical on both sides: the same text is the same folder, without a path built for every held table.
        if (image->kind() != TableKind::Paradox || image->folder().native() != folder.native()) {
            continue;
        }
        const FileStamp now = fileStampOf(image->filePath(), record);
        if (now == image->fileStamp()) {
            continue;
        }
        for (const Touched& t : touched_) {
            if (t.image == image && t.dirty) {
                throw TableError(ErrorKind::BatchFailed, image->name(), "",
                                 message(image->name(), ": tabulku mezitím změnil jiný program"_cz));
            }
        }
        detail::rereadImage(*image, session);
    }
}

void WriteState::commitAll(TableSession& session)
{
    // First check: a dirty table whose file changed since it was loaded fails before any encoding
    // work.
    std::vector<Touched*> dirty;
    for (Touched& t : touched_) {
        if (!t.dirty) {
            continue;
        }
        if (fileStampOf(t.image->path()) != t.image->fileStamp()) {
            throw TableError(ErrorKind::BatchFailed, t.image->name(), "",
                             message(t.image->name(), ": tabulku mezitím změnil jiný program"_cz));
        }
        dirty.push_back(&t);
    }
    // Tables encode independently (the codec is a pure function of header and rows): one task each.
    std::vector<std::future<detail::EncodedTable>> tasks;
    for (Touched* t : dirty) {
        // Zero when no post in this batch assigned a new autoincrement value to the table.
        int64_t counter = 0;
        if (auto it = autoIncrement_.find(t->image.get()); it != autoIncrement_.end()) {
            counter = it->second;
        }
        TableImage* image = t->image.get();
        const bool patchable = settings.patchInPlace;
        // A table whose rows changed where they stand needs only the blocks holding them encoded; one task
        // costs what it encodes, so small ones run here.
        tasks.push_back(std::async(dirty.size() > 1 ? std::launch::async : std::launch::deferred,
                                   [image, counter, patchable] {
                                       if (patchable) {
                                           // Patching in place can be refused, and then the whole
                                           // table is encoded.
                                           if (auto parts = detail::encodeImageParts(*image, counter)) {
                                               return std::move(*parts);
                                           }
                                       }
                                       return detail::encodeImage(*image, counter);
                                   }));
    }
    std::vector<detail::EncodedTable> encoded;
    std::exception_ptr failure;
    // Every future is waited on before the first failure is rethrown, so no task is still reading
    // an image when the caller rolls it back.
    for (size_t i = 0; i < tasks.size(); ++i) {
        try {
            encoded.push_back(tasks[i].get());
            // Tasks were created in the order of dirty, so index i names the same table in both.
            encoded.back().image = dirty[i]->image;
        } catch (...) {
            if (!failure) {
                failure = std::current_exception();
            }
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    for (detail::EncodedTable& e : encoded) {
        // Staging runs one table at a time, after every encoding has succeeded.
        detail::stageTable(*files_, e, session);
    }
    // Another program may have written a table while this one encoded: the same check again, right before the
    // originals are replaced.
    files_->commit(settings.rollbackOnFailure, [&] {
        for (const detail::EncodedTable& e : encoded) {
            if (fileStampOf(e.image->path()) != e.image->fileStamp()) {
                throw TableError(ErrorKind::BatchFailed, e.image->name(), "",
                                 message(e.image->name(), ": tabulku mezitím změnil jiný program"_cz));
            }
        }
        // Per the protocol in readTableFiles, the record is raised after the journal is placed and
        // before any table is touched.
        raiseCommits();
    });
    // The images take the new header and stamp, so later checks compare against the files just
    // written.
    for (detail::EncodedTable& e : encoded) {
        e.image->setParadoxHeader(std::move(e.header));
        e.image->setFileStamp(fileStampOf(e.image->path()));
        e.image->setFileAsEncoded(e.storedInKeyOrder);
    }
}

void WriteState::raiseCommits()
{
    // Each folder lock is raised only with the changing files inside that folder; a folder with
    // none keeps its record.
    for (const std::unique_ptr<FolderLock>& lock : locks_) {
        std::vector<fs::path> files;
        for (const fs::path& f : files_->changingFiles()) {
            if (f.parent_path().native() == lock->folder().native()) {
                files.push_back(f);
            }
        }
        if (!files.empty()) {
            lock->raise(files);
        }
    }
}

void WriteState::rollbackAll(TableSession& session) noexcept
{
    // Restores images in reverse order of first touch. A failure is reported and the rest still
    // run, since this is noexcept.
    for (auto it = touched_.rbegin(); it != touched_.rend(); ++it) {
        try {
            it->image->rollBack();
        } catch (...) {
            session.reportError(message(it->image->name(), ": tabulku se nepodařilo obnovit v paměti"_cz));
        }
    }
    touched_.clear();
    if (files_) {
        files_->clear();
    }
}

void WriteState::endBatch() noexcept
{
    // Drops the rollback copies and releases every folder lock. autoIncrement_ and reported_ are
    // left as they are.
    for (Touched& t : touched_) {
        t.image->forgetRollback();
    }
    touched_.clear();
    files_.reset();
    locks_.clear();
    folders_.clear();
    depth_ = 0;
    doomed_ = false;
}

// ---------------------------------------------------------------------------------------------------------------
// WriteBatch

WriteBatch::WriteBatch(TableSession& session, const std::vector<std::string>& folders, std::string label)
    : session_(session)
{
    // Every name is resolved and checked before any lock is taken, so a missing folder fails with
    // NotFound and nothing held.
    std::vector<fs::path> native;
    for (const std::string& f : folders) {
        const auto resolved = paths::resolve(f);
        if (!resolved || !fs::is_directory(*resolved)) {
            throw TableError(ErrorKind::NotFound, "", "", message(f, ": složka nenalezena"_cz));
        }
        native.push_back(*resolved);
    }
    begin(native, std::move(label));
}

WriteBatch::WriteBatch(TableSession& session, const std::vector<fs::path>& folders, std::string label)
    : session_(session)
{
    begin(folders, std::move(label));
}

WriteBatch::WriteBatch(TableSession& session, const fs::path& folder, std::string label) : session_(session)
{
    WriteState& st = session_.writeState();
    // Joins without resolving the path; holds compares exact text, so another spelling of a held
    // folder goes through begin.
    if (st.depth_ > 0 && st.holds(folder)) {
        outermost_ = false;
        ++st.depth_;
        uncaught_ = std::uncaught_exceptions();
        return;
    }
    begin(std::vector<fs::path>{folder}, std::move(label));
}

// depth_ counts nested batches, and only the outermost one creates the FileBatch and commits.
// uncaught_ records the exceptions in flight, so the destructor can tell whether it runs during
// unwinding.
void WriteBatch::begin(const std::vector<fs::path>& folders, std::string label)
{
    WriteState& st = session_.writeState();
    // Joining a running batch on folders it holds already takes nothing new: only the depth changes.
    if (st.depth_ > 0 && std::all_of(folders.begin(), folders.end(), [&](const fs::path& f) { return st.holds(f); })) {
        outermost_ = false;
        ++st.depth_;
        uncaught_ = std::uncaught_exceptions();
        return;
    }
    std::vector<fs::path> sorted;
    for (const fs::path& f : folders) {
        // A folder the running batch holds already needs no resolving: joining stays free of system calls.
        sorted.push_back(st.holds(f) ? f : canonicalFolder(f));
    }
    // An inner batch that names new folders locks them into the running batch but creates no
    // FileBatch of its own.
    outermost_ = st.depth_ == 0;
    if (outermost_) {
        st.label_ = std::move(label);
        st.files_ = std::make_unique<FileBatch>(st.ops(), sorted);
        st.files_->setPatchInPlace(st.settings.patchInPlace);
    }
    ++st.depth_;
    // Every batch takes its locks in the same sorted order, so two batches over the same folders
    // can't each wait for a lock the other holds.
    std::sort(sorted.begin(), sorted.end());
    try {
        for (const fs::path& f : sorted) {
            st.lockFolder(session_, f);
        }
    } catch (...) {
        // An outermost batch releases everything it took; an inner one dooms the running batch,
        // which still holds the earlier locks.
        if (outermost_) {
            st.endBatch();
        } else {
            --st.depth_;
            st.doomed_ = true;
        }
        throw;
    }
    uncaught_ = std::uncaught_exceptions();
}

WriteBatch::~WriteBatch()
{
    if (done_) {
        return;
    }
    WriteState& st = session_.writeState();
    // A joined batch can't roll back alone; dooming makes the outermost commit roll back and fail.
    if (!outermost_) {
        // An exception leaving a joined batch, or a joined batch never committed: the whole batch fails.
        st.doomed_ = true;
        --st.depth_;
        return;
    }
    const bool changed = !st.touched_.empty() || (st.files_ && !st.files_->empty());
    st.rollbackAll(session_);
    st.endBatch();
    // The changes are reported only when no newer exception is in flight, meaning the batch was
    // simply never committed.
    if (changed && std::uncaught_exceptions() <= uncaught_) {
        session_.reportError(
            message("dávka zápisu '"_cz, st.label_, "' nebyla potvrzena; její změny byly vráceny zpět"_cz));
    }
}

void WriteBatch::commit()
{
    if (done_) {
        return;
    }
    // Set before anything can throw, so the destructor has nothing left to do afterwards.
    done_ = true;
    WriteState& st = session_.writeState();
    if (!outermost_) {
        --st.depth_;
        return;
    }
    // A doomed batch is rolled back whole before the failure is raised, so nothing partial reaches
    // the files.
    if (st.doomed_) {
        st.rollbackAll(session_);
        st.endBatch();
        throw batchFailed("", message("část dávky se nezdařila"_cz));
    }
    try {
        st.commitAll(session_);
    } catch (const UndoIncomplete& e) {
        st.rollbackAll(session_);
        st.endBatch();
        throw TableError(ErrorKind::BatchFailed, "", "",
                         message("zápis se nezdařil a nepodařilo se ho celý vrátit zpět; vrácení dokončí "_cz
                                 "příští otevření dat: "_cz,
                                 e.message()));
    } catch (const TableError& e) {
        st.rollbackAll(session_);
        st.endBatch();
        // A BatchFailed error is passed on as it is; any other TableError is wrapped, keeping its
        // table name.
        if (e.kind() == ErrorKind::BatchFailed) {
            throw;
        }
        throw batchFailed(e.table(), e.message());
    } catch (const std::exception& e) {
        st.rollbackAll(session_);
        st.endBatch();
        throw batchFailed("", e.what());
    }
    st.endBatch();
}

void WriteBatch::rollback()
{
    if (done_) {
        return;
    }
    done_ = true;
    WriteState& st = session_.writeState();
    // A joined batch's rollback only dooms the outer batch; the actual undo happens at the
    // outermost end.
    if (!outermost_) {
        st.doomed_ = true;
        --st.depth_;
        return;
    }
    st.rollbackAll(session_);
    st.endBatch();
}

// Does nothing.
void flush(TableSession&) {}

// ---------------------------------------------------------------------------------------------------------------
// PostScope

PostScope::PostScope(TableSession& session, const std::shared_ptr<TableImage>& image, bool keepsRow)
    : session_(session), image_(image)
{
    // Taken before locking, since locking can reread the table; a different version afterwards
    // means the caller's row came from the old contents.
    const uint64_t version = image_->version();
    if (image_->kind() != TableKind::Paradox || image_->paradoxHeader() == nullptr) {
        throw TableError(ErrorKind::ReadOnly, image_->name(), "",
                         message(image_->name(), ": do tabulky nelze zapisovat"_cz));
    }
    const fs::path& folder = image_->folder();
    WriteState& st = session_.writeState();
    // Outside a batch the post gets its own single-folder batch; finish commits it. If finish is
    // never reached, destroying own_ rolls it back.
    if (!st.inBatch()) {
        own_ = std::make_unique<WriteBatch>(session_, std::vector<fs::path>{folder}, "post");
    } else {
        st.lockFolder(session_, folder);
    }
    bool removed = false;
    // A table whose file was restructured or removed in this batch can't take row changes until
    // the batch commits.
    if (st.files_ && !st.files_->empty() && (st.files_->staged(image_->filePath(), &removed) != nullptr || removed)) {
        throw TableError(ErrorKind::Exclusive, image_->name(), "",
                         message(image_->name(),
                                 ": struktura tabulky se v této dávce zápisu změnila; její řádky lze měnit "_cz
                                 "až po potvrzení dávky"_cz));
    }
    if (keepsRow && image_->version() != version) {
        throw TableError(ErrorKind::BatchFailed, image_->name(), "",
                         message(image_->name(),
                                 ": tabulku změnil jiný program a byla znovu načtena; změna nebyla "_cz
                                 "zapsána"_cz));
    }
}

PostScope::~PostScope() = default;

// A null AutoInc value gets one more than the highest of the header counter, the counter this
// batch already used, or (the first time) the largest stored value. For example, header 5 and rows
// up to 9 give 10, and the next null gets 11.
void PostScope::checkRow(Values& values, RowId editedRow, bool keyKept)
{
    detail::checkRowValues(*image_, values);
    WriteState& st = session_.writeState();
    for (int f = 0; f < image_->fieldCount(); ++f) {
        const FieldDef& def = image_->fields()[static_cast<size_t>(f)];
        // Only a null value is filled in; a value the caller gave is kept as it is.
        if (def.type == FieldType::AutoInc && static_cast<size_t>(f) < values.size() && values[static_cast<size_t>(f)].isNull()) {
            int64_t next = std::max<int64_t>(image_->paradoxHeader()->autoIncrement, 0);
            if (auto it = st.autoIncrement_.find(image_.get()); it != st.autoIncrement_.end()) {
                next = std::max(next, it->second);
            } else {
                for (RowId r : image_->primaryOrder().rows) {
                    if (!image_->isNull(r, f)) {
                        next = std::max(next, image_->integerAt(r, f));
                    }
                }
            }
            // The counter stops at 2147483647, the largest 32-bit signed value.
            if (next >= 2147483647) {
                throw TableError(ErrorKind::Range, image_->name(), def.name,
                                 message(image_->name(), ": počítadlo pole "_cz, def.name, " je vyčerpané"_cz));
            }
            ++next;
            st.autoIncrement_[image_.get()] = next;
            values[static_cast<size_t>(f)] = Value(static_cast<long long>(next));
        }
    }
    detail::checkKeyUnique(*image_, values, editedRow, keyKept);
}

void PostScope::beforeChange()
{
    // The first change takes the rollback copy through touch; dirty makes commitAll encode the
    // table.
    session_.writeState().touch(image_).dirty = true;
}

void PostScope::finish()
{
    // Commits only the batch this scope opened; inside a running batch the outer batch commits.
    if (own_) {
        own_->commit();
        own_.reset();
    }
}

} // namespace lhp::tables
