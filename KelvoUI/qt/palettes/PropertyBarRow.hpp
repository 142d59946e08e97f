// The row of a floating bar: items left to right, 9 apart, centred vertically, 9 of padding at both
// ends, in a sideways scrolling area without scroll bars that is exactly `height` tall. Hugging, the
// area is exactly as wide as the padded row; otherwise it takes the width offered and scrolls, also
// under a plain wheel, so nothing beyond its edges is out of reach.
#pragma once

#include <vector>

#include <QScrollArea>

class QHBoxLayout;

namespace kelvo::ui {

class PropertyBarRow : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int abstand = 9;

    PropertyBarRow(int height, bool hugsContent, const std::vector<QWidget*>& content,
                   QWidget* parent = nullptr);

    bool hugsContent() const { return hugsContent_; }
    void setHugsContent(bool hugs);
    // The padded row at its natural width.
    int natuerlicheBreite() const;
    QWidget* zeile() const { return zeile_; }
    // Replaces the items (the old ones are deleted).
    void setContent(const std::vector<QWidget*>& content);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void anordnen();

    int hoehe_;
    bool hugsContent_;
    QWidget* zeile_;
    QHBoxLayout* layout_;
};

} // namespace kelvo::ui
