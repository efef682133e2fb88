#pragma once

// One page of what a profile changed in a family's table of items keyed by (item_type, item_id), as
// the families followed by cursor answer a sync: the live rows changed after "since" (all of them
// without it), oldest change first and past the page cursor, and on the first page the rows removed
// after "since".
#include "server/backend_database.h"

#include <QString>

#include <vector>

struct ChangeFeedPage {
    std::vector<BackendDatabase::Row> live;
    std::vector<BackendDatabase::Row> removed;
    bool hasMore = false;
};

struct ChangeFeedQuery {
    // The family's own table and column lists, never outside input.
    QString table;
    QString liveColumns;
    QString removedColumns;
    QString profileId;
    QString since;
    QString pageCursor;
    int limit = 1;
};

ChangeFeedPage readChangeFeed(BackendDatabase::Session &db, const ChangeFeedQuery &query);
