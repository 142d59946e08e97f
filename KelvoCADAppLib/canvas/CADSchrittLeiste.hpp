// The step bar at the top of the canvas: the active tool's icon and name, a hint of what the tool
// expects next and, behind a divider, the tool's inline options. The hint shows only while the whole
// bar fits the width it is given; title, icon and options always stay at their size, cut at the
// canvas's edge when even they do not fit. A press on the bar never reaches the canvas. Hovering the
// icon and title asks for the tool's demonstration tile.
#pragma once

#include "KelvoCAD/commands/CADKontextText.hpp"

#include <QWidget>

#include <functional>

namespace kelvo::ui {
class KelvoThemaGlyph;
class KelvoThemaText;
} // namespace kelvo::ui

namespace kelvo::app {

class CADKontextOptionen;
class ZeichenflaecheView;

class CADSchrittLeiste : public QWidget {
    Q_OBJECT
public:
    static constexpr int abstand = 9;
    static constexpr int hinweisMindestBreite = 220;

    explicit CADSchrittLeiste(ZeichenflaecheView& canvas, QWidget* parent = nullptr);

    // The entry shown: tool, step, title and hint keys, options.
    const cad::CADKontextEintrag& eintrag() const { return eintrag_; }
    // Reads the entry afresh; title, hint and options are rebuilt only when they changed, otherwise the
    // options' values follow in place.
    void aktualisiere();

    // The width the bar needs with its hint on one line.
    int volleBreite() const;
    // The width of title, icon and options without the hint; the bar never gets less.
    int kompakteBreite() const;
    QSize minimumSizeHint() const override;
    bool zeigtHinweis() const;

    QWidget* titelGruppe() const { return titelGruppe_; }
    ui::KelvoThemaText* titel() const { return titel_; }
    ui::KelvoThemaText* hinweis() const { return hinweis_; }
    QWidget* trenner() const { return trenner_; }
    // None while the entry has no options.
    CADKontextOptionen* optionen() const { return optionen_; }

    // The pointer entered (true) or left (false) the icon and title.
    std::function<void(bool)> schwebt;
    // An option changed the canvas' own state.
    std::function<void()> geaendert;

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void waehleVariante();

    ZeichenflaecheView& canvas_;
    cad::CADKontextEintrag eintrag_{cad::Werkzeug::auswahl, cad::CADZeichenschritt::leerlauf, {}, {}, {}};
    // The unit a bare typed number takes, as the hint names it; empty for tools that read no length.
    QString einheit_;
    bool gebaut_ = false;
    QWidget* titelGruppe_;
    ui::KelvoThemaGlyph* bild_ = nullptr;
    ui::KelvoThemaText* titel_;
    ui::KelvoThemaText* hinweis_;
    QWidget* trenner_;
    CADKontextOptionen* optionen_ = nullptr;
};

} // namespace kelvo::app
