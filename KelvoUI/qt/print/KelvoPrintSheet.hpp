// The print dialog of the suite's programs: a live preview of the content on the chosen paper with
// page and zoom controls under it, the settings form beside it. Confirming hands the chosen settings
// to the host's handler and closes; printing is the host's reaction. Cancelling discards them.
#pragma once

#include <functional>
#include <memory>

#include "KelvoUI/qt/controls/KelvoSheet.hpp"
#include "KelvoUI/qt/print/KelvoPrintJob.hpp"

namespace kelvo::ui {

class KelvoPrintable;
class KelvoSheetCancel;
class KelvoSheetConfirm;
class PrintPreviewToolbar;
class PrintPreviewView;
class PrintSettingsView;

class KelvoPrintSheet : public KelvoSheet {
    Q_OBJECT
public:
    using OnPrint = std::function<void(const KelvoPrintSettings& settings)>;

    KelvoPrintSheet(std::shared_ptr<KelvoPrintable> printable, const KelvoPrintSettings& settings,
                    OnPrint onPrint, QWidget* fenster = nullptr);

    const KelvoPrintJob& job() const { return job_; }

    PrintPreviewView* vorschau() const { return vorschau_; }
    PrintPreviewToolbar* leiste() const { return leiste_; }
    PrintSettingsView* formular() const { return formular_; }
    KelvoSheetCancel* abbrechen() const { return abbrechen_; }
    KelvoSheetConfirm* bestaetigen() const { return bestaetigen_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setzeJob(const KelvoPrintJob& job);
    void drucken();

    std::shared_ptr<KelvoPrintable> printable_;
    OnPrint onPrint_;
    KelvoPrintJob job_;
    PrintPreviewView* vorschau_;
    PrintPreviewToolbar* leiste_;
    PrintSettingsView* formular_;
    KelvoSheetCancel* abbrechen_;
    KelvoSheetConfirm* bestaetigen_;
};

} // namespace kelvo::ui
