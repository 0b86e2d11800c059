// The one hook by which the drawing code names its steps, for a replay that explains a pixel.
#pragma once

namespace GLTools {

// Told of each drawing step of a frame just before its primitives are issued, outside
// glBegin/glEnd, with the alpha the step gives GL, and of each part of a body as it is drawn.
// No observer is set in a normal frame, where announcing costs the test of one pointer.
class TDrawObserver
{
public:
    virtual ~TDrawObserver() = default;
    virtual void Step(int step, float alpha) = 0;
    virtual void Part(int part) = 0;
};

inline TDrawObserver*& DrawObserver()
{
    static TDrawObserver* observer = nullptr;
    return observer;
}

inline void AnnounceStep(int step, float alpha)
{
    if (TDrawObserver* observer = DrawObserver())
        observer->Step(step, alpha);
}

inline void AnnouncePart(int part)
{
    if (TDrawObserver* observer = DrawObserver())
        observer->Part(part);
}

} // namespace GLTools
