// Lossless animated WebP through libwebp, GIF through giflib with libimagequant's palettes, and
// H.264 MP4 through FFmpeg's libraries: each writes into memory, for one commit of the file.
#include "AnimationEncoders.h"

#include "Language.h"

#include <gif_lib.h>
#include <libimagequant.h>
#include <webp/encode.h>
#include <webp/mux.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// An encoder's error line in the installed language; a library's own reason inside it stays as the
// library gives it.
QString ErrorLine(const char* text)
{
    // The context "Errors" must match the one in the QT_TRANSLATE_NOOP marks, or the lookup misses
    // the marked text. Any %1 is still in the result, so callers fill it in after translation.
    return Translated("Errors", text);
}

// A looping animated WebP, lossless, so that every blended colour stays exact.
class TWebPEncoder : public TAnimationEncoder
{
public:
    // Only the settings are made here; the encoder itself needs the canvas size, which the first
    // Add brings.
    explicit TWebPEncoder(int framesPerSecond) : framesPerSecond_(framesPerSecond)
    {
        if (!WebPConfigInit(&config_))
            throw EncodingError(ErrorLine(QT_TRANSLATE_NOOP("Errors", "libwebp passt nicht zu der Version, mit der das Programm gebaut wurde")));
        config_.lossless = 1;
        // Keeps libwebp from altering the colour values under fully transparent pixels.
        config_.exact = 1;
        config_.quality = 50;  // for lossless: the effort spent on a smaller file
        config_.method = 4;
    }
    ~TWebPEncoder() override { WebPAnimEncoderDelete(encoder_); }
    TWebPEncoder(const TWebPEncoder&) = delete;
    TWebPEncoder& operator=(const TWebPEncoder&) = delete;

    // Appends one frame that starts at its number's time in milliseconds; at 30 frames per second
    // the starts are 0, 33, 67, 100.
    void Add(const QImage& picture) override
    {
        // The first picture fixes the canvas size for the whole animation.
        if (encoder_ == nullptr) {
            WebPAnimEncoderOptions animation;
            if (!WebPAnimEncoderOptionsInit(&animation))
                throw EncodingError(ErrorLine(QT_TRANSLATE_NOOP("Errors", "libwebp passt nicht zu der Version, mit der das Programm gebaut wurde")));
            animation.anim_params.loop_count = 0;  // for ever
            // No mixing of lossy and lossless frames, so the lossless setting holds for the whole
            // file.
            animation.allow_mixed = 0;
            encoder_ = WebPAnimEncoderNew(picture.width(), picture.height(), &animation);
            if (encoder_ == nullptr)
                throw EncodingError(ErrorLine(QT_TRANSLATE_NOOP("Errors", "libwebp kann keine Animation dieser Gr\u00f6\u00dfe beginnen")));
        }
        // RGB888 has the byte order the import below reads; an alpha channel is dropped here.
        const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
        WebPPicture frame;
        if (!WebPPictureInit(&frame))
            throw EncodingError(ErrorLine(QT_TRANSLATE_NOOP("Errors", "libwebp passt nicht zu der Version, mit der das Programm gebaut wurde")));
        // Must be set before the import: without it libwebp would convert the pixels to YUV and
        // lose exact colours.
        frame.use_argb = 1;
        frame.width = rgb.width();
        frame.height = rgb.height();
        // Rows of a QImage are padded to four bytes, so the stride is passed and not width times
        // 3: a row of 5 pixels has 15 bytes but a stride of 16. If the import fails, the frame is
        // not added.
        const bool added = WebPPictureImportRGB(&frame, rgb.constBits(), static_cast<int>(rgb.bytesPerLine())) &&
                           WebPAnimEncoderAdd(encoder_, &frame, FrameStart(frames_, framesPerSecond_, 1000), &config_);
        // Freed before the result is looked at, so that the throw below does not leak the picture.
        WebPPictureFree(&frame);
        if (!added)
            throw EncodingError(ErrorLine(QT_TRANSLATE_NOOP("Errors", "libwebp kann kein Bild hinzuf\u00fcgen: %1")).arg(QString::fromLocal8Bit(WebPAnimEncoderGetError(encoder_))));
        ++frames_;
    }
    // Needs at least one Add before it, since that creates the encoder. By now frames_ is the
    // number of frames, so its start time is the end of the last one: three frames at 30 per
    // second end at 100 ms, and the third, begun at 67, lasts 33.
    QByteArray Finish() override
    {
        WebPData data;
        WebPDataInit(&data);
        // The closing call gives the last frame its duration.
        if (!WebPAnimEncoderAdd(encoder_, nullptr, FrameStart(frames_, framesPerSecond_, 1000), nullptr) ||
            !WebPAnimEncoderAssemble(encoder_, &data))
            throw EncodingError(ErrorLine(QT_TRANSLATE_NOOP("Errors", "libwebp kann die Animation nicht abschlie\u00dfen: %1")).arg(QString::fromLocal8Bit(WebPAnimEncoderGetError(encoder_))));
        // A deep copy, so that libwebp's own buffer can be released straight after.
        const QByteArray bytes(reinterpret_cast<const char*>(data.bytes), static_cast<qsizetype>(data.size));
        WebPDataClear(&data);
        return bytes;
    }

private:
    int framesPerSecond_;
    WebPConfig config_{};
    // Owned; null until the first Add.
    WebPAnimEncoder* encoder_ = nullptr;
    int frames_ = 0;
};

// A frame as palette indices and the palette: exact where the frame has at most 256 colours,
// else libimagequant's 256 colours with its dithering.
struct TIndexedFrame
{
    // One byte per pixel, row after row without padding.
    std::vector<GifByteType> Indices;
    // At most 256 entries; the GIF encoder fills it up to a power of two.
    std::vector<GifColorType> Palette;
};

// Tries the exact way first, numbering colours in the order they appear, and turns to
// libimagequant as soon as a 257th colour shows up. What the first attempt left in the indices and
// palette is then replaced.
TIndexedFrame Indexed(const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width();
    const int height = rgb.height();
    TIndexedFrame indexed;
    indexed.Indices.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // Maps each colour to its position in the palette.
    std::unordered_map<QRgb, GifByteType> index;
    bool exact = true;
    // The break further down leaves only the inner loop; testing exact here ends the outer one.
    for (int y = 0; y < height && exact; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            // The top byte of an RGB32 pixel carries no colour, so it is forced to one value;
            // otherwise equal colours could count as different.
            const QRgb colour = line[x] | 0xff000000U;
            auto found = index.find(colour);
            if (found == index.end()) {
                if (index.size() == 256) {
                    exact = false;
                    break;
                }
                // The size is taken before the insertion, so it equals the place the colour is
                // about to get in the palette: the first colour gets 0, the 256th gets 255, which
                // still fits a byte.
                found = index.emplace(colour, static_cast<GifByteType>(index.size())).first;
                indexed.Palette.push_back({static_cast<GifByteType>(qRed(colour)), static_cast<GifByteType>(qGreen(colour)),
                                           static_cast<GifByteType>(qBlue(colour))});
            }
            // In a picture 4 pixels wide, the pixel at x = 1, y = 2 lands at 2 * 4 + 1 = 9.
            indexed.Indices[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                found->second;
        }
    }
    if (exact)
        return indexed;

    const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
    // The library keeps these pointers and reads the pixels through them later, so rows and rgba
    // must outlive the image object. Being declared before it, they are destroyed after it.
    std::vector<void*> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[static_cast<std::size_t>(y)] = const_cast<uchar*>(rgba.constScanLine(y));
    // The owning pointers free the library's objects on every way out, the throws included.
    std::unique_ptr<liq_attr, void (*)(liq_attr*)> attributes(liq_attr_create(), liq_attr_destroy);
    if (!attributes)
        throw EncodingError(ErrorLine(QT_TRANSLATE_NOOP("Errors", "libimagequant l\u00e4sst sich nicht starten")));
    // The last argument, a gamma of 0, means the library's default, sRGB.
    std::unique_ptr<liq_image, void (*)(liq_image*)> image(
        liq_image_create_rgba_rows(attributes.get(), rows.data(), width, height, 0), liq_image_destroy);
    liq_result* quantized = nullptr;
    if (!image || liq_image_quantize(image.get(), attributes.get(), &quantized) != LIQ_OK)
        throw EncodingError(ErrorLine(QT_TRANSLATE_NOOP("Errors", "libimagequant findet keine Palette f\u00fcr ein Bild")));
    std::unique_ptr<liq_result, void (*)(liq_result*)> result(quantized, liq_result_destroy);
    // 1.0 is full dithering; it has to be set before the remapping that applies it.
    liq_set_dithering_level(result.get(), 1.0F);
    if (liq_write_remapped_image(result.get(), image.get(), indexed.Indices.data(), indexed.Indices.size()) != LIQ_OK)
        throw EncodingError(ErrorLine(QT_TRANSLATE_NOOP("Errors", "libimagequant kann ein Bild nicht auf seine Palette abbilden")));
    // Fetched only after the remapping, because libimagequant may still refine the palette while
    // it dithers.
    const liq_palette* palette = liq_get_palette(result.get());
    // Drops the 256 colours gathered by the exact attempt, which the new indices do not refer to.
    indexed.Palette.clear();
    for (unsigned entry = 0; entry < palette->count; ++entry)
        indexed.Palette.push_back({palette->entries[entry].r, palette->entries[entry].g, palette->entries[entry].b});
    return indexed;
}

// giflib's output callback. UserData is the first argument given to EGifOpen, here the encoder's
// bytes_. giflib compares the returned count with the length it asked for, so returning the length
// reports success.
int AppendToBytes(GifFileType* gif, const GifByteType* bytes, int length)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), length);
    return length;
}

// A looping GIF89a, each frame with its own palette, timed in GIF's centiseconds.
class TGifEncoder : public TAnimationEncoder
{
public:
    // giflib keeps the address of bytes_, so the encoder must stay where it is in memory. When
    // opening fails there is no handle to ask for its error, hence the local code.
    explicit TGifEncoder(int framesPerSecond) : framesPerSecond_(framesPerSecond)
    {
        int error = 0;
        gif_ = EGifOpen(&bytes_, AppendToBytes, &error);
        if (gif_ == nullptr)
            Fail(error);
        // Has to come before the screen descriptor, since the version is written along with it.
        EGifSetGifVersion(gif_, true);
    }
    ~TGifEncoder() override
    {
        // Still set only if Finish was not reached. Closing frees giflib's memory and may write to
        // bytes_ once more, which is still alive here; the result is ignored because a destructor
        // should not throw.
        if (gif_ != nullptr) {
            int error = 0;
            EGifCloseFile(gif_, &error);
        }
    }
    TGifEncoder(const TGifEncoder&) = delete;
    TGifEncoder& operator=(const TGifEncoder&) = delete;

    void Add(const QImage& picture) override
    {
        // The screen size and the looping extension belong to the whole file and go out once,
        // ahead of the first image.
        if (frames_ == 0) {
            // No global palette: every frame brings its own.
            Check(EGifPutScreenDesc(gif_, picture.width(), picture.height(), 8, 0, nullptr));
            // A sub-block number of 1, then the repeat count as two bytes, low byte first; 0
            // repeats without end.
            static const GifByteType loopForEver[] = {1, 0, 0};
            Check(EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE));
            Check(EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0"));
            Check(EGifPutExtensionBlock(gif_, 3, loopForEver));
            Check(EGifPutExtensionTrailer(gif_));
        }
        TIndexedFrame frame = Indexed(picture);
        GraphicsControlBlock control{};
        // A frame may stay on screen, because the next one covers the full canvas without
        // transparent pixels.
        control.DisposalMode = DISPOSE_DO_NOT;
        control.UserInputFlag = false;
        // The difference of two rounded start times, so rounding errors do not add up. At 30
        // frames per second the starts are 0, 3, 7, 10 centiseconds and the delays 3, 4, 3.
        control.DelayTime = FrameStart(frames_ + 1, framesPerSecond_, 100) - FrameStart(frames_, framesPerSecond_, 100);
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        const std::size_t length = EGifGCBToExtension(&control, extension);
        // A graphics control extension applies to the image after it, so it must precede the image
        // descriptor.
        Check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension));
        // GIF's palettes have a power of two entries.
        const int bits = GifBitSize(static_cast<int>(frame.Palette.size()));
        // Fills up with black that no index refers to: 5 colours need 3 bits, so 8 entries, 3 of
        // them filler. A single colour still gets 2 entries.
        frame.Palette.resize(std::size_t{1} << bits, GifColorType{0, 0, 0});
        ColorMapObject* palette = GifMakeMapObject(1 << bits, frame.Palette.data());
        if (palette == nullptr)
            throw EncodingError(ErrorLine(QT_TRANSLATE_NOOP("Errors", "giflib kann keine Palette anlegen")));
        // The status is kept and checked only after the palette is freed; giflib has made its own
        // copy of it by then, and a throw in between would leak it.
        const int described = EGifPutImageDesc(gif_, 0, 0, picture.width(), picture.height(), false, palette);
        GifFreeMapObject(palette);
        Check(described);
        // Rows are handed over one at a time from the unpadded indices, so each starts at y times
        // the width.
        for (int y = 0; y < picture.height(); ++y)
            Check(EGifPutLine(gif_, frame.Indices.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width()),
                              picture.width()));
        ++frames_;
    }
    QByteArray Finish() override
    {
        int error = 0;
        GifFileType* gif = gif_;
        // Cleared before closing, so that the destructor does not close the same handle again,
        // even when Fail throws.
        gif_ = nullptr;
        if (EGifCloseFile(gif, &error) == GIF_ERROR)
            Fail(error);
        // Complete only now, since closing writes the file's end mark through AppendToBytes.
        return bytes_;
    }

private:
    [[noreturn]] static void Fail(int error)
    {
        // giflib gives null for a code it does not know; the line then says so in words.
        const char* reason = GifErrorString(error);
        throw EncodingError(ErrorLine(QT_TRANSLATE_NOOP("Errors", "giflib kann die Animation nicht schreiben: %1"))
                                .arg(reason != nullptr ? QString::fromLocal8Bit(reason) : ErrorLine(QT_TRANSLATE_NOOP("Errors", "unbekannter Fehler"))));
    }
    void Check(int status) const
    {
        // Reads the error from the handle, so Check may be used only while gif_ is open.
        if (status == GIF_ERROR)
            Fail(gif_->Error);
    }

    int framesPerSecond_;
    QByteArray bytes_;
    GifFileType* gif_ = nullptr;
    int frames_ = 0;
};

std::string AvReason(int error)
{
    char reason[AV_ERROR_MAX_STRING_SIZE] = {};
    // Writes a generic text for unknown codes, so the result is usable for any error.
    av_strerror(error, reason, sizeof(reason));
    return reason;
}

// An MP4 file growing in memory, for the muxer, which goes back to write the index sizes.
struct TMemoryFile
{
    QByteArray Bytes;
    // Where the next Write begins; it may lie before the end of Bytes.
    qsizetype Position = 0;

    // Overwrites from Position and grows the array only past its end. With 100 bytes, writing 20
    // at 90 grows it to 110, while writing 4 at 10 changes them in place and keeps the 100.
    static int Write(void* opaque, std::uint8_t* data, int size)
    {
        auto* file = static_cast<TMemoryFile*>(opaque);
        const qsizetype end = file->Position + size;
        if (end > file->Bytes.size())
            file->Bytes.resize(end);
        std::memcpy(file->Bytes.data() + file->Position, data, static_cast<std::size_t>(size));
        file->Position = end;
        return size;
    }
    static std::int64_t Seek(void* opaque, std::int64_t offset, int whence)
    {
        auto* file = static_cast<TMemoryFile*>(opaque);
        // A question about the size, not a move: Position stays as it is.
        if (whence == AVSEEK_SIZE)
            return file->Bytes.size();
        // Whatever is neither SEEK_CUR nor SEEK_END counts from the start of the file.
        const std::int64_t base = whence == SEEK_CUR ? file->Position : whence == SEEK_END ? file->Bytes.size() : 0;
        if (base + offset < 0)
            return AVERROR(EINVAL);
        // A position past the end is accepted; the next Write grows the array to reach it.
        file->Position = static_cast<qsizetype>(base + offset);
        return file->Position;
    }
};

// H.264 in MP4, 4:2:0 in BT.709 limited range, as slide programs play it, at the frame rate
// exactly: each frame lasts one tick of a 1/fps time base. An odd side is padded by repeating
// the picture's last column or row.
class TMp4Encoder : public TAnimationEncoder
{
public:
    explicit TMp4Encoder(int framesPerSecond) : framesPerSecond_(framesPerSecond)
    {
        // The libraries' notes would break the tool's one line for a failure.
        av_log_set_level(AV_LOG_QUIET);
    }
    // Has to cope with a Start that threw halfway, so members may still be null, which FFmpeg's
    // free functions accept. The I/O buffer is freed through pb, because FFmpeg may have replaced
    // the one first allocated and avio_context_free does not release it.
    ~TMp4Encoder() override
    {
        sws_freeContext(scaler_);
        av_frame_free(&frame_);
        av_packet_free(&packet_);
        avcodec_free_context(&codec_);
        if (muxer_ != nullptr) {
            if (muxer_->pb != nullptr) {
                av_freep(&muxer_->pb->buffer);
                avio_context_free(&muxer_->pb);
            }
            avformat_free_context(muxer_);
        }
    }
    TMp4Encoder(const TMp4Encoder&) = delete;
    TMp4Encoder& operator=(const TMp4Encoder&) = delete;

    // The first picture sets up encoder and muxer for its size; each one is then padded, converted
    // to YUV and encoded.
    void Add(const QImage& picture) override
    {
        if (muxer_ == nullptr)
            Start(picture.width(), picture.height());
        const QImage rgb = Padded(picture.convertToFormat(QImage::Format_RGB888));
        // The encoder may still hold a reference to the previous picture's data; this gives the
        // frame a buffer of its own before it is overwritten.
        Check(av_frame_make_writable(frame_), QT_TRANSLATE_NOOP("Errors", "kann kein Bild vorbereiten"));
        const std::uint8_t* source[] = {rgb.constBits()};
        const int sourceStride[] = {static_cast<int>(rgb.bytesPerLine())};
        sws_scale(scaler_, source, sourceStride, 0, rgb.height(), frame_->data, frame_->linesize);
        // One tick per frame, so the frame's number is its timestamp.
        frame_->pts = frames_++;
        Encode(frame_);
    }
    // The order matters: first the encoder's delayed packets, then the trailer with the index,
    // then whatever still sits in the I/O buffer. Only after that flush is file_ whole. Needs at
    // least one Add, which sets up codec and muxer.
    QByteArray Finish() override
    {
        Encode(nullptr);
        Check(av_write_trailer(muxer_), QT_TRANSLATE_NOOP("Errors", "kann die MP4-Datei nicht abschlie\u00dfen"));
        avio_flush(muxer_->pb);
        return file_.Bytes;
    }

private:
    // what is German, translated with the rest of the line.
    static void Check(int status, const char* what)
    {
        // FFmpeg's errors are negative; positive values, which avformat_write_header can return,
        // are successes.
        if (status < 0)
            throw EncodingError(QStringLiteral("FFmpeg %1: %2").arg(ErrorLine(what), QString::fromStdString(AvReason(status))));
    }

    // Brings a picture to the encoder's even size. A 5x3 picture becomes 6x4: column 5 repeats
    // column 4 and row 3 repeats row 2. The picture must not be larger than the encoder's size.
    QImage Padded(const QImage& rgb) const
    {
        if (rgb.width() == codec_->width && rgb.height() == codec_->height)
            return rgb;
        QImage padded(codec_->width, codec_->height, QImage::Format_RGB888);
        for (int y = 0; y < padded.height(); ++y) {
            const uchar* from = rgb.constScanLine(std::min(y, rgb.height() - 1));
            uchar* to = padded.scanLine(y);
            std::memcpy(to, from, static_cast<std::size_t>(rgb.width()) * 3);
            if (padded.width() > rgb.width())
                std::memcpy(to + rgb.width() * 3, from + (rgb.width() - 1) * 3, 3);
        }
        return padded;
    }

    // Builds everything in the order FFmpeg needs: encoder options before opening, stream
    // parameters after it, and the header last, once stream and output exist. Whatever is
    // allocated goes into members, so the destructor frees it if a step throws.
    void Start(int width, int height)
    {
        Check(avformat_alloc_output_context2(&muxer_, nullptr, "mp4", nullptr), QT_TRANSLATE_NOOP("Errors", "hat keinen MP4-Muxer"));
        // Preferred because crf and preset below are its options; otherwise any H.264 encoder
        // FFmpeg has will do.
        const AVCodec* h264 = avcodec_find_encoder_by_name("libx264");
        if (h264 == nullptr)
            h264 = avcodec_find_encoder(AV_CODEC_ID_H264);
        if (h264 == nullptr)
            throw EncodingError(ErrorLine(QT_TRANSLATE_NOOP("Errors", "FFmpeg hat keinen H.264-Encoder")));
        codec_ = avcodec_alloc_context3(h264);
        AVStream* stream = avformat_new_stream(muxer_, nullptr);
        frame_ = av_frame_alloc();
        packet_ = av_packet_alloc();
        if (codec_ == nullptr || stream == nullptr || frame_ == nullptr || packet_ == nullptr)
            throw EncodingError(ErrorLine(QT_TRANSLATE_NOOP("Errors", "FFmpeg hat keinen Speicher mehr")));
        // 4:2:0 stores one colour sample for each 2x2 pixels, so both sides must be even: 641
        // becomes 642, 640 stays.
        codec_->width = width + (width & 1);
        codec_->height = height + (height & 1);
        codec_->pix_fmt = AV_PIX_FMT_YUV420P;
        codec_->time_base = AVRational{1, framesPerSecond_};
        codec_->framerate = AVRational{framesPerSecond_, 1};
        codec_->colorspace = AVCOL_SPC_BT709;
        codec_->color_primaries = AVCOL_PRI_BT709;
        codec_->color_trc = AVCOL_TRC_BT709;
        codec_->color_range = AVCOL_RANGE_MPEG;
        // MP4 keeps the H.264 parameter sets in its header and not in the stream; the encoder must
        // know this before it is opened.
        if ((muxer_->oformat->flags & AVFMT_GLOBALHEADER) != 0)
            codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        // Flat colours and thin text: a low constant rate factor keeps them sharp, and the
        // pictures compress so well that the file stays small.
        av_opt_set(codec_->priv_data, "crf", "12", 0);
        // The result is not checked, so an encoder without this option goes on with its own
        // settings.
        av_opt_set(codec_->priv_data, "preset", "slow", 0);
        Check(avcodec_open2(codec_, h264, nullptr), QT_TRANSLATE_NOOP("Errors", "kann den H.264-Encoder nicht \u00f6ffnen"));
        // Only after opening does the encoder have the header data that is copied here.
        Check(avcodec_parameters_from_context(stream->codecpar, codec_), QT_TRANSLATE_NOOP("Errors", "kann den Datenstrom nicht beschreiben"));
        // Only a wish: writing the header may pick another time base, which is why Encode
        // rescales.
        stream->time_base = codec_->time_base;
        stream->avg_frame_rate = codec_->framerate;

        frame_->format = codec_->pix_fmt;
        frame_->width = codec_->width;
        frame_->height = codec_->height;
        // Allocates by the format and size just set, so those must come first.
        Check(av_frame_get_buffer(frame_, 0), QT_TRANSLATE_NOOP("Errors", "kann kein Bild anlegen"));
        // Source and target have the same size, since Padded has already evened it out; only the
        // pixel format changes.
        scaler_ = sws_getContext(codec_->width, codec_->height, AV_PIX_FMT_RGB24, codec_->width, codec_->height,
                                 AV_PIX_FMT_YUV420P, SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INP, nullptr, nullptr,
                                 nullptr);
        if (scaler_ == nullptr)
            throw EncodingError(ErrorLine(QT_TRANSLATE_NOOP("Errors", "FFmpeg kann die Bilder nicht nach YUV umrechnen")));
        // RGB in full range to BT.709 in limited range, as the stream says.
        const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
        // The 1 marks the source as full range, the 0 the target as limited: black goes from 0 to
        // 16, white from 255 to 235. Brightness stays 0; contrast and saturation are 1.0 in 16.16
        // fixed point.
        sws_setColorspaceDetails(scaler_, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);

        constexpr int bufferSize = 1 << 16;
        // Must come from av_malloc, as FFmpeg may free or replace the buffer itself.
        auto* buffer = static_cast<std::uint8_t*>(av_malloc(bufferSize));
        // The 1 opens it for writing, so there is no read callback. The address of file_ is kept,
        // so the encoder must not move.
        muxer_->pb = avio_alloc_context(buffer, bufferSize, 1, &file_, nullptr, TMemoryFile::Write, TMemoryFile::Seek);
        if (muxer_->pb == nullptr) {
            // Without a context the destructor cannot reach the buffer, so it is freed here.
            av_free(buffer);
            throw EncodingError(ErrorLine(QT_TRANSLATE_NOOP("Errors", "FFmpeg hat keinen Speicher mehr")));
        }
        Check(avformat_write_header(muxer_, nullptr), QT_TRANSLATE_NOOP("Errors", "kann die MP4-Datei nicht beginnen"));
    }

    // Sends a frame, or the end with none, and writes every packet the encoder gives back.
    void Encode(const AVFrame* frame)
    {
        Check(avcodec_send_frame(codec_, frame), QT_TRANSLATE_NOOP("Errors", "kann ein Bild nicht kodieren"));
        // The encoder may hold pictures back, so one frame can yield no packet or several. EAGAIN
        // means it wants another frame; AVERROR_EOF comes once it is drained after the null frame.
        for (;;) {
            const int status = avcodec_receive_packet(codec_, packet_);
            if (status == AVERROR(EAGAIN) || status == AVERROR_EOF)
                return;
            Check(status, QT_TRANSLATE_NOOP("Errors", "kann ein Bild nicht kodieren"));
            // From frame ticks to the muxer's units: at 10 frames per second and a stream time
            // base of 1/10240, timestamp 3 becomes 3072.
            av_packet_rescale_ts(packet_, codec_->time_base, muxer_->streams[0]->time_base);
            packet_->stream_index = 0;
            // Takes over the packet's data and leaves the packet blank, so it can be reused
            // without an unref.
            Check(av_interleaved_write_frame(muxer_, packet_), QT_TRANSLATE_NOOP("Errors", "kann ein Bild nicht schreiben"));
        }
    }

    int framesPerSecond_;
    // The muxer's output; it holds a pointer to this member.
    TMemoryFile file_;
    AVFormatContext* muxer_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* scaler_ = nullptr;
    // Number of frames so far, and so the next frame's timestamp.
    std::int64_t frames_ = 0;
};

} // namespace

std::unique_ptr<TAnimationEncoder> MakeAnimationEncoder(TAnimationFormat format, int framesPerSecond)
{
    // WebP leaves the switch for the return at the end, which gives every path a result. With no
    // default case, a compiler can warn when a new format is not handled.
    switch (format) {
    case TAnimationFormat::Gif:
        return std::make_unique<TGifEncoder>(framesPerSecond);
    case TAnimationFormat::Mp4:
        return std::make_unique<TMp4Encoder>(framesPerSecond);
    case TAnimationFormat::WebP:
        break;
    }
    return std::make_unique<TWebPEncoder>(framesPerSecond);
}
