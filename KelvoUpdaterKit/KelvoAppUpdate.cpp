// The update check: installed stand, feed query, the answer and its entry, the result.
#include "KelvoUpdaterKit/KelvoAppUpdate.hpp"

#include "KelvoPlatform/HttpClient.hpp"
#include "KelvoUI/localisation/KelvoResourceBundle.hpp"
#include "KelvoUpdateKit/SignaturSchluessel.hpp"
#include "KelvoUpdateKit/UpdateAnfrage.hpp"
#include "KelvoUpdateKit/UpdateFeedPruefer.hpp"
#include "KelvoUpdateKit/UpdateJSON.hpp"

#include <charconv>
#include <fstream>
#include <iterator>

namespace kelvo::update::KelvoAppUpdate {

namespace fs = std::filesystem;

namespace {

// The server's answer; every member optional, null as missing. A member of another type or an
// address that is none makes the whole answer unreadable (UpdateDekodierFehler).
struct FeedAntwort {
    std::optional<std::string> app, latestVersion, channel, url, sha256, changelog, signature,
        signaturePayload;
    std::optional<int64_t> build, size;
    std::optional<bool> mandatory, updateAvailable;

    static FeedAntwort lies(std::string_view body) {
        json::JSONValue wert;
        try {
            wert = json::JSONValue::parse(body);
        } catch (const json::JSONValue::ParseError&) {
            throw UpdateDekodierFehler(UpdateDekodierFehler::Kind::falscherTyp, ".");
        }
        const UpdateJSONLeser l(wert, "");
        FeedAntwort a;
        a.app = l.optText("app");
        a.latestVersion = l.optText("latest_version");
        a.build = l.optGanzzahl("build");
        a.channel = l.optText("channel");
        a.url = l.optAdresse("url");
        a.sha256 = l.optText("sha256");
        a.size = l.optGanzzahl("size");
        a.mandatory = l.optWahrheitswert("mandatory");
        a.changelog = l.optText("changelog");
        a.signature = l.optText("signature");
        a.signaturePayload = l.optText("signature_payload");
        a.updateAvailable = l.optWahrheitswert("update_available");
        return a;
    }

    std::optional<UpdateFeedEintrag> eintrag() const {
        if (!app || !latestVersion || !build || !channel || !url || !sha256 || !size || !mandatory ||
            !changelog)
            return std::nullopt;
        const auto kanal = kanalAusRohwert(*channel);
        if (!kanal || !signature || signature->empty()) return std::nullopt;
        return UpdateFeedEintrag{*app,       *latestVersion, *build,          *kanal,
                                 *url,       *sha256,        *size,           *mandatory,
                                 *changelog, *signature,     signaturePayload};
    }
};

bool gueltigerServer(std::string_view server) {
    return server.starts_with("https://") && server.size() > 8 && istGueltigeAdresse(server);
}

// GET through the client (30 s to connect, 60 s in all); a status outside 200 to 299 throws
// UpdateFeedFehler (feedNichtErreichbar), the client's own errors pass on.
std::string lade(const std::string& adresse, const UpdateUmgebung& u) {
    platform::HttpRequestOptions optionen;
    optionen.connectTimeout = std::chrono::seconds(30);
    optionen.totalTimeout = std::chrono::seconds(60);
    const platform::HttpResponse antwort = u.client->get(adresse, optionen);
    if (!antwort.succeeded()) throw UpdateFeedFehler(UpdateFeedFehler::Kind::feedNichtErreichbar);
    return antwort.body;
}

std::string abruf(const std::string& adresse, const Abrufen& abrufen, const UpdateUmgebung& u) {
    return abrufen ? abrufen(adresse) : lade(adresse, u);
}

UpdateFeedPruefer pruefer(const UpdateUmgebung& u) {
    return UpdateFeedPruefer{SignaturSchluessel::laden(u.schluessel())};
}

} // namespace

std::string feedBasis() {
    return feedBasis(UpdateUmgebung::standard());
}
std::string downloadSeite() {
    return downloadSeite(UpdateUmgebung::standard());
}
std::string hubArchiv() {
    return hubArchiv(UpdateUmgebung::standard());
}
std::string feedBasis(const UpdateUmgebung& u) {
    return u.server + "/v1/updates/latest";
}
std::string downloadSeite(const UpdateUmgebung& u) {
    return u.server + "/downloads.html";
}
std::string hubArchiv(const UpdateUmgebung& u) {
    return u.server + "/downloads/KelvoHub.tar.xz";
}

std::optional<UpdateVersionsstand> installationsStand(const json::JSONObject& info) {
    const json::JSONValue* version = info.get("CFBundleShortVersionString");
    const json::JSONValue* build = info.get("CFBundleVersion");
    if (!version || !version->asString() || !build || !build->asString()) return std::nullopt;
    const std::string& buildText = *build->asString();
    // An optional sign, then ASCII digits only.
    std::string_view ziffern = buildText;
    const bool negativ = !ziffern.empty() && ziffern.front() == '-';
    if (!ziffern.empty() && (ziffern.front() == '+' || ziffern.front() == '-')) ziffern.remove_prefix(1);
    int64_t nummer = 0;
    const auto [ende, fehler] = std::from_chars(ziffern.data(), ziffern.data() + ziffern.size(), nummer);
    if (ziffern.empty() || fehler != std::errc() || ende != ziffern.data() + ziffern.size() ||
        ziffern.front() == '-')
        return std::nullopt;
    if (negativ) nummer = -nummer;
    auto stand = UpdateVersionsstand::parse(*version->asString(), nummer);
    if (!stand) return std::nullopt;
    const json::JSONValue* kanal = info.get("KelvoUpdateChannel");
    stand->kanal = UpdateKanal::final;
    if (kanal && kanal->asString())
        if (const auto k = kanalAusRohwert(*kanal->asString())) stand->kanal = *k;
    return stand;
}

std::optional<json::JSONObject> appInfo(std::string_view appKennung) {
    const std::string name = std::string(appKennung) + ".app-info.json";
    for (const fs::path& wurzel : ui::KelvoResourceBundle::searchRoots()) {
        std::ifstream ein(wurzel / name, std::ios::binary);
        if (!ein) continue;
        const std::string text{std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
        try {
            const json::JSONValue wert = json::JSONValue::parse(text);
            if (const auto* o = wert.asObject()) return *o;
        } catch (const json::JSONValue::ParseError&) {
        }
        return std::nullopt;
    }
    return std::nullopt;
}

std::string feedAdresse(std::string_view feedKennung, const UpdateVersionsstand& installiert) {
    return feedAdresse(feedKennung, installiert, UpdateUmgebung::standard());
}

std::string feedAdresse(std::string_view feedKennung, const UpdateVersionsstand& installiert,
                        const UpdateUmgebung& u) {
    using platform::percentEncoded;
    return feedBasis(u) + "?app=" + percentEncoded(feedKennung) +
           "&version=" + percentEncoded(installiert.versionsstring()) +
           "&build=" + std::to_string(installiert.build) +
           "&channel=" + std::string(rohwert(installiert.kanal)) +
           "&platform=" + percentEncoded(UpdateAnfrage::plattform()) +
           "&arch=" + percentEncoded(UpdateAnfrage::architektur());
}

Ergebnis pruefe(std::string_view appKennung, const UpdateVersionsstand& installiert,
                std::optional<KelvoUpdater::Zeitpunkt> letzterAbruf, KelvoUpdater::Trigger ausloeser,
                KelvoUpdater::Zeitpunkt jetzt, const Abrufen& abrufen) {
    return pruefe(appKennung, installiert, letzterAbruf, ausloeser, jetzt, abrufen,
                  UpdateUmgebung::standard());
}

Ergebnis pruefe(std::string_view appKennung, const UpdateVersionsstand& installiert,
                std::optional<KelvoUpdater::Zeitpunkt> letzterAbruf, KelvoUpdater::Trigger ausloeser,
                KelvoUpdater::Zeitpunkt jetzt, const Abrufen& abrufen, const UpdateUmgebung& u) {
    using K = UpdateFeedFehler::Kind;
    if (!KelvoUpdater::shouldCheck(letzterAbruf, ausloeser, jetzt)) return Ergebnis::nichtFaellig();
    const std::string feed = KelvoUpdater::feedKennung(appKennung);
    if (!gueltigerServer(u.server)) return Ergebnis::mitFehler(UpdateFeedFehler(K::feedNichtErreichbar));

    std::string body;
    try {
        body = abruf(feedAdresse(feed, installiert, u), abrufen, u);
    } catch (const UpdateFeedFehler& f) {
        return Ergebnis::mitFehler(f);
    } catch (...) {
        return Ergebnis::mitFehler(UpdateFeedFehler(K::feedNichtErreichbar));
    }

    FeedAntwort antwort;
    try {
        antwort = FeedAntwort::lies(body);
    } catch (const UpdateDekodierFehler&) {
        return Ergebnis::mitFehler(UpdateFeedFehler(K::feedNichtErreichbar));
    }
    const auto eintrag = antwort.eintrag();
    if (!eintrag) {
        if (antwort.updateAvailable == false) return Ergebnis::keinUpdate();
        return Ergebnis::mitFehler(UpdateFeedFehler(K::eintragUngueltig));
    }

    std::optional<UpdateFeedPruefer> p;
    try {
        p = pruefer(u);
    } catch (const UpdateFeedFehler& f) {
        return Ergebnis::mitFehler(f);
    } catch (...) {
        return Ergebnis::mitFehler(UpdateFeedFehler(K::feedNichtErreichbar));
    }
    try {
        p->pruefe(*eintrag, feed, installiert);
    } catch (const UpdateFeedFehler& f) {
        if (f.kind == K::downgrade) return Ergebnis::keinUpdate();
        return Ergebnis::mitFehler(f);
    }
    return Ergebnis::mitUpdate(*eintrag);
}

Rueckmeldung rueckmeldung(const Ergebnis& ergebnis, KelvoUpdater::Trigger ausloeser) {
    using A = Rueckmeldung::Art;
    const bool manuell = ausloeser == KelvoUpdater::Trigger::manual;
    switch (ergebnis.art) {
    case Ergebnis::Art::update:
        return {A::update, ergebnis.eintrag, std::nullopt};
    case Ergebnis::Art::fehler:
        return {manuell ? A::fehlerZeigen : A::fehlerStillProtokollieren, std::nullopt, ergebnis.fehler};
    case Ergebnis::Art::nichtFaellig:
        return {A::keine, std::nullopt, std::nullopt};
    case Ergebnis::Art::keinUpdate:
        break;
    }
    return {manuell ? A::info : A::keine, std::nullopt, std::nullopt};
}

std::string meldungsSchluessel(const UpdateFeedFehler& fehler) {
    switch (fehler.kind) {
    case UpdateFeedFehler::Kind::fremdeKennung:
        return "update.error.foreignApp";
    case UpdateFeedFehler::Kind::feedNichtErreichbar:
        return "update.error.feedUnreachable";
    case UpdateFeedFehler::Kind::eintragUngueltig:
        return "update.error.entryInvalid";
    case UpdateFeedFehler::Kind::signaturUngueltig:
        return "update.error.signatureInvalid";
    case UpdateFeedFehler::Kind::downgrade:
        break;
    }
    return "update.error.downgrade";
}

std::string beschreibung(const UpdateFeedFehler& fehler) {
    switch (fehler.kind) {
    case UpdateFeedFehler::Kind::fremdeKennung:
        return "fremdeKennung(erwartet: \"" + fehler.erwarteteKennung + "\", gefunden: \"" +
               fehler.gefundeneKennung + "\")";
    case UpdateFeedFehler::Kind::feedNichtErreichbar:
        return "feedNichtErreichbar";
    case UpdateFeedFehler::Kind::eintragUngueltig:
        return "eintragUngueltig";
    case UpdateFeedFehler::Kind::signaturUngueltig:
        return "signaturUngueltig";
    case UpdateFeedFehler::Kind::downgrade:
        break;
    }
    return "downgrade";
}

UpdateFeedEintrag ladeEintrag(std::string_view feedKennung, const UpdateVersionsstand& installiert,
                              const Abrufen& abrufen) {
    return ladeEintrag(feedKennung, installiert, abrufen, UpdateUmgebung::standard());
}

UpdateFeedEintrag ladeEintrag(std::string_view feedKennung, const UpdateVersionsstand& installiert,
                              const Abrufen& abrufen, const UpdateUmgebung& u) {
    if (!gueltigerServer(u.server)) throw UpdateFeedFehler(UpdateFeedFehler::Kind::feedNichtErreichbar);
    const std::string body = abruf(feedAdresse(feedKennung, installiert, u), abrufen, u);
    const auto eintrag = FeedAntwort::lies(body).eintrag();
    if (!eintrag) throw UpdateFeedFehler(UpdateFeedFehler::Kind::eintragUngueltig);
    pruefer(u).pruefe(*eintrag, feedKennung, installiert);
    return *eintrag;
}

UpdateFeedEintrag ladeHubEintrag(std::string_view hubKennung, const Abrufen& abrufen) {
    return ladeHubEintrag(hubKennung, abrufen, UpdateUmgebung::standard());
}

UpdateFeedEintrag ladeHubEintrag(std::string_view hubKennung, const Abrufen& abrufen,
                                 const UpdateUmgebung& u) {
    return ladeEintrag(hubKennung, *UpdateVersionsstand::parse("0.0.0", 0), abrufen, u);
}

} // namespace kelvo::update::KelvoAppUpdate
