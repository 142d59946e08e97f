// A widget's picture in one theme, saved as "<name>-<theme>.png" for a person to look at.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QImage>
#include <QWidget>

#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui::test {

// `anpassen` fills the background and shrinks the widget to its size hint first, for widgets that
// are grabbed on their own rather than inside a sized host.
inline QImage themenBild(QWidget& w, const QDir& ordner, const QString& name,
                         const DesignTokens::Theme& theme, bool anpassen = false) {
    EXPECT_TRUE(QDir().mkpath(ordner.path()));
    setKelvoTheme(&w, theme);
    if (anpassen) w.setAutoFillBackground(true);
    QCursor::setPos(-500, -500);
    w.show();
    if (anpassen) w.adjustSize();
    // Two turns: the first lays out, the second paints what the layout settled.
    QApplication::processEvents();
    QApplication::processEvents();
    if (QWidget* fokus = QApplication::focusWidget()) fokus->clearFocus();
    const QImage b = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString datei = ordner.filePath(name + "-" + QString::fromStdString(theme.name).toLower() + ".png");
    EXPECT_TRUE(b.save(datei)) << datei.toStdString();
    return b;
}

} // namespace kelvo::ui::test
