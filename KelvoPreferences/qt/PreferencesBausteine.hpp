// Small pieces shared by the settings window and its sections: looked-up texts, hints, the red and
// green status lines, steppers and grouped form sections.
#pragma once

#include <string>
#include <string_view>

#include <QColor>
#include <QSpinBox>
#include <QString>

class QFormLayout;
class QGroupBox;
class QWidget;

namespace kelvo::ui {
class KelvoThemaText;
} // namespace kelvo::ui

namespace kelvo::preferences {

QString lokal(std::string_view key);
QString qText(std::string_view text);

// Caption text in the theme's secondary colour, wrapping as it needs.
ui::KelvoThemaText* makeHint(const QString& text, QWidget* parent);
// A caption line in the status colour (red, or green when ok), following the theme's brightness.
ui::KelvoThemaText* makeStatusLine(QWidget* parent);
void setStatus(ui::KelvoThemaText* line, const QString& text, bool ok);
QColor statusColor(const QWidget* widget, bool ok);

// A titled section of a grouped form; the returned layout takes its rows.
QFormLayout* addSection(QWidget* page, const QString& title, QGroupBox** box = nullptr);

// A stepper: buttons and arrow keys only, digits shown without the process locale.
class KelvoStepper : public QSpinBox {
    Q_OBJECT
public:
    KelvoStepper(int minimum, int maximum, int step, QWidget* parent = nullptr);
};

} // namespace kelvo::preferences
