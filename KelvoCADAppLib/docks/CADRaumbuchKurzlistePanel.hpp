// The short room list of the dock: every room of the document in document order with its name and,
// when it has one, its number. Read-only; it follows the controller.
// One list view paints the rows: a document with tens of thousands of rooms makes no widget per row.
#pragma once

#include "KelvoCAD/model/CADListe.hpp"
#include "KelvoCAD/model/Raum.hpp"

#include <QAbstractListModel>
#include <QWidget>

class QListView;
class QVBoxLayout;

namespace kelvo::cad {
class CADWerkzeugController;
}
namespace kelvo::ui {
class SidebarEmptyState;
} // namespace kelvo::ui

namespace kelvo::app {

class CADControllerBruecke;

// One row per room of the list it was last given: the name as display text, the number and the
// room's id in roles of their own, name and number together for assistive tools. Rows can be
// neither selected nor edited.
class CADRaumbuchKurzlisteModell : public QAbstractListModel {
    Q_OBJECT
public:
    enum Rolle { nummerRolle = Qt::UserRole, idRolle };

    using QAbstractListModel::QAbstractListModel;

    // Shares the list's storage; tells the view only what changed in it.
    void setzeRaeume(const cad::CADListe<cad::Raum>& raeume);
    const cad::CADListe<cad::Raum>& raeume() const { return raeume_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int rolle) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    cad::CADListe<cad::Raum> raeume_;
};

class CADRaumbuchKurzlistePanel : public QWidget {
    Q_OBJECT
public:
    // Between rows, and at either side.
    static constexpr int zeilenAbstand = 4;
    static constexpr int rand = 6;
    // Between the name and the number.
    static constexpr int nummerAbstand = 6;

    // The controller must outlive the panel.
    explicit CADRaumbuchKurzlistePanel(cad::CADWerkzeugController& controller, QWidget* parent = nullptr);

    // Reads the controller again (otherwise done on the next event-loop turn after a change).
    void aktualisiere();

    const CADRaumbuchKurzlisteModell& modell() const { return *modell_; }
    // Hidden while there is no room; as tall as its rows, so the dock's column scrolls it.
    QListView* liste() const { return liste_; }
    // Null while there are rooms.
    ui::SidebarEmptyState* leerHinweis() const { return leer_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void hoeheAnpassen();

    cad::CADWerkzeugController& controller_;
    CADControllerBruecke* bruecke_;
    QVBoxLayout* spalte_;
    CADRaumbuchKurzlisteModell* modell_;
    QListView* liste_;
    ui::SidebarEmptyState* leer_ = nullptr;
};

} // namespace kelvo::app
