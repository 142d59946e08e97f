// The typed identity of a window: its kind, an optional argument (a document's path) and the UUID of
// this one window. Equal and hashed by `kennung` alone.
#pragma once

#include "KelvoPlatform/UUID.hpp"

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace kelvo::ui {

// Made from its four fields in order; none has a default.
struct KelvoFensterAnsicht {
    KelvoFensterAnsicht(std::string art, std::optional<std::string> parameter, kelvo::UUID kennung,
                        std::optional<bool> loest)
        : art(std::move(art))
        , parameter(std::move(parameter))
        , kennung(kennung)
        , loest(loest) {}

    std::string art;
    std::optional<std::string> parameter;
    kelvo::UUID kennung;
    // Only true or absent: the window takes over a document session from another window.
    std::optional<bool> loest;

    // "haupt", 00000000-0000-0000-0000-000000000001.
    static const KelvoFensterAnsicht& haupt();
    bool istHaupt() const;

    // "KelvoCAD — Haus.qvcad"; the application name alone where the part equals it.
    std::string fensterTitel(const std::string& appName) const;

    // Field by field except `loest`: the tracker's test whether the window must report anew.
    bool gleicheFelder(const KelvoFensterAnsicht& o) const {
        return art == o.art && parameter == o.parameter && kennung == o.kennung;
    }

    bool operator==(const KelvoFensterAnsicht& o) const { return kennung == o.kennung; }
};

// The optional title hook consulted by fensterTitel; unset in this program.
using KelvoTitelGeber = std::function<std::optional<std::string>(const KelvoFensterAnsicht&)>;
KelvoTitelGeber& kelvoTitelGeber();

} // namespace kelvo::ui

template <> struct std::hash<kelvo::ui::KelvoFensterAnsicht> {
    size_t operator()(const kelvo::ui::KelvoFensterAnsicht& a) const noexcept {
        return std::hash<kelvo::UUID>{}(a.kennung);
    }
};
