// The version record reader over injected records, and the program's own record.
#include "platform/cz.h"
#include "platform/version.h"

#include <gtest/gtest.h>

using namespace lhp::literals;

namespace lhp {
namespace {

class InjectedRecords : public VersionRecordSource {
public:
    std::map<std::string, std::optional<VersionRecord>> records;  // nullopt: the record fails to load
    InjectedRecords() { setVersionRecordSource(this); }
    ~InjectedRecords() override { setVersionRecordSource(nullptr); }
    uint32_t infoSize(const std::string& name) override { return records.count(name) ? 100 : 0; }
    bool load(const std::string& name, VersionRecord& record) override
    {
        const auto& r = records.at(name);
        if (r) record = *r;
        return r.has_value();
    }
};

VersionRecord goodRecord()
{
    const uint16_t numbers[4] = {2, 11, 3, 4567};
    VersionRecord r;
    r.fixedInfo = makeFixedInfo(numbers, 0x3F, 0x2);
    r.translation = std::string("\x05\x04\xE2\x04", 4);
    r.strings["\\StringFileInfo\\040504E2\\CompanyName"] = "";
    r.strings["\\StringFileInfo\\040504E2\\ProductName"] = "PIM 2011";
    r.strings["\\StringFileInfo\\040904E4\\InternalName"] = "other language";
    return r;
}

TEST(file_version, RecordsAndTheirErrors)
{
    InjectedRecords source;
    source.records["good"] = goodRecord();
    source.records["unloadable"] = std::nullopt;
    VersionRecord shortFixed = goodRecord();
    shortFixed.fixedInfo->resize(48);
    source.records["short"] = shortFixed;
    VersionRecord noFixed = goodRecord();
    noFixed.fixedInfo.reset();
    source.records["nofixed"] = noFixed;
    VersionRecord noLanguage = goodRecord();
    noLanguage.translation = std::string("\x05\x04", 2);
    source.records["nolanguage"] = noLanguage;

    const std::pair<const char*, const char*> errors[] = {
        {"absent", "InfoSize=0"},          {"unloadable", "No FileVersionInfo"}, {"nofixed", "No FixedInfo"},
        {"short", "Bad size of FixedInfo"}, {"nolanguage", "No Language Info"},   {"good", ""},
    };
    for (const auto& [name, error] : errors) {
        TFileVersion v;
        v.setFileName(name);
        EXPECT_EQ(v.error(), error) << name;
        EXPECT_EQ(v.fileName(), name);
        if (*error) {
            EXPECT_EQ(v.majorVersion() + v.build() + v.fileFlags(), 0u) << name;
            EXPECT_EQ(v.productName(), "") << name;
            EXPECT_EQ(v.language(), "") << name;
        }
    }

    TFileVersion v;
    EXPECT_EQ(v.error(), "Empty FileName");
    v.setFileName("good");
    EXPECT_EQ(v.majorVersion(), 2);
    EXPECT_EQ(v.minorVersion(), 11);
    EXPECT_EQ(v.release(), 3);
    EXPECT_EQ(v.build(), 4567);
    EXPECT_EQ(v.fileFlagsMask(), 0x3Fu);
    EXPECT_EQ(v.fileFlags(), 0x2u);
    EXPECT_EQ(v.productName(), "PIM 2011");
    EXPECT_EQ(v.companyName(), "No CompanyName");  // an entry with an empty value
    EXPECT_EQ(v.internalName(), "");               // only under another language
    EXPECT_EQ(v.infoString("Missing"), "");
    EXPECT_EQ(v.language(), std::string("Čeština"_cz));
}

TEST(file_version, TheProgramsOwnRecord)
{
    TFileVersion v;
    v.setFileName(TFileVersion::programFileName());
    ASSERT_EQ(v.error(), "");
    EXPECT_EQ(v.fileVersion(), std::to_string(v.majorVersion()) + "." + std::to_string(v.minorVersion()) + "." +
                                   std::to_string(v.release()) + "." + std::to_string(v.build()));
    EXPECT_EQ(v.language(), std::string("Čeština"_cz));
    EXPECT_EQ(v.productName(), "PIM 2011");
    EXPECT_EQ(v.internalName(), "lhp");
}

} // namespace
} // namespace lhp
