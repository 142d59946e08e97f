// One row of a context menu that hosts its own widget (the 3D view's menu and the dock panels' menus):
// a fixed 240 × 26 px row showing its title as plain text 14 px in from the leading edge. A click or
// the menu's keyboard activation runs the row's action once and closes the menu.
#pragma once

#include <QString>
#include <QWidgetAction>

#include <functional>

namespace kelvo::app {

class CADKontextmenueZeile : public QWidgetAction {
    Q_OBJECT
public:
    static constexpr int standardBreite = 240;
    static constexpr int hoehe = 26;
    static constexpr int einzug = 14;

    CADKontextmenueZeile(const QString& titel, int breite, std::function<void()> aktion,
                         QObject* parent = nullptr);

    const QString& titel() const { return titel_; }
    int breite() const { return breite_; }
    // The row widget a menu made for this action; null before any.
    QWidget* flaeche() const;

protected:
    QWidget* createWidget(QWidget* parent) override;

private:
    QString titel_;
    int breite_;
    std::function<void()> aktion_;
};

} // namespace kelvo::app
