// A list row that is one button over its whole rectangle, empty space included: the caller lays out
// its content in `inhalt()`, whose widgets let the mouse through. A double-click is reported on its
// own, after the click of its first press.
#pragma once

#include <QAbstractButton>

class QHBoxLayout;

namespace kelvo::app {

class CADZeilenKnopf : public QAbstractButton {
    Q_OBJECT
public:
    explicit CADZeilenKnopf(QWidget* parent = nullptr);

    QHBoxLayout* inhalt() const { return inhalt_; }
    // Adds a content widget that takes no mouse input.
    void fuegeHinzu(QWidget* w, int dehnung = 0);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int breite) const override;
    QSize minimumSizeHint() const override;

signals:
    void doppelklick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QHBoxLayout* inhalt_;
};

} // namespace kelvo::app
