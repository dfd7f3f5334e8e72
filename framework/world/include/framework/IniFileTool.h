#pragma once
// The INI-file tool: values, key lists and value lists of one section of an INI file, for scripts and tool models.
// A missing file gives empty answers; a write the file refuses is reported as a protocol text, never raised.
#include <string>

#include "framework/Tools.h"
#include "framework/TypeElements.h"

namespace lhp {

class TIniFileTool : public TTool {
    NBX_CLASS(TIniFileTool, TTool, "IniTool")
public:
    Text Section;
    Text Ident;
    Text DefaultValue;

    const std::string& GetFileName() const { return fileName_; }
    // A bare name found neither as given nor beside the program, but present in the Windows folder, is stored as
    // the full path there.
    void SetFileName(const std::string& name);

    // "" for a missing file (whatever the default); else the value of Ident in Section, or DefaultValue.
    std::string GetValue() const;
    // Written only when the file exists.
    void SetValue(const std::string& value);
    // The keys of Section as items (of the preset list, else of a new list the caller owns), each with its value;
    // none for a missing file or a section without keys.
    TStringListElement* GetIdentsElement();
    // The non-empty values of Section's keys in file order as lines of the preset or a new list: "name=value"
    // gives an item of that name and value, any other value an item named by it.
    TStringListElement* GetValuesElement();
    // Writes every item as a key of Section; the file is made when missing.
    void SetValuesElement(TStringListElement* list);

    TStringListElement* GetPreSetStringListElement() const { return preset_.get(); }
    void SetPreSetStringListElement(TStringListElement* list) { preset_ = list; }

private:
    bool fileExists() const;
    TStringListElement* targetList();
    std::string fileName_;
    WeakRef<TStringListElement> preset_;
};

class TNebixClasses;
void registerIniFileToolClasses(TNebixClasses& registry);

} // namespace lhp
