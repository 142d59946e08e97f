/*
 * Turns a payload into a QR symbol and the symbol into its output forms. symbolImage has
 * libqrencode encode the text and paints one pixel per module, margin included; matrix reads such
 * a picture back into rows of booleans, and generateMatrix joins the two. renderImage scales that
 * matrix to a coloured image, while svgPath writes any given matrix as path text. The correction
 * level is converted separately to the encoder's constant, its stored letter and its display name.
 * Failures leave as QRCodeError, and no state is kept between calls.
 */
#include "KelvoUI/qt/qr/QRCodeMatrix.hpp"

#include "KelvoPlatform/UnicodeText.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/qr/QRCodeError.hpp"

#include <qrencode.h>

#include <charconv>
#include <memory>

namespace kelvo::ui::QRCodeService {

namespace {

constexpr int quietZone = 4;

QRecLevel encoderLevel(CorrectionLevel level) {
    switch (level) {
    case CorrectionLevel::low:
        return QR_ECLEVEL_L;
    case CorrectionLevel::medium:
        return QR_ECLEVEL_M;
    case CorrectionLevel::quartile:
        return QR_ECLEVEL_Q;
    case CorrectionLevel::high:
        return QR_ECLEVEL_H;
    }
    return QR_ECLEVEL_M;
}

// Adds .0 to a number that would otherwise look like an integer: 10 becomes 10.0, while 2.5 and
// 1e+20 stay as they are. The n in the search covers inf and nan.
std::string number(double value) {
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    std::string s(buf, ec == std::errc() ? end : buf);
    if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
    return s;
}

} // namespace

const char* rawValue(CorrectionLevel level) {
    switch (level) {
    case CorrectionLevel::low:
        return "L";
    case CorrectionLevel::medium:
        return "M";
    case CorrectionLevel::quartile:
        return "Q";
    case CorrectionLevel::high:
        return "H";
    }
    return "M";
}

// Searches through rawValue, so the letters are defined in one place and both directions agree. A
// lower-case l finds nothing.
std::optional<CorrectionLevel> correctionLevel(std::string_view raw) {
    for (const auto level : allCorrectionLevels)
        if (raw == rawValue(level)) return level;
    return std::nullopt;
}

std::string displayName(CorrectionLevel level) {
    switch (level) {
    case CorrectionLevel::low:
        return L10n::resolve("qr.correction.low");
    case CorrectionLevel::medium:
        return L10n::resolve("qr.correction.medium");
    case CorrectionLevel::quartile:
        return L10n::resolve("qr.correction.quartile");
    case CorrectionLevel::high:
        return L10n::resolve("qr.correction.high");
    }
    return {};
}

json::JSONValue toJSON(CorrectionLevel level) {
    return json::JSONValue(rawValue(level));
}

// Text of the right type but with an unknown letter is told apart from a value that is no text, so
// the caller can distinguish the two failures.
CorrectionLevel correctionLevelFromJSON(const json::JSONValue& value) {
    const auto text = value.stringValue();
    if (!text) throw QRCodeError(QRCodeError::Kind::typeMismatch, "Expected a string.", "");
    const auto level = correctionLevel(*text);
    if (!level)
        throw QRCodeError(QRCodeError::Kind::dataCorrupted,
                          "Cannot initialize CorrectionLevel from invalid String value " + *text, "");
    return *level;
}

// The bounds come from dimension and not from cells, so cells must hold dimension rows of
// dimension entries each.
bool Matrix::isDark(std::int64_t row, std::int64_t column) const {
    if (row < 0 || column < 0 || row >= dimension || column >= dimension) return false;
    return cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

QImage symbolImage(const Payload& payload, CorrectionLevel level) {
    const std::string bytes = payload.stringValue();
    if (!platform::UnicodeText::isValidUTF8(bytes))
        throw QRCodeError(QRCodeError::Kind::encodingFailed, "The payload text is no valid UTF-8.", "");
    // Through an input of its own: libqrencode's one-call encoder refuses empty data, whose symbol
    // (version 1, no segment) is a valid one.
    const std::unique_ptr<QRinput, decltype(&QRinput_free)> input(QRinput_new2(0, encoderLevel(level)),
                                                                  &QRinput_free);
    // Version 0 in the call above lets libqrencode pick the smallest symbol that holds the data.
    if (!input) throw QRCodeError(QRCodeError::Kind::generationFailed, "The encoder could not start.", "");
    if (!bytes.empty() && QRinput_append(input.get(), QR_MODE_8, static_cast<int>(bytes.size()),
                                         reinterpret_cast<const unsigned char*>(bytes.data())) != 0)
        throw QRCodeError(QRCodeError::Kind::generationFailed, "The encoder refused the data.", "");
    // The result is null when the data exceeds the largest symbol at this level. Both library
    // objects sit in a unique_ptr with their own free function, so a throw releases them too.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(QRcode_encodeInput(input.get()), &QRcode_free);
    if (!code || code->width <= 0)
        throw QRCodeError(QRCodeError::Kind::generationFailed, "The data does not fit in a QR code symbol.",
                          "");
    // The margin counts on both sides: the smallest symbol, 21 modules wide, gives a picture of 29
    // by 29 pixels.
    const int w = code->width + 2 * quietZone;
    QImage picture(w, w, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // data holds the modules row by row, one byte each. Only the lowest bit tells dark from light;
    // the other bits describe the module's role and must be masked out.
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            if (code->data[y * code->width + x] & 1)
                picture.setPixel(x + quietZone, y + quietZone, qRgb(0, 0, 0));
    return picture;
}

Matrix matrix(const QImage& picture) {
    if (picture.isNull() || picture.width() != picture.height())
        throw QRCodeError(QRCodeError::Kind::generationFailed, "The symbol picture is not square.", "");
    // This format fixes the byte order to red, green, blue, alpha on any machine, which the access
    // through p[0] to p[2] relies on.
    const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
    const int w = rgba.width();
    Matrix m(w, std::vector<std::vector<bool>>(static_cast<std::size_t>(w),
                                               std::vector<bool>(static_cast<std::size_t>(w))));
    for (int y = 0; y < w; ++y) {
        // The pointer is fetched anew for each row, as QImage decides the distance between rows.
        const uchar* line = rgba.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            const uchar* p = line + 4 * x;
            m.cells[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = int(p[0]) + p[1] + p[2] < 384;
        }
    }
    return m;
}

Matrix generateMatrix(const Payload& payload, CorrectionLevel level) {
    return matrix(symbolImage(payload, level));
}

// The matrix is made before the size is checked, so an unusable payload is reported first even
// when the size is wrong as well.
QImage renderImage(const Payload& payload, int size, CorrectionLevel level, const QColor& foreground,
                   const QColor& background) {
    const Matrix m = generateMatrix(payload, level);
    if (size <= 0)
        throw QRCodeError(QRCodeError::Kind::generationFailed, "The image size must be positive.", "");
    QImage image(size, size, QImage::Format_ARGB32);
    const QRgb dark = foreground.rgba();
    const QRgb light = background.rgba();
    // Nearest neighbour: each pixel takes the module under its centre, so edges stay hard.
    std::vector<std::int64_t> module(static_cast<std::size_t>(size));
    // Takes pixel centres in half-pixel steps. With 29 modules on 58 pixels, pixel 1 gives 3 * 29
    // / 116 = 0 and pixel 2 gives 5 * 29 / 116 = 1, so each module gets two pixels. The last pixel
    // stays below dimension. An image smaller than the matrix skips modules.
    for (int i = 0; i < size; ++i)
        module[static_cast<std::size_t>(i)] =
            (static_cast<std::int64_t>(i) * 2 + 1) * m.dimension / (2 * size);
    for (int y = 0; y < size; ++y) {
        // ARGB32 stores colours unpremultiplied, just as QColor::rgba returns them, so a
        // translucent colour can be written directly and keeps its alpha.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const auto row = module[static_cast<std::size_t>(y)];
        for (int x = 0; x < size; ++x)
            line[x] = m.isDark(row, module[static_cast<std::size_t>(x)]) ? dark : light;
    }
    return image;
}

std::string svgPath(const Matrix& matrix, double moduleSize) {
    std::string out;
    const std::string s = number(moduleSize);
    for (std::int64_t r = 0; r < matrix.dimension; ++r) {
        // With 29 modules of size 10, the dark module at row 4, column 4 starts at y = (29 - 1 -
        // 4) * 10 and gives "M40.0,240.0 h10.0 v10.0 h-10.0 z".
        const std::string y = number(static_cast<double>(matrix.dimension - 1 - r) * moduleSize);
        for (std::int64_t c = 0; c < matrix.dimension; ++c) {
            // Light modules leave no trace, so a matrix without dark ones gives an empty string.
            if (!matrix.isDark(r, c)) continue;
            if (!out.empty()) out += ' ';
            out += "M" + number(static_cast<double>(c) * moduleSize) + "," + y + " h" + s + " v" + s + " h-" +
                   s + " z";
        }
    }
    return out;
}

} // namespace kelvo::ui::QRCodeService
