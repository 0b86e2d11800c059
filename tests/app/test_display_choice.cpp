// Which display server a start may use, before Qt starts: never a platform without its server.
#include "Application.h"

#include <gtest/gtest.h>

namespace {

struct ChoiceCase
{
    const char* Requested;  // QT_QPA_PLATFORM
    bool Wayland;
    bool X;
    bool Usable;
    const char* Named;  // the platform named for Qt, or nullptr
};

const ChoiceCase Cases[] = {
    // Nothing asked for: Qt chooses when both are there, and is told the one that is.
    {"", true, true, true, nullptr},
    {"", true, false, true, "wayland"},
    {"", false, true, true, "xcb"},
    {"", false, false, false, nullptr},
    // Asked for: usable only when a requested platform has its server; nothing is renamed.
    {"wayland", true, false, true, nullptr},
    {"wayland", false, true, false, nullptr},
    {"wayland-egl", true, false, true, nullptr},
    {"xcb", false, true, true, nullptr},
    {"xcb", true, false, false, nullptr},
    {"xcb:nograb", false, true, true, nullptr},
    {"wayland;xcb", false, true, true, nullptr},
    {"wayland;xcb", false, false, false, nullptr},
    {"offscreen", false, false, true, nullptr},
};

TEST(DisplayChoice, EachCaseAsStated)
{
    for (const ChoiceCase& given : Cases) {
        const TDisplayChoice choice = ChooseDisplay(given.Requested, given.Wayland, given.X);
        const std::string what = std::string("\"") + given.Requested + "\", wayland " + (given.Wayland ? "yes" : "no") +
                                 ", x " + (given.X ? "yes" : "no");
        EXPECT_EQ(choice.Usable, given.Usable) << what;
        EXPECT_STREQ(choice.PlatformToName, given.Named) << what;
    }
}

} // namespace
