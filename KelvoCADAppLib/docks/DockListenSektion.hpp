// A dock section that lists document elements of one kind (building sites, terrains): a hint while
// there is none, one row each, a button that opens the add sheet; it follows the document.
#pragma once

#include "KelvoReactiveKit/Published.hpp"

#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>

class QLabel;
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
    // Removes every row; true when the document's list has elements to show again.
    template <class Liste> bool neuAufbauen(const Liste& liste) {
        const bool leer = !liste || liste->empty();
        leeren(leer);
        return !leer;
    }
    void zeileAnfuegen(QWidget* zeile);
    // A row's name label (word-wrapped) and its delete button, which runs `entfernen`.
    static QLabel* zeilenName(const std::string& text, const QString& objektName, QWidget* zeile);
    QPushButton* loeschenKnopf(QWidget* zeile, std::function<void()> entfernen);

    void changeEvent(QEvent* event) override;

    cad::CADWerkzeugController& controller_;

private:
    std::string leerSchluessel_;
    std::string hinzufuegenSchluessel_;
    QLabel* leer_;
    QVBoxLayout* zeilenSpalte_;
    QPushButton* hinzufuegen_;
    reactive::Subscription abo_;
};

// A list whose add button opens one add sheet at a time: built fresh, window-modal, gone on close.
template <class Blatt> class DockListenSektionMitBlatt : public DockListenSektion {
public:
    // The open add sheet, or null.
    Blatt* blatt() const { return blatt_; }
    void blattOeffnen() {
        if (blatt_) return;
        blatt_ = new Blatt(controller_, this);
        blatt_->setAttribute(Qt::WA_DeleteOnClose);
        blatt_->open();
    }

protected:
    DockListenSektionMitBlatt(cad::CADWerkzeugController& controller, const char* leerSchluessel,
                              const char* hinzufuegenSchluessel, QWidget* parent)
        : DockListenSektion(controller, leerSchluessel, hinzufuegenSchluessel, parent) {
        connect(hinzufuegen(), &QPushButton::clicked, this, [this] { blattOeffnen(); });
    }

private:
    QPointer<Blatt> blatt_;
};

} // namespace kelvo::app
