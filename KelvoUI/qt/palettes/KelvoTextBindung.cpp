#include "KelvoUI/qt/palettes/KelvoTextBindung.hpp"

#include <memory>

namespace kelvo::ui {

KelvoTextBindung::KelvoTextBindung(Lesen lesen, Schreiben schreiben, QObject* parent)
    : QObject(parent)
    , lesen_(std::move(lesen))
    , schreiben_(std::move(schreiben)) {}

KelvoTextBindung* KelvoTextBindung::mitWert(std::string start, QObject* parent) {
    auto speicher = std::make_shared<std::string>(std::move(start));
    return new KelvoTextBindung([speicher] { return *speicher; },
                                [speicher](const std::string& t) { *speicher = t; }, parent);
}

void KelvoTextBindung::setze(const std::string& text) {
    schreiben_(text);
    emit geschrieben(text);
}

} // namespace kelvo::ui
