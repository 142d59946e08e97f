// One line of plain text in a theme colour, never cut with an ellipsis; the font is the widget's own
// (inherited unless set).
#pragma once

#include <QWidget>

#include "KelvoUI/qt/panels/KelvoThemenFarbe.hpp"

namespace kelvo::ui {

class KelvoThemenText : public QWidget {
    Q_OBJECT
public:
    KelvoThemenText(const QString& text, KelvoThemenFarbe farbe, QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    void setText(const QString& text);
    void setFarbe(KelvoThemenFarbe farbe);
    KelvoThemenFarbe farbe() const { return farbe_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString text_;
    KelvoThemenFarbe farbe_;
};

} // namespace kelvo::ui
