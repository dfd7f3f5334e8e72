// mkdataset <target> [--large | --demo] [--older-columns | --older-layout] [--seed N] [--unit K]
//           [--fst=97|98|2000 | --lhp160 [--dbf]]: builds a data set from the table catalogue. --demo adds the demo
// unit; --demo and --large write the regional plan's (empty) model files in RUR. --fst writes the same unit as
// exchange-standard files of that edition into <target>/ISHUL, --lhp160 as text records into <target>/LHP160 (with
// --dbf also as their dBASE variant). --older-layout, --fst and --lhp160 without --large make the demo unit: an
// empty unit in a kind that only reads would show nothing to try.
// mkdataset --program-files <folder>: writes the code lists, volume tables and data-set templates the program
// needs beside it.
#include "dataset_generator.h"
#include "demo_rur.h"
#include "text_sources.h"

#include "codelists_model/CiselNebix.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <exception>
#include <string>
#include <string_view>

namespace {

bool readNumber(std::string_view s, uint64_t& out)
{
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

constexpr const char* kUsage =
    "usage: mkdataset <target> [--large | --demo] [--older-columns | --older-layout] [--seed N] [--unit K]\n"
    "                 [--fst=97|98|2000 | --lhp160 [--dbf]]\n"
    "       mkdataset --program-files <folder>\n";

constexpr const char* kHelp =
    "Makes a data set in <target>: ZDROJ (the data folder), RUR and CISELNIK.\n"
    "  --demo            the demo forest unit (three compartments)\n"
    "  --large           a large synthetic unit (--seed N chooses its content)\n"
    "  (neither)         an empty unit of the current layout\n"
    "  --older-layout    the unit in the older Paradox layout (read only in the program)\n"
    "  --older-columns   the current layout without the columns later versions add\n"
    "  --fst=97|98|2000  the unit also as exchange-standard files of that edition in <target>/ISHUL\n"
    "  --lhp160 [--dbf]  the unit also as older text records in <target>/LHP160 (--dbf: also as dBASE tables)\n"
    "  --unit K          the unit number (LHC_KOD), 1 unless given\n"
    "With --older-layout, --fst or --lhp160 and without --large the demo unit is made, in that format.\n"
    "  --program-files <folder>  the code lists, volume tables, templates and area rules the program needs beside it\n";

int usage()
{
    std::fputs(kUsage, stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string target;
    bool programFiles = false;
    bool demo = false;
    std::optional<lhp::tools::EdiceStandardu> fst;
    bool lhp160 = false;
    bool dbf = false;
    lhp::tools::DatasetOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        uint64_t n = 0;
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (a == "--program-files" && i == 1 && argc == 3) {
            programFiles = true;
        } else if (a == "--demo") {
            demo = true;
        } else if (a == "--large") {
            options.large = true;
        } else if (a == "--fst=97" || a == "--fst=98" || a == "--fst=2000") {
            fst = a == "--fst=97"   ? lhp::tools::EdiceStandardu::IS97
                  : a == "--fst=98" ? lhp::tools::EdiceStandardu::IS98
                                    : lhp::tools::EdiceStandardu::IS2000;
        } else if (a == "--lhp160") {
            lhp160 = true;
        } else if (a == "--dbf") {
            dbf = true;
        } else if (a == "--older-columns") {
            options.olderColumns = true;
        } else if (a == "--older-layout") {
            options.olderLayout = true;
        } else if ((a == "--seed" || a == "--unit") && i + 1 < argc && readNumber(argv[i + 1], n)) {
            if (a == "--seed") {
                options.seed = n;
            } else if (n >= 1 && n <= 2147483647) {
                options.unit = static_cast<int>(n);
            } else {
                return usage();
            }
            ++i;
        } else if (!a.empty() && a[0] != '-' && target.empty()) {
            // The table engine resolves relative names against the program folder, not the shell's.
            target = std::filesystem::absolute(std::filesystem::path(a)).string();
        } else {
            return usage();
        }
    }
    if (target.empty() || (demo && options.large) || (fst && lhp160) || (dbf && !lhp160) ||
        (programFiles && (fst || lhp160))) {
        return usage();
    }
    try {
        if (programFiles) {
            lhp::tools::makeProgramFiles(target);
        } else {
            // A read-only kind holds what it is given: without --large it is given the demo unit.
            if ((options.olderLayout || fst || lhp160) && !options.large) demo = true;
            lhp::tools::makeDataset(target, options);
            if (demo) lhp::tools::writeDemoUnit(target, options);
            if (demo) {
                // The regional plan's code lists the program reads at start, with the demo's management-set tables.
                lhp::tools::writeDemoRurModels(target);
            } else if (options.large) {
                // Empty until the user fills them.
                lhp::codelists::TCiselNebix().SaveRurTables(lhp::paths::fromNative(std::filesystem::path(target) / "RUR"));
            }
            if (fst) lhp::tools::writeStandardFiles(target, *fst);
            if (lhp160) lhp::tools::writeTextRecords(target, dbf);
        }
    } catch (const lhp::EFrameworkError& e) {
        std::fprintf(stderr, "mkdataset: %s\n", lhp::text::cp1250ToUtf8(e.message()).c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mkdataset: %s\n", e.what());
        return 1;
    }
    return 0;
}
