// A dock section that lists document elements of one kind (building sites, terrains): a hint while
// there is none, one row each, a button that opens the add sheet; it follows the document.
#pragma once

#include "KelvoReactiveKit/Published.hpp"

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app {

class DockListenSektion : public QWidget {
    Q_OBJECT
public:
    QLabel* leerHinweis() const { return leer_; }
    QPushButton* hinzufuegen() const { return hinzufuegen_; }
    // One widget per element, in document order.
    QList<QWidget*> zeilen() const;
    // Builds the rows again from the document.
    virtual void aktualisieren() = 0;

    // A caption-sized secondary text.
    static QLabel* klein(const QString& text, QWidget* parent);
    // Blanks and tabs only: a name of line breaks still reaches the controller, which refuses it.
    static bool leerOhneRand(const QString& text);

protected:
    // The controller must outlive the view.
    DockListenSektion(cad::CADWerkzeugController& controller, const char* leerSchluessel,
                      const char* hinzufuegenSchluessel, QWidget* parent);
    // Builds the rows once and follows the document's changes: the end of the subclass's constructor.
    void beobachten();
    // Removes every row and shows the hint when `leer`.
    void leeren(bool leer);
    void zeileAnfuegen(QWidget* zeile);

    cad::CADWerkzeugController& controller_;

private:
    QLabel* leer_;
    QVBoxLayout* zeilenSpalte_;
    QPushButton* hinzufuegen_;
    reactive::Subscription abo_;
};

} // namespace kelvo::app
