/*
 * Loads and saves model files and keeps a sharing lock beside each model file. Loading prefers a
 * newer "nn" twin of the model and deletes a twin that is not newer. It then unwraps a root named
 * BaUKL to its first element. Saving serializes into a temporary file first, then shifts the
 * numbered backups, puts the current model into backup 1, and only then renames the temporary over
 * the model. The lock is an INI file named after the model with the extension ".UZI", whose
 * Sdileni/Prave_uziva key names the computer allowed to write; SetPouzeCteni takes or asks for it,
 * and UvolniSdileni hands it back.
 */
#include "forest_base/ELesObec.h"

#include <filesystem>
#include <memory>
#include <optional>

#include "codelists/mat1.h"
#include "forest_base/LesniMnozina.h"
#include "framework/ModelFileIO.h"
#include "framework/ModelFileTools.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/notifier.h"
#include "platform/paths.h"
#include "platform/pump.h"

namespace lhp {

using namespace lhp::literals;
namespace fs = std::filesystem;

namespace {

void ukaz(std::string_view text) { notifier().showMessage(MessageKind::Information, text); }

// Returns the index just after the last slash or backslash, or 0 when there is none; for example,
// "a/b.nbx" gives 2.
std::size_t zacatekJmena(std::string_view fileName)
{
    const std::size_t sep = fileName.find_last_of("\\/");
    return sep == std::string_view::npos ? 0 : sep + 1;
}

// Yields the resolved path only when it names an existing regular file; a failed resolve or a
// filesystem error gives nullopt instead of throwing.
std::optional<fs::path> existujiciSoubor(const std::string& name)
{
    auto path = paths::resolve(name);
    std::error_code ec;
    if (path && fs::is_regular_file(*path, ec)) return path;
    return std::nullopt;
}

} // namespace

namespace ELesObec {

// The folder part is kept verbatim, and only the file-name part goes to mat1::InsertBeforeLastChar
// with '.' as the marker.
std::string VedlejsiJmeno(std::string_view fileName, std::string_view insert)
{
    // Only the file-name part: a dot in a folder name must not take the insert.
    const std::size_t start = zacatekJmena(fileName);
    return std::string(fileName.substr(0, start)) + mat1::InsertBeforeLastChar(fileName.substr(start), '.', insert);
}

// Traced: "d.x/m.nbx" has start 4, file "m.nbx", dot 1, and gives "d.x/m.UZI"; a name with no dot,
// such as "d/m", gives "d/m.UZI".
std::string JmenoZamku(std::string_view fileName)
{
    const std::size_t start = zacatekJmena(fileName);
    std::string_view file = fileName.substr(start);
    const std::size_t dot = file.rfind('.');
    if (dot != std::string_view::npos) file = file.substr(0, dot);
    return std::string(fileName.substr(0, start)) + std::string(file) + ".UZI";
}

// Returns the content element or nullptr. The report flag only silences the missing-file message;
// read failures are always shown.
TElement* NactiZBloku(const std::string& fileName, bool report)
{
    std::string loadName = fileName;
    const std::string twinName = VedlejsiJmeno(fileName, "nn");
    // The twin is loaded when the model is missing or was written strictly earlier; a twin that is
    // not newer is deleted, errors ignored, and the model is loaded.
    if (const auto twin = existujiciSoubor(twinName)) {
        const auto model = existujiciSoubor(fileName);
        std::error_code ec1, ec2;
        // Full-resolution times: a packed 2-second time would take a twin written just after for the same age.
        if (!model || fs::last_write_time(*model, ec1) < fs::last_write_time(*twin, ec2)) {
            loadName = twinName;
        } else {
            std::error_code ec;
            fs::remove(*twin, ec);
        }
    }
    if (!existujiciSoubor(loadName)) {
        if (report) ukaz("Soubor \"" + loadName + "\" neexistuje.");
        return nullptr;
    }
    const std::string unreadable = "Soubor \"" + loadName + std::string("\" nejde načíst jako Nbx."_cz);
    TElement* root = nullptr;
    {
        std::unique_ptr<TLoad> loader(TLoad::CreateForFile(loadName));
        // The reader's events go to SilentEvents, so a failure surfaces only through the messages
        // below; any exception from Execute becomes the unreadable message.
        modelfile::SilentEvents silent;
        loader->SetEvents(&silent);
        try {
            loader->Execute();
        } catch (...) {
            ukaz(unreadable);
            return nullptr;
        }
        root = loader->GetOutput();
    }  // the reader goes, what it read stays
    if (!root) {
        ukaz(unreadable);
        return nullptr;
    }
    // A root that is not a TOwnerEntity is destroyed here and rejected.
    auto* entity = as<TOwnerEntity>(root);
    if (!entity) {
        ukaz("Soubor \"" + loadName + "\" neobsahuje TOwnerEntity.");
        destroy(root);
        return nullptr;
    }
    if (entity->GetName() != "BaUKL") return entity;
    // A wrapper root: its first element is the content; the wrapper goes.
    TElement* first = entity->Count() > 0 ? entity->GetElement(0) : nullptr;
    // RemoveAt detaches the content before its wrapper is destroyed; an empty wrapper gives
    // nullptr and the unreadable message.
    if (first) entity->RemoveAt(0);
    destroy(entity);
    if (!first) ukaz(unreadable);
    return first;
}

} // namespace ELesObec

// Every exception is caught and reported with krok, the label of the last step reached (labels are
// not in execution order: "2" follows "7"), so callers never see a throw.
void TObecnyLesniPrvek::UlozDoBloku(const std::string& fileName, int backups)
{
    const char* krok = "0";
    std::optional<fs::path> temporary;
    try {
        // Pending events are processed before and between the slow steps.
        messagePump().processPending();
        krok = "1";
        const std::size_t start = zacatekJmena(fileName);
        // start - 1 drops the trailing separator; a bare file name (start 0) creates no folder.
        if (start > 0) {
            const std::string folder = fileName.substr(0, start - 1);
            if (!folder.empty() && !paths::createFolders(folder))
                throw EInOutError(std::string("Nelze vytvořit složku "_cz) + folder);
        }
        const auto target = paths::resolveForCreate(fileName);
        if (!target) throw EInOutError(std::string("Nelze vytvořit soubor "_cz) + fileName);
        krok = "3";
        std::unique_ptr<TSave> saver(TSave::CreateForFile(fileName));
        saver->SetInput(this);
        krok = "4";
        messagePump().processPending();
        krok = "5";
        const std::string bytes = saver->SaveToBytes();
        // The temporary path stays set until the final rename, so the catch can delete a
        // half-finished save.
        temporary = modelfile::writeTemporaryFile(*target, bytes, fileName);
        krok = "6";
        messagePump().processPending();
        krok = "7";
        saver.reset();
        // Only now, with the new content safe beside it, do the backups move and the model file change.
        krok = "2";
        // With backups = 3: n = 2 moves backup "2" to "3", then n = 1 moves "1" to "2". A missing
        // source is skipped. Backups 1 and 0 move nothing here.
        for (int n = backups - 1; n >= 1; --n) {
            const auto dest = paths::resolveForCreate(ELesObec::VedlejsiJmeno(fileName, std::to_string(n + 1)));
            if (!dest) throw EInOutError(std::string("Nelze vytvořit soubor "_cz) + fileName);
            if (const auto source = existujiciSoubor(ELesObec::VedlejsiJmeno(fileName, std::to_string(n)))) {
                // These remove and rename calls throw on error, which ends the save with the model
                // file not yet replaced.
                fs::remove(*dest);
                fs::rename(*source, *dest);
            }
        }
        if (backups > 0) {
            if (const auto model = existujiciSoubor(fileName)) {
                const auto first = paths::resolveForCreate(ELesObec::VedlejsiJmeno(fileName, "1"));
                if (!first) throw EInOutError(std::string("Nelze vytvořit soubor "_cz) + fileName);
                fs::remove(*first);
                std::error_code ec;
                // A hard link gives backup 1 the current content without copying, and the
                // following rename leaves that content in place; if linking fails, a copy is made
                // instead.
                fs::create_hard_link(*model, *first, ec);
                if (ec) fs::copy_file(*model, *first, fs::copy_options::overwrite_existing);
            }
        }
        modelfile::renameOverTarget(*temporary, *target, fileName);
        // Cleared after success so the catch can never delete what now sits at the target.
        temporary.reset();
        krok = "8";
    } catch (...) {
        if (temporary) {
            std::error_code ec;
            fs::remove(*temporary, ec);
        }
        ukaz(std::string("Chyba při ukládání do bloku \""_cz) + fileName + std::string("\"  č."_cz) + krok);
    }
}

// ---- the sharing lock

namespace {
constexpr std::string_view kNikdo = "nikdo";
// Reads Sdileni/Prave_uziva from the lock file, passing "nikdo" as the default.
std::string drzitel(const std::string& lock)
{
    return mat1::ReadIniString(lock, "Sdileni", "Prave_uziva", kNikdo);
}
} // namespace

// Clears the lock only when this computer's name holds it; read-only mode, disabled checking or no
// model file leave it alone. Exceptions become a message.
void TLesniMnozina::UvolniSdileni()
{
    if (pouzeCteni_ || !KontrolovatSdileni || AdresaNbxu.empty()) return;
    try {
        const std::string lock = ELesObec::JmenoZamku(AdresaNbxu);
        if (drzitel(lock) == mat1::ComputerName()) mat1::WriteIniString(lock, "Sdileni", "Prave_uziva", kNikdo);
    } catch (const std::exception& e) {
        ukaz(e.what());
    }
}

// True releases the lock and makes the set read-only. False makes it writable directly when
// checking is off or there is no model file; otherwise it claims the lock. On failure, krok, the
// model path and Historie are shown.
void TLesniMnozina::SetPouzeCteni(bool value)
{
    int krok = 0;
    std::string ao;
    try {
        if (value) {
            krok = 1;
            UvolniSdileni();
            krok = 2;
            pouzeCteni_ = true;
            return;
        }
        if (!KontrolovatSdileni) {
            krok = 4;
            pouzeCteni_ = false;
            return;
        }
        krok = 10;
        ao = AdresaNbxu;
        if (ao.empty()) {  // no model file: no lock to take
            krok = 11;
            pouzeCteni_ = false;
            return;
        }
        krok = 12;
        const std::string lock = ELesObec::JmenoZamku(ao);
        krok = 14;
        const std::string holder = drzitel(lock);
        krok = 16;
        const std::string me = mat1::ComputerName();
        // A free lock, or one this computer already holds, is claimed without asking.
        if (holder == kNikdo || holder == me) {
            krok = 18;
            mat1::WriteIniString(lock, "Sdileni", "Prave_uziva", me);
            krok = 20;
            pouzeCteni_ = false;
            krok = 28;
            return;
        }
        krok = 22;
        QuestionForm form;
        form.Label1 = "Soubor \"" + ao + "\"";
        form.Label2 = std::string("je uživatelem \""_cz) + holder + std::string("\" již otevřen pro zápis."_cz);
        form.Label3 = std::string("Pokud jej přepišete, nemusí se zapsat některé změny. Chcete přesto zapsat?"_cz);
        form.FocusAno = false;
        form.Left = 10;
        form.Width = 620;
        // Another holder: a yes answer overwrites the holder with this computer's name; a no
        // answer leaves the set read-only.
        const QuestionAnswer answer = notifier().askForm(form);
        if (answer.Odpoved) {
            krok = 24;
            mat1::WriteIniString(lock, "Sdileni", "Prave_uziva", me);
            krok = 25;
            pouzeCteni_ = false;
        } else {
            krok = 26;
            pouzeCteni_ = true;
        }
        krok = 28;
    } catch (...) {
        ukaz(" chyba v TLesniMnozina.SetPouzeCteni chy=" + std::to_string(krok));
        ukaz("AO=" + ao);
        ukaz("historie=" + Historie);
    }
}

} // namespace lhp
