// QR code symbols of a payload: the module matrix for previews, a coloured square image and SVG path
// text. The symbol comes from libqrencode in 8-bit mode, with a light margin of four modules.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QColor>
#include <QImage>

#include "KelvoUI/qt/qr/QRCodePayload.hpp"

namespace kelvo::ui::QRCodeService {

enum class CorrectionLevel { low, medium, quartile, high };

inline constexpr std::array<CorrectionLevel, 4> allCorrectionLevels{
    CorrectionLevel::low, CorrectionLevel::medium, CorrectionLevel::quartile, CorrectionLevel::high};
// "L", "M", "Q", "H".
const char* rawValue(CorrectionLevel level);
// Exactly the four upper-case letters.
std::optional<CorrectionLevel> correctionLevel(std::string_view raw);
std::string displayName(CorrectionLevel level);
json::JSONValue toJSON(CorrectionLevel level);
// Throws QRCodeError (dataCorrupted for another text, typeMismatch for no text).
CorrectionLevel correctionLevelFromJSON(const json::JSONValue& value);

struct Matrix {
    Matrix(std::int64_t dimension, std::vector<std::vector<bool>> cells)
        : dimension(dimension)
        , cells(std::move(cells)) {}

    std::int64_t dimension;
    // cells[row][column], row 0 at the top; true is dark. Margin included.
    std::vector<std::vector<bool>> cells;

    // False outside the matrix.
    bool isDark(std::int64_t row, std::int64_t column) const;
    bool operator==(const Matrix&) const = default;
};

// The symbol as a picture of one pixel per module, dark modules black, light ones white, with its
// margin. Throws QRCodeError (encodingFailed, generationFailed).
QImage symbolImage(const Payload& payload, CorrectionLevel level);
// A pixel is dark when r + g + b < 384; alpha is ignored. Throws generationFailed for a picture that
// is not square.
Matrix matrix(const QImage& picture);

Matrix generateMatrix(const Payload& payload, CorrectionLevel level);
// size × size pixels, nearest-neighbour scaled, dark modules in the foreground colour and light ones
// in the background colour.
QImage renderImage(const Payload& payload, int size, CorrectionLevel level, const QColor& foreground,
                   const QColor& background);
// One closed square per dark module, row by row, with y growing upwards (the top row at
// (n − 1) × moduleSize); numbers in their shortest round-trip form with a fractional part.
std::string svgPath(const Matrix& matrix, double moduleSize);

} // namespace kelvo::ui::QRCodeService
