// Lists read from an INI section, and the numbering limits of non-forest land: the settings file, the
// classification of designations and what a damaged file or an unwritable one does.
#include "codelists_model/Context.h"
#include "codelists_model/LesniSeznam.h"
#include "forest_testsupport/test_elements.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>

namespace lhp::codelists::test {

using namespace lhp::literals;

class IniListsAndLimits : public ::testing::Test {
protected:
    // Points the program and Windows folders into the temporary folder, so settings files are read
    // and written there. TearDown restores the settings for the next test.
    void SetUp() override
    {
        paths::setProgramDir(dir.makeDir("program"));
        paths::setWindowsDir(dir.makeDir("windows"));
    }
    void TearDown() override { paths::resetSettings(); }

    // ListFromIniSection answers through its pointer argument. The wrapper goes into a unique_ptr,
    // so each test frees it.
    std::unique_ptr<TLesniStringListElement> listOf(const std::string& file, const std::string& section)
    {
        TLesniStringListElement* wrapper = nullptr;
        Lesrecur::ListFromIniSection(wrapper, file, section);
        return std::unique_ptr<TLesniStringListElement>(wrapper);
    }

    lhp::test::TempDir dir;
    CodeListContext context;
    ScopedCodeListContext useContext{context};
    lhp::test::RecorderNotifier notifier;
};

TEST_F(IniListsAndLimits, ASectionBecomesAListThatAnswersWhetherAnItemIsListedWithAno)
{
    // Of the four entries, "3=" has an empty value and is not taken into the list, which leaves
    // three items.
    const auto ini = dir.writeFile("program/export.ini", "[Pole]\r\n1=ODD=ANO\r\n2=PSK\r\n3=\r\n4=DIL=ano\r\n");
    auto list = listOf(ini.string(), "Pole");
    ASSERT_NE(list->GetStringListElement(), nullptr);
    EXPECT_EQ(list->Count(), 1); // the list is the wrapper's child
    EXPECT_EQ(list->GetStringListElement()->Count(), 3);

    struct Case {
        const char* item;
        bool listed, withAno;
        const char* afterwards;
    };
    // Items are looked up in upper case, and AktualniPolozka is left upper-cased. Only "=ANO" in
    // capitals counts as with ANO, so "DIL=ano" is listed but without it.
    for (const Case& c : {Case{"odd", true, true, "ODD"}, Case{"psk", true, false, "PSK"},
             Case{"DIL", true, false, "DIL"}, Case{"xyz", false, false, "XYZ"}, Case{"", false, false, ""}}) {
        SCOPED_TRACE(c.item);
        list->AktualniPolozka = c.item;
        EXPECT_EQ(list->GetAktualniJeVSeznamu(), c.listed);
        EXPECT_EQ(list->GetAktualniJeVSeznamuAMaAno(), c.withAno);
        EXPECT_EQ(list->AktualniPolozka, c.afterwards);
    }
    EXPECT_TRUE(notifier.messages().empty());
}

TEST_F(IniListsAndLimits, AMissingFileOrSectionIsReportedAndLeavesAWrapperWithoutAList)
{
    const auto ini = dir.writeFile("program/export.ini", "[Pole]\r\n1=ODD=ANO\r\n[Prazdna]\r\n");
    const auto missing = (dir.path() / "program" / "nic.ini").string();
    // A missing file, a missing section and an empty section are each reported with the same
    // message and leave the wrapper without a list.
    for (const auto& [file, section] : {std::pair{missing, std::string("Pole")}, std::pair{ini.string(), std::string("Jina")},
             std::pair{ini.string(), std::string("Prazdna")}}) {
        // The messages are cleared before each case, so each case must report exactly once.
        notifier.clear();
        auto list = listOf(file, section);
        EXPECT_EQ(list->GetStringListElement(), nullptr);
        list->AktualniPolozka = "ODD";
        EXPECT_FALSE(list->GetAktualniJeVSeznamu());
        EXPECT_FALSE(list->GetAktualniJeVSeznamuAMaAno());
        EXPECT_EQ(notifier.messages(), std::vector<std::string>{std::string("Chybí soubor \""_cz) + file
                                           + std::string("\" nebo v něm sekce \""_cz) + section + "\"."});
    }
}

TEST_F(IniListsAndLimits, AnIniFileOfBinaryBytesGivesDefinedAnswers)
{
    const char raw[] = "\x00\xFF[Pole]\x01\r\n\x02=\x80=\x81\r\nk=\x00v\r\n[Pole\r\n=\r\n";
    // The length is given explicitly, so the embedded NUL bytes stay in the file. Only the closing
    // NUL is dropped.
    const auto ini = dir.writeFile("program/bin.ini", std::string(raw, sizeof raw - 1));
    EXPECT_NO_THROW({
        auto list = listOf(ini.string(), "Pole");
        list->AktualniPolozka = "\x80";
        (void)list->GetAktualniJeVSeznamu();
        (void)list->GetAktualniJeVSeznamuAMaAno();
    });
}

TEST_F(IniListsAndLimits, TheExchangeStandardListOfAnElementIsTheWrapperItFinds)
{
    lhp::test::TestUnit unit;
    auto* stand = new lhp::test::TTestPrvek;
    unit.NextElement(stand);
    // Before a wrapper of that name is in the unit, nothing is found.
    EXPECT_EQ(seznamExportStandardOf(*stand), nullptr);
    auto* wrapper = new TLesniStringListElement;
    wrapper->SetName("SeznamExportStandard");
    unit.NextElement(wrapper);
    EXPECT_EQ(seznamExportStandardOf(*stand), wrapper);
    EXPECT_EQ(seznamExportStandardOf(unit), wrapper);
}

TEST_F(IniListsAndLimits, DesignationsAreClassifiedByTheLimitsRead)
{
    // The limits stay 0 until ReadLowerBounds is called.
    EXPECT_EQ(context.limits().bezlesi, 0);
    Sp_oznbz::ReadLowerBounds(); // no settings file: the defaults
    struct Case {
        const char* text;
        bool bezlesi, jine, ostatni;
    };
    // With the defaults, 150 is at least the first limit but under 500, and 900 starts the last
    // class. One leading blank is accepted. A trailing blank, a tab, a sign, a letter or a value
    // too large for 32 bits rejects the text from every class.
    const Case cases[] = {{"150", true, false, false}, {"500", false, true, false}, {"899", false, true, false},
        {"900", false, false, true}, {"99", false, false, false}, {"12a", false, false, false},
        {"1 2", false, false, false}, {"", false, false, false}, {" 150", true, false, false},
        {"150 ", false, false, false}, {"99999999999", false, false, false}, {"-150", false, false, false},
        {"\t150", false, false, false}, {"2147483647", false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("[") + c.text + "]");
        EXPECT_EQ(Sp_oznbz::IsBezlesiNumber(c.text), c.bezlesi);
        EXPECT_EQ(Sp_oznbz::IsJinyPozemekNumber(c.text), c.jine);
        EXPECT_EQ(Sp_oznbz::IsOstatniNumber(c.text), c.ostatni);
    }
}

TEST_F(IniListsAndLimits, LimitsWrittenToTheSettingsFileAreReadBack)
{
    context.limits() = {200, 600, 950};
    Sp_oznbz::WriteLowerBounds();
    context.limits() = {};
    Sp_oznbz::ReadLowerBounds();
    EXPECT_EQ(context.limits().bezlesi, 200);
    EXPECT_EQ(context.limits().jine, 600);
    EXPECT_EQ(context.limits().ostatni, 950);
    // With the second limit raised to 600, 550 now falls under the first class.
    EXPECT_TRUE(Sp_oznbz::IsBezlesiNumber("550"));
    const std::string file = lhp::test::TempDir::readFile(dir.path() / "windows" / "DIZARARU.INI");
    EXPECT_NE(file.find("SpodniMezJine=600"), std::string::npos);

    // A damaged value falls back to its default; the others stay.
    dir.writeFile("windows/DIZARARU.INI", "[Global]\r\nSpodniMezBezlesi=abc\r\nSpodniMezJine=\xFF\r\nSpodniMezOstatni=950\r\n");
    Sp_oznbz::ReadLowerBounds();
    EXPECT_EQ(context.limits().bezlesi, 100);
    EXPECT_EQ(context.limits().jine, 500);
    EXPECT_EQ(context.limits().ostatni, 950);
}

TEST_F(IniListsAndLimits, ASettingsFileThatCannotBeWrittenRaisesItsError)
{
    // The Windows folder is pointed at a folder that is never created, so the settings file cannot
    // be made.
    paths::setWindowsDir(dir.path() / "chybi");
    context.limits() = {200, 600, 950};
    EXPECT_THROW(Sp_oznbz::WriteLowerBounds(), EFCreateError);
}

TEST_F(IniListsAndLimits, TheDialogsTextsConvertOnlyWhenWhole)
{
    EXPECT_EQ(Sp_oznbz::LimitFromText("250"), 250);
    EXPECT_EQ(Sp_oznbz::LimitFromText(" 250"), 250);
    // These texts are rejected: letters, an empty text, an inner or trailing blank, and a number
    // too large for 32 bits. The leading blank accepted above is the only allowed deviation.
    for (const char* bad : {"abc", "", "25 0", "250 ", "99999999999"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Sp_oznbz::LimitFromText(bad), EFrameworkError);
    }
}

} // namespace lhp::codelists::test
