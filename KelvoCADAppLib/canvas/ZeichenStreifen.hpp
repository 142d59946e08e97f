// Paints one image in horizontal strips side by side: a large plan's antialiased shapes cost far more
// than walking the model, and each strip only rasterises what reaches it. Every strip has a painter of
// its own over the whole image, clipped to its rows, so the strips together give the picture of one
// paint. The image's last column is spare and never painted: every painter is then clipped, also a
// single strip's, since Qt's raster engine drops a clip that covers its whole device and rounds the
// edges of antialiased shapes a little differently without one. Strip 0 runs on the calling thread,
// strip k always on the k-th worker, so what a strip keeps between frames (laid-out text lines belong
// to the thread that laid them out) stays with one thread.
#pragma once

#include <QRect>
#include <QtGlobal>

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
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

    static constexpr int maximum = 8;
    // Strips for this machine: one per processor, at most four (more strips repeat the walk over the
    // model more often than they save).
    static int vorgabe();

    int anzahl() const { return anzahl_; }
    // The strips of an image `hoehe` device pixels high: as many as asked, each at least `mindestHoehe`
    // rows, together covering every row once.
    std::vector<QRect> streifen(int breite, int hoehe) const;
    // The same, cut where the strips' shares of `kosten` (one value per row, none negative) are equal as far
    // as the least height allows: a plan is rarely spread evenly over the view, and the frame waits for its
    // slowest strip. Without costs the rows are shared out evenly.
    std::vector<QRect> streifen(int breite, int hoehe, const std::vector<double>& kosten) const;

    // Runs `maler` once per strip over `bild` less its last column and returns when every strip is done;
    // an exception of a strip is thrown here once all have finished. `kosten` as for streifen().
    void male(QImage& bild, const Maler& maler, const std::vector<double>& kosten = {});

    static constexpr int mindestHoehe = 64;

private:
    void arbeite(int index);

    int anzahl_;
    std::mutex mutex_;
    std::condition_variable start_;
    std::condition_variable fertig_;
    std::uint64_t runde_ = 0;
    int offen_ = 0;
    bool ende_ = false;
    // The current round: valid while `offen_` counts its unfinished strips.
    const QImage* bild_ = nullptr;
    uchar* pixel_ = nullptr;
    const Maler* maler_ = nullptr;
    std::vector<QRect> streifen_;
    std::exception_ptr fehler_;
    std::vector<std::thread> arbeiter_;
};

} // namespace kelvo::app
