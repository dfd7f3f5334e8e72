#include <QApplication>
#include <gtest/gtest.h>

// GUI test executables need one QApplication for the whole run. They run offscreen unless the caller chose a
// platform (also when CTest lists the tests, where the test environment is not applied), and at 96 DPI, so that
// point sizes give the same pixels on every machine.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (!qEnvironmentVariableIsSet("QT_FONT_DPI")) {
        qputenv("QT_FONT_DPI", "96");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
