// Small helpers the controls' picture and pointer tests share.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QEnterEvent>
#include <QImage>
#include <QWidget>

namespace kelvo::ui::controls_test {

// The widget and its children painted over black.
inline QImage bild(QWidget* w) {
    QImage b(w->size(), QImage::Format_ARGB32);
    b.fill(Qt::black);
    w->render(&b, QPoint(), QRegion(), QWidget::DrawChildren);
    return b;
}

// The pointer enters the widget near its top left corner.
inline void betrete(QWidget* w) {
    const QPointF wo(1, 1);
    QEnterEvent e(wo, w->mapToGlobal(wo), w->mapToGlobal(wo));
    QApplication::sendEvent(w, &e);
}

inline void erwarteFarbe(const QColor& ist, const QColor& soll, const char* was, int toleranz = 3) {
    EXPECT_NEAR(ist.red(), soll.red(), toleranz) << was;
    EXPECT_NEAR(ist.green(), soll.green(), toleranz) << was;
    EXPECT_NEAR(ist.blue(), soll.blue(), toleranz) << was;
}

inline void erwarteFarbe(const QColor& ist, const QColor& soll, int toleranz = 2) {
    erwarteFarbe(ist, soll, "", toleranz);
}

} // namespace kelvo::ui::controls_test
