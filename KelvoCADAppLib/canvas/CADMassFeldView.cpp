/*
 * Shows the state of the typed measure field and feeds edits back into it. User input goes from
 * the line edit to logik_, which changes the shared state, and then zustandGeaendert tells the
 * owner. The way back is aktualisiere, which reads logik_, z_ and c_ anew and sets texts, colours,
 * position and keyboard focus. The view keeps no copy of the measure itself, so what it shows is
 * as current as the last call of aktualisiere.
 */
#include "KelvoCADAppLib/canvas/CADMassFeldView.hpp"

#include "KelvoCAD/model/CADModellTexte.hpp"
#include "KelvoUI/design/PlattformFarben.hpp"
#include "KelvoUI/qt/controls/KelvoZugangsMarken.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QToolButton>

#include <cmath>

namespace kelvo::app {

namespace {

QString text(const std::string& schluessel) {
    return QString::fromStdString(cad::CADModellTexte::text(schluessel));
}

// A stable name of the refusal for the accessibility label.
const char* fehlerName(cad::CADMassFehler::Fall fall) {
    using F = cad::CADMassFehler::Fall;
    // There is no default branch, so a compiler can warn when a new case is added without a name
    // here.
    switch (fall) {
    case F::unbekannteEinheit:
        return "unbekannteEinheit";
    case F::leer:
        return "leer";
    case F::ungueltigeEingabe:
        return "ungueltigeEingabe";
    case F::doppelterOperator:
        return "doppelterOperator";
    case F::unerwartetesEnde:
        return "unerwartetesEnde";
    case F::klammerfehler:
        return "klammerfehler";
    case F::einheitOhneZahl:
        return "einheitOhneZahl";
    case F::mehrfacheEinheit:
        return "mehrfacheEinheit";
    case F::divisionDurchNull:
        return "divisionDurchNull";
    case F::bruchNennerNull:
        return "bruchNennerNull";
    case F::einheitenMultiplikation:
        return "einheitenMultiplikation";
    case F::negativesErgebnis:
        return "negativesErgebnis";
    case F::mehrdeutigeZahlenfolge:
        return "mehrdeutigeZahlenfolge";
    }
    // Reached only by a value outside the listed cases; it then reads as a general invalid entry.
    return "ungueltigeEingabe";
}

// The text colour through the palette: the field refreshes on every pointer move.
void setzeFarbe(QLabel* label, const QColor& farbe) {
    // An equal colour is skipped because setting a palette sends a change event and repaints the
    // label.
    if (label->palette().color(QPalette::WindowText) == farbe) return;
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, farbe);
    label->setPalette(p);
}

} // namespace

// The logic, the state and the controller are held by reference and must outlive the view.
CADMassFeldView::CADMassFeldView(ZeichenMassFeld& logik, ZeichenZustand& zustand,
                                 cad::CADWerkzeugController& controller, QWidget* parent)
    : QFrame(parent)
    , logik_(logik)
    , z_(zustand)
    , c_(controller)
    , titel_(new QLabel(this))
    , feld_(new QLineEdit(this))
    , einheit_(new QLabel(this))
    , hinweis_(new QLabel(this))
    , abbrechen_(new QToolButton(this)) {
    setObjectName(QStringLiteral("massFeld"));
    // One element holding its children; the unit beside the field (its name says it) and the cancel
    // button that only carries the key are left out.
    ui::KelvoZugangsMarken::verbergenIn(this, einheit_, QAccessible::Grouping);
    ui::KelvoZugangsMarken::verbergen(abbrechen_);
    feld_->setObjectName(QStringLiteral("massFeld.feld"));
    titel_->setObjectName(QStringLiteral("massFeld.titel"));
    einheit_->setObjectName(QStringLiteral("massFeld.einheit"));
    hinweis_->setObjectName(QStringLiteral("massFeld.hinweis"));
    abbrechen_->setObjectName(QStringLiteral("massFeld.abbrechen"));
    ui::DesignTokens::FontToken ziffern = ui::DesignTokens::Typography::caption;
    ziffern.gleicheZiffern = true;
    zifferSchrift_ = ui::kelvoFont(ziffern);
    ui::DesignTokens::FontToken klein = ui::DesignTokens::Typography::caption;
    // Changes a local copy of the caption token; the shared token keeps its size.
    klein.pixelSize -= 1; // the smaller caption of the refusal
    fehlerSchrift_ = ui::kelvoFont(klein);
    for (QLabel* l : {titel_, einheit_, hinweis_})
        l->setFont(zifferSchrift_);
    feld_->setMaximumWidth(170);
    feld_->setPlaceholderText(text("cad.massfeld.placeholder"));
    // Kept for its accessibility label; it takes no space and registers no shortcut.
    abbrechen_->setFixedSize(1, 1);
    abbrechen_->setAutoRaise(true);
    abbrechen_->setAccessibleName(text("cad.massfeld.abbrechen"));
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(6, 6, 6, 6);
    zeile->setSpacing(6);
    for (QWidget* w : std::initializer_list<QWidget*>{titel_, feld_, einheit_, hinweis_, abbrechen_})
        zeile->addWidget(w);
    // The line edit receives the keys while it has the focus, so the view has to filter them there
    // to see Ctrl+Escape.
    feld_->installEventFilter(this);
    // textEdited fires for user edits but not for setText, so the text written by aktualisiere
    // does not come back here as input.
    connect(feld_, &QLineEdit::textEdited, this, [this](const QString& t) {
        logik_.textGeaendert(t.toStdString());
        if (zustandGeaendert) zustandGeaendert();
    });
    connect(feld_, &QLineEdit::returnPressed, this, [this] {
        logik_.commit();
        if (zustandGeaendert) zustandGeaendert();
    });
    connect(abbrechen_, &QToolButton::clicked, this, [this] {
        logik_.abbrechen();
        if (zustandGeaendert) zustandGeaendert();
    });
    // An explicit hide keeps the field from appearing together with its parent; only aktualisiere
    // shows it.
    hide();
}

// An error in the state alone is not enough: while the field or one of its parents is hidden, the
// answer is false.
bool CADMassFeldView::zeigtFehler() const {
    return isVisible() && z_.massFeldFehler.has_value();
}

// Safe to repeat at any rate of calls is the aim of the comparisons below: text, fonts and focus
// are touched only when they must change. An inactive field is hidden and nothing else is
// refreshed.
void CADMassFeldView::aktualisiere(const cad::CADPoint& mitte) {
    if (!logik_.aktiv()) {
        if (isVisible()) {
            // Read before hide(), because hiding a focused widget takes its focus away.
            const bool hatteFokus = feld_->hasFocus();
            hide();
            // The keyboard goes back to the canvas rather than to the next widget in the chain.
            if (hatteFokus) parentWidget()->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    const ui::PlattformFarben farben = ui::PlattformFarben::fuer(ui::kelvoTheme(this));
    const QString titel = text(logik_.titelSchluessel());
    const QString einheit = QString::fromStdString(ZeichenMassFeld::einheitText(c_.effektiveEinheit()));
    titel_->setText(titel);
    setzeFarbe(titel_, ui::qColor(farben.sekundaerText));
    setzeFarbe(einheit_, ui::qColor(farben.sekundaerText));
    feld_->setAccessibleName(titel + QStringLiteral(" (") + einheit + QStringLiteral(")"));
    einheit_->setText(einheit);
    // An angle has no length unit, so the label goes; the layout then gives its space to the rest.
    einheit_->setVisible(!logik_.istWinkel());
    const QString eingabe = QString::fromStdString(c_.eingabe());
    // setText moves the cursor to the end and clears the undo history, so an unchanged text is
    // left alone while the user types in the middle of it.
    if (feld_->text() != eingabe) feld_->setText(eingabe);
    // The hint label has three states in this order: a refusal, the live read-out, or hidden. A
    // refusal therefore covers a live value that exists at the same time.
    if (const auto& f = z_.massFeldFehler) {
        const QString ungueltig = text("cad.massfeld.ungueltig");
        hinweis_->setText(ungueltig);
        hinweis_->setAccessibleName(ungueltig + QStringLiteral(": ") +
                                    QString::fromLatin1(fehlerName(f->fall)));
        setzeFarbe(hinweis_, ui::qColor(farben.rot));
        if (hinweis_->font() != fehlerSchrift_) hinweis_->setFont(fehlerSchrift_);
        hinweis_->setVisible(true);
    } else if (const auto live = logik_.liveAnzeige()) {
        hinweis_->setText(QString::fromStdString(*live));
        hinweis_->setAccessibleName(hinweis_->text());
        setzeFarbe(hinweis_, ui::qColor(farben.sekundaerText));
        if (hinweis_->font() != zifferSchrift_) hinweis_->setFont(zifferSchrift_);
        hinweis_->setVisible(true);
    } else {
        hinweis_->setVisible(false);
    }
    // Must be read before show() below, as it tells a field that has just appeared from one that
    // only moved.
    const bool neu = !isVisible();
    adjustSize();
    const QSize g = sizeHint();
    // Centres the panel on mitte and rounds to whole points: at mitte.x = 200 and a width of 121
    // the left edge is 200 - 60.5 = 139.5, which rounds to 140.
    move(static_cast<int>(std::lround(mitte.x - g.width() / 2.0)),
         static_cast<int>(std::lround(mitte.y - g.height() / 2.0)));
    resize(g);
    if (neu) {
        show();
        raise();
        // Each time the field appears it takes the keyboard (also back from the command palette).
        z_.massFeldFokus = true;
    }
    // An armed field takes the keyboard once.
    if (z_.massFeldFokus) {
        // Cleared before setFocus, which can run focus handlers at once; later refreshes then
        // leave the keyboard where the user has put it.
        z_.massFeldFokus = false;
        feld_->setFocus(Qt::OtherFocusReason);
    }
    // The frame colour depends on the error state, which can change while size and position stay
    // the same.
    update();
}

bool CADMassFeldView::eventFilter(QObject* objekt, QEvent* e) {
    if (objekt == feld_ && (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride)) {
        auto* taste = static_cast<QKeyEvent*>(e);
        // Only Ctrl is tested, so further modifiers held with it do not stop the cancel.
        if (taste->key() == Qt::Key_Escape && taste->modifiers().testFlag(Qt::ControlModifier)) {
            // Qt asks with ShortcutOverride first. Accepting it makes the chord arrive as a normal
            // KeyPress instead of firing a shortcut, and the cancel itself runs on that KeyPress.
            if (e->type() == QEvent::ShortcutOverride) {
                taste->accept();
                return true;
            }
            logik_.abbrechen();
            if (zustandGeaendert) zustandGeaendert();
            return true;
        }
    }
    return QFrame::eventFilter(objekt, e);
}

void CADMassFeldView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half of the 1.5-point pen lies outside the path, so an inset of 0.75 keeps the whole stroke
    // inside the widget.
    const QRectF rahmen = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    painter.setBrush(ui::qColor(ui::DesignTokens::Color::surfaceOverlay(ui::kelvoTheme(this))));
    if (z_.massFeldFehler) {
        painter.setPen(QPen(ui::qColor(ui::PlattformFarben::fuer(ui::kelvoTheme(this)).rot), 1.5));
    } else {
        painter.setPen(Qt::NoPen);
    }
    painter.drawPath(ui::stetigesRundRechteck(rahmen, 10));
}

} // namespace kelvo::app
