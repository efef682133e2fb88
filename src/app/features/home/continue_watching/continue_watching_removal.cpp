/*
 * Removes a continue-watching entry by first planning the deletions as a list of deferred steps,
 * then running them in order behind a restore point. The order matters: reads, restore point,
 * deletions, and on failure the restore. The stores are reached only through the interface passed
 * in, which must outlive the whole run.
 */
#include "features/home/continue_watching/continue_watching_removal.h"

#include "core/l10n/app_texts.h"
#include "core/services/diagnostics_service.h"

#include <functional>
#include <vector>

namespace {

using Step = std::function<QCoro::Task<>()>;

const QString kEpisode = QStringLiteral("EPISODE");

// An episode without an episode id is removed like a film, by its history ids, under its own type.
bool isEpisodeEntry(const Channel &channel)
{
    return channel.itemType == kEpisode && channel.episodeId.has_value();
}

// Ids are trimmed, and blank or repeated ones dropped, with the stream address first: address "a"
// and ids " a", "" and "b" give "a", "b".
QStringList removalIds(const HistoryItem &entry)
{
    QStringList ids;
    const auto add = [&](const QString &id) {
        const QString trimmed = id.trimmed();
        if (!trimmed.isEmpty() && !ids.contains(trimmed))
            ids.append(trimmed);
    };
    add(entry.channel.streamUrl);
    for (const QString &id : entry.historyItemIds)
        add(id);
    return ids;
}

// Only builds the step; nothing is deleted until it is called. The texts are copied into it, the
// stores are held by reference.
Step historyRemoval(ContinueWatchingRemovalStores &stores, QString id, QString type, QString profileId)
{
    return [&stores, id = std::move(id), type = std::move(type), profileId = std::move(profileId)] {
        return stores.removeFromHistory(id, type, profileId);
    };
}

// Every read happens here, before the first deletion, so that a failed read removes nothing.
QCoro::Task<std::vector<Step>> plan(const HistoryItem &entry, const QString &profileId, ContinueWatchingRemovalStores &stores)
{
    std::vector<Step> steps;
    const Channel &channel = entry.channel;
    if (!isEpisodeEntry(channel)) {
        const QString type = channel.itemType.toUpper() == Channel::kChannelItemType() ? QStringLiteral("MOVIE") : channel.itemType;
        for (const QString &id : removalIds(entry))
            steps.push_back(historyRemoval(stores, id, type, profileId));
        co_return steps;
    }
    bool numeric = false;
    const qint64 profileNumber = profileId.toLongLong(&numeric);
    const qint64 profile = numeric ? profileNumber : 0;
    const qint64 episodeId = *channel.episodeId;
    steps.push_back([&stores, episodeId, profile] { return stores.removeEpisodeProgress(episodeId, profile); });
    steps.push_back(historyRemoval(stores, channel.streamUrl, kEpisode, profileId));
    // Without a known series, only the episode's own progress and history row are removed.
    if (channel.seriesId.value_or(0) <= 0)
        co_return steps;
    const qint64 seriesId = *channel.seriesId;
    const QStringList seriesUrls = co_await stores.seriesEpisodeStreamUrls(seriesId, profile);
    steps.push_back([&stores, seriesId, profile] { return stores.removeSeriesProgress(profile, seriesId); });
    for (const QString &url : seriesUrls)
        steps.push_back(historyRemoval(stores, url, kEpisode, profileId));
    co_return steps;
}

} // namespace

QCoro::Task<bool> removeContinueWatchingItem(HistoryItem entry, QString profileId, ContinueWatchingRemovalStores &stores)
{
    const std::vector<Step> steps = co_await plan(entry, profileId, stores);
    // Taken after planning and before the first step; if it fails, the error leaves with nothing
    // deleted.
    co_await stores.keepRestorePoint(profileId);
    std::exception_ptr failure;
    try {
        for (const Step &step : steps)
            co_await step();
    } catch (...) {
        // C++ allows no co_await inside a catch block, so the error is kept and the restore runs
        // after it.
        failure = std::current_exception();
    }
    if (!failure)
        co_return co_await stores.lostAnyKeptRow();
    try {
        co_await stores.restore();
    } catch (...) {
        // Both errors are logged here, because the exception thrown next carries neither of them.
        diagnostics().warning(QStringLiteral("History"), QStringLiteral("[History] continue watching not restored after a failed removal"),
                              QString(), std::current_exception());
        diagnostics().warning(QStringLiteral("History"), QStringLiteral("[History] continue watching removal failed"), QString(), failure);
        throw PartialContinueWatchingRemoval();
    }
    // Everything was put back, so the caller gets the original error.
    std::rethrow_exception(failure);
}

PartialContinueWatchingRemoval::PartialContinueWatchingRemoval()
    : std::runtime_error("continue watching entry partly removed")
{
}

// An exception_ptr does not show its type, so the error is rethrown to sort it. A null error gets
// the general failure text.
QString continueWatchingRemovalFailureText(const QString &name, const std::exception_ptr &error)
{
    const AppLocalizations &texts = AppTexts::instance().table();
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const PartialContinueWatchingRemoval &) {
        return texts.continueWatchingRemovePartial(name);
    } catch (...) {
    }
    return texts.continueWatchingRemoveFailed(name);
}
