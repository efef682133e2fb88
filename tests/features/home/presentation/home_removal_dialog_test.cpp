// A removal dialog acts on the title it named: each list that asks before it removes (the home's
// continue-watching and My list rails, the continue-watching page) reloads while its dialog is open,
// and the confirmation removes that title wherever the reload moved it and whatever row ids a refresh
// of its source gave it, or says it is gone once it left.
#include "features/favorites/providers/favorite_channels_providers.h"
#include "features/history/domain/history_progress_write.h"
#include "features/history/providers/continue_watching_providers.h"
#include "features/home/continue_watching/continue_watching_screen_model.h"
#include "features/home/presentation/home_screen_model_fixture.h"

#include <QSignalSpy>

using namespace std::chrono_literals;

namespace {

class HomeRemovalDialogTest : public HomeScreenModelTest {
protected:
    HomeRemovalDialogTest()
    {
        clock.setNow(QDateTime(QDate(2026, 5, 1), QTime(20, 0), Qt::UTC));
        for (const QString &name : {QStringLiteral("Alien"), QStringLiteral("Brazil"), QStringLiteral("Casablanca"), QStringLiteral("Dune")})
            films.insert(name, addFilm(profileId, name));
        enter(profileId);
    }

    QString profile() const { return QString::number(profileId); }
    // Left partway just now: the newest entry of continue watching.
    void played(const QString &name)
    {
        clock.advance(1min);
        ::waitFor(history.saveProgress({.itemId = QStringLiteral("http://s/") + name, .itemName = name, .itemType = QStringLiteral("MOVIE"),
                                        .positionSeconds = 40, .profileId = profile(), .durationSeconds = 100, .syncToBackend = false}));
        invalidateContinueWatching(*container);
    }
    void forgotten(const QString &name)
    {
        ::waitFor(history.removeFromHistory(QStringLiteral("http://s/") + name, QStringLiteral("MOVIE"), profile()));
        invalidateContinueWatching(*container);
    }
    // Added just now: the first of My list.
    void listed(const QString &name)
    {
        clock.advance(1min);
        ::waitFor(favorites.addFavorite(QString::number(films.value(name)), name, QStringLiteral("MOVIE"), profile()));
        invalidateAllFavoritesProviders(*container);
    }
    void unlisted(const QString &name)
    {
        ::waitFor(favorites.removeFavorite(QString::number(films.value(name)), QStringLiteral("MOVIE"), profile()));
        invalidateAllFavoritesProviders(*container);
    }

    static QStringList namesOf(const HomeRailModel &rail)
    {
        QStringList names;
        for (const HomeRailCard &card : rail.cards())
            names.append(card.rowName());
        return names;
    }
    static QStringList namesOf(const ContinueWatchingScreenModel &page)
    {
        QStringList names;
        for (const HistoryItem &entry : page.shown())
            names.append(entry.channel.name);
        return names;
    }

    // What a re-import of the source does: every film comes back under a new row id.
    void refreshSource()
    {
        execute(QStringLiteral("INSERT INTO movies (profile_id, playlist_id, name, stream_url, \"group\", poster_path) "
                               "SELECT profile_id, playlist_id, name, stream_url, \"group\", poster_path FROM movies ORDER BY id"));
        execute(QStringLiteral("DELETE FROM movies WHERE id IN (SELECT MIN(id) FROM movies GROUP BY name)"));
        for (const QString &name : films.keys())
            films[name] = count(QStringLiteral("SELECT id FROM movies WHERE name = ?"), {name});
    }

    QHash<QString, qint64> films;
};

// One list that asks before it removes, as its dialog sees it.
struct AskingList {
    std::function<QStringList()> names;
    // The key the dialog carries, taken from the row it was opened on.
    std::function<QString(int row)> keyAt;
    std::function<void(const QString &key, const QString &name)> confirm;
    // What puts a title in the list as its first, and what takes one out, elsewhere than the dialog.
    std::function<void(const QString &name)> add;
    std::function<void(const QString &name)> drop;
    // The notices that a title was already gone.
    std::function<QStringList()> goneNotices;
};

} // namespace

TEST_F(HomeRemovalDialogTest, AConfirmationRemovesTheTitleTheDialogNamedThoughTheListReloadedWhileItWasOpen)
{
    HomeScreenModel home;
    home.setContainer(container.get());
    home.setClock(clock);
    home.attach();
    ContinueWatchingScreenModel page;
    page.setContainer(container.get());
    page.attach();
    const QString continueWatching = wireName(HomeRailKey::continueWatching);
    const QString myList = wireName(HomeRailKey::myList);
    const auto play = [this](const QString &name) { played(name); };
    const auto forget = [this](const QString &name) { forgotten(name); };
    QSignalSpy homeNotices(&home, &HomeScreenModel::noticeRequested);
    QSignalSpy pageGone(&page, &ContinueWatchingScreenModel::alreadyGone);
    const auto infoNotices = [&] {
        QStringList texts;
        for (const QList<QVariant> &notice : homeNotices)
            if (notice.at(0).toString() == u"info")
                texts.append(notice.at(1).toString());
        return texts;
    };
    const auto pageNotices = [&] {
        QStringList names;
        for (const QList<QVariant> &notice : pageGone)
            names.append(notice.at(0).toString());
        return names;
    };
    const struct {
        const char *list;
        AskingList asking;
    } cases[] = {
        {"the continue-watching rail",
         {[&] { return namesOf(*home.continueWatching()); }, [&](int row) { return home.removalKey(continueWatching, row); },
          [&](const QString &key, const QString &name) { home.remove(continueWatching, key, name); }, play, forget, infoNotices}},
        {"the continue-watching page",
         {[&] { return namesOf(page); }, [&](int row) { return page.keyAt(row); },
          [&](const QString &key, const QString &name) { page.remove(key, name); }, play, forget, pageNotices}},
        {"the My list rail",
         {[&] { return namesOf(*home.myList()); }, [&](int row) { return home.removalKey(myList, row); },
          [&](const QString &key, const QString &name) { home.remove(myList, key, name); }, [this](const QString &name) { listed(name); },
          [this](const QString &name) { unlisted(name); }, infoNotices}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.list);
        const AskingList &list = c.asking;
        const auto shows = [&](const QStringList &names) { return QTest::qWaitFor([&] { return list.names() == names; }, 10000); };
        list.add(QStringLiteral("Alien"));
        list.add(QStringLiteral("Brazil"));
        ASSERT_TRUE(shows({QStringLiteral("Brazil"), QStringLiteral("Alien")})) << list.names().join(u',').toStdString();

        // "Remove Alien?" is open on the second row when Casablanca comes first.
        const QString alien = list.keyAt(1);
        list.add(QStringLiteral("Casablanca"));
        ASSERT_TRUE(shows({QStringLiteral("Casablanca"), QStringLiteral("Brazil"), QStringLiteral("Alien")}));
        list.confirm(alien, QStringLiteral("Alien"));
        EXPECT_TRUE(shows({QStringLiteral("Casablanca"), QStringLiteral("Brazil")})) << list.names().join(u',').toStdString();

        // "Remove Casablanca?" is open when a refresh of the source gives every film a new row id.
        const QString casablanca = list.keyAt(0);
        refreshSource();
        invalidateContinueWatching(*container);
        invalidateAllFavoritesProviders(*container);
        settleDatabase();
        ASSERT_TRUE(shows({QStringLiteral("Casablanca"), QStringLiteral("Brazil")}));
        list.confirm(casablanca, QStringLiteral("Casablanca"));
        EXPECT_TRUE(shows({QStringLiteral("Brazil")})) << list.names().join(u',').toStdString();

        // "Remove Brazil?" is open when Brazil leaves by another way (another device removed it) and
        // Dune comes first: the confirmation removes nothing and says Brazil is gone already.
        const QString brazil = list.keyAt(0);
        list.drop(QStringLiteral("Brazil"));
        list.add(QStringLiteral("Dune"));
        ASSERT_TRUE(shows({QStringLiteral("Dune")}));
        const qsizetype notices = list.goneNotices().size();
        list.confirm(brazil, QStringLiteral("Brazil"));
        settleDatabase();
        EXPECT_TRUE(shows({QStringLiteral("Dune")}));
        EXPECT_TRUE(QTest::qWaitFor([&] { return list.goneNotices().size() == notices + 1; }, 10000));
        EXPECT_TRUE(list.goneNotices().value(notices).contains(QStringLiteral("Brazil")));
        list.drop(QStringLiteral("Dune"));
        ASSERT_TRUE(shows({}));
    }
}

// "Remove Alien?" is open on My list when a refresh of its source drops the film: the favourite stays,
// its card without the film's row, and the confirmation removes it and says so.
TEST_F(HomeRemovalDialogTest, AMyListRemovalConfirmedAfterARefreshDroppedTheFilmRemovesIt)
{
    HomeScreenModel home;
    home.setContainer(container.get());
    home.setClock(clock);
    home.attach();
    const QString myList = wireName(HomeRailKey::myList);
    QSignalSpy notices(&home, &HomeScreenModel::noticeRequested);
    listed(QStringLiteral("Alien"));
    listed(QStringLiteral("Brazil"));
    const auto shows = [&](const QStringList &names) { return QTest::qWaitFor([&] { return namesOf(*home.myList()) == names; }, 10000); };
    ASSERT_TRUE(shows({QStringLiteral("Brazil"), QStringLiteral("Alien")}));

    const QString alien = home.removalKey(myList, 1);
    execute(QStringLiteral("DELETE FROM movies WHERE name = 'Alien'"));
    invalidateAllFavoritesProviders(*container);
    settleDatabase();
    ASSERT_TRUE(QTest::qWaitFor([&] { return home.myList()->cardAt(1) && home.myList()->cardAt(1)->channel->id < 0; }, 10000))
        << "the favourite's card has no film row any more";
    home.remove(myList, alien, QStringLiteral("Alien"));
    EXPECT_TRUE(shows({QStringLiteral("Brazil")})) << namesOf(*home.myList()).join(u',').toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM favorites WHERE item_name = 'Alien'")), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notices.isEmpty(); }, 10000));
    EXPECT_EQ(notices.last().at(0).toString(), QStringLiteral("success"));
}
