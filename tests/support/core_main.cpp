// GoogleTest main for tests without a window system.
#include "support/test_language.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    UseTheTestLanguage();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
