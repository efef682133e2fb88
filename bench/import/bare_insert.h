#pragma once

// The floor an import is measured against: the same rows written with plain INSERT statements, in
// transactions of 1500 rows, into tables with the columns of `channels` and `movies` but without any
// index or trigger, and without de-duplication or classification.
#include "core/database/app_database.h"
#include "core/models/channel.h"

// Gives the seconds the writes took.
double bareBulkInsert(AppDatabase &db, qint64 profileId, qint64 playlistId, const QList<Channel> &entries);
