// The panel models belong to the main thread; callers from elsewhere are a programming error.
#pragma once

#include <QCoreApplication>
#include <QThread>

namespace kelvo::ui {

inline void assertMainThread() {
    Q_ASSERT(!QCoreApplication::instance() ||
             QThread::currentThread() == QCoreApplication::instance()->thread());
}

} // namespace kelvo::ui
