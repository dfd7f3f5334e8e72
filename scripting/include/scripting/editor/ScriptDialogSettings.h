#pragma once
// The script dialog's entries in the framework settings file: "Left" in [QELForm]; the rest, with the file
// history under "0", "1", ... oldest first, in [QELFForm].
#include <string>
#include <vector>

namespace lhp {

struct ScriptDialogSettings {
    static constexpr int MaxHistory = 10;

    int Left = 0;
    int Top = 0;
    int Height = 200;
    int Width = 200;
    std::string OpenDir;
    std::vector<std::string> History;  // CP1250 file names, oldest first

    // Reads the settings file; a missing file or key reads the defaults. The history ends at the first missing or
    // empty key.
    static ScriptDialogSettings Load(const std::string& iniName);
    // Erases [QELFForm] and writes it anew, then "Left" into [QELForm]. Raises what the settings file raises.
    void Save(const std::string& iniName) const;
    // Appends a name, dropping the oldest first when the history is full.
    void AddHistory(const std::string& name);
};

} // namespace lhp
