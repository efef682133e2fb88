#pragma once

// The active profile's hidden live channels for the lists and their row actions. The holder follows the
// active profile: a switch replaces its notifier by one of the new profile, which loads at once. QML
// reaches it as "hiddenLiveTvChannels":
//     ProviderHandle { id: hidden; provider: "hiddenLiveTvChannels" }
//     rowHidden: hidden.holder ? hidden.holder.isHidden(name, group) : false
#include "core/providers/provider.h"
#include "core/providers/provider_watch.h"
#include "core/providers/value_holder.h"
#include "features/tv/providers/hidden_live_tv_channels_notifier.h"

#include <QJSValue>

#include <memory>

class ActiveHiddenLiveTvChannels : public QObject {
    Q_OBJECT
    // Moves with every change of the set, so that bindings that call `isHidden` run again.
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    explicit ActiveHiddenLiveTvChannels(ProviderContainer &container);

    // None while no repository is registered.
    HiddenLiveTvChannelsNotifier *notifier() const { return m_notifier.get(); }
    QSet<QString> state() const { return m_notifier ? m_notifier->state() : QSet<QString>(); }
    int revision() const { return m_revision; }

    bool isChannelHidden(const AggregatedChannel &channel) const { return m_notifier && m_notifier->isChannelHidden(channel); }
    QCoro::Task<> hideChannel(AggregatedChannel channel);
    QCoro::Task<> showChannel(AggregatedChannel channel);

    Q_INVOKABLE bool isHidden(const QString &channelName, const QString &groupName) const;
    // Hides a shown channel and shows a hidden one; `done` (optional) is called once the set changed.
    Q_INVOKABLE void toggle(const QString &channelName, const QString &groupName, const QJSValue &done = {});

signals:
    void changed(const QSet<QString> &previous, const QSet<QString> &next);

private:
    void follow(qint64 profileId);

    ProviderContainer &m_container;
    std::unique_ptr<HiddenLiveTvChannelsNotifier> m_notifier;
    std::unique_ptr<ProviderWatch<ValueHolder>> m_profile;
    int m_revision = 0;
};

extern const Provider<ActiveHiddenLiveTvChannels> hiddenLiveTvChannelsProvider;
