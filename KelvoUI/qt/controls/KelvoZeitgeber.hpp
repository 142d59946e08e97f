// A QTimer that tests can take off the clock: switched to manual, it keeps its running state and
// interval but fires only when told to, so a test decides when time has passed instead of sleeping.
#pragma once

#include <QObject>
#include <QTimer>

namespace kelvo::ui {

class KelvoZeitgeber : public QObject {
    Q_OBJECT
public:
    explicit KelvoZeitgeber(QObject* parent = nullptr);

    void setInterval(int ms);
    int interval() const { return interval_; }
    void setSingleShot(bool einmal);
    bool isSingleShot() const { return einmal_; }
    void setTimerType(Qt::TimerType art) { timer_.setTimerType(art); }

    void start();
    void start(int ms);
    void stop();
    bool isActive() const { return laeuft_; }

    // Manual: the running timer waits for `ausloesen` and the event loop's clock no longer counts.
    void setVonHand(bool vonHand);
    bool istVonHand() const { return vonHand_; }
    // Fires now as if the interval had passed; false (and nothing fires) while it is not running.
    bool ausloesen();
    // Manual only: lets `ms` pass on the timer's own clock and fires as often as the interval was
    // reached. A start or restart sets that clock back to zero.
    void vorruecken(int ms);

signals:
    void timeout();

private:
    void abgelaufen();

    QTimer timer_;
    int interval_ = 0;
    bool einmal_ = false;
    bool laeuft_ = false;
    bool vonHand_ = false;
    int vergangen_ = 0;
};

} // namespace kelvo::ui
