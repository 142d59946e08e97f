// The caption of field, switch and value rows: secondary text in the field-label font, shown as plain
// text. On one line it is cut at the tail; otherwise it wraps over as many lines as it needs.
#pragma once

#include <QLabel>

#include "KelvoUI/design/DesignTokens.hpp"

namespace kelvo::ui {

class KelvoBeschriftung : public QLabel {
    Q_OBJECT
public:
    explicit KelvoBeschriftung(const QString& text, QWidget* parent = nullptr,
                               const DesignTokens::FontToken& font = DesignTokens::Typography::fieldLabel);

    bool eineZeile() const { return eineZeile_; }
    void setEineZeile(bool eineZeile);
    // Primary instead of secondary text colour (values rather than captions).
    void setPrimaer(bool primaer) {
        primaer_ = primaer;
        update();
    }
    // The width of the whole text on one line.
    int volleBreite() const;
    // The height of the text wrapped at this width (at least one line).
    int hoeheUmbrochen(int breite) const;

    // Wrapped, at least as high as its lines at its width, also in rows that ignore height-for-width.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool eineZeile_ = true;
    bool primaer_ = false;
};

} // namespace kelvo::ui
