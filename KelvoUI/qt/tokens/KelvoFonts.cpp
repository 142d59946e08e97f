/*
 * Turns a design token into a QFont: picks the generic face, applies size and weight, then
 * measures the digits to decide whether the monospace face must replace the result.
 */
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QStringList>

namespace kelvo::ui {

namespace {

QFont base(DesignTokens::FontToken::Familie familie) {
    QFont font;
    if (familie == DesignTokens::FontToken::Familie::monospace) {
        font.setFamilies({QStringLiteral("monospace")});
        font.setStyleHint(QFont::Monospace);
        font.setFixedPitch(true);
    } else {
        font.setFamilies({QStringLiteral("sans-serif")});
        font.setStyleHint(QFont::SansSerif);
    }
    return font;
}

// Compares the advances of 1 to 9 with that of 0 exactly; one differing digit is enough for false.
bool digitsOfEqualAdvance(const QFont& font) {
    const QFontMetricsF metrics(font);
    const qreal zero = metrics.horizontalAdvance(QLatin1Char('0'));
    for (char digit = '1'; digit <= '9'; ++digit)
        if (metrics.horizontalAdvance(QLatin1Char(digit)) != zero) return false;
    // A face that measures nothing would pass as equal at width zero, so it is turned down here.
    return zero > 0;
}

} // namespace

QFont kelvoFont(const DesignTokens::FontToken& token) {
    QFont font = base(token.familie);
    // A fractional size is cut, not rounded: 12.8 gives 12.
    font.setPixelSize(static_cast<int>(token.pixelSize));
    font.setWeight(token.gewicht == DesignTokens::FontToken::Gewicht::semibold ? QFont::DemiBold
                                                                               : QFont::Normal);
    // Qt offers no switch for tabular figures: where the sans face has proportional digits, the
    // monospace face stands in.
    if (token.gleicheZiffern && !digitsOfEqualAdvance(font)) {
        QFont mono = base(DesignTokens::FontToken::Familie::monospace);
        mono.setPixelSize(font.pixelSize());
        mono.setWeight(font.weight());
        return mono;
    }
    return font;
}

} // namespace kelvo::ui
