// Fills an area that has nothing to show: icon, title, optional explanation and optional action
// button, all centred. The regular size fills its area and centres itself vertically; the compact
// one is only as high as its content, with a smaller icon, title and button.
#pragma once

#include <functional>
#include <optional>

#include <QWidget>

#include "KelvoUI/glyphnames/KelvoGlyph.hpp"

class QPushButton;

namespace kelvo::ui {

class KelvoThemaGlyph;
class KelvoThemaText;

class KelvoLeerzustand : public QWidget {
    Q_OBJECT
public:
    static constexpr int textBreite = 320;

    // The button is there only with both a title and an action.
    KelvoLeerzustand(KelvoGlyph glyph, const QString& titel, const std::optional<QString>& text,
                     const std::optional<QString>& aktionTitel, bool kompakt, std::function<void()> aktion,
                     QWidget* parent = nullptr);

    bool kompakt() const { return kompakt_; }
    KelvoThemaGlyph* symbol() const { return symbol_; }
    KelvoThemaText* titelText() const { return titel_; }
    // Null without a text (an empty one still has its line).
    KelvoThemaText* erklaerung() const { return erklaerung_; }
    // Null without a button; also found by its name "leerzustand.aktion".
    QPushButton* aktionKnopf() const { return knopf_; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool kompakt_;
    KelvoThemaGlyph* symbol_ = nullptr;
    KelvoThemaText* titel_ = nullptr;
    KelvoThemaText* erklaerung_ = nullptr;
    QPushButton* knopf_ = nullptr;
};

} // namespace kelvo::ui
