// A long run of timer frames with the angle turning and the examples switching; the process's
// memory must not grow after warm-up. MORVENTA_LONG_FRAMES and MORVENTA_LONG_SIZE (WxH) lengthen it.
#include "SceneSurface.h"
#include "TForm1.h"
#include "ViewState.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <malloc.h>
#include <memory>

namespace {

// Resident memory in KiB, as the kernel counts it.
long ResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

// Bytes the allocator has handed out and not got back, over all arenas, in KiB.
long HeapInUseKiB()
{
    return static_cast<long>(mallinfo2().uordblks / 1024);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool MemoryIsMeasurable = false;  // the sanitizer has its own allocator and quarantine
#else
constexpr bool MemoryIsMeasurable = true;
#endif

// How much higher the heap in use may peak in the second half of the run than in the first half
// after warm-up. Measured: it moves between levels 512 KiB apart as Mesa reallocates its buffers,
// with no trend. A leak of 256 bytes a frame would add 1.1 MiB between the halves of the suite's run.
constexpr long AllowedHeapGrowthKiB = 1024;

struct MemorySample
{
    long Resident = 0;
    long Heap = 0;
};

TEST(LongRun, TenThousandFramesWithoutMemoryGrowth)
{
    const int frames = qEnvironmentVariableIntValue("MORVENTA_LONG_FRAMES") > 0
                           ? qEnvironmentVariableIntValue("MORVENTA_LONG_FRAMES")
                           : 10000;
    const QStringList size = qEnvironmentVariable("MORVENTA_LONG_SIZE", "240x200").split('x');
    ASSERT_EQ(size.size(), 2);
    ViewState = TViewState{};
    auto form = std::make_unique<TForm1>();
    form->Timer1->stop();  // the frames below are the ticks
    form->show();
    form->resize(size.at(0).toInt(), size.at(1).toInt());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    ASSERT_TRUE(QTest::qWaitFor([&form] { return form->Surface()->IsShown(); }));
    form->SpinEdit1->SetValue(7);
    SelectMotion(ViewState, 4);

    const int warmUp = std::min(1000, frames / 10);
    constexpr std::uint8_t falls[] = {0, 1, 2, 11, 12};
    MemorySample afterWarmUp;
    MemorySample firstHalfPeak;
    MemorySample secondHalfPeak;
    for (int frame = 1; frame <= frames; ++frame) {
        if (frame % 100 == 0) {
            ViewState.Fall = falls[(frame / 100) % 5];
            form->Wert1->SetValue(frame / 100 % 21);
        }
        form->Timer1Timer(form->Timer1);
        if (frame % 50 == 0)
            QCoreApplication::processEvents();
        if (frame == warmUp)
            afterWarmUp = {ResidentKiB(), HeapInUseKiB()};
        if (frame >= warmUp && frame % 250 == 0) {
            MemorySample& peak = frame <= (warmUp + frames) / 2 ? firstHalfPeak : secondHalfPeak;
            peak = {std::max(peak.Resident, ResidentKiB()), std::max(peak.Heap, HeapInUseKiB())};
        }
    }
    std::printf("long run: %d frames at %s; after %d frames of warm-up: resident %ld KiB, heap %ld KiB; "
                "peaks in the first and second half after warm-up: resident %ld and %ld KiB, heap %ld and %ld KiB\n",
                frames, qPrintable(size.join('x')), warmUp, afterWarmUp.Resident, afterWarmUp.Heap,
                firstHalfPeak.Resident, secondHalfPeak.Resident, firstHalfPeak.Heap, secondHalfPeak.Heap);
    EXPECT_NE(ViewState.Angle, 0.0F);
    if (MemoryIsMeasurable) {
        EXPECT_LE(secondHalfPeak.Heap - firstHalfPeak.Heap, AllowedHeapGrowthKiB);
    }
}

} // namespace
