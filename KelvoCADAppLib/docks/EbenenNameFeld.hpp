// The editable name of one layer row: hands its text over on Return and when it loses focus. While
// focused the typed text survives a change of the name; otherwise it takes the new name.
#pragma once

#include <QLineEdit>
#include <QString>

#include <functional>

namespace kelvo::app {

class EbenenNameFeld : public QLineEdit {
    Q_OBJECT
public:
    EbenenNameFeld(const QString& name, std::function<void(const QString&)> commit,
                   QWidget* parent = nullptr);

    const QString& name() const { return name_; }
    void setName(const QString& name);

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString name_;
    std::function<void(const QString&)> commit_;
};

} // namespace kelvo::app
