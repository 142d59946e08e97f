// One open document of a window (a tab): its editing holder, the file it came from or went to, and the
// underlay images written with it. Shared by two windows while it moves into a window of its own.
#pragma once

#include "KelvoCAD/controller/CADAppAblage.hpp"
#include "KelvoInteropKit/container/KelvoContainer.hpp"
#include "KelvoPlatform/AtomicFile.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::app {

// A document title as the user reads it: the model's default title (German data) and an empty one
// read as the interface's untitled name.
std::string cadAnzeigeTitel(const std::string& titel);

class CADDokumentSitzung {
public:
    // A new random id, no file, and a holder whose loss question lets changes go until the window
    // wires it.
    explicit CADDokumentSitzung(int undoGrenze);
    CADDokumentSitzung(const CADDokumentSitzung&) = delete;
    CADDokumentSitzung& operator=(const CADDokumentSitzung&) = delete;

    const UUID id;
    cad::CADAppAblage& ablage() { return *ablage_; }
    const cad::CADAppAblage& ablage() const { return *ablage_; }

    // The file's container as last read or written; set together with dokumentURL.
    std::optional<interop::KelvoContainer> container;
    std::optional<std::filesystem::path> dokumentURL;
    // The file dokumentURL named when it was read or written, fixed then (set and reset with it): a
    // save writes that file, never the one a link was moved to meanwhile.
    std::optional<platform::AtomicFile::Pinned> dokumentZiel;
    // Underlay id → image bytes, written as assets on save.
    std::map<UUID, interop::Bytes> unterlagenBilder;
    std::vector<reactive::Subscription> beobachter;

    bool geaendert() const { return ablage_->geaendert(); }
    // No changes, no file and no undo history: may receive the next document.
    bool istUnberuehrt() const;
    // What the tab calls the document: the file's name, else its title (cadAnzeigeTitel).
    std::string anzeigeTitel() const;

private:
    std::unique_ptr<cad::CADAppAblage> ablage_;
};

} // namespace kelvo::app
