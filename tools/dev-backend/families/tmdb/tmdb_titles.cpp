#include "families/tmdb/tmdb_titles.h"

#include <QCryptographicHash>
#include <QJsonArray>

namespace {

// Lies above the demo titles' ids (900001 to 900101), so a fake can never take the id of a demo
// title.
constexpr qint64 kFakeIdBase = 1'000'000;
// Wide enough that thousands of fakes (a benchmark's catalogue) do not share an id, and still below
// 2^31 like TMDB's own title ids.
constexpr qint64 kFakeIdRange = 2'000'000'000;
// The page answer in tmdb_family.cpp computes its total from 20 entries a page, so the two have to
// change together.
constexpr int kPageSize = 20;
constexpr int kSeasonsOfFakeSeries = 2;
constexpr int kEpisodesPerSeason = 3;

// A stable number of a text, the same in every run.
quint64 digest(const QString &text)
{
    // Uses the first 8 of the 20 hash bytes, most significant first, which gives the same number
    // on machines of either byte order.
    const QByteArray hash = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1);
    quint64 value = 0;
    for (int i = 0; i < 8; ++i)
        value = (value << 8) | quint8(hash.at(i));
    return value;
}

// The prefix gives a film and a series of the same name separate ids, and lower-casing lets "Dune"
// and "dune" share one. Changing either moves the id of every fake.
qint64 fakeId(const QString &title, bool isTv)
{
    return kFakeIdBase + qint64(digest((isTv ? QStringLiteral("tv:") : QStringLiteral("movie:")) + title.toLower()) % kFakeIdRange);
}

QString kindWord(const TmdbTitle &title)
{
    return title.isTv ? QStringLiteral("tv") : QStringLiteral("movie");
}

// The picture route chooses the image size from words in this name, such as "backdrop", so `kind`
// decides the shape as well as the path.
QString imagePath(const TmdbTitle &title, const char *kind)
{
    return QStringLiteral("/%1-%2-%3.png").arg(kindWord(title)).arg(title.id).arg(QLatin1String(kind));
}

// Gives 5.0 to 9.0 in steps of 0.1: for id 900001 the remainder is 10, so the vote is 6.0.
double voteOf(const TmdbTitle &title)
{
    return 5.0 + double(title.id % 41) / 10.0;
}

// The day stays within 1 to 28 so that it exists in every month. Id 900001 of 2021 has the
// remainders 1 and 25, which gives 2021-02-26.
QString dateOf(const TmdbTitle &title)
{
    return QStringLiteral("%1-%2-%3").arg(title.year).arg(1 + title.id % 12, 2, 10, QLatin1Char('0')).arg(1 + title.id % 28, 2, 10, QLatin1Char('0'));
}

QString overviewOf(const TmdbTitle &title, bool french)
{
    return french ? QStringLiteral("Résumé de « %1 », de la base de démonstration.").arg(title.title)
                  : QStringLiteral("Overview of \"%1\", from the demonstration database.").arg(title.title);
}

QJsonArray genresOf(const TmdbTitle &title, bool french)
{
    static const char *const english[] = {"Drama", "Comedy", "Science Fiction", "Documentary"};
    static const char *const frenchNames[] = {"Drame", "Comédie", "Science-Fiction", "Documentaire"};
    // Two neighbouring genres, wrapping at the end: a remainder of 3 gives Documentary and Drama,
    // ids 21 and 18. The first is also the one searchHit lists in "genre_ids". Ids are the same in
    // both languages; just the names differ.
    const int first = int(title.id % 4);
    QJsonArray genres;
    for (int index : {first, (first + 1) % 4})
        genres.append(QJsonObject{{QStringLiteral("id"), 18 + index}, {QStringLiteral("name"), QString::fromUtf8(french ? frenchNames[index] : english[index])}});
    return genres;
}

QJsonObject credits(const TmdbTitle &title)
{
    QJsonArray cast;
    // Multiplying by 100 leaves room for the 12 actors, so no two titles share a person id. For
    // fakes the result can pass 32 bits. "order" counts from 0 while the names count from 1.
    for (int i = 1; i <= 12; ++i)
        cast.append(QJsonObject{{QStringLiteral("id"), title.id * 100 + i},
                                {QStringLiteral("name"), QStringLiteral("Actor %1 of %2").arg(i).arg(title.id)},
                                {QStringLiteral("character"), QStringLiteral("Role %1").arg(i)},
                                {QStringLiteral("order"), i - 1},
                                {QStringLiteral("profile_path"), QStringLiteral("/person-%1-%2.png").arg(title.id).arg(i)}});
    const QJsonArray crew{QJsonObject{{QStringLiteral("job"), QStringLiteral("Director")},
                                      {QStringLiteral("name"), QStringLiteral("Director of %1").arg(title.id)}},
                          QJsonObject{{QStringLiteral("job"), QStringLiteral("Writer")},
                                      {QStringLiteral("name"), QStringLiteral("Writer of %1").arg(title.id)}}};
    return QJsonObject{{QStringLiteral("cast"), cast}, {QStringLiteral("crew"), crew}};
}

QJsonObject videos(const TmdbTitle &title, bool french)
{
    const QString key = QStringLiteral("demo%1").arg(title.id);
    QJsonArray results{QJsonObject{{QStringLiteral("type"), QStringLiteral("Trailer")}, {QStringLiteral("site"), QStringLiteral("YouTube")},
                                   {QStringLiteral("iso_639_1"), QStringLiteral("en")}, {QStringLiteral("key"), key + QStringLiteral("en")}}};
    // The French trailer goes in front of the English one, so a client that takes the first result
    // gets the requested language, and the English one remains as a second choice.
    if (french)
        results.prepend(QJsonObject{{QStringLiteral("type"), QStringLiteral("Trailer")}, {QStringLiteral("site"), QStringLiteral("YouTube")},
                                    {QStringLiteral("iso_639_1"), QStringLiteral("fr")}, {QStringLiteral("key"), key + QStringLiteral("fr")}});
    return QJsonObject{{QStringLiteral("results"), results}};
}

QJsonObject images(const TmdbTitle &title, bool french)
{
    QJsonArray logos;
    // In French this yields "fr" and then "en". In English both entries are "en", and the break
    // below stops after the first so that the logo is not listed twice.
    for (const QString &language : {french ? QStringLiteral("fr") : QStringLiteral("en"), QStringLiteral("en")}) {
        logos.append(QJsonObject{{QStringLiteral("file_path"), QStringLiteral("/%1-%2-logo-%3.png").arg(kindWord(title)).arg(title.id).arg(language)},
                                 {QStringLiteral("iso_639_1"), language}, {QStringLiteral("vote_average"), 5.3},
                                 {QStringLiteral("vote_count"), 4}, {QStringLiteral("width"), 800},
                                 {QStringLiteral("height"), 200}, {QStringLiteral("aspect_ratio"), 4.0}});
        if (!french)
            break;
    }
    return QJsonObject{{QStringLiteral("logos"), logos}, {QStringLiteral("backdrops"), QJsonArray()}, {QStringLiteral("posters"), QJsonArray()}};
}

QJsonObject watchProviders()
{
    const QJsonArray flatrate{QJsonObject{{QStringLiteral("provider_id"), 8}, {QStringLiteral("provider_name"), QStringLiteral("Demo Stream")}}};
    // Offers exist for the region "FR" alone, so a client that looks up another region finds no
    // entry.
    return QJsonObject{{QStringLiteral("results"), QJsonObject{{QStringLiteral("FR"), QJsonObject{{QStringLiteral("flatrate"), flatrate}}}}}};
}

// The season list, the counts in details and the range check in season() all rely on this number,
// which keeps them consistent: every season that is listed can also be fetched.
int seasonsOf(const TmdbTitle &series)
{
    return series.fake ? kSeasonsOfFakeSeries : 1;
}

QJsonArray seasons(const TmdbTitle &series, bool french)
{
    QJsonArray list;
    // Each season starts a year after the one before, so a fake of 2001 has 2001-09-01 and
    // 2002-09-01. The id formula leaves one digit for the season and is repeated in season(),
    // which has to give the same id. "-season-" in the poster's name tells the picture route that
    // it is no episode still.
    for (int number = 1; number <= seasonsOf(series); ++number)
        list.append(QJsonObject{{QStringLiteral("season_number"), number}, {QStringLiteral("id"), series.id * 10 + number},
                                {QStringLiteral("name"), french ? QStringLiteral("Saison %1").arg(number) : QStringLiteral("Season %1").arg(number)},
                                {QStringLiteral("air_date"), QStringLiteral("%1-09-01").arg(series.year + number - 1)},
                                {QStringLiteral("episode_count"), kEpisodesPerSeason},
                                {QStringLiteral("poster_path"), QStringLiteral("/tv-%1-season-%2.png").arg(series.id).arg(number)},
                                {QStringLiteral("overview"), QString()}});
    return list;
}

} // namespace

// The values follow the field order of TmdbTitle: id, isTv, title, year, fake.
TmdbTitles::TmdbTitles()
    : m_demo{{900001, false, QStringLiteral("The Test Pattern"), 2021, false},
             {900002, false, QStringLiteral("Colour Bars Forever"), 2023, false},
             {900101, true, QStringLiteral("Signal Tones"), 2024, false}}
{
}

// The first version of a fake wins: try_emplace leaves an existing entry alone, and the stored
// title is returned instead of the argument. A title first searched with the year 1999 therefore
// still says 1999 when it is searched again with 2005, and keeps its first spelling, so hits and
// later details agree. The copy is made while the lock is held.
TmdbTitle TmdbTitles::remembered(TmdbTitle title)
{
    const std::lock_guard lock(m_mutex);
    return m_fakes.try_emplace(title.id, title).first->second;
}

std::vector<TmdbTitle> TmdbTitles::search(const QString &query, std::optional<bool> isTv, std::optional<int> year)
{
    // Trims the ends and collapses inner spaces, so differently spaced queries lead to the same
    // fake.
    const QString wanted = query.simplified();
    if (wanted.isEmpty() || wanted.startsWith(QLatin1String("Unmatched"), Qt::CaseInsensitive))
        return {};
    std::vector<TmdbTitle> hits;
    for (const TmdbTitle &title : m_demo) {
        const bool kindFits = !isTv || *isTv == title.isTv;
        if (kindFits && title.title.contains(wanted, Qt::CaseInsensitive) && (!year || *year == title.year))
            hits.push_back(title);
    }
    // One demo hit is enough to leave the fakes out: "test" finds just "The Test Pattern". The
    // year counts as well, so the same query with 1999 matches no demo title and produces a fake
    // named "test".
    if (!hits.empty())
        return hits;
    // Without a kind, the search makes two fakes of the same name, a film and then a series.
    for (bool tv : {false, true}) {
        if (isTv && *isTv != tv)
            continue;
        const qint64 id = fakeId(wanted, tv);
        // Without a requested year the id picks one from 1970 to 2024.
        hits.push_back(remembered({id, tv, wanted, year.value_or(1970 + int(id % 55)), true}));
    }
    return hits;
}

std::optional<TmdbTitle> TmdbTitles::find(qint64 id, bool isTv) const
{
    for (const TmdbTitle &title : m_demo) {
        if (title.id == id && title.isTv == isTv)
            return title;
    }
    // Needed because requests may add fakes while this one reads. The kind is compared too, so the
    // id of a series asked for as a film finds nothing.
    const std::lock_guard lock(m_mutex);
    const auto found = m_fakes.find(id);
    if (found == m_fakes.end() || found->second.isTv != isTv)
        return std::nullopt;
    return found->second;
}

std::vector<TmdbTitle> TmdbTitles::popular(bool isTv, int page)
{
    std::vector<TmdbTitle> list;
    if (page == 1) {
        for (const TmdbTitle &title : m_demo) {
            if (title.isTv == isTv)
                list.push_back(title);
        }
    }
    // Starts behind the demo titles and fills the page to 20. Film page 1 has two demo titles and
    // goes on with "Popular Film 3"; page 2 starts at "Popular Film 21", so names do not repeat
    // across pages. The page number is not checked here: the caller has to keep it at 1 or more.
    for (int rank = int(list.size()); rank < kPageSize; ++rank) {
        const QString name = QStringLiteral("Popular %1 %2").arg(isTv ? QStringLiteral("Series") : QStringLiteral("Film")).arg((page - 1) * kPageSize + rank + 1);
        const qint64 id = fakeId(name, isTv);
        list.push_back(remembered({id, isTv, name, 1970 + int(id % 55), true}));
    }
    return list;
}

// Lists the other demo titles of the same kind, then three fakes named after the title. These are
// remembered, so a client can open them and ask for their recommendations in turn.
std::vector<TmdbTitle> TmdbTitles::recommendations(const TmdbTitle &title)
{
    std::vector<TmdbTitle> list;
    for (const TmdbTitle &demo : m_demo) {
        if (demo.isTv == title.isTv && demo.id != title.id)
            list.push_back(demo);
    }
    for (int i = 1; i <= 3; ++i) {
        const QString name = QStringLiteral("Like %1 %2").arg(title.title).arg(i);
        const qint64 id = fakeId(name, title.isTv);
        list.push_back(remembered({id, title.isTv, name, title.year, true}));
    }
    return list;
}

QJsonObject TmdbTitles::searchHit(const TmdbTitle &title, bool withMediaType, bool french)
{
    QJsonObject hit{{QStringLiteral("id"), title.id},
                    {QStringLiteral("adult"), false},
                    {QStringLiteral("overview"), overviewOf(title, french)},
                    {QStringLiteral("poster_path"), imagePath(title, "poster")},
                    {QStringLiteral("backdrop_path"), imagePath(title, "backdrop")},
                    {QStringLiteral("genre_ids"), QJsonArray{18 + int(title.id % 4)}},
                    {QStringLiteral("original_language"), QStringLiteral("en")},
                    {QStringLiteral("popularity"), double(10 + title.id % 500)},
                    {QStringLiteral("vote_average"), voteOf(title)},
                    {QStringLiteral("vote_count"), int(100 + title.id % 900)}};
    // Series and films use different keys for the same facts: "name" and "first_air_date" against
    // "title" and "release_date".
    if (title.isTv) {
        hit.insert(QStringLiteral("name"), title.title);
        hit.insert(QStringLiteral("original_name"), title.title);
        hit.insert(QStringLiteral("first_air_date"), dateOf(title));
        hit.insert(QStringLiteral("origin_country"), QJsonArray{QStringLiteral("FR")});
    } else {
        hit.insert(QStringLiteral("title"), title.title);
        hit.insert(QStringLiteral("original_title"), title.title);
        hit.insert(QStringLiteral("release_date"), dateOf(title));
        hit.insert(QStringLiteral("video"), false);
    }
    if (withMediaType)
        hit.insert(QStringLiteral("media_type"), kindWord(title));
    return hit;
}

QJsonObject TmdbTitles::details(const TmdbTitle &title, bool withExtras, bool french)
{
    // Starts from the search hit so that both answers agree on the shared fields, then swaps the
    // bare genre ids for full genre objects.
    QJsonObject answer = searchHit(title, false, french);
    answer.remove(QStringLiteral("genre_ids"));
    answer.insert(QStringLiteral("genres"), genresOf(title, french));
    answer.insert(QStringLiteral("status"), title.isTv ? QStringLiteral("Returning Series") : QStringLiteral("Released"));
    if (title.isTv) {
        answer.insert(QStringLiteral("number_of_seasons"), seasonsOf(title));
        // Six episodes for a fake series, three for the demo one.
        answer.insert(QStringLiteral("number_of_episodes"), seasonsOf(title) * kEpisodesPerSeason);
        answer.insert(QStringLiteral("created_by"), QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Creator of %1").arg(title.id)}}});
        answer.insert(QStringLiteral("seasons"), seasons(title, french));
    } else {
        // Between 80 and 139 minutes; id 900001 gives 81.
        answer.insert(QStringLiteral("runtime"), 80 + int(title.id % 60));
        answer.insert(QStringLiteral("tagline"), QString());
    }
    // The extras sit beside the title's own fields, each under the name a request appends it by,
    // including the slash in "watch/providers".
    if (withExtras) {
        answer.insert(QStringLiteral("credits"), credits(title));
        answer.insert(QStringLiteral("videos"), videos(title, french));
        answer.insert(QStringLiteral("images"), images(title, french));
        answer.insert(QStringLiteral("watch/providers"), watchProviders());
    }
    return answer;
}

std::optional<QJsonObject> TmdbTitles::season(const TmdbTitle &series, int seasonNumber, bool french)
{
    // Seasons count from 1, so season 0 is a miss like any number past the last.
    if (seasonNumber < 1 || seasonNumber > seasonsOf(series))
        return std::nullopt;
    QJsonArray episodes;
    // Season and episode fill the last three digits of the id: series 900101, season 1, episode 2
    // gives 900101102. The episode number is also the day in September, so the first one airs on
    // the date the season list gives. "-s1e2" in the still's name makes the picture route draw it
    // wide.
    for (int number = 1; number <= kEpisodesPerSeason; ++number)
        episodes.append(QJsonObject{{QStringLiteral("id"), series.id * 1000 + seasonNumber * 100 + number},
                                    {QStringLiteral("episode_number"), number},
                                    {QStringLiteral("season_number"), seasonNumber},
                                    {QStringLiteral("name"), french ? QStringLiteral("Épisode %1").arg(number) : QStringLiteral("Episode %1").arg(number)},
                                    {QStringLiteral("overview"), french ? QStringLiteral("Résumé de l'épisode %1.").arg(number)
                                                                        : QStringLiteral("Overview of episode %1.").arg(number)},
                                    {QStringLiteral("still_path"), QStringLiteral("/tv-%1-s%2e%3.png").arg(series.id).arg(seasonNumber).arg(number)},
                                    {QStringLiteral("vote_average"), 7.5},
                                    {QStringLiteral("air_date"), QStringLiteral("%1-09-%2").arg(series.year + seasonNumber - 1).arg(number, 2, 10, QLatin1Char('0'))}});
    return QJsonObject{{QStringLiteral("id"), series.id * 10 + seasonNumber},
                       {QStringLiteral("season_number"), seasonNumber},
                       {QStringLiteral("name"), french ? QStringLiteral("Saison %1").arg(seasonNumber) : QStringLiteral("Season %1").arg(seasonNumber)},
                       {QStringLiteral("overview"), QString()},
                       {QStringLiteral("episodes"), episodes}};
}
