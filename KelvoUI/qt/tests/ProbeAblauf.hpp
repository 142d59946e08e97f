// The pace of a probe program under a real X server: steps wait for what they need (the window shown,
// a state reached) rather than for a fixed time, and the probe ends when its script says so. A loaded
// machine only makes a run slower; the one time limit guards against a hang.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

namespace kelvo::ui::probe {

// Runs `schritt` once `bedingung` holds, looking every 20 ms.
inline void sobald(QObject* kontext, std::function<bool()> bedingung, std::function<void()> schritt) {
    auto* blick = new QTimer(kontext);
    blick->setInterval(20);
    QObject::connect(blick, &QTimer::timeout, kontext,
                     [blick, bedingung = std::move(bedingung), schritt = std::move(schritt)] {
                         if (!bedingung()) return;
                         blick->stop();
                         blick->deleteLater();
                         schritt();
                     });
    blick->start();
}

// Runs `schritt` once `fenster` is on screen and at least `mindestMs` have passed since this call
// (the time the window system and the first layout take on an idle machine).
inline void sobaldSichtbar(QWidget& fenster, int mindestMs, std::function<void()> schritt) {
    auto uhr = std::make_shared<QElapsedTimer>();
    uhr->start();
    QPointer<QWidget> w(&fenster);
    sobald(
        &fenster,
        [w, uhr, mindestMs] {
            return w && w->windowHandle() && w->windowHandle()->isExposed() && uhr->elapsed() >= mindestMs;
        },
        std::move(schritt));
}

// Quits once the file named in KELVO_PROBE_ENDE exists (the script creates it when its input is sent
// and the answers it waited for are in), after `zuletzt` ran. After two minutes without it (or without
// the variable) it quits as well, saying so on stderr.
inline void endeAufZuruf(std::function<void()> zuletzt = {}) {
    const char* name = std::getenv("KELVO_PROBE_ENDE");
    const std::filesystem::path datei = name ? name : "";
    auto uhr = std::make_shared<QElapsedTimer>();
    uhr->start();
    sobald(
        QCoreApplication::instance(),
        [datei, uhr] {
            if (!datei.empty() && std::filesystem::exists(datei)) return true;
            if (uhr->elapsed() > 120000) {
                std::fprintf(stderr, "probe: no end file within the limit\n");
                return true;
            }
            return false;
        },
        [zuletzt = std::move(zuletzt)] {
            // Events already queued (the script's last input) are handled first.
            QCoreApplication::processEvents();
            if (zuletzt) zuletzt();
            QCoreApplication::quit();
        });
}

} // namespace kelvo::ui::probe
