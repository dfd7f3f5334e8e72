/*
 * Turns file system entries into elements. TFileElement derives its name, extension, time and
 * attributes from fileName_ and a files::Entry record, and writes changes back to disk. When
 * TDirectoryElement is given a new name, it frees its children and lists the tree below through
 * DirectoryWalk; the drive and computer elements build on that. TPascalUnitElement reads an INI
 * section and TFileBasedEntity loads a file and reports an error code. Every change on disk is
 * skipped while modelfile::isReading(), and NBX_PROPERTIES publishes the accessors, most marked
 * not stored.
 */
#include "framework/FileElements.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "framework/E_Class.h"
#include "framework/ModelFile.h"
#include "framework/U_string.h"
#include "framework/reflect_builder.h"
#include "platform/cz.h"
#include "platform/dates.h"
#include "platform/ini.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace lhp {

using namespace lhp::literals;
namespace fs = std::filesystem;

namespace {

// Components end at "\" or "/"; ":" separates only as the second character. npos: no separator.
std::size_t lastSeparator(const std::string& name)
{
    std::size_t pos = name.find_last_of("\\/");
    // "C:file" has no slash, so pos becomes 1: the component is "file" and the folder part is
    // "C:". "C:\a\b" keeps the position of its last backslash.
    if (name.size() >= 2 && name[1] == ':' && (pos == std::string::npos || pos < 1)) pos = 1;
    return pos;
}

std::string lastComponent(const std::string& name)
{
    const std::size_t pos = lastSeparator(name);
    // A trailing separator gives an empty component: "dir\" yields "".
    return pos == std::string::npos ? name : name.substr(pos + 1);
}

std::string folderPart(const std::string& name)  // with its separator; "" without one
{
    const std::size_t pos = lastSeparator(name);
    // "a\b.txt" yields "a\"; a bare "b.txt" yields "".
    return pos == std::string::npos ? std::string() : name.substr(0, pos + 1);
}

std::string extensionOf(const std::string& component)
{
    // The last dot wins: "x.tar.gz" gives "gz", ".cfg" gives "cfg", and no dot gives "".
    const std::size_t dot = component.rfind('.');
    return dot == std::string::npos ? std::string() : component.substr(dot + 1);
}

bool isFolder(const fs::path& p)
{
    // The error_code overloads make a missing or unreadable path answer false instead of throwing.
    std::error_code ec;
    return fs::is_directory(p, ec);
}

bool isRegular(const fs::path& p)
{
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

bool isEntryOf(const std::optional<fs::path>& p, bool folder)
{
    std::error_code ec;
    // An empty optional (the name did not resolve) answers false. Otherwise the entry must exist
    // and its folder-ness must match the request.
    return p && fs::exists(*p, ec) && isFolder(*p) == folder;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// TFileElement

std::string TFileElement::GetName() const { return lastComponent(fileName_); }

void TFileElement::SetName(const std::string& name)
{
    // Without a file name the resolver would answer the program folder itself: nothing to rename then.
    if (modelfile::isReading() || fileName_.empty()) return;
    // Names with a separator, "." or ".." are refused, so a rename never leaves the file's own
    // folder.
    if (name.empty() || name.find_first_of("\\/") != std::string::npos || name == "." || name == "..") return;
    const auto from = paths::resolve(fileName_);
    if (!from) return;
    const fs::path folder = from->parent_path();
    const std::string current = paths::fromNative(from->filename());
    // Renaming never replaces: an entry of the same name in another letter case also refuses (the program
    // sees names case-insensitively); the file's own name in another case is allowed.
    if (const auto listing = files::listFolder(folder)) {
        for (const files::Listed& l : listing->entries)
            if (text::sameText(l.entry.Name, name) && l.entry.Name != current) return;
    }
    // A failed rename leaves record_ and fileName_ unchanged.
    if (!files::renameNoReplace(*from, folder / paths::toNative(name))) return;
    record_.Name = name;
    // The folder part comes from the old name: "d\a.txt" renamed to "b.txt" becomes "d\b.txt". The
    // call goes through the virtual setter.
    SetFileName(folderPart(fileName_) + name);
}

// False when the name does not resolve, does not exist, or is a folder.
bool TFileElement::GetExists() const { return isEntryOf(paths::resolve(fileName_), false); }

void TFileElement::SetFileName(const std::string& value) { fileName_ = value; }

std::string TFileElement::GetUpperName() const { return text::toUpper(GetName()); }
std::string TFileElement::GetUpperExt() const { return text::toUpper(GetFileExt()); }

std::string TFileElement::GetFilePath() const
{
    std::string folder = folderPart(fileName_);
    return U_string::AddBackslash(folder);
}

std::string TFileElement::GetFileExt() const { return extensionOf(lastComponent(fileName_)); }

void TFileElement::SetFileExt(const std::string& value)
{
    const std::string last = lastComponent(fileName_);
    // base is the folder part; the name without its last extension is appended next.
    std::string base = fileName_.substr(0, fileName_.size() - last.size());
    const std::size_t dot = last.rfind('.');
    base += dot == std::string::npos ? last : last.substr(0, dot);
    // A missing leading dot is added: "d\a.txt" with "md" or ".md" becomes "d\a.md", and with ""
    // becomes "d\a.".
    SetFileName(base + (!value.empty() && value[0] == '.' ? value : "." + value));
}

TDateTime TFileElement::GetFileTime() const
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // A record time that cannot be split into fields reads as 0.
    if (!files::dosFields(record_.Time, y, mo, d, h, mi, s)) return 0;
    return date::encodeDate(y, mo, d) + date::encodeTime(h, mi, s, 0);
}

void TFileElement::SetFileTime(TDateTime value)
{
    const double v = value;
    // Only the DOS range (1980-2107) can be stamped; NaN and anything else change nothing.
    if (!(v >= 29221.0 && v < 75972.0)) return;  // 1.1.1980 to 1.1.2108
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    date::decodeDate(v, y, mo, d);
    date::decodeTime(v, h, mi, s, ms);
    const int32_t stamp = files::dosStamp(y, mo, d, h, mi, s);
    // A zero stamp leaves both the record and the file as they were.
    if (stamp == 0) return;
    record_.Time = stamp;
    // The record takes the stamp even while a model file is read; only the disk is left alone
    // then.
    if (modelfile::isReading()) return;
    const auto path = paths::resolve(fileName_);
    const auto time = files::timeOfDosStamp(stamp);
    // Only regular files get the time; folders keep theirs.
    if (path && time && isRegular(*path)) files::setModificationTime(*path, *time);
}

std::string TFileElement::GetFileTimeString() const { return formatDateTime(GetFileTime()); }

void TFileElement::SetFileTimeString(const std::string& text)
{
    DateTime value = 0;
    try {
        value = parseDateTime(text);
    } catch (const std::exception&) {
        // Unparseable text changes nothing.
        return;
    }
    SetFileTime(value);
}

void TFileElement::SetAttributes(uint8_t value)
{
    // The whole byte replaces Attr before it is applied.
    record_.Attr = value;
    applyAttributes();
}

void TFileElement::setAttrBit(int32_t bit, bool on)
{
    // Clearing a bit also drops every bit above the low byte.
    record_.Attr = on ? (record_.Attr | bit) : (record_.Attr & ~bit & 0xFF);
    applyAttributes();
}

// Of the attributes only read-only has a meaning on this file system; the rest stays in the record.
void TFileElement::applyAttributes()
{
    // Only regular files are touched, and of the attributes only the read-only bit reaches them.
    if (modelfile::isReading()) return;
    if (const auto path = paths::resolve(fileName_); path && isRegular(*path))
        files::setReadOnly(*path, record_.Attr & files::AttrReadOnly);
}

void TFileElement::SetReadInfo(bool read)
{
    // Writing false does nothing. record_ is replaced only when describe() returns an entry.
    if (!read || modelfile::isReading()) return;
    if (const auto path = paths::resolve(fileName_))
        if (const auto entry = files::describe(*path)) record_ = *entry;
}

// ---------------------------------------------------------------------------------------------------------------
// TDirectoryElement and its listing

bool TDirectoryElement::GetExists() const { return isEntryOf(paths::resolve(fileName_), true); }

// Lists a tree with a stack of its own, never following a link and never entering a folder that is already on
// the path from the top (a bind mount of an ancestor).
class DirectoryWalk {
public:
    // Depth first with an explicit stack. Each frame carries the element, its native path, and the
    // (device, inode) chain of its ancestors, so the chain is what stops revisits.
    static void list(TDirectoryElement& top)
    {
        const auto native = paths::resolve(top.fileName_);
        if (!native || !isFolder(*native)) return;
        struct Frame {
            TDirectoryElement* dir;
            fs::path native;
            std::vector<std::pair<uint64_t, uint64_t>> path;  // device and inode from the top down
        };
        std::vector<Frame> stack;
        uint64_t dev = 0, ino = 0;
        // The top folder's identity seeds the chain.
        files::identify(*native, dev, ino);
        stack.push_back({&top, *native, {{dev, ino}}});
        while (!stack.empty()) {
            // The last pushed frame is taken first, so the most recently found subfolder is listed
            // next.
            Frame frame = std::move(stack.back());
            stack.pop_back();
            TDirectoryElement& dir = *frame.dir;
            std::string prefix = dir.fileName_;
            // Child names are built from the element's name plus a separator, not from the native
            // path.
            U_string::AddBackslash(prefix);
            const auto listing = files::listFolder(frame.native);
            // A folder that cannot be listed is skipped without a message.
            if (!listing) continue;
            // Entries whose names cannot be written in code page 1250 are left out. They are
            // reported once per folder, as a count in a message with code 8.
            if (!listing->leftOut.empty())
                dir.PostTextMessage(8, prefix + std::string(": vynechané položky, jejichž jméno nelze zapsat v kódu "
                                                            "1250: "_cz) +
                                           std::to_string(listing->leftOut.size()));
            for (const files::Listed& l : listing->entries) {
                const files::Entry& e = l.entry;
                // Volume-label entries are never listed.
                if (e.Attr & files::AttrVolumeID) continue;
                const std::string name = prefix + e.Name;
                if (e.Attr & files::AttrDirectory) {
                    // In DirOnly mode hidden folders are left out. Each child inherits DirOnly.
                    if (dir.DirOnly && (e.Attr & files::AttrHidden)) continue;
                    auto* child = new TDirectoryElement;
                    child->DirOnly = dir.DirOnly;
                    child->record_ = e;
                    child->fileName_ = name;
                    const std::pair<uint64_t, uint64_t> id{l.device, l.inode};
                    bool onPath = false;
                    // onPath is true when the child matches any ancestor, including the top.
                    for (const auto& p : frame.path) onPath = onPath || p == id;
                    dir.NextElement(child);
                    // Links and ancestors are added as children but get no frame, so a cycle ends
                    // here.
                    if (l.isLink || onPath) continue;  // shown, not entered
                    // The child's chain is a copy of the parent's plus its own id.
                    Frame next{child, l.path, frame.path};
                    next.path.push_back(id);
                    stack.push_back(std::move(next));
                    continue;
                }
                // In DirOnly mode files are not listed at all.
                if (dir.DirOnly) continue;
                auto* file = new TFileElement;
                file->SetRecord(e);
                file->SetFileName(name);
                // The comparison is case sensitive: "x.PAS" becomes a unit, while "x.pas" stays a
                // TFileElement.
                if (file->GetFileExt() == "PAS") {
                    auto* unit = new TPascalUnitElement;
                    unit->SetFileName(name);
                    // The unit gets only the name, not the listed record; the probe element is
                    // destroyed.
                    destroy(file);
                    dir.NextElement(unit);
                } else {
                    dir.NextElement(file);
                }
            }
        }
    }
};

void TDirectoryElement::SetFileName(const std::string& value)
{
    // An entry of a listed folder keeps the name the listing gave it.
    for (int32_t i = 0; i < OwnersCount(); ++i)
        if (as<TDirectoryElement>(GetOwner(i))) return;
    // A name that differs only in letter case neither renames nor relists.
    if (text::sameText(value, fileName_)) return;
    fileName_ = value;
    // A folder read from a model file keeps the children the file gives it.
    if (modelfile::isReading()) return;
    // The old children are freed before the new listing is added.
    FreeAll();
    DirectoryWalk::list(*this);
}

// ---------------------------------------------------------------------------------------------------------------
// Drives and the computer

void TLogicalDriveElement::SetActive(bool active)
{
    if (active == active_ || modelfile::isReading()) return;
    if (active)
        SetFileName(std::string(1, RootName.value) + ":\\");
    else
        FreeAll();
    // The flag changes only after the listing or the freeing; the early return above leaves it
    // untouched.
    active_ = active;
}

TDriveType TLogicalDriveElement::GetDriveType() const
{
    const int t = files::drives().type(RootName.value);
    // Values 0 to 6 map onto the enumerators in their declared order; anything else is Unknown.
    return t >= 0 && t <= 6 ? static_cast<TDriveType>(t) : TDriveType::Unknown;
}

std::string TLogicalDriveElement::GetDriveTypeString() const
{
    switch (GetDriveType()) {
    case TDriveType::Unknown: return "UnKnown";
    case TDriveType::DontExists: return "not found ";
    case TDriveType::Removable:
        // A removable drive named A or B reads as "Floppy disk".
        return RootName.value == 'A' || RootName.value == 'B' ? "Floppy disk" : "Removable disk";
    case TDriveType::HardDisk: return "HD";
    case TDriveType::Network: return "REMOTE disk";
    case TDriveType::CDROM: return "CDROM";
    case TDriveType::RAM: return "RAM Disk";
    }
    // Reached only for a value outside the enumerators.
    return "";
}

TLocalComputerElement::TLocalComputerElement()
{
    const uint32_t mask = files::drives().mask();
    for (int i = 0; i < 32; ++i) {
        // Bit i stands for letter 'A' + i: a mask of 0x5 gives drives A and C.
        if (!((mask >> i) & 1u)) continue;
        auto* drive = new TLogicalDriveElement;
        drive->RootName = static_cast<char>('A' + i);
        // This goes through the drive's own stored name, giving names such as "C HD".
        drive->SetName(std::string(1, drive->RootName.value) + " " + drive->GetDriveTypeString());
        NextElement(drive);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// File-backed classes

std::string TPascalUnitElement::value(const char* key) const
{
    // An empty or unresolved name reads "". Otherwise the INI is opened at fileName_ on every
    // call.
    if (fileName_.empty() || !paths::resolve(fileName_)) return "";
    return IniFile(fileName_).readString("Unit_Description", key, "");
}

TOwnerEntity* TPascalUnits::named(const char* name)
{
    // An existing child of that name is reused, so repeated calls return it; otherwise a new one
    // is created and added.
    if (auto* found = as<TOwnerEntity>(FindElementByName(name))) return found;
    auto* entity = new TOwnerEntity;
    entity->SetName(name);
    NextElement(entity);
    return entity;
}

// Goes through the virtual GetFileName: "d\m.x" gives "d\".
std::string TFileModel::GetPath() const { return folderPart(GetFileName()); }

void TFileModel::SetPath(const std::string& value)
{
    std::string folder = value;
    U_string::AddBackslash(folder);
    // Only the last component of the old name is kept.
    SetFileName(folder + lastComponent(GetFileName()));
}

void TFileBasedEntity::SetFileName(const std::string& value)
{
    fileName_ = value;
    // fileName_ is kept in every case; Error is reset first, so each call reports only its own
    // outcome.
    Error = 0;
    if (value.empty()) {
        Error = 11;
        return;
    }
    // 12 covers both a missing entry and a folder.
    if (!isEntryOf(paths::resolve(value), false)) {
        Error = 12;
        return;
    }
    try {
        LoadFile(value);
    } catch (...) {
        Error = 13;
    }
}

// The base class loads nothing, so an existing regular file leaves Error at 0.
void TFileBasedEntity::LoadFile(const std::string&) {}

// ---------------------------------------------------------------------------------------------------------------
// Published properties and registration

NBX_PROPERTIES(TFileElement, p)
{
    // The name reads the file's name and writing it renames the file: never stored, so no model file renames.
    p.redeclare("Name").stored(false);
    p.readOnly("Exists", &TFileElement::GetExists).stored(false);
    p.readOnly("UpperName", &TFileElement::GetUpperName).stored(false);
    p.readOnly("UpperExt", &TFileElement::GetUpperExt).stored(false);
    // FileName is the one TFileElement property without stored(false), so a model file restores an
    // element by its name.
    p.prop("FileName", &TFileElement::GetFileName, &TFileElement::SetFileName);
    p.readOnly("FilePath", &TFileElement::GetFilePath).stored(false);
    p.prop("FileExt", &TFileElement::GetFileExt, &TFileElement::SetFileExt).stored(false);
    p.readOnly("FileSize", &TFileElement::GetFileSize).stored(false);
    p.prop("FileTime", &TFileElement::GetFileTime, &TFileElement::SetFileTime).stored(false);
    p.prop("FileTimeString", &TFileElement::GetFileTimeString, &TFileElement::SetFileTimeString).stored(false);
    p.prop("Attributes", &TFileElement::GetAttributes, &TFileElement::SetAttributes).stored(false);
    p.prop("AttrReadOnly", &TFileElement::GetAttrReadOnly, &TFileElement::SetAttrReadOnly).stored(false);
    p.prop("AttrHidden", &TFileElement::GetAttrHidden, &TFileElement::SetAttrHidden).stored(false);
    p.prop("AttrSysFile", &TFileElement::GetAttrSysFile, &TFileElement::SetAttrSysFile).stored(false);
    p.prop("AttrArchive", &TFileElement::GetAttrArchive, &TFileElement::SetAttrArchive).stored(false);
    p.readOnly("AttrVolumeID", &TFileElement::GetAttrVolumeID).stored(false);
    p.readOnly("AttrDirectory", &TFileElement::GetAttrDirectory).stored(false);
    p.writeOnly("ReadInfo", &TFileElement::SetReadInfo).stored(false);
}
NBX_PROPERTIES(TDirectoryElement, p) { p.field("DirOnly", &TDirectoryElement::DirOnly); }
NBX_PROPERTIES(TLogicalDriveElement, p)
{
    // Drives store their name only when IsNameStored() says so.
    p.redeclare("Name").storedIf(&TElement::IsNameStored);
    p.prop("Active", &TLogicalDriveElement::GetActive, &TLogicalDriveElement::SetActive).stored(false);
    p.readOnly("DriveType", &TLogicalDriveElement::GetDriveType).stored(false);
    p.readOnly("DriveTypeString", &TLogicalDriveElement::GetDriveTypeString).stored(false);
    p.field("RootName", &TLogicalDriveElement::RootName);
}
NBX_PROPERTIES(TLocalComputerElement, p) {}
NBX_PROPERTIES(TTextFileElement, p) {}
NBX_PROPERTIES(TPascalUnitElement, p)
{
    // Description and Version stay stored even though writing them does nothing; the other three
    // are not stored.
    p.prop("Description", &TPascalUnitElement::GetDescription, &TPascalUnitElement::SetValue);
    p.prop("Version", &TPascalUnitElement::GetVersion, &TPascalUnitElement::SetValue);
    p.prop("Admin", &TPascalUnitElement::GetAdmin, &TPascalUnitElement::SetValue).stored(false);
    p.prop("TechTopic", &TPascalUnitElement::GetTechTopic, &TPascalUnitElement::SetValue).stored(false);
    p.prop("Topic", &TPascalUnitElement::GetTopic, &TPascalUnitElement::SetValue).stored(false);
}
NBX_PROPERTIES(TPascalUnits, p)
{
    p.readOnly("Admins", &TPascalUnits::GetAdmins).stored(false);
    p.readOnly("TechTopics", &TPascalUnits::GetTechTopics).stored(false);
    p.readOnly("Topics", &TPascalUnits::GetTopics).stored(false);
    p.readOnly("Units", &TPascalUnits::GetUnits).stored(false);
    p.writeOnly("NextUnit", &TPascalUnits::SetNextUnit).stored(false);
}
NBX_PROPERTIES(TFileModel, p)
{
    p.prop("FileName", &TFileModel::GetFileName, &TFileModel::SetFileName);
    p.prop("Path", &TFileModel::GetPath, &TFileModel::SetPath);
}
NBX_PROPERTIES(TFilePathModel, p) { p.field("Path1", &TFilePathModel::Path1); }
NBX_PROPERTIES(TFileBasedEntity, p)
{
    p.prop("FileName", &TFileBasedEntity::GetFileName, &TFileBasedEntity::SetFileName);
    p.field("Error", &TFileBasedEntity::Error);
}

void registerFileElementClasses(TNebixClasses& registry)
{
    // All ten classes are added in list order.
    for (const ClassInfo* cls :
         {&TFileElement::staticClassInfo(), &TDirectoryElement::staticClassInfo(),
          &TLogicalDriveElement::staticClassInfo(), &TLocalComputerElement::staticClassInfo(),
          &TTextFileElement::staticClassInfo(), &TFileModel::staticClassInfo(), &TFilePathModel::staticClassInfo(),
          &TFileBasedEntity::staticClassInfo(), &TPascalUnitElement::staticClassInfo(),
          &TPascalUnits::staticClassInfo()})
        registry.AddClass(cls);
}

} // namespace lhp
