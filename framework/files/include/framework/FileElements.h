#pragma once
// Elements that mirror the file system: a file, a folder that lists its contents as child elements, a drive, the
// computer with its drives, and a few file-backed classes. Files are inspected and changed through published
// properties; only what the user asks for is touched: a rename never replaces another file, a listing never
// follows a link nor enters a folder twice, and while a model file is read nothing on disk is touched at all.
#include <cstdint>
#include <string>

#include "framework/Elements.h"
#include "platform/files.h"

namespace lhp {

class TFileElement : public TOwnerEntity {
    NBX_CLASS(TFileElement, TOwnerEntity, "FileElements")
public:
    // The last component of FileName; writing renames the file within its own folder.
    std::string GetName() const override;
    void SetName(const std::string& name) override;
    bool IsNameStored() const override { return false; }
    std::optional<std::string_view> NameText() const override { return std::nullopt; }  // from FileName

    virtual bool GetExists() const;
    virtual void SetFileName(const std::string& value);
    const std::string& GetFileName() const { return fileName_; }

    std::string GetUpperName() const;
    std::string GetUpperExt() const;
    std::string GetFilePath() const;
    std::string GetFileExt() const;
    void SetFileExt(const std::string& value);
    int32_t GetFileSize() const { return record_.Size; }
    TDateTime GetFileTime() const;
    void SetFileTime(TDateTime value);
    std::string GetFileTimeString() const;
    void SetFileTimeString(const std::string& text);
    uint8_t GetAttributes() const { return static_cast<uint8_t>(record_.Attr & 0xFF); }
    void SetAttributes(uint8_t value);
    bool GetAttrReadOnly() const { return record_.Attr & files::AttrReadOnly; }
    bool GetAttrHidden() const { return record_.Attr & files::AttrHidden; }
    bool GetAttrSysFile() const { return record_.Attr & files::AttrSysFile; }
    bool GetAttrArchive() const { return record_.Attr & files::AttrArchive; }
    bool GetAttrVolumeID() const { return record_.Attr & files::AttrVolumeID; }
    bool GetAttrDirectory() const { return record_.Attr & files::AttrDirectory; }
    void SetAttrReadOnly(bool on) { setAttrBit(files::AttrReadOnly, on); }
    void SetAttrHidden(bool on) { setAttrBit(files::AttrHidden, on); }
    void SetAttrSysFile(bool on) { setAttrBit(files::AttrSysFile, on); }
    void SetAttrArchive(bool on) { setAttrBit(files::AttrArchive, on); }
    void SetReadInfo(bool read);

    const files::Entry& Record() const { return record_; }
    void SetRecord(const files::Entry& record) { record_ = record; }

protected:
    std::string fileName_;
    files::Entry record_;

private:
    void setAttrBit(int32_t bit, bool on);
    void applyAttributes();
};

class TDirectoryElement : public TFileElement {
    NBX_CLASS(TDirectoryElement, TFileElement, "FileElements")
public:
    bool DirOnly = false;

    bool GetExists() const override;
    // Lists the folder (the whole tree below it) as child elements.
    void SetFileName(const std::string& value) override;

private:
    friend class DirectoryWalk;
};

enum class TDriveType : uint8_t { Unknown, DontExists, Removable, HardDisk, Network, CDROM, RAM };
NBX_ENUM(TDriveType, "TDriveType", "Unknown", "DontExists", "Removable", "HardDisk", "Network", "CDROM", "RAM")

class TLogicalDriveElement : public TDirectoryElement {
    NBX_CLASS(TLogicalDriveElement, TDirectoryElement, "FileElements")
public:
    AnsiChar RootName;

    // A plain stored name.
    std::string GetName() const override { return TNameEntity::GetName(); }
    void SetName(const std::string& name) override { TNameEntity::SetName(name); }
    bool IsNameStored() const override { return TNameEntity::IsNameStored(); }
    std::optional<std::string_view> NameText() const override { return TNameEntity::NameText(); }

    bool GetActive() const { return active_; }
    void SetActive(bool active);
    TDriveType GetDriveType() const;
    std::string GetDriveTypeString() const;

private:
    bool active_ = false;
};

// One unlisted drive element per existing drive letter.
class TLocalComputerElement : public TOwnerEntity {
    NBX_CLASS(TLocalComputerElement, TOwnerEntity, "FileElements")
public:
    TLocalComputerElement();
};

class TTextFileElement : public TFileElement {
    NBX_CLASS(TTextFileElement, TFileElement, "FileElements")
};

// A source file whose description is read from its own text as an INI file (section "Unit_Description").
class TPascalUnitElement : public TFileElement {
    NBX_CLASS(TPascalUnitElement, TFileElement, "FileElements")
public:
    std::string GetDescription() const { return value("Description"); }
    std::string GetVersion() const { return value("Version"); }
    std::string GetAdmin() const { return value("Admin"); }
    std::string GetTechTopic() const { return value("TechTopic"); }
    std::string GetTopic() const { return value("Topic"); }
    void SetValue(const std::string&) {}  // the description is the file's; writes do nothing

private:
    std::string value(const char* key) const;
};

class TPascalUnits : public TOwnerEntity {
    NBX_CLASS(TPascalUnits, TOwnerEntity, "FileElements")
public:
    TOwnerEntity* GetAdmins() { return named("Admins"); }
    TOwnerEntity* GetTechTopics() { return named("Tech topics"); }
    TOwnerEntity* GetTopics() { return named("Topics"); }
    TOwnerEntity* GetUnits() { return named("Units"); }
    void SetNextUnit(TFileElement*) {}

private:
    TOwnerEntity* named(const char* name);
};

class TFileModel : public TOwnerEntity {
    NBX_CLASS(TFileModel, TOwnerEntity, "FileElements")
public:
    virtual std::string GetFileName() const { return fileName_; }
    virtual std::string GetPath() const;
    virtual void SetFileName(const std::string& value) { fileName_ = value; }
    virtual void SetPath(const std::string& value);

private:
    std::string fileName_;
};

class TFilePathModel : public TFileModel {
    NBX_CLASS(TFilePathModel, TFileModel, "FileElements")
public:
    Text Path1;
};

// Error: 0 loaded (or nothing to load), 11 no file name, 12 no such file, 13 loading raised.
class TFileBasedEntity : public TOwnerEntity {
    NBX_CLASS(TFileBasedEntity, TOwnerEntity, "FileElements")
public:
    int32_t Error = 0;

    virtual std::string GetFileName() const { return fileName_; }
    virtual void SetFileName(const std::string& value);
    virtual void LoadFile(const std::string& fileName);
    virtual void Unused() {}

private:
    std::string fileName_;
};

class TNebixClasses;
void registerFileElementClasses(TNebixClasses& registry);

} // namespace lhp
