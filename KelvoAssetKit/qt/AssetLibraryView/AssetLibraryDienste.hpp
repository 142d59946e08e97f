// What the asset library browser asks of the desktop: the file and folder choosers, the error alert and
// revealing a file. Behind one interface so tests answer them without a person.
#pragma once

#include "KelvoAssetKit/Asset.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <QString>

class QWidget;

namespace kelvo::assets {

// A chooser that could not be shown or reported a failure.
struct AssetWahlFehler {
    std::string domain;
    int64_t code = 0;
};

class AssetLibraryDienste {
public:
    using ImportAuswahl = std::variant<std::vector<std::filesystem::path>, AssetWahlFehler>;
    // Reveals files in the desktop's file manager.
    using Zeiger = std::function<void(const std::vector<std::filesystem::path>&)>;

    virtual ~AssetLibraryDienste() = default;

    // Modal chooser of any files, several allowed; none when cancelled.
    virtual std::optional<ImportAuswahl> importDateienWaehlen(QWidget* fenster) = 0;
    // Modal folder chooser that may create folders, its confirm button titled `bestaetigen`; none when
    // cancelled or nothing was chosen.
    virtual std::optional<std::filesystem::path> exportOrdnerWaehlen(QWidget* fenster,
                                                                     const QString& bestaetigen) = 0;
    // Modal alert with one cancel-role button.
    virtual void fehlerZeigen(QWidget* fenster, const QString& titel, const QString& text,
                              const QString& knopf) = 0;
    virtual void imDateimanagerZeigen(const std::filesystem::path& datei) = 0;

    // Qt's file dialogs and message box; reveals through `zeiger`, by default with the file selected by
    // the session's file manager (FileManager1 over D-Bus), where none answers by opening its folder.
    static std::shared_ptr<AssetLibraryDienste> standard(Zeiger zeiger = {});
};

} // namespace kelvo::assets
