/*
 * Places the drawing canvas and an optional 3D panel side by side in a splitter, with the tool
 * strip, the open button and the measure palette floating over the canvas. Mode changes, resizes,
 * showing and the panel's buttons all lead to aktualisieren, which decides whether the panel
 * shows, builds it on first need, sets the width limits and calls groessenVerteilen when
 * visibility or size has changed. The floating parts are in no layout, so ueberlagerungenAnordnen
 * positions them by hand whenever the canvas pane changes. The enlarged state is kept in gross_
 * and survives closing the panel.
 */
#include "KelvoCADAppLib/editor/ZweiPanelLayout.hpp"

#include "KelvoCAD/basis/CADPoint.hpp"
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/docks/CADDreiDModus.hpp"
#include "KelvoCADAppLib/docks/CADMasspaletteView.hpp"
#include "KelvoCADAppLib/editor/CADPlatzhalterAnsicht.hpp"
#include "KelvoCADAppLib/library/CADKatalogWahl.hpp"
#include "KelvoCADAppLib/state/CADFensterAnsichtsart.hpp"
#include "KelvoCADAppLib/tools/CADGlyphKnopf.hpp"
#include "KelvoCADAppLib/tools/CADKontextEintraege.hpp"
#include "KelvoCADAppLib/tools/CADToolPalette.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoCADAppLib/view3d/DreiDView.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/palettes/KelvoWerkzeugleisteModifier.hpp"
#include "KelvoUI/qt/palettes/ToolPalette.hpp"
#include "KelvoUI/qt/palettes/ToolPaletteAnpassenView.hpp"
#include "KelvoUI/qt/palettes/ToolPaletteAnpassung.hpp"
#include "KelvoUI/qt/panels/KelvoPanelState.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSplitter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace kelvo::app {

namespace {

using GlyphSize = ui::DesignTokens::Layout::GlyphSize;

// The open button's plate: a translucent rounded rectangle behind the glyph button.
class OeffnenPlatte : public QWidget {
public:
    explicit OeffnenPlatte(QWidget* parent)
        : QWidget(parent) {}

protected:
    // The theme is read on each paint, so a changed theme shows at the next repaint. The
    // half-pixel inset keeps the antialiased edge inside the widget.
    void paintEvent(QPaintEvent*) override {
        const auto theme = ui::kelvoTheme(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor grund = ui::qColor(theme.backgroundSecondary);
        grund.setAlphaF(0.85);
        QPainterPath pfad = ui::stetigesRundRechteck(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6);
        p.fillPath(pfad, grund);
    }
};

// The tool palette of the strip over the canvas: one per build, bound to the controller.
ui::KelvoWerkzeugleistenBauer paletteBauer(std::shared_ptr<cad::CADWerkzeugController> controller) {
    // The returned builder holds its own shared pointer to the controller, so it can be called
    // later and more than once, making a new palette each time.
    return [controller](std::function<void(int)> anzahlMelder) {
        auto* palette = new CADToolPalette(controller);
        return ui::kelvoToolPaletteInhalt(palette->palette(), palette, std::move(anzahlMelder));
    };
}

} // namespace

// An explicit open or closed mode wins over the width. Without a mode, or with some other value,
// the panel shows from mindestBreite upwards, the limit itself included.
bool ZweiPanelLayout::dreiDSichtbar(const std::optional<std::string>& modus, double breite) {
    if (modus == CADDreiDModus::auf) return true;
    if (modus == CADDreiDModus::zu) return false;
    return breite >= CADDreiDModus::mindestBreite;
}

// The values are minimum, ideal and maximum width. The 420 limit holds only while the enlarged
// panel is beside the canvas; with the panel closed the canvas must be free to fill the window,
// even though gross_ may still be true.
ZweiPanelLayout::PaneMass ZweiPanelLayout::leinwandMass(bool gross, bool dreiDSichtbar) {
    if (!gross) return {260, 900, std::nullopt};
    return {260, 300, dreiDSichtbar ? std::optional<int>(420) : std::nullopt};
}

// Enlarged, the panel has no upper limit, since it takes the room the canvas leaves. At normal
// size it stays between 220 and 480 and aims for 320.
ZweiPanelLayout::PaneMass ZweiPanelLayout::dreiDMass(bool gross) {
    if (gross) return {220, 900, std::nullopt};
    return {220, 320, 480};
}

// Leaves 9 points on each side: a canvas 600 wide gives 582. Below 218 the floor of 200 applies,
// but the canvas pane's own minimum of 260 already gives 242.
int ZweiPanelLayout::masspaletteBreite(int leinwandBreite) {
    return std::max(200, leinwandBreite - 18);
}

ZweiPanelLayout::ZweiPanelLayout(std::shared_ptr<cad::CADWerkzeugController> controller,
                                 CADDock::KatalogSymbol katalogSymbolId,
                                 ZeichenflaecheView::BefehlAusfuehrer befehlAusfuehrer,
                                 ZeichenflaecheView::UnterlagenBilder unterlagenBilder,
                                 ui::CanvasZoomModel* zoomModell, bool zeigtLineale,
                                 ui::KelvoPanelState& panels, CADFensterAnsichtsart& ansichtsart,
                                 QWidget* parent)
    : QWidget(parent)
    , controller_(std::move(controller))
    , panels_(panels)
    , ansichtsart_(ansichtsart)
    , zeigtLineale_(zeigtLineale) {
    setObjectName(QStringLiteral("ZweiPanelLayout"));
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    split_ = new QSplitter(Qt::Horizontal, this);
    split_->setChildrenCollapsible(false);
    stapel->addWidget(split_);

    // The canvas pane has to be the splitter's first child: the stretch factors and the size lists
    // below use index 0 for it and 1 for the 3D panel.
    links_ = new QWidget(split_);
    links_->setObjectName(QStringLiteral("leinwandPane"));
    auto* linksStapel = new QVBoxLayout(links_);
    linksStapel->setContentsMargins(0, 0, 0, 0);
    leinwand_ =
        new ZeichenflaecheView(*controller_, katalogSymbolId ? *katalogSymbolId : std::string(), zoomModell,
                               zeigtLineale_, std::move(unterlagenBilder), std::move(befehlAusfuehrer));
    // A symbol chosen in a catalogue panel of this window is the one the canvas places next.
    connect(&CADKatalogWahl::instanz(), &CADKatalogWahl::geaendert, leinwand_,
            [leinwand = leinwand_, ziel = katalogSymbolId](const std::string* geaendert) {
                // Compares addresses, not text: the signal names the shared string that changed,
                // so a choice made in another window with its own string is ignored even if both
                // hold the same id. The captured pointer keeps the string alive as long as the
                // connection.
                if (ziel && geaendert == ziel.get()) leinwand->setzeKatalogSymbolId(*ziel);
            });
    leinwand_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(leinwand_, &QWidget::customContextMenuRequested, this, [this](const QPoint& stelle) {
        // The position of the click only places the menu; what the menu acts on comes from the
        // cursor position in the model. popup returns at once, so the signal goes out while the
        // menu is open.
        QMenu* menue = leinwandKontextmenue();
        menue->popup(leinwand_->mapToGlobal(stelle));
        emit leinwandKontextmenueGeoeffnet(menue);
    });
    const double streifen = zeigtLineale_ ? linealStreifen : 0;
    leiste_ =
        new ui::KelvoWerkzeugleisteModifier(leinwand_, streifen, streifen, "haupt", paletteBauer(controller_),
                                            panels_, ui::ToolPaletteAnpassung::shared(), links_);
    linksStapel->addWidget(leiste_);
    links_->installEventFilter(this);
    split_->addWidget(links_);

    // A free child of the canvas pane, outside its layout, so that it can float over the drawing.
    // Its fixed size matters, because the placement subtracts its width from the right edge.
    auto* platte = new OeffnenPlatte(links_);
    platte->setObjectName(QStringLiteral("dreiDOeffnen"));
    auto* platteReihe = new QHBoxLayout(platte);
    platteReihe->setContentsMargins(0, 0, 0, 0);
    oeffnen_ = new CADGlyphKnopf(
        ui::KelvoGlyph::ansicht3D, GlyphSize::toolbar, 28, werkzeugText("cad.zweipanel.oeffnen"),
        [this] { setzeDreiDOffen(true); }, platte);
    oeffnen_->setObjectName(QStringLiteral("dreiDOeffnenKnopf"));
    platteReihe->addWidget(oeffnen_);
    platte->setFixedSize(28, 28);

    connect(&ansichtsart_, &CADFensterAnsichtsart::modusGeaendert, this, &ZweiPanelLayout::aktualisieren);
    connect(&panels_, &ui::KelvoPanelState::viewModeChanged, this, &ZweiPanelLayout::aktualisieren);
    connect(&panels_, &ui::KelvoPanelState::measurementPaletteVisibleChanged, this,
            &ZweiPanelLayout::masspaletteAbgleichen);
    // Both calls come last because they place the open button and size the canvas pane, which must
    // exist by then.
    masspaletteAbgleichen();
    aktualisieren();
}

QMenu* ZweiPanelLayout::leinwandKontextmenue() {
    // Falls back to the model's origin when the canvas reports no cursor position.
    const cad::CADPoint unter = leinwand_->cursorModell().value_or(cad::CADPoint{0, 0});
    QMenu* menue = cadKontextmenue(cadKontextZiel(unter, *controller_), *controller_, leinwand_);
    // The menu deletes itself on closing, so callers and receivers of the signal must not keep the
    // pointer beyond that.
    menue->setAttribute(Qt::WA_DeleteOnClose);
    return menue;
}

std::optional<std::string> ZweiPanelLayout::wirksamerModus() const {
    return ansichtsart_.wirksam(panels_.viewMode());
}

bool ZweiPanelLayout::dreiDGezeigt() const {
    // isHidden asks whether the panel itself was hidden, so the answer is also right while the
    // window isn't on screen yet; isVisible would then say false. Before the first opening there
    // is no panel at all.
    return rechts_ && !rechts_->isHidden();
}

void ZweiPanelLayout::setzeDreiDGross(bool gross) {
    if (gross == gross_) return;
    gross_ = gross;
    aktualisieren();
}

void ZweiPanelLayout::setzeDreiDOffen(bool offen) {
    // The update is called directly and so doesn't depend on a signal being sent for this change.
    // If one is sent too, the extra pass finds nothing changed and leaves the widths alone.
    CADDreiDModus::setze(offen, ansichtsart_, panels_);
    aktualisieren();
}

void ZweiPanelLayout::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events come again each time the widget reappears, so the flag limits this step to the
    // first one.
    if (!erschienen_) {
        erschienen_ = true;
        // From now on this window follows its own mode.
        CADDreiDModus::ersteAnzeige(ansichtsart_, panels_);
    }
    aktualisieren();
}

void ZweiPanelLayout::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) beschriften();
}

void ZweiPanelLayout::beschriften() {
    oeffnen_->setLabel(werkzeugText("cad.zweipanel.oeffnen"));
    // The header's widgets are created together with the panel, so they can't be touched before it
    // exists; a panel built later takes its texts in the current language anyway.
    if (!rechts_) return;
    titel_->setText(werkzeugText("cad.viewport3d.titel"));
    schliessen_->setLabel(werkzeugText("cad.zweipanel.schliessen"));
    // The enlarge button's name depends on the size and is set there.
    aktualisieren();
}

void ZweiPanelLayout::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Without an explicit mode, the new width alone can open or close the panel here.
    aktualisieren();
}

// Runs once, on the first need; afterwards the panel is only hidden and shown, so the 3D view
// isn't created again on each opening. It starts without a parent and is taken over by the
// splitter at the end, as the second child.
void ZweiPanelLayout::baueDreiDPane() {
    rechts_ = new QWidget;
    rechts_->setObjectName(QStringLiteral("dreiDPane"));
    auto* spalte = new QVBoxLayout(rechts_);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);

    kopf_ = new QWidget(rechts_);
    kopf_->setObjectName(QStringLiteral("panelKopf"));
    auto* reihe = new QHBoxLayout(kopf_);
    reihe->setContentsMargins(10, 6, 10, 6);
    reihe->setAlignment(Qt::AlignTop);
    titel_ = new QLabel(werkzeugText("cad.viewport3d.titel"), kopf_);
    titel_->setWordWrap(true);
    titel_->setFont(ui::kelvoFont(ui::DesignTokens::Typography::headline));
    // Room for two wrapped lines and a little slack, so a long title in some language can't make
    // the header grow further.
    titel_->setMaximumHeight(titel_->fontMetrics().lineSpacing() * 2 + 2);
    // Lets clicks on the title reach the header itself, where the event filter turns them into a
    // size change.
    titel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    reihe->addWidget(titel_, 1);
    reihe->addStretch(0);
    grossKnopf_ = new CADGlyphKnopf(
        ui::KelvoGlyph::arrowsOut, GlyphSize::toolbar, 24, werkzeugText("cad.zweipanel.vergroessern"),
        [this] { setzeDreiDGross(!gross_); }, kopf_);
    grossKnopf_->setObjectName(QStringLiteral("dreiDGross"));
    // This button names itself to assistive technology only; it has no tooltip.
    ui::kelvoTooltip(grossKnopf_, QString());
    reihe->addWidget(grossKnopf_, 0, Qt::AlignTop);
    // The glyph with 4 points around it, the padded square clickable.
    schliessen_ = new CADGlyphKnopf(
        ui::KelvoGlyph::x, GlyphSize::toolbar, 24, werkzeugText("cad.zweipanel.schliessen"),
        [this] { setzeDreiDOffen(false); }, kopf_);
    schliessen_->setObjectName(QStringLiteral("dreiDSchliessen"));
    reihe->addWidget(schliessen_, 0, Qt::AlignTop);
    kopf_->installEventFilter(this);
    spalte->addWidget(kopf_);

    auto* linie = new QFrame(rechts_);
    linie->setFrameShape(QFrame::HLine);
    linie->setFrameShadow(QFrame::Plain);
    spalte->addWidget(linie);
    QWidget* ansicht = nullptr;
    if (CADPlatzhalterAnsicht::mitOpenGL()) {
        dreiD_ = new DreiDView(*controller_, rechts_);
        ansicht = dreiD_;
    } else {
        ansicht = new CADPlatzhalterAnsicht(QStringLiteral("DreiDView"), "cad.viewport3d.titel", rechts_);
    }
    spalte->addWidget(ansicht, 1);
    split_->addWidget(rechts_);
}

void ZweiPanelLayout::aktualisieren() {
    // Uses the width of the whole layout, not of the canvas pane: the pane shrinks when the panel
    // opens, and the decision would then depend on its own result.
    const bool sichtbar = dreiDSichtbar(wirksamerModus(), width());
    if (sichtbar && !rechts_) baueDreiDPane();
    if (rechts_) rechts_->setVisible(sichtbar);
    // The open button shows exactly when the panel doesn't, so one of the two ways to switch is
    // always at hand.
    if (auto* platte = oeffnen_->parentWidget()) platte->setVisible(!sichtbar);

    // While the sizes move, the upper limits wait: they would cut the movement short.
    const bool bewegt = groessenAnimation_ && groessenAnimation_->state() == QAbstractAnimation::Running;
    const PaneMass leinwand = leinwandMass(gross_, sichtbar);
    links_->setMinimumWidth(leinwand.minimum);
    if (!bewegt) links_->setMaximumWidth(leinwand.maximum ? *leinwand.maximum : QWIDGETSIZE_MAX);
    // Decides who gains when the window grows: the canvas normally, the panel once it is enlarged.
    // With the panel closed the canvas keeps its factor of 1 even if gross_ is set.
    split_->setStretchFactor(0, gross_ && sichtbar ? 0 : 1);
    if (rechts_) {
        const PaneMass panel = dreiDMass(gross_);
        rechts_->setMinimumWidth(panel.minimum);
        if (!bewegt) rechts_->setMaximumWidth(panel.maximum ? *panel.maximum : QWIDGETSIZE_MAX);
        split_->setStretchFactor(1, gross_ ? 1 : 0);

        grossKnopf_->setGlyph(gross_ ? ui::KelvoGlyph::arrowsIn : ui::KelvoGlyph::arrowsOut);
        grossKnopf_->setAccessibleName(
            werkzeugText(gross_ ? "cad.zweipanel.verkleinern" : "cad.zweipanel.vergroessern"));
    }
    // The ideal widths apply when the panel appears or changes size; a dragged divider stays otherwise.
    if (letzteSichtbarkeit_ != sichtbar || letzteGroesse_ != gross_) {
        // Animation is for a mere size switch of a panel already showing. An opening panel, or the
        // first pass, where no earlier size is recorded, gets its widths at once.
        const bool nurGroesse = letzteSichtbarkeit_ == sichtbar && letzteGroesse_.has_value();
        letzteSichtbarkeit_ = sichtbar;
        letzteGroesse_ = gross_;
        // Nothing is shared out while the panel is hidden. A size change made meanwhile takes
        // effect on reopening, because the visibility then differs from the recorded one.
        if (sichtbar) groessenVerteilen(nurGroesse && isVisible());
    }
    ueberlagerungenAnordnen();
}

void ZweiPanelLayout::groessenVerteilen(bool animiert) {
    // The handle between the panes takes part of the width; without a width to share there is
    // nothing to do.
    const int gesamt = std::max(0, width() - split_->handleWidth());
    if (gesamt <= 0) return;
    const PaneMass leinwand = leinwandMass(gross_, true);
    const PaneMass panel = dreiDMass(gross_);
    const auto klemme = [](int wert, const PaneMass& m) {
        return std::max(m.minimum, std::min(wert, m.maximum ? *m.maximum : wert));
    };
    int links = 0;
    if (gross_) {
        // The panel takes the room; the canvas keeps its ideal within its limits.
        links = klemme(std::min(leinwand.ideal, gesamt - panel.minimum), leinwand);
    } else {
        // With 1000 to share, the panel gets its ideal 320 and the canvas 680. With 500, the
        // canvas would be left 180, so it is held at 260 and the panel gets 240.
        links = std::max(leinwand.minimum, gesamt - klemme(panel.ideal, panel));
    }
    // A movement still under way is dropped, and the next one starts from the widths reached so
    // far.
    if (groessenAnimation_) groessenAnimation_->stop();
    const QList<int> jetzt = split_->sizes();
    // Equal widths would mean an animation without any movement, so they are set directly, as are
    // all changes that aren't to be animated.
    if (!animiert || jetzt.size() < 2 || jetzt[0] == links) {
        split_->setSizes({links, std::max(0, gesamt - links)});
        return;
    }
    // aktualisieren may just have set the limits of the new size. Going from 680 to 300, the
    // canvas limit of 420 would make the first step jump from 680 to 420; on the way back, the
    // panel's limit of 480 would do the same.
    links_->setMaximumWidth(QWIDGETSIZE_MAX);
    rechts_->setMaximumWidth(QWIDGETSIZE_MAX);
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(jetzt[0]);
    animation->setEndValue(links);
    animation->setDuration(200);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(animation, &QVariantAnimation::valueChanged, this, [this, gesamt](const QVariant& wert) {
        split_->setSizes({wert.toInt(), std::max(0, gesamt - wert.toInt())});
    });
    // At the end the limits of the new size hold again.
    connect(animation, &QVariantAnimation::finished, this, &ZweiPanelLayout::aktualisieren);
    // Stored before the start, so that a pass of aktualisieren set off by a step of the movement
    // already sees it running and leaves the upper limits alone.
    groessenAnimation_ = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void ZweiPanelLayout::masspaletteAbgleichen() {
    const bool zeigen = panels_.isMeasurementPaletteVisible();
    if (zeigen && !masspalette_) {
        masspalette_ = new CADMasspaletteView(*controller_, masspaletteBreite(links_->width()), links_);
        masspalette_->setObjectName(QStringLiteral("masspalette"));
        // A child added to a parent that is already on screen stays hidden until it is shown
        // explicitly.
        masspalette_->show();
    } else if (!zeigen && masspalette_) {
        // Hiding deletes the palette rather than keeping it, so each showing starts with a new
        // one.
        delete masspalette_;
    }
    ueberlagerungenAnordnen();
}

void ZweiPanelLayout::ueberlagerungenAnordnen() {
    const int w = links_->width();
    const int h = links_->height();
    if (auto* platte = oeffnen_->parentWidget()) {
        // 10 points from the right edge and 28 from the top: in a pane 600 wide the button's left
        // edge is at 562. The clamp keeps it from leaving a very narrow pane on the left.
        platte->move(std::max(0, w - 10 - platte->width()), 28);
        platte->raise();
    }
    if (masspalette_) {
        const int breite = masspaletteBreite(w);
        // The limits are set before the size hint is read, so that the hint is asked for under the
        // new width.
        masspalette_->setMaximumWidth(breite);
        if (auto* p = masspalette_->palette()) p->setMaximumWidth(breite);
        QSize groesse = masspalette_->sizeHint();
        // Takes the palette's own width up to the limit, and the full limit if it reports none.
        groesse.setWidth(std::min(groesse.width() > 0 ? groesse.width() : breite, breite));
        groesse.setHeight(std::max(groesse.height(), masspalette_->minimumSizeHint().height()));
        // Centred, with 9 points below. In a pane of 600 by 400, a palette of 300 by 40 lies at x
        // 150 and y 351.
        masspalette_->setGeometry((w - groesse.width()) / 2, h - 9 - groesse.height(), groesse.width(),
                                  groesse.height());
        masspalette_->raise();
    }
}

bool ZweiPanelLayout::eventFilter(QObject* objekt, QEvent* event) {
    // Dragging the divider resizes the canvas pane but not this widget, so resizeEvent alone would
    // leave the floating parts in their old places.
    if (objekt == links_ && event->type() == QEvent::Resize) ueberlagerungenAnordnen();
    // The header takes the press, so its release comes back here: a click anywhere outside its buttons.
    if (objekt == kopf_ && event->type() == QEvent::MouseButtonPress) return true;
    if (objekt == kopf_ && event->type() == QEvent::MouseButtonRelease) {
        const auto* maus = static_cast<QMouseEvent*>(event);
        // Only a left click released inside the header counts, so dragging off it cancels the
        // click. The buttons receive their own events, which don't pass through this filter.
        if (maus->button() == Qt::LeftButton && kopf_->rect().contains(maus->position().toPoint())) {
            setzeDreiDGross(!gross_);
            return true;
        }
    }
    return QWidget::eventFilter(objekt, event);
}

} // namespace kelvo::app
