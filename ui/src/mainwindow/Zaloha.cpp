#include "ui/Zaloha.h"

#include "datasources_picker/Sp_vyhso.h"
#include "datasources_unit/LesniCelek.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/ini.h"
#include "platform/notifier.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "tables/errors.h"
#include "tables/file_batch.h"
#include "tables/folder_lock.h"

#include <zip.h>

#include <algorithm>
#include <memory>
#include <system_error>

namespace lhp {

using namespace lhp::literals;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSekce = "DATABASE";
constexpr std::string_view kKlic = "AdresarProZalohovani";

// An open archive that is discarded unless it was closed: every early return leaves the earlier archive alone.
struct ZipDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipArchive = std::unique_ptr<zip_t, ZipDiscard>;

int zipErrorOf(zip_t* archive) { return zip_error_code_zip(zip_get_error(archive)); }

fs::path canonicalOrSelf(const fs::path& p)
{
    std::error_code ec;
    fs::path c = fs::weakly_canonical(p, ec);
    return ec ? p : c;
}

// The folder a picker's answer stands for: the answer's own folder when it names an existing file (the user picked
// the archive the mask offers), else the answer as it is.
std::string folderOfAnswer(const std::string& answer)
{
    const std::optional<fs::path> found = paths::resolve(answer);
    std::error_code ec;
    if (!found || !fs::is_regular_file(*found, ec)) return answer;
    const std::size_t cut = answer.find_last_of("\\/");
    if (cut == std::string::npos) return paths::fromNative(found->parent_path());
    return answer.substr(0, cut);
}

// The data folder's write lock, and the lock of the folder holding the journal a marker there names: an
// interrupted save is finished under both before anything is read. A folder nobody can write needs no lock.
class SnapshotLocks {
public:
    SnapshotLocks(const fs::path& dataFolder, std::chrono::milliseconds wait)
    {
        take(dataFolder, wait);
        const fs::path journal = tables::journalOfMarker(dataFolder);
        std::error_code ec;
        if (!journal.empty() && fs::is_regular_file(journal, ec)) {
            const fs::path journalFolder = canonicalOrSelf(journal.parent_path());
            if (journalFolder != canonicalOrSelf(dataFolder)) take(journalFolder, wait);
        }
        if (writable_ && tables::hasBatchLeftovers(dataFolder)) tables::recoverFolder(dataFolder);
    }

private:
    void take(const fs::path& folder, std::chrono::milliseconds wait)
    {
        try {
            locks_.push_back(std::make_unique<tables::FolderLock>(folder, wait));
        } catch (const tables::TableError& e) {
            if (e.kind() != tables::ErrorKind::ReadOnly) throw;
            if (locks_.empty()) writable_ = false;
        }
    }
    std::vector<std::unique_ptr<tables::FolderLock>> locks_;
    bool writable_ = true;
};

} // namespace

bool UlozitBezKomprese(const std::string& name)
{
    static constexpr std::string_view kStored[] = {"gif", "png", "z",   "zip", "zoo", "arc", "lzh", "arj", "taz",
                                                   "tgz", "lha", "rar", "ace", "cab", "gz",  "gzip", "jar"};
    const std::size_t slash = name.find_last_of('/');
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
    const std::string_view suffix = std::string_view(name).substr(dot + 1);
    return std::any_of(std::begin(kStored), std::end(kStored),
                       [&](std::string_view s) { return text::sameTextAscii(s, suffix); });
}

std::optional<std::vector<std::string>> SouboryZalohy(const fs::path& dataFolder, const fs::path& skipFolder)
{
    const fs::path skip = canonicalOrSelf(skipFolder);
    const std::string archiveName = kZalohaArchiv;
    const std::string tempPrefix = archiveName + ".";
    std::vector<std::string> files;
    std::error_code ec;
    fs::recursive_directory_iterator it(dataFolder, fs::directory_options::none, ec);
    if (ec) return std::nullopt;
    for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) return std::nullopt;
        const fs::file_status status = it->symlink_status(ec);
        if (ec) return std::nullopt;
        if (!fs::is_regular_file(status)) continue;
        const fs::path& file = it->path();
        const std::string name = file.filename().string();
        if (name == std::string_view(tables::kFolderLockName)) continue;
        if ((name == archiveName || name.starts_with(tempPrefix)) &&
            canonicalOrSelf(file.parent_path()) == skip)
            continue;
        files.push_back(file.lexically_relative(dataFolder).generic_string());
    }
    if (ec) return std::nullopt;
    std::sort(files.begin(), files.end());
    return files;
}

int ZapisArchiv(const fs::path& dataFolder, const std::vector<std::string>& files, const fs::path& archive,
                const std::function<void()>& beforeClose)
{
    // libzip would delete an existing archive for want of entries and call it a success.
    if (files.empty()) return ZIP_ER_NOENT;
    int error = 0;
    ZipArchive zip(zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error));
    if (!zip) return error != 0 ? error : ZIP_ER_OPEN;
    for (const std::string& name : files) {
        const fs::path file = dataFolder / fs::path(name);
        zip_source_t* source = zip_source_file(zip.get(), file.c_str(), 0, 0);
        if (source == nullptr) return zipErrorOf(zip.get());
        const zip_int64_t index = zip_file_add(zip.get(), name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            return zipErrorOf(zip.get());
        }
        const bool stored = UlozitBezKomprese(name);
        if (zip_set_file_compression(zip.get(), static_cast<zip_uint64_t>(index),
                                     stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, stored ? 0 : 9) < 0)
            return zipErrorOf(zip.get());
    }
    if (beforeClose) beforeClose();
    // The files are read here; libzip writes a temporary file beside the archive and renames it over it.
    if (zip_close(zip.get()) < 0) return zipErrorOf(zip.get());
    (void)zip.release();
    return 0;
}

std::optional<int> Zalohuj(const std::string& rurFolder, const std::string& dataFolder,
                           const std::string& programFolder, const ZalohaVolby& volby)
{
    IniFile rur(rurFolder + "\\RUR.INI");
    const std::string stored = rur.readString(kSekce, kKlic, programFolder);
    const std::string answer = datasources::Sp_vyhso::VyberSouborZAdresare(
        stored, std::string("Najdi adresář do kterého se bude zálohovat."_cz), "*.zip", 1);
    if (answer == datasources::kNicSeNevybralo) {
        notifier().showMessage(MessageKind::Information, "Zálohování nebude provedeno."_cz);
        return std::nullopt;
    }
    const std::string folder = folderOfAnswer(answer);
    notifier().showMessage(MessageKind::Information, folder);
    const std::optional<fs::path> target = paths::createFolders(folder);
    try {
        rur.writeString(kSekce, kKlic, folder);
    } catch (const EFrameworkError& e) {
        // Not remembering the folder is no reason to leave the data set without its backup.
        notifier().showMessage(MessageKind::Warning, e.what());
    }
    if (volby.PresunOkno) volby.PresunOkno();

    const int code = [&]() -> int {
        // libzip would fail to create its temporary file in a folder that cannot be made.
        if (!target) return ZIP_ER_TMPOPEN;
        const std::optional<fs::path> data = paths::resolve(dataFolder);
        std::error_code ec;
        if (!data || !fs::is_directory(*data, ec)) return ZIP_ER_READ;
        try {
            const SnapshotLocks locks(*data, volby.CekaniNaZamek);
            const std::optional<std::vector<std::string>> files = SouboryZalohy(*data, *target);
            if (!files) return ZIP_ER_READ;
            return ZapisArchiv(*data, *files, *target / kZalohaArchiv, volby.PredZapisem);
        } catch (const tables::TableError& e) {
            if (e.kind() == tables::ErrorKind::Locked) return ZIP_ER_INUSE;
            return ZIP_ER_READ;
        } catch (const std::exception&) {
            // An interrupted save that could not be finished, a folder that cannot be read.
            return ZIP_ER_READ;
        }
    }();
    if (code == 0) {
        notifier().showMessage(MessageKind::Information, "Zálohování provedeno."_cz);
    } else {
        notifier().showMessage(MessageKind::Error,
                               std::string("Zálohování neproběhlo v pořádku. Chyba č."_cz) + std::to_string(code));
    }
    return code;
}

std::optional<int> Zalohuj(datasources::TLesniCelek& unit, const std::string& programFolder,
                           const ZalohaVolby& volby)
{
    return Zalohuj(unit.GetRURNazev(), unit.GetZdrojNazev(), programFolder, volby);
}

} // namespace lhp
