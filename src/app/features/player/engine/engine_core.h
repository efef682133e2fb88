#pragma once

// Owns one libmpv core. Its users (the engine player and a video renderer) hold it shared; once the last
// one lets go the core shuts down on a worker, so no thread ever waits for libmpv to finish.
#include <mpv/client.h>

#include <QFuture>
#include <QObject>

#include <memory>

// Lives on the thread that created the core and turns the core's wake-ups into a signal there.
class EngineEventPump final : public QObject {
    Q_OBJECT
signals:
    void wakeUp();
};

class EngineCore {
public:
    // Throws EngineError when libmpv cannot create a core.
    static std::shared_ptr<EngineCore> create();
    ~EngineCore();
    EngineCore(const EngineCore &) = delete;
    EngineCore &operator=(const EngineCore &) = delete;

    mpv_handle *handle() const { return m_handle; }
    EngineEventPump *pump() const { return m_pump; }
    // Finishes once libmpv has shut the core down.
    QFuture<void> terminated() const { return m_terminated; }

private:
    explicit EngineCore(mpv_handle *handle);

    mpv_handle *m_handle;
    EngineEventPump *m_pump;
    std::shared_ptr<QPromise<void>> m_termination;
    QFuture<void> m_terminated;
};
