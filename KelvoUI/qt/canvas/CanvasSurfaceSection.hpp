// The settings section of the canvas surface: the tone picker, the custom colour (only for the custom
// tone), a reset link and a hint. Every change goes through the state, which saves it once configured.
#pragma once

#include <cstddef>

#include <QWidget>

class QAbstractButton;
class QComboBox;

namespace kelvo::ui {

class KelvoCanvasSurfaceState;
class KelvoColorWell;
class KelvoThemaText;

class CanvasSurfaceSection : public QWidget {
    Q_OBJECT
public:
    // The state must outlive the section.
    explicit CanvasSurfaceSection(KelvoCanvasSurfaceState& state, QWidget* parent = nullptr);
    ~CanvasSurfaceSection() override;

    QComboBox* tonAuswahl() const { return ton_; }
    // Shown only for the custom tone.
    QWidget* eigeneFarbeZeile() const { return eigeneZeile_; }
    KelvoColorWell* well() const { return well_; }
    QAbstractButton* resetKnopf() const { return reset_; }
    KelvoThemaText* hinweis() const { return hinweis_; }

private:
    void zeige();

    KelvoCanvasSurfaceState& state_;
    std::size_t beobachter_ = 0;
    QComboBox* ton_;
    QWidget* eigeneZeile_;
    KelvoColorWell* well_;
    QAbstractButton* reset_;
    KelvoThemaText* hinweis_;
};

} // namespace kelvo::ui
