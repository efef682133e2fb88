#include "features/tv/presentation/live_tv_screen_model.h"

#include "core/l10n/app_texts.h"
#include "core/search/search_policy.h"
#include "core/services/diagnostics_service.h"
#include "core/utils/clock.h"
#include "features/player/playback/player_playback_handoff.h"
#include "features/player/presentation/route/player_route.h"
#include "features/tv/domain/live_epg_format.h"
#include "shared/widgets/categories/category_edit_context.h"

#include <QVariantMap>

#include <QPointer>

namespace {

QString effectiveSearch(const QString &text)
{
    const QString trimmed = text.trimmed();
    return SearchPolicy::isMeaningful(trimmed) ? trimmed : QString();
}

} // namespace

LiveTvScreenModel::LiveTvScreenModel(QObject *parent)
    : LiveTvScreenModel(LiveTvCatalog::open(), Clock::system(), LivePreview::defaultPlayerFactory(), parent)
{
}

LiveTvScreenModel::LiveTvScreenModel(std::shared_ptr<LiveTvCatalog> catalog, Clock &clock,
                                     LivePreview::PlayerFactory createPlayer, QObject *parent)
    : QObject(parent)
    , m_catalog(std::move(catalog))
    , m_clock(clock)
    , m_pages(m_catalog, [this] { return filters(); })
    , m_preview(clock, std::move(createPlayer))
{
    m_channels.follow(&m_pages);
    connect(m_catalog.get(), &LiveTvCatalog::catalogueChanged, this, [this] {
        if (!m_started)
            return;
        loadGroups();
        reloadChannels();
    });
    connect(&m_preview, &LivePreview::changed, this, &LiveTvScreenModel::bannerChanged);
    connect(&m_channels, &LiveChannelListModel::stateChanged, this, &LiveTvScreenModel::channelCountChanged);
}

LiveTvScreenModel::~LiveTvScreenModel()
{
    if (m_handoff)
        m_handoff->disposeIfUnclaimed();
}

void LiveTvScreenModel::start()
{
    if (m_started)
        return;
    m_started = true;
    loadGroups();
    reloadChannels();
}

QStringList LiveTvScreenModel::hiddenGroups() const
{
    const QSet<QString> hidden = m_catalog->hiddenGroups();
    return QStringList(hidden.begin(), hidden.end());
}

QCoro::Task<> LiveTvScreenModel::loadGroups()
{
    const QPointer<LiveTvScreenModel> self(this);
    const quint64 generation = ++m_groupsGeneration;
    m_groupsStatus = QStringLiteral("loading");
    emit groupsChanged();
    QStringList groups;
    bool failed = false;
    try {
        groups = co_await m_catalog->groups();
    } catch (...) {
        failed = true;
        diagnostics().warning(QStringLiteral("LIVE_TV"), QStringLiteral("Error fetching live TV groups"), std::nullopt,
                              std::current_exception());
    }
    if (!self || generation != m_groupsGeneration)
        co_return;
    if (!failed)
        m_groups = groups;
    m_groupsStatus = failed ? QStringLiteral("error") : QStringLiteral("ready");
    // A selection that the groups no longer hold goes back to every group.
    if (!failed && !m_selectedGroup.isEmpty() && !m_groups.contains(m_selectedGroup)) {
        m_selectedGroup.clear();
        emit filtersChanged();
        reloadChannels();
    }
    emit groupsChanged();
}

LiveTvPageQuery LiveTvScreenModel::filters() const
{
    LiveTvPageQuery query;
    query.group = m_selectedGroup;
    query.search = m_appliedSearch;
    query.showHidden = m_showHidden;
    return query;
}

void LiveTvScreenModel::reloadChannels(bool keepCurrentItems)
{
    m_channels.setShowsHidden(m_showHidden);
    m_pages.refresh(keepCurrentItems);
}

void LiveTvScreenModel::selectGroup(const QString &group)
{
    if (group == m_selectedGroup)
        return;
    m_selectedGroup = group;
    emit filtersChanged();
    reloadChannels();
}

void LiveTvScreenModel::setSearchText(const QString &text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    emit filtersChanged();
    const QString next = effectiveSearch(text);
    if (next == m_appliedSearch) {
        m_searchTimer.reset();
        return;
    }
    const auto apply = [this, next] {
        m_searchTimer.reset();
        m_appliedSearch = next;
        reloadChannels();
    };
    if (next.isEmpty())
        apply();
    else
        m_searchTimer = m_clock.startTimer(kSearchDebounce, apply);
}

void LiveTvScreenModel::toggleShowHidden()
{
    toggleShowHiddenNow();
}

QCoro::Task<> LiveTvScreenModel::toggleShowHiddenNow()
{
    const QPointer<LiveTvScreenModel> self(this);
    const bool granted = co_await CategoryEditContext::current().ensureEditAccess();
    if (!self || !granted)
        co_return;
    m_showHidden = !m_showHidden;
    emit filtersChanged();
    reloadChannels();
}

void LiveTvScreenModel::rowFocused(int row)
{
    m_channels.rowReached(row);
    const AggregatedChannel *channel = m_channels.channelAt(row);
    if (!channel)
        return;
    m_focusedChannel = *channel;
    if (m_preferredChannelId != channel->firstChannelId) {
        m_preferredChannelId = channel->firstChannelId;
        emit preferredChannelChanged();
    }
    emit bannerChanged();
}

int LiveTvScreenModel::preferredRow() const
{
    if (m_channels.count() == 0)
        return -1;
    return std::max(0, m_channels.rowOfChannel(static_cast<double>(m_preferredChannelId)));
}

QString LiveTvScreenModel::activateRow(int row)
{
    const AggregatedChannel *channel = m_channels.channelAt(row);
    if (!channel)
        return {};
    rowFocused(row);
    const bool previewed = m_preview.channelId() == channel->firstChannelId && m_preview.hasPlayer() &&
                           m_preview.status() != LivePreview::Status::failed;
    if (!channel->streamUrl.trimmed().isEmpty() && !previewed) {
        m_preview.play(*channel, std::nullopt);
        return QStringLiteral("preview");
    }
    if (m_playerOpen)
        return {};
    openFullscreen(row);
    return QStringLiteral("open");
}

void LiveTvScreenModel::openRow(int row)
{
    if (!m_channels.channelAt(row) || m_playerOpen)
        return;
    rowFocused(row);
    openFullscreen(row);
}

void LiveTvScreenModel::openFullscreen(int row)
{
    const AggregatedChannel channel = *m_channels.channelAt(row);
    std::shared_ptr<PlayerPlaybackHandoff> handoff = m_preview.takePlayback();
    if (handoff && handoff->streamUrl() != channel.streamUrl) {
        handoff->disposeIfUnclaimed();
        handoff.reset();
    }
    m_handoff = handoff;
    m_playerOpen = true;
    emit playerOpenChanged();

    PlayerRouteInputs inputs;
    inputs.aggregatedChannel = channel;
    inputs.channels = m_channels.rows();
    inputs.initialIndex = row;
    inputs.existingPlayback = handoff;
    if (!handoff) {
        pushPlayer(inputs);
        return;
    }
    m_pendingOpen = inputs;
    m_pendingFrames = 0;
    emit playerOpenChanged();
}

void LiveTvScreenModel::frameEnded()
{
    if (!m_pendingOpen || ++m_pendingFrames < 2)
        return;
    const PlayerRouteInputs inputs = *m_pendingOpen;
    m_pendingOpen.reset();
    pushPlayer(inputs);
}

void LiveTvScreenModel::pushPlayer(const PlayerRouteInputs &inputs)
{
    PlayerNavigator &navigator = PlayerNavigator::instance();
    const QMetaObject::Connection pushed =
        connect(&navigator, &PlayerNavigator::pushRequested, this, [this](PlayerRouteArguments *arguments) {
            connect(arguments, &QObject::destroyed, this, &LiveTvScreenModel::playerClosed);
        });
    navigator.open(inputs);
    disconnect(pushed);
    emit playerOpenChanged();
}

void LiveTvScreenModel::playerClosed()
{
    if (m_handoff) {
        m_handoff->disposeIfUnclaimed();
        m_handoff.reset();
    }
    m_playerOpen = false;
    emit playerOpenChanged();
}

void LiveTvScreenModel::toggleRowHidden(int row)
{
    toggleRowHiddenNow(row);
}

QCoro::Task<> LiveTvScreenModel::toggleRowHiddenNow(int row)
{
    const QPointer<LiveTvScreenModel> self(this);
    const AggregatedChannel *listed = m_channels.channelAt(row);
    if (!listed)
        co_return;
    const AggregatedChannel channel = *listed;
    const bool granted = co_await CategoryEditContext::current().ensureEditAccess();
    if (!self || !granted)
        co_return;
    const bool hide = !m_showHidden;
    bool stored = true;
    try {
        co_await m_catalog->setChannelHidden(channel, hide);
    } catch (...) {
        stored = false;
        diagnostics().warning(QStringLiteral("LIVE_TV"), QStringLiteral("[HiddenChannels] change failed"),
                              QStringLiteral("channelId=%1").arg(channel.firstChannelId), std::current_exception());
    }
    if (!self)
        co_return;
    const AppLocalizations &texts = AppTexts::instance().table();
    if (!stored) {
        emit noticeRequested(QStringLiteral("error"), texts.errorLoadingContent());
        co_return;
    }
    reloadChannels(true);
    emit noticeRequested(QStringLiteral("success"), hide ? texts.channelHidden() : texts.channelRestored());
}

QString LiveTvScreenModel::channelCountText() const
{
    if (m_channels.loading() && m_channels.count() == 0)
        return {};
    if (m_channels.hasMore() || m_channels.count() == 0)
        return {};
    return AppTexts::instance().table().liveTvChannelCount(m_channels.count());
}

void LiveTvScreenModel::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    emit shownChanged();
    if (!shown && !m_playerOpen) {
        m_focusedChannel.reset();
        m_preview.stop();
    }
}

QVariantMap LiveTvScreenModel::bannerChannel() const
{
    const AggregatedChannel *previewed = nullptr;
    if (m_preview.channelId() != 0) {
        const int row = m_channels.rowOfChannel(static_cast<double>(m_preview.channelId()));
        previewed = m_channels.channelAt(row);
    }
    const AggregatedChannel *channel = previewed ? previewed : (m_focusedChannel ? &*m_focusedChannel : nullptr);
    if (!channel)
        return {};
    return {{QStringLiteral("channelId"), static_cast<double>(channel->firstChannelId)},
            {QStringLiteral("name"), channel->name},
            {QStringLiteral("group"), channel->group},
            {QStringLiteral("logo"), channel->logo.trimmed()},
            {QStringLiteral("quality"), LiveEpgFormat::qualityLabel(channel->name)}};
}
