// One tile of a picker: a square picture drawn at a fixed size inside a 1-point border, the name under
// it on one line in caption font. The button's accessible name is the name.
#pragma once

#include <QAbstractButton>
#include <QImage>

#include <functional>

namespace kelvo::app {

class BildKachel : public QAbstractButton {
    Q_OBJECT
public:
    // An empty image leaves the square blank. `glatt`: smooth scaling, else the nearest pixel.
    BildKachel(const QImage& bild, const QString& name, int bildSeite, int breite, bool glatt,
               QWidget* parent = nullptr);
    // The picture is asked of `quelle` at every paint and never kept.
    BildKachel(std::function<QImage()> quelle, const QString& name, int bildSeite, int breite, bool glatt,
               QWidget* parent = nullptr);

    // The picture as the tile draws it now.
    QImage bild() const { return quelle_ ? quelle_() : bild_; }
    // The name under the picture and the accessible name.
    void setzeName(const QString& name);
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
    std::function<QImage()> quelle_;
    int seite_;
    int breite_;
    bool glatt_;
    bool gewaehlt_ = false;
};

// A picture from PNG bytes; a null image when there are none or they do not decode.
QImage bildAusPng(const std::vector<std::uint8_t>& png);

} // namespace kelvo::app
