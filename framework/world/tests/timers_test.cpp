// Tick and time elements on the manual clock, colour palettes, the memory element.
#include <gtest/gtest.h>

#include <memory>

#include "framework/MemoryStatus.h"
#include "framework/Palette.h"
#include "framework/Timers.h"
#include "testsupport/manual_clock.h"

namespace lhp {
namespace {

TEST(TickElement, AlarmsOncePerIntervalAndKeepsGoingAfterFiftyDays)
{
    test::ManualClock clock(0.0, 1000);
    auto tick = std::make_unique<TTickElement>();
    // With an interval of 200 and steps of 50, the first alarm comes at 250, because 200 is not
    // yet past 0 + 200. The next comes only after 450, at 500.
    tick->Interval = 200;
    tick->Reset();
    std::string pattern;
    for (int i = 0; i < 10; ++i) {
        clock.advanceMillis(50);
        pattern += tick->Alarm() ? 'T' : '.';
    }
    EXPECT_EQ(pattern, "....T....T");  // the tick must pass the last alarm + 200
    tick->SetPropertyValue("Pause", "TRUE");
    clock.advanceMillis(1000);
    // A paused tick never alarms, even after a whole second.
    EXPECT_EQ(tick->GetPropertyValue("Alarm"), "False");

    // Beyond the 32-bit millisecond counter (49.7 days).
    tick->Reset();
    // Fifty days later an alarm is due. After another 100 ms it is not, and at 201 ms it is,
    // because the interval must be exceeded.
    clock.advanceMillis(int64_t{50} * 86400000);
    EXPECT_TRUE(tick->Alarm());
    clock.advanceMillis(100);
    EXPECT_FALSE(tick->Alarm());
    clock.advanceMillis(101);
    EXPECT_TRUE(tick->Alarm());
}

TEST(TimeElement, IntervalTexts)
{
    struct Row {
        const char* in;
        const char* out;
    } rows[] = {
        {"1:2:3.4", "1:2:3.4"},     {"90", "0:0:0.0"},         {"2:30", "0:2:30.0"},
        {" 5 ", "0:0:5.0"},         {"9:1:2:3", "1:2:3.0"},    {"23:59:59.999", "23:59:59.999"},
        {"24:0:0", "0:0:0.0"},      {"1:x:3", "1:0:0.0"},      {"1:2:y", "1:2:0.0"},
        {"1:2:3.z", "1:2:3.0"},     {"", "0:0:0.0"},           {"-1", "0:0:0.0"},
    };
    auto t = std::make_unique<TTimeElement>();
    for (const Row& r : rows) {
        t->SetPropertyValue("Interval", r.in);
        EXPECT_EQ(t->GetPropertyValue("Interval"), r.out) << r.in;
    }
}

TEST(TimeElement, AlarmStopwatchAndMultiAlarm)
{
    test::ManualClock clock(0.75, 5000);  // 18:00
    auto t = std::make_unique<TTimeElement>();
    t->SetInterval("1");
    // The interval is one second. Start and Stop measure five seconds of manual time.
    t->SetStart(true);
    clock.advanceMillis(5000);
    t->SetStop(true);
    EXPECT_EQ(t->TimeStr(), "0:0:5.0");

    t->SetPropertyValue("MultiAlarm", "TRUE");
    EXPECT_FALSE(t->Alarm());  // the check time moved with Stop
    clock.advanceMillis(3400);
    EXPECT_TRUE(t->Alarm());
    // Here 3400 ms is 3.4 intervals, which rounds to 3; the one reported is not counted, which
    // leaves 2.
    EXPECT_EQ(t->AlarmCount(), 2);  // 3.4 intervals round to 3; the one reported is not counted
    clock.advanceMillis(500);
    // Another 500 ms is less than an interval after the last check, so no alarm.
    EXPECT_FALSE(t->Alarm());

    // Across midnight (18:00 + 7 hours): elapsed time is measured on the monotonic counter.
    t->MultiAlarm = false;
    t->SetInterval("1:0:0");
    clock.advanceMillis(int64_t{7} * 3600000);
    EXPECT_TRUE(t->Alarm());

    // Interval 0 with MultiAlarm: the quotient is not finite and the checked rounding raises.
    t->SetInterval("0");
    t->MultiAlarm = true;
    clock.advanceMillis(10);
    // A zero interval makes the quotient not finite, and the checked rounding raises EInvalidOp.
    EXPECT_THROW(t->Alarm(), EInvalidOp);
}

TEST(Palette, NextRGBColorAndComponents)
{
    auto palette = std::make_unique<TColorPalette>();
    // Parts are "r,g,b,name". Missing parts give 0, a missing name gives "Color", and everything
    // after the third comma, trimmed, becomes the name.
    palette->SetPropertyValue("NextRGBColor", "255,0,0,Red");
    palette->SetPropertyValue("NextRGBColor", "0,255");
    palette->SetPropertyValue("NextRGBColor", "");
    palette->SetPropertyValue("NextRGBColor", " 1 , 2 , 3 , dark, blue ");
    ASSERT_EQ(palette->Count(), 4);
    EXPECT_EQ(palette->ColorAt(0)->GetName(), "Red");
    EXPECT_EQ(palette->ColorAt(0)->GetAsInteger(), 255);
    EXPECT_EQ(palette->ColorAt(1)->GetName(), "Color");
    EXPECT_EQ(palette->ColorAt(1)->GetAsInteger(), 65280);
    EXPECT_EQ(palette->ColorAt(2)->GetAsInteger(), 0);
    EXPECT_EQ(palette->ColorAt(3)->GetName(), "dark, blue");
    // The value is r + g·256 + b·65536; for (1, 2, 3) that is 197121.
    EXPECT_EQ(palette->ColorAt(3)->GetAsInteger(), 1 + 2 * 256 + 3 * 65536);

    EXPECT_THROW(palette->SetNextRGBColor("x,0,0"), EConvertError);
    EXPECT_THROW(palette->SetNextRGBColor("0,0,300"), ERangeError);
    EXPECT_THROW(palette->SetNextRGBColor("300,0,0"), ERangeError);
    EXPECT_THROW(palette->SetNextRGBColor("0,-1,0"), ERangeError);
    // Each rejected input adds no colour.
    EXPECT_EQ(palette->Count(), 4);

    auto empty = std::make_unique<TColorPalette>();
    empty->SetPropertyValue("NextColor", "16777215");
    // NextColor names each colour "Color " plus its index.
    EXPECT_EQ(empty->ColorAt(0)->GetName(), "Color 0");
    empty->SetNextColor(5);
    EXPECT_EQ(empty->ColorAt(1)->GetName(), "Color 1");

    auto color = std::make_unique<TRGB_Color>("c", 255);
    color->SetPropertyValue("G", "128");
    // With R at 255 and G set to 128, the value is 255 + 128·256 = 33023.
    EXPECT_EQ(color->GetAsInteger(), 33023);
    EXPECT_EQ(color->GetPropertyValue("R"), "255");
    EXPECT_EQ(color->GetPropertyValue("B"), "0");
    color->SetAsInteger(-1);
    // A negative colour cannot give a component, so GetR raises.
    EXPECT_THROW(color->GetR(), ERangeError);
}

// A memory source stub that returns whatever status the test stores in it.
struct FixedMemory : MemoryStatusSource {
    MemoryStatus status;
    MemoryStatus read() override { return status; }
};

TEST(MemoryElement, SnapshotAtConstruction)
{
    FixedMemory fixed;
    fixed.status.TotalVirtual = 2147352576u;
    fixed.status.AvailVirtual = 2000000000u;
    fixed.status.MemoryLoad = 42;
    setMemoryStatusSource(&fixed);
    auto m = std::make_unique<TMemoryElement>();
    // The status is changed after construction, but the element keeps the snapshot it took then.
    fixed.status.AvailVirtual = 1;  // no later refresh
    setMemoryStatusSource(nullptr);
    EXPECT_EQ(m->GetName(), "Memory status");
    // The allocated figure is total minus available virtual memory: 2147352576 − 2000000000 =
    // 147352576.
    EXPECT_EQ(m->GetPropertyValue("AlocatedMemory"), std::to_string(2147352576u - 2000000000u));
    EXPECT_EQ(m->GetPropertyValue("AvailMemory"), "2000000000");
    EXPECT_EQ(m->GetPropertyValue("MemoryLoad"), "42");

    auto real = std::make_unique<TMemoryElement>();
    // Checks the real source only for consistent figures.
    EXPECT_LE(real->AvailVirtual(), real->TotalVirtual());
    EXPECT_GT(real->TotalPhys(), 0u);
    EXPECT_LE(real->MemoryLoad(), 100u);
}

TEST(MemoryElement, ProcTextsClampToThirtyTwoBits)
{
    const MemoryStatus s = LinuxMemoryStatusSource::fromProcTexts(
        "MemTotal:       16000000 kB\nMemFree: 1 kB\nMemAvailable:    4000000 kB\nSwapTotal: 1000 kB\nSwapFree: 500 kB\n",
        "Name:\tx\nVmRSS:\t  102400 kB\n");
    // The load is (16000000 − 4000000) / 16000000, which is 75 %.
    EXPECT_EQ(s.MemoryLoad, 75u);
    EXPECT_EQ(s.TotalPhys, 4294967295u);  // 16 GB does not fit
    // Here 4000000 kB is 4096000000 bytes, which still fits in 32 bits.
    EXPECT_EQ(s.AvailPhys, 4000000u * 1024);
    EXPECT_EQ(s.TotalVirtual, 2147352576u);
    // The available virtual figure is the fixed total minus the process's resident bytes from
    // VmRSS.
    EXPECT_EQ(s.AvailVirtual, 2147352576u - 102400u * 1024);
}

} // namespace
} // namespace lhp
