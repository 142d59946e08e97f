/*
 * Shows the plan of the controller's document, passes pointer and pinch input on, and keeps the
 * overlays in place. Document bounds, pan, zoom and widget size meet in transform(), which
 * painting, pointer mapping and the rulers share. Changes of size, pan, zoom and wall count run
 * gemeinsameSchritte(), which writes the resulting scale back to the controller; other controller
 * changes refresh the overlays and repaint. The gestures, the measure field and the painter share
 * zustand_, so mouse steps that may alter it end with a refresh of the entries and a repaint. Zoom
 * travels both ways between canvas and zoom model, and small thresholds end the echo.
 */
#include "KelvoCADAppLib/canvas/ZeichenflaecheView.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADModellTexte.hpp"
#include "KelvoCADAppLib/canvas/CADDemoKachelRahmen.hpp"
#include "KelvoCADAppLib/canvas/CADEreignisMonitor.hpp"
#include "KelvoCADAppLib/canvas/CADKopfBereich.hpp"
#include "KelvoCADAppLib/canvas/CADKopfTasten.hpp"
#include "KelvoCADAppLib/canvas/CADLinealOverlay.hpp"
#include "KelvoCADAppLib/canvas/CADMassFeldView.hpp"
#include "KelvoCADAppLib/canvas/CADTippEingabe.hpp"
#include "KelvoCADAppLib/canvas/ZeichenKalibrierung.hpp"
#include "KelvoCADAppLib/canvas/ZeichenRoutinen.hpp"
#include "KelvoCADAppLib/state/CADControllerBruecke.hpp"
#include "KelvoCADAppLib/tools/DemoKachelView.hpp"
#include "KelvoUI/design/PlattformFarben.hpp"
#include "KelvoUI/qt/canvas/CanvasZoomModel.hpp"
#include "KelvoUI/qt/controls/KelvoMeldungsTexte.hpp"
#include "KelvoUI/qt/controls/KelvoZugangsMarken.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphIconEngine.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kelvo::app {

namespace {

// The slot has no margins of its own, so anordnen() alone decides its distance from the canvas'
// edges. The object name lets the slot be found from outside.
QWidget* neuerSlot(QWidget* eltern, const char* name) {
    auto* slot = new QWidget(eltern);
    slot->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(slot);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->setAlignment(Qt::AlignHCenter);
    return slot;
}

// A rounded bar on the window's regular material.
class Kapsel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // A radius of half the height turns the short sides into half circles: a bar 28 points high
    // gets r = 14. The colour is read at each paint, so a repaint after a theme change picks up
    // the new one.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor grund = ui::qColor(ui::DesignTokens::Color::surfaceOverlay(ui::kelvoTheme(this)));
        painter.setPen(Qt::NoPen);
        painter.setBrush(grund);
        const double r = height() / 2.0;
        painter.drawRoundedRect(QRectF(rect()), r, r);
    }
};

} // namespace

// Members are initialised in the order of their declaration in the class. The gestures and the
// measure field take references to zustand_, and the measure field also one to gesten_, so these
// must stay declared in that order. The same holds for obenRechts_ before topoKapsel_, which is
// created as its child.
ZeichenflaecheView::ZeichenflaecheView(cad::CADWerkzeugController& controller, std::string katalogSymbolId,
                                       ui::CanvasZoomModel* zoomModell, bool zeigtLineale,
                                       UnterlagenBilder unterlagenBilder, BefehlAusfuehrer befehlAusfuehrer,
                                       QWidget* parent)
    : QWidget(parent)
    , controller_(controller)
    , bruecke_(new CADControllerBruecke(controller, this))
    , katalogSymbolId_(std::move(katalogSymbolId))
    , zoomModell_(zoomModell)
    , zeigtLineale_(zeigtLineale)
    , unterlagenBilder_(std::move(unterlagenBilder))
    , hinweis_([this](const std::string& nachricht, const std::string& information) {
        // exec() runs its own event loop and returns when the box is closed, so the gesture that
        // raised the notice waits here.
        QMessageBox box(QMessageBox::Information, QString(), QString::fromStdString(nachricht),
                        QMessageBox::Ok, this);
        box.setInformativeText(QString::fromStdString(information));
        ui::KelvoMeldungsTexte::schlicht(box);
        box.exec();
    })
    , gesten_(controller, zustand_,
              {[this] {
                   return cad::CADPoint{pan_.x(), pan_.y()};
               },
               [this](const cad::CADPoint& p) {
                   // Goes through setzePan() rather than writing pan_, so a Ctrl-drag also moves
                   // the rulers and repaints.
                   setzePan({p.x, p.y});
               },
               [this] { return katalogSymbolId_; },
               [this](const std::string& nachricht, const std::string& information) {
                   // hinweis_ is looked up at the time of the call, so a handler given later
                   // through setzeHinweis() takes effect for the gestures too; an empty one shows
                   // nothing.
                   if (hinweis_) hinweis_(nachricht, information);
               }})
    , wandAnzahl_(controller.dokument().waende.size())
    , oben_(neuerSlot(this, "zeichenflaeche.oben"))
    , unten_(neuerSlot(this, "zeichenflaeche.unten"))
    , obenRechts_(neuerSlot(this, "zeichenflaeche.obenRechts"))
    , topoKapsel_(new Kapsel(obenRechts_))
    , lineale_(new CADLinealOverlay(this))
    , massFeld_(controller, zustand_, gesten_) {
    setObjectName(QStringLiteral("zeichenflaeche"));
    // The rulers are hidden from accessibility; the canvas keeps the role of a plain widget.
    ui::KelvoZugangsMarken::verbergenIn(this, lineale_, QAccessible::Client);
    // A click on the plan takes the keyboard from a text field elsewhere, so the canvas' keys act.
    setFocusPolicy(Qt::ClickFocus);
    // Without tracking, Qt delivers moves only while a button is held, and the hover, snap marker
    // and cursor position in mouseMoveEvent() would stand still.
    setMouseTracking(true);
    setAttribute(Qt::WA_AcceptTouchEvents);
    // Lets eventFilter() see when a slot's content changes its size or gains and loses children,
    // so that the slots are placed again.
    for (QWidget* slot : {oben_, unten_, obenRechts_})
        slot->installEventFilter(this);
    topoKapsel_->setObjectName(QStringLiteral("topoKapsel"));
    auto* zeile = new QHBoxLayout(topoKapsel_);
    zeile->setContentsMargins(10, 5, 10, 5);
    zeile->setSpacing(6);
    auto* text = new QLabel(topoKapsel_);
    text->setObjectName(QStringLiteral("topoModus"));
    QFont fett = ui::kelvoFont(ui::DesignTokens::Typography::caption);
    fett.setBold(true);
    text->setFont(fett);
    auto* aus = new QToolButton(topoKapsel_);
    aus->setObjectName(QStringLiteral("topoModusAus"));
    aus->setAutoRaise(true);
    aus->setIcon(ui::templateIcon(ui::KelvoGlyph::xCircle, ui::DesignTokens::Layout::GlyphSize::toolbar));
    aus->setAccessibleName(QString::fromStdString(cad::CADModellTexte::text("cad.topo.modus.aus")));
    zeile->addWidget(text);
    zeile->addWidget(aus);
    obenRechts_->layout()->addWidget(topoKapsel_);
    connect(aus, &QToolButton::clicked, this, [this] { controller_.topoModusSetzen(std::nullopt); });
    aktualisiereTopoKapsel();
    // The entries must exist before the bridge is connected further down: controllerGeaendert()
    // calls aktualisiereEingaben(), which uses them without a null check.
    baueEingaben();
    kopf_ = new CADKopfBereich(*this, oben_);
    kopf_->befehlAusfuehrer = std::move(befehlAusfuehrer);
    // A running measure entry takes "/" and Ctrl+Escape before the palette keys do.
    kopf_->tasten()->zeichenGehenVor = [this] { return massFeld_.aktiv(); };
    // The hover tile animates the tool's demonstration from its first step, 2.5 s per step.
    kopf_->demoKachel()->setzeFabrik([](cad::Werkzeug werkzeug, QWidget* parent) -> QWidget* {
        return new DemoKachelView(werkzeug, 0, 2.5, parent);
    });
    lineale_->setVisible(zeigtLineale_);
    lineale_->raise(); // the rulers lie above every other overlay
    connect(bruecke_, &CADControllerBruecke::geaendert, this, &ZeichenflaecheView::controllerGeaendert);
    // A big plan's layer is painted beside the event loop; the frame after it shows it.
    maler_.nebenherMalen(this, [this] { update(); });
    // The start value goes straight into zoom_, without gemeinsameSchritte(); the first resize or
    // show runs that step once the widget has a size.
    if (zoomModell_) {
        // The model's current value counts as its first publication, under the same threshold.
        const double z = zoomModell_->percent() / 100;
        if (std::abs(z - zoom_) > 0.000001) zoom_ = z;
        // The comparison stops a loop. When the canvas itself sets the model to 150 percent, the
        // signal comes back as 1.5, equals zoom_ and is dropped; a value from elsewhere goes on to
        // setzeZoom().
        connect(zoomModell_, &ui::CanvasZoomModel::percentChanged, this, [this](double percent) {
            const double z = percent / 100;
            if (std::abs(z - zoom_) > 0.000001) setzeZoom(z);
        });
    }
}

ZeichenflaecheView::~ZeichenflaecheView() = default;

bool ZeichenflaecheView::zeichenbar() const {
    return ZeichenTransform::zeichenbar(width(), height());
}

ZeichenTransform ZeichenflaecheView::transform() {
    return transform(QSizeF(size()));
}

// The bounds are walked again only when the document revision differs from the stored one, so
// repeated calls during a pointer move cost little. The size is a parameter, so a transform can
// also be had for a size other than the widget's; pan and zoom are the current ones.
ZeichenTransform ZeichenflaecheView::transform(QSizeF groesse) {
    const std::uint64_t stand = controller_.dokumentRevision();
    if (!inhaltGrenzen_ || inhaltGrenzen_->first != stand)
        inhaltGrenzen_.emplace(stand, inhaltGrenzen(controller_.dokument()));
    // The holder receives the fresh content bounds and whether the selection tool is active, and
    // its answer, not the raw bounds, is what gets fitted into the view. It keeps state between
    // calls, which is why transform() is not const.
    const ModellRechteck grenzen = ansichtHalter_.ansichtGrenzen(
        inhaltGrenzen_->second, controller_.aktivesWerkzeug() == cad::Werkzeug::auswahl);
    return ZeichenTransform::fuer(groesse.width(), groesse.height(), grenzen, pan_.x(), pan_.y(), zoom_);
}

void ZeichenflaecheView::gemeinsameSchritte() {
    if (!zeichenbar()) {
        // No room inside the margins: a scale of zero or below would put NaN into the model.
        lineale_->setVisible(false);
        update();
        return;
    }
    const ZeichenTransform t = transform();
    // The scale is written only when it differs, so a pan that leaves the scale as it is does not
    // touch the controller's value.
    if (controller_.punkteProMM() != t.punkteProMM) controller_.punkteProMM.setze(t.punkteProMM);
    if (zeigtLineale_) {
        lineale_->setze(t, QSizeF(size()), controller_.effektiveEinheit());
        lineale_->setVisible(true);
    }
    update();
}

void ZeichenflaecheView::paletteOeffnen() {
    kopf_->paletteOeffnen();
}

void ZeichenflaecheView::paletteSchliessen() {
    kopf_->paletteSchliessen();
}

void ZeichenflaecheView::setzeBefehlAusfuehrer(BefehlAusfuehrer ausfuehrer) {
    kopf_->befehlAusfuehrer = std::move(ausfuehrer);
}

const ZeichenflaecheView::BefehlAusfuehrer& ZeichenflaecheView::befehlAusfuehrer() const {
    return kopf_->befehlAusfuehrer;
}

// Runs in the constructor and after each controller change. With no mode set the label keeps its
// last text, as the capsule is hidden anyway.
void ZeichenflaecheView::aktualisiereTopoKapsel() {
    const auto& modus = controller_.topoModus();
    if (modus) {
        // The name must match the one the constructor gives the label, since the result is used
        // without a null check.
        auto* text = topoKapsel_->findChild<QLabel*>(QStringLiteral("topoModus"));
        const char* name = *modus == cad::CADTopoModus::knoten  ? "knoten"
                           : *modus == cad::CADTopoModus::kante ? "kante"
                                                                : "flaeche";
        const std::string key = std::string("cad.topo.modus.") + name;
        text->setText(QString::fromStdString(cad::CADModellTexte::text(key)));
    }
    topoKapsel_->setVisible(modus.has_value());
    // Another mode name changes the capsule's width, and its corner slot is anchored at the right
    // edge, so the position has to be worked out again.
    anordnen();
}

namespace {

QString eingabeText(const char* schluessel) {
    return QString::fromStdString(cad::CADModellTexte::text(schluessel));
}

} // namespace

// Needs both entries in place. The handle entry gets only its buttons here, because its label and
// placeholder depend on the handle and are set in aktualisiereEingaben().
void ZeichenflaecheView::eingabenBeschriften() {
    const auto text = eingabeText;
    griffEingabe_->setzeKnoepfe(text("cad.gumball.setzen"), text("cad.gumball.tippen"),
                                text("cad.gumball.abbrechen"), text("cad.gumball.abbrechen.ax"));
    kalibrierungsEingabe_->setzeBeschriftung(text("cad.unterlage.strecke"));
    kalibrierungsEingabe_->setzeFeld(QStringLiteral("3500"), text("cad.unterlage.strecke"));
    kalibrierungsEingabe_->setzeKnoepfe(text("cad.unterlage.uebernehmen"), text("cad.unterlage.uebernehmen"),
                                        text("cad.unterlage.abbrechen"), text("cad.unterlage.abbrechen"));
}

void ZeichenflaecheView::baueEingaben() {
    // A child of the canvas itself rather than of the bottom slot, because it follows the pointer
    // and is moved by position().
    massFeldView_ = new CADMassFeldView(massFeld_, zustand_, controller_, this);
    massFeldView_->zustandGeaendert = [this] { aktualisiereEingaben(); };

    griffEingabe_ = new CADTippEingabe(QStringLiteral("griffTippen"), unten_);
    // Typing only records the text in zustand_. The entry is not refreshed from here; the recorded
    // text is what confirming evaluates.
    griffEingabe_->textGeaendert = [this](const QString& t) { zustand_.tippText = t.toStdString(); };
    griffEingabe_->bestaetigt = [this] { griffTippenBestaetigen(); };
    griffEingabe_->abgebrochen = [this] {
        zustand_.griffTippen.reset(); // the selection stays as it is
        aktualisiereEingaben();
    };
    griffEingabe_->hide();
    unten_->layout()->addWidget(griffEingabe_);

    kalibrierungsEingabe_ = new CADTippEingabe(QStringLiteral("kalibrierung"), unten_);
    kalibrierungsEingabe_->textGeaendert = [this](const QString& t) {
        zustand_.kalibrierungText = t.toStdString();
    };
    kalibrierungsEingabe_->bestaetigt = [this] {
        // Only an accepted distance refreshes the entries; otherwise nothing is refreshed and the
        // typed text stays for correction.
        if (ZeichenKalibrierung::uebernehmen(controller_, zustand_)) aktualisiereEingaben();
    };
    kalibrierungsEingabe_->abgebrochen = [this] {
        ZeichenKalibrierung::abbrechen(controller_, zustand_);
        aktualisiereEingaben();
    };
    kalibrierungsEingabe_->hide();
    unten_->layout()->addWidget(kalibrierungsEingabe_);

    eingabenBeschriften();

    // Creating the monitor does not yet put it to work: showEvent() installs it and hideEvent()
    // removes it.
    monitor_ = new CADEreignisMonitor(*this, massFeld_);
    monitor_->geaendert = [this] {
        aktualisiereEingaben();
        update();
    };
}

void ZeichenflaecheView::griffTippenBestaetigen() {
    // A copy, so the handle stays valid for the call below whatever happens to the optional in
    // zustand_ meanwhile.
    const auto g = zustand_.griffTippen;
    if (!g) return;
    // A refused text leaves the entry open as it is.
    if (!controller_.griffTippwertVerarbeiten(*g, zustand_.tippText).istMass()) return;
    zustand_.griffTippen.reset();
    aktualisiereEingaben();
}

// Brings the overlays in line with zustand_: an entry shows exactly while its optional holds a
// value. To open or close one, change the optional and then call this. Texts are filled in before
// the entry is shown.
void ZeichenflaecheView::aktualisiereEingaben() {
    const auto zeige = [this](CADTippEingabe* eingabe, bool sichtbar) {
        // This runs after every gesture step and controller change. Leaving early when nothing
        // changes keeps an entry that is already open from grabbing the focus again each time.
        if (sichtbar == eingabe->isVisible()) return;
        // Must be asked before setVisible(), because hiding a widget takes the focus away from it.
        // With no focus widget at all, isAncestorOf() gets null and answers false.
        const bool hatteFokus = eingabe->isAncestorOf(QApplication::focusWidget());
        eingabe->setVisible(sichtbar);
        // An entry takes the keyboard when it appears and hands it back to the canvas when it goes.
        if (sichtbar) {
            eingabe->feld()->setFocus(Qt::OtherFocusReason);
        } else if (hatteFokus) {
            setFocus(Qt::OtherFocusReason);
        }
    };
    if (const auto g = zustand_.griffTippen) {
        // A rotation is typed in degrees, every other handle in the controller's effective unit.
        // The label is put together accordingly, ending in " (°):" for a rotation, and the
        // placeholder follows the same choice.
        const QString einheit =
            *g == cad::CADGriffArt::drehung
                ? QStringLiteral("°")
                : QString::fromStdString(ZeichenMassFeld::einheitText(controller_.effektiveEinheit()));
        const QString titel = QString::fromStdString(cad::CADModellTexte::text("cad.gumball.tippen"));
        griffEingabe_->setzeBeschriftung(titel + QStringLiteral(" (") + einheit + QStringLiteral("):"));
        // No label of its own: the field is named by its placeholder (Qt does not do that by itself),
        // the label beside it says the rest.
        const QString platzhalter =
            *g == cad::CADGriffArt::drehung ? QStringLiteral("90") : QStringLiteral("500");
        griffEingabe_->setzeFeld(platzhalter, platzhalter);
        griffEingabe_->setzeText(QString::fromStdString(zustand_.tippText));
    }
    zeige(griffEingabe_, zustand_.griffTippen.has_value());
    if (zustand_.kalibrierungEingabe)
        kalibrierungsEingabe_->setzeText(QString::fromStdString(zustand_.kalibrierungText));
    zeige(kalibrierungsEingabe_, zustand_.kalibrierungEingabe.has_value());
    // Without room inside the margins transform() is not evaluated, so that no unusable scale
    // arises; a fixed transform lets the measure field be refreshed all the same.
    const ZeichenTransform t = zeichenbar() ? transform() : ZeichenTransform{1, {}};
    massFeldView_->aktualisiere(massFeld_.position(t, width()));
}

void ZeichenflaecheView::controllerGeaendert() {
    aktualisiereTopoKapsel();
    aktualisiereEingaben();
    const std::size_t anzahl = controller_.dokument().waende.size();
    // A new or removed wall can change the bounds and with them the scale, so the full step runs,
    // which already covers rulers and repaint. A change that leaves the count alone, such as a
    // moved wall, takes the lighter way below and does not write the scale.
    if (anzahl != wandAnzahl_) {
        wandAnzahl_ = anzahl;
        gemeinsameSchritte();
        return;
    }
    // Other changes redraw with the transform of that redraw; the rulers follow it too.
    if (zeigtLineale_ && zeichenbar()) {
        lineale_->setze(transform(), QSizeF(size()), controller_.effektiveEinheit());
    }
    update();
}

// Takes the value as it is; the limits are applied in magnify(). zoom_ is set before the model is
// told, so the signal that comes back finds no difference and ends there.
void ZeichenflaecheView::setzeZoom(double zoom) {
    if (zoom == zoom_) return;
    zoom_ = zoom;
    gemeinsameSchritte();
    // The tolerance is in percent: at a zoom of 1.5 a model already at 150 is left alone, which is
    // the case when the change came from the model.
    if (zoomModell_ && std::abs(zoomModell_->percent() - zoom_ * 100) > 0.01)
        zoomModell_->setPercent(zoom_ * 100);
}

void ZeichenflaecheView::setzePan(QPointF pan) {
    if (pan == pan_) return;
    pan_ = pan;
    gemeinsameSchritte();
}

// m is the whole factor since the pinch began, not the last step, so it multiplies the zoom held
// at the start. From 2, a factor of 5 gives 10 and is cut to 8; a factor of 0.05 gives 0.1 and is
// raised to 0.2.
void ZeichenflaecheView::magnify(double m) {
    const double z = std::max(zoomMinimum, std::min(zoomMaximum, m * anfangsZoom_));
    if (zoomModell_) {
        // Set before the canvas' own zoom, so the bridge finds both equal.
        zoom_ = z;
        zoomModell_->setPercent(z * 100);
        gemeinsameSchritte();
        return;
    }
    setzeZoom(z);
}

void ZeichenflaecheView::magnifyEnde() {
    // The zoom reached becomes the base of the next pinch. Without this the next one would jump
    // back to the old base.
    anfangsZoom_ = zoom_;
    magnifyFaktor_ = 1;
}

// Writes the fields directly instead of using setzeZoom(), which returns at once when the zoom is
// already 1 although bounds and pan still have to be applied. The model comes last, so its signal
// finds zoom_ already at 1.
void ZeichenflaecheView::einpassen() {
    ansichtHalter_.grenzen.reset();
    pan_ = QPointF();
    anfangsZoom_ = 1;
    zoom_ = 1;
    gemeinsameSchritte();
    if (zoomModell_) zoomModell_->setPercent(100);
}

bool ZeichenflaecheView::event(QEvent* e) {
    if (e->type() == QEvent::NativeGesture) {
        const auto* geste = static_cast<QNativeGestureEvent*>(e);
        // Without room to draw, the gesture is swallowed and the zoom stays as it is.
        if (!zeichenbar()) return true;
        switch (geste->gestureType()) {
        case Qt::BeginNativeGesture:
            magnifyFaktor_ = 1;
            magnifyErkannt_ = false;
            break;
        case Qt::ZoomNativeGesture:
            // Each event carries only its own change, so the steps are multiplied up. Steps of
            // 0.004 and 0.008 give 1.004, still below the threshold, and then about 1.012, which
            // starts the zoom with the whole factor.
            magnifyFaktor_ *= 1 + geste->value();
            // Until then the fingers only rest on the pad; from then on every change counts.
            if (!magnifyErkannt_ && std::abs(magnifyFaktor_ - 1) < magnifyMindestAenderung) break;
            magnifyErkannt_ = true;
            magnify(magnifyFaktor_);
            break;
        case Qt::EndNativeGesture:
            // A pinch that never passed the threshold has not changed the zoom, so the base stays
            // untouched.
            if (magnifyErkannt_) magnifyEnde();
            magnifyFaktor_ = 1;
            magnifyErkannt_ = false;
            break;
        default:
            break;
        }
        return true;
    }
    switch (e->type()) {
    case QEvent::FontChange:
    case QEvent::ApplicationFontChange:
    case QEvent::LanguageChange:
    case QEvent::LocaleChange:
    case QEvent::StyleChange:
        // Texts the kept document layer shows may read differently now, and so may the entries'.
        if (e->type() == QEvent::LanguageChange && kalibrierungsEingabe_) {
            eingabenBeschriften();
            aktualisiereEingaben();
        }
        // These events leave the document revision as it was, so the kept layer has to be dropped
        // explicitly.
        maler_.verwerfen();
        update();
        break;
    default:
        break;
    }
    // The base class must still get the event: it is what calls paintEvent(), the mouse handlers
    // and the other overrides.
    return QWidget::event(e);
}

// Only watches: the event is passed on to the base filter and still reaches the slot.
bool ZeichenflaecheView::eventFilter(QObject* objekt, QEvent* e) {
    if (e->type() == QEvent::LayoutRequest || e->type() == QEvent::ChildAdded ||
        e->type() == QEvent::ChildRemoved) {
        anordnen();
    }
    return QWidget::eventFilter(objekt, e);
}

// Places the three slots from their size hints; they have no layout on the canvas itself, so each
// change of size or content has to lead here.
void ZeichenflaecheView::anordnen() {
    const int w = width(), h = height();
    const int abstand = obenAbstand();
    // The step bar spans the width between the paddings; what lies below it is centred in there.
    // Never narrower than what it holds: the canvas cuts it at its trailing edge instead.
    const int obenBreite = std::max({0, w - 2 * abstand, oben_->minimumSizeHint().width()});
    // At a width of 300, a distance of 26 and a minimum of 400, the row starts at 26 and runs past
    // the right edge. In a right-to-left layout it starts at 300 - 26 - 400 = -126 and runs past
    // the left one, so the leading end stays visible in both.
    const int obenX = layoutDirection() == Qt::RightToLeft ? w - abstand - obenBreite : abstand;
    oben_->setGeometry(obenX, abstand, obenBreite, std::min(oben_->sizeHint().height(), h));
    // Centred, with its lower edge 40 points above the canvas' bottom, and never larger than the
    // canvas. A slot 200 wide in a canvas of 800 starts at 300.
    const QSize unten = unten_->sizeHint().boundedTo(QSize(w, h));
    unten_->setGeometry((w - unten.width()) / 2, h - 40 - unten.height(), unten.width(), unten.height());
    const QSize ecke = obenRechts_->sizeHint().boundedTo(QSize(w, h));
    obenRechts_->setGeometry(w - 10 - ecke.width(), 10, ecke.width(), ecke.height());
}

void ZeichenflaecheView::paintEvent(QPaintEvent*) {
    if (!zeichenbar()) return; // the container's background shows
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ZeichenTransform t = transform();
    // Colours and underlay images are fetched anew for each frame; without an image source the
    // painter gets an empty map.
    maler_.male(painter, size(), devicePixelRatioF(), t,
                {controller_, zustand_, ui::PlattformFarben::fuer(ui::kelvoTheme(this)),
                 unterlagenBilder_ ? unterlagenBilder_() : std::map<UUID, QByteArray>{}});
}

void ZeichenflaecheView::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    anordnen();
    gemeinsameSchritte();
}

void ZeichenflaecheView::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    gemeinsameSchritte();
    monitor_->installieren();
    // Once every widget of this showing has put its filters in place, the canvas' keys go first again.
    QTimer::singleShot(0, monitor_, [m = QPointer<CADEreignisMonitor>(monitor_), this] {
        if (m && isVisible()) m->installieren();
    });
    if (zoomModell_) {
        // A fit request after the canvas is gone does nothing.
        zoomModell_->setFitHandler([canvas = QPointer<ZeichenflaecheView>(this)] {
            if (canvas) canvas->einpassen();
        });
    }
}

void ZeichenflaecheView::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    // Pairs with showEvent(): the monitor handles keys in front of the widgets, which must not go
    // on while the canvas is hidden.
    monitor_->entfernen();
}

// Has two separate paths: a running gesture takes the move alone, and otherwise the move is a
// hover that updates the cursor, the controller's hover and the snap marker.
void ZeichenflaecheView::mouseMoveEvent(QMouseEvent* e) {
    const QPointF q = e->position();
    if (gesten_.laeuft()) {
        // The press keeps the mouse grab, so moves outside the canvas still reach the gesture.
        gesten_.bewegen({q.x(), q.y()}, e->modifiers().testFlag(Qt::ControlModifier));
        aktualisiereEingaben();
        update();
        return;
    }
    if (!zeichenbar()) return;
    const ZeichenTransform t = transform();
    const cad::CADPoint modell = t.zuModell({q.x(), q.y()});
    zustand_.cursorBild = cad::CADPoint{q.x(), q.y()};
    zustand_.cursorModell = modell;
    controller_.cursorWelt.setze(modell);
    controller_.hoverBewegt(modell);
    // Copied before zeigeFang() replaces it, so that a plain hover asks for a repaint here only
    // when the marker has changed.
    const auto marke = zustand_.fangMarke;
    gesten_.zeigeFang(modell);
    if (zustand_.fangMarke != marke) update();
    if (massFeldView_->isVisible()) massFeldView_->aktualisiere(massFeld_.position(t, width()));
}

void ZeichenflaecheView::mousePressEvent(QMouseEvent* e) {
    e->accept();
    // No room to map the point: swallowed. Only the left button drives the tools.
    if (!zeichenbar() || e->button() != Qt::LeftButton || gesten_.laeuft()) return;
    const QPointF q = e->position();
    // The transform is handed over at the press; the later moves and the release pass view points
    // only.
    gesten_.druecken({q.x(), q.y()}, transform(), e->modifiers().testFlag(Qt::AltModifier),
                     e->modifiers().testFlag(Qt::ControlModifier));
    aktualisiereEingaben();
    update();
}

void ZeichenflaecheView::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    // Releasing another button does not end the drag, and a release whose press was swallowed
    // finds no running gesture and is ignored.
    if (e->button() != Qt::LeftButton || !gesten_.laeuft()) return;
    const QPointF q = e->position();
    gesten_.loslassen({q.x(), q.y()});
    aktualisiereEingaben();
    update();
}

} // namespace kelvo::app
