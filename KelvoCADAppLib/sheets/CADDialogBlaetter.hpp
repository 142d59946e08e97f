// The dialogs of one window bound to the flags of its window state: a flag set true builds the
// sheet's content anew from the state (the active session's controller at that moment) and opens it
// window-modal; the sheet closing by any means writes the flag back, and a flag cleared elsewhere
// closes the sheet. Besides the sheets: the alert for the active controller's hints and the banner
// with the learning package's check result. Sheets wait while the window is hidden, and after it is
// shown until it is active (or a few seconds have passed without that).
#pragma once

#include "KelvoCAD/mesh/CADDruckAnalyse.hpp"
#include "KelvoCAD/model/CADKoerper.hpp"
#include "KelvoCADAppLib/exchange/CADBlenderRenderSheetModell.hpp"
#include "KelvoCADAppLib/sheets/LernpaketHinweisView.hpp"
#include "KelvoCADAppLib/state/CADAppState.hpp"
#include "KelvoReactiveKit/Published.hpp"

#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <array>
#include <functional>
#include <optional>

class QWidget;

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app {

class CADDialogBlaetter : public QObject {
    Q_OBJECT
public:
    using Blatt = CADAppState::Blatt;
    // Each makes the dialog of one sheet as a child of the window; the dialog closes itself when done.
    using FensterInhalt = std::function<QDialog*(CADAppState& ablage, QWidget* fenster)>;
    using ControllerInhalt =
        std::function<QDialog*(cad::CADWerkzeugController& controller, QWidget* fenster)>;
    using DruckExport = std::function<void(cad::CADDruckExportFormat, cad::CADDruckPreset)>;
    struct Inhalte {
        FensterInhalt assistent;
        FensterInhalt einstellungen;
        ControllerInhalt raumbuch;
        ControllerInhalt flaechenberechnung;
        ControllerInhalt dachDesigner;
        ControllerInhalt planExport;
        ControllerInhalt austauschExport;
        std::function<QDialog*(cad::CADWerkzeugController&, DruckExport, QWidget*)> druckAssistent;
        std::function<QDialog*(CADAppState&, const CADMassstabAnfrage&, QWidget*)> massstab;
        std::function<QDialog*(CADBlenderRenderSheetModell, QWidget*)> blenderRender;

        // The assistant, the settings window, the room schedule, the area calculation, the roof
        // designer, the plan and exchange exports, the 3D-print assistant, the scale question and the
        // render sheet.
        static Inhalte standard();
    };

    CADDialogBlaetter(CADAppState& ablage, QWidget* fenster, Inhalte inhalte = Inhalte::standard());
    ~CADDialogBlaetter() override;

    // The open dialog of a sheet, if any.
    QDialog* blatt(Blatt blatt) const;
    QDialog* massstabBlatt() const { return massstab_; }
    QMessageBox* hinweisAlarm() const { return hinweis_; }
    LernpaketHinweisView* banner() const { return banner_; }

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override;

private:
    // Whether the window is shown and has been active since; asks for the activation otherwise. Not
    // while a modal window other than these sheets is up: the sheet waits until it has been answered.
    // Nor, for a short while after the window first shows, while its 3D pane still builds or draws
    // its first scene: a sheet opened then could not answer a key until that work is done.
    bool bereit();
    bool fremderDialogOffen() const;
    bool ersteSzeneAusstehend() const;
    void abgleichen();
    void blattAbgleichen(Blatt blatt);
    QDialog* baue(Blatt blatt);
    void oeffne(QPointer<QDialog>& platz, QDialog* dialog, std::function<void()> zurueck);
    void massstabAbgleichen();
    void beobachteHinweis();
    void zeigeHinweis(const std::string& text);
    void bannerAbgleichen();
    void bannerPlatzieren();

    QPointer<CADAppState> ablage_;
    QWidget* fenster_;
    Inhalte inhalte_;
    std::array<QPointer<QDialog>, CADAppState::blattAnzahl> blaetter_;
    QPointer<QDialog> massstab_;
    QPointer<QMessageBox> hinweis_;
    reactive::Subscription hinweisBeobachter_;
    QPointer<LernpaketHinweisView> banner_;
    QPointer<QWidget> bannerRahmen_;
    bool bereit_ = false;
    // Since the window first showed: for the wait on its first drawing.
    QElapsedTimer gezeigt_;
    QTimer frist_;
    // Looks again while another modal window is up.
    QTimer warten_;
};

} // namespace kelvo::app
