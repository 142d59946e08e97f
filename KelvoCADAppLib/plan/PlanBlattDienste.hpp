// What the room schedule and area calculation sheets ask of the desktop: a save panel, a warning
// alert, starting a program and the default opener of a file. Tests replace any of them.
#pragma once

#include "KelvoCADAppLib/window/CADDesktopOeffner.hpp"

#include <QString>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace kelvo::app {

struct PlanBlattDienste {
    // The location chosen for `vorschlag`; with a non-empty `endung` (".csv") only that type is offered.
    // None when the user cancels.
    std::function<std::optional<std::filesystem::path>(QWidget* eltern, const std::string& vorschlag,
                                                       const std::string& endung)>
        sichernZiel;
    // A modal warning with its message and informative text and one confirming button.
    std::function<void(QWidget* eltern, const QString& nachricht, const QString& info)> warnung;
    // Starts the program with the arguments, detached; the reason when it did not start.
    std::function<std::optional<std::string>(const std::filesystem::path& programm,
                                             const std::vector<std::string>& argumente)>
        starte;
    // Hands the file to the desktop's default application for its type; why not, when none took it.
    std::function<std::optional<CADOeffnerFehlschlag>(const std::filesystem::path& datei)> standardOeffnen;

    // The desktop's file dialog and message box, QProcess and QDesktopServices.
    static PlanBlattDienste standard();
};

} // namespace kelvo::app
