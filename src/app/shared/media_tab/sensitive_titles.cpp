/*
 * Decides whether a title may play while sensitive content is locked. The title's own group is
 * checked first, then its stored categories, and only a sensitive title leads to the access
 * request.
 */
#include "shared/media_tab/sensitive_titles.h"

#include "core/database/app_database.h"
#include "core/providers/provider_container.h"
#include "core/services/diagnostics_service.h"
#include "core/utils/sensitive_category_policy.h"
#include "di/service_locator.h"
#include "features/playlist/data/queries/title_categories.h"
#include "features/profile/providers/profile_providers.h"
#include "shared/media_tab/sensitive_category_lock.h"

#include <algorithm>

// The result holds positions, not ids: 2 is in it when at least one category name at position 2 is
// sensitive.
QCoro::Task<QSet<int>> sensitiveTitleIndexes(AppDatabase &db, qint64 profileId, QList<Channel> titles)
{
    const QList<QStringList> categories = co_await TitleCategories::of(db, profileId, std::move(titles));
    QSet<int> sensitive;
    for (int index = 0; index < categories.size(); ++index) {
        const QStringList &names = categories.at(index);
        if (std::any_of(names.begin(), names.end(), [](const QString &name) { return isSensitiveCategoryName(name); }))
            sensitive.insert(index);
    }
    co_return sensitive;
}

QCoro::Task<bool> mayPlayTitle(ProviderContainer &container, Channel title, ProfilePinPrompt *prompt)
{
    if (!sensitiveContentLocked(container))
        co_return true;
    bool sensitive = isSensitiveCategoryName(title.group);
    // A live channel, or its catch-up, carries its own category.
    const QString kind = title.itemType.trimmed().toUpper();
    // The kind was trimmed and upper-cased, so " movie " matches too. Other kinds are judged by
    // their own group alone.
    const bool standsForARow = kind == u"MOVIE" || kind == u"SERIES" || kind == u"EPISODE";
    if (AppDatabase *db = serviceLocator().tryGet<AppDatabase>(); db && standsForARow && !sensitive) {
        const qint64 profileId = container.read(activeProfileIdIntProvider)->value().toLongLong();
        QList<Channel> titles{title};
        try {
            // One title goes in, so a non-empty result means this title.
            sensitive = !(co_await sensitiveTitleIndexes(*db, profileId, std::move(titles))).isEmpty();
        } catch (...) {
            diagnostics().warning(QStringLiteral("PARENTAL"), QStringLiteral("[Parental] Category of a title not read"), std::nullopt,
                                  std::current_exception());
            // A failed read counts as sensitive, so access is asked for instead of playing
            // unchecked. The request waits until after the handler, since co_await is not allowed
            // in a catch block.
            sensitive = true;
        }
    }
    if (!sensitive)
        co_return true;
    co_return co_await requestSensitiveContentAccess(container, prompt);
}
