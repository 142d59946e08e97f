/*
 * Builds a widget of two overlapping colour squares beside a swap and a no-paint button. The
 * values live behind three bindings: the squares read theirs anew at each paint, and the click
 * handlers write through the bindings and then call aktualisieren, which restacks, marks and
 * repaints. Nothing here listens to a binding, so a value changed elsewhere needs a call of
 * aktualisieren to show reliably.
 */
#include "KelvoUI/qt/colour/KelvoFillStrokeWell.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <utility>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/colour/KelvoFarbBruecke.hpp"
#include "KelvoUI/qt/colour/KelvoFarbSymbolKnopf.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/controls/KelvoZugangsMarken.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/PlattformAkzent.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

namespace kelvo::ui {

namespace {

QString uebersetzt(const std::string& key) {
    return QString::fromStdString(L10n::resolve(key));
}

constexpr double eckenRadius = 3;

// One of the two squares; which one is in front is decided by the widget stacking, so a click in the
// overlap reaches the front square, the current target.
class Feld : public QAbstractButton {
public:
    Feld(KelvoFarbZiel ziel, KelvoBindung<KelvoFillStrokeWell::Farbe> farbe,
         KelvoBindung<KelvoFarbZiel> aktuell, QWidget* parent)
        : QAbstractButton(parent)
        , ziel_(ziel)
        , farbe_(std::move(farbe))
        , aktuell_(std::move(aktuell)) {
        KelvoZugangsMarken::einrichten(this);
        setFixedSize(KelvoFillStrokeWell::feldSeite, KelvoFillStrokeWell::feldSeite);
        // The squares take no keyboard focus, neither by Tab nor by a click.
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter maler(this);
        maler.setRenderHint(QPainter::Antialiasing);
        const DesignTokens::Theme theme = kelvoTheme(this);
        const QRectF r(rect());
        // Read once, so the test for no paint and the later dereference see the same value.
        const auto farbe = farbe_();
        maler.setPen(Qt::NoPen);
        if (!farbe) {
            maler.setBrush(Qt::white);
            maler.drawPath(stetigesRundRechteck(r, eckenRadius));
            maler.strokePath(KelvoFillStrokeWell::keineLinie(r), QPen(Qt::red, 1.5));
        } else if (ziel_ == KelvoFarbZiel::fuellung) {
            maler.setBrush(KelvoFarbBruecke::qtFarbe(*farbe));
            maler.drawPath(stetigesRundRechteck(r, eckenRadius));
        } else {
            maler.setBrush(qColor(theme.backgroundPrimary));
            maler.drawPath(stetigesRundRechteck(r, eckenRadius));
            // A ring inside the edge: the pen's centre runs half its width in.
            maler.setBrush(Qt::NoBrush);
            // A 5 px pen centred 2.5 px in covers 0 to 5 px from the edge, which leaves 10 × 10 of
            // background in the 20 × 20 square. The path's radius drops from 3 to 0.5 to suit the
            // inset.
            maler.setPen(QPen(KelvoFarbBruecke::qtFarbe(*farbe), 5));
            maler.drawPath(stetigesRundRechteck(r.adjusted(2.5, 2.5, -2.5, -2.5), eckenRadius - 2.5));
        }
        const bool istZiel = aktuell_() == ziel_;
        // Drawn last, over whatever colour lies below. The path runs along the widget's edge, so
        // the outer half of the pen is clipped: 1 px of accent shows on the target, half a pixel
        // of separator on the other square.
        maler.setPen(istZiel ? QPen(plattformAkzent(), 2) : QPen(qColor(theme.separator), 1));
        maler.setBrush(Qt::NoBrush);
        maler.drawPath(stetigesRundRechteck(r, eckenRadius));
    }

private:
    KelvoFarbZiel ziel_;
    KelvoBindung<KelvoFillStrokeWell::Farbe> farbe_;
    KelvoBindung<KelvoFarbZiel> aktuell_;
};

// 10 × 10: white, the red diagonal at 1 pt, a hairline outline in the separator colour.
class KeineKnopf : public QAbstractButton {
public:
    explicit KeineKnopf(QWidget* parent)
        : QAbstractButton(parent) {
        setFixedSize(10, 10);
        // Tab reaches this button, but a click leaves the focus where it was.
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter maler(this);
        maler.setRenderHint(QPainter::Antialiasing);
        const QRectF r(rect());
        maler.fillRect(r, Qt::white);
        maler.strokePath(KelvoFillStrokeWell::keineLinie(r), QPen(Qt::red, 1));
        // With the focus the outline turns into the focus ring the system would draw around it.
        const QColor rand = hasFocus() ? plattformAkzent() : qColor(kelvoTheme(this).separator);
        maler.setPen(QPen(rand, 0.5));
        // Inset by half the pen's 0.5 px, so the whole outline falls inside the widget and is not
        // clipped.
        maler.drawRect(r.adjusted(0.25, 0.25, -0.25, -0.25));
    }
};

} // namespace

// An open path of one segment, to be stroked rather than filled. QRectF gives the true edges: a 10
// × 10 rectangle yields (10, 0) to (0, 10).
QPainterPath KelvoFillStrokeWell::keineLinie(const QRectF& rechteck) {
    QPainterPath linie;
    linie.moveTo(rechteck.right(), rechteck.top());
    linie.lineTo(rechteck.left(), rechteck.bottom());
    return linie;
}

KelvoFillStrokeWell::KelvoFillStrokeWell(KelvoBindung<Farbe> fuellung, KelvoBindung<Farbe> kontur,
                                         KelvoBindung<KelvoFarbZiel> ziel, QWidget* parent)
    : QWidget(parent)
    , fuellung_(std::move(fuellung))
    , kontur_(std::move(kontur))
    , ziel_(std::move(ziel)) {
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(4);

    auto* felder = new QWidget(this);
    // 20 + 10 gives 30 px a side. No layout manages the squares, so they may overlap: the fill
    // stays at (0, 0), the stroke moves to (10, 10), and they share a 10 × 10 area. Both need this
    // same parent, because raise() only reorders siblings.
    felder->setFixedSize(feldSeite + versatz, feldSeite + versatz);
    fuellungFeld_ = new Feld(KelvoFarbZiel::fuellung, fuellung_, ziel_, felder);
    konturFeld_ = new Feld(KelvoFarbZiel::kontur, kontur_, ziel_, felder);
    konturFeld_->move(versatz, versatz);
    for (const auto ziel : KelvoFarbZiele::allCases)
        connect(feld(ziel), &QAbstractButton::clicked, this, [this, ziel] {
            // The binding is written first, because aktualisieren reads the target back from it.
            ziel_.setze(ziel);
            aktualisieren();
        });
    zeile->addWidget(felder, 0, Qt::AlignVCenter);

    auto* knoepfe = new QVBoxLayout;
    knoepfe->setSpacing(2);
    // Made without a text: beschriften supplies name and tooltip, here and after a language
    // change.
    tausch_ = new KelvoFarbSymbolKnopf(KelvoGlyph::arrowLeftRight, QString(), this);
    keine_ = new KeineKnopf(this);
    connect(tausch_, &QAbstractButton::clicked, this, &KelvoFillStrokeWell::tauschen);
    connect(keine_, &QAbstractButton::clicked, this, &KelvoFillStrokeWell::keine);
    knoepfe->addWidget(tausch_, 0, Qt::AlignHCenter);
    knoepfe->addWidget(keine_, 0, Qt::AlignHCenter);
    zeile->addLayout(knoepfe);
    zeile->setAlignment(knoepfe, Qt::AlignVCenter);
    // Both calls dereference the squares or buttons, so they come after all four are made.
    beschriften();
    aktualisieren();
}

// The squares get an accessible name only, the buttons a tooltip as well. The texts are looked up
// on the spot, so L10n must already answer in the new language when the change event arrives.
void KelvoFillStrokeWell::beschriften() {
    for (const auto ziel : KelvoFarbZiele::allCases)
        feld(ziel)->setAccessibleName(uebersetzt("swatch." + std::string(KelvoFarbZiele::rawValue(ziel))));
    for (const auto& [knopf, key] :
         {std::pair{tausch_, "swatch.tauschen"}, std::pair{keine_, "swatch.keine"}}) {
        const QString t = uebersetzt(key);
        knopf->setAccessibleName(t);
        kelvoTooltip(knopf, t);
    }
}

void KelvoFillStrokeWell::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) beschriften();
}

QAbstractButton* KelvoFillStrokeWell::feld(KelvoFarbZiel ziel) const {
    return ziel == KelvoFarbZiel::kontur ? konturFeld_ : fuellungFeld_;
}

void KelvoFillStrokeWell::tauschen() {
    // Both values are read before either is written. Writing straight across would lose one: with
    // a red fill and no stroke, both would end as none instead of changing places. Between the two
    // writes both bindings hold the old stroke.
    const Farbe alteKontur = kontur_();
    const Farbe alteFuellung = fuellung_();
    fuellung_.setze(alteKontur);
    kontur_.setze(alteFuellung);
    aktualisieren();
}

// The target is read at the time of the click. Clearing a colour that is already none simply
// writes none again.
void KelvoFillStrokeWell::keine() {
    if (ziel_() == KelvoFarbZiel::kontur)
        kontur_.setze(std::nullopt);
    else
        fuellung_.setze(std::nullopt);
    aktualisieren();
}

void KelvoFillStrokeWell::aktualisieren() {
    const KelvoFarbZiel ziel = ziel_();
    // The target's square lies in front.
    feld(ziel)->raise();
    for (const auto z : KelvoFarbZiele::allCases) {
        // Both squares are visited, so the former target loses its mark and accent outline too.
        KelvoZugangsMarken::setzeAusgewaehlt(feld(z), z == ziel);
        feld(z)->update();
    }
}

} // namespace kelvo::ui
