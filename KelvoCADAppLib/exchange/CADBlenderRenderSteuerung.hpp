// What the render sheet does with its model: starts one render at a time on a worker thread into the
// document's render folder, takes progress and the Blender child's process id back on the main
// thread, ends in a result or a message, and afterwards opens the picture, opens the scene in Blender
// or hands the GLB over as the document's link. `geaendert` follows every change of the model.
#pragma once

#include "KelvoCAD/blender/CADBlenderSzenenBau.hpp"
#include "KelvoCADAppLib/exchange/CADBlenderRenderSheetModell.hpp"
#include "KelvoCADAppLib/window/CADDesktopOeffner.hpp"

#include <QObject>
#include <QString>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace kelvo::app {

class CADBlenderRenderSteuerung : public QObject {
    Q_OBJECT
public:
    using RenderNaht = std::function<cad::CADBlenderSzenenBau::Ergebnis(
        const cad::CADDocument& dokument, const std::filesystem::path& ordner,
        const cad::CADBlenderRenderOptionen& optionen, const cad::CADBlenderAbbruch* abbruch,
        const cad::CADBlenderSzenenBau::Fortschritt& fortschritt,
        const cad::CADBlenderSzenenBau::Prozess& prozess)>;
    // What leaves the program: the render itself (called on the worker thread), opening a file with
    // the desktop's default application (why not, when it did not), starting a program with
    // arguments, and the warning over the sheet when a file did not open.
    struct Aktionen {
        RenderNaht renderNaht;
        std::function<std::optional<CADOeffnerFehlschlag>(const std::filesystem::path&)> oeffnen;
        std::function<void(const std::vector<std::string>& befehl)> inBlenderStarten;
        std::function<void(QWidget* eltern, const QString& nachricht, const QString& info)> warnung;
        // The engine chosen in the options; the desktop's opener; a detached child, a failed start
        // ignored; a message box.
        static Aktionen standard();
    };

    // The picture of a preview run.
    static constexpr int vorschauBreite = 320;
    static constexpr int vorschauHoehe = 240;

    explicit CADBlenderRenderSteuerung(CADBlenderRenderSheetModell modell,
                                       Aktionen aktionen = Aktionen::standard(), QObject* parent = nullptr);

    const CADBlenderRenderSheetModell& modell() const { return m_; }
    bool kannUebergeben() const { return m_.qvcad.has_value(); }

    // The pickers; a change reaches only later runs.
    void setzePreset(cad::CADBlenderRenderOptionen::Preset preset);
    void setzeEngine(cad::CADRenderEngineArt engine);
    void setzeKamera(cad::CADBlenderRenderOptionen::Kamera kamera);

    // Nothing while a run is under way; an unsaved document or a missing Blender only leave a message.
    void starten(bool vorschau);
    // Asks the running render to stop; nothing without one.
    void abbrechen();
    void pngOeffnen();
    // In the Blender found now; without one the desktop's default application opens the scene.
    void inBlenderOeffnen();
    // Replaces the document's earlier hand-over for the target application by a link to the GLB.
    void anPublishDesignUebergeben();

signals:
    void geaendert();

private:
    struct Lauf;
    void abschliessen(int nummer, const Lauf& lauf);
    // Opens the file; a failure is told in a warning over the sheet.
    void oeffne(const std::filesystem::path& datei);

    CADBlenderRenderSheetModell m_;
    Aktionen aktionen_;
    int laufNummer_ = 0;
};

} // namespace kelvo::app
