// A small typed-value entry on the canvas: a label, a text field, a confirm and a cancel button on a
// rounded panel. Return and Ctrl+Return in it confirm, Ctrl+Escape cancels; plain Escape is left to
// others. The handle value and the calibration distance are two of these.
#pragma once

#include <QFrame>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kelvo::app {

class CADTippEingabe : public QFrame {
    Q_OBJECT
public:
    explicit CADTippEingabe(const QString& name, QWidget* parent = nullptr);

    void setzeBeschriftung(const QString& text);
    void setzeFeld(const QString& platzhalter, const QString& zugaenglicherName);
    void setzeKnoepfe(const QString& setzen, const QString& setzenName, const QString& abbrechen,
                      const QString& abbrechenName);
    // The field's text; set only when it differs, so typing keeps its cursor.
    void setzeText(const QString& text);
    QString text() const;

    std::function<void()> bestaetigt;
    std::function<void()> abgebrochen;
    std::function<void(const QString&)> textGeaendert;

    QLineEdit* feld() const { return feld_; }
    QLabel* beschriftung() const { return beschriftung_; }

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* beschriftung_;
    QLineEdit* feld_;
    QPushButton* setzen_;
    QPushButton* abbrechen_;
};

} // namespace kelvo::app
