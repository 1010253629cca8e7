// User input queued as the window system queues it: delivered by the next
// event loop that serves user input, held back by one that excludes it.
// QtGui exports the queue (QWindowSystemInterface) but this machine has no
// header of it, so the one entry used is declared here as QtGui defines it.
#pragma once

#include <QEvent>
#include <QString>
#include <QWindow>

class QWindowSystemInterface {
public:
    struct AsynchronousDelivery {};
    template <typename Delivery>
    static bool handleKeyEvent(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                               const QString& text = QString(), bool autorepeat = false, ushort count = 1);
};

namespace quelvo_test {

// Queues a press and a release of `key` for `window`.
inline void queueKey(QWindow* window, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    using Queue = QWindowSystemInterface;
    Queue::handleKeyEvent<Queue::AsynchronousDelivery>(window, QEvent::KeyPress, key, modifiers, text);
    Queue::handleKeyEvent<Queue::AsynchronousDelivery>(window, QEvent::KeyRelease, key, modifiers, text);
}

}  // namespace quelvo_test
