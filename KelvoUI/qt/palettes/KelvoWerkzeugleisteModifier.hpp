// The tool palette laid over a drawing area: docked at the left or right edge (the drawing gives way
// by the palette's width) or floating anywhere over it. The palette measures itself against the room
// on every layout pass, moves by its handle, snaps to the side limits on a drop, toggles between one
// and two columns on a double click, and keeps its place per screen arrangement and palette kind.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QPointF>
#include <QPointer>
#include <QWidget>

#include "KelvoUI/qt/windows/KelvoWerkzeugleisteLage.hpp"

class QScrollArea;

namespace kelvo::ui {

class KelvoPanelState;
class KelvoWerkzeugleisteGriff;
class ToolPalette;
class ToolPaletteAnpassung;

// One built content: its widget and how the palette talks to it.
struct KelvoWerkzeugleisteInhalt {
    QWidget* widget = nullptr;
    // The column count to lay the tiles out in; none leaves it to the content.
    std::function<void(std::optional<int>)> setzeSpalten;
    // Told the height of the tile grid when first laid out and on every change; empty for none.
    std::function<void(std::function<void(double)>)> setzeRasterMelder;
};

// Builds a content that reports its tile count through `anzahlMelder`.
using KelvoWerkzeugleistenBauer =
    std::function<KelvoWerkzeugleisteInhalt(std::function<void(int)> anzahlMelder)>;

// A builder over the framework's tool palette; `neu` makes one palette.
KelvoWerkzeugleistenBauer kelvoToolPaletteBauer(std::function<ToolPalette*()> neu);
// The strip's content for a tool palette shown inside `widget` (the palette itself or a frame around
// it): column and grid wishes reach the palette while it lives, its count goes to `anzahlMelder`.
KelvoWerkzeugleisteInhalt kelvoToolPaletteInhalt(ToolPalette* palette, QWidget* widget,
                                                 std::function<void(int)> anzahlMelder);

// Main thread only.
class KelvoWerkzeugleisteModifier : public QWidget {
    Q_OBJECT
public:
    // Takes `flaeche` (the drawing area) as a child; works with the shared panel state and customisation.
    KelvoWerkzeugleisteModifier(QWidget* flaeche, double oben, double links, std::string art,
                                KelvoWerkzeugleistenBauer inhalt, QWidget* parent = nullptr);
    // The same with the caller's panel state and customisation; both must outlive the palette.
    KelvoWerkzeugleisteModifier(QWidget* flaeche, double oben, double links, std::string art,
                                KelvoWerkzeugleistenBauer inhalt, KelvoPanelState& panels,
                                ToolPaletteAnpassung& anpassung, QWidget* parent = nullptr);
    ~KelvoWerkzeugleisteModifier() override;

    // Rulers switched on or off.
    void setStreifen(double oben, double links);
    double oben() const { return oben_; }
    double links() const { return links_; }
    const std::string& art() const { return art_; }

    const KelvoWerkzeugleisteLage& lage() const { return lage_; }
    bool geladen() const { return geladen_; }
    int anzahl() const { return anzahl_; }
    // Height the content needs beyond its tile grid.
    double fuss() const;
    // The measure of the last layout pass (column count and palette size).
    const KelvoWerkzeugleisteMass& mass() const { return mass_; }
    // The palette's rectangle in area coordinates as last laid out, the drag included.
    const KelvoLeistenRechteck& rahmen() const { return rahmen_; }
    // Width the drawing area gives way by.
    double einzug() const { return einzug_; }

    QWidget* flaeche() const { return flaeche_; }
    QWidget* leiste() const { return leiste_; }
    KelvoWerkzeugleisteGriff* griff() const { return griff_; }
    QWidget* inhalt() const { return inhalt_.widget; }
    // The hidden copy that keeps the tile count flowing while the palette is hidden; null otherwise.
    QWidget* messKopie() const { return kopie_.widget; }

    // Stores the place for the current screens at once.
    void setze(const KelvoWerkzeugleisteLage& lage);
    void andocken(KelvoWerkzeugleisteLage::Rand rand);
    void wechsleSpalten(int aktuell);
    // The platform told of changed screens: the remembered place of the new arrangement.
    void bildschirmeGeaendert();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void anordnen();
    void zieht(std::optional<QPointF> zug);
    void abgelegt(QPointF zug);
    void baueKopie();
    void entferneKopie();

    QWidget* flaeche_;
    double oben_;
    double links_;
    std::string art_;
    KelvoWerkzeugleistenBauer bauer_;
    KelvoPanelState& panels_;
    ToolPaletteAnpassung& anpassung_;

    KelvoWerkzeugleisteLage lage_ = KelvoWerkzeugleisteLage::vorgabe();
    bool geladen_ = false;
    std::optional<QPointF> zug_;
    int anzahl_ = 0;
    double gesamtH_ = 0;
    double rasterH_ = 0;

    KelvoWerkzeugleisteMass mass_;
    KelvoLeistenRechteck basis_;
    KelvoLeistenRechteck rahmen_;
    double einzug_ = 0;
    std::optional<int> gesetzteSpalten_;
    bool ordnet_ = false;

    QWidget* leiste_ = nullptr;
    KelvoWerkzeugleisteGriff* griff_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* gepolstert_ = nullptr;
    KelvoWerkzeugleisteInhalt inhalt_;
    KelvoWerkzeugleisteInhalt kopie_;
    QWidget* kopieHalter_ = nullptr;
    int zuruecksetzToken_ = 0;
};

// Wraps the drawing area in a tool palette of kind `art` (the application passes "haupt", and the
// ruler width for `oben` and `links` while its rulers show).
KelvoWerkzeugleisteModifier* kelvoWerkzeugleiste(QWidget* flaeche, double oben, double links, std::string art,
                                                 KelvoWerkzeugleistenBauer inhalt);

} // namespace kelvo::ui
