// Paints one image in horizontal strips side by side: a large plan's antialiased shapes cost far more
// than walking the model, and each strip only rasterises what reaches it. Every strip has a painter of
// its own over the whole image, clipped to its rows, so the strips together give the picture of one
// paint. The image's last column is spare and never painted: every painter is then clipped, also a
// single strip's, since Qt's raster engine drops a clip that covers its whole device and rounds the
// edges of antialiased shapes a little differently without one.
// Every strip runs on a worker that holds a thread of Qt's global thread pool for the strips' lifetime,
// strip k always on worker k, so what a strip keeps between frames (laid-out text lines belong to the
// thread that laid them out) stays with one thread. Only a pool thread paints a large fill itself: any
// other thread hands each fill of more than about a hundred spans to the pool in pieces and waits for
// them, which costs more than the fill on a plan of small shapes. The pool is widened by the workers
// it holds, so they take nothing from its other users.
#pragma once

#include <QRect>
#include <QtGlobal>

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QImage;
class QPainter;

namespace kelvo::app {

class ZeichenStreifen {
public:
    // What one strip paints: its painter (clipped to the strip), the strip in device pixels and its number.
    using Maler = std::function<void(QPainter& painter, const QRect& streifen, int index)>;

    // At least one strip; more than `maximum` are not made.
    explicit ZeichenStreifen(int anzahl);
    ~ZeichenStreifen();
    ZeichenStreifen(const ZeichenStreifen&) = delete;
    ZeichenStreifen& operator=(const ZeichenStreifen&) = delete;

    static constexpr int maximum = 16;
    // Strips for this machine: one per processor the process may run on, at most `maximum`.
    static int vorgabe();
    // The same for `kerne` processors.
    static int vorgabe(int kerne);

    int anzahl() const { return anzahl_; }
    // The strips of an image `hoehe` device pixels high: as many as asked, each at least `mindestHoehe`
    // rows, together covering every row once.
    std::vector<QRect> streifen(int breite, int hoehe) const;
    // The same, cut where the strips' shares of `kosten` (one value per row, none negative) are equal as far
    // as the least height allows: a plan is rarely spread evenly over the view, and the frame waits for its
    // slowest strip. Without costs the rows are shared out evenly.
    // At most `hoechstens` strips.
    std::vector<QRect> streifen(int breite, int hoehe, const std::vector<double>& kosten,
                                int hoechstens = maximum) const;

    // Runs `maler` once per strip over `bild` less its last column and returns when every strip is done;
    // an exception of a strip is thrown here once all have finished. `kosten` as for streifen(). Without
    // workers (no thread pool, or the application closing down) the strips run here one after another.
    void male(QImage& bild, const Maler& maler, const std::vector<double>& kosten = {},
              int hoechstens = maximum);

    static constexpr int mindestHoehe = 64;

    // Workers running; anzahl() until the application closes down.
    int arbeiterAnzahl() const;

private:
    std::vector<QRect> gleich(int breite, int hoehe, int anzahl) const;
    void arbeite(int index);
    // Ends the workers and gives their threads back to the pool; called once, on destruction or when
    // the application closes down (the pool then waits for every task it runs).
    void beende();
    static void beendeAlle();

    int anzahl_;
    mutable std::mutex mutex_;
    std::condition_variable start_;
    std::condition_variable fertig_;
    std::uint64_t runde_ = 0;
    int offen_ = 0;
    int laufend_ = 0; // workers started and not yet returned
    bool ende_ = false;
    bool beendet_ = false; // beende() has run
    // The current round: valid while `offen_` counts its unfinished strips.
    const QImage* bild_ = nullptr;
    uchar* pixel_ = nullptr;
    const Maler* maler_ = nullptr;
    std::vector<QRect> streifen_;
    std::exception_ptr fehler_;
    int arbeiter_ = 0; // workers started; the pool was widened by as many
};

} // namespace kelvo::app
