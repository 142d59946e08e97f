/*
 * Lays a capsule with handle, scroll area and built content over a drawing area and keeps both in
 * step. Resizes, shows, drags, tile counts, grid heights, panel visibility, customisation and
 * screen changes all end in anordnen(), which measures, places the palette and gives the drawing
 * area the rest. A drag stays in zug_ until the drop turns it into a lage_ that is stored. While
 * the palette is hidden, a second content from the same builder keeps anzahl_ current. The content
 * can report back during construction and layout, so the set-up order and the ordnet_ guard
 * matter.
 */
#include "KelvoUI/qt/palettes/KelvoWerkzeugleisteModifier.hpp"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/canvas/KelvoWerkzeugleisteBeleg.hpp"
#include "KelvoUI/qt/controls/KelvoZugang.hpp"
#include "KelvoUI/qt/palettes/KelvoWerkzeugleisteBeobachter.hpp"
#include "KelvoUI/qt/palettes/KelvoWerkzeugleisteGriff.hpp"
#include "KelvoUI/qt/palettes/ToolPalette.hpp"
#include "KelvoUI/qt/palettes/ToolPaletteAnpassenView.hpp"
#include "KelvoUI/qt/palettes/ToolPaletteAnpassung.hpp"
#include "KelvoUI/qt/panels/KelvoPanelState.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"
#include "KelvoUI/qt/windows/KelvoFensterSatz.hpp"
#include "KelvoUI/qt/windows/KelvoWerkzeugleisteGedaechtnis.hpp"

namespace kelvo::ui {

namespace {

using Lage = KelvoWerkzeugleisteLage;
using Rand = Lage::Rand;

// The palette's capsule: rounded, filled, outlined; one accessibility container.
class Kapsel : public QWidget, public KelvoZugang {
public:
    explicit Kapsel(QWidget* parent)
        : QWidget(parent) {
        einrichten();
        setObjectName(QStringLiteral("werkzeugleiste"));
        setAccessibleName(QString::fromStdString(L10n::resolve("werkzeugleiste.name")));
        auto* schatten = new QGraphicsDropShadowEffect(this);
        schatten->setColor(QColor(0, 0, 0, qRound(0.18 * 255)));
        schatten->setBlurRadius(6);
        schatten->setOffset(0, 2);
        setGraphicsEffect(schatten);
    }
    QAccessible::Role zugangsRolle() const override { return QAccessible::Grouping; }

protected:
    void paintEvent(QPaintEvent*) override {
        const auto theme = kelvoTheme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor linie = qColor(theme.textSecondary);
        linie.setAlphaF(linie.alphaF() * 0.25f);
        painter.setPen(QPen(linie, 0.5));
        painter.setBrush(qColor(theme.backgroundSecondary));
        const double r = Lage::eckenRadius;
        // The 0.5 pen straddles the path, so an inset of 0.25 keeps the whole stroke inside the
        // widget.
        painter.drawPath(stetigesRundRechteck(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), r));
    }
};

// A thin indicator over the right edge of a cut palette, where a scroll bar would take the tiles' width.
class RollAnzeige : public QWidget {
public:
    // A child of the scroll area, not of its viewport, so it stays put while the content scrolls.
    // The bar's range and value drive it even while the bar itself is not shown.
    explicit RollAnzeige(QScrollArea* bereich)
        : QWidget(bereich)
        , bereich_(bereich) {
        setObjectName(QStringLiteral("werkzeugleiste.rollanzeige"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        QScrollBar* balken = bereich->verticalScrollBar();
        connect(balken, &QScrollBar::rangeChanged, this, [this] { folgen(); });
        connect(balken, &QScrollBar::valueChanged, this, [this] { update(); });
        bereich->installEventFilter(this);
        folgen();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) folgen();
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        const QScrollBar* balken = bereich_->verticalScrollBar();
        const double ganz = balken->maximum() + balken->pageStep();
        if (ganz <= 0) return;
        // The thumb takes the visible share of the track, at least 12 px. A track of 196, a page
        // of 200 and a maximum of 200 give a height of 98; at value 100 it starts at y = 49.
        const double h = std::max(12.0, height() * balken->pageStep() / ganz);
        const double y = (height() - h) * balken->value() / std::max(1, balken->maximum());
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor farbe = qColor(kelvoTheme(this).textSecondary);
        farbe.setAlphaF(farbe.alphaF() * 0.45f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(farbe);
        painter.drawRoundedRect(QRectF(0, y, width(), h), width() / 2.0, width() / 2.0);
    }

private:
    void folgen() {
        // Leaves 1 px free on the right and 2 px above and below: an 80 x 300 area gives (76, 2,
        // 3, 296).
        setGeometry(bereich_->width() - 4, 2, 3, std::max(0, bereich_->height() - 4));
        setVisible(bereich_->verticalScrollBar()->maximum() > 0);
        raise();
        update();
    }

    QScrollArea* bereich_;
};

QRect aufPixel(const KelvoLeistenRechteck& r) {
    return {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
            static_cast<int>(std::lround(r.width)), static_cast<int>(std::lround(r.height))};
}

} // namespace

KelvoWerkzeugleisteInhalt kelvoToolPaletteInhalt(ToolPalette* palette, QWidget* widget,
                                                 std::function<void(int)> anzahlMelder) {
    // Bound to the widget's lifetime; the direct call after it supplies the current count, which
    // the connection alone would not bring.
    QObject::connect(palette, &ToolPalette::anzahlGeaendert, widget, anzahlMelder);
    anzahlMelder(palette->anzahl());
    QPointer<ToolPalette> zeiger(palette);
    KelvoWerkzeugleisteInhalt inhalt;
    inhalt.widget = widget;
    inhalt.setzeSpalten = [zeiger](std::optional<int> spalten) {
        if (zeiger) zeiger->setLeistenSpalten(spalten);
    };
    inhalt.setzeRasterMelder = [zeiger](std::function<void(double)> melder) {
        if (!zeiger) return;
        // An empty reporter is passed on as empty instead of being wrapped, since a wrapper would
        // look set and throw when called.
        if (melder)
            zeiger->setRasterMelder([melder = std::move(melder)](int h) { melder(h); });
        else
            zeiger->setRasterMelder({});
    };
    return inhalt;
}

KelvoWerkzeugleistenBauer kelvoToolPaletteBauer(std::function<ToolPalette*()> neu) {
    return [neu = std::move(neu)](std::function<void(int)> anzahlMelder) {
        ToolPalette* p = neu();
        return kelvoToolPaletteInhalt(p, p, std::move(anzahlMelder));
    };
}

KelvoWerkzeugleisteModifier::KelvoWerkzeugleisteModifier(QWidget* flaeche, double oben, double links,
                                                         std::string art, KelvoWerkzeugleistenBauer inhalt,
                                                         QWidget* parent)
    : KelvoWerkzeugleisteModifier(flaeche, oben, links, std::move(art), std::move(inhalt),
                                  KelvoPanelState::shared(), ToolPaletteAnpassung::shared(), parent) {}

KelvoWerkzeugleisteModifier::KelvoWerkzeugleisteModifier(QWidget* flaeche, double oben, double links,
                                                         std::string art, KelvoWerkzeugleistenBauer inhalt,
                                                         KelvoPanelState& panels,
                                                         ToolPaletteAnpassung& anpassung, QWidget* parent)
    : QWidget(parent)
    , flaeche_(flaeche)
    , oben_(oben)
    , links_(links)
    , art_(std::move(art))
    , bauer_(std::move(inhalt))
    , panels_(panels)
    , anpassung_(anpassung) {
    flaeche_->setParent(this);

    leiste_ = new Kapsel(this);
    auto* stapel = new QVBoxLayout(leiste_);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->setSpacing(0);
    griff_ = new KelvoWerkzeugleisteGriff(
        {[this](std::optional<QPointF> zug) { zieht(zug); }, [this](QPointF zug) { abgelegt(zug); },
         [this] { wechsleSpalten(mass_.spalten); }, [this] { andocken(Rand::links); },
         [this] { andocken(Rand::rechts); }},
        leiste_);
    stapel->addWidget(griff_);

    scroll_ = new QScrollArea(leiste_);
    scroll_->setObjectName(QStringLiteral("werkzeugleiste.rollbereich"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar would take width from the tiles: the wheel scrolls, a thin indicator shows where.
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setAutoFillBackground(false);
    scroll_->viewport()->setAutoFillBackground(false);
    stapel->addWidget(scroll_);
    new RollAnzeige(scroll_);

    gepolstert_ = new QWidget;
    auto* polster = new QVBoxLayout(gepolstert_);
    const int p = static_cast<int>(Lage::polster);
    polster->setContentsMargins(p, p, p, p);
    polster->setSpacing(0);
    // The builder may report a count before it returns, which runs anordnen() while inhalt_ is
    // still empty. The capsule, scroll_ and gepolstert_ must therefore exist by now. Equal counts
    // are dropped to spare a pass.
    inhalt_ = bauer_([this](int n) {
        if (n == anzahl_) return;
        anzahl_ = n;
        anordnen();
    });
    polster->addWidget(inhalt_.widget, 0, Qt::AlignTop | Qt::AlignLeft);
    polster->addStretch(1);
    scroll_->setWidget(gepolstert_);
    // The scroll area fills its widget's background; the capsule shows through instead.
    gepolstert_->setAutoFillBackground(false);
    gepolstert_->installEventFilter(this);
    if (inhalt_.setzeRasterMelder)
        inhalt_.setzeRasterMelder([this](double h) {
            if (h == rasterH_) return;
            rasterH_ = h;
            anordnen();
        });

    connect(&panels_, &KelvoPanelState::toolPaletteVisibleChanged, this, [this] { anordnen(); });
    connect(&anpassung_, &ToolPaletteAnpassung::geaendert, this, [this] { anordnen(); });
    // A reset changes the place in memory only and does not store it through setze.
    zuruecksetzToken_ = KelvoWerkzeugleisteGedaechtnis::beobachteZuruecksetzen([this] {
        lage_ = Lage::vorgabe();
        anordnen();
    });
    const auto beobachte = [this](QScreen* s) {
        connect(s, &QScreen::geometryChanged, this, &KelvoWerkzeugleisteModifier::bildschirmeGeaendert);
    };
    for (QScreen* s : QGuiApplication::screens())
        beobachte(s);
    connect(qApp, &QGuiApplication::screenAdded, this, [this, beobachte](QScreen* s) {
        beobachte(s);
        bildschirmeGeaendert();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, &KelvoWerkzeugleisteModifier::bildschirmeGeaendert);
    anordnen();
}

// The reset observer captures this and has to go before the object does; the reported width falls
// back to 0.
KelvoWerkzeugleisteModifier::~KelvoWerkzeugleisteModifier() {
    KelvoWerkzeugleisteGedaechtnis::entferneBeobachter(zuruecksetzToken_);
    KelvoWerkzeugleisteBeleg::setBreite(0);
}

void KelvoWerkzeugleisteModifier::setStreifen(double oben, double links) {
    oben_ = oben;
    links_ = links;
    anordnen();
}

// What is left of the content's height after the grid and the padding above and below: a total of
// 300, a grid of 240 and a padding of 6 would leave 48. It is 0 until both heights are known, and
// when the difference would be negative.
double KelvoWerkzeugleisteModifier::fuss() const {
    if (gesamtH_ > 0 && rasterH_ > 0) return std::max(0.0, gesamtH_ - rasterH_ - 2 * Lage::polster);
    return 0;
}

void KelvoWerkzeugleisteModifier::setze(const KelvoWerkzeugleisteLage& lage) {
    lage_ = lage;
    KelvoWerkzeugleisteGedaechtnis::merke(lage_, KelvoFensterSatz::aktuelleSignatur(), art_);
    anordnen();
}

// Pins the horizontal place to the end that matches the edge, 0 or 1, and keeps y.
void KelvoWerkzeugleisteModifier::andocken(KelvoWerkzeugleisteLage::Rand rand) {
    setze({rand, rand == Rand::rechts ? 1.0 : 0.0, lage_.y});
}

// Any count other than 1 switches to 1. The new layout is left to the geaendert connection.
void KelvoWerkzeugleisteModifier::wechsleSpalten(int aktuell) {
    // Leaves the automatic mode; every palette on the shared customisation follows.
    anpassung_.setSpalten(aktuell == 1 ? 2 : 1);
}

// Only reads: storing lage_ here would put the old arrangement's place under the new signature.
void KelvoWerkzeugleisteModifier::bildschirmeGeaendert() {
    lage_ = KelvoWerkzeugleisteGedaechtnis::lage(KelvoFensterSatz::aktuelleSignatur(), art_);
    anordnen();
}

void KelvoWerkzeugleisteModifier::zieht(std::optional<QPointF> zug) {
    zug_ = zug;
    anordnen();
}

// basis_ is the place without the drag, so adding the full pull gives the drop position: x = 10
// and a pull of 50 give 60. zug_ is emptied first, or the pass in setze would add the pull a
// second time.
void KelvoWerkzeugleisteModifier::abgelegt(QPointF zug) {
    zug_.reset();
    const KelvoLeistenRechteck r{basis_.x + zug.x(), basis_.y + zug.y(), basis_.width, basis_.height};
    // The drop measures against the real left strip, also from a docked place.
    setze(Lage::lage(r, {static_cast<double>(width()), static_cast<double>(height())}, oben_, links_));
}

void KelvoWerkzeugleisteModifier::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    anordnen();
}

// The stored place is read on the first show only; later shows keep lage_ as it is in memory. The
// pass afterwards reports the covered width again, which hideEvent had set to 0.
void KelvoWerkzeugleisteModifier::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    panels_.setHatToolPalette(true);
    if (!geladen_) {
        lage_ = KelvoWerkzeugleisteGedaechtnis::lage(KelvoFensterSatz::aktuelleSignatur(), art_);
        geladen_ = true;
    }
    anordnen();
}

void KelvoWerkzeugleisteModifier::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    KelvoWerkzeugleisteBeleg::setBreite(0);
}

// Sees the request before gepolstert_ has handled it; the queued call measures afterwards, outside
// the event.
bool KelvoWerkzeugleisteModifier::eventFilter(QObject* watched, QEvent* event) {
    if (watched == gepolstert_ && event->type() == QEvent::LayoutRequest)
        QMetaObject::invokeMethod(this, &KelvoWerkzeugleisteModifier::anordnen, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

// Called from anordnen() with ordnet_ set, so a count reported while building updates anzahl_
// without a nested pass. An existing copy is kept.
void KelvoWerkzeugleisteModifier::baueKopie() {
    if (kopie_.widget) return;
    // Zero size, hidden: no hits, no accessibility, only the tile count.
    kopieHalter_ = new QWidget(this);
    kopieHalter_->setObjectName(QStringLiteral("werkzeugleiste.messkopie"));
    kopieHalter_->setGeometry(0, 0, 0, 0);
    kopieHalter_->hide();
    kopie_ = bauer_([this](int n) {
        if (n == anzahl_) return;
        anzahl_ = n;
        anordnen();
    });
    kopie_.widget->setParent(kopieHalter_);
    if (kopie_.setzeSpalten) kopie_.setzeSpalten(1);
}

// Deleted later, because the pass may have been started by a callback of the copy itself; the
// pointers are emptied at once so that the next hidden pass builds a new one.
void KelvoWerkzeugleisteModifier::entferneKopie() {
    if (!kopieHalter_) return;
    kopieHalter_->deleteLater();
    kopieHalter_ = nullptr;
    kopie_ = {};
}

// The one layout pass: measure the palette, find its frame, report it, then place both widgets.
// Setting columns or geometry can make the content call back into here; ordnet_ turns such calls
// away, but the count or grid height they stored is used by the next round or pass. Every exit
// past the guard has to clear ordnet_, or no later pass would run.
void KelvoWerkzeugleisteModifier::anordnen() {
    if (ordnet_) return;
    ordnet_ = true;
    const double w = width();
    const double hg = height();
    const bool sichtbar = panels_.isToolPaletteVisible();
    if (!sichtbar) {
        einzug_ = 0;
        leiste_->hide();
        if (isVisible()) KelvoWerkzeugleisteBeleg::setBreite(0);
        baueKopie();
        flaeche_->setGeometry(rect());
        ordnet_ = false;
        return;
    }
    entferneKopie();

    // The content's extra height depends on its column count: measure until both agree.
    for (int runde = 0; runde < 3; ++runde) {
        // fuss() works with the total height of the previous round and the grid height reported
        // meanwhile. The limit of three rounds keeps a content whose height never settles from
        // holding up the pass.
        mass_ = KelvoWerkzeugleisteMass::messe({w, hg}, oben_, static_cast<int>(anpassung_.spalten()),
                                               anzahl_, fuss());
        // Spares repeated requests for the same count. While the builder is still running,
        // setzeSpalten is empty and nothing is recorded, so a later pass sends the count.
        if (gesetzteSpalten_ != mass_.spalten && inhalt_.setzeSpalten) {
            gesetzteSpalten_ = mass_.spalten;
            inhalt_.setzeSpalten(mass_.spalten);
        }
        const double gesamt = gepolstert_->sizeHint().height();
        if (gesamt == gesamtH_) break;
        gesamtH_ = gesamt;
    }

    const bool angedockt = lage_.rand != Rand::frei;
    // Room for the capsule plus the gap on both sides: 80 wide with a gap of 8 would take 96.
    // Floating takes nothing.
    einzug_ = angedockt ? mass_.kapsel.width + 2 * Lage::abstand : 0;
    basis_ = lage_.rahmen({w, hg}, mass_.kapsel, oben_, angedockt ? 0 : links_);
    rahmen_ = basis_;
    // zug_ is the whole pull since the press, so it goes onto basis_ afresh each time: moves to 5
    // and then 12 px end at +12, not +17.
    if (zug_) {
        rahmen_.x += zug_->x();
        rahmen_.y += zug_->y();
    }
    // Only a palette on screen reports: one not yet shown has no place in a window.
    if (isVisible()) {
        if (const auto& haken = KelvoWerkzeugleisteBeobachter::globalHook(); haken) {
            const QPoint o = mapTo(window(), QPoint(0, 0));
            haken({rahmen_.x + o.x(), rahmen_.y + o.y(), rahmen_.width, rahmen_.height}, mass_.spalten);
        }
        KelvoWerkzeugleisteBeleg::setBreite(kelvoWerkzeugleisteBelegteBreite(lage_, rahmen_, w));
    }

    const int einzug = static_cast<int>(std::lround(einzug_));
    // With a width of 1000 and an inset of 96 the area is 904 wide, starting at 0 when docked
    // right and at 96 when docked left. Floating has an inset of 0 and gets the full width from
    // the second branch.
    if (lage_.rand == Rand::rechts)
        flaeche_->setGeometry(0, 0, std::max(0, width() - einzug), height());
    else
        flaeche_->setGeometry(einzug, 0, std::max(0, width() - einzug), height());
    leiste_->setGeometry(aufPixel(rahmen_));
    leiste_->show();
    leiste_->raise();
    ordnet_ = false;
}

// Returned without a parent, so the caller has to give it one or delete it.
KelvoWerkzeugleisteModifier* kelvoWerkzeugleiste(QWidget* flaeche, double oben, double links, std::string art,
                                                 KelvoWerkzeugleistenBauer inhalt) {
    return new KelvoWerkzeugleisteModifier(flaeche, oben, links, std::move(art), std::move(inhalt));
}

} // namespace kelvo::ui
