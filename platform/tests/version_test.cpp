// The version record stand-in: the program's compiled-in version, other files without a record.
#include "platform/version.h"

#include <gtest/gtest.h>

namespace {

using lhp::TFileVersion;

TEST(TFileVersion, ProgramFileCarriesTheProjectVersion)
{
    TFileVersion v;
    EXPECT_EQ(v.error(), "Empty FileName");
    EXPECT_EQ(v.fileVersion(), "");

    v.setFileName(TFileVersion::programFileName());
    EXPECT_EQ(v.error(), "");
    const std::string want = std::to_string(v.majorVersion()) + "." + std::to_string(v.minorVersion()) + "."
        + std::to_string(v.release()) + "." + std::to_string(v.build());
    EXPECT_EQ(v.fileVersion(), want);
    EXPECT_NE(v.fileVersion(), "0.0.0.0");
}

TEST(TFileVersion, OtherFilesHaveNoRecord)
{
    TFileVersion v;
    v.setFileName("C:\\WINDOWS\\notepad.exe");
    EXPECT_EQ(v.error(), "InfoSize=0");
    EXPECT_EQ(v.fileName(), "C:\\WINDOWS\\notepad.exe");
    EXPECT_EQ(v.majorVersion(), 0);
    EXPECT_EQ(v.fileVersion(), "");
}

TEST(TFileVersion, TestsInjectAVersion)
{
    {
        lhp::ScopedProgramVersion injected("14.0.1.0");
        TFileVersion v;
        v.setFileName(TFileVersion::programFileName());
        EXPECT_EQ(v.fileVersion(), "14.0.1.0");
        EXPECT_EQ(v.majorVersion(), 14);
        EXPECT_EQ(v.release(), 1);
        {
            lhp::ScopedProgramVersion nested("x.70000");
            v.setFileName(TFileVersion::programFileName());
            EXPECT_EQ(v.fileVersion(), "x.70000");
            EXPECT_EQ(v.majorVersion(), 0);
            EXPECT_EQ(v.minorVersion(), 0);
        }
        v.setFileName(TFileVersion::programFileName());
        EXPECT_EQ(v.fileVersion(), "14.0.1.0");
    }
    TFileVersion v;
    v.setFileName(TFileVersion::programFileName());
    EXPECT_NE(v.fileVersion(), "14.0.1.0");
}

} // namespace
