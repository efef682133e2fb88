/*
 * Puts one lasting object in front of a notifier that is replaced when the active profile id
 * changes. A watch on that id drives the replacement, and a change of the set, by the replacement
 * or by the current notifier, raises the revision and then goes out as one signal. Calls with a
 * name and a group build a channel from these two alone and take the same path as the other calls.
 */
#include "features/tv/providers/hidden_live_tv_channels_providers.h"

#include "core/concurrency/background_task.h"
#include "core/di/service_locator.h"
#include "core/providers/provider_container.h"
#include "core/services/diagnostics_service.h"
#include "features/channels/providers/channel_providers.h"
#include "features/profile/data/profile_repository.h"
#include "features/profile/providers/profile_providers.h"
#include "features/tv/data/hidden_live_tv_channels_repository.h"

#include <QPointer>

namespace {

QCoro::Task<std::optional<QString>> ensureBackendId(qint64 profileId)
{
    co_return co_await serviceLocator().get<ProfileRepository>().ensureBackendId(profileId);
}

AggregatedChannel channelNamed(const QString &channelName, const QString &groupName)
{
    AggregatedChannel channel;
    channel.name = channelName;
    channel.group = groupName;
    return channel;
}

QCoro::Task<> toggleThenCall(QPointer<ActiveHiddenLiveTvChannels> holder, AggregatedChannel channel, QJSValue done)
{
    // Read before the wait, since it picks the operation and `done` later gets its opposite: a
    // channel that was hidden is shown and gives false.
    const bool hidden = holder->isChannelHidden(channel);
    try {
        if (hidden)
            co_await holder->showChannel(channel);
        else
            co_await holder->hideChannel(channel);
    } catch (...) {
        diagnostics().warning(QStringLiteral("HiddenChannels"), QStringLiteral("[HiddenChannels] toggle failed: ") +
                                                                    redactedErrorText(std::current_exception()));
        // After a failure `done` is not called, so a caller cannot count on it to end a busy
        // state.
        co_return;
    }
    if (holder && done.isCallable())
        done.call({QJSValue(!hidden)});
}

} // namespace

ActiveHiddenLiveTvChannels::ActiveHiddenLiveTvChannels(ProviderContainer &container)
    : m_container(container)
{
    // The callback reads through m_profile, which is set only when this assignment ends. The first
    // id is therefore followed by a separate call below.
    m_profile = std::make_unique<ProviderWatch<ValueHolder>>(container, activeProfileIdIntProvider, &ValueHolder::valueChanged,
                                                             [this] { follow(m_profile->holder()->value().toLongLong()); });
    follow(m_profile->holder()->value().toLongLong());
}

void ActiveHiddenLiveTvChannels::follow(qint64 profileId)
{
    if (m_notifier && m_notifier->profileId() == profileId)
        return;
    if (!serviceLocator().isRegistered<HiddenLiveTvChannelsRepository>())
        return;
    const QSet<QString> previous = state();
    ProviderContainer *container = &m_container;
    // The setting is read at each call, so switching smart grouping takes effect without a new
    // notifier.
    const auto hidesByName = [container] { return container->read(smartGroupingEnabledProvider)->value().toBool(); };
    m_notifier = std::make_unique<HiddenLiveTvChannelsNotifier>(serviceLocator().get<HiddenLiveTvChannelsRepository>(), profileId,
                                                                ensureBackendId, hidesByName);
    connect(m_notifier.get(), &HiddenLiveTvChannelsNotifier::changed, this, [this](const QSet<QString> &before, const QSet<QString> &after) {
        ++m_revision;
        emit changed(before, after);
    });
    // The new notifier starts loading in its constructor, before the connection above exists, so
    // whatever it has set by now is caught by this comparison. It also reports the old profile's
    // keys leaving: going from two keys to none raises the revision once, and a load that ends
    // later arrives through the connection.
    if (state() != previous) {
        ++m_revision;
        emit changed(previous, state());
    }
}

QCoro::Task<> ActiveHiddenLiveTvChannels::hideChannel(AggregatedChannel channel)
{
    if (m_notifier)
        co_await m_notifier->hideChannel(std::move(channel));
}

QCoro::Task<> ActiveHiddenLiveTvChannels::showChannel(AggregatedChannel channel)
{
    if (m_notifier)
        co_await m_notifier->showChannel(std::move(channel));
}

bool ActiveHiddenLiveTvChannels::isHidden(const QString &channelName, const QString &groupName) const
{
    return isChannelHidden(channelNamed(channelName, groupName));
}

void ActiveHiddenLiveTvChannels::toggle(const QString &channelName, const QString &groupName, const QJSValue &done)
{
    toggleThenCall(QPointer<ActiveHiddenLiveTvChannels>(this), channelNamed(channelName, groupName), done);
}

const Provider<ActiveHiddenLiveTvChannels> hiddenLiveTvChannelsProvider(
    [](ProviderRef &ref) { return std::make_unique<ActiveHiddenLiveTvChannels>(ref.container()); }, ProviderLifetime::keepForProcess);
