// Tool palette positions in the user defaults, per screen arrangement and palette kind, with the
// last stored position as the fallback for an arrangement met for the first time.
#pragma once

#include <functional>
#include <string>

#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoUI/qt/windows/KelvoWerkzeugleisteLage.hpp"

namespace kelvo::ui {

class KelvoWerkzeugleisteGedaechtnis {
public:
    static constexpr const char* zurueckgesetzt = "kelvo.werkzeugleiste.zurueckgesetzt";

    static platform::UserDefaults& defaults();
    static void setDefaults(platform::UserDefaults& store);

    static std::string schluessel(const std::string& signatur, const std::string& art);
    static std::string zuletztSchluessel();

    static void merke(const KelvoWerkzeugleisteLage& lage, const std::string& signatur,
                      const std::string& art);
    static KelvoWerkzeugleisteLage lage(const std::string& signatur, const std::string& art);
    // Removes this arrangement's kinds (not those of an arrangement "signatur.…") and the fallback,
    // then tells every observer.
    static void zuruecksetzen(const std::string& signatur);
    // The same on another store (the window set keeps its own).
    static void zuruecksetzen(const std::string& signatur, platform::UserDefaults& store);

    // Main thread only. The token removes the observer again.
    static int beobachteZuruecksetzen(std::function<void()> beobachter);
    static void entferneBeobachter(int token);
};

} // namespace kelvo::ui
