// A compact number field of the context row and the panels: 62 px wide with a rounded border, its
// title as placeholder and accessible name. Return or leaving the field hands the typed number to
// `commit`, but only when the user edited the text since it last showed the owner's value, so an
// untouched field never writes a rounded value back. Text that is no number changes nothing and
// gives way to the owner's value when the field loses focus.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

namespace kelvo::app {

class PaletteFeld : public QWidget {
    Q_OBJECT
public:
    static constexpr int breite = 62;

    PaletteFeld(const QString& titel, const QString& text, std::function<void(double)> commit,
                QWidget* parent = nullptr);

    // The title without a trailing " (mm)" or " (°)".
    static QString titelOhneEinheit(const QString& titel);
    // A decimal number with a comma or a point, finite only, read without the process locale.
    static std::optional<double> lese(const QString& text);

    QString titel() const;
    QLineEdit* eingabe() const { return eingabe_; }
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
    QLineEdit* eingabe_;
};

} // namespace kelvo::app
