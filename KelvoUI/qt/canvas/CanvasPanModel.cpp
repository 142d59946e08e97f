#include "KelvoUI/qt/canvas/CanvasPanModel.hpp"

#include <QAbstractScrollArea>

#include "KelvoUI/qt/canvas/CanvasRollen.hpp"

namespace kelvo::ui {

CanvasPanModel::CanvasPanModel(QSizeF offset, QObject* parent)
    : QObject(parent)
    , offset_(offset) {}

void CanvasPanModel::translate(QSizeF schritt) {
    if (scrollView_) {
        const QPointF ursprung = rollUrsprung(*scrollView_);
        verschiebeAuf({ursprung.x() - schritt.width(), ursprung.y() - schritt.height()}, *scrollView_);
        return;
    }
    offset_ += schritt;
    emit offsetChanged(offset_);
}

void CanvasPanModel::reset() {
    offset_ = QSizeF(0, 0);
    emit offsetChanged(offset_);
}

void CanvasPanModel::zugFortsetzen(QSizeF translation) {
    const std::optional<QSizeF> vorher = letzteTranslation_;
    letzteTranslation_ = translation;
    if (vorher) translate(translation - *vorher);
}

} // namespace kelvo::ui
