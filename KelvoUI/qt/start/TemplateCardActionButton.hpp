// The click target of a template card: an invisible, untitled flat button laid over the card, or with
// a drawn title the visible default button of its dialog, which Return presses. Either way it carries
// the title as accessible name and the hint as accessible description.
#pragma once

#include <QPushButton>

#include <functional>

namespace kelvo::ui {

class TemplateCardActionButton : public QPushButton {
    Q_OBJECT
public:
    TemplateCardActionButton(QString title, QString hint, bool drawsTitle, bool isEnabled,
                             std::function<void()> action, QWidget* parent = nullptr);

    // Takes new field values; the next click runs the new action.
    void aktualisiere(QString title, QString hint, bool drawsTitle, bool isEnabled,
                      std::function<void()> action);

    bool drawsTitle() const { return drawsTitle_; }
    const QString& titel() const { return titel_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void wendeAn();

    QString titel_;
    QString hinweis_;
    bool drawsTitle_;
    std::function<void()> action_;
};

} // namespace kelvo::ui
