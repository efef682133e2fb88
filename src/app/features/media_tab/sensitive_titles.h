#pragma once

// The sensitive-content lock over single titles, wherever they are listed or acted on: a title belongs to
// a sensitive category by the category it carries or by that of the row it stands for (a card of
// continue watching or My list, a download, carries none of its own). While the lock holds, such titles
// leave every list, and nothing is done with one before the parental PIN is typed.
#include "core/database/tables/episodes_table.h"
#include "core/database/tables/series_table.h"
#include "core/models/channel.h"

#include <QList>
#include <QSet>

#include <QCoro/QCoroTask>

#include <functional>

class AppDatabase;
class ProfilePinPrompt;
class ProviderContainer;

// What the locks judge a series by, and an episode by: itself and its series.
Channel titleOfSeries(const std::optional<SeriesData> &series);
Channel titleOfEpisode(const EpisodesData &episode, const std::optional<SeriesData> &series);

// The indexes of the sensitive ones among `titles`.
QCoro::Task<QSet<int>> sensitiveTitleIndexes(AppDatabase &db, qint64 profileId, QList<Channel> titles);

// `items` without the sensitive titles while `locked`; as they are otherwise.
template <typename Item>
QCoro::Task<QList<Item>> withoutSensitiveTitles(bool locked, AppDatabase &db, qint64 profileId, QList<Item> items,
                                                std::function<Channel(const Item &)> titleOf)
{
    if (!locked || items.isEmpty())
        co_return items;
    QList<Channel> titles;
    titles.reserve(items.size());
    for (const Item &item : items)
        titles.append(titleOf(item));
    const QSet<int> sensitive = co_await sensitiveTitleIndexes(db, profileId, std::move(titles));
    QList<Item> kept;
    for (int index = 0; index < items.size(); ++index)
        if (!sensitive.contains(index))
            kept.append(items.at(index));
    co_return kept;
}

// Whether `title` is locked for the active profile now: the lock holds and it belongs to a sensitive
// category. A title whose category cannot be read counts as sensitive while the lock holds.
QCoro::Task<bool> titleIsLocked(ProviderContainer &container, Channel title);
// The one gate of every action on a title, asked where the action starts: playing or resuming it, its
// trailer, its download, opening its page, watching a reminder's channel. True when the title is not
// locked, or once the parental PIN was typed in `prompt` (the application's PIN dialog when none), which
// opens the lock for the session.
QCoro::Task<bool> mayActOnTitle(ProviderContainer &container, Channel title, ProfilePinPrompt *prompt = nullptr);
