// One offscreen renderer of 800 x 600 shared by a test suite, and a fresh view state per test.
#pragma once

#include "Offscreen.h"

#include <gtest/gtest.h>

#include <memory>

class OffscreenTest : public testing::Test
{
protected:
    static constexpr int Width = 800;
    static constexpr int Height = 600;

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

    static std::unique_ptr<TOffscreenRenderer> renderer;
    TViewState state;
};

inline std::unique_ptr<TOffscreenRenderer> OffscreenTest::renderer;
