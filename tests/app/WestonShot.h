// Weston's own picture of its output, as its screenshooter client takes it.
#pragma once

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// One picture of the output; null where the client fails.
inline QImage WestonShotOnce()
{
    QTemporaryDir folder;
    QProcess shooter;
    shooter.setWorkingDirectory(folder.path());
    // The program's event loop does not run meanwhile: what Weston shows was committed before.
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    if (!shooter.waitForFinished(10000) || shooter.exitCode() != 0)
        return {};
    const QStringList pictures = QDir(folder.path()).entryList({QStringLiteral("*.png")});
    return pictures.isEmpty() ? QImage() : QImage(folder.filePath(pictures.front())).convertToFormat(QImage::Format_RGB32);
}

// Weston takes its picture when a repaint ends, and the repaint under way may have begun before
// the program's last commit came: the second of two pictures shows everything committed before
// the first was asked for.
inline QImage WestonShot()
{
    const QImage first = WestonShotOnce();
    return first.isNull() ? first : WestonShotOnce();
}
