// The row under a print preview: previous page, "page n of m", next page, then zoom out, the zoom
// in percent, zoom in and back to 100 %. Each button is disabled where its step would change nothing.
// It edits its own copy of the job and reports every change.
#pragma once

#include <cstdint>

#include <QWidget>

#include "KelvoUI/qt/print/KelvoPrintJob.hpp"

class QLabel;

namespace kelvo::ui {

class KelvoIconButton;
class KelvoThemaText;

class PrintPreviewToolbar : public QWidget {
    Q_OBJECT
public:
    // The page count is stored as at least 1.
    PrintPreviewToolbar(const KelvoPrintJob& job, std::int64_t pageCount, QWidget* parent = nullptr);

    const KelvoPrintJob& job() const { return job_; }
    // A change from outside; reports nothing.
    void setJob(const KelvoPrintJob& job);
    std::int64_t pageCount() const { return pageCount_; }
    void setPageCount(std::int64_t pageCount);

    KelvoIconButton* vorige() const { return vorige_; }
    KelvoIconButton* naechste() const { return naechste_; }
    KelvoIconButton* kleiner() const { return kleiner_; }
    KelvoIconButton* groesser() const { return groesser_; }
    KelvoIconButton* zuruecksetzen() const { return zurueck_; }
    KelvoThemaText* seitenText() const { return seitenText_; }
    KelvoThemaText* zoomText() const { return zoomText_; }

signals:
    void jobChanged(const kelvo::ui::KelvoPrintJob& job);

private:
    void aendere(void (KelvoPrintJob::*schritt)());
    void zeige();

    KelvoPrintJob job_;
    std::int64_t pageCount_;
    KelvoIconButton* vorige_;
    KelvoThemaText* seitenText_;
    KelvoIconButton* naechste_;
    KelvoIconButton* kleiner_;
    KelvoThemaText* zoomText_;
    KelvoIconButton* groesser_;
    KelvoIconButton* zurueck_;
};

} // namespace kelvo::ui
