// The program side of the fault runs (run.sh): one compartment save of a data set, and the next program's open of
// it, each in a process of its own so that the preloaded shim can end or fail the save at any file operation.
//
//   faultshim_save save <program folder> [compartment] [all|one]
//       opens the data module as the program does, loads the compartment (default 150), edits a value at every
//       level and adds a stand group ("all", the default: tables replaced whole and patched), or changes one
//       storey's age ("one": tables patched in place only), then saves with the shim armed; prints "saved" or
//       "not saved".
//   faultshim_save dump <program folder> <dump file>
//       opens the data module on a fresh session (the recovery of a batch left behind runs first), writes every
//       row of every table of ZDROJ and RUR to the dump file and prints the recovery notices and any batch
//       leftovers still in the folders.
#include "codelists/vrattab.h"
#include "datasources/Dtbles98.h"
#include "datasources/Ovr98.h"
#include "forest/LesniPrvky.h"
#include "forest_base/ELesObec.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "tables/cursor.h"
#include "tables/session.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace lhp;

// The shim's switches; absent when the process runs without it.
void armShim()
{
    if (auto* arm = reinterpret_cast<void (*)()>(::dlsym(RTLD_DEFAULT, "lhp_faultshim_arm"))) arm();
}
void disarmShim()
{
    if (auto* disarm = reinterpret_cast<long (*)()>(::dlsym(RTLD_DEFAULT, "lhp_faultshim_disarm"))) disarm();
}

void useProgramFolder(const fs::path& root)
{
    paths::setProgramDir(fs::absolute(root));
    registerForestBaseClasses();
    registerForestClasses();
}

void markEdited(TElement* e)
{
    if (auto* f = as<TObecnyLesniPrvek>(e)) f->BylEditovan = true;
    if (auto* owner = as<TOwnerEntity>(e))
        for (int i = 0; i < owner->Count(); ++i) markEdited(owner->GetElement(i));
}

int save(const fs::path& root, const std::string& number, bool oneValue)
{
    useProgramFolder(root);
    tables::TableSession session;
    session.setNoticeSink([](const std::string& m) { std::cerr << "notice: " << text::cp1250ToUtf8(m) << '\n'; });
    vrattab::MzdTables mzd;
    datasources::TOvr98 module(2, session, mzd);
    module.FormCreate();
    TOddeleni* odd = datasources::NactiOddeleni_DB98(number, module);
    if (!odd) {
        std::cerr << "compartment " << number << " not found\n";
        return 2;
    }
    TPorost* por = odd->DilecPodleIndexu(0)->PorostPodleIndexu(0);
    auto* skupina = as<TPorostniSkupina>(por->PorostniSkupinaMN()->GetElement(0));
    auto* etaz = as<TEtaz>(skupina->EtazMN()->GetElement(0));
    if (oneValue) {
        etaz->BylEditovan = true;
    } else {
        markEdited(odd);
        por->PorostniSkupinaMN()->NovyPrvek("2/9");
    }
    etaz->VEK += 1;
    armShim();
    bool saved = false;
    try {
        saved = datasources::UlozOddeleniDavkou(*odd, module, false, nullptr);
    } catch (const std::exception& e) {
        disarmShim();
        destroy(odd);
        std::cout << "raised: " << text::cp1250ToUtf8(e.what()) << '\n';
        return 0;
    }
    disarmShim();
    destroy(odd);
    std::cout << (saved ? "saved" : "not saved") << '\n';
    return 0;
}

bool isLeftover(const fs::path& p)
{
    const std::string name = p.filename().string();
    return name.ends_with(".bak") || name.ends_with(".tmp") || name.starts_with(".lhp-davka");
}

int dump(const fs::path& root, const fs::path& out)
{
    useProgramFolder(root);
    tables::TableSession session;
    std::vector<std::string> notices;
    session.setNoticeSink([&notices](const std::string& m) { notices.push_back(text::cp1250ToUtf8(m)); });
    vrattab::MzdTables mzd;
    auto module = std::make_unique<datasources::TOvr98>(2, session, mzd);
    module->FormCreate();
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    for (const char* folder : {"ZDROJ", "RUR"}) {
        std::vector<fs::path> names;
        for (const auto& e : fs::directory_iterator(root / folder)) {
            std::string ext = e.path().extension().string();
            std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::toupper(c); });
            if (isLeftover(e.path()))
                std::cout << "leftover: " << folder << '/' << e.path().filename().string() << '\n';
            else if (ext == ".DB")
                names.push_back(e.path());
        }
        std::sort(names.begin(), names.end());
        for (const fs::path& p : names) {
            tables::Cursor c(session);
            c.setTableName(paths::fromNative(p));
            c.open();
            file << "== " << folder << '/' << p.filename().string() << '\n';
            for (c.first(); !c.eof(); c.next()) {
                std::string line;
                for (int i = 0; i < c.fieldCount(); ++i) line += c.field(i).asString() + '|';
                file << line << '\n';
            }
        }
    }
    for (const std::string& n : notices) std::cout << "notice: " << n << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const std::string what = argc > 1 ? argv[1] : "";
        if (what == "save" && argc >= 3 && argc <= 5)
            return save(argv[2], argc > 3 ? argv[3] : "150", argc > 4 && std::string(argv[4]) == "one");
        if (what == "dump" && argc == 4) return dump(argv[2], argv[3]);
        std::cerr << "usage: faultshim_save save <program folder> [compartment] [all|one] | dump <program folder> <file>\n";
        return 2;
    } catch (const std::exception& e) {
        std::cout << "raised: " << text::cp1250ToUtf8(e.what()) << '\n';
        return 3;
    }
}
