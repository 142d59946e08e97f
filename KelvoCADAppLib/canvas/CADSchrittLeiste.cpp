/*
 * Draws the bar that names the active tool, hints at the next step and offers the step's options.
 * aktualisiere fetches the current entry, compares it with the one last shown and replaces only
 * the parts that differ. The width helpers then decide whether the hint has room, both after a
 * change of content and after a resize. The callbacks geaendert and schwebt carry option changes
 * and pointer hover out to the owner.
 */
#include "KelvoCADAppLib/canvas/CADSchrittLeiste.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/canvas/CADKontextOptionen.hpp"
#include "KelvoCADAppLib/canvas/CADWerkzeugBild.hpp"
#include "KelvoCADAppLib/canvas/ZeichenMassFeld.hpp"
#include "KelvoCADAppLib/canvas/ZeichenSchritt.hpp"
#include "KelvoCADAppLib/canvas/ZeichenflaecheView.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoUI/qt/controls/KelvoThemaGlyph.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/controls/KelvoZugangsMarken.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kelvo::app {

namespace DT = ui::DesignTokens;
using Rolle = ui::KelvoThemaText::Rolle;

namespace {

constexpr int randSeite = 12;
constexpr int randOben = 6;

// A 24-point vertical line in the theme's separator colour.
class Trenner : public QWidget {
public:
    explicit Trenner(QWidget* parent)
        : QWidget(parent) {
        setFixedSize(1, 24);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), ui::qColor(DT::Color::separator(ui::kelvoTheme(this))));
    }
};

// The unit of the tools whose typed number is a length.
QString laengenEinheit(const cad::CADWerkzeugController& c) {
    // An empty result means that the tool's typed number is not treated as a length, and
    // aktualisiere then adds no unit to the hint.
    switch (c.aktivesWerkzeug()) {
    case cad::Werkzeug::wand:
    case cad::Werkzeug::linie:
    case cad::Werkzeug::polylinie:
    case cad::Werkzeug::verschieben:
    case cad::Werkzeug::kopieren:
    case cad::Werkzeug::spiegeln:
        return QString::fromStdString(ZeichenMassFeld::einheitText(c.effektiveEinheit()));
    default:
        return {};
    }
}

// The text's width on one line, rounded up with one point to spare so that rounding cannot force a
// wrap: 83.2 becomes 84 + 1 = 85.
int einzeilig(const QLabel& text) {
    return static_cast<int>(std::ceil(QFontMetricsF(text.font()).horizontalAdvance(text.text()))) + 1;
}

} // namespace

CADSchrittLeiste::CADSchrittLeiste(ZeichenflaecheView& canvas, QWidget* parent)
    : QWidget(parent)
    , canvas_(canvas)
    , titelGruppe_(new QWidget(this))
    , titel_(new ui::KelvoThemaText(QString(), DT::Typography::headline, Rolle::textPrimary, titelGruppe_))
    , hinweis_(new ui::KelvoThemaText(QString(), DT::Typography::caption, Rolle::textSecondary, this))
    , trenner_(new Trenner(this)) {
    setObjectName(QStringLiteral("schrittLeiste"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    titelGruppe_->setObjectName(QStringLiteral("schrittLeiste.titel"));
    // The tool icon says nothing the title does not: the group leaves it out.
    ui::KelvoZugangsMarken::einrichten(titelGruppe_);
    ui::KelvoZugangsMarken::setzeRolle(titelGruppe_, QAccessible::Client);
    // Title and options keep their size hints however narrow the canvas: the hint gives way, and
    // what is still too wide is cut at the canvas's edge.
    titelGruppe_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    titelGruppe_->setAttribute(Qt::WA_Hover);
    // The group's enter and leave events are picked up by eventFilter below, so the group needs no
    // class of its own.
    titelGruppe_->installEventFilter(this);
    titel_->setObjectName(QStringLiteral("schrittLeiste.titelText"));
    hinweis_->setObjectName(QStringLiteral("schrittLeiste.hinweis"));
    hinweis_->setWordWrap(true);
    hinweis_->setMinimumWidth(hinweisMindestBreite);
    trenner_->setObjectName(QStringLiteral("schrittLeiste.trenner"));

    auto* gruppe = new QHBoxLayout(titelGruppe_);
    gruppe->setContentsMargins(0, 0, 0, 0);
    gruppe->setSpacing(6);
    gruppe->addWidget(titel_);

    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(randSeite, randOben, randSeite, randOben);
    zeile->setSpacing(abstand);
    zeile->addWidget(titelGruppe_, 0, Qt::AlignVCenter);
    zeile->addWidget(hinweis_, 0, Qt::AlignVCenter);
    zeile->addWidget(trenner_, 0, Qt::AlignVCenter);
    // The stretch takes the spare width at the end and keeps the other parts together on the left.
    zeile->addStretch(1);
    // Must come last: it inserts the icon and the options into the two layouts built above.
    aktualisiere();
}

void CADSchrittLeiste::aktualisiere() {
    const cad::CADKontextEintrag neu =
        ZeichenSchritt::eintrag(canvas_.controller(), canvas_.zeichenZustand());
    const QString einheit = laengenEinheit(canvas_.controller());
    // The unit is compared apart from the entry, because switching the drawing from mm to m
    // changes the hint while the step stays the same. Even with nothing new the options widget
    // refreshes itself.
    if (gebaut_ && neu == eintrag_ && einheit == einheit_) {
        if (optionen_) optionen_->aktualisiere();
        return;
    }
    // Both comparisons need the old entry, so they have to stand before eintrag_ is overwritten.
    const bool neuesWerkzeug = !gebaut_ || neu.werkzeug != eintrag_.werkzeug;
    const bool neueOptionen = !gebaut_ || neu.optionen != eintrag_.optionen;
    eintrag_ = neu;
    einheit_ = einheit;
    gebaut_ = true;

    if (neuesWerkzeug) {
        // Deleting a widget also removes it from its layout, so the new icon can go in at index 0,
        // before the title. On the first run there is no old icon to remove.
        delete bild_;
        bild_ = new ui::KelvoThemaGlyph(werkzeugGlyph(eintrag_.werkzeug), DT::Layout::GlyphSize::toolbar,
                                        Rolle::textSecondary, QSize(16, 16), titelGruppe_);
        bild_->setObjectName(QStringLiteral("schrittLeiste.bild"));
        ui::KelvoZugangsMarken::verbergen(bild_);
        static_cast<QHBoxLayout*>(titelGruppe_->layout())->insertWidget(0, bild_, 0, Qt::AlignVCenter);
    }
    titel_->setText(werkzeugText(eintrag_.titelSchluessel));
    // The title keeps its one line; the hint is what gives way.
    titel_->setMinimumWidth(einzeilig(*titel_));
    QString hinweisText = werkzeugText(eintrag_.aktionSchluessel);
    // Beyond the step's hint: a bare typed number takes the drawing's unit, so the bar names it;
    // a blank drawing's metres were otherwise said nowhere and a typed 6240 made a 6 km wall.
    if (!einheit_.isEmpty())
        hinweisText +=
            QStringLiteral(" \u00b7 ") + werkzeugText("cad.schrittLeiste.einheit", einheit_.toStdString());
    hinweis_->setText(hinweisText);
    hinweis_->setAccessibleName(hinweisText);
    // As wide as its one line, at least the minimum; when less is left it wraps to a second line.
    hinweis_->setUmbruchBreite(std::max(hinweisMindestBreite, einzeilig(*hinweis_)));

    if (neueOptionen) {
        delete optionen_;
        // The pointer must be empty when the new step has no options: the separator's visibility
        // and kompakteBreite both depend on it.
        optionen_ = nullptr;
        if (!eintrag_.optionen.empty()) {
            optionen_ = new CADKontextOptionen(canvas_, eintrag_.optionen, this);
            optionen_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
            // geaendert is read when an option changes, not when this is built, so the owner may
            // set it after construction.
            optionen_->geaendert = [this] {
                if (geaendert) geaendert();
            };
            auto* zeile = static_cast<QHBoxLayout*>(layout());
            // Directly after the separator, and so still before the stretch.
            zeile->insertWidget(zeile->indexOf(trenner_) + 1, optionen_, 0, Qt::AlignVCenter);
        }
        trenner_->setVisible(optionen_ != nullptr);
    } else if (optionen_) {
        optionen_->aktualisiere();
    }
    // Runs after all parts are in place, since title, hint and options all enter the widths it
    // compares.
    waehleVariante();
}

// The width at which the hint fits on one line, or at its minimum width if the text is shorter.
int CADSchrittLeiste::volleBreite() const {
    return kompakteBreite() + abstand + std::max(hinweisMindestBreite, einzeilig(*hinweis_));
}

// The width without the hint. A title group of 90 gives 2 * 12 + 90 = 114; options of 200 add the
// 1-point separator and two gaps, so 315 + 2 * abstand.
int CADSchrittLeiste::kompakteBreite() const {
    int breite = 2 * randSeite + titelGruppe_->sizeHint().width();
    if (optionen_) breite += abstand + trenner_->width() + abstand + optionen_->sizeHint().width();
    return breite;
}

// Leaves the hint out, so that a layout may make the bar narrower than volleBreite; waehleVariante
// then hides the hint.
QSize CADSchrittLeiste::minimumSizeHint() const {
    return {kompakteBreite(), QWidget::minimumSizeHint().height()};
}

bool CADSchrittLeiste::zeigtHinweis() const {
    // Asks for the hint's own hidden flag, so the answer also holds while the bar itself is not on
    // screen, where isVisible would be false.
    return !hinweis_->isHidden();
}

void CADSchrittLeiste::waehleVariante() {
    // An exact fit still counts as room for the hint.
    hinweis_->setVisible(volleBreite() <= width());
}

// A press on the bar is the bar's: it must not start a drawing on the canvas below.
void CADSchrittLeiste::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void CADSchrittLeiste::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void CADSchrittLeiste::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

void CADSchrittLeiste::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A new width changes only whether the hint shows; texts, icon and options stay as they are.
    waehleVariante();
}

bool CADSchrittLeiste::eventFilter(QObject* objekt, QEvent* event) {
    // Only listens: the event goes on to the base class and still reaches the group. Moving
    // between the icon and the title inside the group sends it no Leave, so hovering does not
    // flicker.
    if (objekt == titelGruppe_ && schwebt) {
        if (event->type() == QEvent::Enter) schwebt(true);
        if (event->type() == QEvent::Leave) schwebt(false);
    }
    return QWidget::eventFilter(objekt, event);
}

void CADSchrittLeiste::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ui::qColor(DT::Color::surfaceOverlay(ui::kelvoTheme(this))));
    painter.drawPath(ui::stetigesRundRechteck(QRectF(rect()), 8));
}

} // namespace kelvo::app
