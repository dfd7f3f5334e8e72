/*
 * Reads and writes one key, or the keys of one section, of an INI file chosen by FileName,
 * Section, Ident and DefaultValue. SetFileName keeps the name as given unless it is a bare name
 * that is not a file while the same name exists in the Windows folder; then it stores that
 * resolved path. Value and both list getters first check that the file exists and yield empty or
 * null without it. The list getters fill the preset list when one is set, or else a new list.
 * Errors of type EFCreateError while writing go to ReportConfiguration.
 */
#include "framework/IniFileTool.h"

#include <filesystem>
#include <system_error>

#include "framework/E_Class.h"
#include "framework/reflect_builder.h"
#include "platform/errors.h"
#include "platform/ini.h"
#include "platform/paths.h"

namespace lhp {

namespace {
// A backslash, slash or colon marks the name as a path, so it is never looked up in the Windows
// folder.
bool hasFolderPart(std::string_view name) { return name.find_first_of("\\/:") != std::string_view::npos; }

bool isFile(std::string_view name)
{
    // A name that does not resolve gives false; the error_code keeps is_regular_file from throwing
    // on an unreadable path.
    const auto path = paths::resolve(name);
    std::error_code ec;
    return path && std::filesystem::is_regular_file(*path, ec);
}
} // namespace

void TIniFileTool::SetFileName(const std::string& name)
{
    fileName_ = name;
    // Empty names, names with a folder part and names that already resolve to a file are stored
    // unchanged.
    if (name.empty() || hasFolderPart(name) || isFile(name)) return;
    const std::string inWindows = paths::windowsDir() + "/" + name;
    if (!isFile(inWindows)) return;
    // For example, a bare "app.ini" that is not found, but exists as the Windows folder plus
    // "/app.ini", is stored as that resolved path converted by paths::fromNative.
    if (const auto path = paths::resolve(inWindows)) fileName_ = paths::fromNative(*path);
}

bool TIniFileTool::fileExists() const { return !fileName_.empty() && isFile(fileName_); }

std::string TIniFileTool::GetValue() const
{
    if (!fileExists()) return {};
    // DefaultValue is handed to readString as the result for a key missing from the section.
    return IniFile(fileName_).readString(Section, Ident, DefaultValue);
}

void TIniFileTool::SetValue(const std::string& value)
{
    if (!fileExists()) return;
    try {
        IniFile(fileName_).writeString(Section, Ident, value);
    } catch (const EFCreateError& e) {
        ReportConfiguration(e.what());
    }
}

TStringListElement* TIniFileTool::targetList()
{
    // With a preset list, each call refills the same element; without one, each call creates a new
    // element.
    if (TStringListElement* preset = preset_.get()) return preset;
    return new TStringListElement();
}

TStringListElement* TIniFileTool::GetIdentsElement()
{
    if (!fileExists()) return nullptr;
    const IniFile ini(fileName_);
    TStringList keys(ini.sectionKeys(Section));
    // An empty or missing section returns null and leaves the preset list untouched.
    if (keys.Lines.empty()) return nullptr;
    TStringListElement* list = targetList();
    list->SetNextStringList(&keys);
    const int n = list->Count();
    // The keys were loaded as bare lines; each item then gets the value read from the file under
    // its own name.
    for (int i = 0; i < n; ++i) list->SetValue(i, ini.readString(Section, list->GetItemName(i), ""));
    return list;
}

TStringListElement* TIniFileTool::GetValuesElement()
{
    if (!fileExists()) return nullptr;
    const IniFile ini(fileName_);
    const std::vector<std::string> keys = ini.sectionKeys(Section);
    if (keys.empty()) return nullptr;
    TStringList lines;
    for (const std::string& key : keys) {
        std::string value = ini.readString(Section, key, "");
        // The key only orders the lines: a value "name=value" is an item of its own name, any other a bare name.
        if (!value.empty()) lines.Lines.push_back(std::move(value));
    }
    TStringListElement* list = targetList();
    list->SetNextStringList(&lines);
    return list;
}

void TIniFileTool::SetValuesElement(TStringListElement* list)
{
    // Each item is written under its name with its value; no fileExists check comes before the
    // writes.
    if (!list) return;
    IniFile ini(fileName_);
    try {
        const int n = list->Count();
        for (int i = 0; i < n; ++i) ini.writeString(Section, list->GetItemName(i), list->GetValue(i));
    } catch (const EFCreateError& e) {
        ReportConfiguration(e.what());
    }
}

NBX_PROPERTIES(TIniFileTool, p)
{
    p.prop("FileName", &TIniFileTool::GetFileName, &TIniFileTool::SetFileName);
    p.field("Section", &TIniFileTool::Section);
    p.field("Ident", &TIniFileTool::Ident);
    p.field("DefaultValue", &TIniFileTool::DefaultValue);
    // Both of these touch the file: a model file must neither read nor write them.
    p.prop("Value", &TIniFileTool::GetValue, &TIniFileTool::SetValue).stored(false);
    p.readOnly("IdentsElement", &TIniFileTool::GetIdentsElement).stored(false);
    p.prop("ValuesElement", &TIniFileTool::GetValuesElement, &TIniFileTool::SetValuesElement).stored(false);
    // Unlike the properties above, the preset list is stored with the model.
    p.prop("PreSetStringListElement", &TIniFileTool::GetPreSetStringListElement,
           &TIniFileTool::SetPreSetStringListElement);
}

void registerIniFileToolClasses(TNebixClasses& registry) { registry.AddClass(&TIniFileTool::staticClassInfo()); }

} // namespace lhp
