// The frame of a window's working area: the theme's primary background, the content over the whole
// area (centred when it cannot grow that far) and an optional overlay in the bottom trailing corner
// (bottom right, bottom left from right to left), 9 px in. Children never draw outside it.
#pragma once

#include <QPointer>
#include <QWidget>

namespace kelvo::ui {

class CanvasContainer : public QWidget {
    Q_OBJECT
public:
    static constexpr int ueberlagerungsAbstand = 9;

    // Both parts are named; null stands for an empty one.
    CanvasContainer(QWidget* content, QWidget* overlay, QWidget* parent = nullptr);

    QWidget* content() const { return content_; }
    QWidget* overlay() const { return overlay_; }
    void setContent(QWidget* content);
    void setOverlay(QWidget* overlay);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* objekt, QEvent* event) override;

private:
    void anordnen();

    QPointer<QWidget> content_;
    QPointer<QWidget> overlay_;
};

} // namespace kelvo::ui
