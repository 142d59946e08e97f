// Printing a printable on the system's printers (or into a PDF file chosen in the print dialog): the
// paper, orientation and scaling come from the settings, every page is centred on the whole sheet
// without margins. Main thread only; the dialog is modal.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include <QPageLayout>

#include "KelvoUI/qt/print/KelvoPrintSettings.hpp"

class QPainter;
class QPrinter;
class QWidget;

namespace kelvo::ui {

class KelvoPrintable;

struct KelvoPrintOperation {
    // The dialog that chooses the printer; tests replace it.
    struct Dienste {
        // Shows the dialog for a document of `seiten` pages; true when the user chose to print.
        std::function<bool(QPrinter& drucker, QWidget* eltern, int seiten)> druckDialog;
        // The system's print dialog.
        static Dienste standard();
    };

    // The table's whole-point paper in its portrait form with the orientation, margins 0.
    static QPageLayout papier(const KelvoPrintSettings& settings);

    // Prints the pages the settings select, the settings' copies preset in the dialog. True only when
    // the dialog was accepted and every page went to a painter that began and ended cleanly; false at
    // once, without a dialog, when no page is selected.
    // The system's dialog, over `eltern` when given.
    static bool run(const std::shared_ptr<KelvoPrintable>& printable, const KelvoPrintSettings& settings,
                    QWidget* eltern = nullptr);
    // The same with the caller's dialog (tests print to PDF).
    static bool run(const std::shared_ptr<KelvoPrintable>& printable, const KelvoPrintSettings& settings,
                    QWidget* eltern, const Dienste& dienste);

    // One content page on the paper of the settings: the painter's origin is the paper's top-left
    // corner in points. Fills the paper white and draws the page scaled and centred under the paper
    // appearance; a page of empty size stays blank.
    static void zeichneSeite(QPainter& maler, KelvoPrintable& printable, const KelvoPrintSettings& settings,
                             std::int64_t seite);

    // Runs `malen`, which paints every page on `drucker` and says whether its painter ended cleanly.
    // A printer that writes a PDF file paints into a file beside it, which replaces the file only when
    // complete, so a failed job leaves an earlier file as it was. False when `malen` is; throws
    // platform::AtomicFileError when the file could not be written or lacks its end (Qt's PDF writer
    // drops write errors, so a full disk shows only as a file without its end-of-file marker).
    static bool druckeVollstaendig(QPrinter& drucker, const std::function<bool()>& malen);
};

} // namespace kelvo::ui
