/*
 * Keeps the active profile's ordered source list up to date. A change of the profile or of the
 * source rows calls reload(), which starts load() under a new generation number; load() reads the
 * sources, then their saved order, and sets list and status together. After each await it tests
 * that the object still exists, and it publishes only while its number is the latest.
 */
#include "features/sources/providers/source_list_state.h"

#include "core/concurrency/background_task.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/playlist/data/playlist_rows_revision.h"
#include "features/profile/providers/profile_providers.h"
#include "features/sources/data/playlist_orders_repository.h"

#include <QPointer>

SourceListState::SourceListState(ProviderContainer &container, PlaylistRepository &playlists, PlaylistOrdersRepository &orders, QObject *parent)
    : QObject(parent)
    , m_repository(playlists)
    , m_orders(orders)
{
    m_activeProfile = std::make_unique<ProviderWatch<ValueHolder>>(container, activeProfileIdIntProvider, &ValueHolder::valueChanged,
                                                                   [this] { reload(); });
    // Passing this as the context ends the connection when the object is destroyed, so the lambda
    // cannot run on a dead one.
    m_rowsConnection = connect(&PlaylistRowsRevision::instance(), &PlaylistRowsRevision::changed, this, [this] { reload(); });
    reload();
}

SourceListState::~SourceListState() = default;

QString SourceListState::statusName() const
{
    switch (m_status) {
    case Status::loading: return QStringLiteral("loading");
    case Status::error: return QStringLiteral("error");
    case Status::data: return QStringLiteral("data");
    }
    return {};
}

void SourceListState::reload()
{
    const qint64 profileId = (*m_activeProfile)->value().toLongLong();
    // Only a change of profile empties a loaded list, so that one profile's sources do not show
    // under another. A reload for the same profile keeps the list until the new one is ready.
    if (profileId != m_profileId && m_status == Status::data) {
        m_status = Status::loading;
        m_playlists.clear();
        emit changed();
    }
    m_profileId = profileId;
    load(++m_generation, profileId);
}

QCoro::Task<> SourceListState::load(quint64 generation, qint64 profileId)
{
    const QPointer<SourceListState> self(this);
    try {
        // An unset or non-numeric id converts to 0, so no profile means loading, not an error or
        // an empty list.
        if (profileId <= 0) {
            if (self && generation == m_generation && m_status != Status::loading) {
                m_status = Status::loading;
                emit changed();
            }
            co_return;
        }
        const QList<Playlist> playlists = co_await m_repository.getAllPlaylists(profileId);
        // m_orders is a member, so the object must be tested before the second read. An overtaken
        // load may go on here; it is dropped after that read.
        if (!self)
            co_return;
        const PlaylistOrderMap positions = co_await m_orders.getPlaylistOrders(profileId);
        if (!self || generation != m_generation)
            co_return;
        m_playlists = PlaylistOrdersRepository::applyCustomOrder(playlists, positions);
        m_status = Status::data;
        m_errorText.clear();
    } catch (...) {
        // A failure of an overtaken load must not put an error over the result of a newer one.
        if (!self || generation != m_generation)
            co_return;
        m_status = Status::error;
        m_errorText = redactedErrorText(std::current_exception());
    }
    emit changed();
}
