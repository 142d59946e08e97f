// PNG goes through libpng's simplified API (no setjmp on our side); JPEG through libjpeg with a
// setjmp-based error exit confined to one function whose C++ objects all outlive the jump.
#include "KelvoPlatform/ImageReader.hpp"

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <iterator>

#include <jerror.h>
#include <jpeglib.h>
#include <png.h>

namespace kelvo::platform::ImageReader {

namespace {

using Kind = ImageReaderError::Kind;

// A progressive JPEG may carry any number of scans; each one re-walks the whole picture.
constexpr int kMaxJPEGScans = 500;

// Both sides come from 32-bit fields, so their product fits in 64 bits and the comparison cannot
// wrap. A picture of exactly maxPixels passes.
void checkSize(uint64_t width, uint64_t height, uint64_t maxPixels) {
    if (width == 0 || height == 0) throw ImageReaderError(Kind::corrupt, "Bild ohne Pixel");
    if (width * height > maxPixels)
        throw ImageReaderError(Kind::tooLarge, "Bild zu groß: " + std::to_string(width) + " × " +
                                                   std::to_string(height) + " Pixel");
}

// The begin call reads only the header, which gives the size to check; the finish call decodes the
// pixels. The pixel buffer is taken between the two, so a small file that claims huge sides is
// refused before it costs memory.
RGBAImage decodePNG(std::string_view bytes, uint64_t maxPixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        throw ImageReaderError(Kind::corrupt, std::string("PNG nicht lesbar: ") + image.message);
    try {
        checkSize(image.width, image.height, maxPixels);
    } catch (...) {
        // Leaving here skips the finish call, which would otherwise release libpng's read state.
        png_image_free(&image);
        throw;
    }
    // Set after the begin call, which fills in the file's own format; libpng then converts the
    // source to the one named here.
    image.format = PNG_FORMAT_RGBA;
    RGBAImage out;
    out.width = image.width;
    out.height = image.height;
    out.pixels.resize(size_t{out.width} * out.height * 4);
    // A row stride of 0 means rows packed without gaps, which matches the width × 4 bytes per row
    // reserved above. The finish call releases libpng's state on success and on failure alike, so
    // neither path frees it.
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr))
        throw ImageReaderError(Kind::corrupt, std::string("PNG nicht lesbar: ") + image.message);
    return out;
}

// Shared by decoding and encoding. libjpeg only holds a pointer to pub, and the callbacks cast it
// back to the whole structure; this works because pub is the first member, and it has to stay
// there.
struct JPEGErrors {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool truncated;
};

// libjpeg requires that error_exit does not return, and its default ends the process. The text is
// formatted before the jump, so the setjmp branch can still use it once the library object is
// destroyed.
extern "C" void jpegErrorExit(j_common_ptr cinfo) {
    auto* errors = reinterpret_cast<JPEGErrors*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

// The level is -1 for a warning and 0 or more for trace messages. The flag does not stop the
// decoding; decodeJPEG looks at it after the last row.
extern "C" void jpegMessage(j_common_ptr cinfo, int level) {
    auto* errors = reinterpret_cast<JPEGErrors*>(cinfo->err);
    // Warnings only; libjpeg fills a cut-off picture with grey, which would pass for a real one.
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) errors->truncated = true;
}

// libjpeg calls this again and again while it works, also while jpeg_start_decompress takes in the
// scans of a progressive file. Scan 500 still passes; scan 501 leaves by the same jump as a
// library error.
extern "C" void jpegProgress(j_common_ptr cinfo) {
    if (!cinfo->is_decompressor) return;
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxJPEGScans) {
        auto* errors = reinterpret_cast<JPEGErrors*>(cinfo->err);
        std::snprintf(errors->message, sizeof errors->message, "zu viele Scans");
        std::longjmp(errors->jump, 1);
    }
}

// Needed because libjpeg turns YCCK into CMYK but does not convert CMYK to RGB. The four values
// are first brought to one sense, 255 for no ink, and each colour is then darkened by black.
void cmykRowToRGBA(const uint8_t* cmyk, uint8_t* rgba, size_t width, bool inverted) {
    for (size_t x = 0; x < width; ++x, cmyk += 4, rgba += 4) {
        // Adobe writes CMYK inverted (0 = full ink); others store ink amounts.
        const unsigned c = inverted ? cmyk[0] : 255u - cmyk[0];
        const unsigned m = inverted ? cmyk[1] : 255u - cmyk[1];
        const unsigned y = inverted ? cmyk[2] : 255u - cmyk[2];
        const unsigned k = inverted ? cmyk[3] : 255u - cmyk[3];
        // Adding 127 rounds to the nearest value: c = 200 and k = 128 give 25727 / 255 = 100.
        rgba[0] = static_cast<uint8_t>((c * k + 127) / 255);
        rgba[1] = static_cast<uint8_t>((m * k + 127) / 255);
        rgba[2] = static_cast<uint8_t>((y * k + 127) / 255);
        rgba[3] = 255;
    }
}

RGBAImage decodeJPEG(std::string_view bytes, uint64_t maxPixels, uint32_t minLongSide) {
    // Everything with a destructor is declared before setjmp so a jump skips none of them.
    RGBAImage out;
    std::vector<uint8_t> cmykRow;
    jpeg_decompress_struct cinfo{};
    JPEGErrors errors{};
    jpeg_progress_mgr progress{};
    bool tooLarge = false;

    // jpeg_std_error fills in every handler with its default, so the two replacements have to
    // follow it.
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = jpegErrorExit;
    errors.pub.emit_message = jpegMessage;
    jpeg_create_decompress(&cinfo);
    // The direct call returns 0; a jump out of a callback arrives here with 1. Throwing from this
    // function keeps the exception out of libjpeg's C frames.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        throw ImageReaderError(Kind::corrupt, std::string("JPEG nicht lesbar: ") + errors.message);
    }
    // Creating the decompressor clears the structure, so the progress hook can only be attached
    // afterwards.
    progress.progress_monitor = jpegProgress;
    cinfo.progress = &progress;
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    const uint64_t pixelCount = uint64_t{cinfo.image_width} * cinfo.image_height;
    // The limit applies to the full size in the header, even when a reduction follows: 10000 ×
    // 8000 exceeds 67108864 pixels and is refused, although 1/8 would give only 1250 × 1000.
    tooLarge = pixelCount > maxPixels;
    if (!tooLarge && pixelCount > 0) {
        const uint32_t longSide = std::max(cinfo.image_width, cinfo.image_height);
        // Tries the strongest reduction first and rounds up as libjpeg does. With a long side of
        // 4000 and minLongSide 600, 1/8 gives 500, which is too small, and 1/4 gives 1000, which
        // is taken. If none fits, the picture keeps its full size.
        for (unsigned denominator : {8u, 4u, 2u})
            if (minLongSide > 0 && (longSide + denominator - 1) / denominator >= minLongSide) {
                cinfo.scale_num = 1;
                cinfo.scale_denom = denominator;
                break;
            }
        const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
        cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
        jpeg_start_decompress(&cinfo);
        // The output size is read after the start call and includes the reduction: a width of 4001
        // at 1/4 becomes 1001.
        out.width = cinfo.output_width;
        out.height = cinfo.output_height;
        out.pixels.resize(size_t{out.width} * out.height * 4);
        if (cmyk) cmykRow.resize(size_t{out.width} * 4);
        while (cinfo.output_scanline < cinfo.output_height) {
            // jpeg_read_scanlines advances output_scanline, so the row's address is taken before
            // that call.
            uint8_t* row = out.pixels.data() + size_t{cinfo.output_scanline} * out.width * 4;
            JSAMPROW target = cmyk ? cmykRow.data() : row;
            jpeg_read_scanlines(&cinfo, &target, 1);
            if (cmyk) cmykRowToRGBA(cmykRow.data(), row, out.width, cinfo.saw_Adobe_marker);
        }
        jpeg_finish_decompress(&cinfo);
    }
    jpeg_destroy_decompress(&cinfo);
    // Comes after the destroy call, so its throw leaves no libjpeg memory behind; the two size
    // fields keep their values through it. This is where a picture skipped above gets its error.
    checkSize(cinfo.image_width, cinfo.image_height, maxPixels);
    if (errors.truncated) throw ImageReaderError(Kind::corrupt, "JPEG nicht lesbar: Daten abgeschnitten");
    return out;
}

} // namespace

std::optional<Format> detectFormat(std::string_view bytes) {
    // substr shortens itself to the input, so fewer than 8 bytes simply compare unequal.
    if (bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) return Format::png;
    // The casts matter where char is signed: there the byte 0xFF would read as -1 and never equal
    // 0xFF.
    if (bytes.size() >= 3 && static_cast<uint8_t>(bytes[0]) == 0xFF &&
        static_cast<uint8_t>(bytes[1]) == 0xD8 && static_cast<uint8_t>(bytes[2]) == 0xFF)
        return Format::jpeg;
    return std::nullopt;
}

RGBAImage decode(std::string_view bytes, uint64_t maxPixels) {
    const auto format = detectFormat(bytes);
    if (!format) throw ImageReaderError(Kind::unknownFormat, "Kein PNG- oder JPEG-Bild");
    // A minLongSide of 0 switches the reduction off.
    return *format == Format::png ? decodePNG(bytes, maxPixels) : decodeJPEG(bytes, maxPixels, 0);
}

RGBAImage decodeFile(const std::filesystem::path& path, uint64_t maxPixels) {
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    // Opening a directory for reading can succeed on Linux, so it is ruled out separately; the
    // error_code overload keeps that test from throwing.
    if (!in || std::filesystem::is_directory(path, ec))
        throw ImageReaderError(Kind::unreadableFile, "Datei nicht lesbar: " + path.string());
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw ImageReaderError(Kind::unreadableFile, "Datei nicht lesbar: " + path.string());
    return decode(bytes, maxPixels);
}

RGBAImage decodeReduced(std::string_view bytes, uint32_t minLongSide, uint64_t maxPixels) {
    const auto format = detectFormat(bytes);
    if (!format) throw ImageReaderError(Kind::unknownFormat, "Kein PNG- oder JPEG-Bild");
    return *format == Format::png ? decodePNG(bytes, maxPixels) : decodeJPEG(bytes, maxPixels, minLongSide);
}

std::string encodePNG(const RGBAImage& image) {
    // libpng gets only a pointer and the sides, so a buffer that is too short would be read past
    // its end.
    if (image.width == 0 || image.height == 0 ||
        image.pixels.size() != uint64_t{image.width} * image.height * 4)
        throw ImageReaderError(Kind::encodeFailed, "Bild ohne passende Pixel");
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = image.width;
    png.height = image.height;
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // Without a target buffer libpng only works out the size; the second call writes the bytes and
    // sets size to the count really written.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels.data(), 0, nullptr))
        throw ImageReaderError(Kind::encodeFailed, std::string("PNG nicht schreibbar: ") + png.message);
    std::string out(size, '\0');
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.pixels.data(), 0, nullptr))
        throw ImageReaderError(Kind::encodeFailed, std::string("PNG nicht schreibbar: ") + png.message);
    out.resize(size);
    return out;
}

namespace {

// Collects libjpeg's output in a fixed buffer and appends it to a string that encodeJPEG owns. pub
// comes first for the same cast as in JPEGErrors.
struct JPEGDestination {
    jpeg_destination_mgr pub;
    std::string* out;
    std::array<JOCTET, 16384> buffer;
};

extern "C" void jpegDestinationInit(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<JPEGDestination*>(cinfo->dest);
    d->pub.next_output_byte = d->buffer.data();
    d->pub.free_in_buffer = d->buffer.size();
}

// Called when the buffer is full. The whole buffer is appended whatever free_in_buffer says, as
// libjpeg does not keep that field current here; TRUE tells it to go on writing.
extern "C" boolean jpegDestinationFlush(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<JPEGDestination*>(cinfo->dest);
    d->out->append(reinterpret_cast<const char*>(d->buffer.data()), d->buffer.size());
    d->pub.next_output_byte = d->buffer.data();
    d->pub.free_in_buffer = d->buffer.size();
    return TRUE;
}

// Called by jpeg_finish_compress for the partly filled rest: with 16000 bytes still free, 384 are
// appended.
extern "C" void jpegDestinationTerm(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<JPEGDestination*>(cinfo->dest);
    d->out->append(reinterpret_cast<const char*>(d->buffer.data()), d->buffer.size() - d->pub.free_in_buffer);
}

} // namespace

std::string encodeJPEG(const RGBAImage& image, int quality) {
    if (image.width == 0 || image.height == 0 || image.width > JPEG_MAX_DIMENSION ||
        image.height > JPEG_MAX_DIMENSION || image.pixels.size() != uint64_t{image.width} * image.height * 4)
        throw ImageReaderError(Kind::encodeFailed, "Bild ohne passende Pixel");
    // Everything with a destructor is declared before setjmp so a jump skips none of them.
    std::string out;
    std::vector<uint8_t> row(size_t{image.width} * 3);
    jpeg_compress_struct cinfo{};
    JPEGErrors errors{};
    JPEGDestination destination{};
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = jpegErrorExit;
    errors.pub.emit_message = jpegMessage;
    jpeg_create_compress(&cinfo);
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&cinfo);
        throw ImageReaderError(Kind::encodeFailed, std::string("JPEG nicht schreibbar: ") + errors.message);
    }
    // Attached after jpeg_create_compress, which clears the structure, and before
    // jpeg_start_compress, which calls the init function.
    destination.out = &out;
    destination.pub.init_destination = jpegDestinationInit;
    destination.pub.empty_output_buffer = jpegDestinationFlush;
    destination.pub.term_destination = jpegDestinationTerm;
    cinfo.dest = &destination.pub;
    cinfo.image_width = image.width;
    cinfo.image_height = image.height;
    cinfo.input_components = 3;
    // The colour space must be set before jpeg_set_defaults, which derives the file's own colour
    // space from it. The quality follows, because the defaults set one too.
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        const uint8_t* source = image.pixels.data() + size_t{cinfo.next_scanline} * image.width * 4;
        for (uint32_t x = 0; x < image.width; ++x, source += 4) {
            // Blends with white, rounded to nearest: black at alpha 128 gives (0 + 32385 + 127) /
            // 255 = 127, and alpha 0 gives 255 whatever the colour.
            const unsigned alpha = source[3];
            for (int c = 0; c < 3; ++c)
                row[size_t{x} * 3 + c] =
                    static_cast<uint8_t>((source[c] * alpha + 255 * (255 - alpha) + 127) / 255);
        }
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&cinfo, &line, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return out;
}

} // namespace kelvo::platform::ImageReader
