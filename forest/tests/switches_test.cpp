/*
 * Checks three things: that the forest classes register in a fixed order by ID, that global
 * registration runs once and finds classes by name in any case, and how the forest switches start
 * out and read the general parameters of RUR.INI. Each INI case is written to a fresh temporary
 * directory and loaded into switches held by a scope object.
 */
#include <gtest/gtest.h>

#include "forest/LesniPrvky.h"
#include "forest/Prepinace.h"
#include "framework/E_Class.h"
#include "platform/ini.h"
#include "testsupport/temp_dir.h"

using namespace lhp;

namespace {

TEST(Registration, ClassesInOrderOnce)
{
    // A local registry, so the expected count and order do not depend on what other tests put in
    // the global one.
    TNebixClasses registry;
    registerForestClasses(registry);
    const std::vector<std::string> expected{"TEtaz",        "TDrevina",  "TDrevinaMN",    "TPoskozeni",
                                            "TZalesneniMN", "TZalesneni", "TPorostniSkupinaMoje", "TZvlSt",
                                            "TKategorie1",  "TDilecMoje", "TPorostMoje",   "TOddeleniMoje",
                                            "TLHCMoje",     "TBezlesi",  "TJinyPozemek",  "TOstatni",
                                            "TRadekLHEvidence", "TRadekLHEvidenceMN", "TRadekRozhodnuti",
                                            "TRadekRozhodnutiMN", "TOddDilPorSkABlokMapy", "TOddDilPorSkABlokMapyMN",
                                            "TObdelniky", "TObdelnikyMN", "TpolozkaSeznamuCelkuMN",
                                            "TpolozkaSeznamuCelku", "TAdresarRastru", "TAdresarRastruMN",
                                            "TKolonkaDotazu", "TKolonkaDotazuMN"};
    ASSERT_EQ(registry.Count(), 30);
    // Each class's ID indexes the expected names, so the check follows IDs rather than the
    // registry's storage order.
    for (int i = 0; i < registry.Count(); ++i) {
        auto* e = static_cast<TNebixClass*>(registry.GetElement(i));
        EXPECT_EQ(e->ElementClassName(), expected[static_cast<std::size_t>(e->ID)]);
    }
    // The bark-beetle months live only inside a work-record set.
    EXPECT_EQ(registry.FindClass("TMesicKurovceMN"), nullptr);
    registerForestClasses();
    const int global = E_Class::GlobalRegistry().Count();
    // A second global registration must leave the count unchanged.
    registerForestClasses();
    EXPECT_EQ(E_Class::GlobalRegistry().Count(), global);
}

TEST(Registration, CreatesByNameInAnyCaseAndFailsForOthers)
{
    registerForestClasses();
    // A lower-case name finds TPorostMoje. TPorost is not registered, so Find returns null and Get
    // throws.
    const ClassInfo* cls = E_Class::GetElementClass("tporostmoje");
    ASSERT_EQ(cls, &TPorostMoje::staticClassInfo());
    TPersistent* made = cls->create();
    EXPECT_NE(as<TPorostMoje>(made), nullptr);
    destroy(as<TElement>(made));
    EXPECT_EQ(E_Class::FindElementClass("TPorost"), nullptr);
    EXPECT_ANY_THROW(E_Class::GetElementClass("TPorost"));
}

TEST(Switches, FreshValuesAndRurIni)
{
    forest::ScopedForestSwitches scope;
    EXPECT_EQ(forest::switches().KatastrMode, "dleDat");
    EXPECT_TRUE(forest::switches().PocitatHSdleZODAraPostaru);

    struct Case {
        const char* ini;
        bool pocitatHS;
        bool probirky;
        const char* katastr;
    };
    // Blanks inside a yes value are ignored, so " a n o " reads true. "ne" turns the HS switch
    // off, "Ano" turns probirky on, and the katastr mode is copied as written. Unrecognised values
    // such as the garbage and "jo" read false, and an empty file keeps the defaults.
    const Case cases[] = {
        {"[ObecneParametry]\r\nPocitatHSdleZODAraPostaru= a n o \r\n", true, false, "dleDat"},
        {"[ObecneParametry]\r\nPocitatHSdleZODAraPostaru=ne\r\nprobirky_Z_Tabulky=Ano\r\n", false, true, "dleDat"},
        {"[ObecneParametry]\r\nKatastr6mist9Mist=6mist\r\n", true, false, "6mist"},
        {"[ObecneParametry]\r\nPocitatHSdleZODAraPostaru=\x01\x02garbage\r\nprobirky_Z_Tabulky=jo\r\n", false, false,
         "dleDat"},
        {"", true, false, "dleDat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        test::TempDir dir;
        const auto path = dir.writeFile("RUR.INI", c.ini);
        IniFile ini(path.string());
        forest::switches().loadFromRurIni(ini);
        EXPECT_EQ(forest::switches().PocitatHSdleZODAraPostaru, c.pocitatHS);
        EXPECT_EQ(forest::switches().probirky_Z_Tabulky, c.probirky);
        EXPECT_EQ(forest::switches().KatastrMode, c.katastr);
        // Switches no case names must keep their defaults.
        EXPECT_TRUE(forest::switches().DoplnovatKtgZvlOchrZeSamostTabulek);
        EXPECT_FALSE(forest::switches().CelOddZahrn);
    }
}

} // namespace
