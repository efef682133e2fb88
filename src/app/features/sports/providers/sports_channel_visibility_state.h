#pragma once

// What the active profile hides from Live TV, held for the sport hub: its hidden live-TV categories and
// channels with its smart grouping, read again whenever one of them or the profile changes, so that the
// hub never finds, offers or plays a channel the user hid.
#include "features/sports/domain/sports_channel_visibility.h"

#include <QObject>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

class ActiveHiddenCategories;
class ActiveHiddenLiveTvChannels;
class ProviderContainer;
class ValueHolder;
template <typename Holder> class ProviderWatch;

class SportsChannelVisibilityState : public QObject {
    Q_OBJECT

public:
    // The profile's hidden live channels as stored.
    using HiddenChannels = std::function<QCoro::Task<QList<HiddenLiveTvChannelEntry>>(qint64 profileId)>;

    // From the hidden-channels repository of the service locator; none hidden without one.
    static HiddenChannels storedHiddenChannels();

    SportsChannelVisibilityState(ProviderContainer &container, HiddenChannels hiddenChannels, QObject *parent = nullptr);
    ~SportsChannelVisibilityState() override;

    // False until the first read has ended: nothing should be offered before.
    bool loaded() const { return m_loaded; }
    // The active profile's id as of the last read; 0 without one.
    qint64 profileId() const { return m_profileId; }
    const SportsChannelVisibility &visibility() const { return m_visibility; }

signals:
    void changed();

private:
    QCoro::Task<> read();

    ProviderContainer &m_container;
    HiddenChannels m_hiddenChannels;
    std::unique_ptr<ProviderWatch<ValueHolder>> m_profile;
    std::unique_ptr<ProviderWatch<ValueHolder>> m_smartGrouping;
    std::unique_ptr<ProviderWatch<ActiveHiddenCategories>> m_hiddenCategories;
    std::unique_ptr<ProviderWatch<ActiveHiddenLiveTvChannels>> m_hiddenLiveChannels;
    SportsChannelVisibility m_visibility;
    qint64 m_profileId = 0;
    bool m_loaded = false;
    quint64 m_generation = 0;
};
