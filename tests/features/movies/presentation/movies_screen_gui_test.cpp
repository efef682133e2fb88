// The Movies destination in the real signed-in player, on the development backend's demo source with a
// second source that carries another version of one film: the keys walk the categories and the grid,
// sort and search, open a film, play it and come back, resume it, play its other version, mark it
// watched and favourite, and walk its "More actions"; and the tab in its remote-control form.
#include "app/main_layout/top_navigation_items.h"
#include "core/config/feature_flags.h"
#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/input/focus_rules.h"
#include "core/l10n/app_texts.h"
#include "core/models/channel_sort_option.h"
#include "core/navigation/navigation_index.h"
#include "core/providers/provider_container.h"
#include "core/utils/sensitive_category_policy.h"
#include "features/auth/providers/auth_provider.h"
#include "features/categories/presentation/categories_sidebar_controller.h"
#include "features/movies/presentation/movie_detail_model.h"
#include "features/movies/presentation/movies_screen_model.h"
#include "features/movies/providers/detailed_movie_provider.h"
#include "features/movies/providers/movies_providers.h"
#include "features/movies/providers/similar_movies_provider.h"
#include "features/player/playback/player.h"
#include "features/player/presentation/screen/engine_player_screen_state.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/profile/data/profile_repository.h"
#include "features/profile/providers/active_profile_notifier.h"
#include "features/profile/providers/profile_providers.h"
#include "features/sources/providers/source_list_providers.h"

#include "dev_backend_process.h"
#include "gui/gui_window.h"
#include "gui/parental_setting.h"
#include "gui/signed_in_player.h"
#include "gui/text_bounds.h"
#include "task_wait.h"

#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

qint64 activeProfileId()
{
    return providerContainer().read(activeProfileNotifierProvider)->valueOrNull()->id;
}

void execute(const QString &sql, SqlParams params = {})
{
    auto job = [sql, params](DbSession &s) { s.execute(sql, params); };
    ::waitFor(serviceLocator().get<AppDatabase>().write(std::move(job)));
    // As a refresh of the sources' rows does: a film's row kept from before is read again.
    providerContainer().invalidate(detailedMovieProvider);
}

// A source of its own with `count` films in one category, and the same TMDB id on `sharedName` so that
// its rows and the demo source's are versions of one title.
void addSource(const QString &name, const QList<QPair<QString, QString>> &films)
{
    const qint64 profile = activeProfileId();
    auto job = [profile, name, films](DbSession &s) {
        s.execute(QStringLiteral("INSERT INTO playlists (profile_id, name, url, type) VALUES (?, ?, ?, 'M3U')"),
                  {profile, name, QStringLiteral("http://provider.test/%1.m3u").arg(name)});
        const qint64 playlist = s.scalar(QStringLiteral("SELECT MAX(id) FROM playlists")).integer();
        for (const auto &[title, group] : films)
            s.execute(QStringLiteral("INSERT INTO movies (profile_id, playlist_id, name, \"group\", stream_url) VALUES (?, ?, ?, ?, ?)"),
                      {profile, playlist, title, group, QStringLiteral("http://provider.test/movie/%1.mp4").arg(title)});
    };
    ::waitFor(serviceLocator().get<AppDatabase>().write(std::move(job)));
    providerContainer().invalidate(detailedMovieProvider);
}

// The backend's demo portal added as a source of the active profile beside the demo playlist, as a user
// adds it: its catalogue is imported here and published on the account.
void addDemoPortal(const DevBackendProcess &backend)
{
    PlaylistRepository::XtreamAdd add;
    add.name = QStringLiteral("Demo portal");
    add.url = backend.origin();
    add.username = QStringLiteral("orvik-demo");
    add.password = QStringLiteral("Orvik-Portal-2024");
    add.profileId = activeProfileId();
    ::waitFor(serviceLocator().get<PlaylistRepository>().addXtreamPlaylist(add));
}

class MoviesScreenGui : public ::testing::Test {
protected:
    void SetUp() override
    {
        NavigationIndex::instance().setCurrentIndex(NavigationIndex::home);
        ASSERT_TRUE(gui::startInProfile(window, backend));
        ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("homeTab"); }))
            << window.focusedName().toStdString();
    }
    void TearDown() override { NavigationIndex::instance().setCurrentIndex(NavigationIndex::home); }

    MoviesScreenModel *model() const
    {
        QQuickItem *page = window.find(QStringLiteral("page-2"));
        return page ? qobject_cast<MoviesScreenModel *>(page->property("model").value<QObject *>()) : nullptr;
    }
    // The page that holds the focus, when several are stacked.
    MovieDetailModel *focusedDetail() const
    {
        for (QQuickItem *item = window.focusedItem(); item; item = item->parentItem()) {
            if (item->objectName() == QLatin1String("movieDetailScreen"))
                return qobject_cast<MovieDetailModel *>(item->property("model").value<QObject *>());
        }
        return nullptr;
    }
    // TMDB answered and the similar titles of the page show.
    bool railShows(const QString &rail)
    {
        return window.waitUntil(
            [&] {
                QQuickItem *item = window.find(rail);
                return item && item->isVisible();
            },
            20s);
    }
    // The focused item shows whole in the scrolled part of the film page, but for its focus growth.
    bool focusedShowsOnPage() const
    {
        QQuickItem *item = window.focusedItem();
        QQuickItem *page = window.find(QStringLiteral("movieDetailPage"));
        if (!item || !page)
            return false;
        const QRectF shown = page->mapRectToScene(QRectF(0, 0, page->width(), page->height())).adjusted(-3, -3, 3, 3);
        return shown.contains(item->mapRectToScene(QRectF(0, 0, item->width(), item->height())));
    }
    MovieDetailModel *detail() const
    {
        QQuickItem *page = window.find(QStringLiteral("movieDetailScreen"));
        return page ? qobject_cast<MovieDetailModel *>(page->property("model").value<QObject *>()) : nullptr;
    }
    // Home's header, right to the Movies item, into its page.
    void openMovies()
    {
        const auto items = TopNavigationItems::items(FeatureFlags::catalogV2VodEnabled());
        int position = 0;
        while (position < items.size() && items.at(position).destination != NavigationIndex::movies)
            ++position;
        ASSERT_LT(position, items.size());
        window.press(Qt::Key_Right, Qt::NoModifier, position);
        window.press(Qt::Key_Return);
        ASSERT_EQ(NavigationIndex::instance().currentIndex(), NavigationIndex::movies);
        ASSERT_TRUE(window.waitUntil([&] { return model() && model()->cards()->count() > 0; }));
    }
    // A second profile of the signed-in account, "Other".
    void addOtherProfile()
    {
        const QString account = providerContainer().read(authProvider())->state().user()->id;
        ::waitFor(serviceLocator().get<ProfileRepository>().createProfile(QStringLiteral("Other"), std::nullopt, std::nullopt, account));
    }
    // From anywhere in the layout to the home of "Other", through My space's profile switch.
    void enterOtherProfile()
    {
        ASSERT_TRUE(gui::backToHomeTab(window));
        ASSERT_TRUE(gui::openFromMySpace(window, QStringLiteral("switchProfile")));
        ASSERT_TRUE(window.waitUntil([&] { return window.focusedName().startsWith(QLatin1String("profile-card-")); }, 20s))
            << window.focusedName().toStdString();
        for (int presses = 0; presses < 4 && window.focusedName() != QStringLiteral("profile-card-Other"); ++presses)
            window.press(Qt::Key_Right);
        ASSERT_EQ(window.focusedName(), QStringLiteral("profile-card-Other"));
        window.press(Qt::Key_Return);
        ASSERT_TRUE(gui::passSourceGate(window, backend));
        ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("homeTab"); }, 20s))
            << window.focusedName().toStdString();
    }
    // The demo films under the TMDB stand-in's ids, which recommend each other; the first one's page,
    // on Play.
    void openFirstStandInFilm()
    {
        execute(QStringLiteral("UPDATE movies SET tmdb_id = '900001' WHERE name = 'The Test Pattern (2021)'"));
        execute(QStringLiteral("UPDATE movies SET tmdb_id = '900002' WHERE name = 'Colour Bars Forever (2023)'"));
        openMovies();
        window.press(Qt::Key_Down);
        ASSERT_EQ(window.focusedName(), QStringLiteral("movieCard-0"));
        window.press(Qt::Key_Return);
        ASSERT_TRUE(window.waitUntil([&] { return detail() && detail()->status() == MovieDetailModel::Loaded; }));
        ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("movieDetailPlay"); }));
    }
    QStringList shownTitles() const
    {
        QStringList titles;
        for (const MovieItem &item : model()->shownItems())
            titles << item.name;
        return titles;
    }
    bool playerPlaying()
    {
        return window.waitUntil(
            [&] {
                QQuickItem *screen = window.find(QStringLiteral("enginePlayerScreen"));
                auto *state = screen ? qobject_cast<EnginePlayerScreenState *>(screen->property("state").value<QObject *>()) : nullptr;
                return state && state->player().state().playing;
            },
            60s);
    }
    void leavePlayer()
    {
        for (int presses = 0; presses < 6 && window.find(QStringLiteral("enginePlayerScreen")); ++presses) {
            window.press(Qt::Key_Escape);
            window.waitUntil([&] { return !window.find(QStringLiteral("enginePlayerScreen")); }, 3s);
        }
    }

    // The tab, Down to its first card.
    void openMoviesOnTheFirstCard()
    {
        ASSERT_NO_FATAL_FAILURE(openMovies());
        window.press(Qt::Key_Down);
        ASSERT_EQ(window.focusedName(), QStringLiteral("movieCard-0"));
    }
    // A source of `count` films "Walk 00" and on, in the category "Walk": the tab on it, Down to its first card.
    void openWalkCategoryOnTheFirstCard(int count)
    {
        QList<QPair<QString, QString>> films;
        for (int n = 0; n < count; ++n)
            films.append({QStringLiteral("Walk %1").arg(n, 2, 10, QLatin1Char('0')), QStringLiteral("Walk")});
        addSource(QStringLiteral("Walk"), films);
        ASSERT_NO_FATAL_FAILURE(openMovies());
        model()->setSelectedGroup(QStringLiteral("Walk"));
        ASSERT_TRUE(window.waitUntil([&] {
            return model()->cards()->count() > 0 && model()->selectedGroup() == QLatin1String("Walk") && !model()->reloading();
        }));
        window.press(Qt::Key_Down);
        ASSERT_EQ(window.focusedName(), QStringLiteral("movieCard-0"));
    }
    // The window at `size`, with the focus on `card` in sight once more.
    bool resizedWithTheFocusOn(QSize size, const QString &card)
    {
        window.resize(size);
        return window.waitUntil([&] { return window.focusedName() == card && FocusRules::isFocusVisible(window.focusedItem()); }, 10s);
    }

    DevBackendProcess backend{QStringList(), DevBackendProcess::DemoMedia::generated};
    gui::GuiWindow window;
};

} // namespace

TEST_F(MoviesScreenGui, KeysWalkCategoriesSortSearchOpenPlayResumeAnotherVersionAndMarkAFilm)
{
    addSource(QStringLiteral("Second"), {{QStringLiteral("The Test Pattern (2021)"), QStringLiteral("Cinema")},
                                         {QStringLiteral("Aardvark Story"), QStringLiteral("Cinema")}});
    // Both rows of the test pattern are one title; the second source's plays the other demo clip.
    execute(QStringLiteral("UPDATE movies SET tmdb_id = '9001' WHERE name = 'The Test Pattern (2021)'"));
    execute(QStringLiteral("UPDATE movies SET stream_url = (SELECT stream_url FROM movies WHERE name = 'Colour Bars Forever (2023)') "
                           "WHERE name = 'The Test Pattern (2021)' AND playlist_id = (SELECT MAX(id) FROM playlists)"));
    openMovies();
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("movieCard-0"));
    window.settle(300ms);
    window.shot(QStringLiteral("movies-all"));
    // The two sources' rows of the test pattern stand in two categories, and the badge counts both cards.
    EXPECT_EQ(model()->activeCount(), model()->cards()->count());

    // Page Down moves a screenful, here onto the last film; Back returns to the first card.
    window.press(Qt::Key_PageDown);
    EXPECT_EQ(window.focusedName(), QStringLiteral("movieCard-%1").arg(model()->cards()->count() - 1));
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("movieCard-0"); })) << window.focusedName().toStdString();

    // Left from the first column into the sidebar, down to the second source's category.
    window.press(Qt::Key_Left);
    ASSERT_TRUE(window.focusIsInside(QStringLiteral("moviesSidebar"))) << window.focusedName().toStdString();
    for (int presses = 0; presses < 10 && window.focusedName() != QStringLiteral("category_Cinema"); ++presses)
        window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("category_Cinema"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return model()->selectedGroup() == QStringLiteral("Cinema") && model()->cards()->count() == 2; }));
    window.press(Qt::Key_Right);
    EXPECT_EQ(window.focusedName(), QStringLiteral("movies.sidebar.toggle"));
    window.settle(300ms);
    window.shot(QStringLiteral("movies-category"));
    EXPECT_TRUE(shownTitles().contains(QStringLiteral("Aardvark Story")));

    // Back to all films, sorted alphabetically from the sort menu.
    window.press(Qt::Key_Left);
    for (int presses = 0; presses < 10 && window.focusedName() != QStringLiteral("category_all"); ++presses)
        window.press(Qt::Key_Up);
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return model()->selectedGroup().isEmpty() && model()->cards()->count() == 4; }));
    window.press(Qt::Key_Right);
    window.press(Qt::Key_Right, Qt::NoModifier, 2);
    ASSERT_EQ(window.focusedName(), QStringLiteral("moviesSortChip"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("moviesSortOption-5"); }));
    window.settle(200ms);
    window.shot(QStringLiteral("movies-sort-menu"));
    const QQuickItem *option = window.focusedItem();
    EXPECT_LE(option->mapToScene(QPointF(option->width(), 0)).x(), window.window()->width()) << "the menu stays inside the window";
    window.press(Qt::Key_Down);
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return shownTitles().value(0) == QStringLiteral("Aardvark Story"); }));
    EXPECT_EQ(shownTitles().mid(0, 3), (QStringList{QStringLiteral("Aardvark Story"), QStringLiteral("Colour Bars Forever (2023)"),
                                                    QStringLiteral("The Test Pattern (2021)")}));

    // A search from the field narrows the grid; Down enters it.
    window.press(Qt::Key_Left);
    ASSERT_EQ(window.focusedName(), QStringLiteral("catalogSearchInput"));
    window.type(QStringLiteral("pattern"));
    ASSERT_TRUE(window.waitUntil([&] { return !shownTitles().isEmpty() && shownTitles().count(QStringLiteral("The Test Pattern (2021)")) == shownTitles().size(); }));
    window.settle(300ms);
    window.shot(QStringLiteral("movies-search"));
    // Back leaves the field for the first card; Up returns to the field.
    window.press(Qt::Key_Escape);
    ASSERT_EQ(window.focusedName(), QStringLiteral("movieCard-0"));
    window.press(Qt::Key_Up);
    ASSERT_EQ(window.focusedName(), QStringLiteral("catalogSearchInput"));
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("movieCard-0"));

    // OK opens the film's page once, even pressed twice at once.
    QTest::keyClick(window.window(), Qt::Key_Return);
    QTest::keyClick(window.window(), Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return detail() && detail()->status() == MovieDetailModel::Loaded; }));
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("movieDetailPlay"); }));
    ASSERT_TRUE(window.waitUntil([&] { return detail()->versionOptions().size() == 2; }));
    window.settle(500ms);
    window.shot(QStringLiteral("movies-detail"));

    // Play asks which version, on the page's own one first; then back to the page, it offers to resume.
    const qint64 ownId = detail()->playingId();
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName().startsWith(QStringLiteral("sourceCard-")); })) << window.focusedName().toStdString();
    window.settle(300ms);
    window.shot(QStringLiteral("movies-versions"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(playerPlaying());
    EXPECT_EQ(detail()->playingId(), ownId);
    window.settle(3s);
    window.shot(QStringLiteral("movies-playing"));
    leavePlayer();
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("movieDetailPlay"); })) << window.focusedName().toStdString();
    // The page reads what the player stored; the demo clip is short enough to be played to its end.
    EXPECT_TRUE(window.waitUntil([&] { return detail()->progress() > 0 || detail()->watched(); }));
    window.settle(300ms);
    window.shot(QStringLiteral("movies-detail-resume"));

    // Resume, choosing the other version in the picker this time.
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName().startsWith(QStringLiteral("sourceCard-")); }));
    const QString first = window.focusedName();
    window.press(first == QStringLiteral("sourceCard-0") ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_NE(window.focusedName(), first);
    window.press(Qt::Key_Return);
    ASSERT_TRUE(playerPlaying());
    EXPECT_NE(detail()->playingId(), ownId);
    leavePlayer();
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("movieDetailPlay"); })) << window.focusedName().toStdString();

    // My list, past Trailer, stored.
    window.press(Qt::Key_Right, Qt::NoModifier, 2);
    ASSERT_EQ(window.focusedName(), QStringLiteral("movieDetailFavorite"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return detail()->favorite() && !detail()->busy(); }));
    window.settle(300ms);
    window.shot(QStringLiteral("movies-detail-marked"));

    // "More actions": it opens on Download, walks to the source and the watched mark; a row closes the
    // sheet before it acts, and the focus comes back to More each time.
    window.press(Qt::Key_Right, Qt::NoModifier, 2);
    ASSERT_EQ(window.focusedName(), QStringLiteral("movieDetailMore"));
    const auto openMore = [&] {
        window.press(Qt::Key_Return);
        return window.waitUntil([&] { return window.focusedName() == QStringLiteral("movieMoreAction-download"); });
    };
    const auto backOnMore = [&] { return window.waitUntil([&] { return window.focusedName() == QStringLiteral("movieDetailMore"); }); };
    ASSERT_TRUE(openMore()) << window.focusedName().toStdString();
    window.press(Qt::Key_Down);
    EXPECT_EQ(window.focusedName(), QStringLiteral("movieMoreAction-source"));
    window.press(Qt::Key_Down);
    EXPECT_EQ(window.focusedName(), QStringLiteral("movieMoreAction-toggleWatched"));
    window.settle(300ms);
    window.shot(QStringLiteral("movies-more-actions"));
    const bool watchedBefore = detail()->watched();
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return detail()->watched() != watchedBefore && !detail()->busy(); }));
    EXPECT_FALSE(window.find(QStringLiteral("movieMoreAction-download")) && window.find(QStringLiteral("movieMoreAction-download"))->isVisible());
    ASSERT_TRUE(backOnMore()) << window.focusedName().toStdString();

    // Source opens the version picker over the page; Back from it returns to More.
    ASSERT_TRUE(openMore());
    window.press(Qt::Key_Down);
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName().startsWith(QStringLiteral("sourceCard-")); })) << window.focusedName().toStdString();
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(backOnMore()) << window.focusedName().toStdString();

    // Back closes the sheet alone, and Up then the close button does too.
    ASSERT_TRUE(openMore());
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(backOnMore()) << window.focusedName().toStdString();
    ASSERT_TRUE(openMore());
    window.press(Qt::Key_Up);
    EXPECT_EQ(window.focusedName(), QStringLiteral("movieMoreActionsClose"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(backOnMore()) << window.focusedName().toStdString();
    ASSERT_TRUE(detail()) << "the page stays open";

    // Back on the grid; "My list" holds the film now.
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("movieCard-0"); })) << window.focusedName().toStdString();
    model()->setSearchText(QString());
    model()->setSelectedGroup(QStringLiteral("__favorites__"));
    ASSERT_TRUE(window.waitUntil([&] { return shownTitles() == QStringList{QStringLiteral("The Test Pattern (2021)")}; }));
    window.settle(300ms);
    window.shot(QStringLiteral("movies-my-list"));

    // In "My list" the field offers to search all films, and typing there leaves the list for them;
    // the clear button keeps all films and the focus in the field.
    const AppLocalizations &texts = AppTexts::instance().table();
    QQuickItem *field = window.find(QStringLiteral("movies.desktop.search"));
    EXPECT_EQ(field->property("hint").toString(), texts.moviesSearchAllHint());
    window.press(Qt::Key_Up);
    ASSERT_EQ(window.focusedName(), QStringLiteral("catalogSearchInput"));
    window.type(QStringLiteral("aard"));
    ASSERT_TRUE(window.waitUntil([&] { return shownTitles() == QStringList{QStringLiteral("Aardvark Story")}; }));
    EXPECT_TRUE(model()->selectedGroup().isEmpty());
    EXPECT_EQ(field->property("hint").toString(), texts.moviesSearchHint());
    window.settle(300ms);
    window.shot(QStringLiteral("movies-search-from-my-list"));
    QQuickItem *clear = field->findChild<QQuickItem *>(QStringLiteral("catalogSearchClear"));
    ASSERT_TRUE(clear && clear->isVisible());
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("movieCard-0"));
    const QPointF clearCentre = clear->mapToScene(QPointF(clear->width() / 2, clear->height() / 2));
    QTest::mouseClick(window.window(), Qt::LeftButton, Qt::NoModifier, clearCentre.toPoint());
    ASSERT_TRUE(window.waitUntil([&] { return model()->searchText().isEmpty() && shownTitles().size() > 1; }));
    EXPECT_TRUE(model()->selectedGroup().isEmpty());
    EXPECT_FALSE(clear->isVisible());
    EXPECT_EQ(window.focusedName(), QStringLiteral("catalogSearchInput"));
}

TEST_F(MoviesScreenGui, TheCastRowShowsAllByKeysAndTheSimilarRailOpensTheOtherFilm)
{
    ASSERT_NO_FATAL_FAILURE(openFirstStandInFilm());
    const qint64 first = qint64(detail()->movieId());

    // Once TMDB answered, Down from the actions reaches the cast: 7 of its 10 people and "See all",
    // walked with Right; OK on the tile shows all 10 and the focus lands on the eighth.
    ASSERT_TRUE(railShows(QStringLiteral("movieCastRow")));
    EXPECT_EQ(window.find(QStringLiteral("movieDetailGenres"))->property("text").toString(), QStringLiteral("Comedy  ·  Science Fiction"))
        << "the genres TMDB gave, as the series page shows them";
    QQuickItem *castRow = window.find(QStringLiteral("movieCastRow"));
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("movieCast-0"));
    EXPECT_EQ(castRow->property("count").toInt(), 8) << "7 people and the tile";
    window.press(Qt::Key_Right, Qt::NoModifier, 6);
    EXPECT_EQ(window.focusedName(), QStringLiteral("movieCast-6"));
    window.press(Qt::Key_Right);
    ASSERT_EQ(window.focusedName(), QStringLiteral("movieCastSeeAll"));
    window.settle(500ms);
    window.shot(QStringLiteral("movies-detail-cast"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("movieCast-7"); })) << window.focusedName().toStdString();
    EXPECT_EQ(castRow->property("count").toInt(), 10) << "every person, no tile";
    EXPECT_FALSE(window.find(QStringLiteral("movieCastSeeAll")));
    window.press(Qt::Key_Right, Qt::NoModifier, 3);
    EXPECT_EQ(window.focusedName(), QStringLiteral("movieCast-9")) << "the last one stays";
    window.settle(500ms);
    window.shot(QStringLiteral("movies-detail-cast-all"));

    // Down again reaches the similar rail; it holds the other film.
    ASSERT_TRUE(railShows(QStringLiteral("movieSimilarRail")));
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("movieSimilarCard-0"));
    EXPECT_TRUE(window.waitUntil([&] { return focusedShowsOnPage(); }, 2s)) << "the rail scrolled into view";
    window.settle(500ms);
    window.shot(QStringLiteral("movies-similar"));

    // In a window too short for the whole page, Down scrolls to the rail and Up walks back past the cast
    // to Play, the page scrolling back so that each shows whole.
    window.resize(QSize(gui::GuiWindow::kDesktopSize.width(), 360));
    window.waitUntilArrived();
    EXPECT_TRUE(window.waitUntil([&] { return focusedShowsOnPage(); }, 2s)) << "the rail, resized";
    window.press(Qt::Key_Up);
    ASSERT_EQ(window.focusedName(), QStringLiteral("movieCast-0"));
    EXPECT_TRUE(window.waitUntil([&] { return focusedShowsOnPage(); }, 2s)) << "the cast";
    window.press(Qt::Key_Up);
    ASSERT_EQ(window.focusedName(), QStringLiteral("movieDetailPlay"));
    EXPECT_TRUE(window.waitUntil([&] { return focusedShowsOnPage(); }, 2s)) << "Play";
    window.settle(500ms);
    window.shot(QStringLiteral("movies-short-window-back-to-play"));
    window.press(Qt::Key_Down, Qt::NoModifier, 2);
    ASSERT_EQ(window.focusedName(), QStringLiteral("movieSimilarCard-0"));
    EXPECT_TRUE(window.waitUntil([&] { return focusedShowsOnPage(); }, 2s)) << "the rail again";
    window.settle(500ms);
    window.shot(QStringLiteral("movies-short-window-similar"));
    window.resize(gui::GuiWindow::kDesktopSize);
    window.waitUntilArrived();

    // OK opens that film's page over this one; Back returns to the rail's page.
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] {
        MovieDetailModel *opened = focusedDetail();
        return opened && qint64(opened->movieId()) != first && opened->status() == MovieDetailModel::Loaded
               && window.focusedName() == QStringLiteral("movieDetailPlay");
    })) << window.focusedName().toStdString();
    window.settle(500ms);
    window.shot(QStringLiteral("movies-similar-opened"));
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return focusedDetail() && qint64(focusedDetail()->movieId()) == first; }))
        << window.focusedName().toStdString();
}

TEST_F(MoviesScreenGui, AFilmPageClosedWhileTmdbCompletesItsFilmLeavesTheCompletedFilmToItsNextPage)
{
    execute(QStringLiteral("UPDATE movies SET tmdb_id = '900001', tmdb_title = NULL, overview = NULL WHERE name = 'The Test Pattern (2021)'"));
    execute(QStringLiteral("UPDATE movies SET tmdb_id = '900002', tmdb_title = NULL, overview = NULL WHERE name = 'Colour Bars Forever (2023)'"));
    openMovies();
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("movieCard-0"));
    const qint64 film = model()->shownItems().value(0).id;
    const auto storedTmdbTitle = [film] {
        auto job = [film](DbSession &s) { return s.scalar(QStringLiteral("SELECT tmdb_title FROM movies WHERE id = ?"), {film}); };
        const SqlValue title = ::waitFor(serviceLocator().get<AppDatabase>().read(std::move(job)));
        return title.isNull() ? QString() : title.text();
    };

    // TMDB holds its answers while the page opens and closes; the page's film is completed after it.
    backend.pause();
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return detail() && detail()->status() == MovieDetailModel::Loaded; }));
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return !detail() && window.focusedName() == QStringLiteral("movieCard-0"); }))
        << window.focusedName().toStdString();
    backend.resume();
    ASSERT_TRUE(window.waitUntil([&] { return !storedTmdbTitle().isEmpty(); }, 60s));

    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return detail() && detail()->status() == MovieDetailModel::Loaded; }));
    EXPECT_TRUE(window.waitUntil([&] { return detail()->title() == storedTmdbTitle(); })) << detail()->title().toStdString();
    window.settle(500ms);
    window.shot(QStringLiteral("movies-detail-after-closing-during-tmdb"));
}

TEST_F(MoviesScreenGui, SimilarTitlesThatCannotBeReadOfferRetryWhichReadsThemAgain)
{
    ASSERT_NO_FATAL_FAILURE(openFirstStandInFilm());
    ASSERT_TRUE(railShows(QStringLiteral("movieSimilarRail")));

    // The films' table cannot be read when the similar titles are read again: the section says so.
    const SimilarMoviesKey key{qint64(detail()->movieId()), detail()->tmdbId(), activeProfileId()};
    execute(QStringLiteral("ALTER TABLE movies RENAME TO movies_away"));
    providerContainer().invalidate(similarMoviesProvider, key);
    const bool failedShown = window.waitUntil([&] {
        QQuickItem *retry = window.find(QStringLiteral("movieSimilarRetry"));
        return retry && retry->isVisible();
    });
    execute(QStringLiteral("ALTER TABLE movies_away RENAME TO movies"));
    ASSERT_TRUE(failedShown);
    EXPECT_FALSE(window.find(QStringLiteral("movieSimilarRail"))->isVisible());
    // Down walks Play, the cast, then the line's Retry.
    ASSERT_TRUE(railShows(QStringLiteral("movieCastRow")));
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("movieCast-0"));
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("movieSimilarRetry"));
    window.settle(500ms);
    window.shot(QStringLiteral("movies-similar-unavailable"));

    // Retry reads them again: the rail is back and takes the focus at its first card; Up returns to the cast.
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("movieSimilarCard-0"); }, 20s))
        << window.focusedName().toStdString();
    EXPECT_FALSE(window.find(QStringLiteral("movieSimilarRetry"))->isVisible());
    window.settle(500ms);
    window.shot(QStringLiteral("movies-similar-retried"));
    window.press(Qt::Key_Up);
    EXPECT_EQ(window.focusedName(), QStringLiteral("movieCast-0"));
}

TEST_F(MoviesScreenGui, InANarrowDesktopToolbarTheSearchFieldTakesARowOfItsOwn)
{
    window.resize(QSize(1024, 720));
    openMovies();
    QQuickItem *toolbar = window.find(QStringLiteral("movies.desktop.toolbar"));
    QQuickItem *toggle = window.find(QStringLiteral("movies.sidebar.toggle"));
    QQuickItem *field = window.find(QStringLiteral("movies.desktop.search"));
    ASSERT_TRUE(toolbar && toggle && field);
    ASSERT_LT(toolbar->width(), 800);
    EXPECT_GE(field->y(), toggle->y() + toggle->height());
    EXPECT_EQ(field->width(), toolbar->width());
    for (QQuickItem *chip : toolbar->findChildren<QQuickItem *>()) {
        if (chip->isVisible() && chip->parentItem() && chip->objectName().startsWith(QLatin1String("movies")))
            EXPECT_LE(chip->mapToItem(toolbar, QPointF(chip->width(), 0)).x(), toolbar->width() + 0.5) << chip->objectName().toStdString();
    }
    window.settle(300ms);
    window.shot(QStringLiteral("movies-narrow-toolbar"));

    // The chips' row, then the field, then the grid; Up walks back.
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("movieCard-0"));
    window.press(Qt::Key_Up);
    ASSERT_EQ(window.focusedName(), QStringLiteral("catalogSearchInput"));
    window.press(Qt::Key_Up);
    ASSERT_EQ(window.focusedName(), QStringLiteral("movies.sidebar.toggle"));
    window.press(Qt::Key_Right);
    ASSERT_EQ(window.focusedName(), QStringLiteral("moviesSortChip"));
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("catalogSearchInput"));
    window.press(Qt::Key_Down);
    EXPECT_EQ(window.focusedName(), QStringLiteral("movieCard-0"));
}

TEST_F(MoviesScreenGui, TheWideToolbarHoldsTheToggleTheCountTheSearchAndTheSortInThatOrder)
{
    openMovies();
    QQuickItem *toolbar = window.find(QStringLiteral("movies.desktop.toolbar"));
    ASSERT_TRUE(toolbar);
    ASSERT_GE(toolbar->width(), 800);
    // The count shows once the films are counted, after the first page.
    ASSERT_TRUE(window.waitUntil([&] {
        const QQuickItem *count = window.find(QStringLiteral("moviesCount"));
        return count && count->isVisible();
    }));
    QList<QRectF> boxes;
    for (const char *name : {"movies.sidebar.toggle", "moviesCount", "movies.desktop.search", "moviesSortChip"}) {
        QQuickItem *item = window.find(QString::fromLatin1(name));
        ASSERT_TRUE(item && item->isVisible()) << name;
        boxes << item->mapRectToItem(toolbar, QRectF(0, 0, item->width(), item->height()));
    }
    EXPECT_EQ(boxes[1].left(), boxes[0].right() + 12) << "the count right after the toggle";
    EXPECT_LE(boxes[2].width(), 420);
    EXPECT_GE(boxes[2].left(), boxes[1].right() + 24);
    EXPECT_EQ(boxes[2].right() + 16, boxes[3].left()) << "the search field stands right against the sort";
    EXPECT_NEAR(boxes[3].right(), toolbar->width(), 0.5) << "the sort comes last";
    window.settle(300ms);
    window.shot(QStringLiteral("movies-toolbar"));
}

// The grid's rows are taken up again for other films as they scroll away: the focused card must show
// its own film on the way down, back up and past the end of a row, and a card clicked after the wheel
// opens its own film.
TEST_F(MoviesScreenGui, RowsTakenUpAgainShowTheirOwnFilmsToKeysWheelAndClick)
{
    ASSERT_NO_FATAL_FAILURE(openWalkCategoryOnTheFirstCard(90));

    const MediaCardListModel *cards = model()->cards();
    const auto showsItsFilm = [&] {
        const QString name = window.focusedName();
        const int index = name.mid(QStringLiteral("movieCard-").size()).toInt();
        const QString title = cards->data(cards->index(index), MediaCardListModel::TitleRole).toString();
        return name.startsWith(QLatin1String("movieCard-")) && window.focusedItem()->property("title").toString() == title;
    };
    const int columns = window.find(QStringLiteral("moviesGrid"))->property("model").value<QObject *>()->property("columns").toInt();
    ASSERT_GT(columns, 1);
    int expected = 0;
    for (const auto &[key, step] : {std::pair{Qt::Key_Down, columns}, std::pair{Qt::Key_Up, -columns}}) {
        for (int press = 0; press < 12; ++press) {
            // On the last row Down asks for the next page and keeps the focus until it has come.
            while (key == Qt::Key_Down && expected + columns >= cards->count()) {
                window.press(key);
                ASSERT_TRUE(window.waitUntil([&] { return expected + columns < cards->count(); })) << cards->count();
            }
            window.press(key);
            expected += step;
            ASSERT_EQ(window.focusedName(), QStringLiteral("movieCard-%1").arg(expected)) << press;
            ASSERT_TRUE(showsItsFilm()) << window.focusedName().toStdString();
        }
    }
    // Right past the end of the first row goes on to the first card of the second.
    window.press(Qt::Key_Right, Qt::NoModifier, columns);
    EXPECT_EQ(window.focusedName(), QStringLiteral("movieCard-%1").arg(columns));
    EXPECT_TRUE(showsItsFilm()) << window.focusedName().toStdString();

    // The wheel scrolls the rows; a click on a card shown there opens its film, and Back comes back to it.
    QQuickItem *grid = window.find(QStringLiteral("moviesGrid"));
    const QPointF gridCentre = grid->mapToScene(QPointF(grid->width() / 2, grid->height() / 2));
    const double before = grid->property("contentY").toDouble();
    for (int turn = 0; turn < 6; ++turn) {
        QWheelEvent wheel(gridCentre, window.window()->mapToGlobal(gridCentre), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QGuiApplication::sendEvent(window.window(), &wheel);
        window.settle();
    }
    ASSERT_TRUE(window.waitUntil([&] { return grid->property("contentY").toDouble() > before; }));
    ASSERT_TRUE(window.waitUntil([&] { return !grid->property("moving").toBool(); }));
    QQuickItem *clicked = nullptr;
    for (int index = 0; index < cards->count() && !clicked; ++index) {
        QQuickItem *card = window.find(QStringLiteral("movieCard-%1").arg(index));
        if (card && card->isVisible() && card->objectName() != window.focusedName() && grid->contains(grid->mapFromScene(card->mapToScene(QPointF(card->width() / 2, card->height() / 2)))))
            clicked = card;
    }
    ASSERT_TRUE(clicked);
    const QString clickedName = clicked->objectName();
    const QString clickedTitle = clicked->property("title").toString();
    QTest::mouseClick(window.window(), Qt::LeftButton, Qt::NoModifier, clicked->mapToScene(QPointF(clicked->width() / 2, clicked->height() / 2)).toPoint());
    ASSERT_TRUE(window.waitUntil([&] { return detail() && detail()->status() == MovieDetailModel::Loaded; }));
    // Until its TMDB title is learnt a film shows its name without the category's word ("05" for "Walk 05"),
    // and either the card or the details page may learn it first; another film differs in its number.
    const QString detailTitle = detail()->title();
    EXPECT_TRUE(!detailTitle.isEmpty() && (detailTitle.endsWith(clickedTitle) || clickedTitle.endsWith(detailTitle)))
        << detailTitle.toStdString() << " / " << clickedTitle.toStdString();
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("movieDetailPlay"); }));
    window.press(Qt::Key_Escape);
    EXPECT_TRUE(window.waitUntil([&] { return window.focusedName() == clickedName; })) << window.focusedName().toStdString();
}

TEST_F(MoviesScreenGui, AtAPhoneSizeTheHeaderSlidesAwayWithTheGridAndComesBackWhenTheSortChanges)
{
    QList<QPair<QString, QString>> films;
    for (int n = 0; n < 60; ++n)
        films.append({QStringLiteral("Drama %1").arg(n, 2, 10, QLatin1Char('0')), QStringLiteral("Drama")});
    addSource(QStringLiteral("Many"), films);
    openMovies();
    window.press(Qt::Key_Down);
    window.resize(QSize(390, 844));
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("moviesCompactFrame")); }));
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("movieCard-0"); })) << window.focusedName().toStdString();
    QQuickItem *chrome = window.find(QStringLiteral("catalogChrome"));
    ASSERT_TRUE(chrome);
    EXPECT_EQ(chrome->y(), 0);

    // Three columns on a portrait phone.
    window.press(Qt::Key_Down, Qt::NoModifier, 8);
    ASSERT_EQ(window.focusedName(), QStringLiteral("movieCard-24"));
    ASSERT_TRUE(window.waitUntil([&] { return chrome->y() < 0; })) << "the header slides up with the grid";
    window.settle(300ms);
    window.shot(QStringLiteral("movies-phone-header-away"));

    model()->setSort(int(ChannelSortOption::alphabetical));
    ASSERT_TRUE(window.waitUntil([&] { return chrome->y() == 0; })) << "a new sort shows the whole header";
    window.settle(300ms);
    window.shot(QStringLiteral("movies-phone-header-back"));
}

TEST_F(MoviesScreenGui, AtAPhoneSizeTheTabIsTheCompactFormWalkedByKeys)
{
    openMovies();
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("movieCard-0"));

    // The title and count over the search field, the category selector and the choices; no sidebar.
    window.resize(QSize(390, 844));
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("moviesCategorySelector")); }));
    EXPECT_FALSE(window.find(QStringLiteral("moviesSidebar")));
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("movieCard-0"); })) << window.focusedName().toStdString();
    window.press(Qt::Key_Up);
    ASSERT_EQ(window.focusedName(), QStringLiteral("moviesCategorySelector"));
    window.press(Qt::Key_Up);
    ASSERT_EQ(window.focusedName(), QStringLiteral("catalogSearchInput"));
    window.type(QStringLiteral("colour"));
    ASSERT_TRUE(window.waitUntil([&] { return shownTitles() == QStringList{QStringLiteral("Colour Bars Forever (2023)")}; }));
    const AppLocalizations &texts = AppTexts::instance().table();
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("moviesCompactCount"))->property("trailing").toString() == texts.moviesCount(1); }));
    EXPECT_EQ(window.find(QStringLiteral("movies_search"))->property("hint").toString(), texts.moviesSearchHint());
    window.settle(300ms);
    window.shot(QStringLiteral("movies-phone-tab"));

    // Enter leaves the field for the categories; Right reaches the sort, Down the grid.
    window.press(Qt::Key_Return);
    ASSERT_EQ(window.focusedName(), QStringLiteral("moviesCategorySelector"));
    window.press(Qt::Key_Right);
    ASSERT_EQ(window.focusedName(), QStringLiteral("moviesSortChip"));
    window.press(Qt::Key_Down);
    EXPECT_EQ(window.focusedName(), QStringLiteral("movieCard-0"));
}

// From a card through a phone, a tablet and a desktop width and back: after each resize the focus is on a
// control in sight, and the arrows lead from it to the grid.
TEST_F(MoviesScreenGui, AfterEachResizeTheFocusIsInSightAndTheArrowsReachTheGrid)
{
    ASSERT_NO_FATAL_FAILURE(openMoviesOnTheFirstCard());
    for (const QSize size : {QSize(390, 844), QSize(800, 1000), QSize(390, 844), QSize(800, 1000), gui::GuiWindow::kDesktopSize}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        window.resize(size);
        window.settle(300ms);
        EXPECT_TRUE(window.waitUntil([&] { return FocusRules::isFocusVisible(window.focusedItem()); }, 5s))
            << window.focusedName().toStdString();
        window.shot(QStringLiteral("movies-resized-%1x%2").arg(size.width()).arg(size.height()));
        for (int presses = 0; presses < 4 && !window.focusedName().startsWith(QLatin1String("movieCard-")); ++presses)
            window.press(Qt::Key_Down);
        EXPECT_TRUE(window.focusedName().startsWith(QLatin1String("movieCard-"))) << window.focusedName().toStdString();
    }
}

// A resize that builds the tab's other form (desktop, tablet, phone) keeps the focus on the card it was
// on, in sight, and the arrows go on from there.
TEST_F(MoviesScreenGui, TheFocusedCardKeepsItsPlaceThroughResizesThatChangeTheForm)
{
    ASSERT_NO_FATAL_FAILURE(openWalkCategoryOnTheFirstCard(60));
    window.press(Qt::Key_Right, Qt::NoModifier, 20);
    ASSERT_EQ(window.focusedName(), QStringLiteral("movieCard-20"));
    for (const QSize size : {QSize(800, 1000), gui::GuiWindow::kDesktopSize, QSize(390, 844), QSize(1920, 1080), QSize(800, 1000),
                             QSize(390, 844), gui::GuiWindow::kDesktopSize}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        EXPECT_TRUE(resizedWithTheFocusOn(size, QStringLiteral("movieCard-20"))) << window.focusedName().toStdString();
        window.settle(300ms);
        window.shot(QStringLiteral("movies-card-kept-%1x%2").arg(size.width()).arg(size.height()));
    }
    window.press(Qt::Key_Right);
    EXPECT_EQ(window.focusedName(), QStringLiteral("movieCard-21"));
}

// The frame of a focused card goes round its picture, as it grows with the focus; the title under it
// stays clear of the frame at every size.
TEST_F(MoviesScreenGui, AFocusedCardsFrameGoesRoundItsPictureClearOfItsTitle)
{
    ASSERT_NO_FATAL_FAILURE(openMoviesOnTheFirstCard());
    const auto sceneRect = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(QPointF(), item->size())); };
    for (const QSize size : {gui::GuiWindow::kDesktopSize, QSize(1920, 1080), QSize(390, 844)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        ASSERT_TRUE(resizedWithTheFocusOn(size, QStringLiteral("movieCard-0"))) << window.focusedName().toStdString();
        window.settle(400ms);
        QQuickItem *card = window.focusedItem();
        QQuickItem *frame = card->findChild<QQuickItem *>(QStringLiteral("focusFrame"));
        QQuickItem *title = card->findChild<QQuickItem *>(QStringLiteral("cardCaptionTitle"));
        ASSERT_TRUE(frame && title);
        ASSERT_TRUE(frame->isVisible());
        const QRectF frameRect = sceneRect(frame);
        const QRectF titleRect = sceneRect(title);
        EXPECT_LE(frameRect.bottom(), titleRect.top()) << "the frame runs through the title";
        EXPECT_GE(frameRect.height(), frameRect.width() * 1.5 - 1) << "the frame goes round the whole 2:3 poster";
        window.shot(QStringLiteral("movies-focused-card-frame-%1x%2").arg(size.width()).arg(size.height()));
    }
    window.resize(gui::GuiWindow::kDesktopSize);
}

// The tab's category is a choice of the profile that made it: another profile opens the tab on all films.
TEST_F(MoviesScreenGui, ACategoryChosenInOneProfileIsNotChosenInAnother)
{
    addOtherProfile();
    openMovies();
    window.press(Qt::Key_Down);
    window.press(Qt::Key_Left);
    ASSERT_TRUE(window.focusIsInside(QStringLiteral("moviesSidebar"))) << window.focusedName().toStdString();
    for (int presses = 0; presses < 6 && window.focusedName() != QStringLiteral("category___watched__"); ++presses)
        window.press(Qt::Key_Up);
    ASSERT_EQ(window.focusedName(), QStringLiteral("category___watched__"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return model()->selectedGroup() == QStringLiteral("__watched__"); }));

    ASSERT_NO_FATAL_FAILURE(enterOtherProfile());
    openMovies();
    EXPECT_EQ(model()->selectedGroup(), QString());
    window.press(Qt::Key_Down);
    window.press(Qt::Key_Left);
    EXPECT_EQ(window.focusedName(), QStringLiteral("category_all")) << "the sidebar marks all films";
    window.shot(QStringLiteral("movies-other-profile"));
}

// What one profile typed in the tab's search is neither shown to another nor narrows its films.
TEST_F(MoviesScreenGui, ASearchTypedInOneProfileIsNotShownInAnother)
{
    addOtherProfile();
    openMovies();
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("movieCard-0"));
    window.press(Qt::Key_Up);
    ASSERT_EQ(window.focusedName(), QStringLiteral("catalogSearchInput"));
    window.type(QStringLiteral("pattern"));
    ASSERT_TRUE(window.waitUntil([&] { return shownTitles() == QStringList{QStringLiteral("The Test Pattern (2021)")}; }));

    ASSERT_NO_FATAL_FAILURE(enterOtherProfile());
    openMovies();
    EXPECT_EQ(model()->searchText(), QString());
    EXPECT_EQ(window.find(QStringLiteral("catalogSearchInput"))->property("text").toString(), QString());
    EXPECT_TRUE(window.waitUntil([&] { return shownTitles().size() > 1; })) << "the other profile sees all its films";
    window.shot(QStringLiteral("movies-other-profile-search"));
}

TEST_F(MoviesScreenGui, AFilmThatIsNotThereLeavesTheKeysOnBackWhichClosesItsPage)
{
    // A page asked for a film no source holds: its actions never show, and keys cannot reach them.
    QQuickItem *layout = window.find(QStringLiteral("mainLayout"));
    ASSERT_TRUE(layout);
    ASSERT_TRUE(QMetaObject::invokeMethod(layout, "openMovieDetailRequested", Q_ARG(double, 987654), Q_ARG(QString, QStringLiteral("Gone"))));
    ASSERT_TRUE(window.waitUntil([&] { return detail() && detail()->status() == MovieDetailModel::NotFound; }));
    EXPECT_TRUE(window.find(QStringLiteral("movieDetailNotFound"))->isVisible());
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("movieDetailBack"); })) << window.focusedName().toStdString();
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Down}) {
        window.press(key);
        EXPECT_EQ(window.focusedName(), QStringLiteral("movieDetailBack"));
    }
    window.settle(300ms);
    window.shot(QStringLiteral("movies-detail-not-found"));
    window.press(Qt::Key_Return);
    EXPECT_TRUE(window.waitUntil([&] { return !window.find(QStringLiteral("movieDetailScreen")); }));
}

TEST_F(MoviesScreenGui, AtAPhoneSizeTheFilmPageIsThePhoneHeroWalkedByKeys)
{
    ASSERT_NO_FATAL_FAILURE(openFirstStandInFilm());

    // The window narrowed to a phone's: the page becomes the phone one, Play has the focus.
    window.resize(QSize(390, 844));
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("moviePhonePlay"); })) << window.focusedName().toStdString();
    EXPECT_TRUE(window.find(QStringLiteral("moviePhoneBody"))->isVisible());
    window.settle(500ms);
    window.shot(QStringLiteral("movies-phone-detail"));

    // Down to the actions, Right to Watched, OK marks the film.
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("moviePhoneFavorite"));
    window.press(Qt::Key_Right);
    ASSERT_EQ(window.focusedName(), QStringLiteral("moviePhoneWatched"));
    const bool wasWatched = detail()->watched();
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return detail()->watched() != wasWatched && !detail()->busy(); }));

    // Down again reaches the similar titles, scrolled into the window; Up returns to the actions.
    ASSERT_TRUE(railShows(QStringLiteral("moviePhoneSimilarRail")));
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("moviePhoneSimilarCard-0"));
    EXPECT_TRUE(window.find(QStringLiteral("moviePhoneCast"))->isVisible()) << "the cast stands above them";
    window.settle(500ms);
    window.shot(QStringLiteral("movies-phone-similar"));
    window.press(Qt::Key_Up);
    EXPECT_EQ(window.focusedName(), QStringLiteral("moviePhoneFavorite"));
    window.press(Qt::Key_Up);
    EXPECT_EQ(window.focusedName(), QStringLiteral("moviePhonePlay"));

    // Back to the desktop width: the desktop page again, on its Play.
    window.resize(gui::GuiWindow::kDesktopSize);
    EXPECT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("movieDetailPlay"); })) << window.focusedName().toStdString();
}

TEST_F(MoviesScreenGui, AFilmMarkedLivePlaysLiveAndOffersNoTrailerOnTheDesktopNorOnAPhone)
{
    execute(QStringLiteral("UPDATE movies SET duration = -1"));
    openMovies();
    window.press(Qt::Key_Down);
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return detail() && detail()->status() == MovieDetailModel::Loaded; }));
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("movieDetailPlay"); }));
    ASSERT_TRUE(detail()->live());
    const AppLocalizations &texts = AppTexts::instance().table();
    EXPECT_EQ(window.focusedItem()->property("label").toString(), texts.movieWatchLive());
    const auto shown = [&](const char *name) {
        QQuickItem *item = window.find(QLatin1String(name));
        return item && item->isVisible();
    };
    EXPECT_FALSE(shown("movieDetailTrailer"));
    EXPECT_FALSE(shown("movieDetailMore"));

    // Right walks My list, the watched mark and Download, and stops there.
    window.press(Qt::Key_Right);
    ASSERT_EQ(window.focusedName(), QStringLiteral("movieDetailFavorite"));
    window.press(Qt::Key_Right);
    ASSERT_EQ(window.focusedName(), QStringLiteral("movieDetailWatched"));
    window.settle(300ms);
    window.shot(QStringLiteral("movies-detail-live"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return detail()->watched() && !detail()->busy(); }));
    EXPECT_EQ(window.focusedItem()->property("label").toString(), texts.watched());
    window.press(Qt::Key_Right);
    EXPECT_EQ(window.focusedName(), QStringLiteral("movieDetailDownload"));
    window.press(Qt::Key_Right);
    EXPECT_EQ(window.focusedName(), QStringLiteral("movieDetailDownload"));

    // At a phone's width the actions are My list and Download alone.
    window.resize(QSize(390, 844));
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("moviePhonePlay"); })) << window.focusedName().toStdString();
    EXPECT_EQ(window.focusedItem()->property("label").toString(), texts.movieWatchLive());
    EXPECT_FALSE(shown("moviePhoneWatched"));
    EXPECT_FALSE(shown("moviePhoneTrailer"));
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("moviePhoneFavorite"));
    window.press(Qt::Key_Right);
    EXPECT_EQ(window.focusedName(), QStringLiteral("moviePhoneDownload"));
    window.settle(500ms);
    window.shot(QStringLiteral("movies-phone-detail-live"));
    window.resize(gui::GuiWindow::kDesktopSize);
    EXPECT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("movieDetailPlay"); })) << window.focusedName().toStdString();
}

TEST_F(MoviesScreenGui, TheTwoDemoSourcesTogetherListEachFilmOnceWithOneCount)
{
    // The demo portal beside the demo playlist holds the same two films, which TMDB matches to the same
    // titles: each is listed once, and the badge counts what the grid shows, also after a search.
    addDemoPortal(backend);
    openMovies();
    const auto listedOnce = [&] {
        return model()->cards()->count() == 2 && model()->activeCount() == 2 && !model()->reloading()
               && !providerContainer().read(moviesProvider)->isWarmingCards();
    };
    ASSERT_TRUE(window.waitUntil(listedOnce, 30s)) << model()->cards()->count() << " cards, " << model()->activeCount() << " counted";
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("movieCard-0"));
    window.settle(300ms);
    window.shot(QStringLiteral("movies-two-sources"));
    // The film page lists both sources' versions of the film.
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return detail() && detail()->status() == MovieDetailModel::Loaded; }));
    ASSERT_TRUE(window.waitUntil([&] { return detail()->versionOptions().size() == 2; }, 20s)) << detail()->versionOptions().size();
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("movieCard-0"); })) << window.focusedName().toStdString();

    window.press(Qt::Key_Up);
    ASSERT_EQ(window.focusedName(), QStringLiteral("catalogSearchInput"));
    window.type(QStringLiteral("pattern"));
    ASSERT_TRUE(window.waitUntil([&] { return shownTitles().size() == 1 && !model()->reloading(); }, 20s)) << shownTitles().join(u',').toStdString();
    model()->setSearchText(QString());
    ASSERT_TRUE(window.waitUntil(listedOnce, 30s)) << model()->cards()->count() << " cards, " << model()->activeCount() << " counted";
}

TEST_F(MoviesScreenGui, OnATelevisionTheMoviesTabIsWalkedByTheRemote)
{
    QList<QPair<QString, QString>> bulk;
    for (int film = 1; film <= 28; ++film)
        bulk.append({QStringLiteral("Bulk Film %1").arg(film, 2, 10, QLatin1Char('0')), QStringLiteral("Bulk")});
    addSource(QStringLiteral("Bulk"), bulk);
    addSource(QStringLiteral("Night"), {{QStringLiteral("Night Shift"), QStringLiteral("XXX")}});
    openMovies();
    auto *screen = window.find(QStringLiteral("page-2"));
    const auto sidebarWidth = [&] { return window.find(QStringLiteral("movies_categories_sidebar"))->width(); };
    const auto focusedOn = [&](const QString &name) { return window.waitUntil([&] { return window.focusedName() == name; }); };
    const auto sidebarHasFocus = [&] { return window.waitUntil([&] { return window.focusIsInside(QStringLiteral("moviesSidebar")); }); };

    // The remote-control form opens on its categories; the first cards close them and take the focus.
    screen->setProperty("tvForm", true);
    ASSERT_TRUE(focusedOn(QStringLiteral("movieCard-0"))) << window.focusedName().toStdString();
    ASSERT_TRUE(window.waitUntil([&] { return sidebarWidth() == 0; }));
    EXPECT_TRUE(window.find(QStringLiteral("movies_categories_button"))->isVisible());
    EXPECT_FALSE(window.find(QStringLiteral("movies.sidebar.resize")));
    window.settle(300ms);
    window.shot(QStringLiteral("movies-tv-tab"));

    // Left from the second column only moves; Left on the first column (second row) opens the categories
    // on the one selected, and Right puts the focus back on the card it came from.
    window.press(Qt::Key_Right);
    window.press(Qt::Key_Down);
    const QString secondRowSecond = window.focusedName();
    ASSERT_NE(secondRowSecond, QStringLiteral("movieCard-1"));
    window.press(Qt::Key_Left);
    const QString secondRowFirst = window.focusedName();
    ASSERT_TRUE(secondRowFirst.startsWith(QLatin1String("movieCard-")) && secondRowFirst != secondRowSecond) << secondRowFirst.toStdString();
    window.press(Qt::Key_Left);
    ASSERT_TRUE(sidebarHasFocus()) << window.focusedName().toStdString();
    ASSERT_TRUE(focusedOn(QStringLiteral("category_all"))) << window.focusedName().toStdString();
    ASSERT_TRUE(window.waitUntil([&] { return sidebarWidth() == 220; }));
    window.settle(300ms);
    window.shot(QStringLiteral("movies-tv-categories"));
    window.press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(secondRowFirst)) << window.focusedName().toStdString();
    window.press(Qt::Key_Up);
    ASSERT_EQ(window.focusedName(), QStringLiteral("movieCard-0"));

    // Left on the Categories button opens them with nothing to return to: Right goes to the first card.
    window.press(Qt::Key_Up);
    ASSERT_EQ(window.focusedName(), QStringLiteral("movies_categories_button"));
    window.press(Qt::Key_Left);
    ASSERT_TRUE(sidebarHasFocus()) << window.focusedName().toStdString();
    window.press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(QStringLiteral("movieCard-0"))) << window.focusedName().toStdString();
    // OK on the button opens them, and Back closes them onto the button.
    window.press(Qt::Key_Up);
    window.press(Qt::Key_Return);
    ASSERT_TRUE(sidebarHasFocus());
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(focusedOn(QStringLiteral("movies_categories_button"))) << window.focusedName().toStdString();

    // Back in the search field leaves it for the first card.
    window.press(Qt::Key_Right);
    ASSERT_EQ(window.focusedName(), QStringLiteral("catalogSearchInput"));
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(focusedOn(QStringLiteral("movieCard-0"))) << window.focusedName().toStdString();

    // Page Down moves the grid a screen on; Back slides it to its start and focuses the first card.
    QQuickItem *grid = window.find(QStringLiteral("moviesGrid"));
    window.press(Qt::Key_PageDown);
    ASSERT_TRUE(window.waitUntil([&] { return grid->property("contentY").toDouble() > grid->property("originY").toDouble(); }));
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName().startsWith(QLatin1String("movieCard-")) && window.focusedName() != QLatin1String("movieCard-0"); }))
        << window.focusedName().toStdString();
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(focusedOn(QStringLiteral("movieCard-0"))) << window.focusedName().toStdString();
    EXPECT_TRUE(window.waitUntil([&] { return !grid->property("moving").toBool() && grid->property("atYBeginning").toBool(); }));

    // The adult category comes last. While the profile locks sensitive content (its parental setting,
    // with a parental PIN) it is one locked entry and its film leaves the tab; choosing the entry asks
    // for the PIN: a wrong one keeps it locked, the right one opens it and the focus goes back to the
    // chosen category.
    auto *categories = window.find(QStringLiteral("moviesSidebar"))->findChild<CategoriesSidebarController *>();
    ASSERT_TRUE(categories);
    EXPECT_EQ(categories->shownNames().last(), QStringLiteral("XXX"));
    const int allFilms = model()->activeCount();
    gui::setParentalLock(ParentalControlScope::sensitiveContent, true, QStringLiteral("2468"));
    ASSERT_TRUE(window.waitUntil([&] { return categories->shownNames().last() == kLockedSensitiveCategory; }));
    EXPECT_FALSE(categories->shownNames().contains(QStringLiteral("XXX")));
    ASSERT_TRUE(window.waitUntil([&] { return model()->activeCount() == allFilms - 1; })) << model()->activeCount();
    window.press(Qt::Key_Left);
    ASSERT_TRUE(focusedOn(QStringLiteral("category_all"))) << window.focusedName().toStdString();
    const QString locked = QStringLiteral("category_") + kLockedSensitiveCategory;
    for (int presses = 0; presses < categories->visibleCount() + 2 && window.focusedName() != locked; ++presses)
        window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), locked);
    window.settle(300ms);
    window.shot(QStringLiteral("movies-tv-locked-category"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("profile-pin-input"))) << window.focusedName().toStdString();
    window.type(QStringLiteral("1111"));
    EXPECT_EQ(window.focusedName(), QStringLiteral("profile-pin-input")) << "a wrong PIN keeps the dialog open";
    window.settle(300ms);
    window.shot(QStringLiteral("movies-tv-locked-category-pin"));
    EXPECT_EQ(categories->shownNames().last(), kLockedSensitiveCategory);
    window.type(QStringLiteral("2468"));
    ASSERT_TRUE(window.waitUntil([&] { return categories->shownNames().last() == QStringLiteral("XXX"); }));
    ASSERT_TRUE(focusedOn(QStringLiteral("category_all"))) << window.focusedName().toStdString();
    EXPECT_TRUE(model()->selectedGroup().isEmpty());
    EXPECT_TRUE(window.waitUntil([&] { return model()->activeCount() == allFilms; })) << model()->activeCount();

    // A category chosen in the sidebar closes it and gives its first card the focus.
    for (int presses = 0; presses < categories->visibleCount() + 2 && window.focusedName() != QStringLiteral("category_Bulk"); ++presses)
        window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("category_Bulk"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return model()->selectedGroup() == QLatin1String("Bulk") && model()->cards()->count() == 28; }));
    ASSERT_TRUE(focusedOn(QStringLiteral("movieCard-0"))) << window.focusedName().toStdString();
    EXPECT_TRUE(window.waitUntil([&] { return sidebarWidth() == 0; }));
    EXPECT_TRUE(grid->property("atYBeginning").toBool()) << "the first row shows whole, under the grid's margin";
    window.settle(300ms);
    window.shot(QStringLiteral("movies-tv-category"));

    // Back on the first card of the grid at its top goes to the navigation bar.
    window.press(Qt::Key_Escape);
    EXPECT_TRUE(window.waitUntil([&] { return window.focusIsInside(QStringLiteral("topNavigation")); })) << window.focusedName().toStdString();
}

TEST_F(MoviesScreenGui, ASourceNameAsLongAsItsFieldTakesIsCutOnTheFilmPage)
{
    // Two versions of the film, so that the page names the one it plays, by its source.
    addSource(QStringLiteral("Second"), {{QStringLiteral("The Test Pattern (2021)"), QStringLiteral("Cinema")}});
    execute(QStringLiteral("UPDATE movies SET tmdb_id = '9001' WHERE name = 'The Test Pattern (2021)'"));
    const QString longName = QStringLiteral("Salon") + QString(249, QLatin1Char('W'));
    execute(QStringLiteral("UPDATE playlists SET name = ?"), {longName});
    providerContainer().invalidate(playlistsProvider);
    openMovies();
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("movieCard-0"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("movieDetailPlay"); }));
    ASSERT_TRUE(window.waitUntil([&] { return detail()->versionOptions().size() == 2; }));
    QQuickItem *version = window.find(QStringLiteral("movieDetailVersion"));
    ASSERT_TRUE(window.waitUntil([&] { return version && version->property("text").toString().startsWith(longName); }))
        << (version ? version->property("text").toString().toStdString() : std::string());
    EXPECT_TRUE(gui::textStaysInside(version, window.window()->contentItem()));
    EXPECT_TRUE(version->property("truncated").toBool()) << "cut with an ellipsis";
    window.settle(500ms);
    window.shot(QStringLiteral("movies-detail-long-source-name"));

    // Every width cuts it inside the window.
    for (const QSize size : {QSize(1024, 720), QSize(390, 844)}) {
        SCOPED_TRACE(size.width());
        window.resize(size);
        window.settle(500ms);
        QQuickItem *shown = window.find(QStringLiteral("movieDetailVersion"));
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(gui::textStaysInside(shown, window.window()->contentItem()));
        window.shot(QStringLiteral("movies-detail-long-source-name-%1").arg(size.width()));
    }
    window.resize(gui::GuiWindow::kDesktopSize);
}
