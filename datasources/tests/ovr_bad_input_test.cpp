// The older layout's module and reader on data they cannot use as it is: cut tables, a column of another type, a
// unit table without its row, a kel.ini of binary bytes. Each ends in the module's message, a Czech error naming
// the file or no compartment, with no file changed and no crash.
#include "datasources/DtbLes.h"
#include "datasources/Ovr.h"

#include "datasources_picker/Sp_vyhso.h"
#include "forest/LesniPrvky.h"
#include "older_fixture.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "tables/cursor.h"
#include "tables/errors.h"
#include "tables/schema.h"
#include "tables/session.h"
#include "testsupport/recorder_notifier.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

using namespace lhp;
using namespace lhp::datasources;
using namespace lhp::literals;
using test::OlderFixture;

namespace {

// Leaves every folder question it is asked.
class LeavingOlderChooser : public VyhledaniSouboru {
public:
    int asked = 0;
    void vyber(TS_VyhlSoub1Model& model) override
    {
        ++asked;
        model.Opustit();
    }
};

void cutOlderTable(const OlderFixture& fx, const char* file)
{
    const std::string whole = test::TempDir::readFile(fx.zdroj() / file);
    std::ofstream(fx.zdroj() / file, std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() / 3);
}

// ODDELENI.DB again with its number held as text: one row of letters, one of the number 1.
void oddAsText(const OlderFixture& fx)
{
    tables::TableSession s;
    const std::string path = fx.path("ODDELENI.DB");
    tables::deleteTable(s, path);
    tables::createTable(s, path,
                        {{"VAZBA", tables::FieldType::Long, 0},
                         {"ODD", tables::FieldType::Alpha, 6},
                         {"ID", tables::FieldType::Long, 0}},
                        2);
    tables::Cursor c(s);
    c.setTableName(path);
    c.open();
    for (const auto& [odd, id] : {std::pair{"x1", 1}, std::pair{"1", 2}}) {
        c.append();
        c.fieldByName("VAZBA").setInteger(1);
        c.fieldByName("ODD").setString(odd);
        c.fieldByName("ID").setInteger(id);
        c.post();
    }
}

void lhcWithoutRows(const OlderFixture& fx)
{
    tables::TableSession s;
    tables::Cursor c(s);
    c.setTableName(fx.path("LHC.DB"));
    c.open();
    while (!c.isEmpty()) {
        c.first();
        c.remove();
    }
}

void binaryKel(const OlderFixture& fx)
{
    std::string bytes;
    for (int i = 0; i < 512; ++i) bytes += static_cast<char>((i * 151 + 7) % 256);
    fx.dir.writeFile("lhp/kel.ini", bytes);
}

enum class Konec { ChybaVytvoreni, Chyba, ZadneOddeleni, Oddeleni, VolbaZrusena };

const char* nazev(Konec k)
{
    switch (k) {
    case Konec::ChybaVytvoreni: return "creation error";
    case Konec::Chyba: return "error";
    case Konec::ZadneOddeleni: return "no compartment";
    case Konec::Oddeleni: return "compartment";
    case Konec::VolbaZrusena: return "folder choice left";
    }
    return "";
}

} // namespace

TEST(OvrBadInput, DataItCannotUseEndsInAMessageNamingTheFileAndChangesNothing)
{
    struct Case {
        const char* name;
        std::function<void(const OlderFixture&)> spoil;
        Konec expected;
        std::string named; // what the message names ("" when none is expected)
    };
    const Case cases[] = {
        {"cut ODDELENI.DB", [](const OlderFixture& fx) { cutOlderTable(fx, "ODDELENI.DB"); }, Konec::ChybaVytvoreni,
         "ODDELENI"},
        {"cut DREVINA.DB", [](const OlderFixture& fx) { cutOlderTable(fx, "DREVINA.DB"); }, Konec::ChybaVytvoreni,
         "DREVINA"},
        {"compartment number as text", oddAsText, Konec::Oddeleni, ""},
        {"LHC.DB without rows", lhcWithoutRows, Konec::ZadneOddeleni, ""},
        {"kel.ini of binary bytes", binaryKel, Konec::VolbaZrusena, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        OlderFixture fx;
        k.spoil(fx);
        const auto before = fx.snapshot();
        test::RecorderNotifier recorder;
        LeavingOlderChooser chooser;
        ScopedVyhledaniSouboru chooserScope(chooser);
        tables::TableSession session;
        Konec konec = Konec::ZadneOddeleni;
        std::string message;
        try {
            TOvr module(session);
            module.FormCreate();
            if (!module.ChybaVytvoreni().empty()) {
                konec = Konec::ChybaVytvoreni;
                message = module.ChybaVytvoreni();
            } else {
                TLHC* lhc = as<TLHC>(TLHC::staticClassInfo().create());
                NactiHlavickuLHC_db(*lhc, module);
                destroy(lhc);
                if (TOddeleni* odd = NajdiANactiOddeleni_db("1", module)) {
                    konec = Konec::Oddeleni;
                    destroy(odd);
                }
            }
        } catch (const VolbaDatZrusena& e) {
            konec = Konec::VolbaZrusena;
            message = e.what();
        } catch (const EFrameworkError& e) {
            konec = Konec::Chyba;
            message = e.message();
        }
        EXPECT_EQ(konec, k.expected) << nazev(konec) << ": " << message;
        if (!k.named.empty()) {
            EXPECT_NE(message.find(k.named), std::string::npos) << message;
            EXPECT_EQ(recorder.messages(), std::vector<std::string>{message});
        }
        if (k.expected == Konec::VolbaZrusena) {
            EXPECT_EQ(chooser.asked, 1);
            EXPECT_EQ(recorder.messages(),
                      std::vector<std::string>{std::string("Neuspěšné otevření souboru s údaji."_cz)});
        }
        EXPECT_EQ(fx.snapshot(), before);
    }
}
