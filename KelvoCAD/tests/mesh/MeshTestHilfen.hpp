// Shared checks for mesh tests: our own edge check and a binary STL that admesh judges.
#pragma once

#include "KelvoCAD/mesh/CADMesh.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace meshtest {

using kelvo::cad::CADMesh;

// Edges that are not matched by exactly one edge running the other way: open borders, edges shared
// by more than two triangles, and neighbours wound against each other. 0 for a closed, consistently
// wound solid. Points are identified on a 1e-6 mm grid.
inline int offeneKanten(const CADMesh& m) {
    using Punkt = std::tuple<long long, long long, long long>;
    auto punkt = [&](std::size_t i) {
        auto q = [](double v) { return std::llround(v * 1e6); };
        return Punkt{q(m.positionen[3 * i]), q(m.positionen[3 * i + 1]), q(m.positionen[3 * i + 2])};
    };
    std::map<std::pair<Punkt, Punkt>, int> kanten;
    for (std::size_t t = 0; 3 * t + 2 < m.eckenAnzahl(); ++t) {
        for (int k = 0; k < 3; ++k)
            kanten[{punkt(3 * t + k), punkt(3 * t + (k + 1) % 3)}] += 1;
    }
    int offen = 0;
    for (const auto& [kante, anzahl] : kanten) {
        const auto gegen = kanten.find({kante.second, kante.first});
        if (anzahl != 1 || gegen == kanten.end() || gegen->second != 1) ++offen;
    }
    return offen;
}

// Every normal has unit length and agrees with its triangle's winding.
inline bool normalenPassenZurWicklung(const CADMesh& m) {
    for (std::size_t t = 0; 3 * t + 2 < m.eckenAnzahl(); ++t) {
        const double* a = &m.positionen[9 * t];
        const double u[3] = {a[3] - a[0], a[4] - a[1], a[5] - a[2]};
        const double v[3] = {a[6] - a[0], a[7] - a[1], a[8] - a[2]};
        const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        const double l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        for (int k = 0; k < 3; ++k) {
            const double* g = &m.normalen[9 * t + 3 * k];
            if (std::abs(g[0] * g[0] + g[1] * g[1] + g[2] * g[2] - 1) > 1e-9) return false;
            if ((g[0] * n[0] + g[1] * n[1] + g[2] * n[2]) / l < 1 - 1e-6) return false;
        }
    }
    return true;
}

// Triangles wound against their own normal: seen from the side the normal points to, clockwise or
// without area.
inline int gegenDieNormale(const CADMesh& m) {
    int gegen = 0;
    for (std::size_t t = 0; 3 * t + 2 < m.eckenAnzahl(); ++t) {
        const double* a = &m.positionen[9 * t];
        const double u[3] = {a[3] - a[0], a[4] - a[1], a[5] - a[2]};
        const double v[3] = {a[6] - a[0], a[7] - a[1], a[8] - a[2]};
        const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        const double* g = &m.normalen[9 * t];
        if (!(g[0] * n[0] + g[1] * n[1] + g[2] * n[2] > 0)) ++gegen;
    }
    return gegen;
}

inline void schreibeSTL(const CADMesh& m, const std::filesystem::path& pfad) {
    std::ofstream aus(pfad, std::ios::binary);
    const std::string kopf(80, ' ');
    aus.write(kopf.data(), 80);
    const auto anzahl = static_cast<std::uint32_t>(m.dreiecksAnzahl());
    aus.write(reinterpret_cast<const char*>(&anzahl), 4);
    for (std::size_t t = 0; t < anzahl; ++t) {
        std::array<float, 12> w{};
        for (int k = 0; k < 3; ++k)
            w[k] = static_cast<float>(m.normalen[9 * t + k]);
        for (int k = 0; k < 9; ++k)
            w[3 + k] = static_cast<float>(m.positionen[9 * t + k]);
        aus.write(reinterpret_cast<const char*>(w.data()), sizeof(w));
        const std::uint16_t attr = 0;
        aus.write(reinterpret_cast<const char*>(&attr), 2);
    }
}

struct AdmeshBefund {
    bool gelesen = false;
    int offeneFacetten = -1; // facets with 1, 2 or 3 disconnected edges, as read
    int umgedreht = -1;      // facets reversed
    int rueckwaerts = -1;    // backwards edges
    int teile = -1;
    double volumen = 0;
};

// Runs admesh on the mesh written as STL. A machine without admesh fails the test: install-deps
// installs it.
inline AdmeshBefund admesh(const CADMesh& m, const std::string& name) {
    const kelvo::testwerkzeuge::TempOrdner ordner("kelvo-mesh-" + name);
    const auto pfad = ordner / "mesh.stl";
    schreibeSTL(m, pfad);
    AdmeshBefund b;
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(("admesh '" + pfad.string() + "' 2>&1").c_str(), "r"),
                                            pclose);
    if (!p) return b;
    std::string text;
    char puffer[4096];
    while (const auto n = std::fread(puffer, 1, sizeof puffer, p.get()))
        text.append(puffer, n);
    // The number after the first colon behind a label of admesh's report; -1 when missing.
    auto zahl = [&](const std::string& marke) -> double {
        const auto stelle = text.find(marke);
        if (stelle == std::string::npos) return -1;
        const auto doppelpunkt = text.find(':', stelle + marke.size());
        if (doppelpunkt == std::string::npos) return -1;
        try {
            return std::stod(text.substr(doppelpunkt + 1, 40));
        } catch (const std::exception&) {
            return -1;
        }
    };
    const double f1 = zahl("Facets with 1 disconnected edge ");
    const double f2 = zahl("Facets with 2 disconnected edges");
    const double f3 = zahl("Facets with 3 disconnected edges");
    if (f1 < 0 || f2 < 0 || f3 < 0) {
        ADD_FAILURE() << "admesh gave no result (is it installed? scripts/install-deps):\n" << text;
        return b;
    }
    b.gelesen = true;
    b.offeneFacetten = static_cast<int>(f1 + f2 + f3);
    b.umgedreht = static_cast<int>(zahl("Facets reversed"));
    b.rueckwaerts = static_cast<int>(zahl("Backwards edges"));
    b.teile = static_cast<int>(zahl("Number of parts"));
    b.volumen = zahl("Volume");
    return b;
}

// Closed and consistently wound by both our check and admesh, with a positive volume. `normalenGenau`:
// every normal agrees with its triangle's winding to a millionth; else only none points against it
// (corners snapped to the grid tilt a thin triangle of a face that does not lie along the axes).
inline void erwarteGeschlossen(const CADMesh& m, const std::string& name, bool normalenGenau = true) {
    EXPECT_EQ(offeneKanten(m), 0) << name;
    if (normalenGenau)
        EXPECT_TRUE(normalenPassenZurWicklung(m)) << name;
    else
        EXPECT_EQ(gegenDieNormale(m), 0) << name;
    const auto b = admesh(m, name);
    ASSERT_TRUE(b.gelesen) << name;
    EXPECT_EQ(b.offeneFacetten, 0) << name;
    EXPECT_EQ(b.umgedreht, 0) << name;
    EXPECT_EQ(b.rueckwaerts, 0) << name;
    EXPECT_EQ(b.teile, 1) << name;
    EXPECT_GT(b.volumen, 0) << name;
}

} // namespace meshtest
