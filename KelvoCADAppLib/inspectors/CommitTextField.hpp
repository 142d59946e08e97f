// A text entry of an inspector: hands its text to its owner on Return and when it loses focus, but
// only when the user edited it, it differs from the model's and was not handed over already, so Return
// followed by leaving the field commits once. While it has focus the user's text survives model changes.
#pragma once

#include "KelvoCADAppLib/inspectors/CADFokusWunsch.hpp"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

namespace kelvo::app {

class CommitTextField : public QWidget {
    Q_OBJECT
public:
    CommitTextField(const QString& titel, const QString& wert, std::function<void(const QString&)> commit,
                    std::optional<CADFokusZiel> fokusZiel, QWidget* parent = nullptr);

    const QString& wert() const { return wert_; }
    void setWert(const QString& wert);
    QLineEdit* eingabe() const { return eingabe_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void uebernehmen();
    void zeige(const QString& text);

    QString wert_;
    // The text handed over since the model last changed.
    std::optional<QString> uebergeben_;
    // Typed into since the field last showed the model's text.
    bool bearbeitet_ = false;
    std::function<void(const QString&)> commit_;
    QLineEdit* eingabe_;
};

} // namespace kelvo::app
