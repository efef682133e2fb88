#pragma once

// The groups a guide offers when the catalogue gives no live group: those of the live channels that
// have programmes today, merged and ordered as the live groups are.
#include "core/models/channel.h"

#include <QCoro/QCoroTask>

#include <QObject>

#include <QSet>
#include <QStringList>

#include <optional>

class ProviderContainer;

// The distinct stored group names of the live channels among `idsWithProgrammes`, hidden groups
// dropped, sorted by plain text comparison.
QStringList groupsOfChannelsWithProgrammes(const QList<Channel> &channels, const QSet<qint64> &idsWithProgrammes,
                                           const QSet<QString> &hiddenGroups);

// Today's (local 00:00:00 to 23:59:59) groups of the profile, merged under the smart-grouping switch and
// put in the profile's saved order; empty without guide data or without the services.
QCoro::Task<QStringList> loadGuideGroupsFromProgrammes(ProviderContainer &container, std::optional<qint64> profileId);

// Loads those groups for a guide screen whose live groups came out empty; the answer of an older load
// is dropped, and a failing read gives no group.
class GuideGroupsFromProgrammes : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The live groups when there are any, else none until `loaded` gives today's groups; `known` is false
    // while the live groups are still being read. A load still running no longer counts.
    QStringList offer(const QStringList &liveGroups, bool known, ProviderContainer &container, std::optional<qint64> profileId);

signals:
    void loaded(const QStringList &groups);

private:
    QCoro::Task<> run(ProviderContainer &container, std::optional<qint64> profileId, quint64 generation);

    quint64 m_generation = 0;
};
