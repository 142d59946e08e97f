// The options each command accepts, read from the syntax of its usage entries, so the help text and
// the check of the arguments can never disagree.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::cli {

struct Befehlsoptionen {
    struct Option {
        std::string name; // without the dashes
        // How the syntax shows the value ("mm", "x,y", "<uuid>"); empty for a switch.
        std::string platzhalter;
        bool wertOptional = false; // "[--turntable [n]]": a value may follow
        bool mehrfach = false;     // "[--foto <uuid>]…" or named twice in one syntax
        // Outside every bracket and parenthesis in each form of the command: the command cannot run
        // without it.
        bool pflicht = false;
        // The command refuses the option without its value in its own words, so a last word without
        // value is left to it; one followed by another option is still refused here.
        bool ohneWertImBefehl = false;
        bool mitWert() const { return !platzhalter.empty(); }
    };
    // In the order of their first mention.
    std::vector<Option> optionen;
    bool stellung = false; // takes one positional argument (document, source or folder)
    int formen = 0;        // usage entries joined by vereinigeForm

    const Option* option(std::string_view name) const;
    // Adds what one syntax text states; an option named twice within it is repeatable.
    void ergaenze(std::string_view syntax);
    void vereinige(const Befehlsoptionen& andere);
    // Joins a second form of the same command: an option is required only when every form requires it.
    void vereinigeForm(const Befehlsoptionen& form);
    // Marks the option whose missing value the command itself refuses; false when it has no such option.
    bool ohneWertImBefehl(std::string_view name);

    // The refusal text for the first argument of `rest` that does not fit: an unknown option, an option
    // given twice that is not repeatable, an option without its value, a value after a switch, a value
    // that is not UTF-8 (paths excepted), or a positional argument too many. Nothing when all fit.
    // An option marked `ohneWertImBefehl` may stand last without its value.
    std::optional<std::string> fehler(std::string_view befehl, std::span<const std::string> rest) const;

    // Per command word, from the usage lines: an entry begins with two spaces and the word; its syntax
    // runs to the description column and, when the first line holds no description, over the following
    // lines that begin with "[", "(", "|" or "--".
    static std::map<std::string, Befehlsoptionen, std::less<>>
    ausNutzung(std::span<const std::string_view> zeilen);
};

} // namespace kelvo::cli
