/*
 * Runs the timeout from a QTimer or from a clock moved by hand, and both paths end in
 * `abgelaufen`. The running flag, not the QTimer, decides whether the timer is active, so it stays
 * active while manual mode holds the QTimer still.
 */
#include "KelvoUI/qt/controls/KelvoZeitgeber.hpp"

#include <algorithm>

namespace kelvo::ui {

KelvoZeitgeber::KelvoZeitgeber(QObject* parent)
    : QObject(parent) {
    connect(&timer_, &QTimer::timeout, this, &KelvoZeitgeber::abgelaufen);
}

void KelvoZeitgeber::setInterval(int ms) {
    interval_ = std::max(0, ms);
    timer_.setInterval(interval_);
}

void KelvoZeitgeber::setSingleShot(bool einmal) {
    einmal_ = einmal;
    timer_.setSingleShot(einmal);
}

void KelvoZeitgeber::start() {
    laeuft_ = true;
    vergangen_ = 0;
    if (vonHand_) {
        timer_.stop();
    } else {
        timer_.start(interval_);
    }
}

void KelvoZeitgeber::start(int ms) {
    setInterval(ms);
    start();
}

void KelvoZeitgeber::stop() {
    laeuft_ = false;
    timer_.stop();
}

void KelvoZeitgeber::setVonHand(bool vonHand) {
    vonHand_ = vonHand;
    if (vonHand_) {
        timer_.stop();
    } else if (laeuft_) {
        // A full interval begins here; time advanced by hand is not subtracted.
        timer_.start(interval_);
    }
}

bool KelvoZeitgeber::ausloesen() {
    if (!laeuft_) return false;
    abgelaufen();
    return true;
}

void KelvoZeitgeber::vorruecken(int ms) {
    if (!vonHand_) return;
    int rest = std::max(0, ms);
    while (laeuft_ && vergangen_ + rest >= interval_) {
        // With interval 100 and 30 already passed, 250 ms uses 70 and fires, uses 100 and fires,
        // then keeps 80. A slot that stops the timer ends the loop and drops the rest.
        rest -= interval_ - vergangen_;
        vergangen_ = 0;
        abgelaufen();
        // A zero interval would fire for ever.
        if (interval_ == 0) return;
    }
    if (laeuft_) vergangen_ += rest;
}

void KelvoZeitgeber::abgelaufen() {
    // Stopped before the signal, so a slot may start it again.
    if (einmal_) stop();
    emit timeout();
}

} // namespace kelvo::ui
