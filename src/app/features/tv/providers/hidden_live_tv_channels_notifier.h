#pragma once

// The set of live channel keys one local profile hides. Hide and show write the table first, then
// change the set, then push the profile's list to the backend without waiting. An operation that ends
// after the notifier is gone has written the table but changes neither the set nor the backend.
#include "core/models/aggregated_channel.h"

#include <QObject>
#include <QSet>

#include <QCoro/QCoroTask>

#include <functional>

class HiddenLiveTvChannelsRepository;

class HiddenLiveTvChannelsNotifier : public QObject {
    Q_OBJECT

public:
    // Gives the profile's backend id for a push, linking the profile when needed; none when it cannot.
    using BackendIdOf = std::function<QCoro::Task<std::optional<QString>>(qint64 profileId)>;
    // True while smart category grouping is on: a channel is then hidden and shown by name in every group.
    using HidesByName = std::function<bool()>;

    // Starts loading at once.
    HiddenLiveTvChannelsNotifier(HiddenLiveTvChannelsRepository &repository, qint64 profileId, BackendIdOf backendIdOf,
                                 HidesByName hidesByName, QObject *parent = nullptr);

    const QSet<QString> &state() const { return m_state; }
    qint64 profileId() const { return m_profileId; }

    static QString keyForChannel(const AggregatedChannel &channel);
    bool isChannelHidden(const AggregatedChannel &channel) const;

    QCoro::Task<> refresh();
    QCoro::Task<> hideChannel(AggregatedChannel channel);
    QCoro::Task<> showChannel(AggregatedChannel channel);

signals:
    void changed(const QSet<QString> &previous, const QSet<QString> &next);

private:
    QCoro::Task<> load();
    QCoro::Task<> syncToBackend();
    void setState(QSet<QString> state);

    HiddenLiveTvChannelsRepository &m_repository;
    qint64 m_profileId;
    BackendIdOf m_backendIdOf;
    HidesByName m_hidesByName;
    QSet<QString> m_state;
};
