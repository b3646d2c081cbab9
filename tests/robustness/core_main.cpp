// GoogleTest main with a QCoreApplication, for tests that need Qt's plugins
// (the SQLite driver) but fork child processes: no window system, no threads.
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    UseTheTestEnvironment(argc, argv);
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
