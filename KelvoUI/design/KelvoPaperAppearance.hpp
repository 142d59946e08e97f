// Drawing as on paper: code that draws for printing or for a preview picture runs under the light
// appearance, whatever theme the program shows. The appearance is per thread, so renderers on other
// threads keep their own; nested calls restore what was current before.
#pragma once

#include <optional>
#include <type_traits>
#include <utility>

#include "KelvoUI/design/AppearanceHost.hpp"
#include "KelvoUI/design/PlattformFarben.hpp"

namespace kelvo::ui {

class ThemeManager;

struct KelvoPaperAppearance {
    // The appearance drawing code on this thread should use: light inside draw and resolve, else the
    // theme manager's (light or dark theme).
    static AppearanceName zeichenErscheinung(const ThemeManager& themen);
    // As above with the process's shared theme manager.
    static AppearanceName zeichenErscheinung();
    // The system colours of zeichenErscheinung().
    static const PlattformFarben& farben();

    // Runs the body under the light appearance.
    template <typename Body> static void draw(Body&& body) {
        Umschaltung umschaltung;
        std::forward<Body>(body)();
    }
    // The body's result, computed under the light appearance.
    template <typename Body> static auto resolve(Body&& body) -> std::invoke_result_t<Body> {
        Umschaltung umschaltung;
        return std::forward<Body>(body)();
    }

private:
    // Sets the thread's appearance to light for its lifetime, also when the body throws.
    struct Umschaltung {
        Umschaltung();
        ~Umschaltung();
        Umschaltung(const Umschaltung&) = delete;
        Umschaltung& operator=(const Umschaltung&) = delete;
        std::optional<AppearanceName> vorher;
    };
};

} // namespace kelvo::ui
