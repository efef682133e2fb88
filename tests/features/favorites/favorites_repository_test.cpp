#include "features/favorites/data/favorites_repository.h"

#include "core/errors/state_error.h"

#include "features/history/history_catalog_fixture.h"

using namespace std::chrono_literals;

namespace {

class FavoritesRepositoryTest : public HistoryCatalogTest {
protected:
    FavoritesRepositoryTest() { clock.setNow(QDateTime(QDate(2026, 5, 1), QTime(20, 0), Qt::UTC)); }

    QString profile() const { return QString::number(profileId); }
    void add(const QString &itemId, const QString &name, const QString &type)
    {
        ::waitFor(favorites.addFavorite(itemId, name, type, profile()));
        clock.advance(1s);
    }
    bool isFavorite(const QString &itemId, const QString &type)
    {
        return ::waitFor(favorites.isFavorite(itemId, type, profile()));
    }
    QStringList storedIds(const QString &type)
    {
        QStringList ids;
        for (const SqlRow &row : rows(QStringLiteral("SELECT item_id FROM favorites WHERE item_type = ? ORDER BY id"), {type}))
            ids.append(row.at(0).text());
        return ids;
    }
    // A favourite written by an older version or another device.
    qint64 addRow(const QString &type, const QString &itemId, const QString &name)
    {
        execute(QStringLiteral("INSERT INTO favorites (profile_id, item_type, item_id, item_name, created_at) VALUES (?, ?, ?, ?, ?)"),
                {profileId, type, itemId, name, clock.now().addSecs(-3600)});
        return count(QStringLiteral("SELECT MAX(id) FROM favorites"));
    }

    FavoritesRepository favorites{*db, clock};
};

} // namespace

TEST_F(FavoritesRepositoryTest, EachItemIsStoredUnderItsStableId)
{
    const qint64 guided = addChannel(QStringLiteral("France 2"), QStringLiteral("http://live.test/2.ts"), QStringLiteral(" france2.fr "));
    const qint64 unnamedStream = addChannel(QStringLiteral("Radio"), QStringLiteral(""));
    const qint64 movie = addMovie(QStringLiteral("The Matrix"), QStringLiteral("http://vod.test/881.mkv"), QStringLiteral(" 603 "));
    const qint64 plainMovie = addMovie(QStringLiteral("Home Video"), QStringLiteral("http://vod.test/9.mkv"));
    const qint64 series = addSeries(QStringLiteral("Dark"));
    const struct {
        QString itemId;
        const char *type;
        const char *expected;
    } cases[] = {
        {QString::number(guided), "CHANNEL", "tvg:france2.fr"},
        {QString::number(unnamedStream), "CHANNEL", "name:Radio"},
        {QString::number(movie), "MOVIE", "tmdb:603"},
        {QString::number(plainMovie), "MOVIE", "url:http://vod.test/9.mkv"},
        {QString::number(series), "SERIES", "name:Dark"},
        {QStringLiteral("arte.fr"), "CHANNEL", "tvg:arte.fr"},
        {QStringLiteral("Some Film"), "MOVIE", "name:Some Film"},
        {QStringLiteral("https://cdn.test/x.m3u8"), "SERIES", "url:https://cdn.test/x.m3u8"},
        {QStringLiteral("4242"), "MOVIE", "4242"},
    };
    for (const auto &c : cases) {
        add(c.itemId, QString::fromUtf8(c.expected) + QStringLiteral(" title"), QString::fromUtf8(c.type));
        EXPECT_TRUE(storedIds(QString::fromUtf8(c.type)).contains(QString::fromUtf8(c.expected))) << c.expected;
        EXPECT_TRUE(isFavorite(c.itemId, QString::fromUtf8(c.type))) << c.expected;
    }
    const SqlRows image = rows(QStringLiteral("SELECT image_url FROM favorites WHERE item_id = 'tmdb:603'"));
    EXPECT_EQ(image.at(0).at(0).text(), QStringLiteral("http://img.test/The Matrix.jpg"));
}

TEST_F(FavoritesRepositoryTest, AddingAgainFoldsOlderFormsOfTheSameMovie)
{
    const qint64 movie = addMovie(QStringLiteral("The Matrix"), QStringLiteral("http://vod.test/881.mkv"));
    add(QString::number(movie), QStringLiteral("The Matrix"), QStringLiteral("MOVIE"));
    addRow(QStringLiteral("MOVIE"), QStringLiteral("0") + QString::number(movie), QStringLiteral("The Matrix"));
    addRow(QStringLiteral("MOVIE"), QStringLiteral("name:the matrix"), QStringLiteral("The Matrix"));
    addRow(QStringLiteral("MOVIE"), QStringLiteral("name:Other"), QStringLiteral("Other"));
    execute(QStringLiteral("UPDATE movies SET tmdb_id = '603' WHERE id = ?"), {movie});

    add(QStringLiteral("0") + QString::number(movie), QStringLiteral("The Matrix"), QStringLiteral("MOVIE"));
    EXPECT_EQ(storedIds(QStringLiteral("MOVIE")), (QStringList{QStringLiteral("name:Other"), QStringLiteral("tmdb:603")}));
}

TEST_F(FavoritesRepositoryTest, RemovalsAndTogglesReachEveryFormOfTheItem)
{
    const qint64 channel = addChannel(QStringLiteral("France 2"), QStringLiteral("http://live.test/2.ts"));
    addRow(QStringLiteral("CHANNEL"), QStringLiteral("France 2"), QStringLiteral("France 2"));
    addRow(QStringLiteral("CHANNEL"), QStringLiteral("name:France 2"), QStringLiteral("France 2"));
    addRow(QStringLiteral("CHANNEL"), QStringLiteral("url:http://live.test/2.ts"), QStringLiteral("France 2"));
    addRow(QStringLiteral("MOVIE"), QStringLiteral("name:France 2"), QStringLiteral("France 2"));
    EXPECT_TRUE(isFavorite(QString::number(channel), QStringLiteral("CHANNEL")));
    EXPECT_FALSE(::waitFor(favorites.toggleFavorite(QString::number(channel), QStringLiteral("France 2"), QStringLiteral("CHANNEL"), profile())));
    EXPECT_TRUE(storedIds(QStringLiteral("CHANNEL")).isEmpty());
    EXPECT_EQ(storedIds(QStringLiteral("MOVIE")).size(), 1) << "another type is another item";
    EXPECT_TRUE(::waitFor(favorites.toggleFavorite(QString::number(channel), QStringLiteral("France 2"), QStringLiteral("CHANNEL"), profile())));
    EXPECT_EQ(storedIds(QStringLiteral("CHANNEL")), QStringList{QStringLiteral("url:http://live.test/2.ts")});

    // A placeholder of a favourite whose item is gone removes that favourite row.
    const qint64 orphan = addRow(QStringLiteral("SERIES"), QStringLiteral("tmdb:1399"), QStringLiteral("Thrones"));
    ::waitFor(favorites.removeFavorite(QString::number(-orphan), QStringLiteral("SERIES"), profile()));
    EXPECT_TRUE(storedIds(QStringLiteral("SERIES")).isEmpty());

    EXPECT_FALSE(::waitFor(favorites.isFavorite(QStringLiteral("tmdb:1"), QStringLiteral("MOVIE"), QStringLiteral("default"))));
    EXPECT_THROW(::waitFor(favorites.toggleFavorite(QStringLiteral("tmdb:1"), QStringLiteral("X"), QStringLiteral("MOVIE"),
                                                    QStringLiteral("default"))),
                 StateError);
    EXPECT_THROW(::waitFor(favorites.removeFavorite(QStringLiteral("tmdb:1"), QStringLiteral("MOVIE"), QStringLiteral("nobody"))),
                 StateError);
}

TEST_F(FavoritesRepositoryTest, FavouriteChannelsComeBackNewestFirstWithPlaceholdersForTheMissing)
{
    const qint64 first = addChannel(QStringLiteral("France 2"), QStringLiteral("http://live.test/2.ts"), QStringLiteral("f2"));
    const qint64 twin = addChannel(QStringLiteral("France 2 HD"), QStringLiteral("http://live.test/2hd.ts"), QStringLiteral("f2"));
    const qint64 arte = addChannel(QStringLiteral("Arte"), QStringLiteral("http://live.test/arte.ts"));
    add(QString::number(arte), QStringLiteral("Arte"), QStringLiteral("CHANNEL"));
    const qint64 gone = addRow(QStringLiteral("CHANNEL"), QStringLiteral("tvg:closed.tv"), QStringLiteral("Closed TV"));
    add(QStringLiteral("tvg:f2"), QStringLiteral("france 2 hd"), QStringLiteral("CHANNEL"));
    add(QStringLiteral("url:http://live.test/arte.ts"), QStringLiteral("Arte again"), QStringLiteral("CHANNEL"));

    const QList<Channel> channels = ::waitFor(favorites.getFavoriteChannels(profile()));
    QList<qint64> ids;
    for (const Channel &channel : channels)
        ids.append(channel.id);
    // Arte's two favourites name one channel: the newer keeps its place. The guide id shared by two
    // channels picks the one named like the favourite.
    EXPECT_EQ(ids, (QList<qint64>{arte, twin, -gone}));
    EXPECT_NE(ids.first(), first);
    const Channel &placeholder = channels.last();
    EXPECT_EQ(placeholder.name, QStringLiteral("Closed TV"));
    EXPECT_TRUE(placeholder.streamUrl.isEmpty());
    EXPECT_EQ(placeholder.group, QString::fromLatin1(FavoritesRepository::kVirtualListGroup));
    EXPECT_TRUE(::waitFor(favorites.getFavoriteChannels(QStringLiteral("default"))).isEmpty());
}
