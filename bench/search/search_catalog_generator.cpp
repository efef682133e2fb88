/*
 * Fills the database with made-up live channels, movies and series for one profile, and supplies
 * the search texts that go with them. The playlists are written first, because every later row
 * takes one of their ids in turn. One Sequence runs through the whole catalogue, so a draw added,
 * removed or moved changes the values drawn after it. The queries are a fixed list built from the
 * same vocabulary and need no database.
 */
#include "search_catalog_generator.h"

#include "bench_sequence.h"

#include "core/database/tables/channels_table.h"
#include "core/database/tables/movies_table.h"
#include "core/database/tables/playlists_table.h"
#include "core/database/tables/series_table.h"

#include <array>

namespace {

// Texts of the word lists as QStrings.
class Sequence : public BenchSequence {
public:
    Sequence() : BenchSequence(20260101u) {}
    template<std::size_t N>
    QString pick(const std::array<const char *, N> &values)
    {
        // The base class must be named: this template hides the base's pick, and the bare name
        // would find this one again. The lists hold accented letters, hence the UTF-8 decoding.
        return QString::fromUtf8(BenchSequence::pick(values));
    }
};

// The declared size has to follow the list. An entry removed without lowering it leaves a null
// pointer at the end for pick to draw, and one added without raising it does not compile.
constexpr std::array<const char *, 48> kBrands = {
    "TF1", "France 2", "France 3", "M6", "Arte", "Canal+", "Canal+ Sport", "beIN Sports", "RMC Sport", "Eurosport", "BFM TV", "CNews",
    "LCI", "TMC", "W9", "Gulli", "Téva", "Paris Première", "Planète+", "Ciné+ Premier", "OCS Max", "Discovery", "National Geographic",
    "Disney Channel", "Nickelodeon", "Cartoon Network", "BBC One", "BBC Two", "ITV", "Sky Sports", "Sky Cinema", "Sky News", "ZDF",
    "Das Erste", "RTL", "ProSieben", "Rai Uno", "Mediaset", "TVE", "Antena 3", "Al Jazeera", "MBC", "TRT", "Fox", "ESPN", "HBO",
    "Star Movies", "Eurosport News"};
// The suffixes bring their own leading space, so the names append them without a separator.
constexpr std::array<const char *, 8> kQualities = {"", " HD", " FHD", " 4K", " SD", " HEVC", " FHD ᴴᴰ", " UHD"};
constexpr std::array<const char *, 12> kCountries = {"FR", "UK", "DE", "ES", "IT", "AR", "TR", "PT", "NL", "PL", "US", "BE"};
constexpr std::array<const char *, 10> kLiveThemes = {"Généralistes", "Sports", "Info", "Cinéma", "Jeunesse", "Documentaires", "Musique",
                                                     "Divertissement", "Premium", "Régions"};
constexpr std::array<const char *, 40> kTitleWords = {
    "Star",  "Wars",   "Amélie",  "Matrix",  "Inception", "Lost",    "Night",    "Dark",   "Knight", "Return",  "King",     "Ring",
    "Blade", "Runner", "Alien",   "Heat",    "Gladiator", "Titanic", "Avatar",   "Joker",  "Batman", "Spider",  "Man",      "Iron",
    "Frozen", "Toy",   "Story",   "Cars",    "Up",        "Coco",    "Fabuleux", "Destin", "Grande", "Évasion", "Misérables", "Voyage",
    "Lune",  "Château", "Océan",  "Étoile"};
constexpr std::array<const char *, 8> kVodThemes = {"Action", "Comédie", "Drame", "Horreur", "Animation", "Science-Fiction", "Thriller",
                                                    "Famille"};

qint64 playlist(DbSession &s, qint64 profileId, int index)
{
    return s.insert(PlaylistsCompanion::insert(profileId, QStringLiteral("Source %1").arg(index),
                                               QStringLiteral("http://source%1.example/list.m3u").arg(index), QStringLiteral("M3U")));
}

QString title(Sequence &random)
{
    QString text = random.pick(kTitleWords);
    // These words come on top of the first, so a title has two to four. A word can be drawn twice.
    const int words = 1 + int(random.next() % 3);
    for (int i = 0; i < words; ++i)
        text += QLatin1Char(' ') + random.pick(kTitleWords);
    return text;
}

} // namespace

void generateSearchCatalog(AppDatabase &db, qint64 profileId, const SearchCatalogSize &size)
{
    // Rows per write: 200,000 channels take ten writes, and 45,000 would take three, the last
    // covering 40,000 to 44,999.
    constexpr int kBatch = 20000;
    Sequence random;
    QList<qint64> sources;
    // The job captures by reference, here and below. That holds because waitFor returns only once
    // the write is done, which also keeps the batches drawing from the sequence one after the
    // other.
    QCoro::waitFor(db.write([&](DbSession &s) {
        // The rows below pick their source with i % 4, so this count and that divisor must change
        // together.
        for (int i = 0; i < 4; ++i)
            sources.append(playlist(s, profileId, i));
    }));
    for (int start = 0; start < size.live; start += kBatch) {
        QCoro::waitFor(db.write([&](DbSession &s) {
            for (int i = start; i < std::min(size.live, start + kBatch); ++i) {
                // Kept in variables because the group and the guide id below must carry the same
                // country and brand as the name.
                const QString country = random.pick(kCountries);
                const QString brand = random.pick(kBrands);
                // Twelve of the sixty values put a number in the name: 7 gives "FR: Eurosport 7
                // HD", 30 gives "FR: Eurosport HD".
                const int number = int(random.next() % 60);
                const QString name = country + QStringLiteral(": ") + brand + (number < 12 ? QStringLiteral(" %1").arg(number) : QString())
                    + random.pick(kQualities);
                // Names repeat in a large catalogue: 12 countries, 48 brands, 13 number forms and
                // 8 suffixes make at most 59,904 of them. The index in the address keeps the rows
                // apart.
                ChannelsCompanion values = ChannelsCompanion::insert(profileId, sources[i % 4], name,
                                                                     QStringLiteral("http://source.example/live/%1.ts").arg(i));
                values.group = country + QStringLiteral(" | ") + random.pick(kLiveThemes);
                // About half the channels get a guide id; "Sky Sports" in UK becomes
                // "skysports.uk". The channel number and quality stay out of it, so variants of
                // one brand in a country share the id. The brand is copied first because remove
                // edits in place.
                if (random.next() % 2 == 0)
                    values.tvgId = QString(brand).remove(QLatin1Char(' ')).toLower() + QStringLiteral(".%1").arg(country.toLower());
                s.insert(values);
            }
        }));
    }
    for (int start = 0; start < size.movies; start += kBatch) {
        QCoro::waitFor(db.write([&](DbSession &s) {
            for (int i = start; i < std::min(size.movies, start + kBatch); ++i) {
                // The year runs from 1960 to 2024, as the remainder is 0 to 64.
                const QString name = random.pick(kCountries) + QStringLiteral(" - ") + title(random)
                    + QStringLiteral(" (%1)").arg(1960 + random.next() % 65) + random.pick(kQualities);
                MoviesCompanion values = MoviesCompanion::insert(profileId, sources[i % 4], name,
                                                                 QStringLiteral("http://source.example/movie/%1.mkv").arg(i));
                values.group = QStringLiteral("VOD | ") + random.pick(kVodThemes);
                // The second draw happens only when the first one hits, so the number of draws
                // differs from movie to movie. With 40,000 possible values, several movies can
                // share an id.
                if (random.next() % 3 == 0)
                    values.tmdbId = QString::number(random.next() % 40000);
                s.insert(values);
            }
        }));
    }
    // The series go in as a single write, whatever their number.
    QCoro::waitFor(db.write([&](DbSession &s) {
        for (int i = 0; i < size.series; ++i) {
            // The saga number wraps at 900, so rows 5 and 905 both end in "Saga 5".
            SeriesCompanion values = SeriesCompanion::insert(profileId, sources[i % 4], title(random) + QStringLiteral(" Saga %1").arg(i % 900));
            values.groupTitle = QStringLiteral("Séries | ") + random.pick(kVodThemes);
            s.insert(values);
        }
    }));
}

QStringList realisticSearchQueries(int count)
{
    // The texts mix plain names, lower case without accents ("amelie" for "Amélie"), word
    // beginnings such as "spo", and names with a quality. They lean on the word lists above, so a
    // brand or title word changed there may leave its query without a match.
    static const QStringList kQueries = {
        "tf1",       "france 2",  "canal",        "canal+ sport", "bein",       "bein sports", "rmc",       "eurosport",  "bfm",
        "arte",      "m6",        "sky sports",   "bbc",          "bbc one",    "zdf",         "rai",       "espn",       "hbo",
        "disney",    "national",  "discovery",    "cine+",        "ocs",        "planete",     "teva",      "gulli",      "al jazeera",
        "star wars", "amelie",    "matrix",       "inception",    "dark knight", "lord ring",  "blade runner", "alien",   "heat",
        "gladiator", "titanic",   "avatar",       "joker",        "batman",     "spider man",  "iron man",  "frozen",     "toy story",
        "cars",      "coco",      "fabuleux destin", "grande evasion", "miserables", "voyage lune", "chateau", "ocean",   "etoile",
        "saga",      "lost",      "night",        "return king",  "sport",      "news",        "info",      "cinema",     "star",
        "spo",       "mov",       "ba",           "france",       "sky",        "Amélie",      "Évasion",   "TF1 HD",     "beIN 4K",
    };
    QStringList queries;
    // The 72 texts repeat in order: 200 queries run through them twice and then take the first 56.
    // A smaller count gives the beginning of a larger one, so the benchmark's warm-up queries are
    // also the first ones it times.
    for (int i = 0; i < count; ++i)
        queries.append(kQueries[i % kQueries.size()]);
    return queries;
}
