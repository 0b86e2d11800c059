// Test entry for everything that needs a window system: one QApplication for the whole binary.
#include "Application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    KeepGLDriverForLeakChecks();
    testing::InitGoogleTest(&argc, argv);
    PreferXPlatform();
    const TDisplayConnection display;
    if (!display.Available()) {
        std::fprintf(stderr, "These tests need an X display; run them under xvfb-run.\n");
        return 1;
    }
    TApplication application(argc, argv);
    TApplication::setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
