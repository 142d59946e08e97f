// One QApplication for every test of a program, on Qt's offscreen platform (no window server). Each
// test program registers one with its platform text (screens from a config file where it needs them)
// and what it sets before and after the application starts.
#pragma once

#include <QApplication>
#include <QList>
#include <QMessageLogContext>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>

namespace kelvo::ui::test {

inline QtMessageHandler& vorherigeMeldungsAusgabe() {
    static QtMessageHandler ausgabe = nullptr;
    return ausgabe;
}

// The offscreen platform says for every window shown that it cannot pass size hints on; hundreds of
// such lines would bury a failing test's own report.
inline void offscreenMeldung(QtMsgType typ, const QMessageLogContext& kontext, const QString& text) {
    if (text.contains(QStringLiteral("does not support propagateSizeHints"))) return;
    if (QtMessageHandler vorher = vorherigeMeldungsAusgabe())
        vorher(typ, kontext, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(typ, kontext, text)));
}

class OffscreenTestUmgebung : public ::testing::Environment {
public:
    OffscreenTestUmgebung(std::string plattform, std::string programm, std::function<void()> vorStart = {},
                          std::function<void()> nachStart = {})
        : plattform_(std::move(plattform))
        , programm_(std::move(programm))
        , vorStart_(std::move(vorStart))
        , nachStart_(std::move(nachStart)) {}

    void SetUp() override {
        qputenv("QT_QPA_PLATFORM", plattform_.c_str());
        if (vorStart_) vorStart_();
        argv_[0] = programm_.data();
        vorherigeMeldungsAusgabe() = qInstallMessageHandler(offscreenMeldung);
        application_ = new QApplication(argc_, argv_);
        if (nachStart_) nachStart_();
    }
    void TearDown() override {
        // Top-level widgets a test left behind (a tooltip whose timer fired during a later test) go
        // before the application: afterwards nothing could free them.
        QList<QPointer<QWidget>> reste;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->parent() == nullptr) reste.append(w);
        for (const QPointer<QWidget>& w : reste)
            delete w.data();
        delete application_;
        application_ = nullptr;
        qInstallMessageHandler(vorherigeMeldungsAusgabe());
    }

private:
    std::string plattform_;
    std::string programm_;
    std::function<void()> vorStart_;
    std::function<void()> nachStart_;
    int argc_ = 1;
    char* argv_[2] = {nullptr, nullptr};
    QApplication* application_ = nullptr;
};

} // namespace kelvo::ui::test
