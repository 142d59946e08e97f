// One screen as the window code sees it, and one remembered window frame; the entry's JSON form is
// also the one workspace presets keep frames in.
#pragma once

#include "KelvoFoundation/KelvoError.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoUI/qt/windows/KelvoFensterAnsicht.hpp"
#include "KelvoUI/qt/windows/KelvoRechteck.hpp"

#include <string>

namespace kelvo::ui {

class KelvoFensterGedaechtnisError : public KelvoError {
public:
    enum class Kind { invalidJSON, missingKey, invalidValue };
    KelvoFensterGedaechtnisError(Kind kind, const std::string& message, std::string context = {})
        : KelvoError("fensterGedaechtnis", kind, message, std::move(context))
        , kind(kind) {}
    Kind kind;
};

struct KelvoBildschirm {
    std::string id;
    KelvoRechteck sichtbar; // visible frame, global y-up points
    bool operator==(const KelvoBildschirm&) const = default;
};

// Made from its five fields in order; none has a default.
struct KelvoFensterEintrag {
    KelvoFensterEintrag(KelvoFensterAnsicht ansicht, std::string bildschirm, KelvoRechteck relativ,
                        KelvoRechteck absolut, bool vollbild)
        : ansicht(std::move(ansicht))
        , bildschirm(std::move(bildschirm))
        , relativ(relativ)
        , absolut(absolut)
        , vollbild(vollbild) {}

    KelvoFensterAnsicht ansicht;
    std::string bildschirm;
    KelvoRechteck relativ; // fractions of the screen's visible frame
    KelvoRechteck absolut; // global points
    bool vollbild;

    bool operator==(const KelvoFensterEintrag&) const = default;
};

namespace KelvoFensterJSON {

json::JSONValue ansicht(const KelvoFensterAnsicht& a);
json::JSONValue rahmen(const KelvoRechteck& r);
json::JSONValue eintrag(const KelvoFensterEintrag& e);

// Strict on the required keys; other keys are ignored. Throws KelvoFensterGedaechtnisError naming the
// member path.
KelvoFensterAnsicht ansichtAus(const json::JSONValue& v, const std::string& pfad);
KelvoRechteck rahmenAus(const json::JSONValue& v, const std::string& pfad);
KelvoFensterEintrag eintragAus(const json::JSONValue& v, const std::string& pfad);

} // namespace KelvoFensterJSON

} // namespace kelvo::ui
