// A film's cast: the row's cap of 7 with its "See all" flag over lists of several sizes, the decoding of
// the stored text (a text that is not a JSON list is logged and shows nothing), the photo address, and
// the scrolling page's sizes by form.
#include "features/movies/domain/movie_cast.h"
#include "features/movies/presentation/movie_cast_model.h"

#include "features/tmdb/data/tmdb_endpoints.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// A Qt message handler is a plain function without state of its own, so the lines it receives have
// to be kept in a global.
QStringList g_messages;

void keepMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_messages << message;
}

// Developer log lines written while it lives.
class MessageCapture {
public:
    // Installs the handler and remembers the one before it, which the destructor puts back. All
    // captures share one list and each clears it on starting, so two must not live at once.
    MessageCapture()
        : m_previous(qInstallMessageHandler(keepMessage))
    {
        g_messages.clear();
    }
    ~MessageCapture() { qInstallMessageHandler(m_previous); }
    QStringList lines() const { return g_messages; }

private:
    QtMessageHandler m_previous;
};

// People are numbered from 1, so castOf(10) ends with "Actor 10" and a count can be checked by the
// last name.
QString castOf(int people)
{
    QJsonArray cast;
    for (int i = 1; i <= people; ++i)
        cast.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("Actor %1").arg(i)},
                                {QStringLiteral("character"), QStringLiteral("Role %1").arg(i)},
                                {QStringLiteral("profilePath"), QStringLiteral("/p%1.jpg").arg(i)}});
    return QString::fromUtf8(QJsonDocument(cast).toJson(QJsonDocument::Compact));
}

QStringList namesOf(const QVariantList &entries)
{
    QStringList names;
    for (const QVariant &entry : entries)
        names << entry.toMap().value(QStringLiteral("name")).toString();
    return names;
}

} // namespace

TEST(MovieCast, TheRowShowsSevenPeopleAndTellsWhenMoreExist)
{
    struct Case {
        int people;
        qsizetype shown;
        bool more;
    };
    // The edge lies between 7 and 8: seven people fit without a flag, while eight show seven and
    // set it.
    for (const Case &c : {Case{0, 0, false}, Case{7, 7, false}, Case{8, 7, true}, Case{30, 7, true}}) {
        QList<int> entries;
        for (int i = 0; i < c.people; ++i)
            entries << i;
        const CastRowSlice<int> slice = capCastForRow(entries);
        EXPECT_EQ(slice.entries.size(), c.shown) << c.people;
        EXPECT_EQ(slice.hasMore, c.more) << c.people;
        EXPECT_EQ(slice.entries, entries.first(c.shown)) << "the first ones, in order";
    }
}

TEST(MovieCast, StoredPeopleAreReadByNameCharacterAndPhoto)
{
    // Three shapes of entry: complete, with null values, and without any key. A null character
    // reads as empty text and a null photo as no value, and the empty object still counts as a
    // person.
    const QList<MovieCastEntry> people = decodeMovieCast(
        QStringLiteral(R"([{"name":"Ana","character":"Lea","profilePath":"/a.jpg"},{"name":"Bo","character":null,"profilePath":null},{}])"),
        QStringLiteral("CastSection"));
    ASSERT_EQ(people.size(), 3);
    EXPECT_EQ(people.at(0), (MovieCastEntry{QStringLiteral("Ana"), QStringLiteral("Lea"), QStringLiteral("/a.jpg")}));
    EXPECT_EQ(people.at(1), (MovieCastEntry{QStringLiteral("Bo"), QString(), std::nullopt}));
    EXPECT_EQ(people.at(2), MovieCastEntry{}) << "missing keys read as empty";

    // The stored path brings its own leading slash, so the size part is joined to it without
    // another one.
    EXPECT_EQ(MovieCastModel::avatarUrl(people.at(0)), TmdbEndpoints::fromBuild().imageBaseUrl + QStringLiteral("/w185/a.jpg"));
    EXPECT_TRUE(MovieCastModel::avatarUrl(people.at(1)).isEmpty()) << "no photo: the placeholder";
}

TEST(MovieCast, ATextThatIsNotAJsonListIsLoggedUnderTheViewsTagAndShowsNothing)
{
    // One text that is not JSON, one that is valid JSON but an object, and one list that breaks
    // off; all three must end the same way.
    for (const QString &stored : {QStringLiteral("Ana, Bo"), QStringLiteral("{\"name\":\"Ana\"}"), QStringLiteral("[")}) {
        const MessageCapture capture;
        MovieCastModel row;
        row.setLogTag(QStringLiteral("MovieContentPanel"));
        row.setCapped(true);
        row.setCastText(stored);
        // No QML engine creates the model here, so the test itself announces that the properties
        // are set. The text is reported once in all, not once for the setter and again for this
        // call.
        row.componentComplete();
        EXPECT_EQ(row.total(), 0) << stored.toStdString();
        EXPECT_TRUE(row.entries().isEmpty());
        // Stops the test here when nothing was logged, because first() on an empty list is not
        // allowed.
        ASSERT_EQ(capture.lines().size(), 1) << stored.toStdString();
        EXPECT_TRUE(capture.lines().first().startsWith(QStringLiteral("[MovieContentPanel] Failed to decode cast JSON: ")))
            << capture.lines().first().toStdString();
    }
    // The loop's captures are gone by now, so this one starts with an empty list and covers both
    // texts below.
    const MessageCapture capture;
    for (const QString &stored : {QString(), QStringLiteral("[]")}) {
        MovieCastModel row;
        row.setCastText(stored);
        row.componentComplete();
        EXPECT_EQ(row.total(), 0);
    }
    EXPECT_TRUE(capture.lines().isEmpty()) << "no cast at all is nothing to report";
}

TEST(MovieCast, SeeAllRevealsEveryPersonUntilAnotherFilmsCastComes)
{
    MovieCastModel row;
    row.setCapped(true);
    row.setCastText(castOf(10));
    row.componentComplete();
    EXPECT_EQ(namesOf(row.entries()).size(), 7);
    EXPECT_TRUE(row.hasMore());
    EXPECT_EQ(row.total(), 10);

    // Lifts the cap without decoding a new text: the same ten people go from seven shown to ten,
    // and no more remain to be announced.
    row.setShowAll(true);
    EXPECT_EQ(namesOf(row.entries()).size(), 10);
    EXPECT_EQ(namesOf(row.entries()).last(), QStringLiteral("Actor 10"));
    EXPECT_FALSE(row.hasMore()) << "the tile is gone";

    // A new text clears the choice made for the previous film, so nine people are cut to seven
    // again. It takes effect at once, without another componentComplete().
    row.setCastText(castOf(9));
    EXPECT_FALSE(row.showAll());
    EXPECT_EQ(namesOf(row.entries()).size(), 7);
    EXPECT_TRUE(row.hasMore());
}

TEST(MovieCast, TheScrollingPagesBlockIsSizedByForm)
{
    struct Case {
        bool compact;
        bool nativeTablet;
        double avatar, itemWidth, nameLines, spacing, inset, listHeight;
    };
    const double safePadding = 40;
    // The two compact forms derive the list height from avatar, spacing and text: (2 * 12.5 +
    // 11.5) * 1.4 is 51.1, which gives 133.1 with the 72 avatar and 117.1 with the 56 one. The
    // wide form has a fixed 140. Only the compact tablet takes its inset from the safe padding.
    for (const Case &c : {Case{true, true, 72, 104, 2, 10, safePadding, 72 + 10 + (2 * 12.5 + 11.5) * 1.4},
                          Case{true, false, 56, 84, 2, 10, 16, 56 + 10 + (2 * 12.5 + 11.5) * 1.4},
                          Case{false, false, 80, 100, 1, 16, 48, 140}}) {
        // A key missing from the map would read as 0, which no case expects, so a renamed metric
        // fails here too.
        const QVariantMap metrics = MovieCastModel::sectionMetrics(c.compact, c.nativeTablet, safePadding);
        EXPECT_DOUBLE_EQ(metrics.value(QStringLiteral("avatar")).toDouble(), c.avatar);
        EXPECT_DOUBLE_EQ(metrics.value(QStringLiteral("itemWidth")).toDouble(), c.itemWidth);
        EXPECT_DOUBLE_EQ(metrics.value(QStringLiteral("nameLines")).toDouble(), c.nameLines);
        EXPECT_DOUBLE_EQ(metrics.value(QStringLiteral("spacing")).toDouble(), c.spacing);
        EXPECT_DOUBLE_EQ(metrics.value(QStringLiteral("inset")).toDouble(), c.inset);
        EXPECT_DOUBLE_EQ(metrics.value(QStringLiteral("listHeight")).toDouble(), c.listHeight);
    }
}
