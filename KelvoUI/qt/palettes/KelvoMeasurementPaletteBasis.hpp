// What a measurement palette draws, whatever its host's context type: a 24 px strip of tab buttons
// over a 34 px content row in the floating chrome. It is told which tabs the context leaves visible;
// the selection lives with the host behind a text binding and is written only on a click and when
// the context changes (KelvoMeasurementPalette decides when).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "KelvoUI/glyphnames/KelvoGlyph.hpp"

class QAbstractButton;
class QScrollArea;

namespace kelvo::ui {

class KelvoFloatingBarChrome;
class KelvoTextBindung;
class PropertyBarRow;
class PropertyBarText;

class KelvoMeasurementPaletteBasis : public QWidget {
    Q_OBJECT
public:
    static constexpr int height = 58;
    static constexpr int streifenHoehe = 24;
    static constexpr int zeilenHoehe = 34;

    // The selection shown: the stored id when a visible tab has it, else the first visible, else "".
    static std::string effektiveAuswahl(const std::vector<std::string>& sichtbar,
                                        const std::string& gespeichert);
    // What a change of context writes: the stored id while a visible tab has it, else the first
    // visible id, and with no visible tab the stored id again.
    static std::string nachKontextwechsel(const std::vector<std::string>& sichtbar,
                                          const std::string& gespeichert);

    KelvoTextBindung* selectedTabID() const { return auswahl_; }
    std::optional<int> maxWidth() const { return maxWidth_; }
    // The ids of the tabs the current context shows, in order.
    const std::vector<std::string>& sichtbareTabs() const { return sichtbar_; }
    std::string effektiveAuswahl() const;
    // The tab button of a visible tab, null otherwise.
    QAbstractButton* tabKnopf(const std::string& id) const;
    std::vector<QAbstractButton*> tabKnoepfe() const;
    // The content shown in the row: a tab's content or the no-selection text.
    QWidget* gezeigterInhalt() const;
    PropertyBarText* keineAuswahlText() const { return keineAuswahl_; }
    // True while the palette is narrower than its natural width and its strip scrolls.
    bool gestaucht() const { return gestaucht_; }
    QScrollArea* streifen() const { return streifen_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    struct TabAnsicht {
        std::string id;
        std::string titleKey;
        KelvoGlyph glyph;
        QWidget* content;
    };
    KelvoMeasurementPaletteBasis(std::vector<TabAnsicht> tabs, KelvoTextBindung* selectedTabID,
                                 std::optional<int> maxWidth, QWidget* parent);
    // Redraws for the visible tabs; `kontextGewechselt` applies the reselection rule.
    void zeigeSichtbare(std::vector<std::string> sichtbar, bool kontextGewechselt);

    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void aufbauen();
    void anordnen();
    int natuerlicheBreite() const;

    std::vector<TabAnsicht> tabs_;
    KelvoTextBindung* auswahl_;
    std::optional<int> maxWidth_;
    std::vector<std::string> sichtbar_;
    std::vector<QAbstractButton*> knoepfe_;
    QWidget* gehaeuse_;
    QScrollArea* streifen_;
    QWidget* tabZeile_;
    PropertyBarRow* zeile_;
    QWidget* halter_;
    PropertyBarText* keineAuswahl_;
    KelvoFloatingBarChrome* chrome_;
    bool gestaucht_ = false;
    int breite_ = 0;
};

} // namespace kelvo::ui
