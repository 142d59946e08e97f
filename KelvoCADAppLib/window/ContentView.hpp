// The root of every application window: a blank area while a detached window loads, the start screen
// or the editor. It runs the window's start-up duties (crash recovery once per process, handed-over
// files, the opener of detached windows), loads a detached window's document, ticks the autosave of
// its window state every minute and keeps the window's own view mode. Main thread only.
#pragma once

#include "KelvoCADAppLib/state/CADFensterAnsichtsart.hpp"
#include "KelvoPlatform/UUID.hpp"
#include "KelvoUI/qt/windows/KelvoFensterAnsicht.hpp"

#include <QPointer>
#include <QStackedWidget>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kelvo::preferences {
class PreferencesStore;
}

namespace kelvo::app {

class CADAppState;
class CADStartbildschirm;

class ContentView : public QStackedWidget {
    Q_OBJECT
public:
    enum class Seite { leer, start, editor };

    // A detached window gives `fensterPfad` (and usually its window identity); its view then owns a
    // window state of its own, built with `dokumentEinstellungen`, unless `dokumentAblage` is given.
    ContentView(CADAppState& ablage, std::optional<std::string> fensterPfad,
                std::optional<UUID> fensterKennung, preferences::PreferencesStore* dokumentEinstellungen,
                CADAppState* dokumentAblage, QWidget* parent = nullptr);
    ~ContentView() override;

    // Whether the main window is on screen.
    static bool hauptfensterOffen;
    // Opens a detached window for a window value; the application sets it.
    static std::function<void(const ui::KelvoFensterAnsicht&)> fensterOeffner;
    // Shows the main window again (after it was closed); the application sets it.
    static std::function<void()> hauptfensterZeigen;
    // Builds the editor page; without one a placeholder stands in.
    static std::function<QWidget*(ContentView&)> editorBauer;
    // Runs once for every new root view (the application binds its sheets there).
    static std::function<void(ContentView&)> einrichten;

    // The state every part of the view works on: its own in a detached window.
    CADAppState& ablage() const;
    bool istGeloest() const { return fensterPfad_.has_value(); }
    Seite seite() const;
    CADFensterAnsichtsart& ansichtsart() { return ansichtsart_; }
    CADStartbildschirm* startbildschirm() const { return start_; }
    QTimer& autosaveTakt() { return autosave_; }
    // The typed identity of the active document: none while it has no file.
    std::optional<ui::KelvoFensterAnsicht> aktuelleAnsicht() const;

    // What the first appearance runs; showEvent calls it each time the view is shown.
    void erscheint();
    void ladeDokumentFuerFenster();
    // Opens a window that takes the tab over; false for an unknown or untitled session.
    bool loeseInEigenesFenster(const UUID& sitzung);

    static constexpr int autosaveIntervallMs = 60 * 1000;

signals:
    // A detached window gave up (no path, document gone, open refused): its window should close.
    void fensterEntfaellt();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void aktualisiere();
    void dokumenteUebergeben();

    QPointer<CADAppState> gehostet_;
    std::unique_ptr<CADAppState> eigene_;
    CADAppState* dokumentAblage_ = nullptr;
    std::optional<std::string> fensterPfad_;
    std::optional<UUID> fensterKennung_;
    CADFensterAnsichtsart ansichtsart_;
    QTimer autosave_;
    QWidget* leer_ = nullptr;
    CADStartbildschirm* start_ = nullptr;
    QWidget* editor_ = nullptr;
};

} // namespace kelvo::app
