#include "KelvoCADAppLib/library/BibliotheksWarteschlange.hpp"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThreadPool>

namespace kelvo::app::BibliotheksWarteschlange {

namespace {

QThreadPool& arbeiter() {
    // One thread keeps reads and saves of the store in order.
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool(QCoreApplication::instance());
        p->setMaxThreadCount(1);
        return p;
    }();
    return *pool;
}

} // namespace

void einreihen(std::function<void()> arbeit) {
    arbeiter().start(std::move(arbeit));
}

std::function<void(std::function<void()>)> zurueckAn(QObject* empfaenger) {
    QPointer<QObject> ziel(empfaenger);
    return [ziel](std::function<void()> f) {
        // Posted to the application object; the receiver is looked at only on the main thread.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [ziel, f = std::move(f)] {
                if (ziel) f();
            },
            Qt::QueuedConnection);
    };
}

} // namespace kelvo::app::BibliotheksWarteschlange
