/*
 * Judges single titles against the sensitive-content lock by reducing each one to a Channel and
 * looking up its categories. The two builders turn a series or an episode into that Channel,
 * sensitiveTitleIndexes judges a batch by position, titleIsLocked judges one title for the active
 * profile, and mayActOnTitle puts the PIN request behind that answer. The lock state and the
 * title's own group are checked first, so the database is read only when neither settles the
 * matter.
 */
#include "features/media_tab/sensitive_titles.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/providers/provider_container.h"
#include "core/services/diagnostics_service.h"
#include "core/utils/sensitive_category_policy.h"
#include "features/media_tab/sensitive_category_lock.h"
#include "features/playlist/data/queries/title_categories.h"
#include "features/profile/providers/profile_providers.h"

#include <algorithm>

Channel titleOfSeries(const std::optional<SeriesData> &series)
{
    Channel title;
    title.itemType = QStringLiteral("SERIES");
    if (series) {
        title.id = series->id;
        title.name = series->name;
        title.group = series->groupTitle;
        title.tmdbId = series->tmdbId.value_or(QString());
    }
    return title;
}

Channel titleOfEpisode(const EpisodesData &episode, const std::optional<SeriesData> &series)
{
    Channel title = titleOfSeries(series);
    title.itemType = QStringLiteral("EPISODE");
    // titleOfSeries left the series' row id here. An episode is told apart by episodeId and
    // seriesId, so that id must not stay.
    title.id = 0;
    title.name = episode.name;
    title.streamUrl = episode.streamUrl;
    title.episodeId = episode.id;
    title.seriesId = episode.seriesId;
    return title;
}

QCoro::Task<QSet<int>> sensitiveTitleIndexes(AppDatabase &db, qint64 profileId, QList<Channel> titles)
{
    const QList<QStringList> categories = co_await TitleCategories::of(db, profileId, std::move(titles));
    QSet<int> sensitive;
    // Position ties the result to the input: the names at index 2 decide for the third title, and
    // one sensitive name among several is enough.
    for (int index = 0; index < categories.size(); ++index) {
        const QStringList &names = categories.at(index);
        if (std::any_of(names.begin(), names.end(), [](const QString &name) { return isSensitiveCategoryName(name); }))
            sensitive.insert(index);
    }
    co_return sensitive;
}

QCoro::Task<bool> titleIsLocked(ProviderContainer &container, Channel title)
{
    if (!sensitiveContentLocked(container))
        co_return false;
    if (isSensitiveCategoryName(title.group))
        co_return true;
    // A live channel, or its catch-up, carries its own category.
    const QString kind = title.itemType.trimmed().toUpper();
    const bool standsForARow = kind == u"MOVIE" || kind == u"SERIES" || kind == u"EPISODE";
    AppDatabase *db = serviceLocator().tryGet<AppDatabase>();
    if (!db || !standsForARow)
        co_return false;
    const qint64 profileId = container.read(activeProfileIdIntProvider)->value().toLongLong();
    QList<Channel> titles{title};
    try {
        co_return !(co_await sensitiveTitleIndexes(*db, profileId, std::move(titles))).isEmpty();
    } catch (...) {
        diagnostics().warning(QStringLiteral("PARENTAL"), QStringLiteral("[Parental] Category of a title not read"), std::nullopt,
                              std::current_exception());
    }
    // Reached only after the catch above, so a failed read locks the title.
    co_return true;
}

QCoro::Task<bool> mayActOnTitle(ProviderContainer &container, Channel title, ProfilePinPrompt *prompt)
{
    if (!co_await titleIsLocked(container, std::move(title)))
        co_return true;
    // The PIN is asked only here, so an unlocked title never brings up the prompt.
    co_return co_await requestSensitiveContentAccess(container, prompt);
}
