// The stand group's texts joined into one, and the pick lists moved between text sets and item lists, stored in
// a folder and read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codelists_model/CodeListSets.h"
#include "platform/cz.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/temp_dir.h"
#include "ui/TextySkupiny.h"

using namespace lhp;
using namespace lhp::literals;

namespace texty_skupiny_tests {

TEST(dialogs_texty, TheThreeTextsJoinIntoTheGroupText)
{
    struct Case {
        const char* pozn;
        const char* nmd;
        const char* dto;
        const char* joined;
    };
    const Case cases[] = {
        {"Pozn", "", "", "Pozn"},
        {"  Pozn  ", "", "", "  Pozn  "},            // the note alone stays as typed
        {"  Pozn  ", "duvod", "", "Pozn NMD:duvod"},  // blanks around the note go before a reason
        {"Pozn", "", "tezba", "Pozn DTO:tezba"},
        {"Pozn ", "n ", "d", "Pozn NMD:n DTO:d"},
        {"", "n", "", " NMD:n"},
        {"", "", "", ""},
        {"\tPozn", "n", "", "\tPozn NMD:n"},          // only blanks are trimmed
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpojTextySkupiny(c.pozn, c.nmd, c.dto), c.joined) << c.pozn << "|" << c.nmd << "|" << c.dto;
}

TEST(dialogs_texty, PickListsGoFromItemsToTheSetsAndBackThroughTheFolder)
{
    test::RecorderNotifier notes;
    test::TempDir dir;
    const std::vector<std::string> items{std::string("Mýtní úmyslná"_cz), "", "B", "B"};
    {
        codelists::TPoznNmdDto texty;
        texty.LoadFromFolder(dir.path().string());
        ASSERT_NE(texty.Poznamky(), nullptr);
        texty.Poznamky()->NovyPrvekVzdy("x");  // replaced, not kept
        ZCombaDoMnoziny(items, *texty.Poznamky(), "VybTxt");
        ZCombaDoMnoziny({"n"}, *texty.Nmd(), "VybTxt");
        EXPECT_EQ(ZMnozinyDoComba(*texty.Poznamky(), "VybTxt"), items);
        texty.SaveToFolder(dir.path().string());
    }
    codelists::TPoznNmdDto znovu;
    znovu.LoadFromFolder(dir.path().string());
    ASSERT_NE(znovu.Poznamky(), nullptr);
    EXPECT_EQ(ZMnozinyDoComba(*znovu.Poznamky(), "VybTxt"), items);
    EXPECT_EQ(ZMnozinyDoComba(*znovu.Nmd(), "VybTxt"), std::vector<std::string>{"n"});
    EXPECT_TRUE(ZMnozinyDoComba(*znovu.Dto(), "VybTxt").empty());
    EXPECT_TRUE(notes.messages().empty());
}

} // namespace texty_skupiny_tests
