// A window's owner of the Blender hand-overs: refreshes the rendered glTF files linked to a saved
// document (the logic is BlenderAblageLogik's) on a worker thread, one refresh after the other, and
// keeps the Blender hint once a refresh found no Blender.
#pragma once

#include "KelvoCAD/model/CADDocument.hpp"

#include <QObject>

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace kelvo::app {

class BlenderAblage : public QObject {
    Q_OBJECT
public:
    using Fertig = std::function<void(int erneuert)>;

    explicit BlenderAblage(QObject* parent = nullptr);

    // The hint's title after a refresh found no Blender; never cleared again.
    const std::optional<QString>& hinweis() const { return hinweis_; }

    // Renders the model in memory again for every due link of `qvcad`; `fertig` gets the number of
    // links whose file was rewritten (0 without Blender or when nothing was due), on the main thread.
    // A refresh asked for while one runs waits for it.
    void aktualisieren(cad::CADDocument dokument, const std::filesystem::path& qvcad, Fertig fertig);
    bool laeuft() const { return laeuft_; }

signals:
    void hinweisGeaendert();

private:
    struct Auftrag {
        cad::CADDocument dokument = cad::CADDocument::neu("Unbenannt");
        std::filesystem::path qvcad;
        Fertig fertig;
    };
    void naechster();

    std::optional<QString> hinweis_;
    std::deque<Auftrag> warteschlange_;
    bool laeuft_ = false;
};

} // namespace kelvo::app
