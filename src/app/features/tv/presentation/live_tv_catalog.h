#pragma once

// What the Live TV screen reads and changes of the catalogue: the live groups of the active profile, the
// pages of merged channels of a group (or of every group) with the search text and the hidden-channels
// switch, and hiding or showing one channel. A catalogue registered in the container wins, else each screen
// opens its own over the playlist repository and the hidden-channels table.
#include "core/models/aggregated_channel.h"

#include <QObject>
#include <QSet>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <memory>

struct LiveTvPageQuery {
    // A group name; empty for every group.
    QString group{};
    QString search{};
    // Only the hidden channels instead of only the others.
    bool showHidden = false;
    int offset = 0;
    int limit = 30;
};

class LiveTvCatalog : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // 0 when no profile is active.
    virtual qint64 activeProfileId() const = 0;
    virtual QSet<QString> hiddenGroups() const = 0;
    // The live groups of the active profile as the sources list them.
    virtual QCoro::Task<QStringList> groups() = 0;
    virtual QCoro::Task<QList<AggregatedChannel>> page(LiveTvPageQuery query) = 0;
    virtual QCoro::Task<> setChannelHidden(AggregatedChannel channel, bool hidden) = 0;

    static std::shared_ptr<LiveTvCatalog> open();

signals:
    // The profile, its hidden groups or its live rows changed: groups and pages are read again.
    void catalogueChanged();
    void hiddenChannelsChanged();
};
