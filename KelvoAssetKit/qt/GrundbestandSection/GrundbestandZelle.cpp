#include "KelvoAssetKit/qt/GrundbestandSection/GrundbestandZelle.hpp"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "KelvoAssetKit/grundbestand/GrundbestandBibliothek.hpp"
#include "KelvoAssetKit/qt/AssetKitTexts.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

namespace kelvo::assets {

namespace grundbestand_zelle {
constexpr int sternSeite = 16;
constexpr int sternRand = 3;
constexpr int namenHoehe = 12;
constexpr int stapelAbstand = 2;

QString text(std::string_view key) {
    return qttexts::text(key);
}

QImage bild(const platform::RGBAImage& rgba) {
    if (rgba.width == 0 || rgba.height == 0) return {};
    QImage roh(rgba.pixels.data(), static_cast<int>(rgba.width), static_cast<int>(rgba.height),
               static_cast<int>(rgba.width * 4), QImage::Format_RGBA8888);
    return roh.copy();
}
} // namespace grundbestand_zelle

GrundbestandStern::GrundbestandStern(bool aktiv, QWidget* parent)
    : QAbstractButton(parent)
    , aktiv_(aktiv) {
    setObjectName(QStringLiteral("stock.stern"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

QSize GrundbestandStern::sizeHint() const {
    const int seite = grundbestand_zelle::sternSeite + 2 * grundbestand_zelle::sternRand;
    return {seite, seite};
}

void GrundbestandStern::paintEvent(QPaintEvent*) {
    const ui::DesignTokens::Theme theme = ui::kelvoTheme(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor grund = ui::qColor(theme.backgroundSecondary);
    grund.setAlphaF(grund.alphaF() * 0.85);
    p.setPen(Qt::NoPen);
    p.setBrush(grund);
    p.drawEllipse(rect());
    p.translate(grundbestand_zelle::sternRand, grundbestand_zelle::sternRand);
    ui::KelvoGlyphView::zeichne(p, ui::KelvoGlyph::star, aktiv_, grundbestand_zelle::sternSeite,
                                ui::qColor(theme.accent), theme);
}

GrundbestandZelle::GrundbestandZelle(const GrundbestandElement& element, GrundbestandBibliothek& bibliothek,
                                     QWidget* parent)
    : QWidget(parent)
    , kennung_(element.kennung)
    , name_(QString::fromStdString(GrundbestandBibliothek::name(element, ui::AppLanguage::system))) {
    setObjectName(QStringLiteral("stock.zelle"));
    if (const auto rgba = bibliothek.vorschau(kennung_)) vorschau_ = grundbestand_zelle::bild(*rgba);
    setAccessibleName(name_);
    setAccessibleDescription(grundbestand_zelle::text("grundbestand.ziehen.hint"));

    const bool favorit = bibliothek.favoriten().contains(kennung_);
    stern_ = new GrundbestandStern(favorit, this);
    stern_->setAccessibleName(
        grundbestand_zelle::text(favorit ? "grundbestand.favoritEntfernen" : "grundbestand.favoritSetzen"));
    stern_->setAccessibleDescription(name_);
    const QSize s = stern_->sizeHint();
    stern_->setGeometry(zellenGroesse - s.width(), 0, s.width(), s.height());
    // The library tells the section, which rebuilds its cells; the pointer to it outlives this cell.
    GrundbestandBibliothek* quelle = &bibliothek;
    const std::string kennung = kennung_;
    connect(stern_, &QAbstractButton::clicked, this, [quelle, kennung] { quelle->toggleFavorit(kennung); });
    setFixedSize(sizeHint());
}

QSize GrundbestandZelle::sizeHint() const {
    return {zellenGroesse,
            zellenGroesse + grundbestand_zelle::stapelAbstand + grundbestand_zelle::namenHoehe};
}

std::unique_ptr<QMimeData> GrundbestandZelle::ziehDaten(const std::string& kennung) {
    auto daten = std::make_unique<QMimeData>();
    daten->setData(QString::fromLatin1(ziehTyp), QByteArray::fromStdString(kennung));
    return daten;
}

std::unique_ptr<QMimeData> GrundbestandZelle::ziehDaten() const {
    return ziehDaten(kennung_);
}

void GrundbestandZelle::paintEvent(QPaintEvent*) {
    const ui::DesignTokens::Theme theme = ui::kelvoTheme(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF kachel(0, 0, zellenGroesse, zellenGroesse);
    QPainterPath form = ui::stetigesRundRechteck(kachel, 4);
    p.fillPath(form, ui::qColor(theme.backgroundTertiary));
    if (!vorschau_.isNull()) {
        const double innen = zellenGroesse - 4;
        QSizeF passend = QSizeF(vorschau_.size()).scaled(innen, innen, Qt::KeepAspectRatio);
        const QRectF ziel(
            QPointF((zellenGroesse - passend.width()) / 2, (zellenGroesse - passend.height()) / 2), passend);
        QPainterPath rahmen = ui::stetigesRundRechteck(QRectF(2, 2, innen, innen), 4);
        p.save();
        p.setClipPath(rahmen);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(ziel, vorschau_);
        p.restore();
    }
    QFont schrift = font();
    schrift.setPixelSize(9);
    p.setFont(schrift);
    p.setPen(ui::qColor(theme.textPrimary));
    const QRect namenFeld(0, zellenGroesse + grundbestand_zelle::stapelAbstand, zellenGroesse,
                          grundbestand_zelle::namenHoehe);
    p.drawText(namenFeld, Qt::AlignCenter,
               QFontMetrics(schrift).elidedText(name_, Qt::ElideRight, namenFeld.width()));
}

void GrundbestandZelle::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        druckPunkt_ = event->position().toPoint();
        gedrueckt_ = true;
    }
    QWidget::mousePressEvent(event);
}

void GrundbestandZelle::mouseMoveEvent(QMouseEvent* event) {
    if (!gedrueckt_ || !(event->buttons() & Qt::LeftButton)) return;
    if ((event->position().toPoint() - druckPunkt_).manhattanLength() < QApplication::startDragDistance())
        return;
    gedrueckt_ = false;
    auto* drag = new QDrag(this);
    drag->setMimeData(ziehDaten().release());
    drag->setPixmap(grab(QRect(0, 0, zellenGroesse, zellenGroesse)));
    drag->exec(Qt::CopyAction);
}

} // namespace kelvo::assets
