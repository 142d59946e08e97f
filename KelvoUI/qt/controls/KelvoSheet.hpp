// The frame of every standard dialog: a title row (title, optional hint, optional app mark), a
// scrolling content region and an action row of buttons at the trailing edge, in one of three width
// classes, on the own-layout sheet (window-modal, in the theme); callers show it with open().
// Escape presses the action row's cancel button; Return the default (confirm) button while it is
// enabled.
#pragma once

#include <optional>

#include <QDialog>

#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/qt/controls/KelvoEigenesSheet.hpp"
#include "KelvoUI/suite/AppIdentity.hpp"

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace kelvo::ui {

// What a sheet laid out by its own description sets otherwise on the frame; the defaults are the
// standard sheets' values.
struct KelvoSheetRahmen {
    int aktionsPolster = 12;
    // 0: the rows' natural height, bounded only by the rows' own minimum.
    int minimaleHoehe = 220;
    int maximaleHoehe = 560;
    // 0: the width class's ideal width.
    int idealeBreite = 0;
};

class KelvoSheet : public KelvoEigenesSheet {
    Q_OBJECT
public:
    enum class Breite { schmal, mittel, breit };
    static constexpr int minimum(Breite breite) {
        return breite == Breite::schmal ? 320 : breite == Breite::mittel ? 420 : 560;
    }
    static constexpr int ideal(Breite breite) {
        return breite == Breite::schmal ? 380 : breite == Breite::mittel ? 520 : 760;
    }
    static constexpr int minimaleHoehe = KelvoSheetRahmen{}.minimaleHoehe;
    static constexpr int maximaleHoehe = KelvoSheetRahmen{}.maximaleHoehe;

    // Texts are shown verbatim: callers pass them localised.
    KelvoSheet(const QString& titel, const std::optional<QString>& hinweis,
               const std::optional<AppIdentity>& identity, Breite breite, QWidget* fenster,
               KelvoSheetRahmen rahmen = {});

    // Content rows stack top down, 9 apart; actions line up at the trailing edge in the order added.
    void addInhalt(QWidget* zeile);
    void addAktion(QWidget* knopf);
    // At the leading edge, before the space that pushes the other actions to the trailing one.
    void addAktionVorn(QWidget* knopf);

    Breite breite() const { return breite_; }
    QLabel* titel() const { return titel_; }
    QLabel* hinweis() const { return hinweis_; }
    QScrollArea* rollenderInhalt() const { return rollenderInhalt_; }

    // The ideal width, and the rows' natural height kept between the frame's bounds (220 and 560 unless
    // given otherwise).
    QSize sizeHint() const override;

    // For sheets whose content starts at the top: the title row and its divider go; the title stays
    // the window's.
    void ohneTitelzeile();
    // For sheets that place their buttons in their own content: the footer and its divider go.
    void ohneSchlusszeile();

    // Closes the sheet as cancelled without pressing any button.
    void dismiss();

    // The first showing takes sizeHint() whole (Qt's own adjustment would bound the height by the
    // title's height-for-width).
    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Breite breite_;
    KelvoSheetRahmen rahmen_;
    QWidget* kopf_;
    QLabel* titel_;
    QLabel* hinweis_ = nullptr;
    QWidget* kopfTrenner_;
    QScrollArea* rollenderInhalt_;
    QWidget* inhalt_;
    QVBoxLayout* inhaltListe_;
    QWidget* schlussTrenner_;
    QWidget* schlusszeile_;
    QHBoxLayout* aktionen_;
    int vorn_ = 0;
    bool bemessen_ = false;
};

} // namespace kelvo::ui
