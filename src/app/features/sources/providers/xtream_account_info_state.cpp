/*
 * Follows the source list and asks the portal for one source's account. Each list change runs
 * follow(), which picks out the source's credentials and stops if they equal those last used;
 * otherwise it publishes an empty answer or starts load(). As in the other holders, a generation
 * number lets only the latest request publish.
 */
#include "features/sources/providers/xtream_account_info_state.h"

#include "core/di/service_locator.h"
#include "features/sources/providers/source_list_providers.h"

#include <QPointer>

namespace {

// The portal account to ask for this source, or none when it cannot be asked.
std::optional<XtreamSource> accountOf(const QList<Playlist> &playlists, qint64 playlistId)
{
    for (const Playlist &playlist : playlists) {
        if (playlist.id != playlistId)
            continue;
        if (!playlist.isXtream() || playlist.url.isEmpty() || playlist.username.isEmpty() || playlist.password.isEmpty())
            return std::nullopt;
        // An empty User-Agent becomes no value, so clearing the field and never setting it count
        // as the same account.
        return XtreamSource{playlist.url, playlist.username, playlist.password,
                            playlist.userAgent.isEmpty() ? std::nullopt : std::optional<QString>(playlist.userAgent)};
    }
    return std::nullopt;
}

bool sameAccount(const std::optional<XtreamSource> &a, const std::optional<XtreamSource> &b)
{
    // Two missing accounts are equal, while a missing and a present one differ.
    if (!a || !b)
        return a.has_value() == b.has_value();
    return a->url == b->url && a->username == b->username && a->password == b->password && a->userAgent == b->userAgent;
}

} // namespace

XtreamAccountInfoState::XtreamAccountInfoState(ProviderContainer &container, XtreamParser &parser, qint64 playlistId, QObject *parent)
    : QObject(parent)
    , m_parser(parser)
    , m_playlistId(playlistId)
{
    m_sources = std::make_unique<ProviderWatch<SourceListState>>(container, playlistsProvider, &SourceListState::changed, [this] { follow(); });
    follow();
}

XtreamAccountInfoState::~XtreamAccountInfoState() = default;

void XtreamAccountInfoState::follow()
{
    const SourceListState *sources = m_sources->holder();
    // A list that is loading or has failed says nothing about the account, so the last answer
    // stands.
    if (!sources || sources->status() != SourceListState::Status::data)
        return;
    const std::optional<XtreamSource> account = accountOf(sources->playlists(), m_playlistId);
    // The outer optional is empty until the first list arrives. That lets the first pass through
    // even when the source has no account, and the state still settles.
    if (m_readFrom && sameAccount(*m_readFrom, account))
        return;
    // Noted before the portal answers, so a failed request is not repeated at every list change,
    // only when the account differs.
    m_readFrom = account;
    // Also raised when the account is gone, which makes a request still running for the old one
    // drop its answer.
    const quint64 generation = ++m_generation;
    if (!account) {
        publish(std::nullopt);
        return;
    }
    load(generation, *account);
}

QCoro::Task<> XtreamAccountInfoState::load(quint64 generation, XtreamSource source)
{
    const QPointer<XtreamAccountInfoState> self(this);
    std::optional<XtreamAccountInfo> info;
    try {
        info = co_await m_parser.fetchAccountInfo(source);
    } catch (...) {
        info.reset();
    }
    if (self && generation == m_generation)
        publish(std::move(info));
}

void XtreamAccountInfoState::publish(std::optional<XtreamAccountInfo> value)
{
    m_value = std::move(value);
    m_settled = true;
    emit changed();
}

const ProviderFamily<XtreamAccountInfoState, qint64> xtreamAccountInfoProvider([](ProviderRef &ref, const qint64 &playlistId) {
    return std::make_unique<XtreamAccountInfoState>(ref.container(), serviceLocator().get<XtreamParser>(), playlistId);
});
