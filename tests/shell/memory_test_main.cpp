// main() of the memory tests: the program's own application object, so that an event handler's
// failed allocation reaches the report as it does in the program. Death tests re-run the test
// program (threadsafe style), since a Qt application is no place for a bare fork().
#include <gtest/gtest.h>

#include "shell/program_application.h"

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    shell::ProgramApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
