// morventa-snapshot's GIF and MP4 animations, decoded by giflib and FFmpeg's decoder: the number
// of frames, their timing and looping, and their pixels against the single snapshots.
#include "PictureDiff.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "RunSnapshot.h"

#include <gif_lib.h>
#include <sys/stat.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

namespace {

// The peak signal-to-noise ratio of two RGB pictures of one size, in dB.
double Psnr(const QImage& observed, const QImage& expected)
{
    const QImage a = observed.convertToFormat(QImage::Format_RGB888);
    const QImage b = expected.convertToFormat(QImage::Format_RGB888);
    double squares = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width() * 3; ++x) {
            const double difference = a.constScanLine(y)[x] - b.constScanLine(y)[x];
            squares += difference * difference;
        }
    const double mean = squares / (3.0 * a.width() * a.height());
    return mean == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mean);
}

struct TDecodedGif
{
    std::vector<QImage> Frames;
    std::vector<int> Delays;  // centiseconds
    bool LoopsForEver = false;
};

TDecodedGif DecodeGif(const QString& path)
{
    TDecodedGif decoded;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(QFile::encodeName(path).constData(), &error);
    EXPECT_NE(gif, nullptr) << "not a GIF";
    if (gif == nullptr)
        return decoded;
    EXPECT_EQ(DGifSlurp(gif), GIF_OK);
    for (int index = 0; index < gif->ImageCount; ++index) {
        const SavedImage& image = gif->SavedImages[index];
        const ColorMapObject* palette = image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : gif->SColorMap;
        QImage frame(gif->SWidth, gif->SHeight, QImage::Format_RGB32);
        for (int y = 0; y < image.ImageDesc.Height; ++y)
            for (int x = 0; x < image.ImageDesc.Width; ++x) {
                const GifColorType colour = palette->Colors[image.RasterBits[y * image.ImageDesc.Width + x]];
                frame.setPixel(image.ImageDesc.Left + x, image.ImageDesc.Top + y, qRgb(colour.Red, colour.Green, colour.Blue));
            }
        decoded.Frames.push_back(frame);
        GraphicsControlBlock control{};
        EXPECT_EQ(DGifSavedExtensionToGCB(gif, index, &control), GIF_OK);
        decoded.Delays.push_back(control.DelayTime);
    }
    // The NETSCAPE2.0 block with a loop count of 0 repeats the animation for ever; giflib keeps
    // it with the first frame's extensions.
    const SavedImage& first = gif->SavedImages[0];
    for (int block = 0; gif->ImageCount > 0 && block + 1 < first.ExtensionBlockCount; ++block) {
        const ExtensionBlock& leader = first.ExtensionBlocks[block];
        const ExtensionBlock& loop = first.ExtensionBlocks[block + 1];
        if (leader.Function == APPLICATION_EXT_FUNC_CODE && leader.ByteCount == 11 &&
            std::memcmp(leader.Bytes, "NETSCAPE2.0", 11) == 0 && loop.ByteCount == 3 && loop.Bytes[0] == 1)
            decoded.LoopsForEver = loop.Bytes[1] == 0 && loop.Bytes[2] == 0;
    }
    DGifCloseFile(gif, &error);
    return decoded;
}

struct TDecodedVideo
{
    std::vector<QImage> Frames;
    std::vector<double> Starts;  // seconds
    QString Codec;
    int PixelFormat = -1;
};

TDecodedVideo DecodeVideo(const QString& path)
{
    TDecodedVideo decoded;
    AVFormatContext* input = nullptr;
    if (avformat_open_input(&input, QFile::encodeName(path).constData(), nullptr, nullptr) < 0) {
        ADD_FAILURE() << "FFmpeg cannot open " << path.toStdString();
        return decoded;
    }
    avformat_find_stream_info(input, nullptr);
    const AVCodec* codec = nullptr;
    const int streamIndex = av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    EXPECT_GE(streamIndex, 0);
    const AVStream* stream = input->streams[streamIndex];
    decoded.Codec = QString::fromUtf8(avcodec_get_name(stream->codecpar->codec_id));
    decoded.PixelFormat = stream->codecpar->format;
    AVCodecContext* decoder = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(decoder, stream->codecpar);
    EXPECT_EQ(avcodec_open2(decoder, codec, nullptr), 0);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    SwsContext* toRgb = nullptr;
    auto receive = [&] {
        while (avcodec_receive_frame(decoder, frame) == 0) {
            toRgb = sws_getCachedContext(toRgb, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                         frame->width, frame->height, AV_PIX_FMT_RGB24,
                                         SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT,
                                         nullptr, nullptr, nullptr);
            // BT.709 in limited range, as the stream is tagged, to full-range RGB.
            const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
            sws_setColorspaceDetails(toRgb, bt709, 0, bt709, 1, 0, 1 << 16, 1 << 16);
            QImage rgb(frame->width, frame->height, QImage::Format_RGB888);
            uint8_t* target[] = {rgb.bits()};
            const int targetStride[] = {static_cast<int>(rgb.bytesPerLine())};
            sws_scale(toRgb, frame->data, frame->linesize, 0, frame->height, target, targetStride);
            decoded.Frames.push_back(rgb);
            decoded.Starts.push_back(static_cast<double>(frame->best_effort_timestamp) * av_q2d(stream->time_base));
        }
    };
    while (av_read_frame(input, packet) >= 0) {
        if (packet->stream_index == streamIndex) {
            avcodec_send_packet(decoder, packet);
            receive();
        }
        av_packet_unref(packet);
    }
    avcodec_send_packet(decoder, nullptr);
    receive();
    sws_freeContext(toRgb);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    avformat_close_input(&input);
    return decoded;
}

class SnapshotAnimations : public testing::Test
{
protected:
    std::vector<QImage> Singles(const QStringList& view, const std::vector<int>& angles)
    {
        std::vector<QImage> singles;
        for (const int angle : angles) {
            const QString output = folder.filePath(QStringLiteral("single-%1.png").arg(angle));
            const RunResult result = RunSnapshot(QStringList(view) << "--angle" << QString::number(angle) << output);
            EXPECT_EQ(result.ExitCode, 0) << result.Errors.toStdString();
            singles.push_back(QImage(output).convertToFormat(QImage::Format_RGB32));
        }
        return singles;
    }
    QString Animate(const QStringList& arguments, const QString& name)
    {
        const QString output = folder.filePath(name);
        const RunResult result = RunSnapshot(QStringList(arguments) << "--animate" << output);
        EXPECT_EQ(result.ExitCode, 0) << result.Errors.toStdString();
        return output;
    }
    QTemporaryDir folder;
};

// 9.4 has fewer than 256 colours a frame: the GIF keeps every one. 7 frames a second do not
// divide GIF's centiseconds: the delays alternate 14 and 15 so that frame k starts at k / 7 s.
TEST_F(SnapshotAnimations, GifKeepsFramesOfAtMost256ColoursExactly)
{
    const QStringList view{"--example", "9.4", "--values", "10,0,0", "--motion", "all", "--size", "200x150"};
    const std::vector<QImage> singles = Singles(view, {0, 30, 60});
    const TDecodedGif gif = DecodeGif(Animate(QStringList(view) << "--vary" << "angle=0:60:30" << "--fps" << "7", "turning.gif"));
    ASSERT_EQ(gif.Frames.size(), 3U);
    EXPECT_TRUE(gif.LoopsForEver);
    const int expectedDelays[] = {14, 15, 14};  // starts 0, 14, 29, end 43 centiseconds
    for (std::size_t index = 0; index < 3; ++index) {
        EXPECT_EQ(gif.Delays[index], expectedDelays[index]) << "frame " << index;
        const PictureDifference difference = ComparePictures(gif.Frames[index], singles[index], 0);
        EXPECT_EQ(difference.Count, 0) << "frame " << index;
    }
}

// 9.3's lit sphere at 800x600 has more than 256 colours: the GIF's palette is libimagequant's,
// dithered, and stays above 45 dB (4 colours would give 30).
TEST_F(SnapshotAnimations, GifOfManyColoursStaysClose)
{
    const QStringList view{"--example", "9.3", "--values", "10,0,0", "--motion", "y", "--view", "front-right-top"};
    const std::vector<QImage> singles = Singles(view, {60, 90});
    for (const QImage& single : singles) {
        std::set<QRgb> colours;
        for (int y = 0; y < single.height(); ++y)
            for (int x = 0; x < single.width(); ++x)
                colours.insert(single.pixel(x, y));
        ASSERT_GT(colours.size(), 256U) << "the case needs a frame of more than 256 colours";
    }
    const TDecodedGif gif = DecodeGif(Animate(QStringList(view) << "--vary" << "angle=60:90:30", "sphere.gif"));
    ASSERT_EQ(gif.Frames.size(), 2U);
    for (std::size_t index = 0; index < 2; ++index) {
        const double psnr = Psnr(gif.Frames[index], singles[index]);
        std::printf("GIF frame %zu of 9.3: %.1f dB\n", index, psnr);
        EXPECT_GT(psnr, 45.0) << "frame " << index;
    }
    EXPECT_EQ(gif.Delays[0], 10);
}

// H.264 in 4:2:0 at the stated rate: frame k starts at k / fps, and each is above 40 dB at the
// README's size (4:2:0 costs most at colour edges, which take a larger share of smaller pictures:
// about 38 dB at 200x150). An odd side is padded by one row or column.
TEST_F(SnapshotAnimations, Mp4IsH264At40DbAndTheStatedRate)
{
    const QStringList view{"--example", "9.4", "--values", "10,0,0", "--motion", "all", "--size", "801x601"};
    const std::vector<int> angles{0, 30, 60};
    const std::vector<QImage> singles = Singles(view, angles);
    const TDecodedVideo video = DecodeVideo(Animate(QStringList(view) << "--vary" << "angle=0:60:30" << "--fps" << "5", "turning.mp4"));
    EXPECT_EQ(video.Codec, QStringLiteral("h264"));
    EXPECT_EQ(video.PixelFormat, AV_PIX_FMT_YUV420P);
    ASSERT_EQ(video.Frames.size(), angles.size());
    for (std::size_t index = 0; index < angles.size(); ++index) {
        EXPECT_NEAR(video.Starts[index], index / 5.0, 1e-9) << "frame " << index;
        ASSERT_EQ(video.Frames[index].size(), QSize(802, 602)) << "frame " << index;
        const double psnr = Psnr(video.Frames[index].copy(0, 0, 801, 601), singles[index]);
        std::printf("MP4 frame %zu: %.1f dB\n", index, psnr);
        EXPECT_GT(psnr, 40.0) << "frame " << index;
    }
}

// The MP4 muxer goes back to write the file's index: a pipe is refused before anything is drawn,
// and stays as it was.
TEST_F(SnapshotAnimations, Mp4IntoAPipeIsRefused)
{
    const QString pipe = folder.filePath("pipe.mp4");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const RunResult result = RunSnapshot({"--animate", pipe});
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_TRUE(result.Errors.contains(QStringLiteral("in eine Pipe"))) << result.Errors.toStdString();
    struct stat after {};
    ASSERT_EQ(stat(QFile::encodeName(pipe).constData(), &after), 0);
    EXPECT_TRUE(S_ISFIFO(after.st_mode));
}

} // namespace
