// The searchable list behind a command palette: commands in the host's order, lookup and execution by
// id, and a ranked search that ignores case, accents and white space. Two builders make the standard
// panel commands and menu commands from a host's table of action slots.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "KelvoUI/qt/palettes/KelvoAktionsObjekt.hpp"
#include "KelvoUI/qt/palettes/KelvoBefehl.hpp"
#include "KelvoUI/qt/palettes/KelvoMenuebefehl.hpp"

namespace kelvo::ui {

class KelvoPanelState;
struct Keymap;

// Main thread only. Holds no mutable state: every search folds every title anew and asks every
// availability test once.
class KelvoBefehlsKatalog {
public:
    explicit KelvoBefehlsKatalog(std::vector<KelvoBefehl> befehle)
        : befehle_(std::move(befehle)) {}

    const std::vector<KelvoBefehl>& befehle() const { return befehle_; }

    int anzahl(KelvoBefehlKategorie kategorie) const;
    // The first command with exactly this id; null when none has it.
    const KelvoBefehl* befehl(std::string_view id) const;
    // Runs the first command with the id when it answers available; returns that answer (false for an
    // unknown id).
    bool ausfuehren(std::string_view id) const;

    // Hits ranked: title begins with the query, contains it, holds its characters in order, then a
    // keyword holds them in order; unavailable hits after all available ones; ties in catalogue order.
    std::vector<KelvoBefehl> suche(std::string_view anfrage) const;

    // Whether the characters (grapheme clusters) of `anfrage` occur in `text` in order, greedily from
    // the left. Does no folding: callers pass folded texts.
    static bool passt(std::string_view anfrage, std::string_view text);
    // The search's folding: canonical decomposition, full case folding ("ß" gives "ss"), combining
    // marks and every white-space character removed, recomposed; no locale.
    static std::string normalisiere(std::string_view text);

    // Sidebar, inspector, measurement palette, tool palette and the workspace reset, over `state` as it
    // is when a command is asked or run. Shortcut texts come from `keymap` only.
    static std::vector<KelvoBefehl> panelBefehle(KelvoPanelState& state, const Keymap* keymap);

    // One command per row, "menue." + name; available while the slot holds an action, which is read
    // when asked or run. The commands hold the actions object.
    template <typename Actions>
    static std::vector<KelvoBefehl> menueBefehle(const std::vector<KelvoMenuebefehl<Actions>>& tabelle,
                                                 std::shared_ptr<Actions> actions) {
        std::vector<KelvoBefehl> ergebnis;
        ergebnis.reserve(tabelle.size());
        for (const auto& zeile : tabelle) {
            const auto slot = zeile.aktion;
            ergebnis.emplace_back(
                "menue." + zeile.name, zeile.titelSchluessel, std::nullopt, zeile.kuerzel,
                KelvoBefehlKategorie::menue, std::string(),
                [actions, slot] { return slot && static_cast<bool>((*actions).*slot); },
                [actions, slot] {
                    if (!slot) return;
                    // A copy: the action may replace its own slot while it runs.
                    const std::function<void()> aktion = (*actions).*slot;
                    if (aktion) aktion();
                });
        }
        return ergebnis;
    }

    // The names of the object's action slots: plain members holding an optional callable, and
    // published ones (declared with a leading "_", reported without it).
    static std::set<std::string> menueaktionsnamen(const KelvoAktionsObjekt& objekt);
    static std::set<std::string> ungedeckteMenueaktionen(const KelvoAktionsObjekt& objekt,
                                                         const std::set<std::string>& tabelle,
                                                         const std::set<std::string>& parametrisch);

private:
    std::vector<KelvoBefehl> befehle_;
};

} // namespace kelvo::ui
