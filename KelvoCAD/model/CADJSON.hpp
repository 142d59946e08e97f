// JSON coding of the model's records. Each record has one field table (in its .cpp) that drives its
// encoding, decoding and equality; this header holds the error, the member path and the codecs.
#pragma once

#include "KelvoCAD/basis/CADPoint.hpp"
#include "KelvoCAD/model/CADEnum.hpp"
#include "KelvoCAD/model/CADListe.hpp"
#include "KelvoFoundation/KelvoError.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace kelvo::cad {

// One error for reading and writing the model's JSON; `pfad` names the offending member
// ("waende[3].dicke"), `beschreibung` says what was wrong; what() gives both.
class CADJSONFehler : public KelvoError {
public:
    enum class Kind {
        syntaxFehler,    // the text is no JSON
        schluesselFehlt, // a required member is missing or null
        typFalsch,       // a member holds the wrong JSON type
        wertUngueltig,   // an enumeration text, UUID or number that is no valid value
        nichtKodierbar,  // a NaN or infinite number cannot be written
    };
    // The finer cause, for callers that word the error in a language of their own; `beschreibung`
    // is the reader's English text.
    enum class Anlass {
        sonstiger,
        typ,                // `erwartet` and `gefunden`: "object", "array", "number", "integer", ...
        uuid,               // `wert`: the text that is no UUID
        aufzaehlung,        // `wert`: the text that names no case
        zahlZuGross,        // `wert`: the literal beyond the 64-bit float range
        keineGanzzahl,      // `wert`: the literal that is no 64-bit integer
        jenseitsDesModells, // `wert`: the literal beyond the model's limits
    };
    CADJSONFehler(Kind kind, std::string pfad, std::string beschreibung);

    Kind kind;
    std::string pfad;
    std::string beschreibung;
    Anlass anlass = Anlass::sonstiger;
    std::string erwartet;
    std::string gefunden;
    std::string wert;
};

// Path of the member being coded; a chain of stack frames, cheap to extend.
struct JSONPfad {
    const JSONPfad* eltern = nullptr;
    std::string_view schluessel;
    std::size_t index = 0;
    bool istIndex = false;

    JSONPfad kind(std::string_view name) const { return JSONPfad{this, name, 0, false}; }
    JSONPfad element(std::size_t i) const { return JSONPfad{this, {}, i, true}; }
    // "waende[3].dicke"; the empty text for the root.
    std::string text() const;
};

// A record of another subsystem, kept as its JSON object until that subsystem types it, so that
// nothing in a file is lost. Equality is structural (numbers by their literal text).
struct CADRohElement {
    json::JSONValue json = json::JSONValue(json::JSONObject());

    // The member `name` read as a UUID; none when missing or not a UUID string.
    std::optional<UUID> uuidFeld(std::string_view name) const;
    bool operator==(const CADRohElement&) const = default;
};

json::JSONValue kodiereJSON(const CADPoint& p, const JSONPfad& pfad);
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADPoint& p);
json::JSONValue kodiereJSON(const CADPoint3D& p, const JSONPfad& pfad);
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADPoint3D& p);
json::JSONValue kodiereJSON(const CADRohElement& r, const JSONPfad& pfad);
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADRohElement& r);

// A record with its own JSON form (found by argument-dependent lookup). It is read into a record
// built by default, or, for a record that has no default, made from what was read
// (`dekodiereJSON(v, p, std::type_identity<T>{})` gives the record).
template <typename T>
concept CADJSONAusWert = requires(const json::JSONValue& v, const JSONPfad& p) {
    { dekodiereJSON(v, p, std::type_identity<T>{}) } -> std::same_as<T>;
};
template <typename T>
concept CADJSONInPlatz = requires(T& aus, const json::JSONValue& v, const JSONPfad& p) {
    dekodiereJSON(v, p, aus);
};
template <typename T>
concept CADJSONKodierbar = requires(const T& t, const JSONPfad& p) {
    { kodiereJSON(t, p) } -> std::same_as<json::JSONValue>;
};
template <typename T>
concept CADJSONLesbar = CADJSONAusWert<T> || CADJSONInPlatz<T>;
template <typename T>
concept CADJSONDatensatz = CADJSONKodierbar<T> && CADJSONLesbar<T>;

// The record of its JSON form (throws CADJSONFehler).
template <CADJSONDatensatz T> T dekodiereDatensatz(const json::JSONValue& v, const JSONPfad& pfad) {
    if constexpr (CADJSONAusWert<T>) {
        return dekodiereJSON(v, pfad, std::type_identity<T>{});
    } else {
        T t{};
        dekodiereJSON(v, pfad, t);
        return t;
    }
}

namespace cadjson {

[[noreturn]] void fehler(CADJSONFehler::Kind kind, const JSONPfad& pfad, std::string beschreibung);
// The same with its finer cause and the offending text.
[[noreturn]] void fehler(CADJSONFehler::Kind kind, const JSONPfad& pfad, std::string beschreibung,
                         CADJSONFehler::Anlass anlass, std::string wert);
[[noreturn]] void typFalsch(const JSONPfad& pfad, std::string_view erwartet, const json::JSONValue& gefunden);
const json::JSONObject& alsObjekt(const json::JSONValue& v, const JSONPfad& pfad);
const json::JSONArray& alsArray(const json::JSONValue& v, const JSONPfad& pfad);

template <typename T> struct Codec;

template <> struct Codec<double> {
    // Refuses NaN and infinities.
    static json::JSONValue kodiere(double v, const JSONPfad& pfad);
    // Refuses numbers that do not fit a 64-bit float.
    static double dekodiere(const json::JSONValue& v, const JSONPfad& pfad);
};
template <> struct Codec<std::int64_t> {
    static json::JSONValue kodiere(std::int64_t v, const JSONPfad&) { return json::JSONValue::integer(v); }
    // Integral numbers within the 64-bit range ("16" and "16.0"); anything else fails.
    static std::int64_t dekodiere(const json::JSONValue& v, const JSONPfad& pfad);
};
template <> struct Codec<bool> {
    static json::JSONValue kodiere(bool v, const JSONPfad&) { return json::JSONValue(v); }
    static bool dekodiere(const json::JSONValue& v, const JSONPfad& pfad);
};
template <> struct Codec<std::string> {
    static json::JSONValue kodiere(const std::string& v, const JSONPfad&) { return json::JSONValue(v); }
    static std::string dekodiere(const json::JSONValue& v, const JSONPfad& pfad);
};
template <> struct Codec<UUID> {
    // Upper case.
    static json::JSONValue kodiere(const UUID& v, const JSONPfad&) { return json::JSONValue(v.uuidString()); }
    // Either case; anything else fails.
    static UUID dekodiere(const json::JSONValue& v, const JSONPfad& pfad);
};

std::string_view stringFuerEnum(const json::JSONValue& v, const JSONPfad& pfad);
[[noreturn]] void enumUngueltig(const JSONPfad& pfad, std::string_view typ, std::string_view wert);

template <CADEnumMitTexten E> struct Codec<E> {
    static json::JSONValue kodiere(E v, const JSONPfad&) { return json::JSONValue(text(v)); }
    static E dekodiere(const json::JSONValue& v, const JSONPfad& pfad) {
        const auto s = stringFuerEnum(v, pfad);
        if (auto e = ausText<E>(s)) return *e;
        enumUngueltig(pfad, CADEnumTexte<E>::name, s);
    }
};

template <CADJSONDatensatz T> struct Codec<T> {
    static json::JSONValue kodiere(const T& v, const JSONPfad& pfad) { return kodiereJSON(v, pfad); }
    static T dekodiere(const json::JSONValue& v, const JSONPfad& pfad) {
        return dekodiereDatensatz<T>(v, pfad);
    }
};

template <typename T> struct Codec<std::vector<T>> {
    static json::JSONValue kodiere(const std::vector<T>& v, const JSONPfad& pfad) {
        json::JSONArray a;
        a.reserve(v.size());
        for (std::size_t i = 0; i < v.size(); ++i)
            a.push_back(Codec<T>::kodiere(v[i], pfad.element(i)));
        return json::JSONValue(std::move(a));
    }
    static std::vector<T> dekodiere(const json::JSONValue& v, const JSONPfad& pfad) {
        const auto& a = alsArray(v, pfad);
        std::vector<T> out;
        out.reserve(a.size());
        for (std::size_t i = 0; i < a.size(); ++i)
            out.push_back(Codec<T>::dekodiere(a[i], pfad.element(i)));
        return out;
    }
};

template <typename T> struct Codec<CADListe<T>> {
    static json::JSONValue kodiere(const CADListe<T>& v, const JSONPfad& pfad) {
        json::JSONArray a;
        a.reserve(v.size());
        std::size_t i = 0;
        for (const T& e : v)
            a.push_back(Codec<T>::kodiere(e, pfad.element(i++)));
        return json::JSONValue(std::move(a));
    }
    static CADListe<T> dekodiere(const json::JSONValue& v, const JSONPfad& pfad) {
        return CADListe<T>(Codec<std::vector<T>>::dekodiere(v, pfad));
    }
};

// How a member is read when it is missing or null.
enum class Lesen {
    pflicht, // fails the record
    vorgabe, // takes the field's default
    optional // stays absent (std::optional fields); written only when present
};

template <typename T> struct IstOptional : std::false_type {};
template <typename T> struct IstOptional<std::optional<T>> : std::true_type { using Wert = T; };

template <typename R, typename T> struct Feld {
    std::string_view name;
    T R::*glied;
    Lesen lesen = Lesen::pflicht;
    T (*vorgabe)() = nullptr;
    // Written only when this gives true (null: always; optional fields: when present).
    bool (*schreiben)(const T&) = nullptr;
    // Replaces the type's decoder for a present, non-null member (repairs such as the cut style).
    T (*leser)(const json::JSONValue&, const JSONPfad&) = nullptr;
};

template <typename R, typename T> constexpr Feld<R, T> pflicht(std::string_view name, T R::*glied) {
    return Feld<R, T>{name, glied, Lesen::pflicht};
}
template <typename R, typename T>
constexpr Feld<R, T> vorgabe(std::string_view name, T R::*glied, std::type_identity_t<T> (*wert)()) {
    return Feld<R, T>{name, glied, Lesen::vorgabe, wert};
}
template <typename R, typename T>
constexpr Feld<R, std::optional<T>> optional(std::string_view name, std::optional<T> R::*glied) {
    return Feld<R, std::optional<T>>{name, glied, Lesen::optional};
}

template <typename R, typename T>
void kodiereFeld(json::JSONObject& o, const R& r, const Feld<R, T>& f, const JSONPfad& pfad) {
    const T& wert = r.*(f.glied);
    if (f.schreiben && !f.schreiben(wert)) return;
    if constexpr (IstOptional<T>::value) {
        if (!wert) return;
        o.set(std::string(f.name), Codec<typename IstOptional<T>::Wert>::kodiere(*wert, pfad.kind(f.name)));
    } else {
        o.set(std::string(f.name), Codec<T>::kodiere(wert, pfad.kind(f.name)));
    }
}

// The value of one member as the table reads it: its default, reader and failures.
template <typename R, typename T>
T feldWert(const json::JSONObject& o, const Feld<R, T>& f, const JSONPfad& pfad) {
    const json::JSONValue* m = o.get(f.name);
    const JSONPfad kp = pfad.kind(f.name);
    if (!m || m->isNull()) {
        switch (f.lesen) {
        case Lesen::pflicht:
            fehler(CADJSONFehler::Kind::schluesselFehlt, kp,
                   "required member \"" + std::string(f.name) + "\" is missing");
        case Lesen::vorgabe:
            return f.vorgabe ? f.vorgabe() : T{};
        case Lesen::optional:
            return T{};
        }
    }
    if (f.leser) return f.leser(*m, kp);
    if constexpr (IstOptional<T>::value) {
        return Codec<typename IstOptional<T>::Wert>::dekodiere(*m, kp);
    } else {
        return Codec<T>::dekodiere(*m, kp);
    }
}

template <typename R, typename T>
void dekodiereFeld(const json::JSONObject& o, R& r, const Feld<R, T>& f, const JSONPfad& pfad) {
    r.*(f.glied) = feldWert(o, f, pfad);
}

// A member that must be present and not null, read as T; fails as a missing field of the table does.
template <typename T> T pflichtGlied(const json::JSONObject& o, std::string_view name, const JSONPfad& pfad) {
    const json::JSONValue* m = o.get(name);
    const JSONPfad kp = pfad.kind(name);
    if (!m || m->isNull())
        fehler(CADJSONFehler::Kind::schluesselFehlt, kp,
               "required member \"" + std::string(name) + "\" is missing");
    return Codec<T>::dekodiere(*m, kp);
}

template <typename R, typename... F>
json::JSONValue kodiereObjekt(const R& r, const std::tuple<F...>& tabelle, const JSONPfad& pfad) {
    json::JSONObject o;
    // Room for every field at once: grown by doubling, a record of five members took eight.
    o.reserve(sizeof...(F));
    std::apply([&](const auto&... f) { (kodiereFeld(o, r, f, pfad), ...); }, tabelle);
    return json::JSONValue(std::move(o));
}

// Unknown members are ignored.
template <typename R, typename... F>
void dekodiereObjekt(const json::JSONValue& v, R& r, const std::tuple<F...>& tabelle, const JSONPfad& pfad) {
    const auto& o = alsObjekt(v, pfad);
    std::apply([&](const auto&... f) { (dekodiereFeld(o, r, f, pfad), ...); }, tabelle);
}

// How dekodiereObjektVerteilt spreads a record's lists over threads.
struct Aufteilung {
    // Fewer entries in all the record's lists together: everything decodes in order on the calling
    // thread, as threads would cost more than they save.
    std::size_t abEintraegen = 4096;
    // List chunks per range handed to a thread.
    std::size_t stueckeJeTeil = 2;
    // At most this many threads, the caller included; 0: one per eintraegeJeThread entries, as many
    // as the process has processors at most.
    unsigned threads = 0;
    std::size_t eintraegeJeThread = 1536;
};
Aufteilung aufteilung();
// For tests (small fixtures in several ranges): another split; returns the one before.
Aufteilung setzeAufteilung(Aufteilung neu);
// Runs arbeit(0) … arbeit(teile - 1) on up to `threads` threads and returns when all have ended.
void verteile(std::size_t teile, const std::function<void(std::size_t)>& arbeit, unsigned threads);

template <typename T> struct ListenArt { using Element = void; };
template <typename E> struct ListenArt<CADListe<E>> { using Element = E; };
template <typename E> struct ListenArt<std::optional<CADListe<E>>> { using Element = E; };

// A list member decoded ahead of its record: ranges of whole chunks, each filled on a thread of its
// own straight into the list's chunks and stopping at its first bad entry.
template <typename E> struct VorabListe {
    static constexpr std::size_t stueckGroesse = CADListe<E>::stueckGroesse;

    const json::JSONArray* eintraege = nullptr; // null: decoded in table order like any member
    JSONPfad pfad;
    std::size_t stueckeJeTeil = 1;
    std::vector<std::vector<E>> stuecke;
    std::vector<std::exception_ptr> fehler; // per range

    void plane(const json::JSONArray& a, const JSONPfad& p, std::size_t jeTeil) {
        eintraege = &a;
        pfad = p;
        stueckeJeTeil = std::max<std::size_t>(jeTeil, 1);
        stuecke.resize((a.size() + stueckGroesse - 1) / stueckGroesse);
        fehler.resize((stuecke.size() + stueckeJeTeil - 1) / stueckeJeTeil);
    }
    std::size_t teile() const { return fehler.size(); }
    void dekodiereTeil(std::size_t t) noexcept {
        const auto& a = *eintraege;
        const auto bis = std::min(stuecke.size(), (t + 1) * stueckeJeTeil);
        try {
            for (std::size_t k = t * stueckeJeTeil; k < bis; ++k) {
                // Filled apart and moved in: chunks next to each other share cache lines, and another
                // thread may be filling the neighbour.
                std::vector<E> s;
                const auto ende = std::min(a.size(), (k + 1) * stueckGroesse);
                s.reserve(ende - k * stueckGroesse);
                for (std::size_t i = k * stueckGroesse; i < ende; ++i)
                    s.push_back(Codec<E>::dekodiere(a[i], pfad.element(i)));
                stuecke[k] = std::move(s);
            }
        } catch (...) {
            fehler[t] = std::current_exception();
        }
    }
    // The list, or the error of its first bad entry (the one a decode in order meets).
    CADListe<E> ergebnis() {
        for (const auto& f : fehler)
            if (f) std::rethrow_exception(f);
        return CADListe<E>::ausStuecken(std::move(stuecke));
    }
};

template <typename F> struct VorabFuer { using Typ = std::monostate; };
template <typename R, typename T>
requires(!std::is_void_v<typename ListenArt<T>::Element>) struct VorabFuer<Feld<R, T>> {
    using Typ = VorabListe<typename ListenArt<T>::Element>;
};

// The entries of a list member that a decode ahead may take (none for other members).
template <typename R, typename T>
const json::JSONArray* vorabEintraege(const json::JSONObject&, const Feld<R, T>&, const std::monostate&) {
    return nullptr;
}
template <typename R, typename T, typename E>
const json::JSONArray* vorabEintraege(const json::JSONObject& o, const Feld<R, T>& f, const VorabListe<E>&) {
    if (f.leser) return nullptr;
    const json::JSONValue* m = o.get(f.name);
    const auto* a = m ? m->asArray() : nullptr;
    return a && !a->empty() ? a : nullptr;
}

template <typename R, typename T>
void planeFeld(const json::JSONArray*, const Feld<R, T>&, std::monostate&, const JSONPfad&, std::size_t,
               std::vector<std::function<void()>>&) {}
template <typename R, typename T, typename E>
void planeFeld(const json::JSONArray* a, const Feld<R, T>& f, VorabListe<E>& vorab, const JSONPfad& pfad,
               std::size_t stueckeJeTeil, std::vector<std::function<void()>>& teile) {
    if (!a) return;
    vorab.plane(*a, pfad.kind(f.name), stueckeJeTeil);
    for (std::size_t t = 0; t < vorab.teile(); ++t)
        teile.emplace_back([&vorab, t] { vorab.dekodiereTeil(t); });
}

template <typename R, typename T>
void nimmFeld(const json::JSONObject& o, R& r, const Feld<R, T>& f, std::monostate&, const JSONPfad& pfad) {
    dekodiereFeld(o, r, f, pfad);
}
template <typename R, typename T, typename E>
void nimmFeld(const json::JSONObject& o, R& r, const Feld<R, T>& f, VorabListe<E>& vorab,
              const JSONPfad& pfad) {
    if (!vorab.eintraege) {
        dekodiereFeld(o, r, f, pfad);
        return;
    }
    r.*(f.glied) = vorab.ergebnis();
}

// Like dekodiereObjekt, for records with long lists: when the lists hold enough entries together,
// they are decoded first, all at once in ranges on several threads, and taken (or their first error
// thrown) when the table reaches them, so that the record, and the error of a bad one, are those of
// the decode in order.
template <typename R, typename... F>
void dekodiereObjektVerteilt(const json::JSONValue& v, R& r, const std::tuple<F...>& tabelle,
                             const JSONPfad& pfad) {
    const auto& o = alsObjekt(v, pfad);
    const auto a = aufteilung();
    std::tuple<typename VorabFuer<F>::Typ...> vorab;
    std::array<const json::JSONArray*, sizeof...(F)> listen{};
    std::size_t eintraege = 0;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((listen[I] = vorabEintraege(o, std::get<I>(tabelle), std::get<I>(vorab)),
          eintraege += listen[I] ? listen[I]->size() : 0),
         ...);
    }
    (std::index_sequence_for<F...>{});
    if (eintraege >= a.abEintraegen) {
        std::vector<std::function<void()>> teile;
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (planeFeld(listen[I], std::get<I>(tabelle), std::get<I>(vorab), pfad, a.stueckeJeTeil, teile),
             ...);
        }
        (std::index_sequence_for<F...>{});
        const auto threads = a.threads
                                 ? a.threads
                                 : static_cast<unsigned>(std::clamp<std::size_t>(
                                       eintraege / std::max<std::size_t>(a.eintraegeJeThread, 1), 2, 64));
        verteile(
            teile.size(), [&](std::size_t t) { teile[t](); }, threads);
    }
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (nimmFeld(o, r, std::get<I>(tabelle), std::get<I>(vorab), pfad), ...);
    }
    (std::index_sequence_for<F...>{});
}

// Field by field in table order, stopping at the first difference; numbers exactly (NaN unequal).
template <typename R, typename... F> bool gleich(const R& a, const R& b, const std::tuple<F...>& tabelle) {
    return std::apply([&](const auto&... f) { return ((a.*(f.glied) == b.*(f.glied)) && ...); }, tabelle);
}

} // namespace cadjson

// The JSON form of a record, and a record from its JSON form (throws CADJSONFehler).
template <CADJSONDatensatz T> json::JSONValue zuJSON(const T& wert) {
    return kodiereJSON(wert, JSONPfad{});
}
template <CADJSONDatensatz T> T ausJSON(const json::JSONValue& v) {
    return dekodiereDatensatz<T>(v, JSONPfad{});
}

} // namespace kelvo::cad
