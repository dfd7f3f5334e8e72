/*
 * Reads and writes the script dialog's position, size, last open directory and a list of recent
 * names in an INI file. Left is kept in a section of its own, and the names are stored under the
 * keys 0, 1, 2 and so on.
 */
#include "scripting/editor/ScriptDialogSettings.h"

#include "framework/U_string.h"
#include "platform/ini.h"

namespace lhp {

namespace {
constexpr const char* kLeftSection = "QELForm";
constexpr const char* kSection = "QELFForm";

int readInt(const IniFile& ini, const char* section, const char* key, int fallback)
{
    // A missing key and a value that ValIntEx does not mark as whole both give the fallback.
    const std::string text = ini.readString(section, key, "");
    if (text.empty()) return fallback;
    const auto value = U_string::ValIntEx(text);
    return value.whole ? value.value : fallback;
}
} // namespace

ScriptDialogSettings ScriptDialogSettings::Load(const std::string& iniName)
{
    const IniFile ini(iniName);
    ScriptDialogSettings s;
    s.Left = readInt(ini, kLeftSection, "Left", 0);
    s.Top = readInt(ini, kSection, "Top", 0);
    s.Height = readInt(ini, kSection, "Height", 200);
    s.Width = readInt(ini, kSection, "Width", 200);
    s.OpenDir = ini.readString(kSection, "OpenDir", "");
    // The list ends at the first missing or empty key, so an empty name cuts off everything after
    // it. Load does not trim the list to MaxHistory.
    for (int i = 0;; ++i) {
        std::string name = ini.readString(kSection, std::to_string(i), "");
        if (name.empty()) break;
        s.History.push_back(std::move(name));
    }
    return s;
}

void ScriptDialogSettings::Save(const std::string& iniName) const
{
    IniFile ini(iniName);
    // Erasing the section first drops numbered entries left over from a longer list; the Left
    // section is not erased, only overwritten.
    ini.eraseSection(kSection);
    ini.writeString(kSection, "Top", std::to_string(Top));
    ini.writeString(kSection, "Height", std::to_string(Height));
    ini.writeString(kSection, "Width", std::to_string(Width));
    ini.writeString(kSection, "OpenDir", OpenDir);
    for (std::size_t i = 0; i < History.size(); ++i) ini.writeString(kSection, std::to_string(i), History[i]);
    ini.writeString(kLeftSection, "Left", std::to_string(Left));
}

void ScriptDialogSettings::AddHistory(const std::string& name)
{
    // At the limit the oldest name, at the front, is dropped; duplicates are not checked.
    if (History.size() >= static_cast<std::size_t>(MaxHistory)) History.erase(History.begin());
    History.push_back(name);
}

} // namespace lhp
