#include "KelvoCADAppLib/docks/EbenenNameFeld.hpp"

#include "KelvoUI/qt/tokens/KelvoFonts.hpp"

#include <QFocusEvent>

namespace kelvo::app {

EbenenNameFeld::EbenenNameFeld(const QString& name, std::function<void(const QString&)> commit,
                               QWidget* parent)
    : QLineEdit(name, parent)
    , name_(name)
    , commit_(std::move(commit)) {
    setFrame(false);
    setFont(ui::kelvoFont(ui::DesignTokens::Typography::caption));
    setPlaceholderText(name);
    connect(this, &QLineEdit::returnPressed, this, [this] { commit_(text()); });
}

void EbenenNameFeld::setName(const QString& name) {
    if (name == name_) return;
    name_ = name;
    setPlaceholderText(name);
    if (!hasFocus()) setText(name);
}

void EbenenNameFeld::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    commit_(text());
}

} // namespace kelvo::app
