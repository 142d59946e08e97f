// The file panel the font picker imports through, behind a small interface so tests answer it.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

class QWidget;

namespace kelvo::assets {

struct FontImportAuswahl {
    enum class Ausgang { gewaehlt, abgebrochen, fehlgeschlagen };
    Ausgang ausgang = Ausgang::abgebrochen;
    std::vector<std::filesystem::path> dateien;
};

class FontImportPanel {
public:
    virtual ~FontImportPanel() = default;
    // Modal; several files may be chosen.
    virtual FontImportAuswahl waehle(QWidget* parent) = 0;

    // Qt's open panel, offering the font types shared-mime-info knows (TrueType, OpenType,
    // collections, Type 1, WOFF, WOFF2).
    static std::unique_ptr<FontImportPanel> standard();
};

} // namespace kelvo::assets
