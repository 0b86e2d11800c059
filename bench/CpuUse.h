// The share of one core that this process has used since a starting point.
#pragma once

#include <chrono>
#include <sys/resource.h>

class TCpuUse
{
public:
    TCpuUse() : wallStart_(std::chrono::steady_clock::now()), cpuStart_(ProcessSeconds()) {}
    double CoresUsed() const
    {
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
        return (ProcessSeconds() - cpuStart_) / wall;
    }

private:
    static double ProcessSeconds()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }
    std::chrono::steady_clock::time_point wallStart_;
    double cpuStart_;
};
