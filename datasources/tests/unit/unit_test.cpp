/*
 * Tests TLesniCelek apart from loading any data. The tests cover a fresh unit's defaults, how
 * GetstareOddeleni reads the remembered compartment name, the containers made on first use, and
 * the Ovr98 module with the folders derived from kel.ini. They also cover the ISHUL folder name
 * chosen by the standard's ini file, the Paradox-only lists of standard fields and their protocol
 * messages, the order in which export list files are chosen, and the code-list containers.
 */
#include "codelists_model/Ciselnik.h"
#include "codelists_model/LesniSeznam.h"
#include "codelists_model/Owners.h"
#include "datasources/Ovr98.h"
#include "forest/BlokyMapy.h"
#include "forest/LesniPrvky.h"
#include "framework/Messages.h"
#include "platform/cz.h"
#include "platform/ini.h"
#include "platform/text.h"
#include "testsupport/deque_pump.h"
#include "testsupport/recorder_notifier.h"
#include "unit_fixture.h"

#include <gtest/gtest.h>

using namespace lhp;
using namespace lhp::datasources;
using namespace lhp::literals;

TEST(LesniCelek, FreshUnitAnswersWithoutAModule)
{
    test::UnitFixture fx(false);
    auto unit = fx.unit();
    EXPECT_EQ(unit->GetName(), "TLesniCelek");
    EXPECT_TRUE(unit->BezBarev);
    // Before any source is set, the unit reports kind 7 with the name checked on the next line.
    EXPECT_EQ(unit->VlastniDruhZdroje(), 7);
    EXPECT_EQ(unit->GetZdrojNazev(), "Pěkná blbost"_cz);
    EXPECT_EQ(unit->GetRURNazev(), "");
    EXPECT_EQ(unit->GetAdresarIshulu(), "\\ISHUL");
    EXPECT_EQ(unit->GetPropertyValue("ZdrojNazev"), "Pěkná blbost"_cz);

    // No LHC is made by reading the previous compartment.
    EXPECT_EQ(unit->GetstareOddeleni(), -1);
    // Checked before the loop, because the loop reaches JmenoStarehoPrvku through GetLHC, which
    // makes the LHC.
    EXPECT_EQ(unit->FindElementByClass<TLHC>(), nullptr);
    for (const auto& [name, expected] : std::vector<std::pair<std::string, int>>{
             {"PrvekNeni", -1}, {" 12 ", 12}, {"", -1}, {"12a", -1}, {"99999999999", -1}}) {
        unit->GetLHC()->OddeleniMN()->JmenoStarehoPrvku = name;
        EXPECT_EQ(unit->GetstareOddeleni(), expected) << name;
    }

    // The three containers: made once, empty, not children.
    EXPECT_EQ(unit->GetOddeleniABlokMapy(), unit->GetOddeleniABlokMapy());
    EXPECT_TRUE(unit->GetOddeleniABlokMapy()->Lines.empty());
    EXPECT_EQ(unit->GetOddDilPorSkABlokMapy(), unit->GetOddDilPorSkABlokMapy());
    EXPECT_EQ(unit->GetOddDilPorSkABlokMapy()->PocetPrvku(), 0);
    EXPECT_EQ(unit->GetTransforDleMajiteleMN(), unit->GetTransforDleMajiteleMN());
    EXPECT_EQ(unit->GetTransforDleMajiteleMN()->PocetPrvku(), 0);
    EXPECT_EQ(unit->GetTransforDleMajiteleMN()->ClassName(), "TTransforDleMajiteleMN");
    EXPECT_EQ(unit->IndexOf(unit->GetTransforDleMajiteleMN()), -1);
    EXPECT_EQ(unit->IndexOf(unit->GetOddDilPorSkABlokMapy()), -1);

    // The LHC: made on first read as a child; writing stores the reference only.
    TLHC* lhc = unit->GetLHC();
    EXPECT_EQ(unit->GetLHC(), lhc);
    EXPECT_GE(unit->IndexOf(lhc), 0);
    std::unique_ptr<TLHC, test::UnitDeleter> other(new TLHC());
    unit->SetLHC(other.get());
    EXPECT_EQ(unit->GetLHC(), other.get());
    // SetLHC does not adopt the element: other stays outside the unit's children.
    EXPECT_LT(unit->IndexOf(other.get()), 0);
    // Restores the unit's own LHC. other is destroyed before the unit, so the unit must not be
    // left pointing at it.
    unit->SetLHC(lhc);
}

TEST(LesniCelek, CodeListsAreTheUnitsOwn)
{
    test::UnitFixture fx(false);
    auto unit = fx.unit();
    TOwnerEntity* manager = unit->Ciselnik();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(unit->Ciselnik(), manager);
    // The unit's Ciselnik and EnsureManager give the same manager object.
    EXPECT_EQ(manager, &codelists::EnsureManager(*unit));
    EXPECT_EQ(&unit->PoznNmdDto(), &unit->PoznNmdDto());
    // The inherited published entry answers through the override.
    const int own = unit->classInfo().indexOfProp("Ciselnik");
    EXPECT_GE(own, 0);
    EXPECT_EQ(own, TObecnyLesniPrvek::staticClassInfo().indexOfProp("Ciselnik"));
    EXPECT_EQ(unit->classInfo().indexOfProp("SeznamExportStandard"),
        TObecnyLesniPrvek::staticClassInfo().indexOfProp("SeznamExportStandard"));
}

TEST(LesniCelek, FoldersFollowTheModuleOnceItExists)
{
    test::UnitFixture fx;
    test::RecorderNotifier rec;
    // DATA=PATH= points the data set at the fixture's ZDROJ folder.
    fx.writeKel("[DATABASE]\r\nDATA=PATH=" + fx.zdroj() + "\r\n");
    auto unit = fx.unit();
    unit->NastavDruhZdroje(5);
    // With kind 5 the TBSepMaj path is empty.
    EXPECT_EQ(unit->GetAdresarTabulky_TBSepMaj(), "");
    unit->NastavDruhZdroje(2);
    // With kind 2 the module is made here; the checks below show it can write and is the same
    // object on every call.
    unit->Ovr98();
    EXPECT_FALSE(unit->Ovr98().isReadOnly());
    EXPECT_EQ(&unit->Ovr98(), &unit->Ovr98());
    EXPECT_EQ(unit->JakBylNacten, "Pim98-Paradox");
    EXPECT_EQ(unit->GetZdrojNazev(), fx.zdroj());
    // The RUR folder sits beside ZDROJ under the program folder.
    EXPECT_EQ(unit->GetRURNazev(), paths::fromNative(fx.root / "RUR"));
    EXPECT_EQ(unit->GetAdresarTabulky_TBSepMaj(), fx.zdroj() + "/TBSepMaj.DB");

    // Any kind but 2 gets a module that writes nothing.
    auto reader = fx.unit();
    reader->NastavDruhZdroje(0);
    // Kind 0 gets a read-only module.
    EXPECT_TRUE(reader->Ovr98().isReadOnly());
}

TEST(LesniCelek, IshulFolderOfTheZurStandard)
{
    test::UnitFixture fx(false);
    auto unit = fx.unit();
    unit->AdresarStandardu = "D:\\STD";
    // Only a file named exactly ZUR.INI gives ISHULLCR; lower-case zur.ini or any other name gives
    // ISHUL. Either slash style in the ini path gives a backslashed folder under AdresarStandardu.
    for (const auto& [ini, expected] : std::vector<std::pair<std::string, std::string>>{
             {"D:\\STD\\ZUR.INI", "D:\\STD\\ISHULLCR"},
             {"D:/STD/ZUR.INI", "D:\\STD\\ISHULLCR"},
             {"D:\\STD\\zur.ini", "D:\\STD\\ISHUL"},
             {"D:\\STD\\LHP.INI", "D:\\STD\\ISHUL"}}) {
        unit->AdrStandardIniFile = ini;
        EXPECT_EQ(unit->GetAdresarIshulu(), expected) << ini;
    }
}

namespace {

// The texts posted for the protocol window (framework message 8) since the last call.
struct ProtocolTexts {
    test::DequePump pump;
    // Installs a hook, drains the pending window messages, and keeps the text of each ProtocolText
    // message. It releases every framework message it takes, text or not.
    std::vector<std::string> take()
    {
        std::vector<std::string> texts;
        pump.setHook([&texts](WindowMessage& window) {
            auto* queued = window.payload.get<QueuedFrameworkMessage>();
            TNebixMessage* message = queued ? queued->take() : nullptr;
            // A window message without a queued framework message is skipped.
            if (!message) return;
            if (auto* text = as<TNebixTextMessage>(message); text && message->Message == msg::ProtocolText)
                texts.push_back(text->Text);
            releaseFrameworkMessage(message);
        });
        pump.processPending();
        // The hook writes to a local vector through a reference, so it is removed before the
        // vector goes out of scope.
        pump.setHook(nullptr);
        return texts;
    }
};

} // namespace

// What a list lacks goes once to the protocol, never into a box: reading every property of the unit (the property
// window does) stops nobody.
TEST(LesniCelekSeznamy, ReadOnlyForParadoxUnitsAndFromTheirFile)
{
    test::UnitFixture fx(false);
    test::RecorderNotifier rec;
    ProtocolTexts protocol;
    // The file has PP and JP sections and no CPP section, which the CPP check below relies on.
    const auto ini = fx.dir.writeFile("std/lhp.ini",
        "[PolozkyStandarduPP_FST]\r\n1=ODD=1\r\n2=DIL=2\r\n[PolozkyStandarduJP_FST]\r\n1=JP=ANO\r\n");
    auto unit = fx.unit();
    unit->AdrStandardIniFile = paths::fromNative(ini);

    unit->JakBylNacten = "LHP160";
    // A unit not loaded from Paradox gets no lists. The three reads add a single protocol text
    // between them.
    EXPECT_EQ(unit->GetSeznamStandardPP_FST(), nullptr);
    EXPECT_EQ(unit->GetSeznamStandardBZL_FST(), nullptr);
    EXPECT_EQ(unit->GetSeznamStandardJP_FST(), nullptr);
    EXPECT_EQ(protocol.take(), (std::vector<std::string>{std::string("Nevím jak byl načten lesní celek."_cz)}));

    unit->JakBylNacten = "Pim98-Paradox";
    auto* pp = unit->GetSeznamStandardPP_FST();
    ASSERT_NE(pp, nullptr);
    EXPECT_EQ(unit->GetSeznamStandardPP_FST(), pp);
    EXPECT_EQ(pp->GetName(), "SeznamStandardPP_FST");
    // The list is made once, named after itself, and kept as a child of the unit.
    EXPECT_GE(unit->IndexOf(pp), 0);
    ASSERT_NE(pp->GetStringListElement(), nullptr);
    // The list's values come from the file's PolozkyStandarduPP_FST section.
    EXPECT_EQ(pp->GetStringListElement()->GetValueByName("DIL"), "2");
    EXPECT_TRUE(protocol.take().empty());

    // A section the file lacks: said once, with the file's name, however often the list is read.
    auto* cpp = unit->GetSeznamStandardCPP_FST();
    ASSERT_NE(cpp, nullptr);
    EXPECT_EQ(cpp->GetStringListElement(), nullptr);
    EXPECT_EQ(unit->GetSeznamStandardCPP_FST(), cpp);
    EXPECT_EQ(protocol.take(), (std::vector<std::string>{std::string("Chybí soubor \""_cz) + paths::fromNative(ini) +
                                                          std::string("\" nebo v něm sekce \"PolozkyStandarduCPP_FST\"."_cz)}));

    // No file named (only a script names one): nothing read, and no missing file of an empty name reported.
    test::UnitFixture other(false);
    auto unnamed = other.unit();
    unnamed->JakBylNacten = "Pim98-Paradox";
    auto* bzl = unnamed->GetSeznamStandardBZL_FST();
    ASSERT_NE(bzl, nullptr);
    EXPECT_EQ(bzl->GetStringListElement(), nullptr);
    EXPECT_TRUE(protocol.take().empty());
    EXPECT_TRUE(rec.messages().empty());
}

TEST(LesniCelekSeznamy, ExportListFileByPrecedence)
{
    constexpr const char* kSection = "[PolozkyStandardu_ExportDoStandardu]\r\n1=ZDROJ=";
    struct Case {
        const char* label;
        bool univExp;
        std::string iniFile; // relative to the test folder; "" none
        std::string expectedSource;
        bool upperCased;
    };
    const Case cases[] = {
        {"UnivExp.ini beside the program", true, "std/zur.ini", "univ", false},
        {"a ZUR.INI in lower case", false, "std/zur.ini", "zur", true},
        {"RUR.INI of the data set", false, "std/lhp.ini", "rur", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        test::UnitFixture fx;
        test::RecorderNotifier rec;
        fx.writeKel("[DATABASE]\r\nDATA=PATH=" + fx.zdroj() + "\r\n");
        if (c.univExp) fx.dir.writeFile("lhp/UnivExp.ini", std::string(kSection) + "univ\r\n");
        fx.dir.writeFile("std/zur.ini", std::string(kSection) + "zur\r\n");
        fx.dir.writeFile("std/lhp.ini", std::string(kSection) + "lhp\r\n");
        {
            // The block ends the IniFile before the unit reads RUR.INI.
            IniFile rur(paths::fromNative(fx.root / "RUR" / "RUR.INI"));
            rur.writeString("PolozkyStandardu_ExportDoStandardu", "1", "ZDROJ=rur");
        }
        auto unit = fx.unit();
        // Kind 2 and its module give the unit the RUR folder where RUR.INI is looked for.
        unit->NastavDruhZdroje(2);
        unit->Ovr98();
        // The lower-case path under an upper-case folder name so that upper-casing still resolves.
        const std::string ini = paths::fromNative(fx.dir.path()) + "\\" + c.iniFile;
        unit->AdrStandardIniFile = ini;
        auto* list = codelists::seznamExportStandardOf(*unit);
        ASSERT_NE(list, nullptr);
        ASSERT_NE(list->GetStringListElement(), nullptr) << ::testing::PrintToString(rec.messages());
        EXPECT_EQ(list->GetStringListElement()->GetValueByName("ZDROJ"), c.expectedSource);
        // Only the UnivExp case leaves AdrStandardIniFile as it was set.
        EXPECT_EQ(unit->AdrStandardIniFile, c.upperCased ? text::toUpper(ini) : ini);
        EXPECT_EQ(unit->SeznamExportStandard(), list);
    }
}

TEST(LesniCelek, CodeListContainerIsMadeOnceAsAChild)
{
    test::UnitFixture fx;
    test::RecorderNotifier rec;
    auto unit = fx.unit();
    // The code-list container is made once, named CiselNebix, and kept as a child of the unit.
    TOwnerEntity* nebix = unit->ciselNebixOwnEnt();
    ASSERT_NE(nebix, nullptr);
    EXPECT_EQ(nebix->GetName(), "CiselNebix");
    EXPECT_EQ(unit->CiselNebix(), nebix);
    EXPECT_GE(unit->IndexOf(nebix), 0);
    // Elements below the unit reach it through their owners.
    EXPECT_EQ(unit->GetLHC()->ciselNebixOwnEnt(), nebix);
}
