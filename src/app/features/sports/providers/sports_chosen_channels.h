#pragma once

// The channels picked by hand for the events the hub shows, looked up again among the profile's live
// channels whenever the events, the picks, the profile or what it hides change, and when its channels
// change: a pick whose channel is gone or now hidden is simply absent.
#include "features/sports/domain/sports_channel_visibility.h"
#include "features/sports/domain/sports_preference_records.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class SportsChosenChannels : public QObject {
    Q_OBJECT

public:
    // The rows the picks still name, by event key; may throw.
    using Resolve = std::function<QCoro::Task<QHash<QString, SportsChannelRow>>(SportsChannelChoices choices, qint64 profileId)>;

    explicit SportsChosenChannels(Resolve resolve, QObject *parent = nullptr);
    ~SportsChosenChannels() override;

    // Looks the picks of these events up again only when something it reads differs from last time.
    void follow(const QStringList &eventIds, const SportsChannelChoices &choices, qint64 profileId, const SportsChannelVisibility &visibility);
    // The profile's channels changed under the picks: they are looked up again.
    void resolveAgain();

    std::optional<SportsChannelRow> of(const QString &eventId) const;

signals:
    void changed();

private:
    struct Inputs {
        SportsChannelChoices choices;
        qint64 profileId = 0;
        SportsChannelVisibility visibility;
        bool operator==(const Inputs &) const = default;
    };

    QCoro::Task<> resolve(quint64 generation);

    Resolve m_resolve;
    std::optional<Inputs> m_inputs;
    QHash<QString, SportsChannelRow> m_rows;
    quint64 m_generation = 0;
};
