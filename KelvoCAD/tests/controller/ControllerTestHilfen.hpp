// Builders and a log recorder shared by the controller tests.
#pragma once

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kelvo::cad::test {

struct ScratchFolder : testwerkzeuge::TempOrdner {
    ScratchFolder()
        : TempOrdner("kelvo-ctrl") {}
};

// Records the diagnostics log of the process into a scratch folder.
class LogMitschnitt {
public:
    static LogMitschnitt& shared() {
        static LogMitschnitt m;
        return m;
    }
    // "level message" of the entries written since the last call.
    std::vector<std::string> neueMeldungen() {
        std::ifstream in(folder_.path / "kelvo.log");
        std::vector<std::string> alle;
        std::string zeile;
        while (std::getline(in, zeile)) {
            if (zeile.empty()) continue;
            const auto v = json::JSONValue::parse(zeile);
            const auto* o = v.asObject();
            alle.push_back(*o->get("level")->stringValue() + " " + *o->get("message")->stringValue());
        }
        std::vector<std::string> neu(alle.begin() + static_cast<std::ptrdiff_t>(gelesen_), alle.end());
        gelesen_ = alle.size();
        return neu;
    }

private:
    LogMitschnitt() {
        diagnostics::KelvoLog::shared().configure(
            diagnostics::DiagnosticsConfiguration("KelvoCAD", "test", true, folder_.path, 64 << 20, 1));
    }
    ScratchFolder folder_;
    std::size_t gelesen_ = 0;
};

inline Wand wandAuf(const CADWerkzeugController& c, CADPoint a, CADPoint b, double dicke = 200) {
    Wand w(UUID::generate(), c.aktivesGeschoss()->id, c.aktiveEbene()->id, a, b, dicke, 2800,
           WandAusrichtung::mittig, "", "vollwand");
    return w;
}

// Adds walls through the general edit (one undo step).
inline void fuegeWaendeHinzu(CADWerkzeugController& c, const std::vector<Wand>& waende) {
    aendereDokument(c, [&](CADDocument& d) {
        for (const auto& w : waende)
            d.waende.push_back(w);
    });
}

// Draws a chain of walls through the stroke operations, point after point.
inline void zeichneKette(CADWerkzeugController& c, const std::vector<CADPoint>& punkte) {
    c.beginneLinie(punkte.front());
    for (std::size_t i = 1; i < punkte.size(); ++i) {
        c.aktualisiereEnde(punkte[i], false);
        c.beendeWand(c.wandDicke(), c.wandHoehe(), true);
    }
    c.abbrucheZeichnen();
}

inline void erwartePunkt(const CADPoint& ist, const CADPoint& soll, double tol = 1e-6) {
    EXPECT_NEAR(ist.x, soll.x, tol);
    EXPECT_NEAR(ist.y, soll.y, tol);
}

} // namespace kelvo::cad::test
