// Helpers for the DXF tests: group lists of written text, small documents, temporary folders.
#pragma once

#include "KelvoCAD/model/CADDocument.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace dxftest {

using Gruppen = std::vector<std::pair<int, std::string>>;

// DXF text alternates a line with the code and a line with the value. stoi accepts the leading
// spaces of a padded code and throws on text without a number; a last line without a partner is
// dropped.
inline Gruppen gruppen(const std::string& text) {
    Gruppen g;
    std::istringstream ein(text);
    std::string code, wert;
    while (std::getline(ein, code) && std::getline(ein, wert))
        g.emplace_back(std::stoi(code), wert);
    return g;
}

// The groups of every entity of the type in the ENTITIES section (head included).
inline std::vector<Gruppen> entitaeten(const std::string& text, const std::string& typ) {
    const Gruppen alle = gruppen(text);
    std::vector<Gruppen> out;
    bool drin = false;
    for (std::size_t i = 0; i < alle.size(); ++i) {
        if (alle[i].first == 2 && alle[i].second == "ENTITIES") drin = true;
        if (!drin || alle[i].first != 0 || alle[i].second != typ) continue;
        Gruppen e{alle[i]};
        // An entity reaches up to the next group with code 0, which starts the following one.
        for (std::size_t j = i + 1; j < alle.size() && alle[j].first != 0; ++j)
            e.push_back(alle[j]);
        out.push_back(std::move(e));
    }
    return out;
}

inline std::vector<std::string> werte(const Gruppen& g, int code) {
    std::vector<std::string> out;
    for (const auto& [c, w] : g)
        if (c == code) out.push_back(w);
    return out;
}

inline std::string wert(const Gruppen& g, int code) {
    for (const auto& [c, w] : g)
        if (c == code) return w;
    // A marker instead of an exception, so a comparison shows what is missing.
    return "<fehlt>";
}

struct TempOrdner : kelvo::testwerkzeuge::TempOrdner {
    TempOrdner()
        : kelvo::testwerkzeuge::TempOrdner("kelvo-dxf") {}
    std::string schreibe(const std::string& name, const std::string& inhalt) const {
        const auto p = path / name;
        // Binary mode keeps the line endings as given. The temporary stream closes at the end of
        // this statement, so the file is complete before its path is returned.
        std::ofstream(p, std::ios::binary) << inhalt;
        return p.string();
    }
};

// Output of a shell command and its exit status.
inline std::pair<int, std::string> ausfuehren(const std::string& befehl) {
    std::string aus;
    // In a pipe the added redirection applies to the last command only.
    FILE* f = popen((befehl + " 2>&1").c_str(), "r");
    if (!f) return {-1, ""};
    char puffer[4096];
    std::size_t n;
    while ((n = fread(puffer, 1, sizeof puffer, f)) > 0)
        aus.append(puffer, n);
    const int status = pclose(f);
    // A command ended by a signal has no exit status and is reported as -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, aus};
}

} // namespace dxftest
