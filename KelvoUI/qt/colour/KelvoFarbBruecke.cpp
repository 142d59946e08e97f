#include "KelvoUI/qt/colour/KelvoFarbBruecke.hpp"

#include "KelvoUI/colour/HexColor.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

DesignTokens::KelvoColor KelvoFarbBruecke::kelvoColor(const QColor& farbe) {
    if (!farbe.isValid()) return {0, 0, 0, 1};
    // Extended RGB keeps components beyond 0...1 as floats.
    if (farbe.spec() == QColor::ExtendedRgb)
        return {farbe.redF(), farbe.greenF(), farbe.blueF(), farbe.alphaF()};
    // From the 16-bit channels, so an 8-bit colour reads back exactly (x * 257 / 65535 = x / 255).
    const QRgba64 kanaele = farbe.toRgb().rgba64();
    return {kanaele.red() / 65535.0, kanaele.green() / 65535.0, kanaele.blue() / 65535.0,
            kanaele.alpha() / 65535.0};
}

QColor KelvoFarbBruecke::qtFarbe(const DesignTokens::KelvoColor& farbe) {
    return qColor(farbe);
}

QColor KelvoFarbBruecke::ausHex(std::string_view hex) {
    return qColor(HexColor::color(hex));
}

std::optional<std::string> KelvoFarbBruecke::hexText(const QColor& farbe) {
    if (!farbe.isValid()) return std::nullopt;
    return kelvoColor(farbe).hexString();
}

} // namespace kelvo::ui
