#include <QCoreApplication>
#include <gtest/gtest.h>

// Qt's SQL drivers are plug-ins: they are found through the application object, which must exist first.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
