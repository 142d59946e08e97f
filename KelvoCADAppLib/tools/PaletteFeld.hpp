// A compact number field of the context row and the panels: its title without the unit as a caption,
// then a text field 62 px wide with a rounded border and the whole title as its placeholder. The
// caption is also the field's accessible name. Return or leaving the field hands the typed number to
// `commit`, but only when the user edited the text since it last showed the owner's value, so an
// untouched field never writes a rounded value back. Text that is no number changes nothing and
// gives way to the owner's value when the field loses focus.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

namespace kelvo::ui {
class KelvoThemaText;
}

namespace kelvo::app {

class PaletteFeld : public QWidget {
    Q_OBJECT
public:
    static constexpr int breite = 62;

    // Without a caption where a labelled row around the field already names the value.
    PaletteFeld(const QString& titel, const QString& text, std::function<void(double)> commit,
                bool mitBeschriftung, QWidget* parent = nullptr);

    // The title without a trailing " (mm)" or " (°)".
    static QString titelOhneEinheit(const QString& titel);
    // A decimal number with a comma or a point, finite only, read without the process locale.
    static std::optional<double> lese(const QString& text);

    // The caption: the title without its unit.
    QString titel() const;
    QLineEdit* eingabe() const { return eingabe_; }
    ui::KelvoThemaText* beschriftung() const { return beschriftung_; }
    bool fokussiert() const;
    // The owner's value as text; shown at once unless the user is typing into the field.
    void setText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void uebernehmen();
    void zeige(const QString& text);

    QString wertText_;
    bool bearbeitet_ = false;
    std::function<void(double)> commit_;
    ui::KelvoThemaText* beschriftung_;
    QWidget* rahmen_;
    QLineEdit* eingabe_;
};

} // namespace kelvo::app
