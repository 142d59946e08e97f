// The frame around a dock panel's content: an optional row of add, edit and delete buttons, an
// optional search field, and the content, rebuilt from the search text at every keystroke. The frame
// filters nothing itself; what the buttons do is the builder's.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QAbstractButton;
class QLineEdit;
class QVBoxLayout;

namespace kelvo::app {

class CADDockPanelInhalt : public QWidget {
    Q_OBJECT
public:
    using Aktion = std::function<void()>;
    // Returns the content for a search text; handing back the same widget again keeps it.
    using Inhalt = std::function<QWidget*(const QString& suchText)>;

    // Empty actions give no button. The search text starts empty.
    CADDockPanelInhalt(bool showsSearch, Aktion onAdd, Aktion onEdit, Aktion onDelete, Inhalt inhalt,
                       QWidget* parent = nullptr);

    const QString& suchText() const { return suchText_; }
    // Null when no action is set.
    QWidget* knopfZeile() const { return knopfZeile_; }
    const std::vector<QAbstractButton*>& knoepfe() const { return knoepfe_; }
    // Null without search.
    QWidget* suchZeile() const { return suchZeile_; }
    QLineEdit* suchFeld() const { return suchFeld_; }
    QWidget* inhalt() const { return inhalt_; }

private:
    void baueInhalt();

    Inhalt inhaltFn_;
    QString suchText_;
    QVBoxLayout* stapel_;
    QWidget* knopfZeile_ = nullptr;
    std::vector<QAbstractButton*> knoepfe_;
    QWidget* suchZeile_ = nullptr;
    QLineEdit* suchFeld_ = nullptr;
    QWidget* inhalt_ = nullptr;
};

} // namespace kelvo::app
