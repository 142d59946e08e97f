/*
 * Decodes one picture from a video or still image file with libav and returns it upright, scaled
 * to a box. read opens the file itself and feeds libav through callbacks, picks the demuxer from a
 * fixed list or by the leading bytes, seeks near the wanted time and decodes up to it; converted
 * then scales and turns the frame. The callbacks share one Input holding the descriptor and the
 * deadline, so a slow source ends in no image. Resources owns whatever was acquired, which lets
 * read return at any step.
 */
#include "KelvoAssetKit/thumbnails/MediaFrameReader.hpp"

#include "KelvoAssetKit/thumbnails/VideoFrameChoice.hpp"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/mem.h>
#include <libswscale/swscale.h>
}

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <mutex>

namespace kelvo::assets::MediaFrameReader {

namespace media_frame_reader {

using Clock = std::chrono::steady_clock;
using Deadline = ThumbnailDrawing::Deadline;

// Above this many pixels a frame is not decoded (a hostile header could ask for gigabytes).
constexpr int64_t largestFrame = int64_t{1} << 26;
constexpr int ioBufferSize = 1 << 16;

// libavformat's own demuxer names, used as the whitelist for videos. One name can cover several
// containers: "mov" includes MP4, "matroska" includes WebM.
constexpr std::array<std::string_view, 5> videoDemuxers{"mov", "matroska", "avi", "mpegts", "flv"};

// State behind libav's callbacks, which hold its address: it must stay in place until the format
// and I/O contexts are gone. A size of -1 means unknown, as for a pipe.
struct Input {
    int fd = -1;
    bool seekable = false;
    int64_t size = -1;
    Deadline deadline;

    bool expired() const { return Clock::now() >= deadline; }
};

// libav polls this during blocking work; a non-zero answer makes it give up.
int interrupted(void* opaque) {
    return static_cast<const Input*>(opaque)->expired() ? 1 : 0;
}

// Hands over at least one byte or an error, as libav expects AVERROR_EOF at the end, not 0. A
// passed deadline gives AVERROR_EXIT, which read tells apart from damage.
int readBytes(void* opaque, uint8_t* buffer, int size) {
    auto* in = static_cast<Input*>(opaque);
    for (;;) {
        if (in->expired()) return AVERROR_EXIT;
        const ssize_t n = ::read(in->fd, buffer, static_cast<size_t>(size));
        if (n > 0) return static_cast<int>(n);
        if (n == 0) return AVERROR_EOF;
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return AVERROR(errno);
        // A pipe with nothing to read yet: wait, but never past the deadline.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(in->deadline - Clock::now());
        // Waits at most 50 ms at a time. If the deadline passed in the meantime, the clamp to 0
        // makes poll return at once and the next round ends the read.
        pollfd p{in->fd, POLLIN, 0};
        ::poll(&p, 1, static_cast<int>(std::clamp<int64_t>(left.count(), 0, 50)));
    }
}

int64_t seekBytes(void* opaque, int64_t offset, int whence) {
    auto* in = static_cast<Input*>(opaque);
    // A query for the size, not a move: the file position must stay as it is.
    if (whence & AVSEEK_SIZE) return in->size >= 0 ? in->size : AVERROR(ENOSYS);
    // AVSEEK_FORCE is libav's own flag and is masked out, since lseek knows just the plain whence
    // values.
    const off_t at = ::lseek(in->fd, static_cast<off_t>(offset), whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(errno) : int64_t{at};
}

// A clip never opens another file or address (references, playlists, segments).
int refuseOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
    return AVERROR(EPERM);
}

// Releases in reverse order of dependence: the decoder, then the format context, then the I/O
// context it reads through, and last the descriptor beneath. Members still null are passed over,
// so it works after a failure at any point.
struct Resources {
    Input input;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* decoder = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    AVFrame* kept = nullptr;
    AVDictionary* options = nullptr;

    ~Resources() {
        av_dict_free(&options);
        av_frame_free(&kept);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&decoder);
        avformat_close_input(&format);
        if (io) {
            // Freed through the context, not through the pointer first allocated, because libav
            // may have replaced the buffer since. With custom I/O, closing the format leaves both
            // to the caller.
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
        if (input.fd >= 0) ::close(input.fd);
    }
};

void quietLibraries() {
    // Damaged files are common and answered with no image; libav's own messages would only fill stderr.
    static std::once_flag once;
    // The log level holds for the whole process, so other users of libav in it are silenced as
    // well.
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

// Walks the target and fetches the matching source pixel. Expects turns from 0 to 3. For one turn
// of a picture 3 wide and 2 high the result is 2 by 3, and its top left pixel comes from (0, 1),
// the source's bottom left.
platform::RGBAImage turnedClockwise(const platform::RGBAImage& image, int turns) {
    if (turns == 0) return image;
    const uint32_t w = image.width, h = image.height;
    const bool swaps = turns % 2 == 1;
    platform::RGBAImage out{swaps ? h : w, swaps ? w : h, std::vector<uint8_t>(image.pixels.size())};
    for (uint32_t y = 0; y < out.height; ++y)
        for (uint32_t x = 0; x < out.width; ++x) {
            uint32_t sx = x, sy = y;
            if (turns == 1) {
                sx = y;
                sy = h - 1 - x;
            } else if (turns == 2) {
                sx = w - 1 - x;
                sy = h - 1 - y;
            } else {
                sx = w - 1 - y;
                sy = x;
            }
            const uint8_t* from = image.pixels.data() + (size_t{sy} * w + sx) * 4;
            std::memcpy(out.pixels.data() + (size_t{y} * out.width + x) * 4, from, 4);
        }
    return out;
}

// Scales first and turns afterwards, so the turn handles no more pixels than the thumbnail has.
// aspect is the shape of a single pixel; an unknown one (0 in either part) counts as square.
std::optional<platform::RGBAImage> converted(const AVFrame& frame, AVRational aspect, int turns,
                                             ThumbnailPixels box) {
    if (frame.width < 1 || frame.height < 1 || frame.format < 0) return std::nullopt;
    int64_t shownWidth = frame.width;
    // Stretches the width to what a viewer sees: 720 pixels at 16:15 are shown as 768.
    if (aspect.num > 0 && aspect.den > 0)
        shownWidth = std::max<int64_t>(1, std::llround(double(frame.width) * aspect.num / aspect.den));
    // The box applies to the upright picture, so the sides are swapped for the fit and swapped
    // back for the scaler. If a frame lying on its side fits as 144 by 256, it is scaled to 256 by
    // 144 and then turned.
    const bool swaps = turns % 2 == 1;
    const auto fit =
        VideoFrameChoice::fitted(swaps ? frame.height : shownWidth, swaps ? shownWidth : frame.height, box);
    if (fit.width < 1 || fit.height < 1) return std::nullopt;
    const int width = static_cast<int>(swaps ? fit.height : fit.width);
    const int height = static_cast<int>(swaps ? fit.width : fit.height);
    SwsContext* scaler = sws_getContext(frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
                                        width, height, AV_PIX_FMT_RGBA, SWS_AREA, nullptr, nullptr, nullptr);
    if (!scaler) return std::nullopt;
    platform::RGBAImage image{static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                              std::vector<uint8_t>(size_t(width) * size_t(height) * 4)};
    uint8_t* planes[4] = {image.pixels.data(), nullptr, nullptr, nullptr};
    int strides[4] = {width * 4, 0, 0, 0};
    const int rows = sws_scale(scaler, frame.data, frame.linesize, 0, frame.height, planes, strides);
    sws_freeContext(scaler);
    // sws_scale returns the rows it wrote; fewer than asked would leave part of the image blank.
    if (rows != height) return std::nullopt;
    return turnedClockwise(image, turns);
}

int displayTurns(const AVStream& stream) {
    size_t size = 0;
    const uint8_t* data = av_stream_get_side_data(&stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
    if (!data || size < 9 * sizeof(int32_t)) return 0;
    std::array<int32_t, 9> matrix{};
    // Copied out, because side data is a plain byte buffer; too short a block was already answered
    // with no turn.
    std::memcpy(matrix.data(), data, sizeof matrix);
    return VideoFrameChoice::clockwiseQuarterTurns(matrix);
}

std::string joined(std::span<const std::string_view> names) {
    std::string out;
    for (const auto name : names) {
        if (!out.empty()) out += ',';
        out += name;
    }
    return out;
}

// The descriptor is stored before the checks, so Resources closes it even when this returns false.
// A pipe keeps seekable false and size -1.
bool openFile(Input& input, const std::filesystem::path& file) {
    // Non-blocking, so a named pipe without a writer cannot hold the open.
    input.fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (input.fd < 0) return false;
    struct stat facts {};
    if (::fstat(input.fd, &facts) != 0) return false;
    if (S_ISREG(facts.st_mode)) {
        input.seekable = true;
        input.size = facts.st_size;
        return true;
    }
    // Devices and directories are no media files.
    return S_ISFIFO(facts.st_mode);
}

} // namespace media_frame_reader

std::span<const std::string_view> videoContainers() {
    return media_frame_reader::videoDemuxers;
}

// Answers with the libavformat demuxer name for the leading bytes, which read then forces. Formats
// not listed here give none.
std::optional<std::string_view> stillImageFormat(std::string_view head) {
    if (head.starts_with("BM") && head.size() >= 14) return "bmp_pipe";
    // The explicit length is needed because the signatures contain a zero byte, at which a plain
    // literal would end.
    if (head.starts_with(std::string_view("II*\0", 4)) || head.starts_with(std::string_view("MM\0*", 4)))
        return "tiff_pipe";
    if (head.starts_with("GIF87a") || head.starts_with("GIF89a")) return "gif";
    // RIFF alone is not enough, since AVI files begin with it too; the type stands at byte 8.
    if (head.size() >= 12 && head.starts_with("RIFF") && head.substr(8, 4) == "WEBP") return "webp_pipe";
    return std::nullopt;
}

std::optional<platform::RGBAImage> read(const std::filesystem::path& file, Source source, ThumbnailPixels box,
                                        ThumbnailDrawing::Deadline deadline) {
    using namespace media_frame_reader;
    if (box.width < 1 || box.height < 1) return std::nullopt;
    quietLibraries();
    Resources r;
    r.input.deadline = deadline;
    if (r.input.expired() || !openFile(r.input, file)) return std::nullopt;

    const AVInputFormat* forced = nullptr;
    std::string whitelist;
    if (source == Source::stillImage) {
        char head[16] = {};
        // pread leaves the file position at 0, so the demuxer still sees these bytes. It fails on
        // a pipe, hence still images come from regular files only.
        const ssize_t n = ::pread(r.input.fd, head, sizeof head, 0);
        const auto format = n > 0 ? stillImageFormat(std::string_view(head, size_t(n))) : std::nullopt;
        if (!format) return std::nullopt;
        whitelist = std::string(*format);
        forced = av_find_input_format(whitelist.c_str());
        if (!forced) return std::nullopt;
    } else {
        whitelist = joined(videoContainers());
    }

    // Must come from libav's allocator, because libav may free or replace it. It belongs to this
    // function until avio_alloc_context succeeds, which is why the failure branch frees it by
    // hand.
    auto* buffer = static_cast<unsigned char*>(av_malloc(ioBufferSize));
    if (!buffer) return std::nullopt;
    r.io = avio_alloc_context(buffer, ioBufferSize, 0, &r.input, readBytes, nullptr,
                              r.input.seekable ? seekBytes : nullptr);
    if (!r.io) {
        av_free(buffer);
        return std::nullopt;
    }
    r.io->seekable = r.input.seekable ? AVIO_SEEKABLE_NORMAL : 0;
    // If avformat_open_input fails later, it frees this context and sets the pointer to null, so
    // Resources does not free it twice.
    r.format = avformat_alloc_context();
    if (!r.format) return std::nullopt;
    r.format->pb = r.io;
    r.format->flags |= AVFMT_FLAG_CUSTOM_IO;
    r.format->interrupt_callback = {interrupted, &r.input};
    r.format->io_open = refuseOpen;
    av_dict_set(&r.options, "protocol_whitelist", "file", 0);
    av_dict_set(&r.options, "format_whitelist", whitelist.c_str(), 0);
    // An empty name: the demuxer is chosen by the bytes alone, never by a name or a pattern.
    if (avformat_open_input(&r.format, "", forced, &r.options) < 0) return std::nullopt;
    if (avformat_find_stream_info(r.format, nullptr) < 0 || r.input.expired()) return std::nullopt;

    AVStream* stream = nullptr;
    // Takes the first real video stream; cover art is also typed as video and is told apart by its
    // disposition. Discarding the rest spares reading packets nobody decodes.
    for (unsigned i = 0; i < r.format->nb_streams; ++i) {
        AVStream* s = r.format->streams[i];
        const bool picture =
            s->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && !(s->disposition & AV_DISPOSITION_ATTACHED_PIC);
        if (picture && !stream)
            stream = s;
        else
            s->discard = AVDISCARD_ALL;
    }
    if (!stream) return std::nullopt;
    const AVCodecParameters& codec = *stream->codecpar;
    if (codec.width < 1 || codec.height < 1 || int64_t{codec.width} * codec.height > largestFrame)
        return std::nullopt;
    const AVCodec* decoderKind = avcodec_find_decoder(codec.codec_id);
    if (!decoderKind) return std::nullopt;
    r.decoder = avcodec_alloc_context3(decoderKind);
    if (!r.decoder || avcodec_parameters_to_context(r.decoder, &codec) < 0) return std::nullopt;
    r.decoder->thread_count = 1;
    // The check above trusts the container's figures; this limit also holds when the coded data
    // itself announces a larger frame.
    r.decoder->max_pixels = largestFrame;
    if (avcodec_open2(r.decoder, decoderKind, nullptr) < 0) return std::nullopt;

    // The frame shown at the target time (in the stream's time base); a still image takes its first.
    std::optional<int64_t> target;
    int turns = 0;
    bool seeked = false;
    if (source == Source::video) {
        // The container's duration is preferred, the stream's own comes second; with neither,
        // frameTime is asked without one.
        std::optional<double> duration;
        if (r.format->duration > 0)
            duration = double(r.format->duration) / AV_TIME_BASE;
        else if (stream->duration > 0)
            duration = double(stream->duration) * av_q2d(stream->time_base);
        const double seconds = VideoFrameChoice::frameTime(duration);
        // Timestamps need not begin at 0. With a start of 126000, a time base of 1/90000 and a
        // wanted time of 1 s, the target is 216000.
        const int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
        target =
            start + av_rescale_q(std::llround(seconds * AV_TIME_BASE), AV_TIME_BASE_Q, stream->time_base);
        // Failing that, decoding runs on from where reading stands.
        if (seconds > 0 && r.input.seekable)
            seeked = av_seek_frame(r.format, stream->index, *target, AVSEEK_FLAG_BACKWARD) >= 0;
        turns = displayTurns(*stream);
    }

    r.packet = av_packet_alloc();
    r.frame = av_frame_alloc();
    r.kept = av_frame_alloc();
    if (!r.packet || !r.frame || !r.kept) return std::nullopt;
    bool haveKept = false, done = false;
    // Keeps the latest frame until the target is reached. With a target of 100 and frames at 80
    // and 120, the one at 80 stays; a frame at exactly 100 is taken and ends the search. If the
    // very first frame already lies past the target, it is used. Frames without a timestamp
    // replace the kept one and decoding goes on.
    const auto takeFrames = [&] {
        while (!done && avcodec_receive_frame(r.decoder, r.frame) == 0) {
            const int64_t at = r.frame->best_effort_timestamp;
            const bool known = at != AV_NOPTS_VALUE;
            if (target && haveKept && known && at > *target) {
                done = true; // the frame before is the one shown at the target
                break;
            }
            // av_frame_move_ref overwrites its destination without releasing it, so the older
            // frame has to go first.
            av_frame_unref(r.kept);
            av_frame_move_ref(r.kept, r.frame);
            haveKept = true;
            done = !target || (known && at >= *target);
        }
    };
    // A seek may land between key frames (MPEG-TS seeks by bytes): packets before the next key frame have
    // nothing to refer to. When that key frame lies past the target, or none comes, decoding starts over
    // from the beginning, which is at most a second of frames away.
    bool needKey = seeked, rewound = !seeked;
    // Runs at most once, as rewound is set here and checked by both callers; without a seek it
    // starts out true. The decoder is flushed because it may hold data from the old position.
    // Demuxers that refuse a seek by bytes get one by timestamp.
    const auto rewind = [&] {
        rewound = needKey = true;
        avcodec_flush_buffers(r.decoder);
        return av_seek_frame(r.format, -1, 0, AVSEEK_FLAG_BYTE) >= 0 ||
               avformat_seek_file(r.format, stream->index, INT64_MIN, INT64_MIN, INT64_MIN, 0) >= 0;
    };
    while (!done) {
        // Checked per packet as well, since decoding does not go through the interrupt callback.
        if (r.input.expired()) return std::nullopt;
        const int got = av_read_frame(r.format, r.packet);
        if (got == AVERROR(EAGAIN)) continue;
        if (got < 0) {
            // Reading ended after the seek without a single frame: try once more from the start,
            // unless the deadline was the cause.
            if (!rewound && !haveKept && got != AVERROR_EXIT && rewind()) continue;
            // The end, or damage: what the decoder still holds counts.
            avcodec_send_packet(r.decoder, nullptr);
            // The null packet puts the decoder into draining, so frames held back for reordering
            // come out and are judged by the same target rule.
            takeFrames();
            break;
        }
        if (r.packet->stream_index == stream->index) {
            bool send = true;
            if (needKey) {
                send = (r.packet->flags & AV_PKT_FLAG_KEY) != 0;
                if (send) {
                    needKey = false;
                    // target is set here, because rewound is false only after a seek, and only
                    // videos with a target seek. A key frame without a timestamp is accepted.
                    if (!rewound && r.packet->pts != AV_NOPTS_VALUE && r.packet->pts > *target) {
                        // The continue below skips the release at the end of the loop, so it
                        // happens here.
                        av_packet_unref(r.packet);
                        if (!rewind()) break;
                        continue;
                    }
                }
            }
            // A damaged packet is passed over; the next one may decode.
            if (send) {
                avcodec_send_packet(r.decoder, r.packet);
                takeFrames();
            }
        }
        av_packet_unref(r.packet);
    }
    // A frame finished after the deadline is dropped too, so a late call gives no image.
    if (!haveKept || r.input.expired()) return std::nullopt;
    const AVRational aspect = av_guess_sample_aspect_ratio(r.format, stream, r.kept);
    return converted(*r.kept, aspect, turns, box);
}

} // namespace kelvo::assets::MediaFrameReader
