#pragma once

// The active profile's sources in their saved order, as every source view reads them: loading, an
// error, or the list. It reloads whenever the source rows move or the active profile changes; only the
// latest load publishes.
#include "core/models/playlist.h"
#include "core/providers/provider_watch.h"
#include "core/providers/value_holder.h"

#include <QObject>

#include <QCoro/QCoroTask>

#include <memory>

class PlaylistRepository;
class PlaylistOrdersRepository;

class SourceListState : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString status READ statusName NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)

public:
    enum class Status { loading, error, data };

    SourceListState(ProviderContainer &container, PlaylistRepository &playlists, PlaylistOrdersRepository &orders, QObject *parent = nullptr);
    ~SourceListState() override;

    Status status() const { return m_status; }
    QString statusName() const;
    const QList<Playlist> &playlists() const { return m_playlists; }
    int count() const { return static_cast<int>(m_playlists.size()); }
    const QString &errorText() const { return m_errorText; }
    qint64 profileId() const { return m_profileId; }

    void reload();

signals:
    void changed();

private:
    QCoro::Task<> load(quint64 generation, qint64 profileId);

    PlaylistRepository &m_repository;
    PlaylistOrdersRepository &m_orders;
    std::unique_ptr<ProviderWatch<ValueHolder>> m_activeProfile;
    QMetaObject::Connection m_rowsConnection;
    quint64 m_generation = 0;
    qint64 m_profileId = 0;
    Status m_status = Status::loading;
    QList<Playlist> m_playlists;
    QString m_errorText;
};
