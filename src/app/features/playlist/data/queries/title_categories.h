#pragma once

// The categories titles really belong to, read from the rows they stand for. A card of continue watching
// or My list carries no category of its own: an episode's stands for its season, a series favourite's
// for every series, a film played from an address no row was found for for "on demand".
#include "core/models/channel.h"

#include <QList>
#include <QStringList>

#include <QCoro/QCoroTask>

class AppDatabase;

namespace TitleCategories {

// For each title, in order: the category it carries, then those of its film (by id, address and TMDB
// id), its series (by id and TMDB id) or its episode's series (by episode id, address and the series'
// TMDB id) among `profileId`'s rows.
QCoro::Task<QList<QStringList>> of(AppDatabase &db, qint64 profileId, QList<Channel> titles);

} // namespace TitleCategories
