// A module matrix drawn as coloured squares in the largest square that fits, row 0 at the top.
#pragma once

#include <QColor>
#include <QWidget>

#include "KelvoUI/qt/qr/QRCodeMatrix.hpp"

namespace kelvo::ui {

class QRCodePreviewView : public QWidget {
    Q_OBJECT
public:
    QRCodePreviewView(QRCodeService::Matrix matrix, QColor foreground, QColor background,
                      QWidget* parent = nullptr);

    void setMatrix(QRCodeService::Matrix matrix);
    void setColors(QColor foreground, QColor background);
    const QRCodeService::Matrix& matrix() const { return matrix_; }
    QColor foreground() const { return foreground_; }
    QColor background() const { return background_; }
    // Clips to a rounded rectangle and outlines it (the sheet's framed preview); radius 0 draws none.
    void setFrame(double radius, QColor outline);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRCodeService::Matrix matrix_;
    QColor foreground_;
    QColor background_;
    double radius_ = 0;
    QColor outline_;
};

} // namespace kelvo::ui
