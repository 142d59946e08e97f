// Handing a file to the desktop's default application for its type, and the alert when nothing opened
// it: Qt's opener only writes its failure to standard error.
#pragma once

#include <QString>

#include <filesystem>
#include <optional>
#include <string>

class QWidget;

namespace kelvo::app {

// Why a file did not open: the opener asked for, and whether it is missing or refused.
struct CADOeffnerFehlschlag {
    std::string oeffner;
    bool fehlt = false;
};

namespace CADDesktopOeffner {

// The desktop's opener; none when it took the file.
std::optional<CADOeffnerFehlschlag> oeffne(const std::filesystem::path& datei);
// The alert's message (naming the file) and informative text (naming the opener).
QString nachricht(const std::filesystem::path& datei);
QString info(const std::filesystem::path& datei, const CADOeffnerFehlschlag& grund);
// A window-modal warning over `eltern` with one confirming button; deletes itself when closed.
void warne(QWidget* eltern, const QString& nachricht, const QString& info);

} // namespace CADDesktopOeffner

} // namespace kelvo::app
