// One command of a command-palette catalogue: identity, title, shortcut text, group, search words,
// an availability test and the action. A value; copies share the callables.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "KelvoUI/qt/palettes/KelvoBefehlKategorie.hpp"

namespace kelvo::ui {

struct KelvoBefehl {
    std::string id;
    // Localisation key of the title; the fixed title takes precedence.
    std::optional<std::string> titelSchluessel;
    std::optional<std::string> titelText;
    // Display text of the shortcut of the same action; shown, never searched.
    std::optional<std::string> kuerzel;
    KelvoBefehlKategorie kategorie;
    // Extra search words, separated by commas; taken literally, not localised.
    std::string stichwoerter;
    // Main thread only. Empty means always available.
    std::function<bool()> istVerfuegbar;
    std::function<void()> ausfuehren;

    // Throws KelvoBefehlError (ohneTitel) when neither a title key nor a fixed title is given.
    KelvoBefehl(std::string id, std::optional<std::string> titelSchluessel,
                std::optional<std::string> titelText, std::optional<std::string> kuerzel,
                KelvoBefehlKategorie kategorie, std::string stichwoerter, std::function<bool()> istVerfuegbar,
                std::function<void()> ausfuehren);

    // The fixed title, else the localised text of the key (the key itself without a translation).
    // Looked up on every read.
    std::string titel() const;
    bool verfuegbar() const { return istVerfuegbar ? istVerfuegbar() : true; }
    void fuehreAus() const {
        if (ausfuehren) ausfuehren();
    }
};

} // namespace kelvo::ui
