#include "tables/file_batch.h"

#include "text_util.h"

#include "platform/paths.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace lhp::tables {

using namespace lhp::literals;
using detail::message;

namespace {

// The last line of a whole journal or marker: a text without it was cut (or is not ours).
constexpr const char* kEndLine = "KONEC";
constexpr const char* kJournalHead = "LHP-DAVKA 2";
constexpr const char* kMarkerHead = "LHP-DAVKA-ZNACKA 2";

fs::path withSuffix(const fs::path& file, const std::string& suffix)
{
    fs::path out = file;
    out += suffix;
    return out;
}

// "<name>.<batch>.tmp" / "<name>.<batch>.bak": names no other batch ever uses.
fs::path aside(const fs::path& file, const std::string& batch, const char* kind)
{
    return withSuffix(file, "." + batch + "." + kind);
}

// "<name>.bak.<batch>.tmp": a copy of an original on its way to its backup name, under which it appears only whole.
// Named as a batch's temporary file, so that a leftover goes as one.
fs::path copyOnItsWay(const fs::path& file, const std::string& batch)
{
    return withSuffix(file, ".bak." + batch + ".tmp");
}

bool present(const fs::path& p)
{
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

std::string newBatchNumber()
{
    static std::atomic<uint32_t> serial{0};
    std::random_device rd;
    const uint64_t v = (static_cast<uint64_t>(rd()) << 32) ^ rd() ^ (static_cast<uint64_t>(::getpid()) << 20) ^
                       serial.fetch_add(1);
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

// One line per file: "R <path>" replaced (its original kept as .bak), "N <path>" new, "D <path>" deleted
// (kept as .bak), "P <path>" patched in place. Folders: "F <path>". The first line tells the state and the batch
// number, the last closes it. After the last line, one undo record per "P" line in their order: the old bytes of
// the ranges the batch writes into that file, so that one flushed file holds everything a rollback needs.
// The states: open (the batch may still change files), committed (every file is new; its backups may be left),
// finished (undone or committed, and nothing of it is left but the journal and its markers, which a recovery
// could not remove).
struct Journal {
    bool committed = false;
    bool finished = false;
    std::string batch;
    std::vector<fs::path> folders;
    std::vector<std::pair<char, fs::path>> files;
    std::vector<std::string> undo; // per "P" line
};

std::vector<uint8_t> bytesOf(const std::string& s)
{
    return std::vector<uint8_t>(s.begin(), s.end());
}

std::vector<uint8_t> renderJournal(const Journal& j)
{
    std::string s = std::string(kJournalHead) + (j.finished ? " finished " : j.committed ? " committed " : " open ") +
                    j.batch + "\n";
    for (const fs::path& f : j.folders) {
        s += "F " + f.string() + "\n";
    }
    for (const auto& [kind, file] : j.files) {
        s += std::string(1, kind) + " " + file.string() + "\n";
    }
    s += std::string(kEndLine) + "\n";
    for (const std::string& u : j.undo) {
        s += u;
    }
    return bytesOf(s);
}

std::vector<uint8_t> renderMarker(const std::string& batch, const fs::path& journal)
{
    return bytesOf(std::string(kMarkerHead) + " " + batch + "\n" + journal.string() + "\n" + kEndLine + "\n");
}

// The lines of a text file; none when it cannot be read; `whole` tells whether its last line closes it.
std::optional<std::vector<std::string>> readLines(const fs::path& path, bool& whole)
{
    whole = false;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < s.size()) {
        const size_t nl = s.find('\n', start);
        if (nl == std::string::npos) {
            lines.push_back(s.substr(start)); // a line without its end: cut
            return lines;
        }
        lines.push_back(s.substr(start, nl - start));
        start = nl + 1;
    }
    whole = !lines.empty() && lines.back() == kEndLine;
    return lines;
}

// The length of the whole undo record at `pos` of `in`, or none (cut or foreign).
std::optional<size_t> undoRecordLength(const std::string& in, size_t pos);

// A whole journal, or none (missing, cut, unreadable or foreign).
std::optional<Journal> readJournal(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::stringstream content;
    content << in.rdbuf();
    const std::string text = content.str();
    // The lines up to the closing one; the undo records follow it.
    auto lines = std::make_optional<std::vector<std::string>>();
    size_t start = 0;
    bool closed = false;
    while (!closed && start < text.size()) {
        const size_t nl = text.find('\n', start);
        if (nl == std::string::npos) {
            return std::nullopt; // cut
        }
        lines->push_back(text.substr(start, nl - start));
        closed = lines->back() == kEndLine;
        start = nl + 1;
    }
    if (!closed || lines->size() < 2) {
        return std::nullopt;
    }
    Journal j;
    const std::string& head = lines->front();
    const std::string open = std::string(kJournalHead) + " open ";
    const std::string committed = std::string(kJournalHead) + " committed ";
    const std::string finished = std::string(kJournalHead) + " finished ";
    if (head.starts_with(open)) {
        j.batch = head.substr(open.size());
    } else if (head.starts_with(committed)) {
        j.committed = true;
        j.batch = head.substr(committed.size());
    } else if (head.starts_with(finished)) {
        j.finished = true;
        j.batch = head.substr(finished.size());
    } else {
        return std::nullopt;
    }
    if (j.batch.empty() || j.batch.find_first_of("/\\") != std::string::npos) {
        return std::nullopt;
    }
    for (size_t i = 1; i + 1 < lines->size(); ++i) {
        const std::string& line = (*lines)[i];
        if (line.size() < 3 || line[1] != ' ') {
            return std::nullopt;
        }
        const fs::path p = line.substr(2);
        if (line[0] == 'F') {
            j.folders.push_back(p);
        } else if (line[0] == 'R' || line[0] == 'N' || line[0] == 'D' || line[0] == 'P') {
            j.files.emplace_back(line[0], p);
        } else {
            return std::nullopt;
        }
    }
    for (const auto& [kind, file] : j.files) {
        if (kind != 'P') {
            continue;
        }
        const std::optional<size_t> length = undoRecordLength(text, start);
        if (!length) {
            return std::nullopt;
        }
        j.undo.push_back(text.substr(start, *length));
        start += *length;
    }
    if (start != text.size()) {
        return std::nullopt;
    }
    return j;
}

struct Marker {
    std::string batch;
    fs::path journal;
};

std::optional<Marker> readMarker(const fs::path& path)
{
    bool whole = false;
    const auto lines = readLines(path, whole);
    const std::string head = std::string(kMarkerHead) + " ";
    if (!lines || !whole || lines->size() != 3 || !(*lines)[0].starts_with(head) || (*lines)[1].empty()) {
        return std::nullopt;
    }
    return Marker{(*lines)[0].substr(head.size()), fs::path((*lines)[1])};
}

// The old bytes of the ranges a batch writes into a file in place: a head line, the file's size, the number of
// ranges, each range as offset, length and bytes, and the end line. Anything else is no undo record at all.
constexpr const char* kUndoHead = "LHP-ZPET 1\n";
constexpr const char* kUndoEnd = "KONEC\n";

struct Range {
    uint64_t offset = 0;
    uint64_t length = 0;
};

void putNumber(std::vector<uint8_t>& out, uint64_t v)
{
    for (int i = 0; i < 8; ++i) {
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
}

bool takeNumber(const std::string& in, size_t& pos, uint64_t& v)
{
    if (in.size() - pos < 8) {
        return false;
    }
    v = 0;
    for (int i = 0; i < 8; ++i) {
        v |= static_cast<uint64_t>(static_cast<uint8_t>(in[pos + static_cast<size_t>(i)])) << (8 * i);
    }
    pos += 8;
    return true;
}

// One undo record read: per range its offset in the file, its position in the record and its length.
struct Undo {
    std::vector<std::pair<uint64_t, size_t>> at;
    std::vector<uint64_t> lengths;
};

std::optional<Undo> parseUndo(const std::string& in, size_t pos, size_t* end = nullptr)
{
    const std::string head = kUndoHead;
    const std::string tail = kUndoEnd;
    if (pos > in.size() || in.size() - pos < head.size() + tail.size() || in.compare(pos, head.size(), head) != 0) {
        return std::nullopt;
    }
    const size_t begin = pos;
    pos += head.size();
    uint64_t size = 0;
    uint64_t count = 0;
    if (!takeNumber(in, pos, size) || !takeNumber(in, pos, count)) {
        return std::nullopt;
    }
    Undo u;
    for (uint64_t i = 0; i < count; ++i) {
        uint64_t offset = 0;
        uint64_t length = 0;
        if (!takeNumber(in, pos, offset) || !takeNumber(in, pos, length) || length > in.size() - pos ||
            offset > size || length > size - offset) {
            return std::nullopt;
        }
        u.at.emplace_back(offset, pos - begin);
        u.lengths.push_back(length);
        pos += length;
    }
    if (in.size() - pos < tail.size() || in.compare(pos, tail.size(), tail) != 0) {
        return std::nullopt;
    }
    if (end != nullptr) {
        *end = pos + tail.size();
    }
    return u;
}

std::optional<size_t> undoRecordLength(const std::string& in, size_t pos)
{
    size_t end = 0;
    if (!parseUndo(in, pos, &end)) {
        return std::nullopt;
    }
    return end - pos;
}

// What patching a file in place takes: the ranges where the new content differs, in steps of 512 bytes (a disk
// sector: a torn write never splits one), neighbours joined, and the undo record of their old bytes.
struct PatchPlan {
    std::vector<Range> ranges;
    uint64_t changed = 0;
    std::vector<uint8_t> undo;
};

// The undo record of a patch: the file's size and each changed range's old bytes, between a head and an end
// line, so that a record cut short by a crash is told from a whole one.
std::vector<uint8_t> undoRecord(uint64_t size, const std::vector<std::pair<uint64_t, std::vector<uint8_t>>>& old)
{
    std::vector<uint8_t> undo(kUndoHead, kUndoHead + std::strlen(kUndoHead));
    putNumber(undo, size);
    putNumber(undo, old.size());
    for (const auto& [offset, bytes] : old) {
        putNumber(undo, offset);
        putNumber(undo, bytes.size());
        undo.insert(undo.end(), bytes.begin(), bytes.end());
    }
    undo.insert(undo.end(), kUndoEnd, kUndoEnd + std::strlen(kUndoEnd));
    return undo;
}

// The plan for a file the batch may patch in place: one regular file under one name, writable, of the new
// content's size. Otherwise (it grows or shrinks, carries a second name a patch would change too, is read only)
// none, and the file is replaced whole. The file is read in slices into one small buffer, so that a save of a
// large table costs no buffer of its size.
std::optional<PatchPlan> planPatch(const fs::path& file, const std::vector<uint8_t>& now)
{
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 ||
        static_cast<uint64_t>(st.st_size) != now.size() || ::access(file.c_str(), W_OK) != 0) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    constexpr size_t kStep = 512;
    constexpr size_t kSlice = 128 * kStep;
    PatchPlan plan;
    std::vector<std::pair<uint64_t, std::vector<uint8_t>>> old; // per range, its old bytes
    std::vector<uint8_t> slice(kSlice);
    for (size_t base = 0; base < now.size(); base += kSlice) {
        const size_t n = std::min(kSlice, now.size() - base);
        if (!in.read(reinterpret_cast<char*>(slice.data()), static_cast<std::streamsize>(n))) {
            return std::nullopt;
        }
        for (size_t at = 0; at < n; at += kStep) {
            const size_t len = std::min(kStep, n - at);
            if (std::memcmp(slice.data() + at, now.data() + base + at, len) == 0) {
                continue;
            }
            const uint64_t offset = base + at;
            if (!plan.ranges.empty() && plan.ranges.back().offset + plan.ranges.back().length == offset) {
                plan.ranges.back().length += len;
            } else {
                plan.ranges.push_back(Range{offset, len});
                old.emplace_back(offset, std::vector<uint8_t>());
            }
            old.back().second.insert(old.back().second.end(), slice.begin() + static_cast<std::ptrdiff_t>(at),
                                     slice.begin() + static_cast<std::ptrdiff_t>(at + len));
            plan.changed += len;
        }
    }
    if (in.peek() != std::char_traits<char>::eof()) {
        return std::nullopt; // it grew while being read
    }
    plan.undo = undoRecord(now.size(), old);
    return plan;
}

// The plan for new bytes of parts of a file of `size` bytes: the 512-byte steps where they differ, read from the
// file part by part (no buffer of the file's size). None when the file is not one regular writable file of that
// size under one name, or a part lies beyond its end.
std::optional<PatchPlan> planParts(const fs::path& file, uint64_t size, const std::vector<FilePart>& parts,
                                   std::vector<FilePatch>& patches)
{
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 ||
        static_cast<uint64_t>(st.st_size) != size || ::access(file.c_str(), W_OK) != 0) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    constexpr size_t kStep = 512;
    PatchPlan plan;
    std::vector<std::pair<uint64_t, std::vector<uint8_t>>> old;
    std::vector<uint8_t> was;
    for (const FilePart& part : parts) {
        if (part.offset > size || part.bytes.size() > size - part.offset) {
            return std::nullopt;
        }
        was.resize(part.bytes.size());
        in.seekg(static_cast<std::streamoff>(part.offset));
        if (!in.read(reinterpret_cast<char*>(was.data()), static_cast<std::streamsize>(was.size()))) {
            return std::nullopt;
        }
        for (size_t at = 0; at < was.size(); at += kStep) {
            const size_t len = std::min(kStep, was.size() - at);
            if (std::memcmp(was.data() + at, part.bytes.data() + at, len) == 0) {
                continue;
            }
            const uint64_t offset = part.offset + at;
            const std::span<const uint8_t> now(part.bytes.data() + at, len);
            if (!plan.ranges.empty() && plan.ranges.back().offset + plan.ranges.back().length == offset &&
                patches.back().bytes.data() + patches.back().bytes.size() == now.data()) {
                plan.ranges.back().length += len;
                patches.back().bytes = std::span<const uint8_t>(patches.back().bytes.data(), patches.back().bytes.size() + len);
            } else {
                plan.ranges.push_back(Range{offset, len});
                patches.push_back(FilePatch{offset, now});
                old.emplace_back(offset, std::vector<uint8_t>());
            }
            old.back().second.insert(old.back().second.end(), was.begin() + static_cast<std::ptrdiff_t>(at),
                                     was.begin() + static_cast<std::ptrdiff_t>(at + len));
            plan.changed += len;
        }
    }
    plan.undo = undoRecord(size, old);
    return plan;
}

// Writes a text to a temporary name (flushed) and renames it into place: readers find it whole or not at all.
void placeWhole(FileOps& ops, const fs::path& path, const std::vector<uint8_t>& bytes)
{
    const fs::path tmp = withSuffix(path, ".tmp");
    ops.writeFile(tmp, bytes);
    ops.rename(tmp, path);
}

bool quietly(FileOps& ops, void (FileOps::*op)(const fs::path&), const fs::path& p) noexcept
{
    try {
        (ops.*op)(p);
        return true;
    } catch (...) {
        return false;
    }
}

// Removes a temporary file. One that stays is noted in `stuck` when given (true then: it stops nothing);
// without `stuck`, false tells that it stays.
bool removeTemp(FileOps& ops, const fs::path& p, std::vector<fs::path>* stuck) noexcept
{
    if (quietly(ops, &FileOps::remove, p)) {
        return true;
    }
    if (stuck == nullptr) {
        return false;
    }
    try {
        stuck->push_back(p);
    } catch (...) {
    }
    return true;
}

bool linkRefused(int error)
{
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK || error == EXDEV;
}

// A backup that cannot be made, in the planner's words: of which file, why, and what helps.
FileOpError backupFailed(const fs::path& file, const FileOpError& cause)
{
    const int e = cause.error();
    std::string_view help;
    switch (e) {
    case ENOSPC:
    case EDQUOT: help = "uvolněte místo na disku a uložte znovu"_cz; break;
    case EACCES:
    case EPERM:
    case EROFS:
        help = "zkontrolujte, že disk není chráněn proti zápisu a že do složky smíte zapisovat, a uložte znovu"_cz;
        break;
    case EIO: help = "zkontrolujte disk a uložte znovu"_cz; break;
    default: help = "uložte znovu; opakuje-li se chyba, přeneste data na jiný disk"_cz; break;
    }
    const std::string why = e != 0 ? detail::systemErrorText(e) : std::string(cause.what());
    return FileOpError(
        message("před přepsáním souboru "_cz, paths::fromNative(file), " nelze uložit jeho zálohu: "_cz, why, "; ", help),
        e);
}

// Keeps the original of a file the batch replaces or deletes as "<name>.<batch>.bak": a second name where the file
// system has them. Where it has none (FAT), a replaced file's original is copied, flushed and renamed to that name,
// so that the backup is there whole or not at all and the file keeps its name throughout; a deleted file's original
// is to be renamed to it when the file goes (false: the caller does that).
bool backUp(FileOps& ops, const fs::path& file, const std::string& batch, bool deleted)
{
    const fs::path bak = aside(file, batch, "bak");
    try {
        ops.link(file, bak);
        return true;
    } catch (const FileOpError& e) {
        if (!linkRefused(e.error())) {
            throw backupFailed(file, e);
        }
    }
    if (deleted) {
        return false;
    }
    const fs::path copy = copyOnItsWay(file, batch);
    try {
        ops.copyFile(file, copy);
        ops.copyPermissions(file, copy);
        ops.rename(copy, bak);
    } catch (const FileOpError& e) {
        throw backupFailed(file, e);
    }
    return true;
}

struct Undone {
    bool restored = true; // every original is back under its name
    bool tidy = true;     // and every temp and backup of the batch is gone
};

// Puts the files of an uncommitted journal back as they were before it. A backup goes only once it is the file
// again (renamed back, or the rename found both names on one file: nothing had been replaced yet). `patched`: the
// files a failing commit of this process began to patch; the others may hold another program's write by now and
// keep it (nullptr, in a recovery: every patched file the journal names).
// A temp that cannot be removed goes to `stuck` when given (a recovery: it never held anything but new content no
// original was replaced with, and the next write batch removes it); without it, the batch is not tidy and its
// journal stays for the next recovery.
Undone undo(FileOps& ops, const Journal& j, const std::set<fs::path>* patched = nullptr,
            std::vector<fs::path>* stuck = nullptr) noexcept
{
    Undone out;
    size_t undoRecord = 0;
    for (const auto& [kind, file] : j.files) {
        const fs::path bak = aside(file, j.batch, "bak");
        const fs::path tmp = aside(file, j.batch, "tmp");
        if (kind == 'P') {
            const size_t record = undoRecord++;
            if (record >= j.undo.size() || (patched != nullptr && !patched->contains(file))) {
                continue;
            }
            const std::string& bytes = j.undo[record];
            const std::optional<Undo> u = parseUndo(bytes, 0);
            if (!u) {
                continue;
            }
            std::vector<FilePatch> back;
            for (size_t i = 0; i < u->at.size(); ++i) {
                back.push_back(FilePatch{u->at[i].first, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(
                                                                                      bytes.data() + u->at[i].second),
                                                                                  u->lengths[i])});
            }
            try {
                ops.patchFile(file, back);
            } catch (...) {
                out.restored = false; // the journal stays for the next recovery
            }
            continue;
        }
        if (kind == 'N') {
            out.restored = quietly(ops, &FileOps::remove, file) && out.restored;
        } else if (present(bak)) {
            // The backup (the original's second name, a whole copy of it, or a deleted original renamed aside)
            // goes back under the file's name where the batch replaced the file (its new content was renamed over
            // it: the temp is gone) or removed it. Elsewhere the file is the original still, and the backup only
            // goes.
            const bool replaced = kind == 'D' ? !present(file) : !present(tmp);
            if (replaced) {
                try {
                    ops.rename(bak, file);
                } catch (...) {
                }
            }
            if (present(bak)) {
                std::error_code ec;
                if (present(file) && (!replaced || (fs::equivalent(file, bak, ec) && !ec))) {
                    out.tidy = quietly(ops, &FileOps::remove, bak) && out.tidy;
                } else {
                    out.restored = false;
                }
            }
        }
        if (kind == 'R') {
            out.tidy = removeTemp(ops, copyOnItsWay(file, j.batch), stuck) && out.tidy;
        }
        out.tidy = removeTemp(ops, tmp, stuck) && out.tidy;
    }
    return out;
}

bool cleanupCommitted(FileOps& ops, const Journal& j, bool tempsToo, std::vector<fs::path>* stuck = nullptr) noexcept
{
    bool ok = true;
    for (const auto& [kind, file] : j.files) {
        if (kind == 'P') {
            continue; // its undo record lives in the journal
        }
        if (kind != 'N') {
            ok = quietly(ops, &FileOps::remove, aside(file, j.batch, "bak")) && ok;
        }
        if (tempsToo) {
            ok = removeTemp(ops, aside(file, j.batch, "tmp"), stuck) && ok;
        }
    }
    return ok;
}

// The markers of this batch (a marker of another batch stays).
void removeMarkers(FileOps& ops, const Journal& j) noexcept
{
    for (const fs::path& folder : j.folders) {
        const fs::path marker = folder / kMarkerName;
        const std::optional<Marker> m = readMarker(marker);
        if (m && m->batch == j.batch) {
            quietly(ops, &FileOps::remove, marker);
        }
        quietly(ops, &FileOps::remove, withSuffix(marker, ".tmp"));
    }
}

// The markers of this batch, then the journal itself. `settled`: an undo or a recovery is done with the batch, and
// the journal is first marked finished, so that one that cannot be removed tells every reader that nothing of it
// runs any more (a journal left open would have each of them wait for a save that never ends). A journal that
// stays goes to `stuck` when given: the next write batch removes it.
void removeJournalAndMarkers(FileOps& ops, const Journal& j, const fs::path& journal, bool settled = false,
                             std::vector<fs::path>* stuck = nullptr) noexcept
{
    if (settled && !j.finished) {
        try {
            // Nothing is left to undo or finish: its folders are all a finished journal needs.
            Journal done;
            done.finished = true;
            done.batch = j.batch;
            done.folders = j.folders;
            placeWhole(ops, journal, renderJournal(done));
        } catch (...) {
        }
    }
    removeMarkers(ops, j);
    removeTemp(ops, journal, stuck);
    quietly(ops, &FileOps::remove, withSuffix(journal, ".tmp"));
    for (const fs::path& folder : j.folders) {
        quietly(ops, &FileOps::syncFolder, folder);
    }
}

void syncAll(FileOps& ops, const std::vector<fs::path>& folders)
{
    for (const fs::path& folder : folders) {
        ops.syncFolder(folder);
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

void FileBatch::write(const fs::path& file, std::vector<uint8_t> bytes, bool mayPatch)
{
    if (Entry* e = find(file)) {
        e->remove = false;
        e->bytes = std::move(bytes);
        e->mayPatch = e->mayPatch && mayPatch && !e->partsOnly;
        e->partsOnly = false;
        e->parts.clear();
        return;
    }
    entries_.push_back(Entry{file, false, std::move(bytes), mayPatch, {}, 0, false});
}

void FileBatch::writeParts(const fs::path& file, uint64_t size, std::vector<FilePart> parts)
{
    Entry e{file, false, {}, true, std::move(parts), size, true};
    if (Entry* old = find(file)) {
        *old = std::move(e);
        return;
    }
    entries_.push_back(std::move(e));
}

void FileBatch::remove(const fs::path& file)
{
    if (Entry* e = find(file)) {
        e->remove = true;
        e->bytes.clear();
        e->parts.clear();
        e->partsOnly = false;
        return;
    }
    entries_.push_back(Entry{file, true, {}, true, {}, 0, false});
}

const std::vector<uint8_t>* FileBatch::staged(const fs::path& file, bool* removed) const
{
    const Entry* e = find(file);
    if (removed != nullptr) {
        *removed = e != nullptr && e->remove;
    }
    return e != nullptr && !e->remove && !e->partsOnly ? &e->bytes : nullptr;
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
    journal.batch = newBatchNumber();
    // A file of unchanged size gets only its differing ranges; one that differs nowhere is not touched at all.
    struct InPlace {
        const Entry* entry;
        std::vector<FilePatch> patches; // into the entry's bytes or parts
    };
    std::vector<InPlace> inPlace;
    std::vector<const Entry*> whole;
    for (const Entry& e : entries_) {
        if (e.remove) {
            if (present(e.file)) {
                journal.files.emplace_back('D', e.file);
                whole.push_back(&e);
            }
            continue;
        }
        if (e.partsOnly) {
            std::vector<FilePatch> patches;
            std::optional<PatchPlan> plan = planParts(e.file, e.size, e.parts, patches);
            if (!plan) {
                throw FileOpError(message("nelze přepsat bloky souboru "_cz, e.file.string(),
                                          ": soubor nemá očekávanou velikost"_cz),
                                  0);
            }
            if (!plan->ranges.empty()) {
                journal.files.emplace_back('P', e.file);
                journal.undo.emplace_back(plan->undo.begin(), plan->undo.end());
                inPlace.push_back(InPlace{&e, std::move(patches)});
            }
            continue;
        }
        std::optional<PatchPlan> plan;
        if (patchInPlace_ && e.mayPatch) {
            plan = planPatch(e.file, e.bytes);
        }
        if (plan) {
            // A patch writes its ranges twice (journal and file): past half the file a rewrite is cheaper.
            if (plan->changed * 2 > e.bytes.size()) {
                journal.files.emplace_back('R', e.file);
                whole.push_back(&e);
                continue;
            }
            if (!plan->ranges.empty()) {
                journal.files.emplace_back('P', e.file);
                journal.undo.emplace_back(plan->undo.begin(), plan->undo.end());
                std::vector<FilePatch> patches;
                for (const Range& r : plan->ranges) {
                    patches.push_back(FilePatch{r.offset, std::span<const uint8_t>(e.bytes).subspan(r.offset, r.length)});
                }
                inPlace.push_back(InPlace{&e, std::move(patches)});
            }
            continue;
        }
        journal.files.emplace_back(present(e.file) ? 'R' : 'N', e.file);
        whole.push_back(&e);
    }
    if (journal.files.empty()) {
        entries_.clear();
        return;
    }
    // Only folders whose files change take part: the journal goes to the first of them, a marker to each other,
    // and no other folder is flushed.
    std::set<fs::path> changing;
    for (const auto& [kind, file] : journal.files) {
        changing.insert(file.parent_path());
    }
    for (const fs::path& folder : folders_) {
        if (changing.erase(folder) > 0) {
            journal.folders.push_back(folder);
        }
    }
    journal.folders.insert(journal.folders.end(), changing.begin(), changing.end());
    const fs::path journalPath = journal.folders.front() / kJournalName;
    // Patches alone change no folder entry: the journal's removal is what commits them, without a mark. Its
    // folder is flushed after it, since a power cut that took the removal back would have the next open return
    // to before a save the planner was told had been made.
    const bool patchesOnly = whole.empty();
    bool journalPlaced = false;
    std::set<fs::path> patched;
    std::set<fs::path> renamedAside; // deleted files without a second name: their original becomes the backup
    try {
        // The journal comes first, so that a crash at any later point leaves nothing it does not name.
        placeWhole(ops_, journalPath, renderJournal(journal));
        journalPlaced = true;
        for (size_t i = 1; i < journal.folders.size(); ++i) {
            placeWhole(ops_, journal.folders[i] / kMarkerName, renderMarker(journal.batch, journalPath));
        }
        for (const Entry* e : whole) {
            if (!e->remove) {
                const fs::path tmp = aside(e->file, journal.batch, "tmp");
                ops_.writeFile(tmp, e->bytes);
                if (present(e->file)) {
                    ops_.copyPermissions(e->file, tmp);
                }
            }
        }
        for (const auto& [kind, file] : journal.files) {
            if ((kind == 'R' || kind == 'D') && !backUp(ops_, file, journal.batch, kind == 'D')) {
                renamedAside.insert(file);
            }
        }
        // Journal, markers, temps and backups reach the disk before the first original is touched.
        syncAll(ops_, journal.folders);
        if (beforeReplacing) {
            changing_.clear();
            for (const auto& [kind, file] : journal.files) {
                changing_.push_back(file);
            }
            beforeReplacing();
        }
        for (const auto& [kind, file] : journal.files) {
            if (kind == 'D' && renamedAside.contains(file)) {
                ops_.rename(file, aside(file, journal.batch, "bak"));
            } else if (kind == 'D') {
                ops_.remove(file);
            } else if (kind != 'P') {
                ops_.rename(aside(file, journal.batch, "tmp"), file);
            }
        }
        for (const InPlace& p : inPlace) {
            patched.insert(p.entry->file);
            ops_.patchFile(p.entry->file, p.patches);
        }
        if (patchesOnly) {
            try {
                ops_.remove(journalPath);
            } catch (const FileOpError&) {
                // The journal stays: marked committed, so that no recovery undoes the save.
                journal.committed = true;
                placeWhole(ops_, journalPath, renderJournal(journal));
            }
        } else {
            // Renames and removals must be durable before the mark; a patch changes no folder entry and flushed
            // its file itself.
            syncAll(ops_, journal.folders);
            // The mark replaces the journal whole, so that a crash while writing it leaves the open journal.
            journal.committed = true;
            placeWhole(ops_, journalPath, renderJournal(journal));
        }
    } catch (const std::exception& failure) {
        if (rollbackOnFailure) {
            journal.committed = false;
            if (!journalPlaced) {
                quietly(ops_, &FileOps::remove, withSuffix(journalPath, ".tmp"));
                throw;
            }
            const Undone undone = undo(ops_, journal, &patched);
            if (!undone.restored) {
                // Backups and the journal stay: the next recovery puts the originals back.
                const auto* op = dynamic_cast<const FileOpError*>(&failure);
                throw UndoIncomplete(failure.what(), op != nullptr ? op->error() : 0);
            }
            if (undone.tidy) {
                removeJournalAndMarkers(ops_, journal, journalPath, true);
            }
        }
        throw;
    }
    if (patchesOnly && !journal.committed) {
        // A failed flush leaves the save made as far as this system can tell; the journal is gone either way.
        quietly(ops_, &FileOps::syncFolder, journalPath.parent_path());
        // The journal is gone: the markers only point at it.
        removeMarkers(ops_, journal);
    } else if (cleanupCommitted(ops_, journal, false)) {
        // A backup that cannot go keeps the committed journal: the next recovery removes it.
        removeJournalAndMarkers(ops_, journal, journalPath);
    }
    entries_.clear();
}

fs::path journalOfMarker(const fs::path& folder)
{
    const std::optional<Marker> m = readMarker(folder / kMarkerName);
    return m ? m->journal : fs::path();
}

bool hasBatchJournal(const fs::path& folder)
{
    return present(folder / kJournalName) || present(folder / kMarkerName);
}

namespace {

// Whether the journal at `path` (of the batch `batch` when given) may still change files: it is there, and
// neither committed nor finished. One that cannot be read counts as running, as it did before it could be told.
bool journalRuns(const fs::path& path, const std::string& batch = {})
{
    const std::optional<Journal> j = readJournal(path);
    if (!j) {
        return present(path);
    }
    return !j->committed && !j->finished && (batch.empty() || j->batch == batch);
}

} // namespace

bool batchInProgress(const fs::path& folder)
{
    const fs::path journal = folder / kJournalName;
    if (present(journal)) {
        return journalRuns(journal);
    }
    const fs::path marker = folder / kMarkerName;
    if (!present(marker)) {
        return false;
    }
    const std::optional<Marker> m = readMarker(marker);
    return !m || journalRuns(m->journal, m->batch);
}

void tidyOrphanTemps(const fs::path& folder, FileOps& ops) noexcept
{
    if (batchInProgress(folder)) {
        return; // its temps belong to it
    }
    try {
        std::vector<fs::path> temps;
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
            // "<name>.<16 hex digits>.tmp": a batch's new content, or the temporary text of a journal or marker.
            const std::string name = it->path().filename().string();
            const bool journalTemp = name == std::string(kJournalName) + ".tmp" || name == std::string(kMarkerName) + ".tmp";
            bool batchTemp = name.size() >= 22 && name.ends_with(".tmp") && name[name.size() - 21] == '.';
            for (size_t i = name.size() - 20; batchTemp && i < name.size() - 4; ++i) {
                batchTemp = std::isxdigit(static_cast<unsigned char>(name[i])) != 0 &&
                            !(name[i] >= 'A' && name[i] <= 'F');
            }
            if (journalTemp || batchTemp) {
                temps.push_back(it->path());
            }
        }
        for (const fs::path& p : temps) {
            quietly(ops, &FileOps::remove, p);
        }
    } catch (...) {
    }
}

bool hasBatchLeftovers(const fs::path& folder)
{
    const fs::path journal = folder / kJournalName;
    const fs::path marker = folder / kMarkerName;
    return present(journal) || present(marker) || present(withSuffix(journal, ".tmp")) ||
           present(withSuffix(marker, ".tmp"));
}

Recovery recoverFolder(const fs::path& folder, FileOps& ops, std::vector<fs::path>* ignored,
                       std::vector<fs::path>* stuck)
{
    fs::path journalPath = folder / kJournalName;
    const fs::path marker = folder / kMarkerName;
    // Temporary texts never renamed into place: their journal or marker never existed, and there is nothing to
    // undo for them.
    for (const fs::path& p : {withSuffix(journalPath, ".tmp"), withSuffix(marker, ".tmp")}) {
        if (present(p) && !removeTemp(ops, p, stuck)) {
            ops.remove(p); // says why
        }
    }
    auto drop = [&](const fs::path& p) {
        if (ignored != nullptr) {
            ignored->push_back(p);
        }
        ops.remove(p);
    };
    if (!present(journalPath)) {
        if (!present(marker)) {
            return Recovery::Nothing;
        }
        const std::optional<Marker> m = readMarker(marker);
        if (!m) {
            drop(marker); // a cut path is never followed
            return Recovery::Nothing;
        }
        journalPath = m->journal;
        if (!present(journalPath)) {
            // The journal's own folder has been recovered already.
            if (!removeTemp(ops, marker, stuck)) {
                ops.remove(marker); // says why
            }
            return Recovery::MarkerOnly;
        }
    }
    const std::optional<Journal> journal = readJournal(journalPath);
    if (!journal) {
        drop(journalPath);
        if (present(marker)) {
            ops.remove(marker);
        }
        return Recovery::Nothing;
    }
    if (journal->finished) {
        // Undone or finished by an earlier recovery that could not remove it.
        removeJournalAndMarkers(ops, *journal, journalPath, true, stuck);
        return Recovery::Nothing;
    }
    if (journal->committed) {
        if (!cleanupCommitted(ops, *journal, true, stuck)) {
            return Recovery::Unfinished;
        }
        removeJournalAndMarkers(ops, *journal, journalPath, true, stuck);
        return Recovery::Completed;
    }
    const Undone undone = undo(ops, *journal, nullptr, stuck);
    if (!undone.restored || !undone.tidy) {
        return Recovery::Unfinished;
    }
    removeJournalAndMarkers(ops, *journal, journalPath, true, stuck);
    return Recovery::RolledBack;
}

} // namespace lhp::tables
