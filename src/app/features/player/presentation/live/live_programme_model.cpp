/*
 * Turns the guide's now/next pair of one channel into the texts and the progress value QML shows.
 * A channel change sets up a watch whose callback stores the pair and emits `changed`, and a timer
 * invalidates the holder so that it is read again. The pair at the catch-up position is kept apart
 * and goes before the guide's own. The text getters cache nothing: they build the summary anew
 * from the pair in force.
 */
#include "features/player/presentation/live/live_programme_model.h"

#include "core/l10n/app_texts.h"
#include "core/providers/provider_container.h"
#include "features/epg/providers/epg_channel_now_next.h"
#include "features/player/domain/live/live_programme_summary.h"
#include "features/player/presentation/screen/player_live_catchup.h"
#include "features/player/providers/player_environment.h"

namespace {

LiveProgrammeSummary summaryOf(const std::optional<NowNextPair> &pair, bool loading)
{
    return LiveProgrammeSummary::of(pair, loading, AppTexts::instance().table());
}

} // namespace

LiveProgrammeModel::LiveProgrammeModel(QObject *parent) : QObject(parent)
{
    m_refresh.setInterval(kRefresh);
    // The programme on air moves on with the time: the channel's now and next are read again.
    connect(&m_refresh, &QTimer::timeout, this, [this] {
        if (m_watch && m_providers)
            m_providers->invalidate(nowNextForChannelProvider, m_channelId);
    });
    m_refresh.start();
}

LiveProgrammeModel::~LiveProgrammeModel() = default;

void LiveProgrammeModel::setChannelId(double channelId)
{
    // QML hands numbers over as doubles, which hold whole ids exactly up to 2^53; a fraction is
    // cut off.
    const qint64 id = qint64(channelId);
    if (id == m_channelId)
        return;
    m_channelId = id;
    // The old channel's programme must not stand under the new id while the new one loads.
    m_pair.reset();
    emit channelIdChanged();
    watchChannel();
}

void LiveProgrammeModel::setCatchup(QObject *catchup)
{
    if (m_catchup == catchup)
        return;
    if (m_catchup)
        disconnect(m_catchup, nullptr, this, nullptr);
    m_catchup = catchup;
    if (auto *live = qobject_cast<PlayerLiveCatchup *>(catchup))
        connect(live, &PlayerLiveCatchup::changed, this, &LiveProgrammeModel::followCatchup);
    // The window may be open already, so its state is read now and not at the next `changed`.
    followCatchup();
    emit channelIdChanged();
}

void LiveProgrammeModel::followCatchup()
{
    const auto *live = qobject_cast<PlayerLiveCatchup *>(m_catchup.data());
    std::optional<NowNextPair> pair = live && live->windowOpen() ? live->programme() : std::nullopt;
    // A window that closes must be announced too: open to closed emits once, closed to closed
    // stays silent.
    const bool had = m_override.has_value();
    m_override = std::move(pair);
    if (had || m_override)
        emit changed();
}

void LiveProgrammeModel::watchChannel()
{
    m_watch.reset();
    m_providers = PlayerServices::current().providers;
    if (m_channelId < 1 || !m_providers) {
        m_loading = false;
        emit changed();
        return;
    }
    m_watch = std::make_unique<ProviderWatch<EpgChannelNowNext>>(*m_providers, nowNextForChannelProvider, m_channelId,
                                                                &EpgChannelNowNext::changed, [this] { takePair(); });
    // The holder may have its answer already, and then no change signal would follow.
    takePair();
}

void LiveProgrammeModel::takePair()
{
    const EpgChannelNowNext *holder = m_watch ? m_watch->holder() : nullptr;
    if (!holder)
        return;
    // A failed lookup ends the loading state as well, with an empty pair.
    m_loading = !holder->value() && !holder->failed();
    m_pair = holder->value();
    emit changed();
}

bool LiveProgrammeModel::hasNow() const
{
    return summaryOf(shown(), m_loading && !m_override).hasNow;
}

QString LiveProgrammeModel::title() const
{
    return summaryOf(shown(), m_loading && !m_override).title;
}

QString LiveProgrammeModel::timeSpan() const
{
    return summaryOf(shown(), false).timeSpan;
}

double LiveProgrammeModel::progress() const
{
    // A double property cannot be empty, so -1 tells QML that there is no progress to draw.
    return summaryOf(shown(), false).progress.value_or(-1);
}

QString LiveProgrammeModel::nextLine() const
{
    return summaryOf(shown(), false).nextLine;
}

QString LiveProgrammeModel::description() const
{
    return summaryOf(shown(), false).description;
}
