// A small stand-in for the application over a temporary user-defaults folder: a manager, an opener
// that makes tracked document windows, and waiting on the event loop.
#pragma once

#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoUI/qt/windows/KelvoDokumentFenster.hpp"
#include "KelvoUI/qt/windows/KelvoFensterKennung.hpp"
#include "KelvoUI/qt/windows/KelvoFensterSatz.hpp"
#include "KelvoUI/qt/windows/KelvoFensterVerfolger.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace kelvo::ui::testhilfe {

// Runs the event loop in steps of 10 ms until the condition holds, at most 6000 steps with the
// default. The condition is asked once more at the end, so a change during the last step still
// counts; below 10 ms it is only checked, without waiting.
inline bool warteBis(const std::function<bool()>& bedingung, int ms = 60000) {
    for (int i = 0; i < ms / 10 && !bedingung(); ++i)
        QTest::qWait(10);
    return bedingung();
}

struct Programm {
    // Declared before `satz`, which is built on a reference to it and has to be gone first.
    std::unique_ptr<platform::UserDefaults> ablage =
        std::make_unique<platform::UserDefaults>("kelvo-fenster-test");
    std::unique_ptr<KelvoFensterSatz> satz = std::make_unique<KelvoFensterSatz>(*ablage);
    // A window deletes itself when closed; the QPointer then turns null, and the delete in the
    // destructor does nothing.
    std::vector<QPointer<QWidget>> fenster;
    QRect neuesFenster{100, 100, 400, 300};

    void mitOeffner() {
        // `neuesFenster` is read at each opening, so a test can change the frame in between.
        satz->setOeffner([this](const KelvoFensterAnsicht& a) { zeige(a, neuesFenster); });
    }
    QWidget* zeige(const KelvoFensterAnsicht& a, const QRect& rahmen) {
        auto* f = new KelvoDokumentFenster;
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->setGeometry(rahmen);
        // View and tracker are attached before `show()`, so the tracker is already there when the
        // window first appears.
        kelvoFenster(f, a);
        KelvoFensterVerfolger::verfolge(f, *satz);
        f->show();
        fenster.emplace_back(f);
        return f;
    }
    bool gemeldet(const KelvoFensterAnsicht& a) const { return satz->offeneAnsicht(a.kennung).has_value(); }
    QWidget* offen(const KelvoFensterAnsicht& a) const { return satz->offenesFenster(a.kennung); }
    // Empty both when there is no list for the signature and when the list lacks the view.
    std::optional<KelvoFensterEintrag> eintrag(const KelvoFensterAnsicht& a,
                                               const std::string& signatur) const {
        if (const auto* liste = satz->gedaechtnis().liste(signatur))
            for (const auto& e : *liste)
                if (e.ansicht.kennung == a.kennung) return e;
        return std::nullopt;
    }
    // Quitting: nothing more is recorded; windows go without closing, as at the end of a process.
    ~Programm() {
        satz->beenden();
        for (auto& f : fenster)
            delete f.data();
        // After the windows, whose trackers were given a reference to it.
        satz.reset();
    }
};

struct FensterTest : ::testing::Test {
    kelvo::testwerkzeuge::TempOrdner tempOrdner{"kelvo-fenster"};
    // The root itself does not exist before the test.
    std::filesystem::path wurzel = tempOrdner / "wurzel";
    void SetUp() override {
        platform::PlatformFolders::setOverrideRoot(wurzel);
        QGuiApplication::setApplicationDisplayName("KelvoCAD");
    }
    void TearDown() override { platform::PlatformFolders::setOverrideRoot(std::nullopt); }
};

// Each call makes a new id, and lookups go by id: two calls with the same path are two different
// views.
inline KelvoFensterAnsicht dokument(const std::string& pfad) {
    return {"dokument", pfad, kelvo::UUID::generate(), std::nullopt};
}

} // namespace kelvo::ui::testhilfe
