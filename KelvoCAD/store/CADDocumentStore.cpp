// Opening, decoding and merge-saving ".qvcad" files.
#include "KelvoCAD/store/CADDocumentStore.hpp"

#include "KelvoCAD/model/CADDocumentSchluessel.hpp"
#include "KelvoCAD/model/CADDocumentStrom.hpp"
#include "KelvoCAD/store/CADGrenzPruefung.hpp"
#include "KelvoCAD/store/CADStoreAssets.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#include "KelvoFoundation/KelvoError.hpp"
#include "KelvoInteropKit/formats/DocumentFormatError.hpp"
#include "KelvoInteropKit/formats/DocumentFormatMigration.hpp"
#include "KelvoPlatform/MemoryRelease.hpp"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <future>
#include <memory>
#include <new>
#include <optional>
#include <set>
#include <system_error>

namespace kelvo::cad {

namespace fs = std::filesystem;
using interop::Bytes;
using interop::DocumentFormatError;
using interop::KelvoContainer;
using json::JSONArray;
using json::JSONObject;
using json::JSONValue;

namespace {

// Lists whose entries stand alone: one that does not decode is left out (and reported) instead of
// failing the file, since failing would lock the user out of the whole drawing over one damaged saved
// view or record.
const std::set<std::string, std::less<>> ueberspringbareListen{"ansichtszustaende",
                                                               "blattsaetze",
                                                               "fotoPunkte",
                                                               "aktenEintraege",
                                                               "inventar",
                                                               "baustellen",
                                                               "fortschrittsStaende",
                                                               "koerper",
                                                               "polyeder",
                                                               "meshReferenzen",
                                                               "gelaende",
                                                               "daecher",
                                                               "gauben",
                                                               "giebel"};

void logFehler(std::string_view ereignis, const std::string& grund) {
    diagnostics::KelvoLog::shared().error(ereignis, {{"reason", grund}, {"format", "qvcad"}});
}

// "ansichtszustaende[3].name" → {"ansichtszustaende", 3}.
std::optional<std::pair<std::string, std::size_t>> listenStelle(std::string_view pfad) {
    const auto auf = pfad.find('[');
    if (auf == std::string_view::npos || auf == 0) return std::nullopt;
    const auto zu = pfad.find(']', auf);
    if (zu == std::string_view::npos) return std::nullopt;
    std::size_t index = 0;
    const auto r = std::from_chars(pfad.data() + auf + 1, pfad.data() + zu, index);
    if (r.ec != std::errc() || r.ptr != pfad.data() + zu) return std::nullopt;
    return std::pair{std::string(pfad.substr(0, auf)), index};
}

// Decodes the tree where it is: moved into a value for the decoder and back, never copied.
CADDocument dekodiereStreng(JSONObject& objekt) {
    struct Zurueck {
        JSONObject& objekt;
        JSONValue wert;
        ~Zurueck() { objekt = std::move(*wert.asObject()); }
    } leihe{objekt, JSONValue(std::move(objekt))};
    return dekodiereJSON(leihe.wert, JSONPfad{}, std::type_identity<CADDocument>{});
}

// Whether one entry of a list decodes, tried in a document that holds nothing else.
bool eintragDekodiert(const std::string& liste, const JSONValue& eintrag) {
    JSONObject probe;
    probe.set("geschosse", JSONArray{});
    probe.set("ebenen", JSONArray{});
    probe.set(liste, JSONArray{eintrag});
    try {
        dekodiereStreng(probe);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Decodes; on a failure inside a list of standalone entries, that list's bad entries are removed
// (each checked once on its own) from a copy and decoding runs again. Other failures pass on.
// `dokument` is read in place and is as it was on return.
CADDekodiertesDokument dekodiereNachsichtig(JSONObject& dokument) {
    CADDekodiertesDokument ergebnis;
    std::set<std::string, std::less<>> geprueft;
    std::optional<JSONObject> bereinigt; // made on the first bad entry only
    while (true) {
        try {
            ergebnis.dokument = dekodiereStreng(bereinigt ? *bereinigt : dokument);
            return ergebnis;
        } catch (const CADJSONFehler& e) {
            if (!bereinigt) bereinigt = dokument;
            auto& objekt = *bereinigt;
            const auto stelle = listenStelle(e.pfad);
            if (!stelle || !ueberspringbareListen.contains(stelle->first) || geprueft.contains(stelle->first))
                throw;
            geprueft.insert(stelle->first);
            auto* liste = objekt.get(stelle->first);
            auto* eintraege = liste ? liste->asArray() : nullptr;
            if (!eintraege) throw;
            JSONArray behalten;
            for (std::size_t i = 0; i < eintraege->size(); ++i) {
                if (eintragDekodiert(stelle->first, (*eintraege)[i])) {
                    behalten.push_back(std::move((*eintraege)[i]));
                    continue;
                }
                std::string grund;
                std::shared_ptr<const CADJSONFehler> fehler;
                try {
                    JSONObject probe;
                    probe.set(stelle->first, JSONArray{(*eintraege)[i]});
                    dekodiereStreng(probe);
                } catch (const CADJSONFehler& einzeln) {
                    grund = einzeln.what();
                    fehler = std::make_shared<const CADJSONFehler>(einzeln);
                } catch (const std::exception& einzeln) {
                    grund = einzeln.what();
                }
                ergebnis.uebersprungen.push_back({stelle->first, i, grund, std::move(fehler)});
            }
            *eintraege = std::move(behalten);
        }
    }
}

// A mesh reference without its source bytes gets them back from its "fremd-…" entry.
void holeFremddateien(CADDocument& d, const KelvoContainer& container) {
    for (std::size_t i = 0; i < d.meshReferenzen.size(); ++i) {
        const auto& ref = d.meshReferenzen[i];
        if (ref.fremddatei) continue;
        const auto name = CADStoreAssets::fremdName(ref);
        if (!name) continue;
        auto daten = container.asset(*name);
        if (!daten) continue;
        d.meshReferenzen.bearbeiten(i).fremddatei = std::vector<std::uint8_t>(daten->begin(), daten->end());
    }
}

// What the file's old "document.json" holds for the model: the top-level members its encoding has
// and the entries that did not decode (kept in the file until the user deletes them).
struct AltesModell {
    std::set<std::string, std::less<>> schluessel;
    std::vector<CADUebersprungenerEintrag> uebersprungen;
};

// What a save leaves for the next save from its container: the old model as the next save would
// derive it, with what is needed to see that the tree is still the one written.
struct CADModellStand final : interop::ContainerDocumentSummary {
    AltesModell modell;
    std::vector<std::string> schluessel;                      // of the written tree
    std::vector<std::pair<std::string, std::size_t>> laengen; // of its lists with standalone entries
    std::vector<JSONValue> uebersprungeneEintraege; // as written, in the order of modell.uebersprungen
};

std::vector<std::pair<std::string, std::size_t>> listenLaengen(const JSONObject& dokument) {
    std::vector<std::pair<std::string, std::size_t>> out;
    for (const auto& name : ueberspringbareListen) {
        const auto* liste = dokument.get(name);
        if (const auto* a = liste ? liste->asArray() : nullptr) out.emplace_back(name, a->size());
    }
    return out;
}

const AltesModell* gespeichertesModell(const KelvoContainer& c) {
    const auto* stand = dynamic_cast<const CADModellStand*>(c.documentSummary.get());
    if (!stand || stand->schluessel != c.document.keys() || stand->laengen != listenLaengen(c.document))
        return nullptr;
    for (std::size_t k = 0; k < stand->modell.uebersprungen.size(); ++k) {
        const auto& u = stand->modell.uebersprungen[k];
        const auto* liste = c.document.get(u.liste);
        const auto* a = liste ? liste->asArray() : nullptr;
        if (!a || u.index >= a->size() || (*a)[u.index] != stand->uebersprungeneEintraege[k]) return nullptr;
    }
    return &stand->modell;
}

// What a later save trusts as long as the tree stays as it is now.
std::shared_ptr<CADModellStand> modellStand(const JSONObject& baum, AltesModell modell) {
    auto stand = std::make_shared<CADModellStand>();
    stand->modell = std::move(modell);
    stand->schluessel = baum.keys();
    stand->laengen = listenLaengen(baum);
    for (const auto& u : stand->modell.uebersprungen)
        stand->uebersprungeneEintraege.push_back((*baum.get(u.liste)->asArray())[u.index]);
    return stand;
}

// Every save encodes the model's lists of records anew and puts them in place of the old ones whole, so
// the held tree keeps of such a list only its place among the members, or all of it while it holds
// entries that did not decode. A big model's tree is then not held beside the next save's encoding.
// Returns whether a big list was emptied.
bool leereNeuKodierteListen(JSONObject& baum, const AltesModell& modell) {
    bool geleert = false;
    for (const auto& name : modell.schluessel) {
        auto* wert = baum.get(name);
        auto* liste = wert ? wert->asArray() : nullptr;
        if (!liste || liste->empty() || !(*liste)[0].asObject()) continue;
        if (std::any_of(modell.uebersprungen.begin(), modell.uebersprungen.end(),
                        [&](const auto& u) { return u.liste == name; }))
            continue;
        geleert = geleert || liste->size() >= 4096;
        *wert = JSONValue(JSONArray{});
    }
    return geleert;
}

// Only for a tree no open or save of this process has seen: the entries that do not decode are found
// by decoding it; the keys come from the field table.
AltesModell altesModell(JSONObject& alt) {
    AltesModell ergebnis;
    if (alt.isEmpty()) return ergebnis; // a new file: its defaults are written anyway
    try {
        ergebnis.uebersprungen = dekodiereNachsichtig(alt).uebersprungen;
        ergebnis.schluessel = CADDocumentJSON::geschriebeneSchluessel(alt);
    } catch (const std::exception&) {
        ergebnis = {};
    }
    return ergebnis;
}

// Top-level members of the old model's encoding that the new one lacks: optional fields cleared
// since. Members the model never writes are in neither and so are never dropped.
std::vector<std::string> entfalleneSchluessel(const AltesModell& alt, const JSONObject& neu) {
    std::vector<std::string> entfallen;
    for (const auto& key : alt.schluessel)
        if (!neu.contains(key)) entfallen.push_back(key);
    return entfallen;
}

// Entries that did not decode go back into their list unchanged, at their old index as far as the
// list still reaches, so an unrelated save never erases them. Returns them where they now stand.
std::vector<CADUebersprungenerEintrag> behalteUebersprungene(JSONObject& dokument, const JSONObject& alt,
                                                             const AltesModell& altesModell) {
    std::vector<CADUebersprungenerEintrag> jetzt;
    for (const auto& u : altesModell.uebersprungen) {
        const auto* alteListe = alt.get(u.liste);
        const auto* alteEintraege = alteListe ? alteListe->asArray() : nullptr;
        if (!alteEintraege || u.index >= alteEintraege->size()) continue;
        auto* liste = dokument.get(u.liste);
        if (!liste || !liste->asArray()) {
            dokument.set(u.liste, JSONArray{});
            liste = dokument.get(u.liste);
        }
        auto& eintraege = *liste->asArray();
        const auto stelle = std::min(u.index, eintraege.size());
        // A later insert at or before an earlier one moves that one on.
        for (auto& j : jetzt)
            if (j.liste == u.liste && j.index >= stelle) ++j.index;
        eintraege.insert(eintraege.begin() + static_cast<std::ptrdiff_t>(stelle), (*alteEintraege)[u.index]);
        jetzt.push_back({u.liste, stelle, u.grund});
    }
    return jetzt;
}

// `oben` merged over `alt` as JSONObject::merging does (objects member by member, anything else
// replaced), its values moved instead of copied and only `alt`'s members that stay copied: a save
// never holds the encoded model twice, nor copies the old one only to replace it.
JSONObject gemischt(const JSONObject& alt, JSONObject&& oben) {
    JSONObject aus;
    aus.reserve(alt.count() + oben.count());
    for (std::size_t i = 0, n = alt.count(); i < n; ++i) {
        const std::string_view name = alt.keyAt(i).view();
        const JSONValue& war = alt.valueAt(i);
        JSONValue* neu = oben.get(name);
        if (!neu)
            aus.set(name, war);
        else if (war.asObject() && neu->asObject())
            aus.set(name, JSONValue(gemischt(*war.asObject(), std::move(*neu->asObject()))));
        else
            aus.set(name, std::move(*neu));
    }
    for (std::size_t i = 0, n = oben.count(); i < n; ++i) {
        const std::string_view name = oben.keyAt(i).view();
        if (!alt.contains(name)) aus.set(name, std::move(oben.valueAt(i)));
    }
    return aus;
}

// The model's encoder keeps a mesh's source bytes in the JSON only when its source name has no
// extension; for the others the bytes live in their own entry.
void entferneEingebetteteFremddatei(JSONValue& ref) {
    auto* o = ref.asObject();
    if (o && CADStoreAssets::fremdName(*o)) o->remove("fremddatei");
}
void entferneEingebetteteFremddateien(JSONObject& kodiert) {
    auto* refs = kodiert.get("meshReferenzen");
    if (!refs || !refs->asArray()) return;
    for (auto& ref : *refs->asArray())
        entferneEingebetteteFremddatei(ref);
}

std::string zweistellig(int v) {
    return std::string{static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)};
}

JSONObject standardEinstellungen(const CADDocument& d) {
    JSONObject e;
    e.set("blattformat", "a4");
    e.set("ausrichtung", "quer");
    e.set("massstab", JSONValue::integer(50));
    e.set("einpassen", false);
    e.set("titel", d.titel);
    e.set("projekt", "");
    e.set("zeichner", "");
    e.set("datum", "");
    e.set("nordpfeilAnzeigen", true);
    e.set("nordpfeilWinkelGrad", JSONValue::number(0.0));
    e.set("planArt", "grundriss");
    e.set("ansichtRichtung", "n");
    return e;
}

// Inside a handler: logs the error being handled and throws it on.
[[noreturn]] void speichernFehlgeschlagen(const std::exception& e) {
    logFehler("cad_save_failed", errorText(e));
    throw;
}

[[noreturn]] void assetNameAbgelehnt(const std::string& name) {
    const auto fehler = CADStoreError::ungueltigerAssetName(name);
    logFehler("cad_save_failed", fehler.text);
    throw fehler;
}

} // namespace

namespace CADFormat {

interop::DocumentFormat make() {
    if (auto f = interop::DocumentFormatRegistry::format(identifier)) return *f;
    return interop::DocumentFormat{"qvcad",
                                   "qvcad",
                                   "KelvoCAD-Dokument",
                                   "KelvoCAD",
                                   1,
                                   0,
                                   interop::DocumentFormatLayout::zipContainer,
                                   "version",
                                   std::nullopt,
                                   1};
}

} // namespace CADFormat

namespace CADDocumentStore {

// Decoding with its log lines; `dokument` is the container's own tree, read in place.
static CADDekodiertesDokument dekodiereMitBericht(JSONObject& dokument, const KelvoContainer& container);
// The open itself; `open` reports running out of memory as too large.
static CADGeoeffnetesDokument oeffne(const fs::path& url);

CADGeoeffnetesDokument open(const fs::path& url) {
    try {
        return oeffne(url);
    } catch (const std::bad_alloc&) {
        // Whatever step ran out of memory, the file is too large for it, not damaged.
        const auto fehler =
            DocumentFormatError::tooLarge(url.filename().string(), KelvoContainer::documentEntryName);
        logFehler("cad_load_failed", fehler.errorDescription());
        throw fehler;
    }
}

static CADGeoeffnetesDokument oeffne(const fs::path& url) {
    std::optional<KelvoContainer> container;
    try {
        container = KelvoContainer::read(url, CADFormat::make(), interop::DocumentFormatMigrator::shared());
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        logFehler("cad_load_failed", errorText(e));
        throw;
    }
    // Without its model a file must not open as an empty document that the next save writes over.
    if (container->documentEntryCount != 1) {
        const auto fehler = CADStoreError::ohneModell(url.filename().string(), container->documentEntryCount);
        logFehler("cad_load_failed", fehler.text);
        throw fehler;
    }
    for (const auto& name : container->droppedEntryNames)
        diagnostics::KelvoLog::shared().warning("cad_entry_dropped", {{"entry", name}, {"format", "qvcad"}});
    auto d = dekodiereMitBericht(container->document, *container);
    // The next save over this file learns the old tree's keys and bad entries from here.
    AltesModell modell{CADDocumentJSON::geschriebeneSchluessel(container->document), d.uebersprungen};
    // The parse spread the tree over its threads' heaps, which the encoding on this thread does not reuse.
    if (leereNeuKodierteListen(container->document, modell)) platform::MemoryRelease::returnFreedHeap();
    container->documentSummary = modellStand(container->document, std::move(modell));
    return {std::move(d.dokument), std::move(*container), std::move(d.uebersprungen),
            std::move(d.jenseitsDerGrenzen)};
}

CADDocument load(const fs::path& url) {
    return open(url).dokument;
}

CADDekodiertesDokument decodeMitBericht(const KelvoContainer& container) {
    JSONObject kopie = container.document;
    return dekodiereMitBericht(kopie, container);
}

static CADDekodiertesDokument dekodiereMitBericht(JSONObject& dokument, const KelvoContainer& container) {
    CADDekodiertesDokument ergebnis;
    try {
        ergebnis = dekodiereNachsichtig(dokument);
    } catch (const std::bad_alloc&) {
        throw DocumentFormatError::tooLarge(container.fileName, KelvoContainer::documentEntryName);
    } catch (const CADJSONFehler& e) {
        logFehler("cad_decode_failed", e.what());
        throw CADStoreError::ungueltigesDokument(e);
    } catch (const std::exception& e) {
        logFehler("cad_decode_failed", e.what());
        throw CADStoreError::ungueltigesDokument(e.what());
    }
    for (const auto& u : ergebnis.uebersprungen) {
        char index[24];
        const auto r = std::to_chars(index, index + sizeof index, u.index);
        diagnostics::KelvoLog::shared().warning("cad_decode_entry_skipped",
                                                {{"list", u.liste},
                                                 {"index", std::string(index, r.ptr)},
                                                 {"reason", u.grund},
                                                 {"format", "qvcad"}});
    }
    ergebnis.jenseitsDerGrenzen = CADGrenzPruefung::verwirfJenseits(ergebnis.dokument);
    for (const auto& [art, anzahl] : ergebnis.jenseitsDerGrenzen)
        diagnostics::KelvoLog::shared().warning(
            "cad_decode_beyond_limits",
            {{"kind", art}, {"count", std::to_string(anzahl)}, {"format", "qvcad"}});
    holeFremddateien(ergebnis.dokument, container);
    return ergebnis;
}

CADDocument decode(const KelvoContainer& container) {
    return decodeMitBericht(container).dokument;
}

std::string heutigesDatum() {
    const std::time_t jetzt = std::time(nullptr);
    std::tm t{};
    localtime_r(&jetzt, &t);
    const int jahr = t.tm_year + 1900;
    char jahrText[16];
    const auto r = std::to_chars(jahrText, jahrText + sizeof jahrText, jahr);
    return zweistellig(t.tm_mday) + "." + zweistellig(t.tm_mon + 1) + "." + std::string(jahrText, r.ptr);
}

JSONObject planEinstellungen(const CADDocument& dokument, const std::string& datum) {
    JSONObject e = standardEinstellungen(dokument);
    if (const auto* plan = dokument.aktiverPlan())
        if (const auto* o = plan->json.asObject()) {
            if (const auto* gegeben = o->get("einstellungen"); gegeben && gegeben->asObject()) {
                e = *gegeben->asObject();
            } else {
                // A stored plan without settings reads as the defaults titled with the plan's name.
                const auto* name = o->get("name");
                e.set("titel", name && name->asString() ? JSONValue(*name) : JSONValue(""));
            }
        }
    e.set("datum", datum);
    return e;
}

KelvoContainer save(const CADDocument& dokument, const fs::path& url, const KelvoContainer* base,
                    std::string_view appVersion, const std::map<std::string, Bytes>& zusatzAssets,
                    const CADPlanRenderer* planRenderer) {
    // Names first, so that a refused name writes nothing.
    std::vector<std::pair<std::string, const Bytes*>> zusatz;
    for (const auto& [name, daten] : zusatzAssets) {
        auto eintrag = interop::ContainerEntryNames::assetEntryName(name);
        if (!eintrag) assetNameAbgelehnt(name);
        zusatz.emplace_back(std::move(*eintrag), &daten);
    }

    // The plan is drawn on a thread of its own while the model is merged and written, and written
    // once drawn: a file that has one in the old one's place, keeping the old one when no new one
    // can be drawn; one without puts it last, and takes it before writing only when the save adds
    // entries after it, since the plan is the first asset a save writes. Extra assets go over the
    // drawn plan, as they always did.
    std::optional<Bytes> neuerPlan;
    std::optional<std::string> planFehler;
    const auto zeichnePlan = [&] {
        try {
            neuerPlan = planRenderer->pdfSeiten(dokument, {planEinstellungen(dokument, heutigesDatum())});
        } catch (const std::exception& e) {
            planFehler = errorText(e);
        } catch (...) {
            planFehler = "unbekannter Fehler";
        }
    };
    const auto planEintrag = *interop::ContainerEntryNames::assetEntryName(CADStoreAssets::planPDF);
    const bool planVonAussen =
        std::any_of(zusatz.begin(), zusatz.end(), [&](const auto& z) { return z.first == planEintrag; });
    std::future<void> planGezeichnet;
    if (planRenderer && !planVonAussen) {
        try {
            planGezeichnet = std::async(std::launch::async, zeichnePlan);
        } catch (const std::system_error&) {
            planGezeichnet = std::async(std::launch::deferred, zeichnePlan);
        }
    }

    KelvoContainer c = base ? base->copyWithoutDocument()
                            : KelvoContainer::make(CADFormat::make(), "KelvoCAD", std::string(appVersion),
                                                   dokument.titel, UUID::generate());
    c.fileName = url.filename().string();
    c.touchModified();
    c.hadDocumentEntry = true;

    std::optional<AltesModell> naechsterStand;
    if (base) {
        // The last save from this container left the old model; else it is decoded from the tree.
        const auto* gespeichert = gespeichertesModell(*base);
        const auto alt = gespeichert ? *gespeichert : [&] {
            JSONObject kopie = base->document;
            return altesModell(kopie);
        }();
        // The model's lists are written entry by entry from the records as the text is made, so the
        // encoded model is never held as a tree; only a list that keeps entries which did not decode
        // is encoded whole, for them to go back in.
        const auto behaeltEintraege = [&alt](std::string_view liste) {
            return std::any_of(alt.uebersprungen.begin(), alt.uebersprungen.end(),
                               [&](const auto& u) { return u.liste == liste; });
        };
        JSONObject neu;
        std::set<std::string, std::less<>> offen;
        try {
            neu = CADDocumentJSON::kodiereGeruest(dokument, behaeltEintraege, offen);
        } catch (const std::exception& e) {
            speichernFehlgeschlagen(e);
        }
        entferneEingebetteteFremddateien(neu);
        const auto entfallen = entfalleneSchluessel(alt, neu);
        AltesModell naechstes;
        // Decoding the merged tree gives this document again, so its encoding has neu's members.
        for (const auto& key : neu.keys())
            naechstes.schluessel.insert(key);
        c.document = gemischt(base->document, std::move(neu));
        for (const auto& key : entfallen)
            c.document.remove(key);
        naechstes.uebersprungen = behalteUebersprungene(c.document, base->document, alt);
        c.document.set("format", std::string(CADDocument::formatMarker));
        naechsterStand = std::move(naechstes);
        // The summary is the written tree's until the lists are emptied after the write.
        c.documentSummary.reset();
        c.documentMemberWriter = [&dokument, offen = std::move(offen)](std::string_view name,
                                                                       json::JSONStreamWriter& w) {
            if (!offen.contains(name)) return false;
            return CADDocumentJSON::schreibeListe(dokument, name, w,
                                                  [](std::string_view liste, JSONValue& eintrag) {
                                                      if (liste == "meshReferenzen")
                                                          entferneEingebetteteFremddatei(eintrag);
                                                  });
        };
    } else {
        // A new file holds nothing beside the model: its text is written straight from the records,
        // entry by entry, as the merge above would give it for an empty tree.
        c.documentWriter = [&dokument](json::JSONStreamWriter& w) {
            w.beginObject();
            CADDocumentJSON::schreibeGlieder(dokument, w, [](std::string_view liste, JSONValue& eintrag) {
                if (liste == "meshReferenzen") entferneEingebetteteFremddatei(eintrag);
            });
            w.key("format");
            w.value(JSONValue(CADDocument::formatMarker));
            w.endObject();
        };
    }

    const auto gezeichnet = [&]() -> const Bytes* {
        planGezeichnet.wait();
        if (planFehler) logFehler("cad_plan_render_failed", *planFehler);
        return neuerPlan ? &*neuerPlan : nullptr;
    };
    // Whether this save adds entries: its new plan then goes before them.
    const auto neueEintraege = [&] {
        for (const auto& z : zusatz)
            if (!c.entries.contains(z.first)) return true;
        for (const auto& ref : dokument.meshReferenzen) {
            if (!ref.fremddatei || ref.fremddatei->empty()) continue;
            const auto name = CADStoreAssets::fremdName(ref);
            const auto eintrag = name ? interop::ContainerEntryNames::assetEntryName(*name) : std::nullopt;
            if (eintrag && !c.entries.contains(*eintrag)) return true;
        }
        return false;
    };
    if (planGezeichnet.valid() && base && c.entries.contains(planEintrag)) {
        c.lateReplacements.emplace_back(planEintrag, gezeichnet);
    } else if (planGezeichnet.valid() && !neueEintraege()) {
        c.lateEntries.emplace_back(planEintrag, gezeichnet);
    } else if (planGezeichnet.valid()) {
        planGezeichnet.wait();
        if (neuerPlan) c.setAsset(CADStoreAssets::planPDF, std::move(*neuerPlan));
        if (planFehler) logFehler("cad_plan_render_failed", *planFehler);
    }

    for (const auto& [eintrag, daten] : zusatz)
        c.entries.set(eintrag, *daten);

    // Mesh sources: the names the document's references yield, then their bytes.
    std::set<std::string, std::less<>> fremdNamen;
    std::vector<std::pair<std::string, Bytes>> fremdDaten;
    for (const auto& ref : dokument.meshReferenzen) {
        const auto name = CADStoreAssets::fremdName(ref);
        if (!name) continue;
        auto eintrag = interop::ContainerEntryNames::assetEntryName(*name);
        if (!eintrag) assetNameAbgelehnt(*name);
        fremdNamen.insert(*eintrag);
        if (ref.fremddatei && !ref.fremddatei->empty())
            fremdDaten.emplace_back(std::move(*eintrag),
                                    Bytes(ref.fremddatei->begin(), ref.fremddatei->end()));
    }
    const auto fotoNamen = CADStoreAssets::fotoNamen(dokument);
    for (const auto& name : c.entries.assetNames()) {
        if (name.starts_with(CADStoreAssets::fremdPrefix) && !fremdNamen.contains(name))
            c.entries.remove(name);
    }
    for (auto& [eintrag, daten] : fremdDaten)
        c.entries.set(eintrag, std::move(daten));
    for (const auto& name : c.entries.assetNames()) {
        if (name.starts_with(CADStoreAssets::fotoPrefix) &&
            !fotoNamen.contains(std::string_view(name).substr(7)))
            c.entries.remove(name);
    }

    try {
        c.writeAndHold(url);
        c.documentWriter = nullptr;
        c.documentMemberWriter = nullptr;
        c.lateEntries.clear();
        c.lateReplacements.clear();
        if (naechsterStand) {
            leereNeuKodierteListen(c.document, *naechsterStand);
            c.documentSummary = modellStand(c.document, std::move(*naechsterStand));
        }
    } catch (const DocumentFormatError& e) {
        // The container reports any failed write as unreadable; here only writing can have failed.
        if (e.kind() != DocumentFormatError::Kind::unreadableContainer) speichernFehlgeschlagen(e);
        const auto fehler = DocumentFormatError::writeFailed(e.fileName(), e.detail());
        logFehler("cad_save_failed", fehler.errorDescription());
        throw fehler;
    } catch (const std::exception& e) {
        speichernFehlgeschlagen(e);
    }
    return c;
}

} // namespace CADDocumentStore

} // namespace kelvo::cad
