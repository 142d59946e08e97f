// The spine of the element inspectors. In the inspector dock panel it shows the selection: an empty
// state with the document's counts, the inspector of the one selected element's kind, or a summary
// of two or more. In the main window's column it shows the docked panels instead.
//
// A change of the selection list builds the content anew, so nothing typed into one element's
// inspector carries over to the next; every other change of the controller refreshes the values in
// place, so a field keeps its focus and typed text across commits. The dispatch itself never
// changes the document.
#pragma once

#include "KelvoCAD/model/CADAuswahl.hpp"
#include "KelvoCADAppLib/tools/CADKontextEintraege.hpp"
#include "KelvoReactiveKit/Published.hpp"

#include <QWidget>

#include <functional>
#include <vector>

class QMenu;
class QVBoxLayout;

namespace kelvo::cad {
class CADWerkzeugController;
}
namespace kelvo::ui {
class SidebarEmptyState;
}

namespace kelvo::app {

class CADControllerBruecke;

class InspektorView : public QWidget {
    Q_OBJECT
public:
    // The controller must outlive the view. `dockedPanels` (taken over) is shown only when `imDock` is
    // false; without it that column is empty.
    InspektorView(cad::CADWerkzeugController& controller, QWidget* dockedPanels, bool imDock,
                  QWidget* parent = nullptr);

    bool imDock() const { return imDock_; }
    // The selection content (null in the window's column); replaced when the selection list changes.
    QWidget* auswahlInhalt() const { return auswahlInhalt_; }
    // The two rows of the empty state while it is shown, else null.
    ui::SidebarEmptyState* leerHinweis() const { return leerHinweis_; }
    ui::SidebarEmptyState* leerZusammenfassung() const { return leerZusammenfassung_; }
    // The context target of the selection's last handle.
    CADKontextZiel kontextZiel() const;
    // The context menu the selection content opens (owned by the view, deleted when closed).
    QMenu* kontextmenue();

    // Brings the view up to the controller's state at once (it follows by itself one event-loop turn
    // after each change).
    void synchronisiere();

protected:
    void changeEvent(QEvent* event) override;

private:
    void baue();
    QWidget* einzelAuswahl();
    QWidget* leer();

    cad::CADWerkzeugController& controller_;
    bool imDock_;
    CADControllerBruecke* bruecke_ = nullptr;
    QVBoxLayout* stapel_ = nullptr;
    QWidget* auswahlInhalt_ = nullptr;
    ui::SidebarEmptyState* leerHinweis_ = nullptr;
    ui::SidebarEmptyState* leerZusammenfassung_ = nullptr;
    std::vector<cad::CADAuswahl> menge_;
    // Whether the single element was found when the content was built.
    bool gefunden_ = false;
    std::function<void()> auffrischen_;
    // The document or the user coordinate system changed since the last refresh: other published
    // values (the pointer position above all) leave the shown values as they are.
    bool veraltet_ = false;
    reactive::Subscription dokumentAbo_;
    reactive::Subscription ksAbo_;
};

} // namespace kelvo::app
