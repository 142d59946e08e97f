// One tile of a picker: a square picture drawn at a fixed size inside a 1-point border, the name under
// it on one line in caption font. The button's accessible name is the name.
#pragma once

#include <QAbstractButton>
#include <QImage>

namespace kelvo::app {

class BildKachel : public QAbstractButton {
    Q_OBJECT
public:
    // An empty image leaves the square blank. `glatt`: smooth scaling, else the nearest pixel.
    BildKachel(const QImage& bild, const QString& name, int bildSeite, int breite, bool glatt,
               QWidget* parent = nullptr);

    const QImage& bild() const { return bild_; }
    // Framed in the accent colour instead of the faint secondary colour.
    void setzeGewaehlt(bool gewaehlt);
    bool istGewaehlt() const { return gewaehlt_; }
    // Where the picture is drawn, in the tile's coordinates.
    QRect bildRechteck() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage bild_;
    int seite_;
    int breite_;
    bool glatt_;
    bool gewaehlt_ = false;
};

// A picture from PNG bytes; a null image when there are none or they do not decode.
QImage bildAusPng(const std::vector<std::uint8_t>& png);

} // namespace kelvo::app
