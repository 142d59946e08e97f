// Small builders shared by the model tests.
#pragma once

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace kelvo::cad::test {

inline json::JSONValue parse(const std::string& text) {
    return json::JSONValue::parse(text);
}

// The text must be a valid id, since the parsed result is used without a check.
inline UUID uuid(const char* text) {
    return *UUID::parse(text);
}

// All three ids are new in each call, so two walls with the same axis are still different. A test
// that needs the wall again must keep the returned object or its id.
inline Wand wand(CADPoint a, CADPoint b, double dicke = 200,
                 WandAusrichtung ausrichtung = WandAusrichtung::mittig) {
    Wand w(UUID::generate(), UUID::generate(), UUID::generate(), a, b, dicke, 2800, ausrichtung, "",
           "vollwand");
    return w;
}

// Makes a door at distance 0 that opens left; tests change kind and distance afterwards. The wall
// id may be empty, and whether it names an existing wall is not checked.
inline Oeffnung oeffnung(std::optional<UUID> wandId, double breite, double hoehe) {
    Oeffnung o(UUID::generate(), wandId, UUID::generate(), 0, breite, hoehe, 0, OeffnungsArt::tuer,
               AnschlagSeite::links, false, std::nullopt, std::nullopt);
    return o;
}

// A record of the kind with nothing but its id set; a section line and a polyhedron, made only from all their
// fields, with the others empty and looking left.
template <typename R> R nurMitId(const UUID& id) {
    // if constexpr compiles only the branch that fits R, so each one may use a constructor the
    // other kinds do not have.
    if constexpr (std::is_same_v<R, CADSchnitt>) {
        return CADSchnitt(id, UUID(), "", {}, {}, true);
    } else if constexpr (std::is_same_v<R, CADPolyeder>) {
        return CADPolyeder(id, UUID(), UUID(), "", {}, {});
    } else if constexpr (std::is_same_v<R, CADLinie>) {
        return CADLinie(id, UUID(), {}, {}, 0);
    } else if constexpr (std::is_same_v<R, CADBogen>) {
        return CADBogen(id, UUID(), {}, 0, 0, 0, 0);
    } else if constexpr (std::is_same_v<R, CADPolylinie>) {
        return CADPolylinie(id, UUID(), {}, 0, false);
    } else if constexpr (std::is_same_v<R, CADBeschriftung>) {
        return CADBeschriftung(id, UUID(), {}, 0, "", 0);
    } else if constexpr (std::is_same_v<R, CADKoerper>) {
        // The two further ids are new in each call, so two bodies made with the same id still
        // differ.
        return CADKoerper(id, UUID::generate(), UUID::generate(), "Körper", CADKoerper::Art::quader, {}, 0,
                          std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                          std::nullopt);
    } else if constexpr (std::is_same_v<R, CADMeshReferenz>) {
        return CADMeshReferenz(id, "Referenz", "", {}, {}, std::nullopt, std::nullopt, std::nullopt,
                               std::nullopt);
    } else if constexpr (std::is_same_v<R, Wand>) {
        return Wand(id, UUID(), UUID(), {}, {}, 200, 2800, WandAusrichtung::mittig, "", "vollwand");
    } else if constexpr (std::is_same_v<R, Oeffnung>) {
        return Oeffnung(id, std::nullopt, UUID(), 0, 0, 0, 0, OeffnungsArt::tuer, AnschlagSeite::links, false,
                        std::nullopt, std::nullopt);
    } else {
        // Reached by the kinds without a branch above. They need a Grundwerte entry and an id that
        // can be assigned; a kind with a fixed id has to get a branch of its own.
        R r = elementart::Grundwerte<R>::leer();
        r.id = id;
        return r;
    }
}

// The message of the CADJSONFehler thrown by f; fails the test when nothing is thrown.
template <typename F> CADJSONFehler fehlerVon(F&& f) {
    try {
        // What f returns is dropped. An exception of another type is not caught here and goes on
        // to the test.
        f();
    } catch (const CADJSONFehler& e) {
        return e;
    }
    // Marks the test as failed without leaving it, so a value must still be returned. Its kind and
    // empty path usually make the caller's comparison fail too.
    ADD_FAILURE() << "no CADJSONFehler thrown";
    return CADJSONFehler(CADJSONFehler::Kind::syntaxFehler, "", "");
}

} // namespace kelvo::cad::test
