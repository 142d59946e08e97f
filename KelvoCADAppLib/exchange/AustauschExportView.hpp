// The sheet that writes the open model into one exchange format. The only choice is the format; each
// opening starts at DXF 2000. The Blender formats look for Blender after the save panel and convert on
// a worker thread; the sheet closes only when a file was written.
#pragma once

#include "KelvoCADAppLib/exchange/AustauschExport.hpp"
#include "KelvoCADAppLib/exchange/AustauschPanels.hpp"
#include "KelvoUI/qt/controls/KelvoSheet.hpp"

#include <exception>
#include <filesystem>
#include <functional>

class QComboBox;

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app {

class AustauschExportView : public ui::KelvoSheet {
    Q_OBJECT
public:
    // Called once per export: null after success, else the error (the converter's
    // blenderNichtGefunden when Blender is missing).
    using Abschluss = std::function<void(std::exception_ptr fehler)>;

    AustauschExportView(cad::CADWerkzeugController& controller, AustauschPanels panels, QWidget* fenster);

    AustauschExportFormat format() const;
    void setzeFormat(AustauschExportFormat format);
    QComboBox* formatWahl() const { return formatWahl_; }

    // The export button: the save panel, then exportiere.
    void exportieren();
    // Writes a copy of the document as it is now; the Blender formats finish later, on the main thread.
    void exportiere(AustauschExportFormat format, const std::filesystem::path& ziel,
                    Abschluss abschluss = {});

private:
    void fertig(AustauschExportFormat format, std::exception_ptr fehler, const Abschluss& abschluss);

    cad::CADWerkzeugController& controller_;
    AustauschPanels panels_;
    QComboBox* formatWahl_;
};

} // namespace kelvo::app
