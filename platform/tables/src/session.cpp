/*
 * Keeps per-session state for table access: open databases and aliases read from an ini file,
 * registered passwords, message sinks, and a cache of loaded table images keyed by canonical path.
 * A table reference goes through resolveTablePath, which applies the database folder and default
 * extension. acquire then reuses a held image after refreshing it, or loads one through the write
 * state, counting opens and tracking exclusive use. release undoes acquire, and snapshotSource
 * reads a table without counting an open.
 */
#include "tables/session.h"

#include "loaders.h"
#include "text_util.h"

#include "tables/write_batch.h"

#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace lhp::tables {

using namespace lhp::literals;
using detail::message;

namespace {

bool isSeparator(char c)
{
    return c == '\\' || c == '/';
}

// A name starting with a drive letter and colon, or with a separator, is taken as a path and is
// not placed under a database folder.
bool isPathName(std::string_view name)
{
    return (name.size() >= 2 && name[1] == ':') || (!name.empty() && isSeparator(name.front()));
}

// The name with ".DB" appended when its last component has no extension.
std::string withDefaultExtension(std::string name)
{
    size_t start = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        if (isSeparator(name[i])) {
            start = i + 1;
        }
    }
    // Only the last component is checked: "A.B\\CUST" becomes "A.B\\CUST.DB", while "CUST.TXT" is
    // left as it is.
    if (name.find('.', start) == std::string::npos) {
        name += ".DB";
    }
    return name;
}

// Why a name did not resolve: the first component that fails, and the entries it matches without regard to
// case when there are two or more (the resolver counts that as "not found").
void diagnose(const std::string& name, const std::string& table)
{
    // Prefixes end at each separator except one at position 0, plus the whole name, so
    // "\\DATA\\CUST.DB" is tried as "\\DATA" and then in full.
    std::vector<size_t> ends;
    for (size_t i = 0; i < name.size(); ++i) {
        if (isSeparator(name[i]) && i > 0) {
            ends.push_back(i);
        }
    }
    ends.push_back(name.size());
    std::optional<fs::path> parent;
    size_t componentStart = 0;
    // Prefixes are resolved from the shortest until one fails; the last one that resolved becomes
    // the folder whose entries are listed.
    for (size_t e : ends) {
        const std::string prefix = name.substr(0, e);
        if (auto resolved = paths::resolve(prefix)) {
            parent = resolved;
            componentStart = e + 1;
            continue;
        }
        // When even the first prefix fails there is no folder to list, so only NotFound is raised.
        if (parent) {
            const std::string component = name.substr(componentStart, e - componentStart);
            std::vector<std::string> matches;
            std::error_code ec;
            for (fs::directory_iterator it(*parent, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
                bool lossy = false;
                const std::string entry = paths::fromNative(it->path().filename(), &lossy);
                // Entries whose names do not convert losslessly are skipped.
                if (!lossy && text::sameText(entry, component)) {
                    matches.push_back(entry);
                }
            }
            // Sorting fixes which two matches the message names.
            std::sort(matches.begin(), matches.end());
            if (matches.size() >= 2) {
                throw TableError(ErrorKind::Ambiguous, table, "",
                                 message(name, ": název odpovídá souboru "_cz, matches[0], " i "_cz, matches[1],
                                         " (liší se velikostí písmen)"_cz));
            }
        }
        break;
    }
    // Reached in every case without ambiguity, so the function never returns normally.
    throw TableError(ErrorKind::NotFound, table, "", message(name, ": tabulka nenalezena"_cz));
}

} // namespace

TableSession::TableSession() = default;
TableSession::~TableSession() = default;

// ---------------------------------------------------------------------------------------------------------------
// Databases and aliases

void TableSession::openDatabase(const std::string& name, const std::string& paramLine, bool readOnly,
                                int level3CodePage)
{
    // A second open under a name that sameName matches is refused.
    if (isDatabaseOpen(name)) {
        throw TableError(ErrorKind::OpenFailed, "", "",
                         message("databáze "_cz, name, " je už otevřená; nejprve ji zavřete"_cz));
    }
    const size_t eq = paramLine.find('=');
    // The key before '=' is trimmed and compared in upper case, while everything after the first
    // '=' is kept untrimmed as the folder; "path=C:\\DATA" gives folder "C:\\DATA".
    if (eq == std::string::npos || text::toUpperAscii(detail::trimBlanks(paramLine.substr(0, eq))) != "PATH") {
        throw TableError(
            ErrorKind::OpenFailed, "", "",
            message("databáze "_cz, name, ": řádek parametrů '"_cz, paramLine, "' nemá tvar PATH=<složka>"_cz));
    }
    DatabaseInfo info;
    info.name = name;
    info.paramLine = paramLine;
    info.folder = paramLine.substr(eq + 1);
    info.readOnly = readOnly;
    info.level3CodePage = level3CodePage;
    databases_.push_back(std::move(info));
}

void TableSession::closeDatabase(std::string_view name)
{
    // Removes every open database whose name matches; an unknown name is ignored, and aliases are
    // not affected.
    databases_.erase(std::remove_if(databases_.begin(), databases_.end(),
                                    [&](const DatabaseInfo& d) { return sameName(d.name, name); }),
                     databases_.end());
}

bool TableSession::isDatabaseOpen(std::string_view name) const
{
    return std::any_of(databases_.begin(), databases_.end(),
                       [&](const DatabaseInfo& d) { return sameName(d.name, name); });
}

void TableSession::setAliasSettings(std::string iniPath, std::string section)
{
    aliasIni_ = std::move(iniPath);
    aliasSection_ = std::move(section);
}

// Open databases are searched first; then, when alias settings were given, the alias entry is read
// fresh from the ini file on each call.
DatabaseInfo TableSession::database(std::string_view name) const
{
    for (const DatabaseInfo& d : databases_) {
        if (sameName(d.name, name)) {
            return d;
        }
    }
    if (!aliasIni_.empty()) {
        const IniFile ini(aliasIni_);
        const std::string entry = ini.readString(aliasSection_, name, "");
        // STANDARD,PATH=<folder>[,CODEPAGE=<n>]
        std::vector<std::string> parts;
        size_t start = 0;
        // Using <= lets an empty entry or a trailing comma produce a final empty part; an empty
        // entry yields one empty part, which fails the STANDARD check.
        while (start <= entry.size()) {
            size_t comma = entry.find(',', start);
            if (comma == std::string::npos) {
                comma = entry.size();
            }
            parts.emplace_back(detail::trimBlanks(std::string_view(entry).substr(start, comma - start)));
            start = comma + 1;
        }
        if (!parts.empty() && text::toUpperAscii(parts[0]) == "STANDARD") {
            DatabaseInfo info;
            info.name = std::string(name);
            for (size_t i = 1; i < parts.size(); ++i) {
                const size_t eq = parts[i].find('=');
                if (eq == std::string::npos) {
                    continue;
                }
                const std::string key =
                    text::toUpperAscii(detail::trimBlanks(std::string_view(parts[i]).substr(0, eq)));
                const std::string value = parts[i].substr(eq + 1);
                // The PATH part is kept whole as paramLine, as openDatabase keeps it, and its
                // value after '=' becomes the folder.
                if (key == "PATH") {
                    info.paramLine = parts[i];
                    info.folder = value;
                } else if (key == "CODEPAGE") {
                    int cp = 0;
                    // A CODEPAGE value with no leading digits leaves the default code page in
                    // place.
                    if (std::from_chars(value.data(), value.data() + value.size(), cp).ec == std::errc()) {
                        info.level3CodePage = cp;
                    }
                }
            }
            // An alias counts only when it has a PATH part; alias databases keep the default
            // readOnly setting.
            if (!info.paramLine.empty()) {
                return info;
            }
        }
    }
    throw TableError(ErrorKind::OpenFailed, "", "", message("neznámá databáze "_cz, name));
}

// ---------------------------------------------------------------------------------------------------------------
// Passwords and sinks

void TableSession::registerPassword(const std::string& password)
{
    // Duplicates are kept, and removePassword drops every copy at once; passwords compare exactly,
    // case included.
    passwords_.push_back(password);
}

void TableSession::removePassword(std::string_view password)
{
    passwords_.erase(std::remove(passwords_.begin(), passwords_.end(), password), passwords_.end());
}

bool TableSession::hasPassword(std::string_view password) const
{
    return std::find(passwords_.begin(), passwords_.end(), password) != passwords_.end();
}

namespace {

MessageSink& defaultNoticeSink()
{
    // The function-local static gives one default sink shared by every session in the process.
    static MessageSink sink;
    return sink;
}

} // namespace

void TableSession::setDefaultNoticeSink(MessageSink sink)
{
    defaultNoticeSink() = std::move(sink);
}

void TableSession::notice(const std::string& message) const
{
    // The session's own sink wins; the process default is used only when none is set, and with
    // neither the message is dropped.
    if (noticeSink_) {
        noticeSink_(message);
    } else if (defaultNoticeSink()) {
        defaultNoticeSink()(message);
    }
}

void TableSession::reportError(const std::string& message) const noexcept
{
    // Exceptions from the error sink are swallowed so that reporting can run from noexcept paths.
    try {
        if (errorSink_) {
            errorSink_(message);
        }
    } catch (...) {
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Paths and images

std::string TableSession::resolveTablePath(const TableRef& ref) const
{
    std::string name = ref.table;
    // Relative names under a database get the database folder, with trailing separators stripped,
    // joined by a backslash.
    if (!ref.database.empty() && !isPathName(name)) {
        std::string folder = database(ref.database).folder;
        while (!folder.empty() && isSeparator(folder.back())) {
            folder.pop_back();
        }
        name = folder + "\\" + name;
    }
    name = withDefaultExtension(std::move(name));
    // Errors name the table as the caller wrote it, or the built path when the table name is
    // empty.
    const std::string table = ref.table.empty() ? name : ref.table;
    const std::optional<fs::path> resolved = paths::resolve(name);
    if (!resolved) {
        // diagnose always throws, so the dereference below runs only with a resolved path.
        diagnose(name, table);
    }
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(*resolved, ec);
    if (ec) {
        canonical = *resolved;
    }
    // A path that resolves to a folder is refused even though it resolved.
    if (fs::is_directory(canonical, ec)) {
        throw TableError(ErrorKind::NotFound, table, "", message(name, ": je složka, ne tabulka"_cz));
    }
    return canonical.string();
}

int TableSession::codePageFor(const TableRef& ref) const
{
    // Without a database the level-3 code page is 852; otherwise it is the database's setting,
    // which may come from an alias CODEPAGE.
    return ref.database.empty() ? 852 : database(ref.database).level3CodePage;
}

std::shared_ptr<TableImage> TableSession::load(const std::string& path, int level3CodePage)
{
    const fs::path native(path);
    std::shared_ptr<TableImage> image;
    std::vector<std::string> notes;
    // The callback clears notes first, so if the write state calls it more than once, only the
    // notes of the last read remain. dBase images get no file stamp and produce no notes.
    writeState().readTableFiles(*this, native, [&](const FileStamp& stamp) {
        notes.clear();
        if (isDBasePath(native)) {
            image = loadDBase(native, path);
            return;
        }
        image = loadParadox(native, path, level3CodePage, notes);
        image->setFileStamp(stamp);
    });
    if (isDBasePath(native)) {
        return image;
    }
    // Notes are shown once per path for the life of the session, tracked in noticed_.
    if (!notes.empty() && std::find(noticed_.begin(), noticed_.end(), path) == noticed_.end()) {
        noticed_.push_back(path);
        for (const std::string& n : notes) {
            notice(n);
        }
    }
    return image;
}

// An exclusive request fails if the table is held at all, and any request fails while an exclusive
// hold exists. The exclusive flag records the latest acquirer's request.
std::shared_ptr<TableImage> TableSession::acquire(const TableRef& ref, bool exclusive, bool* databaseReadOnly)
{
    const std::string path = resolveTablePath(ref);
    const bool dbReadOnly = !ref.database.empty() && database(ref.database).readOnly;
    auto it = images_.find(path);
    if (it != images_.end() && it->second.opens > 0) {
        if (it->second.exclusive || exclusive) {
            throw TableError(ErrorKind::Exclusive, it->second.image->name(), "",
                             message(it->second.image->name(),
                                     it->second.exclusive ? ": tabulka je otevřená výhradně"_cz
                                                          : ": tabulka je otevřená, nelze ji otevřít výhradně"_cz));
        }
        // Another program may have committed to the table since it was read; the cursors told of a re-read may
        // close theirs meanwhile.
        const std::shared_ptr<TableImage> held = it->second.image;
        writeState().refreshHeld(*this, *held);
        // refreshHeld may close cursors and release the image, so the entry is looked up again,
        // and a fresh load follows if it is gone.
        it = images_.find(path);
    }
    if (it == images_.end() || it->second.opens <= 0) {
        Held held;
        held.image = load(path, codePageFor(ref));
        // insert_or_assign also replaces an entry whose open count dropped to zero.
        it = images_.insert_or_assign(path, std::move(held)).first;
    }
    ++it->second.opens;
    it->second.exclusive = exclusive;
    if (databaseReadOnly != nullptr) {
        *databaseReadOnly = dbReadOnly;
    }
    return it->second.image;
}

// Ignores null images, unknown paths and an image that is no longer the one held for its path. The
// last release erases the entry; an earlier one clears the exclusive flag.
void TableSession::release(const std::shared_ptr<TableImage>& image)
{
    if (!image) {
        return;
    }
    auto it = images_.find(image->path());
    if (it == images_.end() || it->second.image != image) {
        return;
    }
    if (--it->second.opens <= 0) {
        images_.erase(it);
    } else {
        it->second.exclusive = false;
    }
}

// Unlike acquire, this counts no open: a held image is refreshed and shared, and otherwise a fresh
// load is returned without entering images_, so it is not reused later. An exclusive hold still
// refuses it.
std::shared_ptr<TableImage> TableSession::snapshotSource(const TableRef& ref)
{
    const std::string path = resolveTablePath(ref);
    auto it = images_.find(path);
    if (it != images_.end()) {
        if (it->second.exclusive) {
            throw TableError(ErrorKind::Exclusive, it->second.image->name(), "",
                             message(it->second.image->name(), ": tabulka je otevřená výhradně"_cz));
        }
        std::shared_ptr<TableImage> held = it->second.image;
        writeState().refreshHeld(*this, *held);
        return held;
    }
    return load(path, codePageFor(ref));
}

} // namespace lhp::tables
