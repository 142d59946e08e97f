#include "KelvoUI/qt/controls/KelvoStyleTile.hpp"

#include <QPainter>
#include <QPainterPath>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/controls/KelvoZugangsMarken.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

namespace kelvo::ui {

namespace {

constexpr double gesperrtDeckkraft = 0.45;

QPen innenStift(const QColor& farbe, double breite) {
    QPen stift(farbe, breite, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    stift.setMiterLimit(10);
    return stift;
}

QString format(std::string_view key, const QString& titel) {
    return QString::fromStdString(L10n::string(key, titel.toStdString()));
}

class Vorschau : public QAbstractButton {
public:
    explicit Vorschau(KelvoStyleTile* tile)
        : QAbstractButton(tile)
        , tile_(tile) {
        setFocusPolicy(Qt::StrongFocus);
        setFixedSize(KelvoStyleTile::previewSide, KelvoStyleTile::previewSide);
        setObjectName(QStringLiteral("kelvo.styleTile.vorschau"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const auto theme = kelvoTheme(this);
        const auto& item = tile_->item();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!isEnabled()) painter.setOpacity(gesperrtDeckkraft);
        const QRectF feld(0, 0, width(), height());
        QPainterPath form = stetigesRundRechteck(feld, 6);
        painter.fillPath(form, qColor(theme.backgroundTertiary));

        if (item.preview && !item.preview->isNull()) {
            // Fitted into the well less 2 on every side, aspect kept.
            const QSizeF bild = QSizeF(item.preview->size()) / 2;
            const QSizeF passend = bild.scaled(feld.size() - QSizeF(4, 4), Qt::KeepAspectRatio);
            const QRectF ziel(feld.center() - QPointF(passend.width() / 2, passend.height() / 2), passend);
            painter.drawImage(ziel, *item.preview);
        } else if (item.symbol) {
            const double seite = DesignTokens::Layout::punkte(DesignTokens::Layout::GlyphSize::toolbar);
            painter.save();
            painter.translate((width() - seite) / 2, (height() - seite) / 2);
            KelvoGlyphView::zeichne(painter, item.symbol->glyph(), false, seite,
                                    qColor(item.isActive ? theme.accent : theme.textSecondary), theme);
            painter.restore();
        }

        const double breite = tile_->randBreite();
        painter.setPen(innenStift(tile_->randFarbe(), breite));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(stetigesRundRechteck(feld.adjusted(breite / 2, breite / 2, -breite / 2, -breite / 2),
                                              6 - breite / 2));
        // Qt draws no focus ring for a painted button, as the system does for focusable controls elsewhere.
        if (hasFocus()) {
            painter.setPen(innenStift(qColor(theme.accent), 1));
            painter.drawRoundedRect(feld.adjusted(2.5, 2.5, -2.5, -2.5), 4, 4);
        }
    }

private:
    KelvoStyleTile* tile_;
};

class Schalter : public QAbstractButton {
public:
    explicit Schalter(KelvoStyleTile* tile)
        : QAbstractButton(tile)
        , tile_(tile) {
        setFocusPolicy(Qt::StrongFocus);
        setFixedSize(KelvoStyleTile::schalterSeite, KelvoStyleTile::schalterSeite);
        setObjectName(QStringLiteral("kelvo.styleTile.schalter"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const auto theme = kelvoTheme(this);
        const bool an = tile_->item().isActive;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (!isEnabled()) painter.setOpacity(gesperrtDeckkraft);
        const QRectF kreis(0, 0, width(), height());
        painter.setPen(Qt::NoPen);
        painter.setBrush(qColor(an ? theme.accent : theme.backgroundTertiary));
        painter.drawEllipse(kreis);
        painter.setPen(innenStift(qColor(theme.separator), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(kreis.adjusted(0.5, 0.5, -0.5, -0.5));
        if (an) {
            const double seite = DesignTokens::Layout::punkte(DesignTokens::Layout::GlyphSize::status) * 0.6;
            painter.translate((width() - seite) / 2, (height() - seite) / 2);
            KelvoGlyphView::zeichne(painter, KelvoGlyph::check, false, seite, Qt::white, theme);
        }
        // The system's focus ring, which Qt does not draw here.
        if (hasFocus()) {
            painter.resetTransform();
            painter.setPen(innenStift(qColor(theme.textPrimary), 1));
            painter.drawEllipse(kreis.adjusted(0.5, 0.5, -0.5, -0.5));
        }
    }

private:
    KelvoStyleTile* tile_;
};

} // namespace

KelvoStyleTile::KelvoStyleTile(KelvoStyleTileItem item, std::function<void()> onOpen,
                               std::function<void()> onToggle, QWidget* parent)
    : QWidget(parent)
    , item_(std::move(item)) {
    setAttribute(Qt::WA_Hover);
    vorschau_ = new Vorschau(this);
    KelvoZugangsMarken::einrichten(vorschau_);
    schalter_ = new Schalter(this);
    titel_ = new KelvoThemaText(QString(), DesignTokens::Typography::caption,
                                KelvoThemaText::Rolle::textSecondary, this);
    titel_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    titel_->setGedimmtWennGesperrt(true);
    titel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    const int zeile = titel_->fontMetrics().height();
    vorschau_->move((breite - previewSide) / 2, oben);
    // The switch's top-right corner sits 4 right of and 4 above the well's.
    schalter_->move((breite + previewSide) / 2 + 4 - schalterSeite, oben - 4);
    titel_->setGeometry(0, oben + previewSide + 3, breite, zeile);
    setFixedSize(breite, oben + previewSide + 3 + zeile);
    connect(vorschau_, &QAbstractButton::clicked, this, [onOpen = std::move(onOpen)] {
        if (onOpen) onOpen();
    });
    connect(schalter_, &QAbstractButton::clicked, this, [onToggle = std::move(onToggle)] {
        if (onToggle) onToggle();
    });
    uebernimm();
}

void KelvoStyleTile::setItem(KelvoStyleTileItem item) {
    if (item == item_) return;
    item_ = std::move(item);
    uebernimm();
}

void KelvoStyleTile::uebernimm() {
    titel_->setText(item_.title);
    titel_->setRolle(item_.isActive ? KelvoThemaText::Rolle::textPrimary
                                    : KelvoThemaText::Rolle::textSecondary);
    vorschau_->setAccessibleName(format("ui.styleTile.openSettings", item_.title));
    KelvoZugangsMarken::setzeWert(vorschau_, QString::fromStdString(L10n::resolve(
                                                 item_.isActive ? "ui.styleTile.on" : "ui.styleTile.off")));
    kelvoTooltip(vorschau_, item_.title);
    schalter_->setAccessibleName(
        format(item_.isActive ? "ui.styleTile.switchOff" : "ui.styleTile.switchOn", item_.title));
    vorschau_->update();
    schalter_->update();
}

QColor KelvoStyleTile::randFarbe() const {
    const auto theme = kelvoTheme(this);
    if (item_.isActive) return qColor(theme.accent);
    if (isHovering_) {
        QColor farbe = qColor(theme.textSecondary);
        farbe.setAlphaF(farbe.alphaF() * 0.5f);
        return farbe;
    }
    return qColor(theme.separator);
}

double KelvoStyleTile::randBreite() const {
    return item_.isActive ? 1.5 : 1.0;
}

QSize KelvoStyleTile::sizeHint() const {
    return size();
}

void KelvoStyleTile::enterEvent(QEnterEvent* event) {
    isHovering_ = true;
    vorschau_->update();
    QWidget::enterEvent(event);
}

void KelvoStyleTile::leaveEvent(QEvent* event) {
    isHovering_ = false;
    vorschau_->update();
    QWidget::leaveEvent(event);
}

void KelvoStyleTile::hideEvent(QHideEvent* event) {
    isHovering_ = false;
    QWidget::hideEvent(event);
}

void KelvoStyleTile::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Its texts are looked up whenever it shows, so a new interface language reaches them too.
    if (event->type() == QEvent::LanguageChange) uebernimm();
}

} // namespace kelvo::ui
