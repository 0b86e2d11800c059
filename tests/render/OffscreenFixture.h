// One offscreen renderer shared by a test suite, 800 x 600 unless sized, and a fresh view state per test.
#pragma once

#include "Offscreen.h"

#include <gtest/gtest.h>

#include <memory>

// A small frame replays quickly where its size does not matter.
template <int FrameWidth, int FrameHeight>
class SizedOffscreenTest : public testing::Test
{
protected:
    static constexpr int Width = FrameWidth;
    static constexpr int Height = FrameHeight;

    static void SetUpTestSuite()
    {
        TViewState discarded;
        renderer = std::make_unique<TOffscreenRenderer>(Width, Height, discarded);
        ASSERT_EQ(renderer->SetUpProblems(), "");
    }
    static void TearDownTestSuite() { renderer.reset(); }

    void SetUp() override { SetCameraStartValues(state); }

    QImage Render(const TSpinValues& spins = {})
    {
        return renderer->Render(state, spins);
    }

    static inline std::unique_ptr<TOffscreenRenderer> renderer;
    TViewState state;
};

using OffscreenTest = SizedOffscreenTest<800, 600>;
