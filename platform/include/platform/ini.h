#pragma once
// INI files with the semantics of the Windows profile functions: sections and keys compared case-insensitively
// (CP1250 fold table), the first matching section and the first matching key win, values trimmed, a value in one
// matching pair of quotes read without them, lines starting with ";" are comments, a missing file or key reads the
// default. Every write updates the file at once (temporary file in the same folder, then rename), keeps every other
// line byte for byte and appends a missing section at the end. Texts are CP1250 bytes; new lines end with CRLF;
// LF and CRLF are read. The file name (CP1250, Windows-style or native) goes through the path resolver.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lhp {

class IniFile {
public:
    explicit IniFile(std::string fileName);

    const std::string& fileName() const { return fileName_; }

    std::string readString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    // Raises EFCreateError when the file cannot be written.
    void writeString(std::string_view section, std::string_view key, std::string_view value);

    // Keys (each once, first spelling) and key-value pairs of the first matching section, in file order.
    std::vector<std::string> sectionKeys(std::string_view section) const;
    std::vector<std::pair<std::string, std::string>> sectionEntries(std::string_view section) const;
    // Every key=value line of the first matching section in file order: repeated keys and empty values kept,
    // values as readString reads them. Sections whose lines run parallel need this; sectionEntries drops a
    // repeated key. A missing file or section, or a section without such lines, shows "Chybí soubor "<file>"
    // nebo v něm sekce "<section>"." and gives an empty list.
    std::vector<std::pair<std::string, std::string>> sectionLines(std::string_view section) const;
    bool sectionExists(std::string_view section) const;
    bool valueExists(std::string_view section, std::string_view key) const;
    // Remove the first matching section (with its lines) or key line; nothing happens when it is missing.
    void eraseSection(std::string_view section);
    void deleteKey(std::string_view section, std::string_view key);

private:
    std::string fileName_;
};

} // namespace lhp
