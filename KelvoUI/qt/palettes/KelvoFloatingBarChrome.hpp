// The look of the kit's floating bars around one content widget: a rounded rectangle (radius 6) in
// the secondary background with a 1 px separator outline, no padding, no shadow. Offered more width
// than its content needs, it grows up to `maxWidth` and centres the content; offered less, it keeps
// the content's width.
#pragma once

#include <QWidget>

namespace kelvo::ui {

class KelvoFloatingBarChrome : public QWidget {
    Q_OBJECT
public:
    KelvoFloatingBarChrome(QWidget* inhalt, int maxWidth, QWidget* parent = nullptr);

    // The frame's width for an offered width and the content's own width.
    static int breite(int angeboten, int inhaltBreite, int maxWidth);

    QWidget* inhalt() const { return inhalt_; }
    int maxWidth() const { return maxWidth_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void anordnen();

    QWidget* inhalt_;
    int maxWidth_;
};

} // namespace kelvo::ui
