#pragma once

// "Sync sources" of the settings: every source of the active profile downloaded again, one after
// another, then the profile's guides reloaded. The first source that fails ends the run.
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

    // Refused while a run is going on.
    Q_INVOKABLE void syncAll();

    // Ends when the running sync has (tests).
    QCoro::Task<> settled();

signals:
    void syncingChanged();
    // "info", "success" or "error", with its text.
    void notice(const QString &kind, const QString &text);

private:
    QCoro::Task<> run(qint64 profileId);
    static QCoro::Task<> refreshGuides(Services services, qint64 profileId);
    void setSyncing(bool syncing);

    Services m_services;
    bool m_syncing = false;
    std::optional<QCoro::Task<>> m_running;
};
