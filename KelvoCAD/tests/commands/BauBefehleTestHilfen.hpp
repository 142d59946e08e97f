// Builders and a log recorder for the tests of the building commands.
#pragma once

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace kelvo::cad::baubefehltest {

// One diagnostics log entry: level, message and details.
struct LogEintrag {
    std::string level;
    std::string message;
    std::map<std::string, std::string> details;
};

// Records the process's diagnostics log into a scratch folder; neueEintraege() gives what was written
// since its last call.
class LogMitschnitt {
public:
    // The static local gives the process one recorder, built on the first call. The log is
    // redirected at that moment, so a test calls this before the action whose entries it wants to
    // read.
    static LogMitschnitt& shared() {
        static LogMitschnitt m;
        return m;
    }
    // Reads the whole file again on each call and returns the entries past the last position. If
    // an earlier call saw 3 entries and the file now holds 5, the last 2 come back. The file must
    // not shrink between calls, because the start of the range is not checked against the end.
    std::vector<LogEintrag> neueEintraege() {
        std::vector<LogEintrag> alle;
        std::ifstream in(ordner_ / "kelvo.log");
        std::string zeile;
        while (std::getline(in, zeile)) {
            if (zeile.empty()) continue;
            const auto v = json::JSONValue::parse(zeile);
            const auto* o = v.asObject();
            // Each line must be a JSON object with level and message as strings; both are
            // dereferenced unchecked.
            LogEintrag e{*o->get("level")->stringValue(), *o->get("message")->stringValue(), {}};
            if (const auto* d = o->get("details"); d && d->asObject()) {
                d->asObject()->forEach([&](const std::string& k, const json::JSONValue& w) {
                    // Details that are not strings are left out, so a test cannot see them here.
                    if (w.stringValue()) e.details[k] = *w.stringValue();
                });
            }
            alle.push_back(std::move(e));
        }
        std::vector<LogEintrag> neu(alle.begin() + static_cast<std::ptrdiff_t>(gelesen_), alle.end());
        // The position counts parsed entries, not lines. Empty lines are skipped on each reading,
        // so they never shift it.
        gelesen_ = alle.size();
        return neu;
    }
    // Messages only.
    std::vector<std::string> neueMeldungen() {
        // Shares the read position with neueEintraege: entries fetched through one of the two are
        // not returned again by the other.
        std::vector<std::string> m;
        for (auto& e : neueEintraege())
            m.push_back(e.level + " " + e.message);
        return m;
    }

private:
    LogMitschnitt() {
        diagnostics::KelvoLog::shared().configure(
            diagnostics::DiagnosticsConfiguration("KelvoCAD", "test", true, ordner_.path, 64 << 20, 1));
    }
    testwerkzeuge::TempOrdner ordner_{"kelvo-bcmd"};
    std::size_t gelesen_ = 0;
};

// Takes its storey and level from what is active in the controller, so both must exist. The wall
// is only built here; fuegeHinzu puts it into the document.
inline Wand wandAuf(const CADWerkzeugController& c, CADPoint a, CADPoint b) {
    Wand w(UUID::generate(), c.aktivesGeschoss()->id, c.aktiveEbene()->id, a, b, 200, 2800,
           WandAusrichtung::mittig, "", "vollwand");
    return w;
}

// Takes the id and the level from the given wall, so pass the same wall that goes into the
// document.
inline Oeffnung oeffnungIn(const Wand& w, double abstand, OeffnungsArt art = OeffnungsArt::tuer) {
    Oeffnung o(UUID::generate(), w.id, w.ebeneId, abstand, 900, 2000, 0, art, AnschlagSeite::links, false,
               std::nullopt, std::nullopt);
    return o;
}

// Adds the records in one general edit (one undo step).
inline void fuegeHinzu(CADWerkzeugController& c, const std::vector<Wand>& waende,
                       const std::vector<Oeffnung>& oeffnungen = {}) {
    // Walls are appended before the openings that refer to them by id.
    aendereDokument(c, [&](CADDocument& d) {
        for (const auto& w : waende)
            d.waende.push_back(w);
        for (const auto& o : oeffnungen)
            d.oeffnungen.push_back(o);
    });
}

// The tolerance applies to x and y separately, not to the distance between the points.
inline void erwartePunkt(const CADPoint& ist, const CADPoint& soll, double tol = 1e-9) {
    EXPECT_NEAR(ist.x, soll.x, tol);
    EXPECT_NEAR(ist.y, soll.y, tol);
}

} // namespace kelvo::cad::baubefehltest
