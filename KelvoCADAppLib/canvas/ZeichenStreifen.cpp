#include "canvas/ZeichenStreifen.hpp"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace kelvo::app {

ZeichenStreifen::ZeichenStreifen(int anzahl)
    : anzahl_(std::clamp(anzahl, 1, maximum)) {
    arbeiter_.reserve(static_cast<std::size_t>(anzahl_ - 1));
    for (int i = 1; i < anzahl_; ++i)
        arbeiter_.emplace_back([this, i] { arbeite(i); });
}

ZeichenStreifen::~ZeichenStreifen() {
    {
        const std::lock_guard lock(mutex_);
        ende_ = true;
    }
    start_.notify_all();
    for (auto& t : arbeiter_)
        t.join();
}

int ZeichenStreifen::vorgabe() {
    const unsigned kerne = std::thread::hardware_concurrency();
    return std::clamp(static_cast<int>(kerne), 1, 4);
}

std::vector<QRect> ZeichenStreifen::streifen(int breite, int hoehe) const {
    std::vector<QRect> ergebnis;
    if (breite <= 0 || hoehe <= 0) return ergebnis;
    const int n = std::clamp(hoehe / mindestHoehe, 1, anzahl_);
    int oben = 0;
    for (int i = 0; i < n; ++i) {
        const int unten = static_cast<int>(static_cast<long long>(hoehe) * (i + 1) / n);
        ergebnis.emplace_back(0, oben, breite, unten - oben);
        oben = unten;
    }
    return ergebnis;
}

std::vector<QRect> ZeichenStreifen::streifen(int breite, int hoehe, const std::vector<double>& kosten) const {
    auto ergebnis = streifen(breite, hoehe);
    const int n = static_cast<int>(ergebnis.size());
    if (n < 2 || kosten.size() != static_cast<std::size_t>(hoehe)) return ergebnis;
    std::vector<double> summe(kosten.size() + 1, 0.0); // summe[r]: the cost of the rows above r
    for (std::size_t i = 0; i < kosten.size(); ++i)
        summe[i + 1] = summe[i] + std::max(0.0, kosten[i]);
    const double gesamt = summe.back();
    if (!(gesamt > 0) || !std::isfinite(gesamt)) return ergebnis;
    int oben = 0;
    for (int i = 0; i < n; ++i) {
        int unten = hoehe;
        if (i + 1 < n) {
            const double ziel = gesamt * (i + 1) / n;
            unten = static_cast<int>(std::lower_bound(summe.begin(), summe.end(), ziel) - summe.begin());
            unten = std::clamp(unten, oben + mindestHoehe, hoehe - mindestHoehe * (n - i - 1));
        }
        ergebnis[static_cast<std::size_t>(i)] = QRect(0, oben, breite, unten - oben);
        oben = unten;
    }
    return ergebnis;
}

namespace {

// A painter over the whole image's pixels, not copied, clipped to the strip: no two strips touch the same
// row. Every strip's device is the whole image, so strokes are cut at the same edges however many strips
// there are.
void maleStreifen(uchar* pixel, const QImage& bild, const QRect& streifen, int index,
                  const ZeichenStreifen::Maler& maler) {
    QImage sicht(pixel, bild.width(), bild.height(), bild.bytesPerLine(), bild.format());
    QPainter painter(&sicht);
    painter.setClipRect(streifen);
    maler(painter, streifen, index);
}

} // namespace

void ZeichenStreifen::male(QImage& bild, const Maler& maler, const std::vector<double>& kosten) {
    if (bild.width() < 2 || bild.height() < 1) return;
    uchar* pixel = bild.bits(); // detaches once, here, before any strip writes
    const auto teile = streifen(bild.width() - 1, bild.height(), kosten);
    if (teile.size() == 1) {
        maleStreifen(pixel, bild, teile[0], 0, maler);
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        bild_ = &bild;
        pixel_ = pixel;
        maler_ = &maler;
        streifen_ = teile;
        fehler_ = nullptr;
        offen_ = static_cast<int>(teile.size()) - 1;
        ++runde_;
    }
    start_.notify_all();
    std::exception_ptr eigenerFehler;
    try {
        maleStreifen(pixel, bild, teile[0], 0, maler);
    } catch (...) {
        eigenerFehler = std::current_exception();
    }
    std::unique_lock lock(mutex_);
    fertig_.wait(lock, [this] { return offen_ == 0; });
    bild_ = nullptr;
    pixel_ = nullptr;
    maler_ = nullptr;
    if (eigenerFehler) std::rethrow_exception(eigenerFehler);
    if (fehler_) std::rethrow_exception(std::exchange(fehler_, nullptr));
}

void ZeichenStreifen::arbeite(int index) {
    std::uint64_t gesehen = 0;
    for (;;) {
        const QImage* bild = nullptr;
        uchar* pixel = nullptr;
        const Maler* maler = nullptr;
        QRect streifen;
        bool dabei = false;
        {
            std::unique_lock lock(mutex_);
            start_.wait(lock, [&] { return ende_ || runde_ != gesehen; });
            if (ende_) return;
            gesehen = runde_;
            // A round of fewer strips than workers leaves this one out.
            dabei = static_cast<std::size_t>(index) < streifen_.size();
            if (dabei) {
                bild = bild_;
                pixel = pixel_;
                maler = maler_;
                streifen = streifen_[static_cast<std::size_t>(index)];
            }
        }
        if (!dabei) continue;
        std::exception_ptr fehler;
        try {
            maleStreifen(pixel, *bild, streifen, index, *maler);
        } catch (...) {
            fehler = std::current_exception();
        }
        {
            const std::lock_guard lock(mutex_);
            if (fehler && !fehler_) fehler_ = fehler;
            --offen_;
        }
        fertig_.notify_one();
    }
}

} // namespace kelvo::app
