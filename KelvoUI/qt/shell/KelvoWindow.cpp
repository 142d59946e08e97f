/*
 * Builds the window's body from the widgets given in the slots: header, optional context row, a
 * main row of sidebar, canvas and inspector with their resize handles, and the status bar.
 * Visibility and widths live in KelvoPanelState; toggles and handles only write there, and its
 * signals lead to aktualisieren, which brings the widgets into line. A new window width and each
 * showing take the same path. The animations change only how a column or the palette is drawn on
 * its way to a state already decided. The measurement palette lies over the canvas in no layout of
 * this code, so its place is computed by hand.
 */
#include "KelvoUI/qt/shell/KelvoWindow.hpp"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QEasingCurve>
#include <QEvent>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/design/ThemeManager.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/canvas/CanvasContainer.hpp"
#include "KelvoUI/qt/controls/KelvoIconButton.hpp"
#include "KelvoUI/qt/panels/KelvoPanelState.hpp"
#include "KelvoUI/qt/panels/StatusBar.hpp"
#include "KelvoUI/qt/shell/ResizeHandle.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

namespace L = DesignTokens::Layout;

namespace {

// One line of text, cut in the middle when it does not fit.
class MittigGekuerzt : public QWidget {
public:
    // The colour is given as a pointer to a theme member and read at each paint, so the text
    // follows a theme change without being told.
    explicit MittigGekuerzt(QString text, DesignTokens::KelvoColor DesignTokens::Theme::*farbe,
                            QWidget* parent)
        : QWidget(parent)
        , text_(std::move(text))
        , farbe_(farbe) {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setAccessibleName(text_);
    }
    void setText(QString text) {
        text_ = std::move(text);
        setAccessibleName(text_);
        updateGeometry();
        update();
    }
    const QString& text() const { return text_; }
    QSize sizeHint() const override {
        // Rounded up: a width rounded down would cut the last letter.
        return {static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(text_))) + 1,
                fontMetrics().height()};
    }
    // A minimum width of zero lets the row squeeze the text below its hint; paintEvent then cuts
    // the middle to whatever width is left.
    QSize minimumSizeHint() const override { return {0, fontMetrics().height()}; }

protected:
    // The font is set after the widget joined its row: the row must ask for the new width.
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::FontChange) updateGeometry();
        QWidget::changeEvent(event);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(qColor(kelvoTheme(this).*farbe_));
        painter.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeft,
                         fontMetrics().elidedText(text_, Qt::ElideMiddle, width()));
    }

private:
    QString text_;
    DesignTokens::KelvoColor DesignTokens::Theme::*farbe_;
};

// Holds the header toolbar at its own width while that fits, and scrolls it (no scroll bars) when
// the header is narrower.
class Mitte : public QScrollArea {
public:
    Mitte(QWidget* toolbar, QWidget* parent)
        : QScrollArea(parent) {
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidgetResizable(true);
        viewport()->setAutoFillBackground(false);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setWidget(toolbar);
        // Must come after setWidget, which turns the toolbar's background filling on; without this
        // line the toolbar would cover the header's own background.
        toolbar->setAutoFillBackground(false);
        // The scroll area is exactly as high as the toolbar wants to be at this moment, so only
        // the width can fall short.
        setFixedHeight(toolbar->sizeHint().height());
    }
    QSize sizeHint() const override { return widget() ? widget()->sizeHint() : QSize(); }
    QSize minimumSizeHint() const override { return {0, widget() ? widget()->sizeHint().height() : 0}; }
};

// The header strip: its own background with the separator line along the bottom edge.
class Kopfzeile : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        const auto theme = kelvoTheme(this);
        QPainter painter(this);
        painter.fillRect(rect(), qColor(DesignTokens::Color::backgroundHeader(theme)));
        painter.fillRect(QRect(0, height() - 1, width(), 1), qColor(theme.separator));
    }
};

// A side column on the secondary background.
class Spalte : public QWidget {
public:
    explicit Spalte(QWidget* inhalt, QWidget* parent)
        : QWidget(parent)
        , inhalt_(inhalt) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        if (inhalt) layout->addWidget(inhalt);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }

    // While the column grows in, its content keeps the full width and stands at the window's edge
    // (`vonRechts` for the inspector), so it moves in rather than being squeezed; none ends that.
    void gleiten(std::optional<int> volleBreite, bool vonRechts) {
        volleBreite_ = volleBreite;
        vonRechts_ = vonRechts;
        // An active layout would squeeze the content back to the column's width at each step.
        // While it is off, resizeEvent places the content; once it is on again, activate lays the
        // content out at the final width.
        layout()->setEnabled(!volleBreite);
        if (volleBreite)
            platzieren();
        else
            layout()->activate();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (volleBreite_) platzieren();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), qColor(kelvoTheme(this).backgroundSecondary));
    }

private:
    void platzieren() {
        if (!inhalt_) return;
        // Needs volleBreite_ to be set, which both callers ensure. With a full width of 240 and a
        // column now 60 wide, the sidebar's content starts at x = -180 and shows its right-hand 60
        // pixels, while the inspector's starts at 0 and shows its left-hand 60. The maximum covers
        // a column that is wider than the given width.
        const int volle = std::max(*volleBreite_, width());
        inhalt_->setGeometry(vonRechts_ ? 0 : width() - volle, 0, volle, height());
    }

    QWidget* inhalt_;
    std::optional<int> volleBreite_;
    bool vonRechts_ = false;
};

} // namespace

// A side column that appears grows from nothing to its width with its content sliding in whole from
// the window's edge, one that goes leaves a picture of itself that narrows towards that edge: 0.15 s,
// ease-in-out. The column is shown or hidden at once; only what is drawn follows.
class KelvoWindow::SpaltenAnimation : public QObject {
public:
    // The column is the parent, so the animation goes with it. The same object serves coming and
    // going: bild_ is set only while the column is leaving, and schritt and ende tell the two
    // cases apart by it.
    SpaltenAnimation(Spalte* spalte, bool amRechtenRand)
        : QObject(spalte)
        , spalte_(spalte)
        , rechts_(amRechtenRand)
        , animation_(new QVariantAnimation(this)) {
        animation_->setDuration(dauerMs);
        animation_->setEasingCurve(QEasingCurve::InOutQuad);
        connect(animation_, &QVariantAnimation::valueChanged, this,
                [this](const QVariant& v) { schritt(v.toInt()); });
        connect(animation_, &QVariantAnimation::finished, this, [this] { ende(); });
    }
    static constexpr int dauerMs = 150;

    QVariantAnimation* animation() const { return animation_; }

    // Before the column is hidden: its picture and place.
    void vorGehen() {
        abbrechen();
        if (!spalte_->isVisible() || spalte_->width() <= 0) return;
        // The picture is a child of the main row, not of the column, so it stays visible once the
        // column is hidden. The layout does not know it and gives the column's room to the canvas
        // at once, with the picture drawn on top.
        bild_ = new QLabel(spalte_->parentWidget());
        bild_->setAttribute(Qt::WA_TransparentForMouseEvents);
        bild_->setPixmap(spalte_->grab());
        // The picture keeps its full size while the label narrows. Aligned to the side away from
        // the window's edge, it seems to slide out towards that edge instead of being cut off from
        // there.
        bild_->setAlignment(rechts_ ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignRight | Qt::AlignTop);
        ort_ = spalte_->geometry();
        bild_->setGeometry(ort_);
        bild_->show();
        bild_->raise();
        // Zero tells ende that there is no width to restore; the hidden column already has its
        // width from aktualisieren.
        ziel_ = 0;
        animation_->setStartValue(ort_.width());
        animation_->setEndValue(0);
        animation_->start();
    }
    // After the column was shown at its width.
    void nachKommen(int breite) {
        abbrechen();
        if (breite <= 0) return;
        ziel_ = breite;
        // Comes before the width drops to 0: the content is then already detached from the layout
        // and is not squeezed to nothing.
        spalte_->gleiten(breite, rechts_);
        spalte_->setFixedWidth(0);
        animation_->setStartValue(0);
        animation_->setEndValue(breite);
        animation_->start();
    }
    // A new width or state arrived: the running change ends where it was heading.
    void abbrechen() {
        if (animation_->state() != QAbstractAnimation::Running) return;
        // Stopping before the end does not emit finished, so ende is called by hand. Without it
        // the picture would stay, or the column would keep a width from halfway.
        animation_->stop();
        ende();
    }
    bool laeuft() const { return animation_->state() == QAbstractAnimation::Running; }

private:
    void schritt(int breite) {
        if (bild_) {
            QRect r = ort_;
            r.setWidth(breite);
            // The inspector's picture keeps its right edge. From x = 800 and width 200, a step of
            // 50 puts it at x = 950; the sidebar's picture keeps its left edge and needs no move.
            if (rechts_) r.moveRight(ort_.right());
            bild_->setGeometry(r);
        } else {
            spalte_->setFixedWidth(breite);
        }
    }
    void ende() {
        // Runs at the natural end and from abbrechen alike. The picture is deleted later, since
        // this may be called from within a signal, and bild_ is cleared at once so that the next
        // run starts without it.
        if (bild_) bild_->deleteLater();
        bild_ = nullptr;
        // Sets the full width again, so a run that was cut short also leaves the column at its
        // target.
        if (ziel_ > 0) spalte_->setFixedWidth(ziel_);
        spalte_->gleiten(std::nullopt, rechts_);
    }

    Spalte* spalte_;
    bool rechts_;
    QVariantAnimation* animation_;
    QPointer<QLabel> bild_;
    QRect ort_;
    int ziel_ = 0;
};

// The measurement palette comes and goes by a fade joined with a move from the bottom edge of the canvas:
// 0.2 s, ease-in-out. Leaving, it stays visible until the end; the opacity effect goes afterwards.
class KelvoWindow::PaletteAnimation : public QObject {
public:
    // The value always runs between 0 (gone) and 1 (at rest). Leaving plays the same range
    // backwards, so both directions share schritt.
    explicit PaletteAnimation(QWidget* palette)
        : QObject(palette)
        , palette_(palette)
        , animation_(new QVariantAnimation(this)) {
        animation_->setDuration(dauerMs);
        animation_->setEasingCurve(QEasingCurve::InOutQuad);
        animation_->setStartValue(0.0);
        animation_->setEndValue(1.0);
        connect(animation_, &QVariantAnimation::valueChanged, this,
                [this](const QVariant& v) { schritt(v.toDouble()); });
        connect(animation_, &QVariantAnimation::finished, this, [this] { ende(); });
    }
    static constexpr int dauerMs = 200;

    QVariantAnimation* animation() const { return animation_; }
    bool laeuft() const { return animation_->state() == QAbstractAnimation::Running; }

    // `ruhe` is the palette's resting place, `unten` the canvas height it enters from.
    void starte(bool kommt, const QRect& ruhe, int unten) {
        // Comes before the new values are stored: ende must finish the old run with its own
        // direction and resting place.
        abbrechen();
        kommt_ = kommt;
        ruhe_ = ruhe;
        unten_ = unten;
        // A fresh effect for each run; the palette takes ownership of it, and ende removes it by
        // setting null.
        auto* effekt = new QGraphicsOpacityEffect(palette_);
        palette_->setGraphicsEffect(effekt);
        palette_->show();
        animation_->setDirection(kommt ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
        // Sets the first position and opacity by hand, so the palette does not show up at its old
        // place before the first step arrives.
        schritt(kommt ? 0.0 : 1.0);
        animation_->start();
    }
    // The layout moved on: a running change ends where it was heading.
    void abbrechen() {
        if (!laeuft()) return;
        animation_->stop();
        ende();
    }
    // Where the palette is drawn while the change runs.
    void setzeRuhe(const QRect& ruhe, int unten) {
        // Only stores the values; the next step or ende draws from them. That lets a resize of the
        // canvas redirect a running move without restarting it.
        ruhe_ = ruhe;
        unten_ = unten;
    }

private:
    // 0: below the bottom edge and transparent; 1: at rest and opaque.
    void schritt(double anteil) {
        QRect r = ruhe_;
        // Moves on a straight line between the canvas's bottom edge and the resting top. With a
        // height of 600 and a resting top of 540, a share of 0.5 gives 570.
        r.moveTop(static_cast<int>(std::lround(unten_ + (ruhe_.top() - unten_) * anteil)));
        palette_->setGeometry(r);
        if (auto* effekt = qobject_cast<QGraphicsOpacityEffect*>(palette_->graphicsEffect()))
            effekt->setOpacity(anteil);
    }
    void ende() {
        // Without the effect the palette is painted directly again. It also returns to its resting
        // place when it is about to be hidden, so its geometry is not left below the canvas.
        palette_->setGraphicsEffect(nullptr);
        palette_->setGeometry(ruhe_);
        if (!kommt_) palette_->hide();
    }

    QWidget* palette_;
    QVariantAnimation* animation_;
    bool kommt_ = true;
    QRect ruhe_;
    int unten_ = 0;
};

// Keeps a reference to the panel state, which the handles, toggles and updates use throughout, so
// the state must outlive the window. Without a theme manager the shared default is used. Each slot
// may be empty: without a toolbar the header shows the title, without leading status content the
// status bar does.
KelvoWindow::KelvoWindow(QString title, std::optional<AppIdentity> identity, KelvoPanelState& panels,
                         bool sidebarSchmal, KelvoWindowSlots plaetze, ThemeManager* themeManager,
                         QWidget* parent)
    : QWidget(parent)
    , title_(std::move(title))
    , identity_(std::move(identity))
    , panels_(panels)
    , sidebarSchmal_(sidebarSchmal)
    , plaetze_(plaetze)
    , themeManager_(themeManager ? *themeManager : ThemeManager::sharedDefault()) {
    // The second of two attempts to release the first text focus; releaseInitialFirstResponder
    // starts it.
    fokusNachpruefung_.setSingleShot(true);
    fokusNachpruefung_.setInterval(400);
    connect(&fokusNachpruefung_, &KelvoZeitgeber::timeout, this, &KelvoWindow::gibTextfokusFrei);
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    shell_ = new QWidget(this);
    aussen->addWidget(shell_);
    auto* reihen = new QVBoxLayout(shell_);
    reihen->setContentsMargins(0, 0, 0, 0);
    reihen->setSpacing(0);

    header_ = new Kopfzeile(shell_);
    header_->setObjectName(QStringLiteral("kelvoWindow.header"));
    header_->setFixedHeight(static_cast<int>(L::headerHeight));
    header_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* kopf = new QHBoxLayout(header_);
    const int rand = static_cast<int>(L::smallPadding);
    // The bottom margin keeps the children off the separator line.
    kopf->setContentsMargins(rand, 0, rand, static_cast<int>(L::separatorThickness));
    kopf->setSpacing(rand);
    // The click only flips the stored flag. The state's signal then reaches aktualisieren, which
    // sets the button and the column, so a change made elsewhere ends up looking the same.
    sidebarToggle_ = new KelvoIconButton(
        KelvoGlyph::sidebar, panels_.isSidebarVisible(), "shell.panel.sidebar", std::nullopt, false,
        [this] { panels_.setSidebarVisible(!panels_.isSidebarVisible()); }, header_);
    inspectorToggle_ = new KelvoIconButton(
        KelvoGlyph::sidebar, panels_.isInspectorVisible(), "shell.panel.inspector", std::nullopt, true,
        [this] { panels_.setInspectorVisible(!panels_.isInspectorVisible()); }, header_);
    kopf->addWidget(sidebarToggle_);
    if (plaetze_.headerLeading) kopf->addWidget(plaetze_.headerLeading);
    // This spacer and its twin after the middle part both expand, so the spare room is shared
    // between the two sides of the toolbar or title.
    kopf->addSpacerItem(new QSpacerItem(rand, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    if (plaetze_.toolbar) {
        auto* mitte = new Mitte(plaetze_.toolbar, header_);
        mitte->setObjectName(QStringLiteral("kelvoWindow.header.center"));
        kopf->addWidget(mitte);
    } else {
        auto* titel =
            new MittigGekuerzt(headerTitle(title_, identity_), &DesignTokens::Theme::textPrimary, header_);
        titel->setObjectName(QStringLiteral("kelvoWindow.header.title"));
        titel->setFont(kelvoFont(DesignTokens::Typography::body));
        titel->setVisible(!titel->text().isEmpty());
        headerTitel_ = titel;
        kopf->addWidget(titel);
    }
    kopf->addSpacerItem(new QSpacerItem(rand, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    if (plaetze_.headerTrailing) kopf->addWidget(plaetze_.headerTrailing);
    kopf->addWidget(inspectorToggle_);
    reihen->addWidget(header_);

    if (plaetze_.contextBar) {
        contextRow_ = plaetze_.contextBar;
        reihen->addWidget(contextRow_);
    }

    auto* hauptreihe = new QWidget(shell_);
    hauptreihe->setObjectName(QStringLiteral("kelvoWindow.main"));
    hauptreihe->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* haupt = new QHBoxLayout(hauptreihe);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(0);
    const Bereich seite = sidebarBereich(sidebarSchmal_);
    sidebarSpalte_ = new Spalte(plaetze_.sidebar, hauptreihe);
    sidebarSpalte_->setObjectName(QStringLiteral("kelvoWindow.sidebar"));
    // The handle reads and writes the stored width and knows nothing of the column; the column
    // follows through sidebarWidthChanged.
    sidebarHandle_ = new ResizeHandle([this] { return panels_.sidebarWidth(); },
                                      [this](double b) { panels_.setSidebarWidth(b); }, seite.min, seite.max,
                                      seite.vorgabe, false, hauptreihe);
    canvas_ = new CanvasContainer(plaetze_.content, nullptr, hauptreihe);
    canvas_->setObjectName(QStringLiteral("kelvoWindow.canvas"));
    // The canvas changes size without the window doing so, for instance when a column is hidden;
    // the filter lets the palette follow.
    canvas_->installEventFilter(this);
    inspectorHandle_ = new ResizeHandle(
        [this] { return panels_.inspectorWidth(); }, [this](double b) { panels_.setInspectorWidth(b); },
        inspectorBereich.min, inspectorBereich.max, inspectorBereich.vorgabe, true, hauptreihe);
    inspectorSpalte_ = new Spalte(plaetze_.inspector, hauptreihe);
    inspectorSpalte_->setObjectName(QStringLiteral("kelvoWindow.inspector"));
    sidebarAnimation_ = new SpaltenAnimation(static_cast<Spalte*>(sidebarSpalte_), false);
    inspectorAnimation_ = new SpaltenAnimation(static_cast<Spalte*>(inspectorSpalte_), true);
    haupt->addWidget(sidebarSpalte_);
    haupt->addWidget(sidebarHandle_);
    // The only stretch in the row: the canvas takes all the room that the fixed-width columns and
    // the handles leave.
    haupt->addWidget(canvas_, 1);
    haupt->addWidget(inspectorHandle_);
    haupt->addWidget(inspectorSpalte_);
    reihen->addWidget(hauptreihe, 1);

    if (plaetze_.measurementPalette) {
        // A new parent hides the widget, so it appears only once aktualisieren shows it. The
        // filter on the palette reports when its own contents ask for another size.
        plaetze_.measurementPalette->setParent(canvas_);
        plaetze_.measurementPalette->installEventFilter(this);
        paletteAnimation_ = new PaletteAnimation(plaetze_.measurementPalette);
    }

    statusBar_ = new StatusBar(shell_);
    if (plaetze_.statusLeading) {
        statusBar_->addLeading(plaetze_.statusLeading);
    } else {
        auto* titel = new MittigGekuerzt(title_, &DesignTokens::Theme::textSecondary, statusBar_);
        titel->setObjectName(QStringLiteral("kelvoWindow.status.title"));
        statusTitel_ = titel;
        statusBar_->addLeading(titel);
    }
    if (plaetze_.statusTrailing) statusBar_->addTrailing(plaetze_.statusTrailing);
    reihen->addWidget(statusBar_);

    // One handler serves all five signals, because aktualisieren works out everything from the
    // current state and does not need to know what changed.
    const auto neu = [this] { aktualisieren(); };
    connect(&panels_, &KelvoPanelState::sidebarVisibleChanged, this, neu);
    connect(&panels_, &KelvoPanelState::inspectorVisibleChanged, this, neu);
    connect(&panels_, &KelvoPanelState::measurementPaletteVisibleChanged, this, neu);
    connect(&panels_, &KelvoPanelState::sidebarWidthChanged, this, neu);
    connect(&panels_, &KelvoPanelState::inspectorWidthChanged, this, neu);
    themaWeitergeben();
    aktualisieren();
}

// Minimum, maximum and default, in that order. The handle's limits and the drawn width both come
// from here, so dragging cannot reach a width that drawing would refuse.
KelvoWindow::Bereich KelvoWindow::sidebarBereich(bool schmal) {
    if (schmal) return {140, 200, 160};
    return {L::sidebarMinWidth, L::sidebarMaxWidth, L::sidebarWidth};
}

double KelvoWindow::gezeichneteBreite(double gespeichert, Bereich bereich) {
    // A width that is no number cannot be drawn; the column shows its default instead.
    if (!std::isfinite(gespeichert)) return bereich.vorgabe;
    // Limits only what is drawn; the stored width stays as it is. In the narrow range a stored 120
    // is drawn as 140 and 260 as 200.
    return std::min(bereich.max, std::max(bereich.min, gespeichert));
}

QString KelvoWindow::headerTitle(const QString& title, const std::optional<AppIdentity>& identity) {
    if (!identity) return title;
    const QString name = QString::fromStdString(identity->name);
    const QString endung = QStringLiteral(" \u2013 ") + name;
    // For an application named "Demo", "Plan – Demo" becomes "Plan". The title "Demo" alone
    // becomes empty, and the callers then hide the label.
    if (title.endsWith(endung)) return title.left(title.size() - endung.size());
    if (title == name) return {};
    return title;
}

// Moves a width stored for the wide sidebar to the narrow default, once per application
// identifier. A stored 220 becomes 160; 180 is within the narrow range and stays. A flag that was
// not stored yet counts as not migrated.
void KelvoWindow::migriereSchmaleSpalte(KelvoPanelState& panels, platform::UserDefaults& defaults) {
    const std::string flagge = "kelvo." + AppIdentity::mainBundleIdentifier() + ".sidebarSchmal.migriert.v1";
    if (defaults.boolean(flagge).value_or(false)) return;
    // Set before the width is looked at, so the width is examined once.
    defaults.setBoolean(flagge, true);
    if (panels.sidebarWidth() > 200) panels.setSidebarWidth(160);
}

void KelvoWindow::setTitle(QString title) {
    title_ = std::move(title);
    // The pointer is null when a toolbar took the title's place. The label is hidden while empty
    // and comes back with the next title that has text.
    if (auto* titel = static_cast<MittigGekuerzt*>(headerTitel_)) {
        titel->setText(headerTitle(title_, identity_));
        titel->setVisible(!titel->text().isEmpty());
    }
    if (auto* titel = static_cast<MittigGekuerzt*>(statusTitel_)) titel->setText(title_);
}

// The stored flag alone is not enough: the window's width also decides. Widening the window
// therefore brings the column back without anyone touching the flag.
bool KelvoWindow::sidebarShown() const {
    return L::zeigtSidebar(panels_.isSidebarVisible(), windowWidth_);
}

bool KelvoWindow::inspectorShown() const {
    return L::zeigtInspector(panels_.isInspectorVisible(), windowWidth_);
}

bool KelvoWindow::measurementPaletteShown() const {
    return plaetze_.measurementPalette && panels_.isMeasurementPaletteVisible();
}

// Brings all widgets into line with the panel state and the last known window width. It may be
// called as often as wanted: a state that has not changed starts no animation.
void KelvoWindow::aktualisieren() {
    // The toggles show the stored flags, not what the window width lets through.
    sidebarToggle_->setAktiv(panels_.isSidebarVisible());
    inspectorToggle_->setAktiv(panels_.isInspectorVisible());
    const Bereich seite = sidebarBereich(sidebarSchmal_);
    const int sidebarBreite = static_cast<int>(gezeichneteBreite(panels_.sidebarWidth(), seite));
    const int inspectorBreite =
        static_cast<int>(gezeichneteBreite(panels_.inspectorWidth(), inspectorBereich));
    // Only a change on screen animates; the first layout and a hidden window take the state as it is.
    const bool bewegt = isVisible() && erschienen_;
    const auto abgleichen = [bewegt](QWidget* spalte, QWidget* griff, SpaltenAnimation* animation,
                                     bool zeigen, int breite) {
        // Asks for the column's own state relative to its parent, so the answer is also right
        // while the whole window is hidden.
        const bool war = spalte->isVisibleTo(spalte->parentWidget());
        // The order matters. A running change ends first, so its last width cannot overwrite the
        // new one; the picture is taken while the column is still visible; the growth starts only
        // after the column has been shown.
        animation->abbrechen();
        if (bewegt && war && !zeigen) animation->vorGehen();
        spalte->setFixedWidth(breite);
        spalte->setVisible(zeigen);
        griff->setVisible(zeigen);
        if (bewegt && !war && zeigen) animation->nachKommen(breite);
    };
    abgleichen(sidebarSpalte_, sidebarHandle_, sidebarAnimation_, sidebarShown(), sidebarBreite);
    abgleichen(inspectorSpalte_, inspectorHandle_, inspectorAnimation_, inspectorShown(), inspectorBreite);
    if (QWidget* palette = plaetze_.measurementPalette) {
        const bool zeigen = measurementPaletteShown();
        // Compared with the last state applied, not with the widget's visibility, since a leaving
        // palette remains visible until its run ends. If a run is under way and the state is
        // unchanged, neither branch acts and the run goes on.
        if (bewegt && zeigen != paletteGezeigt_) {
            paletteAnimation_->starte(zeigen, paletteRuhe(), canvas_->height());
        } else if (!paletteAnimation_->laeuft()) {
            palette->setVisible(zeigen);
            paletteAnordnen();
        }
        paletteGezeigt_ = zeigen;
    }
}

QVariantAnimation* KelvoWindow::spaltenAnimation(bool inspector) const {
    return (inspector ? inspectorAnimation_ : sidebarAnimation_)->animation();
}

// Null when the window has no measurement palette.
QVariantAnimation* KelvoWindow::paletteAnimation() const {
    return paletteAnimation_ ? paletteAnimation_->animation() : nullptr;
}

// The palette must exist; both callers check that. It gets its preferred size within its own
// limits and no larger than the canvas, centred above the bottom edge. A palette 300 wide on a
// canvas 800 wide starts at x = 250.
QRect KelvoWindow::paletteRuhe() const {
    QWidget* palette = plaetze_.measurementPalette;
    QSize groesse = palette->sizeHint().expandedTo(palette->minimumSize()).boundedTo(palette->maximumSize());
    groesse = groesse.boundedTo(canvas_->size());
    const int unten = static_cast<int>(L::mediumPadding);
    return QRect(
        QPoint((canvas_->width() - groesse.width()) / 2, canvas_->height() - unten - groesse.height()),
        groesse);
}

void KelvoWindow::paletteAnordnen() {
    QWidget* palette = plaetze_.measurementPalette;
    if (!palette) return;
    // Setting the geometry during a run would make the palette jump to its resting place, so only
    // the target changes then.
    if (paletteAnimation_ && paletteAnimation_->laeuft())
        paletteAnimation_->setzeRuhe(paletteRuhe(), canvas_->height());
    else
        palette->setGeometry(paletteRuhe());
    palette->raise();
}

void KelvoWindow::themaWeitergeben() {
    // The identity's accent tints everything inside; the environment theme stays on this widget.
    auto theme = kelvoTheme(this);
    if (identity_) theme.accent = identity_->accentColor;
    setKelvoTheme(shell_, theme);
}

void KelvoWindow::forwardIdentity() {
    // An unchanged identity causes no refresh, as this runs at each showing of the window.
    if (themeManager_.identity() == identity_) return;
    themeManager_.setIdentity(identity_);
    themeManager_.aktualisiere();
}

void KelvoWindow::releaseInitialFirstResponder() {
    // The first attempt waits for the next turn of the event loop, after the showing is done; the
    // timer tries again 400 ms later in case a field receives the focus only after that. Both are
    // dropped if the window is destroyed first.
    QTimer::singleShot(0, this, &KelvoWindow::gibTextfokusFrei);
    fokusNachpruefung_.start();
}

void KelvoWindow::gibTextfokusFrei() {
    // Only a single-line field gives the first focus up; a multi-line editor keeps it.
    if (auto* feld = qobject_cast<QLineEdit*>(window()->focusWidget())) feld->clearFocus();
}

void KelvoWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A change of height alone does not affect which columns fit; the palette learns of it through
    // the canvas's own resize. The new width is stored before the update because sidebarShown and
    // inspectorShown read it.
    if (windowWidth_ == event->size().width()) return;
    windowWidth_ = event->size().width();
    aktualisieren();
}

void KelvoWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The width comes first, as the updates below depend on it. The migration may change the
    // stored width and so set off an update of its own; at later showings its flag makes it return
    // at once.
    windowWidth_ = width();
    forwardIdentity();
    if (sidebarSchmal_) migriereSchmaleSpalte(panels_, panels_.defaults());
    // Only this window, and only the first time: clearing again at later showings, or in other
    // windows, would take the field from someone typing there.
    if (!erschienen_) releaseInitialFirstResponder();
    erschienen_ = true;
    panels_.setHatMassPalette(plaetze_.measurementPalette != nullptr);
    aktualisieren();
}

void KelvoWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A changed environment theme has to be passed on again with the accent put back in. The test
    // on shell_ skips events that arrive before the shell is built.
    if (event->type() == QEvent::PaletteChange && shell_) themaWeitergeben();
}

void KelvoWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), qColor(kelvoTheme(this).backgroundPrimary));
}

bool KelvoWindow::eventFilter(QObject* objekt, QEvent* event) {
    // Two causes move the palette's resting place: a canvas of another size and a palette whose
    // contents ask for a new one. Both events are only observed and still reach their widgets.
    if ((objekt == canvas_ && event->type() == QEvent::Resize) ||
        (objekt == plaetze_.measurementPalette && event->type() == QEvent::LayoutRequest))
        paletteAnordnen();
    return QWidget::eventFilter(objekt, event);
}

} // namespace kelvo::ui
