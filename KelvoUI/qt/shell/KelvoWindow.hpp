// The layout of every document window: a header with the two panel toggles, the app's header
// controls and a centre toolbar or title; an optional context row; the sidebar, the canvas with the
// floating measurement palette and the inspector; the status row. Columns hide in narrow windows,
// resize by handle and follow the shared panel state, which stores every change itself.
#pragma once

#include <optional>
#include <string>

#include <QPointer>
#include <QWidget>

#include "KelvoUI/qt/controls/KelvoZeitgeber.hpp"
#include "KelvoUI/suite/AppIdentity.hpp"

namespace kelvo::platform {
class UserDefaults;
}

class QVariantAnimation;

namespace kelvo::ui {

class CanvasContainer;
class KelvoIconButton;
class KelvoPanelState;
class ResizeHandle;
class StatusBar;
class ThemeManager;

// The ten places the app fills; an empty (null) slot switches its area off where the table of the
// shell says so (toolbar → title, status leading → title, palette → none, context bar → no row).
struct KelvoWindowSlots {
    QWidget* headerLeading;
    QWidget* headerTrailing;
    QWidget* toolbar;
    QWidget* sidebar;
    QWidget* content;
    QWidget* inspector;
    QWidget* statusLeading;
    QWidget* statusTrailing;
    QWidget* measurementPalette;
    QWidget* contextBar;

    // Every slot in field order; only the measurement palette may be left out (the second form).
    KelvoWindowSlots(QWidget* headerLeading, QWidget* headerTrailing, QWidget* toolbar, QWidget* sidebar,
                     QWidget* content, QWidget* inspector, QWidget* statusLeading, QWidget* statusTrailing,
                     QWidget* measurementPalette, QWidget* contextBar)
        : headerLeading(headerLeading)
        , headerTrailing(headerTrailing)
        , toolbar(toolbar)
        , sidebar(sidebar)
        , content(content)
        , inspector(inspector)
        , statusLeading(statusLeading)
        , statusTrailing(statusTrailing)
        , measurementPalette(measurementPalette)
        , contextBar(contextBar) {}
    KelvoWindowSlots(QWidget* headerLeading, QWidget* headerTrailing, QWidget* toolbar, QWidget* sidebar,
                     QWidget* content, QWidget* inspector, QWidget* statusLeading, QWidget* statusTrailing,
                     QWidget* contextBar)
        : KelvoWindowSlots(headerLeading, headerTrailing, toolbar, sidebar, content, inspector, statusLeading,
                           statusTrailing, nullptr, contextBar) {}
};

class KelvoWindow : public QWidget {
    Q_OBJECT
public:
    struct Bereich {
        double min;
        double max;
        double vorgabe;
    };
    static constexpr Bereich inspectorBereich{220, 560, 260};
    static constexpr int anfangsBreite = 1200;

    // `themeManager` absent means the shared default manager.
    KelvoWindow(QString title, std::optional<AppIdentity> identity, KelvoPanelState& panels,
                bool sidebarSchmal, KelvoWindowSlots plaetze, ThemeManager* themeManager,
                QWidget* parent = nullptr);

    static double gezeichneteBreite(double gespeichert, Bereich bereich);

    const QString& title() const { return title_; }
    void setTitle(QString title);
    double windowWidth() const { return windowWidth_; }
    bool sidebarShown() const;
    bool inspectorShown() const;
    bool measurementPaletteShown() const;

    QWidget* headerRow() const { return header_; }
    QWidget* contextRow() const { return contextRow_; }
    QWidget* sidebarSpalte() const { return sidebarSpalte_; }
    QWidget* inspectorSpalte() const { return inspectorSpalte_; }
    ResizeHandle* sidebarHandle() const { return sidebarHandle_; }
    // The change of the sidebar's (or the inspector's) shown state now running or run last.
    QVariantAnimation* spaltenAnimation(bool inspector) const;
    // The measurement palette's coming or going now running or run last; null without a palette.
    QVariantAnimation* paletteAnimation() const;
    ResizeHandle* inspectorHandle() const { return inspectorHandle_; }
    KelvoIconButton* sidebarToggle() const { return sidebarToggle_; }
    KelvoIconButton* inspectorToggle() const { return inspectorToggle_; }
    CanvasContainer* canvas() const { return canvas_; }
    StatusBar* statusBar() const { return statusBar_; }
    // The title shown in the header; null while a toolbar takes its place.
    QWidget* headerTitel() const { return headerTitel_; }
    // The first showing frees the focus at once and looks again when this runs out: the platform may
    // hand the focus out late.
    KelvoZeitgeber& fokusNachpruefung() { return fokusNachpruefung_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* objekt, QEvent* event) override;

private:
    // The title without the " – " + app name ending; empty when it is just the app name.
    static QString headerTitle(const QString& title, const std::optional<AppIdentity>& identity);
    static Bereich sidebarBereich(bool schmal);
    // Once per bundle identifier: a sidebar wider than 200 becomes 160 and is stored.
    static void migriereSchmaleSpalte(KelvoPanelState& panels, platform::UserDefaults& defaults);

    void aktualisieren();
    void paletteAnordnen();
    QRect paletteRuhe() const;
    void themaWeitergeben();
    void forwardIdentity();
    void releaseInitialFirstResponder();
    void gibTextfokusFrei();

    QString title_;
    std::optional<AppIdentity> identity_;
    KelvoPanelState& panels_;
    bool sidebarSchmal_;
    KelvoWindowSlots plaetze_;
    ThemeManager& themeManager_;
    double windowWidth_ = anfangsBreite;
    bool erschienen_ = false;
    KelvoZeitgeber fokusNachpruefung_;

    QWidget* shell_ = nullptr;
    QWidget* header_ = nullptr;
    QWidget* contextRow_ = nullptr;
    QWidget* sidebarSpalte_ = nullptr;
    QWidget* inspectorSpalte_ = nullptr;
    class SpaltenAnimation;
    SpaltenAnimation* sidebarAnimation_ = nullptr;
    SpaltenAnimation* inspectorAnimation_ = nullptr;
    class PaletteAnimation;
    PaletteAnimation* paletteAnimation_ = nullptr;
    bool paletteGezeigt_ = false;
    ResizeHandle* sidebarHandle_ = nullptr;
    ResizeHandle* inspectorHandle_ = nullptr;
    KelvoIconButton* sidebarToggle_ = nullptr;
    KelvoIconButton* inspectorToggle_ = nullptr;
    CanvasContainer* canvas_ = nullptr;
    StatusBar* statusBar_ = nullptr;
    QWidget* headerTitel_ = nullptr;
    QWidget* statusTitel_ = nullptr;
};

} // namespace kelvo::ui
