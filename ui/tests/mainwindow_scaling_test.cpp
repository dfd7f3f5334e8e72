/*
 * Checks the main window's resize rule and its content scaling against tables of cases.
 * FormCanResize takes the switch, the height-to-width ratio, and the current and asked sizes. It
 * returns the size granted, whether the contents scale, and the factor M/D for them, which
 * scaledBy applies to a single value.
 */
#include <gtest/gtest.h>

#include "platform/errors.h"
#include "ui/MainWindowScaling.h"

using namespace lhp;

namespace {

TEST(mainwindow_scaling, TheWindowKeepsItsAspectRatioAndItsContentsFollowTheHeight)
{
    // Height over width: a window 735 wide is 520 high.
    const double design = 520.0 / 735.0;
    struct Case {
        const char* what;
        bool on;
        double aspect;
        int w, h, newW, newH;
        int wantW, wantH;
        bool scale;
        // M is the granted height and D the current one, so contents scale by new height over old.
        int M, D;
    } cases[] = {
        {"bottom edge alone: the width follows", true, design, 735, 520, 735, 1040, 1470, 1040, true, 1040, 520},
        {"wider more than higher: by the height", true, design, 735, 520, 1000, 600, 848, 600, true, 600, 520},
        {"higher more than wider: by the width", true, design, 735, 520, 800, 1000, 800, 566, true, 566, 520},
        {"right edge alone: taken as it is", true, design, 735, 520, 1200, 520, 1200, 520, false, 1, 1},
        {"switch off: taken as it is", false, design, 735, 520, 735, 1040, 735, 1040, false, 1, 1},
        {"smaller", true, design, 735, 520, 735, 390, 551, 390, true, 390, 520},
        // Half a pixel goes to the even neighbour, by the height and by the width.
        {"width half to even down", true, 2.0, 10, 20, 100, 25, 12, 25, true, 25, 20},
        {"width half to even up", true, 2.0, 10, 20, 100, 35, 18, 35, true, 35, 20},
        {"height half to even down", true, 0.5, 20, 10, 25, 40, 25, 12, true, 12, 10},
        {"height half to even up", true, 0.5, 20, 10, 27, 40, 27, 14, true, 14, 10},
        {"narrower and a little higher: by the width", true, design, 735, 520, 734, 530, 734, 519, true, 519, 520},
        {"no current size", true, design, 0, 0, 735, 520, 735, 520, false, 1, 1},
        {"wide layout's own ratio", true, 565.0 / 670.0, 670, 565, 670, 1130, 1340, 1130, true, 1130, 565},
    };
    // Asking 1000x600 of 735x520 grows the width by 1.36 and the height by 1.15; the smaller
    // growth wins, so the height decides and the width is 600*735/520 = 848.07, rounded to 848.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ZmenaVelikosti z = FormCanResize(c.on, c.aspect, c.w, c.h, c.newW, c.newH);
        EXPECT_EQ(z.width, c.wantW);
        EXPECT_EQ(z.height, c.wantH);
        EXPECT_EQ(z.scale, c.scale);
        // Cases that expect no scaling carry 1/1, which is never compared.
        if (c.scale) {
            EXPECT_EQ(z.M, c.M);
            EXPECT_EQ(z.D, c.D);
        }
    }
}

TEST(mainwindow_scaling, ScaledValuesRoundHalfToEvenAndRefuseTheIntRange)
{
    struct Case {
        int value, M, D, want;
    } cases[] = {{15, 1040, 520, 30}, {5, 1, 2, 2}, {7, 1, 2, 4}, {-5, 1, 2, -2}, {19, 600, 520, 22}, {0, 3, 7, 0}};
    // 5/2 = 2.5 rounds to 2 and 7/2 = 3.5 rounds to 4, the even neighbours; -2.5 goes to -2.
    for (const Case& c : cases) EXPECT_EQ(scaledBy(c.value, c.M, c.D), c.want) << c.value << "*" << c.M << "/" << c.D;
    // 2'000'000'000*4 lies outside int, so scaledBy refuses it with EInvalidOp.
    EXPECT_THROW(scaledBy(2'000'000'000, 4, 1), EInvalidOp);
}

} // namespace
