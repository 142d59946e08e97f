/*
 * Builds one row of small controls and keeps it in step with the controller in both directions. A
 * user's choice goes straight to the controller; its change notice then queues aktualisieren,
 * which reads the state back into the controls. The constructor's flags leave parts out, and the
 * pointers of those parts stay null, so both aktualisieren and beschriften test them before use. A
 * language change runs beschriften over the text keys the constructor used. The snap-target list
 * lives in a pop-up that is made on opening and dropped as soon as it hides.
 */
#include "KelvoCADAppLib/docks/CADMassHomeSteuerung.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/docks/CADFangZielListe.hpp"
#include "KelvoCADAppLib/docks/RasterFeld.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/qt/controls/KelvoTitelZugang.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelvo::app {

namespace {

namespace DT = ui::DesignTokens;

// The snap-target count, outlined in the theme's separator colour. A style sheet's border-radius bends
// circularly, so the outline is painted; the sheet keeps the room for it.
class FangZielKnopf : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    // The button paints itself first, so the outline lies on top. The colour is looked up at each
    // paint, so a repaint is enough to pick up another theme.
    void paintEvent(QPaintEvent* event) override {
        QToolButton::paintEvent(event);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(ui::qColor(DT::Color::separator(ui::kelvoTheme(this))), 1));
        painter.setBrush(Qt::NoBrush);
        // Half a pixel inwards puts the 1-pixel pen on pixel centres: a 60 x 20 button gets an
        // outline from 0.5, 0.5 to 59.5, 19.5, and nothing is clipped at the edge.
        painter.drawPath(ui::stetigesRundRechteck(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4));
    }
};

using MhEinheit = cad::CADVorlagenWerte::Einheiten;

// The text is read once, here. A caption added to the row also needs a line in beschriften, or it
// keeps the old language.
QLabel* mhBeschriftung(const char* key, QWidget* eltern) {
    auto* l = new QLabel(werkzeugText(key), eltern);
    l->setFont(ui::kelvoFont(DT::Typography::caption));
    return l;
}

// The order of the entries matters: the callers turn the index into a value and back.
QComboBox* mhWahl(const char* key, std::initializer_list<QString> eintraege, QWidget* eltern) {
    auto* w = new QComboBox(eltern);
    // Named by its key: Qt would name a pop-up menu by the entry it shows ("mm", "On").
    ui::KelvoTitelZugang::einrichten(w, werkzeugText(key));
    for (const auto& e : eintraege)
        w->addItem(e);
    w->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    w->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    w->setFont(ui::kelvoFont(DT::Typography::caption));
    return w;
}

// The visible text doubles as the accessible name; beschriften keeps the two equal.
QToolButton* mhAktion(const char* key, QWidget* eltern) {
    auto* b = new QToolButton(eltern);
    b->setText(werkzeugText(key));
    b->setAccessibleName(b->text());
    b->setAutoRaise(true);
    b->setFont(ui::kelvoFont(DT::Typography::caption));
    return b;
}

// A group of the row: vertically centred parts 4 points apart.
QHBoxLayout* mhGruppe(QHBoxLayout* zeile) {
    // Made without a parent: addLayout hands the group to the row, which then owns it.
    auto* g = new QHBoxLayout;
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(4);
    zeile->addLayout(g);
    return g;
}

} // namespace

// With mitKSAktionen the three action buttons exist together or not at all, which is why later
// code tests ursprung_ alone for all three.
CADMassHomeSteuerung::CADMassHomeSteuerung(cad::CADWerkzeugController& controller, bool mitKSAktionen,
                                           bool mitKSWahl, bool mitFangZielen, QWidget* parent)
    : QWidget(parent)
    , controller_(controller) {
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(9);
    auto* c = &controller_;

    einheit_ =
        mhWahl("cad.status.einheit", {QStringLiteral("mm"), QStringLiteral("cm"), QStringLiteral("m")}, this);
    ui::kelvoTooltip(einheit_, werkzeugText("cad.status.einheit"));
    // The index is cast to the enum, so mm, cm and m must stay in the enum's order. The signal is
    // activated, which Qt sends for the user's choice only: setCurrentIndex in aktualisieren does
    // not write back to the controller.
    connect(einheit_, &QComboBox::activated, this,
            [c](int i) { c->einheitSetzen(static_cast<MhEinheit>(i)); });
    mhGruppe(zeile)->addWidget(einheit_, 0, Qt::AlignVCenter);

    if (mitKSWahl) {
        auto* g = mhGruppe(zeile);
        ksBeschriftung_ = mhBeschriftung("cad.mass.ks.kurz", this);
        ks_ = mhWahl("cad.status.ks",
                     {werkzeugText("cad.status.ks.welt"), werkzeugText("cad.status.ks.benutzer")}, this);
        // Entry 0 is the world system, entry 1 the user's own. aktualisieren maps ksAktiv to the
        // same two indices.
        connect(ks_, &QComboBox::activated, this, [c](int i) {
            if (i == 1)
                c->benutzerKSAktivieren();
            else
                c->benutzerKSAufheben();
        });
        g->addWidget(ksBeschriftung_, 0, Qt::AlignVCenter);
        g->addWidget(ks_, 0, Qt::AlignVCenter);
    }
    if (mitKSAktionen) {
        auto* g = mhGruppe(zeile);
        ursprung_ = mhAktion("cad.status.ursprungHier", this);
        achse_ = mhAktion("cad.status.achseAnWand", this);
        zuruecksetzen_ = mhAktion("cad.status.ksZuruecksetzen", this);
        connect(ursprung_, &QToolButton::clicked, this, &CADMassHomeSteuerung::ursprungSetzen);
        connect(achse_, &QToolButton::clicked, this, &CADMassHomeSteuerung::achseAusrichten);
        // Tested again at the click: the button's enabled state is refreshed through the event
        // queue and can lag behind the document.
        connect(zuruecksetzen_, &QToolButton::clicked, this, [c] {
            if (c->dokument().benutzerKS) c->benutzerKSZuruecksetzen();
        });
        for (auto* b : {ursprung_, achse_, zuruecksetzen_})
            g->addWidget(b, 0, Qt::AlignVCenter);
    }

    {
        auto* g = mhGruppe(zeile);
        fang_ = mhWahl("cad.status.fang",
                       {werkzeugText("cad.status.fang.an"), werkzeugText("cad.status.fang.aus")}, this);
        // "On" is entry 0, so index 0 means true; aktualisieren uses the same reversed mapping.
        connect(fang_, &QComboBox::activated, this, [c](int i) { c->fangAktiv.setze(i == 0); });
        fangBeschriftung_ = mhBeschriftung("cad.status.fang", this);
        g->addWidget(fangBeschriftung_, 0, Qt::AlignVCenter);
        g->addWidget(fang_, 0, Qt::AlignVCenter);
    }
    if (mitFangZielen) {
        auto* g = mhGruppe(zeile);
        fangZiele_ = new FangZielKnopf(this);
        fangZiele_->setObjectName(QStringLiteral("fangZielKnopf"));
        fangZiele_->setStyleSheet(
            QStringLiteral("QToolButton#fangZielKnopf { border: 1px solid transparent; padding: 1px 6px; }"));
        fangZiele_->setFont(ui::kelvoFont(DT::Typography::caption));
        fangZiele_->setAccessibleName(werkzeugText("cad.status.fangziele"));
        ui::kelvoTooltip(fangZiele_, werkzeugText("cad.status.fangziele"));
        connect(fangZiele_, &QToolButton::clicked, this, &CADMassHomeSteuerung::fangZieleUmschalten);
        fangZieleBeschriftung_ = mhBeschriftung("cad.status.fangziele", this);
        g->addWidget(fangZieleBeschriftung_, 0, Qt::AlignVCenter);
        g->addWidget(fangZiele_, 0, Qt::AlignVCenter);
    }
    {
        auto* g = mhGruppe(zeile);
        raster_ = new RasterFeld(controller_, this);
        rasterBeschriftung_ = mhBeschriftung("cad.status.raster", this);
        g->addWidget(rasterBeschriftung_, 0, Qt::AlignVCenter);
        g->addWidget(raster_, 0, Qt::AlignVCenter);
    }
    // Runs after the controls are built, since it uses the unit and snapping choices without a
    // null test.
    aktualisieren();
    abo_ = controller_.beobachteAenderungen([this](const std::uint64_t&) {
        // Queued, so the controls are read back from the event loop and not in the middle of the
        // controller's change. Qt drops the pending call if this widget is destroyed first.
        QMetaObject::invokeMethod(this, &CADMassHomeSteuerung::aktualisieren, Qt::QueuedConnection);
    });
}

void CADMassHomeSteuerung::aktualisieren() {
    const auto& d = controller_.dokument();
    einheit_->setCurrentIndex(static_cast<int>(controller_.effektiveEinheit()));
    if (ks_ != nullptr) {
        ks_->setCurrentIndex(controller_.ksAktiv() ? 1 : 0);
        // Without a stored user system there is nothing to switch to, so the choice is greyed out
        // and shows what ksAktiv reports.
        ks_->setEnabled(d.benutzerKS.has_value());
    }
    if (ursprung_ != nullptr) {
        // An origin can be placed only while the controller knows a cursor position, and the axis
        // needs a selected wall to follow.
        ursprung_->setEnabled(controller_.cursorWelt().has_value());
        const auto a = controller_.auswahl();
        achse_->setEnabled(a && a->art == cad::CADAuswahl::Art::wand);
        zuruecksetzen_->setEnabled(d.benutzerKS.has_value());
    }
    fang_->setCurrentIndex(controller_.fangAktiv() ? 0 : 1);
    if (fangZiele_ != nullptr) {
        // Active targets over the length of the list's fixed order: 3 active out of 5 would read
        // "3/5".
        fangZiele_->setText(QStringLiteral("%1/%2")
                                .arg(static_cast<qlonglong>(controller_.fangZiele().size()))
                                .arg(static_cast<qlonglong>(CADFangZielListe::reihenfolge.size())));
    }
}

void CADMassHomeSteuerung::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) beschriften();
}

void CADMassHomeSteuerung::beschriften() {
    // Replaces the entries' texts in place, in the order the constructor added them. The current
    // index stays as it is, so no choice changes with the language.
    const auto wahlTexte = [](QComboBox* wahl, const char* key,
                              std::initializer_list<const char*> eintraege) {
        wahl->setAccessibleName(werkzeugText(key));
        int i = 0;
        for (const char* e : eintraege)
            wahl->setItemText(i++, werkzeugText(e));
    };
    // The unit's entries are the same in every language; only its name and tooltip are set again.
    einheit_->setAccessibleName(werkzeugText("cad.status.einheit"));
    ui::kelvoTooltip(einheit_, werkzeugText("cad.status.einheit"));
    if (ks_ != nullptr) {
        ksBeschriftung_->setText(werkzeugText("cad.mass.ks.kurz"));
        wahlTexte(ks_, "cad.status.ks", {"cad.status.ks.welt", "cad.status.ks.benutzer"});
    }
    if (ursprung_ != nullptr) {
        for (const auto& [knopf, key] :
             {std::pair{ursprung_, "cad.status.ursprungHier"}, std::pair{achse_, "cad.status.achseAnWand"},
              std::pair{zuruecksetzen_, "cad.status.ksZuruecksetzen"}}) {
            knopf->setText(werkzeugText(key));
            knopf->setAccessibleName(knopf->text());
        }
    }
    fangBeschriftung_->setText(werkzeugText("cad.status.fang"));
    wahlTexte(fang_, "cad.status.fang", {"cad.status.fang.an", "cad.status.fang.aus"});
    if (fangZiele_ != nullptr) {
        fangZieleBeschriftung_->setText(werkzeugText("cad.status.fangziele"));
        fangZiele_->setAccessibleName(werkzeugText("cad.status.fangziele"));
        ui::kelvoTooltip(fangZiele_, werkzeugText("cad.status.fangziele"));
    }
    rasterBeschriftung_->setText(werkzeugText("cad.status.raster"));
}

// Works as a toggle: closing hides the pop-up, and eventFilter then clears both pointers, so the
// next call builds a new list from the controller.
void CADMassHomeSteuerung::fangZieleUmschalten() {
    if (popup_ != nullptr) {
        popup_->close();
        return;
    }
    // A Qt::Popup window also closes by itself on a click outside it. The Hide event covers both
    // ways, so the cleanup hangs on that event and not on this method.
    popup_ = new QWidget(this, Qt::Popup);
    auto* rahmen = new QVBoxLayout(popup_);
    rahmen->setContentsMargins(0, 0, 0, 0);
    offeneListe_ = new CADFangZielListe(controller_, popup_);
    rahmen->addWidget(offeneListe_);
    popup_->installEventFilter(this);
    // Sized before it is shown, so the window opens at the list's full size.
    popup_->adjustSize();
    // The list opens below the button.
    popup_->move(fangZiele_->mapToGlobal(QPoint(0, fangZiele_->height())));
    popup_->show();
}

bool CADMassHomeSteuerung::eventFilter(QObject* watched, QEvent* event) {
    if (watched == popup_ && event->type() == QEvent::Hide) {
        popup_->removeEventFilter(this);
        // Deleted later because the pop-up is still handling this very event. The pointers are
        // cleared at once, so fangZielePopover reports false straight away.
        popup_->deleteLater();
        popup_ = nullptr;
        offeneListe_ = nullptr;
    }
    // The event is passed on to the base class, so the pop-up still gets its own Hide handling.
    return QWidget::eventFilter(watched, event);
}

// The height comes from the active storey: a cursor at 1200, 800 on a storey at 2800 gives the
// origin 1200, 800, 2800. Without an active storey the height is 0, and without a cursor nothing
// happens.
void CADMassHomeSteuerung::ursprungSetzen() {
    const auto cursor = controller_.cursorWelt();
    if (!cursor) return;
    const auto geschoss = controller_.aktivesGeschoss();
    controller_.benutzerKSSetzen({cursor->x, cursor->y, geschoss ? geschoss->hoehenlage : 0.0});
}

void CADMassHomeSteuerung::achseAusrichten() {
    const auto a = controller_.auswahl();
    // The selection may have changed since the button was enabled, so its kind is checked again;
    // anything but a wall leaves the system alone.
    if (a && a->art == cad::CADAuswahl::Art::wand) controller_.benutzerKSAusrichten(a->id);
}

} // namespace kelvo::app
