// The whole CAD model of one document as one value. Element lists are copy-on-write, so a copy (an
// undo snapshot) costs one reference per list; an edit copies only the list it touches.
#pragma once

#include "KelvoCAD/model/Bemassung.hpp"
#include "KelvoCAD/model/CADAktenEintrag.hpp"
#include "KelvoCAD/model/CADBaustelle.hpp"
#include "KelvoCAD/model/CADBenutzerKS.hpp"
#include "KelvoCAD/model/CADDach.hpp"
#include "KelvoCAD/model/CADEbenenDarstellung.hpp"
#include "KelvoCAD/model/CADFortschrittsStand.hpp"
#include "KelvoCAD/model/CADFotoPunkt.hpp"
#include "KelvoCAD/model/CADGaube.hpp"
#include "KelvoCAD/model/CADGelaende.hpp"
#include "KelvoCAD/model/CADGiebel.hpp"
#include "KelvoCAD/model/CADInventarEintrag.hpp"
#include "KelvoCAD/model/CADJSON.hpp"
#include "KelvoCAD/model/CADKoerper.hpp"
#include "KelvoCAD/model/CADListe.hpp"
#include "KelvoCAD/model/CADMeshReferenz.hpp"
#include "KelvoCAD/model/CADPlanIndex.hpp"
#include "KelvoCAD/model/CADPolyeder.hpp"
#include "KelvoCAD/model/CADPrimitive.hpp"
#include "KelvoCAD/model/CADSchnitt.hpp"
#include "KelvoCAD/model/CADSchnittAnsicht.hpp"
#include "KelvoCAD/model/CADStift.hpp"
#include "KelvoCAD/model/CADSymbol.hpp"
#include "KelvoCAD/model/CADTreppe.hpp"
#include "KelvoCAD/model/CADUnterlage.hpp"
#include "KelvoCAD/model/CADVorlagenWerte.hpp"
#include "KelvoCAD/model/CADWandTyp.hpp"
#include "KelvoCAD/model/CADZweck.hpp"
#include "KelvoCAD/model/Ebene.hpp"
#include "KelvoCAD/model/Geschoss.hpp"
#include "KelvoCAD/model/Oeffnung.hpp"
#include "KelvoCAD/model/Raum.hpp"
#include "KelvoCAD/model/Wand.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kelvo::cad {

// Plans, sheet sets, saved views, patterns, materials and PAT fills are held as CADRohElement until
// their subsystem types them; their JSON passes through unchanged.
struct CADDocument {
    // Every field but giebel, which starts absent; nordwinkelGrad comes before patFuellungen. Absent
    // storeys give the default storey, absent layers the default layers; a given list, even an empty
    // one, is taken unchanged.
    CADDocument(std::string titel, std::optional<CADListe<Geschoss>> geschosse,
                std::optional<CADListe<Ebene>> ebenen, CADListe<Wand> waende, CADListe<Oeffnung> oeffnungen,
                CADListe<Raum> raeume, CADListe<CADSymbol> symbole, CADListe<Bemassung> bemassungen,
                CADListe<CADLinie> linien, CADListe<CADBogen> boegen, CADListe<CADPolylinie> polylinien,
                CADListe<CADBeschriftung> beschriftungen, std::optional<std::string> zeichnungsvorlage,
                CADListe<CADRohElement> plaene, CADListe<CADRohElement> blattsaetze,
                std::optional<UUID> aktiverPlanId, CADListe<CADRohElement> ansichtszustaende,
                CADListe<CADKoerper> koerper, CADListe<CADMeshReferenz> meshReferenzen,
                CADListe<CADRohElement> muster, CADListe<CADRohElement> materialien,
                std::optional<CADBenutzerKS> benutzerKS, std::optional<bool> benutzerKSAktiv,
                std::optional<double> rasterMm, std::optional<CADVorlagenWerte::Einheiten> einheit,
                std::optional<bool> smartWand, std::optional<bool> smartNachruecken,
                CADListe<CADPolyeder> polyeder, CADListe<CADUnterlage> unterlagen,
                std::optional<CADZweck> zweck, std::optional<CADListe<CADStift>> stifttabelle,
                std::optional<CADListe<CADWandTyp>> wandtypen, std::optional<CADListe<CADTreppe>> treppen,
                std::optional<CADListe<CADDach>> daecher, std::optional<CADListe<CADGaube>> gauben,
                std::optional<CADListe<CADSchnitt>> schnitte, std::optional<double> nordwinkelGrad,
                std::optional<CADListe<CADRohElement>> patFuellungen,
                std::optional<CADListe<CADFotoPunkt>> fotoPunkte,
                std::optional<CADListe<CADAktenEintrag>> aktenEintraege,
                std::optional<CADListe<CADInventarEintrag>> inventar,
                std::optional<CADListe<CADFortschrittsStand>> fortschrittsStaende,
                std::optional<CADListe<CADBaustelle>> baustellen,
                std::optional<CADListe<CADGelaende>> gelaende);

    std::string titel;                                                 // 1
    CADListe<Geschoss> geschosse;                                      // 2
    CADListe<Ebene> ebenen;                                            // 3
    CADListe<Wand> waende;                                             // 4
    CADListe<Oeffnung> oeffnungen;                                     // 5
    CADListe<Raum> raeume;                                             // 6
    CADListe<CADSymbol> symbole;                                       // 7
    CADListe<Bemassung> bemassungen;                                   // 8
    CADListe<CADLinie> linien;                                         // 9
    CADListe<CADBogen> boegen;                                         // 10
    CADListe<CADPolylinie> polylinien;                                 // 11
    CADListe<CADBeschriftung> beschriftungen;                          // 12
    std::optional<std::string> zeichnungsvorlage;                      // 13, a CADZeichnungsVorlage text
    CADListe<CADRohElement> plaene;                                    // 14, CADPlan
    CADListe<CADRohElement> blattsaetze;                               // 15, CADBlattsatz
    std::optional<UUID> aktiverPlanId;                                 // 16
    CADListe<CADRohElement> ansichtszustaende;                         // 17, CADAnsichtszustand
    CADListe<CADKoerper> koerper;                                      // 18
    CADListe<CADMeshReferenz> meshReferenzen;                          // 19
    CADListe<CADRohElement> muster;                                    // 20, CADMuster
    CADListe<CADRohElement> materialien;                               // 21, CADMaterial
    std::optional<CADBenutzerKS> benutzerKS;                           // 22
    std::optional<bool> benutzerKSAktiv;                               // 23
    std::optional<double> rasterMm;                                    // 24
    std::optional<CADVorlagenWerte::Einheiten> einheit;                // 25
    std::optional<bool> smartWand;                                     // 26, absent counts as on
    std::optional<bool> smartNachruecken;                              // 27, absent counts as on
    CADListe<CADPolyeder> polyeder;                                    // 28
    CADListe<CADUnterlage> unterlagen;                                 // 29
    std::optional<CADZweck> zweck;                                     // 30, absent counts as grundriss
    std::optional<CADListe<CADStift>> stifttabelle;                    // 31
    std::optional<CADListe<CADWandTyp>> wandtypen;                     // 32
    std::optional<CADListe<CADTreppe>> treppen;                        // 33
    std::optional<CADListe<CADDach>> daecher;                          // 34
    std::optional<CADListe<CADGaube>> gauben;                          // 35
    std::optional<CADListe<CADGiebel>> giebel;                         // 36
    std::optional<CADListe<CADSchnitt>> schnitte;                      // 37
    std::optional<CADListe<CADRohElement>> patFuellungen;              // 38, CADPatFuellungEintrag
    std::optional<double> nordwinkelGrad;                              // 39, clockwise, 0 = north up
    std::optional<CADListe<CADFotoPunkt>> fotoPunkte;                  // 40
    std::optional<CADListe<CADAktenEintrag>> aktenEintraege;           // 41
    std::optional<CADListe<CADInventarEintrag>> inventar;              // 42
    std::optional<CADListe<CADFortschrittsStand>> fortschrittsStaende; // 43
    std::optional<CADListe<CADBaustelle>> baustellen;                  // 44
    std::optional<CADListe<CADGelaende>> gelaende;                     // 45

    // The spatial index of the plan lists, shared by copies; not a field (never compared or written).
    CADPlanIndexAnker planIndex;

    // The format name the document store writes beside the model's members.
    static constexpr std::string_view formatMarker = "kelvocad";

    // A storey "EG" at level 0, height 2800, with a new random id.
    static Geschoss standardGeschoss();
    // The layers "grundriss", "moeblierung", "elektro" with new random ids, visible and unlocked.
    static std::vector<Ebene> standardEbenen();
    // A new empty document of that title: the default storey and layers, every other list empty and
    // every optional field absent (what the controller and the command line start with).
    static CADDocument neu(std::string titel);

    // Lookups scan from the front and return the first match or null; the pointer stays valid until
    // the list is changed.
    const Geschoss* geschoss(const UUID& id) const;
    const Ebene* ebene(const UUID& id) const;
    const Wand* wand(const UUID& id) const;
    const Oeffnung* oeffnung(const UUID& id) const;
    // Openings whose wandId is present and equal, in list order (roof windows never match).
    std::vector<Oeffnung> oeffnungenDerWand(const UUID& wandId) const;
    // The same for every wall at once, from one pass over the openings: a walk over many walls asks
    // this rather than scan all openings per wall. Valid until the openings list changes.
    std::unordered_map<UUID, std::vector<const Oeffnung*>> oeffnungenJeWand() const;
    // Roof windows of the roof, in list order.
    std::vector<Oeffnung> dachOeffnungen(const UUID& dachId) const;
    // Null when fotoPunkte is absent or holds no such id.
    const CADFotoPunkt* fotoPunkt(const UUID& id) const;
    // Dormers of the roof, in list order; empty when gauben is absent.
    std::vector<CADGaube> gaubenZuDach(const UUID& dachId) const;
    // Null when wandtypen is absent or holds no such id.
    const CADWandTyp* wandtyp(const UUID& id) const;
    // Null when the list is absent or holds no such id.
    const CADTreppe* treppe(const UUID& id) const;
    const CADSchnitt* schnitt(const UUID& id) const;
    // The plan named by aktiverPlanId, else the first plan; null without plans.
    const CADRohElement* aktiverPlan() const;
    // The template named by zeichnungsvorlage; leeresBlatt when absent or unknown.
    CADZeichnungsVorlage vorlage() const;
    // The values of that template.
    CADVorlagenWerte vorlagenWerte() const { return CADZeichnungsAssistent::werte(vorlage()); }

    // The layer's own weight when > 0; else the first pen of the same colour (compared lower-cased);
    // else none.
    std::optional<double> strichstaerkeMm(const Ebene& fuer) const;
    // None for an unknown layer and for a layer without colour, weight and dash pattern.
    std::optional<CADEbenenDarstellung> ebenenDarstellung(const UUID& ebeneId) const;

    // All 45 fields in order; lists sharing storage are equal without comparing elements.
    bool operator==(const CADDocument& o) const;
};

// The content of "document.json": every member optional when reading ({} gives the defaults);
// optional fields written only when present. Throws CADJSONFehler naming the member path.
json::JSONValue kodiereJSON(const CADDocument& d, const JSONPfad& pfad);
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADDocument& d);
CADDocument dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADDocument>);

namespace CADDocumentJSON {
// JSON text of the document (compact unless `lesbar`).
std::string text(const CADDocument& d, bool lesbar = false);
// Document from JSON text; a syntax error is reported as CADJSONFehler::Kind::syntaxFehler.
CADDocument lies(std::string_view text);
} // namespace CADDocumentJSON

} // namespace kelvo::cad
