#pragma once
// Acting on a modal dialog that a command opens from inside its handler: a polling timer
// runs in the dialog's own loop, so the handler's frame is never nested under the test's.
#include <QApplication>
#include <QTimer>
#include <functional>

namespace tolvane::gui::test {

template <class T> void WhenModal(std::function<void(T*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto* dlg = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(dlg);
        }
    });
    timer->start();
}

} // namespace tolvane::gui::test
