// The thin strip above a canvas that says what the window is working on: the title (the tool's name,
// else the state's title), an optional hint, a divider, the caller's controls for the context and an
// optional info text at the right end. It holds no state of its own: the caller sets it afresh.
#pragma once

#include <optional>

#include <QWidget>

#include "KelvoUI/qt/palettes/KelvoContextZustand.hpp"

namespace kelvo::ui {

class KelvoThemaText;
class KelvoThemenText;

class KelvoContextBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int height = 22;

    // The bar takes `inhalt` as its child; null shows no controls.
    KelvoContextBar(KelvoContextZustand zustand, std::optional<QString> werkzeug,
                    std::optional<QString> hinweis, std::optional<QString> info, QWidget* inhalt,
                    QWidget* parent = nullptr);

    // The tool's name whenever there is one (an empty name gives an empty title), else the state's.
    static QString titel(KelvoContextZustand zustand, const std::optional<QString>& werkzeug);
    QString titel() const { return titel(zustand_, werkzeug_); }

    KelvoContextZustand zustand() const { return zustand_; }
    void setzen(KelvoContextZustand zustand, std::optional<QString> werkzeug, std::optional<QString> hinweis,
                std::optional<QString> info);

    QWidget* inhalt() const { return inhalt_; }
    KelvoThemenText* titelText() const { return titel_; }
    // Null without hint or info.
    KelvoThemaText* hinweisText() const;
    KelvoThemenText* infoText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void beschreiben();

    KelvoContextZustand zustand_;
    std::optional<QString> werkzeug_;
    std::optional<QString> hinweis_;
    std::optional<QString> info_;
    KelvoThemenText* titel_;
    KelvoThemaText* hinweisText_;
    QWidget* inhalt_;
    KelvoThemenText* infoText_;
};

} // namespace kelvo::ui
