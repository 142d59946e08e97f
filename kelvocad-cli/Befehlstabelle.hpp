// The command table: one row per command in the order of the usage text. The dispatch, the help and the
// check of the options all read it, so a command's word, handler and usage cannot drift apart.
#pragma once

#include "kelvocad-cli/Runner.hpp"

#include <array>
#include <span>
#include <string_view>

namespace kelvo::cli {

inline constexpr std::array<std::string_view, 3> hilfeWoerter{"hilfe", "--hilfe", "-h"};

struct Befehl {
    // Empty for the modify operations: one row for the group, whose words are the raw values of
    // CADVerformenArt.
    std::string_view wort;
    // Null for a creation command, which runs `kern` in Runner::anlegenMitDatei.
    Antwort (*ausfuehren)(Runner&) = nullptr;
    Runner::Kern kern = nullptr;
    // The usage entries, none to two (one per form; one for the modify group). Lines are joined by "\n".
    // A line that begins an entry (in the group one per operation) starts with two spaces, and a tab in
    // it is the gap to the description column; every other line is written without its indentation.
    std::array<std::string_view, 2> nutzung{};
    // Options whose missing value the command refuses in words of its own; written last without their
    // value they get that refusal rather than the general one. An option some other option can stand in
    // for (--bei or --umriss of a site, --wand of an opening that --dach makes a roof window) is not
    // listed: without its value it would pass unnoticed. In the modify group an operation takes only the
    // marks of options its own line names.
    std::array<std::string_view, 5> ohneWert{};
    // Options accepted although the help shows no entry for the command.
    std::string_view syntaxOhneHilfe{};
};

// Every row, in the usage text's order.
std::span<const Befehl> befehle();
// The row a command word runs: the word exactly (case and spaces count), a help word, a raw value of
// CADVerformenArt; null for any other word.
const Befehl* befehlFuer(std::string_view wort);

} // namespace kelvo::cli
