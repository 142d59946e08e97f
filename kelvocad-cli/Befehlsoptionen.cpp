// Reading a command's options out of the syntax of its usage entries.
#include "kelvocad-cli/Befehlsoptionen.hpp"

#include "KelvoPlatform/UnicodeText.hpp"

#include <algorithm>
#include <array>

namespace kelvo::cli {

namespace {

constexpr std::string_view auslassung = "…";
// "[--foto <uuid>]…": the bracketed option may stand again.
constexpr std::string_view wiederholbar = "]…";
constexpr std::size_t beschreibungsSpalte = 44;

bool namenszeichen(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

std::vector<std::string_view> woerter(std::string_view text) {
    std::vector<std::string_view> w;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ')
            ++i;
        if (i > start) w.push_back(text.substr(start, i - start));
    }
    return w;
}

// How many brackets and parentheses the text opens more than it closes.
int klammerBilanz(std::string_view t) {
    int bilanz = 0;
    for (char c : t) {
        if (c == '[' || c == '(') ++bilanz;
        if (c == ']' || c == ')') --bilanz;
    }
    return bilanz;
}

std::string_view ohneOeffnendeKlammern(std::string_view t) {
    while (!t.empty() && (t.front() == '[' || t.front() == '(' || t.front() == '|'))
        t.remove_prefix(1);
    return t;
}

// Closing brackets that belong to the surrounding syntax, not to the placeholder itself.
std::string ohneSchliessendeKlammern(std::string_view t) {
    std::string s(t);
    for (bool weiter = true; weiter && !s.empty();) {
        weiter = false;
        const auto auf = [&](char a) { return std::count(s.begin(), s.end(), a); };
        if (s.back() == ']' && auf('[') < auf(']')) {
            s.pop_back();
            weiter = true;
        } else if (s.back() == ')' && auf('(') < auf(')')) {
            s.pop_back();
            weiter = true;
        }
    }
    return s;
}

// Options whose value is a path: a file name may hold any bytes but "/" and NUL.
bool nimmtPfad(std::string_view name) {
    static constexpr std::array<std::string_view, 7> pfade{"ziel", "csv",     "pdf",           "bestand",
                                                           "bild", "eingabe", "blender-skript"};
    return std::find(pfade.begin(), pfade.end(), name) != pfade.end();
}

} // namespace

const Befehlsoptionen::Option* Befehlsoptionen::option(std::string_view name) const {
    for (const auto& o : optionen)
        if (o.name == name) return &o;
    return nullptr;
}

void Befehlsoptionen::ergaenze(std::string_view syntax) {
    const auto w = woerter(syntax);
    std::vector<std::string> genannt;
    // Brackets and parentheses open before each word.
    std::vector<int> tiefe(w.size() + 1, 0);
    for (std::size_t k = 0; k < w.size(); ++k)
        tiefe[k + 1] = tiefe[k] + klammerBilanz(w[k]);
    for (std::size_t k = 0; k < w.size(); ++k) {
        const std::string_view s = ohneOeffnendeKlammern(w[k]);
        if (s.starts_with("<")) {
            stellung = true;
            continue;
        }
        if (!s.starts_with("--")) continue;
        std::size_t ende = 2;
        while (ende < s.size() && namenszeichen(s[ende]))
            ++ende;
        Option neu;
        neu.name = std::string(s.substr(2, ende - 2));
        if (neu.name.empty()) continue;
        neu.pflicht = tiefe[k] == 0 && s.size() == w[k].size();
        const bool geschlossen = ende < s.size(); // "[--tor]", "--leeren)": a switch
        if (!geschlossen && k + 1 < w.size()) {
            const std::string_view n = w[k + 1];
            if (n.starts_with("[") && !ohneOeffnendeKlammern(n).starts_with("-")) {
                neu.platzhalter = ohneSchliessendeKlammern(n.substr(1));
                neu.wertOptional = true;
                ++k;
            } else if (!n.starts_with("--") && !n.starts_with("[") && !n.starts_with("(") &&
                       !n.starts_with("|")) {
                std::string_view p = n;
                if (p.ends_with(wiederholbar)) {
                    neu.mehrfach = true;
                    p.remove_suffix(auslassung.size());
                }
                neu.platzhalter = ohneSchliessendeKlammern(p);
                ++k;
            }
        } else if (geschlossen && s.substr(ende).ends_with(wiederholbar)) {
            neu.mehrfach = true;
        }
        if (std::find(genannt.begin(), genannt.end(), neu.name) != genannt.end()) neu.mehrfach = true;
        genannt.push_back(neu.name);
        Befehlsoptionen einzeln;
        einzeln.optionen.push_back(std::move(neu));
        vereinige(einzeln);
    }
}

void Befehlsoptionen::vereinige(const Befehlsoptionen& andere) {
    stellung = stellung || andere.stellung;
    for (const auto& o : andere.optionen) {
        auto it =
            std::find_if(optionen.begin(), optionen.end(), [&](const Option& x) { return x.name == o.name; });
        if (it == optionen.end()) {
            optionen.push_back(o);
            continue;
        }
        it->mehrfach = it->mehrfach || o.mehrfach;
        it->pflicht = it->pflicht || o.pflicht;
        if (it->platzhalter.empty()) {
            it->platzhalter = o.platzhalter;
            it->wertOptional = o.wertOptional;
        }
    }
}

void Befehlsoptionen::vereinigeForm(const Befehlsoptionen& form) {
    for (auto& o : optionen)
        if (!form.option(o.name)) o.pflicht = false;
    const bool erste = formen++ == 0;
    for (const auto& o : form.optionen) {
        const Option* vorher = option(o.name);
        const bool pflicht = o.pflicht && (erste || (vorher && vorher->pflicht));
        Befehlsoptionen einzeln;
        einzeln.optionen.push_back(o);
        vereinige(einzeln);
        for (auto& x : optionen)
            if (x.name == o.name) x.pflicht = pflicht;
    }
    stellung = stellung || form.stellung;
}

bool Befehlsoptionen::ohneWertImBefehl(std::string_view name) {
    for (auto& o : optionen)
        if (o.name == name && o.mitWert()) {
            o.ohneWertImBefehl = true;
            return true;
        }
    return false;
}

std::optional<std::string> Befehlsoptionen::fehler(std::string_view befehl,
                                                   std::span<const std::string> rest) const {
    const auto bekannt = [&] {
        std::string t;
        for (const auto& o : optionen)
            t += (t.empty() ? "--" : ", --") + o.name;
        return t.empty() ? std::string("keine") : t;
    };
    std::vector<std::string_view> gesehen;
    bool stellungGesehen = false;
    // Texts are stored and answered as UTF-8; bad bytes would be replaced silently on the way.
    const auto text = [&](const Option& o, const std::string& wert) -> std::optional<std::string> {
        if (nimmtPfad(o.name) || platform::UnicodeText::isValidUTF8(wert)) return std::nullopt;
        return "--" + o.name + " ist kein gültiger UTF-8-Text (ungültige Bytes werden nicht ersetzt)";
    };
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const std::string& t = rest[i];
        if (!t.starts_with("--")) {
            if (!stellung)
                return "Überzähliges Argument '" + t + "' — " + std::string(befehl) +
                       " nimmt keinen Pfad ohne Option";
            if (stellungGesehen)
                return "Überzähliges Argument '" + t + "' — " + std::string(befehl) + " nimmt nur einen Pfad";
            stellungGesehen = true;
            continue;
        }
        const Option* o = option(std::string_view(t).substr(2));
        if (!o)
            return "Unbekannte Option " + t + " für " + std::string(befehl) + " (bekannt: " + bekannt() + ")";
        if (!o->mehrfach && std::find(gesehen.begin(), gesehen.end(), o->name) != gesehen.end())
            return t + " steht mehrfach — jede Option höchstens einmal";
        gesehen.push_back(o->name);
        const bool folgt = i + 1 < rest.size();
        // A value that is itself an option of this command is a forgotten value, not a text.
        const bool folgtOption = folgt && rest[i + 1].starts_with("--") &&
                                 option(std::string_view(rest[i + 1]).substr(2)) != nullptr;
        if (o->wertOptional) {
            if (folgt && !rest[i + 1].starts_with("--")) {
                if (auto f = text(*o, rest[i + 1])) return f;
                ++i;
            }
        } else if (o->mitWert()) {
            if (!folgt && o->ohneWertImBefehl) continue;
            if (!folgt || folgtOption) return t + " braucht einen Wert (" + o->platzhalter + ")";
            if (auto f = text(*o, rest[i + 1])) return f;
            ++i;
        } else if (folgt && !rest[i + 1].starts_with("--")) {
            return t + " ist ein Schalter ohne Wert, war '" + rest[i + 1] + "'";
        }
    }
    return std::nullopt;
}

std::map<std::string, Befehlsoptionen, std::less<>>
Befehlsoptionen::ausNutzung(std::span<const std::string_view> zeilen) {
    std::map<std::string, Befehlsoptionen, std::less<>> tabelle;
    // An entry's syntax lines are read as one text, since a parenthesis may close a line later.
    std::string wort;
    std::string syntax;
    const auto abschliessen = [&] {
        if (wort.empty()) return;
        Befehlsoptionen form;
        form.ergaenze(syntax);
        tabelle[wort].vereinigeForm(form);
        wort.clear();
        syntax.clear();
    };
    bool syntaxLaeuft = false;
    for (const std::string_view zeile : zeilen) {
        if (zeile.size() > 2 && zeile.starts_with("  ") && zeile[2] != ' ') {
            abschliessen();
            std::string_view erste = zeile.substr(2);
            const bool mitBeschreibung =
                zeile.size() > beschreibungsSpalte && zeile[beschreibungsSpalte] != ' ' &&
                zeile[beschreibungsSpalte - 1] == ' ' && zeile[beschreibungsSpalte - 2] == ' ';
            if (mitBeschreibung) erste = zeile.substr(2, beschreibungsSpalte - 2);
            const std::size_t wortEnde = std::min(erste.find(' '), erste.size());
            wort = std::string(erste.substr(0, wortEnde));
            syntax = std::string(erste.substr(wortEnde));
            syntaxLaeuft = !mitBeschreibung;
            continue;
        }
        if (wort.empty() || !syntaxLaeuft) continue;
        std::string_view text = zeile;
        while (!text.empty() && text.front() == ' ')
            text.remove_prefix(1);
        if (text.starts_with("[") || text.starts_with("(") || text.starts_with("|") ||
            text.starts_with("--")) {
            syntax += ' ';
            syntax += text;
        } else {
            syntaxLaeuft = false;
        }
    }
    abschliessen();
    return tabelle;
}

} // namespace kelvo::cli
