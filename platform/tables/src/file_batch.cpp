#include "tables/file_batch.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace lhp::tables {

namespace {

fs::path withSuffix(const fs::path& file, const char* suffix)
{
    fs::path out = file;
    out += suffix;
    return out;
}

bool present(const fs::path& p)
{
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// One line per file: "R <path>" replaced (its original kept as .bak), "N <path>" new, "D <path>" deleted
// (renamed to .bak). Folders: "F <path>". The first line tells the state.
struct Journal {
    bool committed = false;
    std::vector<fs::path> folders;
    std::vector<std::pair<char, fs::path>> files;
};

std::vector<uint8_t> renderJournal(const Journal& j)
{
    std::string s = j.committed ? "LHP-DAVKA committed\n" : "LHP-DAVKA open\n";
    for (const fs::path& f : j.folders) {
        s += "F " + f.string() + "\n";
    }
    for (const auto& [kind, file] : j.files) {
        s += std::string(1, kind) + " " + file.string() + "\n";
    }
    return std::vector<uint8_t>(s.begin(), s.end());
}

std::optional<Journal> readJournal(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    Journal j;
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        if (first) {
            first = false;
            if (line == "LHP-DAVKA committed") {
                j.committed = true;
            } else if (line != "LHP-DAVKA open") {
                return Journal{}; // torn or foreign: treated as open with nothing listed
            }
            continue;
        }
        if (line.size() < 3 || line[1] != ' ') {
            continue;
        }
        const fs::path p = line.substr(2);
        if (line[0] == 'F') {
            j.folders.push_back(p);
        } else if (line[0] == 'R' || line[0] == 'N' || line[0] == 'D') {
            j.files.emplace_back(line[0], p);
        }
    }
    return j;
}

void quietly(FileOps& ops, void (FileOps::*op)(const fs::path&), const fs::path& p) noexcept
{
    try {
        (ops.*op)(p);
    } catch (...) {
    }
}

// Puts the files of an uncommitted journal back as they were before it.
void undo(FileOps& ops, const Journal& j) noexcept
{
    for (const auto& [kind, file] : j.files) {
        const fs::path bak = withSuffix(file, ".bak");
        const fs::path tmp = withSuffix(file, ".tmp");
        if (kind == 'N') {
            quietly(ops, &FileOps::remove, file);
        } else if (present(bak)) {
            try {
                ops.rename(bak, file);
            } catch (...) {
            }
            // rename() leaves both names when they are links of one file (nothing was replaced yet).
            if (present(file)) {
                quietly(ops, &FileOps::remove, bak);
            }
        }
        quietly(ops, &FileOps::remove, tmp);
    }
}

void cleanupCommitted(FileOps& ops, const Journal& j) noexcept
{
    for (const auto& [kind, file] : j.files) {
        quietly(ops, &FileOps::remove, withSuffix(file, ".bak"));
        quietly(ops, &FileOps::remove, withSuffix(file, ".tmp"));
    }
}

void removeJournalAndMarkers(FileOps& ops, const Journal& j, const fs::path& journal) noexcept
{
    for (const fs::path& folder : j.folders) {
        quietly(ops, &FileOps::remove, folder / kMarkerName);
    }
    quietly(ops, &FileOps::remove, journal);
    quietly(ops, &FileOps::remove, withSuffix(journal, ".tmp"));
    for (const fs::path& folder : j.folders) {
        try {
            ops.syncFolder(folder);
        } catch (...) {
        }
    }
}

} // namespace

FileBatch::FileBatch(FileOps& ops, std::vector<fs::path> folders) : ops_(ops), folders_(std::move(folders)) {}

FileBatch::Entry* FileBatch::find(const fs::path& file)
{
    for (Entry& e : entries_) {
        if (e.file == file) {
            return &e;
        }
    }
    return nullptr;
}

const FileBatch::Entry* FileBatch::find(const fs::path& file) const
{
    return const_cast<FileBatch*>(this)->find(file);
}

void FileBatch::write(const fs::path& file, std::vector<uint8_t> bytes)
{
    if (Entry* e = find(file)) {
        e->remove = false;
        e->bytes = std::move(bytes);
        return;
    }
    entries_.push_back(Entry{file, false, std::move(bytes)});
}

void FileBatch::remove(const fs::path& file)
{
    if (Entry* e = find(file)) {
        e->remove = true;
        e->bytes.clear();
        return;
    }
    entries_.push_back(Entry{file, true, {}});
}

const std::vector<uint8_t>* FileBatch::staged(const fs::path& file, bool* removed) const
{
    const Entry* e = find(file);
    if (removed != nullptr) {
        *removed = e != nullptr && e->remove;
    }
    return e != nullptr && !e->remove ? &e->bytes : nullptr;
}

std::vector<fs::path> FileBatch::stagedFiles() const
{
    std::vector<fs::path> out;
    for (const Entry& e : entries_) {
        out.push_back(e.file);
    }
    return out;
}

void FileBatch::commit(bool rollbackOnFailure, const std::function<void()>& beforeReplacing)
{
    if (entries_.empty()) {
        return;
    }
    Journal journal;
    std::set<fs::path> folderSet(folders_.begin(), folders_.end());
    journal.folders = folders_;
    for (const Entry& e : entries_) {
        const fs::path folder = e.file.parent_path();
        if (folderSet.insert(folder).second) {
            journal.folders.push_back(folder);
        }
    }
    const fs::path journalPath = journal.folders.front() / kJournalName;
    for (const Entry& e : entries_) {
        if (e.remove) {
            if (present(e.file)) {
                journal.files.emplace_back('D', e.file);
            }
        } else {
            journal.files.emplace_back(present(e.file) ? 'R' : 'N', e.file);
        }
    }
    bool journalWritten = false;
    try {
        // Leftovers of an earlier run under the same names would make the links fail.
        for (const auto& [kind, file] : journal.files) {
            ops_.remove(withSuffix(file, ".tmp"));
            ops_.remove(withSuffix(file, ".bak"));
        }
        // The journal comes first, so that a crash at any later point leaves nothing it does not name.
        journalWritten = true;
        ops_.writeFile(journalPath, renderJournal(journal));
        for (size_t i = 1; i < journal.folders.size(); ++i) {
            const std::string text = journalPath.string() + "\n";
            ops_.writeFile(journal.folders[i] / kMarkerName, std::vector<uint8_t>(text.begin(), text.end()));
        }
        for (const Entry& e : entries_) {
            if (!e.remove) {
                ops_.writeFile(withSuffix(e.file, ".tmp"), e.bytes);
            }
        }
        for (const auto& [kind, file] : journal.files) {
            if (kind != 'N') {
                ops_.link(file, withSuffix(file, ".bak"));
            }
        }
        if (beforeReplacing) {
            beforeReplacing();
        }
        for (const auto& [kind, file] : journal.files) {
            if (kind == 'D') {
                ops_.remove(file);
            } else {
                ops_.rename(withSuffix(file, ".tmp"), file);
            }
        }
        for (const fs::path& folder : journal.folders) {
            ops_.syncFolder(folder);
        }
        // The mark replaces the journal whole, so that a crash while writing it leaves the open journal.
        journal.committed = true;
        ops_.writeFile(withSuffix(journalPath, ".tmp"), renderJournal(journal));
        ops_.rename(withSuffix(journalPath, ".tmp"), journalPath);
    } catch (...) {
        if (rollbackOnFailure) {
            journal.committed = false;
            undo(ops_, journal);
            if (journalWritten) {
                removeJournalAndMarkers(ops_, journal, journalPath);
            }
        }
        throw;
    }
    cleanupCommitted(ops_, journal);
    removeJournalAndMarkers(ops_, journal, journalPath);
    entries_.clear();
}

fs::path journalOfMarker(const fs::path& folder)
{
    std::ifstream in(folder / kMarkerName, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line)) {
        return {};
    }
    return fs::path(line);
}

Recovery recoverFolder(const fs::path& folder, FileOps& ops)
{
    fs::path journalPath = folder / kJournalName;
    const fs::path marker = folder / kMarkerName;
    if (present(withSuffix(journalPath, ".tmp"))) {
        ops.remove(withSuffix(journalPath, ".tmp")); // a mark that never replaced its journal
    }
    if (!present(journalPath)) {
        if (!present(marker)) {
            return Recovery::Nothing;
        }
        std::ifstream in(marker, std::ios::binary);
        std::string line;
        std::getline(in, line);
        journalPath = line;
        if (line.empty() || !present(journalPath)) {
            // The journal's own folder has been recovered already.
            ops.remove(marker);
            return Recovery::MarkerOnly;
        }
    }
    const std::optional<Journal> journal = readJournal(journalPath);
    Recovery done = Recovery::RolledBack;
    if (journal) {
        if (journal->committed) {
            done = Recovery::Completed;
            cleanupCommitted(ops, *journal);
        } else {
            undo(ops, *journal);
        }
        removeJournalAndMarkers(ops, *journal, journalPath);
    }
    ops.remove(marker);
    ops.remove(journalPath);
    return done;
}

} // namespace lhp::tables
