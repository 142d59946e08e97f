#include "KelvoCADAppLib/materials/BildKachel.hpp"

#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include <QFontMetrics>
#include <QPainter>

namespace kelvo::app {

namespace DT = ui::DesignTokens;

namespace {
constexpr int abstandUnterBild = 4;
}

QImage bildAusPng(const std::vector<std::uint8_t>& png) {
    QImage bild;
    if (!png.empty()) bild.loadFromData(png.data(), static_cast<int>(png.size()), "PNG");
    return bild;
}

BildKachel::BildKachel(const QImage& bild, const QString& name, int bildSeite, int breite, bool glatt,
                       QWidget* parent)
    : QAbstractButton(parent)
    , bild_(bild)
    , seite_(bildSeite)
    , breite_(std::max(breite, bildSeite + 2))
    , glatt_(glatt) {
    setText(name);
    setAccessibleName(name);
    setFont(ui::kelvoFont(DT::Typography::caption));
    setFocusPolicy(Qt::TabFocus);
}

BildKachel::BildKachel(std::function<QImage()> quelle, const QString& name, int bildSeite, int breite,
                       bool glatt, QWidget* parent)
    : BildKachel(QImage(), name, bildSeite, breite, glatt, parent) {
    quelle_ = std::move(quelle);
}

void BildKachel::setzeName(const QString& name) {
    if (name == text()) return;
    setText(name);
    setAccessibleName(name);
    update();
}

void BildKachel::setzeGewaehlt(bool gewaehlt) {
    if (gewaehlt_ == gewaehlt) return;
    gewaehlt_ = gewaehlt;
    update();
}

QRect BildKachel::bildRechteck() const {
    return {(width() - seite_) / 2, 1, seite_, seite_};
}

QSize BildKachel::sizeHint() const {
    return {breite_, seite_ + 2 + abstandUnterBild + QFontMetrics(font()).height()};
}

void BildKachel::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    const DT::Theme thema = ui::kelvoTheme(this);
    const QRect r = bildRechteck();
    const QImage bild = this->bild();
    if (!bild.isNull()) {
        maler.setRenderHint(QPainter::SmoothPixmapTransform, glatt_);
        maler.drawImage(r, bild);
    }
    QColor rand = ui::qColor(DT::Color::textSecondary(thema));
    rand.setAlphaF(0.3f);
    if (gewaehlt_) rand = ui::qColor(DT::Color::accent(thema));
    maler.setPen(QPen(rand, 1));
    maler.setBrush(Qt::NoBrush);
    maler.drawRect(QRectF(r).adjusted(-0.5, -0.5, 0.5, 0.5));
    if (hasFocus()) {
        maler.setPen(QPen(ui::qColor(DT::Color::accent(thema)), 1, Qt::DotLine));
        maler.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    maler.setPen(ui::qColor(DT::Color::textPrimary(thema)));
    const QRect textFeld(0, r.bottom() + 2 + abstandUnterBild, width(), QFontMetrics(font()).height());
    maler.drawText(textFeld, Qt::AlignHCenter | Qt::AlignTop,
                   QFontMetrics(font()).elidedText(text(), Qt::ElideRight, width()));
}

} // namespace kelvo::app
