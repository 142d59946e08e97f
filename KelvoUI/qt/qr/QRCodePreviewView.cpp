#include "KelvoUI/qt/qr/QRCodePreviewView.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace kelvo::ui {

QRCodePreviewView::QRCodePreviewView(QRCodeService::Matrix matrix, QColor foreground, QColor background,
                                     QWidget* parent)
    : QWidget(parent)
    , matrix_(std::move(matrix))
    , foreground_(foreground)
    , background_(background) {}

void QRCodePreviewView::setMatrix(QRCodeService::Matrix matrix) {
    matrix_ = std::move(matrix);
    update();
}

void QRCodePreviewView::setColors(QColor foreground, QColor background) {
    foreground_ = foreground;
    background_ = background;
    update();
}

void QRCodePreviewView::setFrame(double radius, QColor outline) {
    radius_ = radius;
    outline_ = outline;
    update();
}

void QRCodePreviewView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (radius_ > 0) {
        QPainterPath rand = stetigesRundRechteck(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_);
        painter.setClipPath(rand);
    }
    painter.fillRect(rect(), background_);
    if (matrix_.dimension > 0) {
        const double cell = std::min(width(), height()) / static_cast<double>(matrix_.dimension);
        for (std::int64_t r = 0; r < matrix_.dimension; ++r)
            for (std::int64_t c = 0; c < matrix_.dimension; ++c)
                if (matrix_.isDark(r, c))
                    painter.fillRect(
                        QRectF(static_cast<double>(c) * cell, static_cast<double>(r) * cell, cell, cell),
                        foreground_);
    }
    if (radius_ > 0) {
        painter.setClipping(false);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(outline_, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(stetigesRundRechteck(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_));
    }
}

} // namespace kelvo::ui
