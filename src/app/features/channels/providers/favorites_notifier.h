#pragma once

// The ids of the active profile's favourite channels; read again whenever the active profile changes,
// and a newer read makes an older one void. Empty while no favourites store is registered.
#include "core/providers/provider_watch.h"
#include "core/providers/value_holder.h"

#include <QObject>
#include <QSet>

#include <QCoro/QCoroTask>

class FavoriteChannelsReader;

class FavoritesNotifier : public QObject {
    Q_OBJECT

public:
    FavoritesNotifier(FavoriteChannelsReader *reader, ProviderContainer &container, QObject *parent = nullptr);

    const QSet<qint64> &state() const { return m_state; }

signals:
    void changed();

private:
    void follow(const QString &profileId);
    QCoro::Task<> load(QString profileId, quint64 generation);

    FavoriteChannelsReader *m_reader;
    QString m_profileId;
    QSet<qint64> m_state;
    quint64 m_generation = 0;
    std::unique_ptr<ProviderWatch<ValueHolder>> m_activeProfile;
};
