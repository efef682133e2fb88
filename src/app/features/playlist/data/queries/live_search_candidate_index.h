#pragma once

// The fields a live search ranks of each live channel of a profile, held in memory: a full-text search
// reads only the matching row ids from its index and takes the rest from here, rather than reading every
// matching row of the table. A write to the channels table drops them. Some 90 bytes a channel.
#include "core/database/app_database.h"
#include "features/playlist/data/queries/profile_table_cache.h"

#include <QByteArray>
#include <QDateTime>
#include <QSet>
#include <QStringList>

#include <vector>

// What ranking a live search candidate reads of its row.
struct LiveSearchCandidate {
    qint64 id = 0;
    QString name{};
    QString group{};
    // Null when the row has none.
    QString epgChannelId{};
    QString tvgId{};
    QDateTime createdAt{};

    // From a row of `columns()`, in their order.
    static LiveSearchCandidate of(const SqlRow &row);
    static const QStringList &columns();
};

// Which groups a live search keeps: those of the rule (a list wins over one group; neither keeps all),
// less the hidden ones. Texts compare as the database compares them, exactly.
struct LiveSearchGroups {
    QStringList groupsIn{};
    QString group{};
    QSet<QString> hidden{};

    bool keeps(const QString &group) const;
};

class LiveSearchCandidateIndex {
public:
    // One profile's live channels, by ascending id.
    class Channels {
    public:
        explicit Channels(const SqlRows &rows);

        // The channels among `ids` (ascending) whose group is kept, in id order.
        std::vector<LiveSearchCandidate> among(const std::vector<qint64> &ids, const LiveSearchGroups &groups) const;

    private:
        struct Packed {
            qint64 id = 0;
            QDateTime createdAt{};
            // Where its texts start in `m_text`, one after the other: name, guide id, tvg id.
            qsizetype at = 0;
            int nameBytes = 0;
            // -1 for none.
            int epgBytes = -1;
            int tvgBytes = -1;
            int group = 0;
        };
        LiveSearchCandidate unpacked(const Packed &packed) const;

        std::vector<Packed> m_rows;
        QByteArray m_text;
        QStringList m_groups;
    };
    using Profiles = ProfileTableCache<Channels>::Values;

    explicit LiveSearchCandidateIndex(AppDatabase &db);

    const std::shared_ptr<Profiles> &profiles() const { return m_cache.values(); }

private:
    ProfileTableCache<Channels> m_cache;
};
