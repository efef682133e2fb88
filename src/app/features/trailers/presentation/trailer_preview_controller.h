#pragma once

// The handle through which a host stops its trailer preview and waits until the preview's engine
// player is gone. Stops queue: each completes after every earlier one.
#include "core/concurrency/shared_task.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class TrailerPreviewPlayer;

class TrailerPreviewController : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit TrailerPreviewController(QObject *parent = nullptr);

    QCoro::Task<> stop();
    // For QML: the stop runs on; `stopped` follows once it has completed.
    Q_INVOKABLE void requestStop();

    void attach(TrailerPreviewPlayer *preview);
    void detach(TrailerPreviewPlayer *preview, SharedTask<> stopped);

signals:
    void stopped();

private:
    void chain(SharedTask<> next);

    QPointer<TrailerPreviewPlayer> m_preview;
    SharedTask<> m_stopChain;
};
