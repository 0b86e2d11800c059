// morventa-snapshot run as a process: its exit status and what it wrote on stderr.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

struct RunResult
{
    int ExitCode;
    QString Errors;
};

inline RunResult RunSnapshot(const QStringList& arguments)
{
    QProcess tool;
    tool.start(MORVENTA_SNAPSHOT, arguments);
    EXPECT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    return {tool.exitCode(), QString::fromLocal8Bit(tool.readAllStandardError())};
}
