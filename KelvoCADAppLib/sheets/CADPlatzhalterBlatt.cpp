/*
 * Builds a sheet from a translated title, a wrapped notice and a closing control, and stores the
 * title key and the opening value unchanged for its getters.
 */
#include "KelvoCADAppLib/sheets/CADPlatzhalterBlatt.hpp"

#include "KelvoUI/qt/controls/KelvoSheetCancel.hpp"
#include "KelvoCADAppLib/inspectors/InspektorTexte.hpp"

#include <QLabel>

namespace kelvo::app {

CADPlatzhalterBlatt::CADPlatzhalterBlatt(const std::string& titelSchluessel, std::any gegeben,
                                         QWidget* fenster)
    : ui::KelvoSheet(inspektorText(titelSchluessel), std::nullopt, std::nullopt, Breite::mittel, fenster)
    , titelSchluessel_(titelSchluessel)
    , gegeben_(std::move(gegeben)) {
    // The object name is the untranslated key, so it doesn't vary with the language.
    setObjectName(QString::fromStdString(titelSchluessel));
    auto* hinweis = new QLabel(inspektorText("cad.blatt.platzhalter"));
    hinweis->setWordWrap(true);
    addInhalt(hinweis);
    addAktion(new ui::KelvoSheetCancel(inspektorText("cad.blatt.schliessen")));
}

} // namespace kelvo::app
