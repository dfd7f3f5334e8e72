// Damaged text sources read to their end without a crash or a hang and without a file written: each gives a clear
// message, a refusal the caller reports, or an empty or short reader.
#include "codelists_model/CodeListSets.h"
#include "codelists_model/Context.h"
#include "codelists_model/Register.h"
#include "datasources_text/Bajty.h"
#include "datasources_text/ImportStandardu.h"
#include "datasources_text/Standard.h"
#include "datasources_text/UnivStareLHP.h"
#include "forest/LesniPrvky.h"
#include "forest_base/ELesObec.h"
#include "lhp160_records.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "testsupport/recorder_notifier.h"

#include <gtest/gtest.h>

using namespace lhp;
using namespace lhp::datasources;
using namespace lhp::literals;

TEST(TextSourcesBadInput, DataFilesEndInARefusalOrAShortReader)
{
    std::string binary;
    for (int i = 0; i < 70000; ++i) binary += static_cast<char>((i * 131 + 7) % 256);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"one 10 MB line", std::string(10 * 1024 * 1024, 'x')},
        {"separators only", std::string(5000, ';')},
        {"separators on every line", ";\r\n;\r\n;\r\n;\r\n;\r\n"},
        {"binary bytes", binary},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::RecorderNotifier rec;
        ScopedBytes files({{"PP.FST", c.bytes}});
        try {
            TPrenasecZeStandarduData reader("PP.FST");
            int rows = 0;
            for (reader.NactiRadek(); !reader.GetKonec() && rows < 1000000; reader.NactiRadek()) ++rows;
            EXPECT_TRUE(reader.GetKonec());
            EXPECT_LE(static_cast<size_t>(rows), c.bytes.size());
        } catch (const EFrameworkError& e) {
            // A header without its second line: a range error naming the file.
            EXPECT_NE(e.message().find("PP.FST"), std::string::npos) << e.message();
        }
    }
}

TEST(TextSourcesBadInput, ACodeListWithoutColumnsAndAShortDescriptionFile)
{
    codelists::CodeListContext context;
    codelists::ScopedCodeListContext scope{context};
    registerForestBaseClasses();
    registerForestClasses();
    codelists::registerCodeListClasses();
    {
        // N 0: the rows have no column to fill; at most an element per row, without values.
        test::RecorderNotifier rec;
        ScopedBytes files({{"Cis_052.FST", std::string("Cis_052\r\n0\r\n;\r\n2\r\n1;x\r\n2;y\r\n")}});
        std::unique_ptr<codelists::TKodPopisMN, void (*)(codelists::TKodPopisMN*)> set(
            new codelists::TKodPopisMN(), [](codelists::TKodPopisMN* s) { destroy(s); });
        NactiCiselnikZeStandardu("Cis_052.FST", *set);
        EXPECT_LE(set->PocetPrvku(), 2);
    }
    {
        // A description file one byte short of a record: its text is missing, the records are read.
        test::RecorderNotifier rec;
        ScopedBytes files({{"d/7.03V", test::radky({test::drevinaLHP160("  7", "A", "112", "005", "1", "SM ")})},
                           {"d/703.tlh", std::string(800, ' ')}});
        TUnivStareLHP r;
        r.FileName = "d/7.03V";
        r.Open();
        int records = 0;
        for (; !r.Eof() && records < 10; r.Next()) ++records;
        EXPECT_EQ(records, 1);
        EXPECT_EQ(rec.messages(), std::vector<std::string>{std::string("Nešel načíst popis file"_cz)});
    }
}
