/*
 * Mirrors in memory the repository's hidden channel keys for one profile and answers whether a
 * channel is hidden. Loads, hides and shows end in one setter, which compares, swaps and signals,
 * so listeners hear only of real differences. Code that resumes after a repository call checks a
 * guarded pointer before it touches members, because the object can be destroyed during the wait.
 */
#include "features/tv/providers/hidden_live_tv_channels_notifier.h"

#include "core/concurrency/background_task.h"
#include "core/services/diagnostics_service.h"
#include "domain/live/live_channel_keys.h"
#include "features/tv/data/hidden_live_tv_channels_repository.h"
#include "features/tv/domain/hidden_live_tv_channel_key.h"

#include <QPointer>

namespace {

const QString kCategory = QStringLiteral("HiddenChannels");

} // namespace

HiddenLiveTvChannelsNotifier::HiddenLiveTvChannelsNotifier(HiddenLiveTvChannelsRepository &repository, qint64 profileId, BackendIdOf backendIdOf,
                                                           HidesByName hidesByName, QObject *parent)
    : QObject(parent)
    , m_repository(repository)
    , m_profileId(profileId)
    , m_backendIdOf(std::move(backendIdOf))
    , m_hidesByName(std::move(hidesByName))
{
    load();
}

QString HiddenLiveTvChannelsNotifier::keyForChannel(const AggregatedChannel &channel)
{
    return buildHiddenLiveTvChannelKey(channel.name, channel.group);
}

bool HiddenLiveTvChannelsNotifier::isChannelHidden(const AggregatedChannel &channel) const
{
    // By name, the part of a key after its first "::" counts and the group is ignored: "4::One"
    // has the separator at 1, so "One" is compared. A key without "::" matches nothing here.
    if (m_hidesByName && m_hidesByName()) {
        const QString nameKey = liveChannelNameKey(channel.name);
        for (const QString &key : m_state) {
            const qsizetype separator = key.indexOf(QLatin1String("::"));
            if (separator >= 0 && liveChannelNameKey(key.mid(separator + 2)) == nameKey)
                return true;
        }
        return false;
    }
    return m_state.contains(keyForChannel(channel));
}

void HiddenLiveTvChannelsNotifier::setState(QSet<QString> state)
{
    if (state == m_state)
        return;
    // The swap comes before the signal, so a listener that calls state() already gets the new set.
    QSet<QString> previous = std::exchange(m_state, std::move(state));
    emit changed(previous, m_state);
}

QCoro::Task<> HiddenLiveTvChannelsNotifier::refresh()
{
    co_await load();
}

QCoro::Task<> HiddenLiveTvChannelsNotifier::load()
{
    if (m_profileId <= 0) {
        setState({});
        co_return;
    }
    const QPointer<HiddenLiveTvChannelsNotifier> alive(this);
    QSet<QString> keys;
    try {
        keys = co_await m_repository.getHiddenChannelKeys(m_profileId);
    } catch (...) {
        diagnostics().warning(kCategory, QStringLiteral("[HiddenChannels] load failed: ") + redactedErrorText(std::current_exception()));
        // A failed read keeps the set as it was instead of showing every channel again.
        co_return;
    }
    if (alive)
        setState(std::move(keys));
}

QCoro::Task<> HiddenLiveTvChannelsNotifier::hideChannel(AggregatedChannel channel)
{
    if (m_profileId <= 0)
        co_return;
    const QPointer<HiddenLiveTvChannelsNotifier> alive(this);
    const QString key = keyForChannel(channel);
    co_await m_repository.hideChannel(channel.name, channel.group, m_profileId);
    if (!alive)
        co_return;
    // Copied only after the write has ended, so keys that another operation added or removed
    // during the wait are kept.
    QSet<QString> next = m_state;
    next.insert(key);
    setState(std::move(next));
    syncToBackend();
}

QCoro::Task<> HiddenLiveTvChannelsNotifier::showChannel(AggregatedChannel channel)
{
    if (m_profileId <= 0)
        co_return;
    const QPointer<HiddenLiveTvChannelsNotifier> alive(this);
    QSet<QString> removed;
    if (m_hidesByName && m_hidesByName()) {
        // One name can be hidden under several groups, so the answer is a set of keys, all taken
        // out of the state together below.
        removed = co_await m_repository.showChannelInEveryGroup(channel.name, m_profileId);
    } else {
        const QString key = keyForChannel(channel);
        co_await m_repository.showChannel(key, m_profileId);
        removed.insert(key);
    }
    if (!alive)
        co_return;
    setState(m_state - removed);
    syncToBackend();
}

QCoro::Task<> HiddenLiveTvChannelsNotifier::syncToBackend()
{
    if (m_profileId > 0)
        m_repository.syncToBackendOnceKnown(m_profileId, m_backendIdOf);
    co_return;
}
