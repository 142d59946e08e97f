/*
 * Measures a view's tool palette and side columns by running it in an off-screen window. messe()
 * sets three global hooks that write into one shared result, spins the event loop for a number of
 * timed passes, then walks the widget tree for tiles, hands the view back and clears the hooks.
 * The methods of Messung evaluate the result afterwards. Since the hooks are global, measurements
 * must not overlap.
 */
#include "KelvoUI/qt/palettes/KelvoWerkzeugleisteProbe.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include <QEventLoop>
#include <QLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "KelvoUI/qt/palettes/KelvoWerkzeugleisteBeobachter.hpp"
#include "KelvoUI/qt/panels/KelvoSpaltenMessung.hpp"

namespace kelvo::ui::KelvoWerkzeugleisteProbe {

namespace {

constexpr int passDauerMs = 50;

bool enthaelt(const KelvoLeistenRechteck& r, double x, double y) {
    return x >= r.minX() && x <= r.maxX() && y >= r.minY() && y <= r.maxY();
}

double mitteX(const Kachel& k) {
    return k.rahmen.x + k.rahmen.width / 2;
}

void vorordnung(QWidget* w, std::vector<QWidget*>& alle) {
    alle.push_back(w);
    for (QObject* kind : w->children())
        if (auto* k = qobject_cast<QWidget*>(kind); k && !k->isWindow()) vorordnung(k, alle);
}

// Parents are activated before their children, since a child's layout needs the size its parent
// gives it.
void ordneAn(QWidget* w) {
    if (QLayout* l = w->layout()) l->activate();
    for (QObject* kind : w->children())
        if (auto* k = qobject_cast<QWidget*>(kind); k && !k->isWindow()) ordneAn(k);
}

} // namespace

// Unused share of a column: content of 150 in a column of 200 gives 0.25. Overfull content gives
// 0, and the divisor of at least 1 covers a column of size 0.
double leer(const Spalte& s) {
    return std::max(0.0, 1 - s.inhalt / std::max(1.0, s.spalte));
}

// Whole sizes from 34 to 36 pass, 33 and 37 do not.
bool istKachelGroesse(double breite, double hoehe) {
    return std::abs(breite - 35) < 2 && std::abs(hoehe - 35) < 2;
}

std::optional<double> Messung::sidebarLeer() const {
    return sidebar ? std::optional(leer(*sidebar)) : std::nullopt;
}

std::optional<double> Messung::inspectorLeer() const {
    return inspector ? std::optional(leer(*inspector)) : std::nullopt;
}

std::vector<Kachel> Messung::kachelnInLeiste() const {
    std::vector<Kachel> drin;
    if (!leiste) return drin;
    // The tile's centre decides, so one cut by the palette's edge counts when its middle is inside
    // or on the edge.
    for (const auto& k : kacheln)
        if (enthaelt(*leiste, mitteX(k), k.rahmen.y + k.rahmen.height / 2)) drin.push_back(k);
    return drin;
}

std::vector<Kachel> Messung::kachelnLinks(double von, const std::set<std::string>& namen) const {
    std::vector<Kachel> links;
    for (const auto& k : kacheln)
        if (mitteX(k) < von && namen.contains(k.name)) links.push_back(k);
    return links;
}

Messung messe(QWidget* view, QSize groesse, int runden, const std::function<void()>& nachDemAufbau) {
    if (runden < 0)
        throw KelvoWerkzeugleisteProbeError(KelvoWerkzeugleisteProbeError::Kind::negativeRunden,
                                            "layout passes must not be negative: " + std::to_string(runden));
    // Shared with the hooks, which overwrite their part on each report, so the last report counts.
    auto ergebnis =
        std::make_shared<Messung>(std::nullopt, 0, std::vector<Kachel>{}, std::nullopt, std::nullopt);
    KelvoWerkzeugleisteBeobachter::globalHook() = [ergebnis](const KelvoLeistenRechteck& r, int spalten) {
        ergebnis->leiste = r;
        ergebnis->spalten = spalten;
    };
    KelvoSpaltenMessung::sidebar() = [ergebnis](double inhalt, double spalte) {
        ergebnis->sidebar = Spalte{inhalt, spalte};
    };
    KelvoSpaltenMessung::inspector() = [ergebnis](double inhalt, double spalte) {
        ergebnis->inspector = Spalte{inhalt, spalte};
    };

    // Outside every screen and never activated; a new window comes up in front.
    auto fenster = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
    fenster->setObjectName(QStringLiteral("werkzeugleiste.probe"));
    fenster->setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(fenster.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view);
    view->show();
    fenster->setGeometry(-3000, -3000, groesse.width(), groesse.height());
    fenster->show();

    for (int pass = 0; pass < runden; ++pass) {
        // The halfway pass: index 2 of 5, index 0 of 1; with 0 passes the callback is not called.
        if (pass == runden / 2 && nachDemAufbau) nachDemAufbau();
        ordneAn(fenster.get());
        // Running the loop lets queued layout calls and timers work between passes; six passes
        // take about 300 ms.
        QEventLoop schleife;
        QTimer::singleShot(passDauerMs, Qt::PreciseTimer, &schleife, &QEventLoop::quit);
        schleife.exec();
    }

    std::vector<QWidget*> alle;
    vorordnung(fenster.get(), alle);
    std::set<std::pair<int, int>> gesehen;
    for (QWidget* w : alle) {
        // A hidden widget stands for a view that is not in the tree (a page not shown, the palette's
        // measuring copy while the palette is hidden): Qt keeps such widgets, the tree would not.
        if (!w->objectName().startsWith(QLatin1String(kachelPraefix)) || !w->isVisibleTo(fenster.get()))
            continue;
        const QPoint o = w->mapTo(fenster.get(), QPoint(0, 0));
        if (!istKachelGroesse(w->width(), w->height())) continue;
        // The walk meets parents first, so of nested tiles at one origin the outermost is kept.
        if (!gesehen.insert({o.x(), o.y()}).second) continue;
        ergebnis->kacheln.push_back({{double(o.x()), double(o.y()), double(w->width()), double(w->height())},
                                     w->accessibleName().toStdString()});
    }

    // The view is a child of the window by now and would be destroyed with it, so it is detached
    // first; the caller gets it back hidden and without a parent.
    layout->removeWidget(view);
    view->hide();
    view->setParent(nullptr);
    fenster->hide();
    fenster.reset();
    KelvoWerkzeugleisteBeobachter::globalHook() = {};
    KelvoSpaltenMessung::sidebar() = {};
    KelvoSpaltenMessung::inspector() = {};
    return *ergebnis;
}

} // namespace kelvo::ui::KelvoWerkzeugleisteProbe
