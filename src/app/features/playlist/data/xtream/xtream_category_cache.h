#pragma once

// One portal's category list of one content type, kept in memory for the process: names by id, ids by
// name (the first in portal order wins) and the portal's order. The three are replaced together, once
// a download is complete, so a refresh keeps the previous lists until then.
#include "core/concurrency/shared_task.h"
#include "features/playlist/data/xtream/xtream_records.h"

#include <QHash>
#include <QList>

struct XtreamCategoryList {
    QHash<qint64, QString> names;
    QHash<QString, qint64> idsByName;
    QList<qint64> order;

    static XtreamCategoryList from(const QList<XtreamCategory> &categories);
    // The named categories in portal order whose names are not hidden.
    QList<qint64> visible(const QSet<QString> &hidden) const;
};

class XtreamCategoryCache {
public:
    using Fetch = std::function<QCoro::Task<QList<XtreamCategory>>()>;

    const XtreamCategoryList *find(qint64 playlistId) const;
    // The list, or an empty one when the source has none cached.
    XtreamCategoryList listOf(qint64 playlistId) const { return m_lists.value(playlistId); }
    bool contains(qint64 playlistId) const { return m_lists.contains(playlistId); }

    // Downloads the list once per source at a time; a caller that finds a download running joins it.
    // Gives whether this call joined a running download.
    QCoro::Task<bool> fetch(qint64 playlistId, Fetch fetch);
    void put(qint64 playlistId, XtreamCategoryList list) { m_lists.insert(playlistId, std::move(list)); }
    void forget(qint64 playlistId);

private:
    QCoro::Task<> download(qint64 playlistId, Fetch fetch);

    QHash<qint64, XtreamCategoryList> m_lists;
    SingleFlight<qint64> m_inFlight;
};
