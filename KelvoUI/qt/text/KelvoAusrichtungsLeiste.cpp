/*
 * Builds one fixed-size button per offered alignment and keeps the marks in step with a value held
 * outside the widget. knoepfe_ and buttons_ run in parallel: index i means the same alignment in
 * both, and the constructor alone fills them. A click goes through waehlen_ to the owner, then
 * auffrischen reads auswahl_ back and marks the buttons, so the stored value decides and not the
 * click. Painting and accessibility ask for that value directly through gewaehlt_.
 */
#include "KelvoUI/qt/text/KelvoAusrichtungsLeiste.hpp"

#include <QHBoxLayout>
#include <QPainter>
#include <QSignalBlocker>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/controls/KelvoZugang.hpp"
#include "KelvoUI/qt/text/KelvoPanelMass.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

namespace kelvo::ui {

namespace {

constexpr QSizeF bildGroesse{13, 11};

// Checkable for the bar's own bookkeeping; accessibility hears a button that is selected, not a check box.
class AusrichtungsKnopf : public QAbstractButton, public KelvoZugang {
public:
    AusrichtungsKnopf(KelvoAusrichtung art, std::function<bool()> gewaehlt, QWidget* parent)
        : QAbstractButton(parent)
        , art_(art)
        , gewaehlt_(std::move(gewaehlt)) {
        einrichten();
        setFixedSize(24, 20);
        setCheckable(true);
        setFocusPolicy(Qt::StrongFocus);
        const QString name = KelvoAusrichtungsLeiste::name(art);
        setAccessibleName(name);
        setObjectName(QStringLiteral("panel.a.") + QString::fromUtf8(rawValue(art).data()));
        kelvoTooltip(this, name);
    }

    void zugangsZustand(QAccessible::State& zustand) const override {
        zustand.selectable = true;
        zustand.selected = gewaehlt_();
    }
    // auffrischen calls this for each button; the early return keeps auswahlGeaendert to buttons
    // whose mark really changed.
    void setzeGewaehlt(bool gewaehlt) {
        if (gewaehlt == isChecked()) return;
        setChecked(gewaehlt);
        auswahlGeaendert(this);
    }

protected:
    // The leiste decides the checked state from the bound value.
    void nextCheckState() override {}

    void paintEvent(QPaintEvent*) override {
        const auto theme = kelvoTheme(this);
        const bool an = gewaehlt_();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor akzent = qColor(theme.accent);
        if (an) {
            // The tint scales the accent's own alpha: an opaque accent gives 0.18, a
            // half-transparent one 0.09.
            QColor f = akzent;
            f.setAlphaF(akzent.alphaF() * 0.18);
            QPainterPath form = stetigesRundRechteck(QRectF(rect()), 4);
            p.fillPath(form, f);
        }
        KelvoAusrichtungsLeiste::Zeilenbild{art_}.zeichne(p, QRectF(rect()),
                                                          an ? akzent : qColor(theme.textSecondary));
        // The focus ring the system would draw around a focused button.
        if (hasFocus()) {
            // Insetting by half the pen width keeps the 1-wide outline inside the widget, where
            // its outer half would otherwise be clipped.
            p.setPen(QPen(akzent, 1, Qt::DotLine));
            p.drawPath(stetigesRundRechteck(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4));
        }
    }

private:
    KelvoAusrichtung art_;
    std::function<bool()> gewaehlt_;
};

bool justiert(KelvoAusrichtung a) {
    return textAlignment(a) == TextAlignment::justified;
}

} // namespace

// Line k sits in the middle of its quarter of the height: in a 13 × 11 frame at y = 1.375, 4.125,
// 6.875 and 9.625. Alignments that are not justified use the widths 13, 9.1, 13 and 7.8 and differ
// only in x.
QPainterPath KelvoAusrichtungsLeiste::Zeilenbild::path(const QRectF& r) const {
    const double W = r.width();
    const double H = r.height();
    static constexpr double breiten[4] = {1.0, 0.7, 1.0, 0.6};
    QPainterPath pfad;
    for (int k = 0; k < 4; ++k) {
        const double y = r.top() + H * (k + 0.5) / 4;
        double w = W * breiten[k];
        double x = r.left();
        if (justiert(art)) {
            w = W;
            // Justified lines are full width except the last, which shrinks to 7.15 of 13 and
            // starts at 0, 2.925 or 5.85 for blockLinks, blockZentriert and blockRechts; blockAlle
            // keeps it full.
            if (k == 3 && art != KelvoAusrichtung::blockAlle) {
                w = W * 0.55;
                if (art == KelvoAusrichtung::blockZentriert) x = r.left() + (W - w) / 2;
                if (art == KelvoAusrichtung::blockRechts) x = r.right() - w;
            }
        } else if (art == KelvoAusrichtung::zentriert) {
            x = r.left() + (W - w) / 2;
        } else if (art == KelvoAusrichtung::rechts || art == KelvoAusrichtung::vomRuecken) {
            x = r.right() - w;
        }
        pfad.moveTo(x, y);
        pfad.lineTo(x + w, y);
    }
    // The vertical stroke marks the spine: at the right edge for zumRuecken, whose lines start
    // left, and at the left edge for vomRuecken.
    if (art == KelvoAusrichtung::zumRuecken) {
        pfad.moveTo(r.right(), r.top());
        pfad.lineTo(r.right(), r.bottom());
    } else if (art == KelvoAusrichtung::vomRuecken) {
        pfad.moveTo(r.left(), r.top());
        pfad.lineTo(r.left(), r.bottom());
    }
    return pfad;
}

void KelvoAusrichtungsLeiste::Zeilenbild::zeichne(QPainter& painter, const QRectF& rahmen,
                                                  const QColor& farbe) const {
    QRectF bild(QPointF(), bildGroesse);
    bild.moveCenter(rahmen.center());
    painter.save();
    painter.setPen(QPen(farbe, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path(bild));
    painter.restore();
}

KelvoAusrichtungsLeiste::KelvoAusrichtungsLeiste(Lesen auswahl, Schreiben waehlen, bool mitRuecken,
                                                 std::optional<std::vector<KelvoAusrichtung>> ausrichtungen,
                                                 QWidget* parent)
    : QWidget(parent)
    , auswahl_(std::move(auswahl))
    , waehlen_(std::move(waehlen))
    , knoepfe_(knoepfe(mitRuecken, ausrichtungen)) {
    setFixedHeight(KelvoPanelMass::zeilenHoehe);
    auto* reihe = new QHBoxLayout(this);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(2);
    for (const auto art : knoepfe_) {
        auto* k = new AusrichtungsKnopf(
            art, [this, art] { return auswahl_() == art; }, this);
        // The empty nextCheckState means a click does not move the mark, so auffrischen has to
        // follow the write; if the owner kept another value, that one stays marked.
        connect(k, &QAbstractButton::clicked, this, [this, art] {
            waehlen_(art);
            auffrischen();
        });
        reihe->addWidget(k);
        buttons_.push_back(k);
    }
    reihe->addStretch(1);
    auffrischen();
}

std::vector<KelvoAusrichtung>
KelvoAusrichtungsLeiste::knoepfe(bool mitRuecken,
                                 const std::optional<std::vector<KelvoAusrichtung>>& ausrichtungen) {
    // A given list wins over mitRuecken, even an empty one, which yields a row without buttons.
    if (ausrichtungen) return *ausrichtungen;
    std::vector<KelvoAusrichtung> alle;
    for (const auto a : allCases<KelvoAusrichtung>())
        if (mitRuecken || !istRuecken(a)) alle.push_back(a);
    return alle;
}

QString KelvoAusrichtungsLeiste::name(KelvoAusrichtung art) {
    return QString::fromStdString(L10n::resolve("panel.a." + std::string(rawValue(art))));
}

// Null when `art` is not offered; for an alignment listed twice, the first button.
QAbstractButton* KelvoAusrichtungsLeiste::knopf(KelvoAusrichtung art) const {
    for (std::size_t i = 0; i < knoepfe_.size(); ++i)
        if (knoepfe_[i] == art) return buttons_[i];
    return nullptr;
}

void KelvoAusrichtungsLeiste::auffrischen() {
    const KelvoAusrichtung aktuell = auswahl_();
    for (std::size_t i = 0; i < knoepfe_.size(); ++i) {
        // setChecked would emit toggled; blocking it keeps a refresh from reaching listeners as if
        // it were input.
        const QSignalBlocker sperre(buttons_[i]);
        // The cast holds because the constructor puts only AusrichtungsKnopf objects into
        // buttons_. A current alignment without a button leaves the whole row unmarked.
        static_cast<AusrichtungsKnopf*>(buttons_[i])->setzeGewaehlt(knoepfe_[i] == aktuell);
        buttons_[i]->update();
    }
}

} // namespace kelvo::ui
