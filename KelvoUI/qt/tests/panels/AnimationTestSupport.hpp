// Animations read at a chosen point of their course rather than after a sleep, so a busy machine
// cannot carry them past it.
#pragma once

#include <QAbstractAnimation>
#include <QApplication>
#include <QTest>

namespace kelvo::ui::test {

// Holds a running animation at half its course and lets the layout follow.
inline void haltBeiHalb(QAbstractAnimation* animation) {
    animation->pause();
    animation->setCurrentTime(animation->duration() / 2);
    QApplication::processEvents();
}

// Lets a held or running animation go on; true once it has ended (the limit only guards a hang).
inline bool laeuftAus(QAbstractAnimation* animation) {
    if (animation->state() == QAbstractAnimation::Paused) animation->resume();
    const bool aus =
        QTest::qWaitFor([&] { return animation->state() == QAbstractAnimation::Stopped; }, 60000);
    QApplication::processEvents();
    return aus;
}

} // namespace kelvo::ui::test
