// What a program hands to the print services: paper, orientation, scale mode with a free factor,
// copies and an optional page range. Page geometry is in points (1/72 inch), origin top left.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <QSizeF>
#include <QString>

#include "KelvoInteropKit/json/JSONValue.hpp"

namespace kelvo::ui {

// Stored by case name.
enum class KelvoPaperSize { a4, a3, a5, letter, legal, c6, dl };
enum class KelvoPageOrientation { portrait, landscape };
enum class KelvoScaleMode { fitToPage, actualSize, custom };

inline constexpr std::array<KelvoPaperSize, 7> alleKelvoPaperSizes{
    KelvoPaperSize::a4,    KelvoPaperSize::a3, KelvoPaperSize::a5, KelvoPaperSize::letter,
    KelvoPaperSize::legal, KelvoPaperSize::c6, KelvoPaperSize::dl};
inline constexpr std::array<KelvoPageOrientation, 2> alleKelvoPageOrientations{
    KelvoPageOrientation::portrait, KelvoPageOrientation::landscape};
inline constexpr std::array<KelvoScaleMode, 3> alleKelvoScaleModes{
    KelvoScaleMode::fitToPage, KelvoScaleMode::actualSize, KelvoScaleMode::custom};

std::string_view rawValue(KelvoPaperSize size);
std::string_view rawValue(KelvoPageOrientation orientation);
std::string_view rawValue(KelvoScaleMode mode);
// The localised names for pickers, looked up anew on each call.
QString title(KelvoPaperSize size);
QString title(KelvoPageOrientation orientation);
QString title(KelvoScaleMode mode);

// Whole points, the shorter side first.
QSizeF paperPoints(KelvoPaperSize size);
// The sides of any size ordered by the orientation: portrait is taller than wide.
QSizeF applied(KelvoPageOrientation orientation, QSizeF size);

// 1-based, first never greater than last.
struct KelvoPageRange {
    KelvoPageRange(std::int64_t first, std::int64_t last)
        : first(first)
        , last(last) {}

    std::int64_t first;
    std::int64_t last;
    bool operator==(const KelvoPageRange&) const = default;
};

struct KelvoPrintSettings {
    static constexpr double minCustomScale = 0.25;
    static constexpr double maxCustomScale = 4.0;

    // Every field as given, the factor kept within its bounds and copies at least 1; the range as passed.
    KelvoPrintSettings(KelvoPaperSize paperSize, KelvoPageOrientation orientation, KelvoScaleMode scaleMode,
                       double customScale, std::int64_t copies, std::optional<KelvoPageRange> pageRange);

    KelvoPaperSize paperSize;
    KelvoPageOrientation orientation;
    KelvoScaleMode scaleMode;
    double customScale;
    std::int64_t copies;
    // None: every page.
    std::optional<KelvoPageRange> pageRange;

    // A4 portrait, fit to page, factor 1, one copy, every page.
    static KelvoPrintSettings standard() {
        return KelvoPrintSettings(KelvoPaperSize::a4, KelvoPageOrientation::portrait,
                                  KelvoScaleMode::fitToPage, 1.0, 1, std::nullopt);
    }

    // The same two corrections on the stored value.
    void clamp();

    // The paper with the orientation applied.
    QSizeF effectivePaperSize() const;
    // How much one content page of this size is scaled on the paper.
    double scaleFactor(QSizeF contentSize) const;

    // The keyed record: "paperSize", "orientation", "scaleMode", "customScale", "copies" and, only
    // when set, "pageRange" as [first, last].
    json::JSONValue toJSON() const;
    // Strict: every key but "pageRange" present with its type, known case names only, the range
    // ordered; values are taken as stored (no clamping). Throws KelvoPrintError.
    static KelvoPrintSettings fromJSON(const json::JSONValue& record);

    bool operator==(const KelvoPrintSettings&) const = default;
};

} // namespace kelvo::ui
