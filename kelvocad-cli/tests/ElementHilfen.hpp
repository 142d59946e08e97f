// A document fixture for the element commands: successful runs, refusals that must leave the file's
// bytes as they were, and the answer fields the tests read.
#pragma once

#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "kelvocad-cli/tests/CLIHilfen.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvo::cli::test {

inline const json::JSONValue* antwortFeld(const Lauf& l, std::string_view name) {
    return l.antwort && l.antwort->asObject() ? l.antwort->asObject()->get(name) : nullptr;
}

inline std::string antwortText(const Lauf& l, std::string_view name) {
    const auto* f = antwortFeld(l, name);
    return f && f->asString() ? *f->asString() : std::string("<fehlt>");
}

inline int64_t zaehlung(const Lauf& l, std::string_view art) {
    const auto* z = antwortFeld(l, "zaehlung");
    if (!z || !z->asObject() || !z->asObject()->get(art)) return -1;
    return z->asObject()->get(art)->intValue().value_or(-1);
}

class ElementDokument : public ::testing::Test {
protected:
    TempOrdner ordner;
    std::string doc = ordner / "haus.qvcad";

    // Runs through the real program instead, for a case that needs a process of its own.
    bool eigenerProzess = false;

    void SetUp() override { erfolg({"neu", "--titel", "Haus", "--ziel", doc}); }

    Lauf programmLauf(const std::vector<std::string>& argumente) const {
        return eigenerProzess ? starteProzess(argumente) : starte(argumente);
    }

    Lauf erfolg(const std::vector<std::string>& argumente) {
        Lauf l = programmLauf(argumente);
        EXPECT_EQ(l.status, 0) << l.ausgabe << l.fehler;
        EXPECT_TRUE(l.ok()) << l.ausgabe;
        return l;
    }
    std::string neueId(const std::vector<std::string>& argumente) {
        return antwortText(erfolg(argumente), "id");
    }

    // A refusal: status 1, only befehl, meldung and ok, and the document's bytes untouched.
    Lauf abgelehnt(const std::vector<std::string>& argumente) {
        const std::string vorher = dateiInhalt(doc);
        Lauf l = programmLauf(argumente);
        EXPECT_EQ(l.status, 1) << l.ausgabe << l.fehler;
        EXPECT_FALSE(l.ok());
        if (l.antwort && l.antwort->asObject()) {
            EXPECT_EQ(l.antwort->asObject()->count(), 3u) << l.ausgabe;
        }
        EXPECT_EQ(dateiInhalt(doc), vorher) << l.ausgabe;
        return l;
    }

    cad::CADDocument geladen() const { return cad::CADDocumentStore::load(doc); }

    std::string wand(const std::string& von, const std::string& bis, std::vector<std::string> extra = {}) {
        std::vector<std::string> a{"wand-anlegen", doc, "--von", von, "--bis", bis};
        a.insert(a.end(), extra.begin(), extra.end());
        return neueId(a);
    }
    std::string dach(std::vector<std::string> extra = {"--von", "0,0", "--bis", "10000,8000"}) {
        std::vector<std::string> a{"dach-anlegen", doc};
        a.insert(a.end(), extra.begin(), extra.end());
        return neueId(a);
    }
};

} // namespace kelvo::cli::test
