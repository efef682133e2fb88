/*
 * Keeps the set of favourite channel ids in step with the active profile. The constructor starts
 * the first load and a profile change starts another through follow. load runs as a coroutine, and
 * only the one holding the latest generation may replace the set; changed is emitted only when the
 * ids differ.
 */
#include "features/channels/providers/favorites_notifier.h"

#include "core/concurrency/background_task.h"
#include "core/services/diagnostics_service.h"
#include "features/channels/providers/favorite_channels_reader.h"
#include "features/profile/providers/profile_providers.h"

#include <QPointer>

FavoritesNotifier::FavoritesNotifier(FavoriteChannelsReader *reader, ProviderContainer &container, QObject *parent)
    : QObject(parent)
    , m_reader(reader)
{
    m_activeProfile = std::make_unique<ProviderWatch<ValueHolder>>(container, activeProfileIdProvider, &ValueHolder::valueChanged, [this] {
        follow(m_activeProfile->holder()->value().toString());
    });
    m_profileId = m_activeProfile->holder()->value().toString();
    load(m_profileId, ++m_generation);
}

void FavoritesNotifier::follow(const QString &profileId)
{
    // A signal that leaves the id as it was starts no new read.
    if (profileId == m_profileId)
        return;
    m_profileId = profileId;
    load(profileId, ++m_generation);
}

QCoro::Task<> FavoritesNotifier::load(QString profileId, quint64 generation)
{
    if (!m_reader)
        co_return;
    const QPointer<FavoritesNotifier> self(this);
    try {
        const QList<Channel> favourites = co_await m_reader->getFavoriteChannels(profileId);
        if (!self || generation != m_generation)
            co_return;
        // Compared as a set: a channel listed twice counts once, and a new order alone is no
        // change.
        QSet<qint64> ids;
        for (const Channel &channel : favourites)
            ids.insert(channel.id);
        if (ids != m_state) {
            m_state = std::move(ids);
            emit changed();
        }
    } catch (...) {
        diagnostics().warning(QStringLiteral("Favorites"), QStringLiteral("[Favorites] favourite channels not read: ") +
                                                              redactedErrorText(std::current_exception()));
    }
}
