#pragma once

// "Sync sources" of the settings: every source of the active profile downloaded again, one after
// another, then the profile's guides reloaded and the screens told, whatever became of the page. A
// source that fails costs only itself; the run says which failed, and a guide that could not be
// reloaded is said too.
#include "core/models/playlist.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class SourcesSyncController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool syncing READ syncing NOTIFY syncingChanged)

public:
    struct Services {
        // The active profile's local id; none when no profile is loaded.
        std::function<std::optional<qint64>()> profileId;
        std::function<QCoro::Task<QList<Playlist>>(qint64 profileId)> sources;
        std::function<QCoro::Task<>(qint64 playlistId)> syncSource;
        // Whether the profile has an enabled guide source.
        std::function<QCoro::Task<bool>(qint64 profileId)> hasGuideSources;
        std::function<QCoro::Task<>(qint64 profileId)> reloadGuides;
        // The screens that show the sources' content read them again.
        std::function<void()> contentChanged;
    };

    explicit SourcesSyncController(QObject *parent = nullptr);
    SourcesSyncController(Services services, QObject *parent = nullptr);

    bool syncing() const { return m_syncing; }

    // Refused while a run is going on; `syncing` is set at once, before the sources are read.
    Q_INVOKABLE void syncAll();

    // Ends when the running sync has (tests).
    QCoro::Task<> settled();

signals:
    void syncingChanged();
    // "info", "success", "warning" or "error", with its text.
    void notice(const QString &kind, const QString &text);

private:
    QCoro::Task<> run(qint64 profileId);
    // False when the guides could not be reloaded.
    static QCoro::Task<bool> refreshGuides(Services services, qint64 profileId);
    void setSyncing(bool syncing);

    Services m_services;
    bool m_syncing = false;
    std::optional<QCoro::Task<>> m_running;
};
