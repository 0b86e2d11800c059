// The process-wide view state through which the controls steer the rendering.
#pragma once

#include <cstdint>

struct TVector3
{
    float X = 0.0F;
    float Y = 0.0F;
    float Z = 0.0F;
};

struct TViewState
{
    std::uint8_t Fall = 0;      // 0 none, 1 example 9.1, 2 example 9.2, 11 example 9.3, 12 example 9.4, 21 the planes
    bool MotionOn = true;
    bool Rotating = false;
    TVector3 RotAxis;            // not normalised
    float Angle = 0.0F;          // degrees, a whole number
    bool Perspective = true;
    TVector3 Eye;                // the rendering set-up moves the camera to (0, 0, 30)
    bool AxesOn = false;
    std::int32_t Speed = 0;      // degrees per timer tick
    std::int32_t Value1 = 0;
    std::int32_t Value2 = 0;
    std::int32_t Value3 = 0;
    // The presenter's magnification of the bodies, 1 to 3: the projection narrowed about the
    // origin. The title and the captions keep their places; 1 is the described picture.
    double Magnification = 1.0;
};

// The one instance, shared by the form's handlers, the frame and the timer.
extern TViewState ViewState;

// What the control handlers do to the state; an item index outside a group's items changes nothing.
void SelectMotion(TViewState& state, int itemIndex);
void SelectProjection(TViewState& state, int itemIndex);
void SelectViewpoint(TViewState& state, int itemIndex);

// The start values that the rendering set-up gives the camera and the rotation.
void SetCameraStartValues(TViewState& state);
