#pragma once
// Helpers of the service tests: run a worker while the GUI loop turns, and
// answer the next modal dialog from the GUI thread.
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace testing_support {

// Runs body on a worker thread while this (GUI) thread turns its loop;
// bounded by a 20 s guard timer.
inline void OnWorker(const std::function<void()>& body) {
    QEventLoop loop;
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        body();
        finished = true;
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    if (!finished)
        loop.exec();
    worker.join();
}

// Calls act with the modal widget once one is shown (polling the loop a
// bounded number of times); a dialog act left open is closed soon after.
template <class W>
void WhenModal(std::function<void(W*)> act) {
    auto tries = std::make_shared<int>(0);
    auto poll = std::make_shared<std::function<void()>>();
    // The pending timer holds the poll; the poll holds itself only weakly.
    std::weak_ptr<std::function<void()>> weak = poll;
    *poll = [act, tries, weak] {
        auto self = weak.lock();
        if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget())) {
            if (w->isVisible()) {
                act(w);
                // A dialog act left open would hang the test: close it.
                QTimer::singleShot(50, w, [w] {
                    if (w->isVisible())
                        w->close();
                });
                return;
            }
        }
        if (++*tries < 400 && self)
            QTimer::singleShot(5, [self] { (*self)(); });
    };
    QTimer::singleShot(0, [poll] { (*poll)(); });
}

}  // namespace testing_support
