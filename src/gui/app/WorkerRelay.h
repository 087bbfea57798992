#pragma once
// Hands what a worker thread produces back to a window on the window's thread, unless the
// window has gone meanwhile (it calls Detach before it goes).
#include <QMetaObject>
#include <QObject>
#include <functional>
#include <mutex>

namespace tolvane::gui {

template <class W> class CWorkerRelay {
public:
    explicit CWorkerRelay(W* window) : m_pWindow(window) {}

    // Runs `f` with the window on its thread, if the window is still there.
    void Post(std::function<void(W*)> f) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (W* w = m_pWindow)
            QMetaObject::invokeMethod(
                w, [f = std::move(f), w] { f(w); }, Qt::QueuedConnection);
    }
    void Detach() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pWindow = nullptr;
    }

private:
    std::mutex m_mutex;
    W* m_pWindow;
};

} // namespace tolvane::gui
