// Draws a canvas background into a rectangle of a given size, centred in the widget. Decoration only:
// it takes no pointer or keyboard input.
#pragma once

#include <optional>
#include <string>

#include <QSizeF>
#include <QWidget>

#include "KelvoUI/qt/canvas/CanvasBackground.hpp"

class QPainter;

namespace kelvo::ui {

class CanvasBackgroundView : public QWidget {
    Q_OBJECT
public:
    // styleBackgroundHex is the host's own colour, used when the background has no base colour.
    CanvasBackgroundView(CanvasBackground background, std::optional<std::string> styleBackgroundHex,
                         QSizeF size, QWidget* parent = nullptr);

    const CanvasBackground& background() const { return background_; }
    void setBackground(const CanvasBackground& background);
    void setStyleBackgroundHex(std::optional<std::string> hex);
    QSizeF groesse() const { return groesse_; }
    void setGroesse(QSizeF size);
    QSize sizeHint() const override;

    // Fills (0, 0, w, h) with the base colour and puts the pattern on it: one path per kind of line or
    // square, one stroke or fill each.
    static void zeichne(QPainter& painter, const CanvasBackground& background,
                        const std::optional<std::string>& styleBackgroundHex, QSizeF size);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CanvasBackground background_;
    std::optional<std::string> styleBackgroundHex_;
    QSizeF groesse_;
};

} // namespace kelvo::ui
