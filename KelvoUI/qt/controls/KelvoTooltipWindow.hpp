// The one presenter of hover tooltips: a frameless tool-tip window beside the hovered element, shown
// after a delay and taken away when the pointer has stayed away for a grace period, the application
// went inactive, or the element's window lost focus or closed. One tooltip at a time.
#pragma once

#include <functional>
#include <optional>

#include <QMetaObject>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipContent.hpp"
#include "KelvoUI/qt/controls/KelvoZeitgeber.hpp"

class QWindow;

namespace kelvo::ui {

// The drawn tooltip: glyph, title and text on the theme's tertiary background. The theme is handed
// over because the window lies outside the element's widget tree.
class KelvoTooltipBody : public QWidget {
    Q_OBJECT
public:
    static constexpr int maxBreite = 280;

    KelvoTooltipBody(const KelvoTooltipContent& content, const DesignTokens::Theme& theme,
                     QWidget* parent = nullptr);
    // At most 280 wide, as high as the wrapped text needs.
    QSize gemessen() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DesignTokens::Theme theme_;
    int natuerlicheBreite_ = 0;
};

class KelvoTooltipWindow : public QObject {
    Q_OBJECT
public:
    static constexpr int verzoegerungMs = 600;
    static constexpr double gnadenfrist = 0.4;
    static constexpr int taktMs = 150;

    // Created on first use; lives as long as the application.
    static KelvoTooltipWindow& shared();

    // `element` in global coordinates; without it the tooltip is anchored at the pointer. `fenster` is
    // the element's window, if known.
    void scheduleShow(const KelvoTooltipContent& content, const DesignTokens::Theme& theme,
                      std::optional<QRect> element, QWindow* fenster, int delayMs);
    // Withdraws a pending tooltip and hides a visible one at once.
    void cancel();

    // The visible tooltip window, or null.
    QWidget* panel() const { return panel_; }
    bool istAusstehend() const { return showTimer_.isActive(); }
    const std::optional<KelvoTooltipContent>& geplanterInhalt() const { return geplanterInhalt_; }

    // Seconds on a steady clock, and the pointer in global coordinates; tests put their own in.
    void setUhr(std::function<double()> uhr);
    void setZeiger(std::function<QPoint()> zeiger);
    // The delay before a show and the dwell tick; tests switch them to manual.
    KelvoZeitgeber& anzeigeZeitgeber() { return showTimer_; }
    KelvoZeitgeber& verweilZeitgeber() { return verweilTimer_; }

private:
    KelvoTooltipWindow();
    void show(const KelvoTooltipContent& content, const DesignTokens::Theme& theme,
              std::optional<QRect> element, QWindow* fenster);
    void starteVerweilwache(QRect element, QRect hinweis, QWindow* fenster);
    void stoppeVerweilwache();
    // One dwell check, as the tick runs it.
    void pruefeVerweil();
    void kontextVerloren();

    struct Verweil {
        std::optional<double> ausserhalbSeit;
        bool kontextVerloren = false;
    };

    QPointer<QWidget> panel_;
    KelvoZeitgeber showTimer_;
    KelvoZeitgeber verweilTimer_;
    std::optional<Verweil> verweil_;
    QRect verweilElement_;
    QRect verweilHinweis_;
    QPointer<QWindow> verweilFenster_;
    bool fensterHatteFokus_ = false;
    std::vector<QMetaObject::Connection> beobachter_;
    std::optional<KelvoTooltipContent> geplanterInhalt_;
    std::function<void()> geplanterShow_;
    std::function<double()> uhr_;
    std::function<QPoint()> zeiger_;
};

} // namespace kelvo::ui
