#include "KelvoUI/qt/colour/KelvoColorWell.hpp"

#include <algorithm>

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/colour/KelvoColorPicker.hpp"
#include "KelvoUI/qt/colour/KelvoFarbBindung.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/PlattformAkzent.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

namespace kelvo::ui {

namespace {

// 36 × 20 with 4 px corners: the colour at its opacity, nothing behind it, a separator outline.
class Feld : public QAbstractButton {
public:
    Feld(KelvoFarbBindung* farbe, QWidget* parent)
        : QAbstractButton(parent)
        , farbe_(farbe) {
        setFixedSize(36, 20);
        setFocusPolicy(Qt::TabFocus);
        setAccessibleName(QString::fromStdString(L10n::resolve("color.chooseColor")));
        connect(farbe_, &KelvoFarbBindung::geaendert, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter maler(this);
        maler.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        maler.setPen(QPen(hasFocus() ? plattformAkzent() : qColor(kelvoTheme(this).separator), 1));
        maler.setBrush(qColor(farbe_->wert()));
        maler.drawPath(stetigesRundRechteck(r, 4));
    }

private:
    KelvoFarbBindung* farbe_;
};

} // namespace

KelvoColorWell::KelvoColorWell(const QString& title, KelvoFarbBindung* color, bool supportsAlpha,
                               std::vector<KelvoPaletteColor> palette, QWidget* parent)
    : QWidget(parent)
    , farbe_(color)
    , supportsAlpha_(supportsAlpha)
    , palette_(std::move(palette)) {
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(6);
    if (!title.isEmpty()) {
        titel_ = new KelvoThemaText(title, DesignTokens::Typography::body, KelvoThemaText::Rolle::textPrimary,
                                    this);
        kelvoTooltip(titel_, title);
        zeile->addWidget(titel_);
        // The flexible space between title and swatch, at least 0 beyond the spacing on both of its
        // sides; Qt gives a spacer the spacing on one side only.
        zeile->addSpacerItem(new QSpacerItem(6, 0, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
    }
    feld_ = new Feld(farbe_, this);
    connect(feld_, &QAbstractButton::clicked, this, [this] { umschalten(); });
    zeile->addWidget(feld_, 0, Qt::AlignRight | Qt::AlignVCenter);
}

KelvoColorWell::KelvoColorWell(const QString& title, std::function<QColor()> lesen,
                               std::function<void(const QColor&)> schreiben, bool supportsAlpha,
                               std::vector<KelvoPaletteColor> palette, QWidget* parent)
    : KelvoColorWell(title, KelvoFarbBindung::ueberQColor(std::move(lesen), std::move(schreiben)),
                     supportsAlpha, std::move(palette), parent) {
    farbe_->setParent(this);
}

KelvoColorWell::~KelvoColorWell() {
    // While this is still a well: the popover's end resets members of it.
    delete popover_;
}

bool KelvoColorWell::isPresented() const {
    return popover_ != nullptr && popover_->isVisible();
}

void KelvoColorWell::umschalten() {
    if (isPresented())
        popover_->close();
    else
        oeffne();
}

void KelvoColorWell::oeffne() {
    // Each opening shows a new picker, which starts on RGB.
    delete popover_;
    popover_ = new QFrame(this, Qt::Popup);
    popover_->setAttribute(Qt::WA_DeleteOnClose);
    // A press on the swatch that closes the popover must not reach the swatch and open it again.
    popover_->setAttribute(Qt::WA_NoMouseReplay);
    popover_->setFrameShape(QFrame::StyledPanel);
    // A popup is a window and takes no palette from the well.
    setKelvoTheme(popover_, kelvoTheme(this));
    popover_->setAutoFillBackground(true);
    auto* inhalt = new QVBoxLayout(popover_);
    inhalt->setContentsMargins(0, 0, 0, 0);
    picker_ = new KelvoColorPicker(farbe_, supportsAlpha_, palette_, popover_);
    inhalt->addWidget(picker_);
    connect(popover_, &QObject::destroyed, this, [this] {
        popover_ = nullptr;
        picker_ = nullptr;
        emit geschlossen();
    });
    popover_->adjustSize();
    // Below the swatch, centred on it, kept on the screen.
    const QPoint unten = feld_->mapToGlobal(QPoint(feld_->width() / 2, feld_->height()));
    QRect ort(QPoint(unten.x() - popover_->width() / 2, unten.y() + 4), popover_->size());
    if (const QScreen* schirm = screen()) {
        const QRect frei = schirm->availableGeometry();
        if (ort.bottom() > frei.bottom()) ort.moveBottom(feld_->mapToGlobal(QPoint(0, 0)).y() - 4);
        ort.moveLeft(std::clamp(ort.left(), frei.left(), std::max(frei.left(), frei.right() - ort.width())));
    }
    popover_->move(ort.topLeft());
    popover_->show();
}

} // namespace kelvo::ui
