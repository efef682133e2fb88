/*
 * Checks the line that reports the background loading of the catalogue, using the real loader and
 * a catalogue that answers at once. The catalogue calls back while the series load, which is the
 * moment when the status can be read half-way or asked to cancel. The status finds the loader
 * through the container, so it is given the container before attach().
 */
#include "features/settings/presentation/settings_loading_status.h"

#include "core/l10n/app_language_notifier.h"
#include "core/l10n/app_texts.h"
#include "core/providers/provider_container.h"
#include "core/startup/background_content_loader.h"
#include "core/storage/json_preferences_store.h"
#include "task_wait.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One portal with three movie and five series categories, none loaded yet; `duringSeries` runs while
// the series load.
class EightCategories final : public BackgroundContentCatalog {
public:
    // Runs inside the loader's own call, so what it reads is the state in mid-load; an empty
    // function is skipped.
    std::function<void()> duringSeries;

    QCoro::Task<std::vector<PlaylistRecord>> xtreamPlaylists(std::optional<qint64>) override
    {
        PlaylistRecord portal;
        portal.id = 1;
        portal.profileId = 1;
        portal.type = QStringLiteral("XTREAM");
        portal.username = QStringLiteral("user");
        portal.password = QStringLiteral("pass");
        co_return std::vector<PlaylistRecord>{portal};
    }
    QCoro::Task<bool> shouldRefreshLoadedCategories(qint64, bool) override { co_return true; }
    QCoro::Task<QSet<QString>> hiddenCategories(BackgroundContentType, qint64) override { co_return QSet<QString>{}; }
    QCoro::Task<QList<CategoryInfo>> categories(const PlaylistRecord &, BackgroundContentType type) override
    {
        QList<CategoryInfo> categories;
        // Ids run from 1 to 3 for the movies and from 1 to 5 otherwise, which gives the total of 8
        // in the expected text.
        for (int id = 1; id <= (type == BackgroundContentType::movies ? 3 : 5); ++id)
            categories.append({id, QStringLiteral("Category %1").arg(id)});
        co_return categories;
    }
    // No category counts as loaded beforehand, so the progress starts from zero.
    QCoro::Task<QSet<qint64>> loadedCategoryIds(qint64, BackgroundContentType) override { co_return QSet<qint64>{}; }
    QCoro::Task<> syncVisibleCatalog(const PlaylistRecord &, BackgroundContentType type, const QSet<QString> &) override
    {
        if (type == BackgroundContentType::series && duringSeries)
            duringSeries();
        co_return;
    }
    QCoro::Task<> markCategoriesSynced(qint64) override { co_return; }
    QCoro::Task<bool> hasAllFtsSyncTriggers() override { co_return true; }
    QCoro::Task<> rebuildFtsIndexes() override { co_return; }
};

TEST(SettingsLoadingStatus, ShowsTheLoadedCategoriesWhileTheyLoadAndStopsTheLoader)
{
    QTemporaryDir home;
    JsonPreferencesStore preferences(home.path() + QStringLiteral("/preferences.json"));
    AppLanguageNotifier language(preferences);
    AppTexts::instance().followLanguage(language);
    language.setLanguage(AppLanguage::en);
    ProviderContainer container;
    SettingsLoadingStatus status;
    status.setContainer(&container);
    status.attach();
    EXPECT_FALSE(status.shown()) << "nothing while the loader is idle";

    BackgroundContentLoader &loader = *container.read(backgroundContentLoaderProvider);
    EightCategories catalog;
    // Filled by the callback and checked after the load, since the status is hidden again by then.
    bool shownWhileLoading = false;
    QString textWhileLoading;
    catalog.duringSeries = [&] {
        shownWhileLoading = status.shown();
        textWhileLoading = status.text();
    };
    ::waitFor(loader.startLoading(catalog, 1, false));
    EXPECT_TRUE(shownWhileLoading);
    // The three movie categories are done when the series begin: 3 * 100 / 8 is 37.5, shown
    // without its fraction.
    EXPECT_EQ(textWhileLoading, QStringLiteral("3/8 categories (37%)"));
    EXPECT_FALSE(status.shown()) << "nothing once completed";

    // The cancel comes from within the load, so the loader has to notice it when the series call
    // returns.
    catalog.duringSeries = [&] { status.cancel(); };
    ::waitFor(loader.startLoading(catalog, 1, false));
    EXPECT_TRUE(loader.cancelRequested());
    EXPECT_EQ(loader.state(), BackgroundLoaderState::idle);
    EXPECT_FALSE(status.shown());
    // The texts are shared by the whole process, so the language chosen above is given back.
    language.setLanguage(AppLanguage::system);
}

} // namespace
