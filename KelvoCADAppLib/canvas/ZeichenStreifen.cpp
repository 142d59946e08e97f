#include "KelvoCADAppLib/canvas/ZeichenStreifen.hpp"

#include "KelvoFoundation/ParallelTeile.hpp"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace kelvo::app {

namespace {

// Every set of strips with workers, so that they can be ended before the application waits for the pool.
struct Verzeichnis {
    std::mutex mutex;
    std::set<ZeichenStreifen*> alle;
    bool angemeldet = false; // the closing routine is registered with the running application
};

Verzeichnis& verzeichnis() {
    static auto* v = new Verzeichnis; // never destroyed: the closing routine may run at exit
    return *v;
}

} // namespace

ZeichenStreifen::ZeichenStreifen(int anzahl)
    : anzahl_(std::clamp(anzahl, 1, maximum)) {
    // Without an application nothing would end the workers before the pool waits for them at exit.
    if (!QCoreApplication::instance() || QCoreApplication::closingDown()) return;
    QThreadPool* pool = QThreadPool::globalInstance();
    if (!pool) return;
    auto& v = verzeichnis();
    const std::lock_guard lock(v.mutex);
    v.alle.insert(this);
    if (!v.angemeldet) {
        qAddPostRoutine(&ZeichenStreifen::beendeAlle);
        v.angemeldet = true;
    }
    pool->setMaxThreadCount(pool->maxThreadCount() + anzahl_);
    arbeiter_ = anzahl_;
    laufend_ = anzahl_;
    for (int i = 0; i < anzahl_; ++i)
        pool->start([this, i] { arbeite(i); });
}

ZeichenStreifen::~ZeichenStreifen() {
    {
        auto& v = verzeichnis();
        const std::lock_guard lock(v.mutex);
        v.alle.erase(this);
    }
    beende();
}

void ZeichenStreifen::beende() {
    {
        std::unique_lock lock(mutex_);
        if (beendet_) return;
        beendet_ = true;
        ende_ = true;
        start_.notify_all();
        fertig_.wait(lock, [this] { return laufend_ == 0; });
    }
    if (arbeiter_ == 0) return;
    if (QThreadPool* pool = QThreadPool::globalInstance())
        pool->setMaxThreadCount(pool->maxThreadCount() - arbeiter_);
}

void ZeichenStreifen::beendeAlle() {
    auto& v = verzeichnis();
    const std::lock_guard lock(v.mutex);
    for (ZeichenStreifen* s : v.alle)
        s->beende();
    v.alle.clear();
    v.angemeldet = false; // the next application registers anew
}

int ZeichenStreifen::arbeiterAnzahl() const {
    const std::lock_guard lock(mutex_);
    return beendet_ ? 0 : arbeiter_;
}

int ZeichenStreifen::vorgabe() {
    return vorgabe(static_cast<int>(verfuegbareProzessoren()));
}

int ZeichenStreifen::vorgabe(int kerne) {
    return std::clamp(kerne, 1, maximum);
}

std::vector<QRect> ZeichenStreifen::streifen(int breite, int hoehe) const {
    return gleich(breite, hoehe, anzahl_);
}

std::vector<QRect> ZeichenStreifen::gleich(int breite, int hoehe, int anzahl) const {
    std::vector<QRect> ergebnis;
    if (breite <= 0 || hoehe <= 0) return ergebnis;
    const int n = std::clamp(hoehe / mindestHoehe, 1, std::clamp(anzahl, 1, anzahl_));
    int oben = 0;
    for (int i = 0; i < n; ++i) {
        const int unten = static_cast<int>(static_cast<long long>(hoehe) * (i + 1) / n);
        ergebnis.emplace_back(0, oben, breite, unten - oben);
        oben = unten;
    }
    return ergebnis;
}

std::vector<QRect> ZeichenStreifen::streifen(int breite, int hoehe, const std::vector<double>& kosten,
                                             int hoechstens) const {
    auto ergebnis = gleich(breite, hoehe, hoechstens);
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

void ZeichenStreifen::male(QImage& bild, const Maler& maler, const std::vector<double>& kosten,
                           int hoechstens) {
    if (bild.width() < 2 || bild.height() < 1) return;
    uchar* pixel = bild.bits(); // detaches once, here, before any strip writes
    const auto teile = streifen(bild.width() - 1, bild.height(), kosten, hoechstens);
    std::unique_lock lock(mutex_);
    if (beendet_ || arbeiter_ == 0) {
        lock.unlock();
        std::exception_ptr fehler;
        for (std::size_t i = 0; i < teile.size(); ++i) {
            try {
                maleStreifen(pixel, bild, teile[i], static_cast<int>(i), maler);
            } catch (...) {
                if (!fehler) fehler = std::current_exception();
            }
        }
        if (fehler) std::rethrow_exception(fehler);
        return;
    }
    bild_ = &bild;
    pixel_ = pixel;
    maler_ = &maler;
    streifen_ = teile;
    fehler_ = nullptr;
    offen_ = static_cast<int>(teile.size());
    ++runde_;
    start_.notify_all();
    fertig_.wait(lock, [this] { return offen_ == 0; });
    bild_ = nullptr;
    pixel_ = nullptr;
    maler_ = nullptr;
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
            if (ende_) break;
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
        const std::lock_guard lock(mutex_);
        if (fehler && !fehler_) fehler_ = fehler;
        if (--offen_ == 0) fertig_.notify_all();
    }
    // Notified under the lock: the strips may be destroyed as soon as it is released.
    const std::lock_guard lock(mutex_);
    --laufend_;
    fertig_.notify_all();
}

} // namespace kelvo::app
