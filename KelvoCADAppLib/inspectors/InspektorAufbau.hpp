// The building blocks every element inspector is laid out with: its frame, a column of rows, a
// titled section and a named button.
#pragma once

#include <QString>

#include <initializer_list>
#include <span>

class QPushButton;
class QVBoxLayout;
class QWidget;

namespace kelvo::ui {
class InspectorSection;
}

namespace kelvo::app::InspektorAufbau {

// The inspector's own layout, flush with its edges, and the content column of its first section
// (rows 6 px apart), not yet placed.
struct Rahmen {
    QVBoxLayout* aussen;
    QWidget* inhalt;
    QVBoxLayout* spalte;
};
Rahmen rahmen(QWidget* inspektor);

// The rows one above the other, 6 px apart; a null row is left out.
QWidget* spalte(std::initializer_list<QWidget*> zeilen);
QWidget* spalte(std::span<QWidget* const> zeilen);
// A section that starts open, over the content it takes over.
ui::InspectorSection* abschnitt(const QString& titel, QWidget* inhalt);
// A button with the text of `schluessel`, named after the key for tests and accessibility tools.
QPushButton* knopf(const char* schluessel);

} // namespace kelvo::app::InspektorAufbau
