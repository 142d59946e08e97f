/*
 * Describes the dock panels of a document window and sets the buttons their frames show. panels()
 * returns a list of descriptions, each with a lambda that creates the panel's widgets when it is
 * called, so building the list creates no view. The lambdas of framed panels look up their buttons
 * with rahmenAktionen() under the panel's id and pass them with the view to a CADDockPanelInhalt.
 * The lambdas hold plain pointers to the controller and the app state and use them long after
 * panels() has returned.
 */
#include "KelvoCADAppLib/docks/CADDockPanels.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/docks/AnsichtenSektionView.hpp"
#include "KelvoCADAppLib/docks/BaustellenSektion.hpp"
#include "KelvoCADAppLib/docks/CADDockPanelInhalt.hpp"
#include "KelvoCADAppLib/docks/CADEbenenSektion.hpp"
#include "KelvoCADAppLib/docks/CADRaumbuchKurzlistePanel.hpp"
#include "KelvoCADAppLib/docks/CADUnterlagePanel.hpp"
#include "KelvoCADAppLib/docks/GelaendeSektion.hpp"
#include "KelvoCADAppLib/docks/GeschossManagerView.hpp"
#include "KelvoCADAppLib/inspectors/InspektorView.hpp"
#include "KelvoCADAppLib/library/SymbolKatalogPanel.hpp"
#include "KelvoCADAppLib/state/CADAppState.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"

#include <QVBoxLayout>
#include <QWidget>

#include <utility>

namespace kelvo::app::CADDock {

namespace {

// A framed panel: the dock panels' one frame, with a glyph button per set action above the content.
QWidget* gerahmt(QWidget* inhalt, const RahmenAktionen& aktionen) {
    // The frame asks for its content with a text. These panels have nothing to search, so the text
    // is ignored and the same widget comes back on every call.
    return new CADDockPanelInhalt(false, aktionen.hinzufuegen, aktionen.bearbeiten, aktionen.loeschen,
                                  [inhalt](const QString&) { return inhalt; });
}

// The library panel asks for 300 high whatever its catalogue holds; it is kept within 220 to 360.
class BibliothekRahmen final : public CADDockPanelInhalt {
public:
    // Built like gerahmt(), but as a class of its own because sizeHint() has to be overridden.
    BibliothekRahmen(QWidget* inhalt, const RahmenAktionen& aktionen)
        : CADDockPanelInhalt(false, aktionen.hinzufuegen, aktionen.bearbeiten, aktionen.loeschen,
                             [inhalt](const QString&) { return inhalt; }) {}
    // Just the height is replaced; the width is still the one the frame works out.
    QSize sizeHint() const override { return {CADDockPanelInhalt::sizeHint().width(), 300}; }
};

// The id and the title key are separate because they can differ: "cad.panel.ansichten" takes its
// title from "cad.ansichten.titel".
ui::KelvoDockPanel panel(std::string id, std::string_view titelSchluessel, ui::KelvoDockSeite seite,
                         bool offen, ui::PanelInhalt inhalt) {
    ui::KelvoDockPanel p(std::move(id), werkzeugText(titelSchluessel), seite, offen, std::move(inhalt));
    // The text above is fixed in the language of this moment; the key is kept beside it so the
    // title can be looked up again.
    p.titelSchluessel = titelSchluessel;
    return p;
}

} // namespace

void geschossAnlegen(cad::CADWerkzeugController& controller) {
    // The number follows the storey count, not the names in use: with three storeys the new one
    // gets number 4.
    const auto nummer = static_cast<int>(controller.dokument().geschosse.size()) + 1;
    controller.geschossAnlegen(werkzeugText("cad.geschoss.standardName", nummer).toStdString(), std::nullopt);
}

RahmenAktionen rahmenAktionen(const std::string& panelID, cad::CADWerkzeugController& controller,
                              CADAppState* ablage) {
    RahmenAktionen a;
    // An id without a branch here gets no buttons, as with the views, library and underlay panels.
    // The room book's edit button also needs the app state; without it the button is left out.
    if (panelID == "cad.panel.geschosse") {
        // The capture refers to the controller itself, not to this function's parameter, so the
        // stored action still works after the return.
        a.hinzufuegen = [&controller] { geschossAnlegen(controller); };
    } else if (panelID == "cad.panel.raumbuch" && ablage != nullptr) {
        a.bearbeiten = [ablage] { ablage->setzeZeigen(CADAppState::Blatt::raumbuch, true); };
    }
    return a;
}

std::vector<ui::KelvoDockPanel> panels(cad::CADWerkzeugController& controller, KatalogSymbol katalogSymbolId,
                                       CADAppState* ablage) {
    using ui::KelvoDockSeite;
    auto* c = &controller;
    std::vector<ui::KelvoDockPanel> liste;
    liste.reserve(9);
    liste.push_back(
        panel("cad.panel.geschosse", "cad.panel.geschosse", KelvoDockSeite::links, true, [c, ablage] {
            return gerahmt(new GeschossManagerView(*c), rahmenAktionen("cad.panel.geschosse", *c, ablage));
        }));
    liste.push_back(
        panel("cad.panel.ansichten", "cad.ansichten.titel", KelvoDockSeite::links, false, [c, ablage] {
            // The saved views sit 6 px in from the frame's sides.
            auto* spalte = new QWidget;
            auto* stapel = new QVBoxLayout(spalte);
            stapel->setContentsMargins(6, 0, 6, 0);
            stapel->setSpacing(4);
            stapel->addWidget(new AnsichtenSektionView(*c));
            return gerahmt(spalte, rahmenAktionen("cad.panel.ansichten", *c, ablage));
        }));
    // The section brings its own frame with search, add and delete when told it sits in a dock, so
    // it does not go through gerahmt().
    liste.push_back(panel("cad.panel.ebenen", "cad.panel.ebenen", KelvoDockSeite::links, true,
                          [c] { return new CADEbenenSektion(*c, true); }));
    // The shared pointer is captured by value: the lambda keeps the chosen symbol alive and hands
    // the panel the same string the window holds.
    liste.push_back(panel("cad.panel.bibliothek", "cad.panel.bibliothek", KelvoDockSeite::links, true,
                          [c, ablage, katalogSymbolId] {
                              auto* w =
                                  new BibliothekRahmen(new SymbolKatalogPanel(*c, katalogSymbolId),
                                                       rahmenAktionen("cad.panel.bibliothek", *c, ablage));
                              w->setMinimumHeight(220);
                              w->setMaximumHeight(360);
                              return w;
                          }));
    liste.push_back(
        panel("cad.panel.raumbuch", "cad.panel.raumbuch", KelvoDockSeite::links, true, [c, ablage] {
            return gerahmt(new CADRaumbuchKurzlistePanel(*c),
                           rahmenAktionen("cad.panel.raumbuch", *c, ablage));
        }));
    liste.push_back(
        panel("cad.panel.unterlage", "cad.panel.unterlage", KelvoDockSeite::links, true, [c, ablage] {
            return gerahmt(new CADUnterlagePanel(*c, ablage),
                           rahmenAktionen("cad.panel.unterlage", *c, ablage));
        }));
    liste.push_back(panel("cad.panel.inspektor", "cad.inspektor.titel", KelvoDockSeite::rechts, true,
                          [c] { return new InspektorView(*c, nullptr, true); }));
    liste.push_back(panel("cad.panel.baustellen", "ux29.cad.baustelle.titel", KelvoDockSeite::rechts, true,
                          [c] { return new BaustellenSektion(*c); }));
    liste.push_back(panel("cad.panel.gelaende", "ux29.cad.gelaende.titel", KelvoDockSeite::rechts, true,
                          [c] { return new GelaendeSektion(*c); }));
    return liste;
}

} // namespace kelvo::app::CADDock
