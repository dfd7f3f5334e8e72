/*
 * Runs one fuzz input through a text reader, with the input served as in-memory files. Each entry
 * point first builds a TextFuzzScope, which installs a message pump that drops everything, a
 * recording notifier and a fresh code-list context. It then maps file names to slices of the input
 * through ScopedBytes and drives the reader over them. Every element the readers hand out is owned
 * by a unique_ptr whose deleter calls destroy, so each one is freed before the function returns.
 */
#include "TextFuzz.h"

#include "codelists_model/CodeListSets.h"
#include "codelists_model/Context.h"
#include "codelists_model/Register.h"
#include "datasources_text/Bajty.h"
#include "datasources_text/ImportStandardu.h"
#include "datasources_text/Standard.h"
#include "datasources_text/UnivStareLHP.h"
#include "forest/LesniPrvky.h"
#include "forest_base/ELesObec.h"
#include "platform/errors.h"
#include "platform/pump.h"
#include "testsupport/recorder_notifier.h"

#include <map>
#include <memory>
#include <string>

namespace lhp::fuzzing {

namespace {

// Drops every message at once: nothing of one input survives into the next.
class TextFuzzPump : public MessagePump {
public:
    void post(WindowMessage) override {}
    void processPending(PendingFlags) override {}
};

struct TextFuzzDeleter {
    void operator()(TElement* e) const { destroy(e); }
};

// Each scope member is declared after the object it installs. It is therefore built once that
// object exists and torn down before it.
struct TextFuzzScope {
    TextFuzzPump pump;
    ScopedMessagePump pumpScope{pump};
    test::RecorderNotifier notes{false};
    ScopedNotifier notifierScope{notes};
    codelists::CodeListContext context;
    codelists::ScopedCodeListContext contextScope{context};
    TextFuzzScope()
    {
        // A function-local static runs the registrations once per process, even though a new scope
        // is built for every input.
        static const bool registered = [] {
            registerForestBaseClasses();
            registerForestClasses();
            codelists::registerCodeListClasses();
            return true;
        }();
        (void)registered;
    }
};

using Files = std::map<std::string, std::string, std::less<>>;

} // namespace

void lhp160ReaderOneInput(const uint8_t* data, std::size_t size)
{
    TextFuzzScope scope;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The first byte picks the size of the description file, capped so that at least that byte is
    // consumed. For size 2000 and data[0] = 2, tlh = 1602: bytes 1..1602 become the .tlh file and
    // bytes 1603 onward the records. With data[0] = 0 no .tlh file is served. With size 0 both
    // parts are empty.
    const size_t tlh = size == 0 ? 0 : std::min<size_t>(static_cast<size_t>(data[0]) * 801, size - 1);
    Files files{{"d/12345.01V", bytes.substr(size == 0 ? 0 : 1 + tlh)}};
    if (tlh > 0) files.emplace("d/1234501.tlh", bytes.substr(1, tlh));
    datasources::ScopedBytes served(std::move(files));
    std::unique_ptr<datasources::TUnivStareLHP, TextFuzzDeleter> reader(new datasources::TUnivStareLHP());
    reader->FileName = "d/12345.01V";
    reader->Open();
    // Each compartment walk moves past at least one record; the bound only makes a fault show as a failure.
    for (size_t walks = 0; !reader->Eof(); ++walks) {
        if (walks > size + 1) __builtin_trap();
        // The compartment read in one walk is freed before the next walk starts.
        std::unique_ptr<TOddeleni, TextFuzzDeleter> odd(datasources::NactiOddeleni_LHP(*reader, nullptr));
    }
}

void fstDataReaderOneInput(const uint8_t* data, std::size_t size)
{
    TextFuzzScope scope;
    datasources::ScopedBytes served(Files{{"f/PP.FST", std::string(reinterpret_cast<const char*>(data), size)}});
    std::unique_ptr<datasources::TPrenasecZeStandarduData, TextFuzzDeleter> reader;
    // A constructor that throws EFrameworkError ends the input without any rows being read.
    try {
        reader.reset(new datasources::TPrenasecZeStandarduData("f/PP.FST"));
    } catch (const EFrameworkError&) {
        return;
    }
    // Index pass: for each compartment number, emplace keeps the offset of its first row, and the
    // map visits compartments in ascending number.
    std::map<int32_t, int32_t> offsets;
    reader->konecJenDleRadku = true;
    reader->cistJenPoODD = true;
    for (reader->NactiRadek(); !reader->GetKonec(); reader->NactiRadek()) {
        offsets.emplace(reader->GetCisloOddeleni(), reader->SeekRadku);
    }
    // The flags are cleared so that the load pass reads whole rows.
    reader->konecJenDleRadku = false;
    reader->cistJenPoODD = false;
    std::unique_ptr<TLHC, TextFuzzDeleter> lhc(new TLHC());
    std::unique_ptr<datasources::TImportStandardPP_FST, TextFuzzDeleter> imp(new datasources::TImportStandardPP_FST());
    imp->NastavLHC(lhc.get());
    imp->JmenoTextFile = "PP.FST";
    imp->Oddelovac = reader->OddelovacMeziNasobnymiHodnotami;
    for (const auto& [odd, offset] : offsets) {
        // Each compartment is reached by seeking to its recorded offset, resetting the line
        // counter and reloading the block. Rows are then read while they still carry the same
        // compartment number.
        reader->NastavPozici(offset);
        reader->CisloNactenehoRadku = 0;
        reader->NactiBlok();
        for (reader->NactiRadek(); !reader->GetKonec() && reader->GetCisloOddeleni() == odd; reader->NactiRadek()) {
            // Each row goes through the importer twice, first with Nastavuj set and then cleared.
            // An error from either pass is swallowed so the next row still runs. If the first pass
            // throws, the second is skipped for that row.
            try {
                imp->Nastavuj = true;
                imp->ZpracujRadek(*reader);
                imp->Nastavuj = false;
                imp->ZpracujRadek(*reader);
            } catch (const EFrameworkError&) {
            }
        }
    }
}

void fstCodelistReaderOneInput(const uint8_t* data, std::size_t size)
{
    TextFuzzScope scope;
    datasources::ScopedBytes served(Files{{"f/Cis.FST", std::string(reinterpret_cast<const char*>(data), size)}});
    std::unique_ptr<codelists::TKodPopisMN, TextFuzzDeleter> set(new codelists::TKodPopisMN());
    // A reader error is swallowed; the set is still freed through destroy.
    try {
        datasources::NactiCiselnikZeStandardu("f/Cis.FST", *set);
    } catch (const EFrameworkError&) {
    }
}

} // namespace lhp::fuzzing
