// The typed measure beside the pointer: when it shows, where it sits, what it reads out, and what a
// committed, cancelled or forwarded entry does. The text lives in the controller's `eingabe`, so it
// survives the field disappearing; anchors and the error live in the canvas state. Main thread only.
#pragma once

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/canvas/ZeichenGesten.hpp"
#include "KelvoCADAppLib/canvas/ZeichenTransform.hpp"
#include "KelvoCADAppLib/canvas/ZeichenZustand.hpp"

#include <QString>

#include <optional>
#include <string>

namespace kelvo::app {

class ZeichenMassFeld {
public:
    ZeichenMassFeld(cad::CADWerkzeugController& controller, ZeichenZustand& zustand, ZeichenGesten& gesten);

    // Shown while a stroke, handle drag or edit preview runs, and no handle value entry is open.
    bool aktiv() const;
    // The field's centre in view points for a canvas `breite` points wide: 16 right of and 24 above the
    // reference point, kept inside the canvas horizontally and 24 points from the top.
    cad::CADPoint position(const ZeichenTransform& t, double breite) const;
    bool istWinkel() const;
    std::string titelSchluessel() const;
    static std::string einheitText(cad::CADVorlagenWerte::Einheiten einheit);
    std::optional<std::string> liveAnzeige() const;
    // Unit vector from the anchor to the last pointer position; +x without one or on the anchor.
    cad::CADPoint richtungVonAnkerZumCursor(const cad::CADPoint& anker) const;

    // Applies the typed text; a parse error stays in the state with text and anchors untouched.
    void commit();
    // Ends the stroke, preview or handle drag and forgets the text.
    void abbrechen();
    // The Escape key: true when consumed (first the running interaction, then the tool).
    bool esc();
    // Whether esc() would consume the key; changes nothing.
    bool escNimmt() const;

    enum class Taste { bestaetigen, zurueck, andere };
    // A key for the field while another widget than a text input holds the keyboard (the caller checks
    // that and the modifiers); true when the field took it.
    bool weiterleiten(Taste taste, const QString& zeichen);
    // Whether a typed character belongs into a measure: numeric, or one of the operators and unit letters.
    static bool nimmtZeichen(const QString& zeichen);

    // A change of the text by the user: the error of the last commit goes.
    void textGeaendert(const std::string& text);

private:
    cad::CADMassErgebnis parse(bool alsWinkel) const;

    cad::CADWerkzeugController& c_;
    ZeichenZustand& z_;
    ZeichenGesten& gesten_;
};

} // namespace kelvo::app
