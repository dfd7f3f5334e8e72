/*
 * Reads and edits INI-style files with no caching: every IniFile call reads the whole file again
 * and parses lines as needed into section headers, entries or other text. Each line keeps its own
 * terminator, so unchanged lines, comments and blank lines are written back byte for byte, and new
 * lines get "\r\n". Section and key names are trimmed and compared with text::sameText, and the
 * first matching section and first matching key win. A change rewrites the whole file through a
 * temporary file renamed over the target, and a failed write throws EFCreateError.
 */
#include "platform/ini.h"

#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/notifier.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <fstream>
#include <iterator>
#include <optional>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace lhp::literals;

namespace lhp {

namespace {

// Joining raw and terminator for every line in order gives back the original bytes.
struct Line {
    std::string raw;        // without its line end
    std::string terminator; // "\r\n", "\n" or "" for a last line without one
};

enum class Kind { Other, Section, Entry };

struct Parsed {
    Kind kind = Kind::Other;
    std::string name;  // section name or key, trimmed
    std::string value; // entry value, trimmed and unquoted
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Blanks here are spaces and tabs.
std::string_view trim(std::string_view s)
{
    size_t b = 0;
    size_t e = s.size();
    while (b < e && isBlank(s[b])) {
        ++b;
    }
    while (e > b && isBlank(s[e - 1])) {
        --e;
    }
    return s.substr(b, e - b);
}

Parsed parseLine(std::string_view raw)
{
    Parsed p;
    const std::string_view t = trim(raw);
    // Empty lines and lines whose first non-blank character is ';' count as Other.
    if (t.empty() || t[0] == ';') {
        return p;
    }
    if (t[0] == '[') {
        const size_t close = t.find(']');
        p.kind = Kind::Section;
        // Without a closing ']', the name runs to the end of the line. Anything after the first
        // ']' is ignored, and "[]" gives an empty name.
        p.name = std::string(trim(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
        return p;
    }
    // A line without '=' is Other. The key is the text before the first '=', so later '='
    // characters belong to the value.
    const size_t eq = t.find('=');
    if (eq == std::string_view::npos) {
        return p;
    }
    p.kind = Kind::Entry;
    p.name = std::string(trim(t.substr(0, eq)));
    std::string_view value = trim(t.substr(eq + 1));
    // One matching pair of outer quotes is removed. Example: key = "a b" reads as a b, while "a'
    // is kept as it is.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    p.value = std::string(value);
    return p;
}

// A '\r' just before '\n' moves into the terminator, while a lone '\r' stays in the text. A final
// newline does not create an empty last line, and empty input gives no lines. Example: "a\r\nb"
// gives {"a", "\r\n"} and {"b", ""}.
std::vector<Line> splitLines(const std::string& bytes)
{
    std::vector<Line> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t nl = bytes.find('\n', start);
        if (nl == std::string::npos) {
            lines.push_back(Line{bytes.substr(start), ""});
            break;
        }
        if (nl > start && bytes[nl - 1] == '\r') {
            lines.push_back(Line{bytes.substr(start, nl - 1 - start), "\r\n"});
        } else {
            lines.push_back(Line{bytes.substr(start, nl - start), "\n"});
        }
        start = nl + 1;
    }
    return lines;
}

std::optional<std::string> readBytes(const std::string& fileName)
{
    // A file that cannot be read (a folder of that name, a read error) reads as a missing one: its defaults.
    const auto path = paths::resolve(fileName);
    std::error_code error;
    // Also nullopt when the name does not resolve at all.
    if (!path || std::filesystem::is_directory(*path, error)) {
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    try {
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        return std::nullopt;
    }
}

std::vector<Line> readLines(const std::string& fileName)
{
    const auto bytes = readBytes(fileName);
    return bytes ? splitLines(*bytes) : std::vector<Line>{};
}

// Line range [begin, end) of the first matching section's body; begin is the header's index. nullopt when absent.
struct SectionRange {
    // Body lines run from header + 1 up to end - 1. end is the index of the next section header or
    // lines.size().
    size_t header;
    size_t end;
};

std::optional<SectionRange> findSection(const std::vector<Line>& lines, std::string_view section)
{
    // Only the first section with a matching name is ever found, so later duplicate sections
    // cannot be read or changed here.
    const std::string_view wanted = trim(section);
    for (size_t i = 0; i < lines.size(); ++i) {
        const Parsed p = parseLine(lines[i].raw);
        if (p.kind != Kind::Section || !text::sameText(p.name, wanted)) {
            continue;
        }
        size_t end = i + 1;
        while (end < lines.size() && parseLine(lines[end].raw).kind != Kind::Section) {
            ++end;
        }
        return SectionRange{i, end};
    }
    return std::nullopt;
}

std::optional<size_t> findKey(const std::vector<Line>& lines, const SectionRange& range, std::string_view key,
                              std::string* value = nullptr)
{
    const std::string_view wanted = trim(key);
    // Scans only the section's body and stops at the first match. value is set only when a key is
    // found.
    for (size_t i = range.header + 1; i < range.end; ++i) {
        Parsed p = parseLine(lines[i].raw);
        if (p.kind == Kind::Entry && text::sameText(p.name, wanted)) {
            if (value) {
                *value = std::move(p.value);
            }
            return i;
        }
    }
    return std::nullopt;
}

[[noreturn]] void raiseWriteError(const std::string& fileName)
{
    throw EFCreateError(std::string("Nelze zapsat soubor "_cz) + fileName);
}

// Writes the lines into a temporary file beside the target and renames it over the target.
void writeLines(const std::string& fileName, const std::vector<Line>& lines)
{
    // An unresolvable target fails before anything is written.
    const auto target = paths::resolveForCreate(fileName);
    if (!target) {
        raiseWriteError(fileName);
    }
    std::string bytes;
    for (const Line& line : lines) {
        bytes += line.raw;
        bytes += line.terminator;
    }
    // The temporary file is a hidden name in the target's folder, so the rename stays on one file
    // system and replaces the target in a single step.
    std::string tmp = (target->parent_path() / ("." + target->filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        raiseWriteError(fileName);
    }
    size_t written = 0;
    bool ok = true;
    // Handles short writes and retries after EINTR.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            ok = false;
            break;
        }
        written += static_cast<size_t>(n);
    }
    // The file keeps the ordinary permissions of a newly created file, not mkstemp's owner-only ones.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // fchmod and close always run, and `ok` keeps any earlier failure.
    ok = ::fchmod(fd, 0666 & ~mask) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    // On any failure the temporary file is removed and the target is left unchanged.
    if (!ok || std::rename(tmp.c_str(), target->c_str()) != 0) {
        ::unlink(tmp.c_str());
        raiseWriteError(fileName);
    }
}

// The lines a write starts from. A file that is there but cannot be read is not replaced by one that holds only the
// written key: the write is refused and the file stays as it is.
std::vector<Line> readLinesForWrite(const std::string& fileName)
{
    if (auto bytes = readBytes(fileName)) {
        return splitLines(*bytes);
    }
    std::error_code error;
    // A file that does not exist starts as an empty list, and the write creates it.
    if (const auto path = paths::resolve(fileName); path && std::filesystem::exists(*path, error)) {
        raiseWriteError(fileName);
    }
    return {};
}

void ensureLastLineEnds(std::vector<Line>& lines)
{
    // Keeps lines that are appended next from joining the last line.
    if (!lines.empty() && lines.back().terminator.empty()) {
        lines.back().terminator = "\r\n";
    }
}

} // namespace

IniFile::IniFile(std::string fileName) : fileName_(std::move(fileName)) {}

std::string IniFile::readString(std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    const auto lines = readLines(fileName_);
    const auto range = findSection(lines, section);
    std::string value;
    // A missing file, section or key gives the default. "key=" with nothing after it gives an
    // empty string, not the default.
    if (range && findKey(lines, *range, key, &value)) {
        return value;
    }
    return std::string(defaultValue);
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value)
{
    auto lines = readLinesForWrite(fileName_);
    // The key is trimmed but the value is written as given. Because reading trims and unquotes, a
    // value with outer blanks or quotes does not read back unchanged.
    const std::string entry = std::string(trim(key)) + "=" + std::string(value);
    if (const auto range = findSection(lines, section)) {
        if (const auto at = findKey(lines, *range, key)) {
            // Keep the key's spelling as the file has it.
            const std::string_view raw = lines[*at].raw;
            // The key is the trimmed text before the first '=', so its case stays as the file has
            // it.
            const std::string existingKey(trim(raw.substr(0, raw.find('='))));
            lines[*at].raw = existingKey + "=" + std::string(value);
            if (lines[*at].terminator.empty()) {
                lines[*at].terminator = "\r\n";
            }
        } else {
            // After the section's last non-blank line, so blank separator lines stay between sections.
            size_t insertAt = range->header + 1;
            for (size_t i = range->header + 1; i < range->end; ++i) {
                if (!trim(lines[i].raw).empty()) {
                    insertAt = i + 1;
                }
            }
            if (insertAt > 0 && lines[insertAt - 1].terminator.empty()) {
                lines[insertAt - 1].terminator = "\r\n";
            }
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), Line{entry, "\r\n"});
        }
    } else {
        // A missing section is appended at the end of the file along with its entry.
        ensureLastLineEnds(lines);
        lines.push_back(Line{"[" + std::string(trim(section)) + "]", "\r\n"});
        lines.push_back(Line{entry, "\r\n"});
    }
    writeLines(fileName_, lines);
}

// Keys come in file order, with duplicates already dropped by sectionEntries.
std::vector<std::string> IniFile::sectionKeys(std::string_view section) const
{
    std::vector<std::string> keys;
    for (auto& [key, value] : sectionEntries(section)) {
        keys.push_back(std::move(key));
    }
    return keys;
}

std::vector<std::pair<std::string, std::string>> IniFile::sectionEntries(std::string_view section) const
{
    std::vector<std::pair<std::string, std::string>> entries;
    const auto lines = readLines(fileName_);
    const auto range = findSection(lines, section);
    if (!range) {
        return entries;
    }
    for (size_t i = range->header + 1; i < range->end; ++i) {
        Parsed p = parseLine(lines[i].raw);
        if (p.kind != Kind::Entry) {
            continue;
        }
        // Each key is compared with every one kept so far, which costs quadratic time in the
        // section's size.
        bool seen = false;
        for (const auto& e : entries) {
            if (text::sameText(e.first, p.name)) {
                seen = true; // a later duplicate is shadowed by the first, as reading shows
                break;
            }
        }
        if (!seen) {
            entries.emplace_back(std::move(p.name), std::move(p.value));
        }
    }
    return entries;
}

// Unlike sectionEntries, duplicate keys are kept.
std::vector<std::pair<std::string, std::string>> IniFile::sectionLines(std::string_view section) const
{
    std::vector<std::pair<std::string, std::string>> entries;
    const auto lines = readLines(fileName_);
    if (const auto range = findSection(lines, section)) {
        for (size_t i = range->header + 1; i < range->end; ++i) {
            Parsed p = parseLine(lines[i].raw);
            if (p.kind == Kind::Entry) entries.emplace_back(std::move(p.name), std::move(p.value));
        }
    }
    // The same information message appears whether the file is missing, the section is missing or
    // the section has no entries.
    if (entries.empty()) {
        notifier().showMessage(MessageKind::Information, std::string("Chybí soubor \""_cz) + fileName_ +
                                                             std::string("\" nebo v něm sekce \""_cz) +
                                                             std::string(section) + "\".");
    }
    return entries;
}

bool IniFile::sectionExists(std::string_view section) const
{
    return findSection(readLines(fileName_), section).has_value();
}

bool IniFile::valueExists(std::string_view section, std::string_view key) const
{
    const auto lines = readLines(fileName_);
    const auto range = findSection(lines, section);
    return range && findKey(lines, *range, key).has_value();
}

void IniFile::eraseSection(std::string_view section)
{
    // An unreadable file reads as empty, so no section is found and nothing is written.
    auto lines = readLines(fileName_);
    const auto range = findSection(lines, section);
    if (!range) {
        return;
    }
    // Removes the header together with every body line, including comments and blank lines up to
    // the next header.
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(range->header),
                lines.begin() + static_cast<std::ptrdiff_t>(range->end));
    writeLines(fileName_, lines);
}

void IniFile::deleteKey(std::string_view section, std::string_view key)
{
    auto lines = readLines(fileName_);
    const auto range = findSection(lines, section);
    if (!range) {
        return;
    }
    const auto at = findKey(lines, *range, key);
    if (!at) {
        return;
    }
    // Only the first match is removed, so a later duplicate in the section becomes the value that
    // reading finds.
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*at));
    writeLines(fileName_, lines);
}

} // namespace lhp
