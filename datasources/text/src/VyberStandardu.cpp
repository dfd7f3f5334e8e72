#include "datasources_text/Standard.h"

#include "datasources_picker/Sp_vyhso.h"
#include "platform/cz.h"
#include "platform/ini.h"
#include "platform/paths.h"

#include <filesystem>

namespace lhp::datasources {

using namespace lhp::literals;

std::string VyberAdresarStandardu()
{
    const std::string kel = paths::programDir() + "\\kel.ini";
    std::string start = IniFile(kel).readString("DATABASE", "IS_HUL", "C:\\");
    const auto resolved = paths::resolve(start);
    std::error_code ec;
    if (!resolved || !std::filesystem::is_directory(*resolved, ec)) start = "C:\\";
    // The chooser without its list of remembered data sets: those are Paradox folders, never a folder of these files.
    const std::string folder =
        Sp_vyhso::VyberAdresar(false, start, std::string("Vyhledej adresář IS HÚL ."_cz), 1, false, "*.FST");
    if (folder != kNicSeNevybralo) IniFile(kel).writeString("DATABASE", "IS_HUL", folder);
    return folder;
}

} // namespace lhp::datasources
