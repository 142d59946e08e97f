// A two-way binding to a text that belongs to the caller (a selected tab's id, a chosen option):
// reading asks the caller, writing hands the new text back. Views redraw on `geschrieben`, which
// every write sends, also one that keeps the text.
#pragma once

#include <functional>
#include <string>

#include <QObject>

namespace kelvo::ui {

class KelvoTextBindung : public QObject {
    Q_OBJECT
public:
    using Lesen = std::function<std::string()>;
    using Schreiben = std::function<void(const std::string&)>;

    KelvoTextBindung(Lesen lesen, Schreiben schreiben, QObject* parent = nullptr);
    // Over a text the binding keeps itself, for callers without storage of their own.
    static KelvoTextBindung* mitWert(std::string start, QObject* parent = nullptr);

    std::string wert() const { return lesen_(); }
    void setze(const std::string& text);

signals:
    void geschrieben(const std::string& text);

private:
    Lesen lesen_;
    Schreiben schreiben_;
};

} // namespace kelvo::ui
