#include <QApplication>
#include <gtest/gtest.h>

// GUI test executables need one QApplication for the whole run; tests run offscreen (QT_QPA_PLATFORM).
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
