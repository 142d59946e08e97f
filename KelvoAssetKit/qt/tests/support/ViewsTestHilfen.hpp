// What the asset kit's widget tests share: localised texts, grabbing a themed widget to PNG in the
// build tree, and colour checks on the picture.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QImage>
#include <QWidget>

#include <cstdlib>
#include <string>
#include <string_view>

#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::assets::views_test {

inline constexpr const char* dejaVuOrdner = "/usr/share/fonts/truetype/dejavu";
inline constexpr const char* cantarellOrdner = "/usr/share/fonts/opentype/cantarell";

inline QString tr(std::string_view key) {
    return QString::fromStdString(ui::L10n::string(key));
}

inline bool farbNah(QRgb a, const QColor& b, int toleranz = 12) {
    return std::abs(qRed(a) - b.red()) <= toleranz && std::abs(qGreen(a) - b.green()) <= toleranz &&
           std::abs(qBlue(a) - b.blue()) <= toleranz;
}

// A theme colour as it shows over the primary background at its own opacity.
inline QColor ueberGrund(const ui::DesignTokens::KelvoColor& farbe, const ui::DesignTokens::Theme& theme) {
    const QColor c = ui::qColor(farbe), g = ui::qColor(theme.backgroundPrimary);
    const double a = c.alphaF();
    return QColor::fromRgbF(c.redF() * a + g.redF() * (1 - a), c.greenF() * a + g.greenF() * (1 - a),
                            c.blueF() * a + g.blueF() * (1 - a));
}

// The widget at that size in the theme, painted, saved as pictures/assetkit/<name>-<theme>.png and checked
// not to be blank.
inline QImage grabTheme(QWidget& widget, const ui::DesignTokens::Theme& theme, QSize groesse,
                        const QString& name) {
    QCursor::setPos(-500, -500);
    widget.setAutoFillBackground(true);
    ui::setKelvoTheme(&widget, theme);
    widget.resize(groesse);
    widget.show();
    QApplication::processEvents();
    const QImage bild = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/assetkit"));
    EXPECT_TRUE(QDir().mkpath(ordner.path()));
    const QString datei =
        ordner.filePath(QStringLiteral("%1-%2.png").arg(name, QString::fromStdString(theme.name)));
    EXPECT_TRUE(bild.save(datei)) << datei.toStdString();
    EXPECT_EQ(bild.size(), groesse);
    const QRgb grund = ui::qColor(theme.backgroundPrimary).rgb();
    int anders = 0;
    for (int y = 0; y < bild.height(); y += 2)
        for (int x = 0; x < bild.width(); x += 2)
            if (!farbNah(bild.pixel(x, y), QColor(grund), 4)) ++anders;
    EXPECT_GT(anders, 100) << name.toStdString() << " looks blank";
    return bild;
}

} // namespace kelvo::assets::views_test
