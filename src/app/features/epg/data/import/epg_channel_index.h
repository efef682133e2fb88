#pragma once

// Maps the guide's channel ids onto the profile's local channel rows: every row under its normalised
// tvg id and guide id, and, for a manually added guide, live rows without any guide id by display name
// (`EpgChannelNameMatch`). Built once per import from one read of the profile's channels.
#include "core/database/app_database.h"
#include "features/epg/domain/epg_channel_name_match.h"

#include <QCoro/QCoroTask>

#include <memory>

struct EpgChannelIndex {
    ChannelIdsByGuideId byEpgId;
    std::shared_ptr<EpgChannelNameMatch> byName;
};

// One channel row as the index reads it.
struct EpgIndexedChannelRow {
    qint64 id = 0;
    std::optional<QString> tvgId;
    std::optional<QString> epgChannelId;
    std::optional<QString> name;
    qint64 duration = -1;
    std::optional<QString> group;
    std::optional<QString> originalName;
};

class EpgChannelIndexBuilder {
public:
    static constexpr qint64 kLiveDuration = -1;

    static QCoro::Task<EpgChannelIndex> build(AppDatabase &db, bool matchRowsByName, qint64 profileId,
                                              EpgChannelNameMatch::NameKey nameKey);
    // The pure part: the index of the given rows, in their order.
    static EpgChannelIndex fromRows(const std::vector<EpgIndexedChannelRow> &rows, bool matchRowsByName,
                                    const EpgChannelNameMatch::NameKey &nameKey);
};
