#include "features/player/presentation/live/live_programme_model.h"

#include "core/l10n/app_texts.h"
#include "features/epg/data/store/epg_repository.h"
#include "features/player/domain/live/live_programme_summary.h"
#include "features/player/presentation/screen/detached_step.h"
#include "features/player/presentation/screen/player_live_catchup.h"
#include "features/player/providers/player_environment.h"

#include <QPointer>

namespace {

LiveProgrammeSummary summaryOf(const std::optional<NowNextPair> &pair, bool loading)
{
    return LiveProgrammeSummary::of(pair, loading, AppTexts::instance().table());
}

} // namespace

LiveProgrammeModel::LiveProgrammeModel(QObject *parent) : QObject(parent)
{
    m_refresh.setInterval(kRefresh);
    connect(&m_refresh, &QTimer::timeout, this, [this] { runDetached(load(), QStringLiteral("Programme lookup failed")); });
    m_refresh.start();
}

void LiveProgrammeModel::setChannelId(double channelId)
{
    const qint64 id = qint64(channelId);
    if (id == m_channelId)
        return;
    m_channelId = id;
    m_pair.reset();
    emit channelIdChanged();
    runDetached(load(), QStringLiteral("Programme lookup failed"));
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
    followCatchup();
    emit channelIdChanged();
}

void LiveProgrammeModel::followCatchup()
{
    const auto *live = qobject_cast<PlayerLiveCatchup *>(m_catchup.data());
    std::optional<NowNextPair> pair = live && live->windowOpen() ? live->programme() : std::nullopt;
    const bool had = m_override.has_value();
    m_override = std::move(pair);
    if (had || m_override)
        emit changed();
}

QCoro::Task<> LiveProgrammeModel::load()
{
    const QPointer<LiveProgrammeModel> self(this);
    const int generation = ++m_generation;
    const PlayerServices services = PlayerServices::current();
    const qint64 profile = services.environment ? services.environment->activeProfileIdInt() : 0;
    if (m_channelId < 1 || !services.guide) {
        m_loading = false;
        emit changed();
        co_return;
    }
    m_loading = true;
    emit changed();
    std::optional<NowNextPair> pair;
    try {
        const QSet<qint64> ids{m_channelId};
        const std::optional<qint64> profileId = profile >= 1 ? std::optional<qint64>(profile) : std::nullopt;
        const QHash<qint64, NowNextPair> pairs = co_await services.guide->getNowNextForChannels(ids, profileId);
        if (const auto it = pairs.constFind(m_channelId); it != pairs.constEnd())
            pair = *it;
    } catch (...) {
    }
    if (!self || generation != m_generation)
        co_return;
    m_pair = pair;
    m_loading = false;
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
