// The file-open panel behind one replaceable presenter, so tests and scripted runs answer it without a
// dialog. By default a window-modal QFileDialog on the anchor's window.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace kelvo::ui::KelvoDateiImporter {

struct Anfrage {
    Anfrage(std::vector<std::string> endungen, bool mehrfach)
        : endungen(std::move(endungen))
        , mehrfach(mehrfach) {}

    // File name endings without the dot ("qvcad", "dxf"); empty allows every file.
    std::vector<std::string> endungen;
    bool mehrfach;
};

// The chosen files; none when the user cancelled.
using Ergebnis = std::optional<std::vector<std::filesystem::path>>;
using Fertig = std::function<void(const Ergebnis&)>;
using Anzeige = std::function<void(QWidget* anker, const Anfrage& anfrage, Fertig fertig)>;

// A null presenter restores the file dialog.
void setAnzeige(Anzeige anzeige);

// Returns at once; `fertig` is called once when the panel is answered.
void zeige(QWidget* anker, const Anfrage& anfrage, Fertig fertig);

} // namespace kelvo::ui::KelvoDateiImporter
