// Answering message boxes from a test: the box that a modal call shows, and a fixed interface language.
#pragma once

#include "KelvoUI/localisation/L10n.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace kelvo::ui::testhilfe {

inline QString qt(const std::string& text) {
    return QString::fromUtf8(text.c_str());
}

inline QStringList titel(const QMessageBox* box) {
    QStringList titles;
    for (auto* b : box->buttons())
        titles << b->text();
    return titles;
}

// Runs `antwort` on the first message box that becomes modal while `zeigen` runs.
template <typename F> inline void beantworte(std::function<void(QMessageBox*)> antwort, F&& zeigen) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, antwort] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            antwort(box);
        }
    });
    poll->start();
    zeigen();
}

// The box shown now, after the events so far.
inline QMessageBox* sichtbareBox() {
    QApplication::processEvents();
    for (auto* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
    return nullptr;
}

// The limit only guards against a hang.
inline QMessageBox* wartendeBox() {
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < 60000) {
        if (auto* box = sichtbareBox()) return box;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return nullptr;
}

struct SprachTest : ::testing::Test {
    void SetUp() override {
        vorher_ = kelvo::ui::L10n::overrideLanguage();
        kelvo::ui::L10n::setOverrideLanguage(kelvo::ui::AppLanguage::en);
    }
    void TearDown() override { kelvo::ui::L10n::setOverrideLanguage(vorher_); }
    kelvo::ui::AppLanguage vorher_ = kelvo::ui::AppLanguage::system;
};

} // namespace kelvo::ui::testhilfe
