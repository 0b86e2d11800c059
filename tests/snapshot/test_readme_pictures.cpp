// The README's pictures are what their commands make today, and the README shows those commands.
#include "PictureDiff.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <webp/demux.h>

#include "RunSnapshot.h"

#include <vector>

namespace {

// A command line as the shell reads it here: words split at blanks, double quotes around a word
// with blanks.
QStringList ShellWords(const QString& line)
{
    QStringList words;
    QString word;
    bool quoted = false;
    bool any = false;
    for (const QChar character : line) {
        if (character == '"') {
            quoted = !quoted;
            any = true;
        } else if (character == ' ' && !quoted) {
            if (any)
                words << word;
            word.clear();
            any = false;
        } else {
            word += character;
            any = true;
        }
    }
    if (any)
        words << word;
    return words;
}

QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll()) : QString();
}

// The frames of an animated WebP as pictures.
std::vector<QImage> WebPFrames(const QString& path)
{
    QFile file(path);
    std::vector<QImage> frames;
    if (!file.open(QIODevice::ReadOnly))
        return frames;
    const QByteArray bytes = file.readAll();
    WebPData data{reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())};
    WebPAnimDecoderOptions options{};
    WebPAnimDecoderOptionsInit(&options);
    options.color_mode = MODE_RGBA;
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    if (decoder == nullptr)
        return frames;
    WebPAnimInfo info{};
    WebPAnimDecoderGetInfo(decoder, &info);
    uint8_t* pixels = nullptr;
    int timestamp = 0;
    while (WebPAnimDecoderGetNext(decoder, &pixels, &timestamp))
        frames.push_back(QImage(pixels, static_cast<int>(info.canvas_width), static_cast<int>(info.canvas_height),
                                QImage::Format_RGBA8888)
                             .copy());
    WebPAnimDecoderDelete(decoder);
    return frames;
}

TEST(ReadmePictures, EachIsItsCommandsOutputAndTheReadmeShowsTheCommand)
{
    const QDir source(QStringLiteral(MORVENTA_SOURCE_DIR));
    const QString commands = ReadText(source.filePath("docs/images/commands.txt"));
    // The README's commands with their continued lines joined.
    const QString readme = ReadText(source.filePath("README.md")).replace(QRegularExpression(QStringLiteral("\\\\\\n\\s*")), QString());
    ASSERT_FALSE(commands.isEmpty());
    QTemporaryDir scratch;
    const QDir failures(QStringLiteral(MORVENTA_FAILURE_DIR));
    int pictures = 0;
    for (const QString& line : commands.split('\n')) {
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        ++pictures;
        EXPECT_TRUE(readme.contains(QStringLiteral("build/morventa-snapshot ") + line)) << "the README does not show: " << line.toStdString();
        QStringList arguments = ShellWords(line);
        const QString committed = source.filePath(arguments.last());
        const QString name = QFileInfo(committed).fileName();
        arguments.last() = scratch.filePath(name);
        const RunResult run = RunSnapshot(arguments);
        ASSERT_EQ(run.ExitCode, 0) << line.toStdString() << ": " << run.Errors.toStdString();
        std::vector<QImage> made;
        std::vector<QImage> kept;
        if (name.endsWith(QLatin1String(".webp"))) {
            made = WebPFrames(arguments.last());
            kept = WebPFrames(committed);
        } else {
            made = {QImage(arguments.last())};
            kept = {QImage(committed)};
        }
        ASSERT_EQ(made.size(), kept.size()) << name.toStdString() << ": frames";
        for (std::size_t frame = 0; frame < made.size(); ++frame) {
            const PictureDifference difference = ComparePictures(made[frame], kept[frame], 0);
            if (difference.Count > 0) {
                failures.mkpath(QStringLiteral("."));
                const QString stem = failures.filePath(QStringLiteral("readme-%1-%2").arg(QFileInfo(name).completeBaseName()).arg(frame));
                made[frame].save(stem + "-rendered.png");
                difference.Picture.save(stem + "-difference.png");
            }
            EXPECT_EQ(difference.Count, 0) << name.toStdString() << " frame " << frame << ": " << made[frame].width() << "x"
                                           << made[frame].height() << " made, " << kept[frame].width() << "x"
                                           << kept[frame].height() << " committed; scripts/make-readme-pictures makes them anew";
        }
    }
    EXPECT_GE(pictures, 9);
    // Every picture the README shows has its command.
    const QRegularExpression shown(QStringLiteral("\\(docs/images/([^)]+)\\)"));
    for (auto match = shown.globalMatch(ReadText(source.filePath("README.md"))); match.hasNext();) {
        const QString picture = match.next().captured(1);
        EXPECT_TRUE(commands.contains(QStringLiteral("docs/images/") + picture + '\n')) << picture.toStdString() << " has no command";
    }
}

} // namespace
