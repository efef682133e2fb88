// Three homes of one account whose TMDB matchers disagree about one film and one series: one home has
// matched them, one has not (and matches them later), one has matched them to other TMDB ids. Whatever
// order the homes sync in, and with an account's list on its way while another home plays, each title is
// one entry on the account and one row on every home, its resume point is the latest play, and a
// removal on any home removes it everywhere for good.
#include "features/history/history_installation.h"

#include "backend_fault_proxy.h"

#include <QJsonArray>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kMovie = QStringLiteral("MOVIE");
const QString kEpisode = QStringLiteral("EPISODE");
const QString kFilmAddress = QStringLiteral("http://provider.test/movie/alice/s3cret/11.mkv");
const QString kEpisodeAddress = QStringLiteral("http://provider.test/series/alice/s3cret/88.mkv");

// What a home's matcher made of the film and the series.
struct Match {
    const char *name;
    std::optional<QString> film;
    std::optional<QString> series;
};

const Match kMatched{"matched", QStringLiteral("603"), QStringLiteral("4607")};
const Match kUnmatched{"not matched", std::nullopt, std::nullopt};
const Match kOtherIds{"matched to other ids", QStringLiteral("999"), QStringLiteral("9999")};

struct Home {
    Home(const QString &apiBaseUrl, const QString &backendProfileId, const QString &token, const Match &match, int before)
        : match(match)
        , at(apiBaseUrl, backendProfileId, token)
    {
        film = at.addFilm(kFilmAddress, match.film, before);
        episode = at.addEpisodeOf(QStringLiteral("Lost"), match.series.value_or(QString()), kEpisodeAddress, before);
    }

    // A play on a home reads the time of the machine the backend runs on, as the backend stamps what it
    // is sent, a second after the play before it: times are kept in whole seconds, so plays on several
    // homes keep the order they were made in.
    void play(qint64 position)
    {
        QTest::qWait(1100);
        const auto now = [this] { at.clock.setNow(QDateTime::currentDateTimeUtc()); };
        now();
        at.watch(QStringLiteral("url:") + kFilmAddress, position);
        now();
        ::waitFor(at.episodes->saveEpisodeProgress(at.localProfileId, episode, position, 3000));
        ::waitFor(at.episodeSync->drainBackgroundWork());
        now();
        at.watch(QStringLiteral("url:") + kEpisodeAddress, position, kEpisode);
    }
    void sync()
    {
        at.settle();
        ::waitFor(at.episodes->syncEpisodeWatchProgress(at.profileId));
        ::waitFor(at.episodeSync->drainBackgroundWork());
    }
    // The home's matcher runs again and finds the ids the first home has.
    void learnMatches()
    {
        auto job = [film = film, episode = episode](DbSession &s) {
            s.execute(QStringLiteral("UPDATE movies SET tmdb_id = '603' WHERE id = ?"), {film});
            s.execute(QStringLiteral("UPDATE series SET tmdb_id = '4607' WHERE id = (SELECT series_id FROM episodes WHERE id = ?)"), {episode});
        };
        ::waitFor(at.db->write(std::move(job)));
    }
    void remove()
    {
        ::waitFor(at.history->removeFromHistory(QStringLiteral("url:") + kFilmAddress, kMovie, at.profileId));
        ::waitFor(at.episodes->removeEpisodeProgress(episode, at.localProfileId));
        ::waitFor(at.history->removeFromHistory(QStringLiteral("url:") + kEpisodeAddress, kEpisode, at.profileId));
        ::waitFor(at.history->drainBackgroundWork());
        ::waitFor(at.episodeSync->drainBackgroundWork());
    }

    // The film's and the episode's resume points in the history and the episode's in its own store, and
    // how many rows of continue watching the home holds.
    struct State {
        std::optional<qint64> film;
        std::optional<qint64> episodeHistory;
        std::optional<qint64> episodeStore;
        qsizetype rows = 0;
        bool operator==(const State &) const = default;
    };
    State state()
    {
        const auto stored = ::waitFor(at.episodes->getEpisodeProgress(episode, at.localProfileId));
        return {at.positionOf(QStringLiteral("url:") + kFilmAddress), at.positionOf(QString::number(episode), kEpisode),
                stored ? std::optional<qint64>(stored->position) : std::nullopt, at.entries().size()};
    }

    Match match;
    HistoryInstallation at;
    qint64 film = 0;
    qint64 episode = 0;
};

void PrintTo(const Home::State &state, std::ostream *out)
{
    const auto text = [](const std::optional<qint64> &value) { return value ? std::to_string(*value) : std::string("none"); };
    *out << "{film " << text(state.film) << ", episode " << text(state.episodeHistory) << " / " << text(state.episodeStore) << ", rows "
         << state.rows << "}";
}

Home::State playedAt(qint64 position)
{
    return {position, position, position, 2};
}

// The live entries of the account's profile, sorted: "<TYPE>::<id>" for the history.
std::string accountHistoryIds(const DevBackendAccount &owner, const QString &profile)
{
    QStringList ids;
    for (const QJsonValue &entry :
         owner.call("GET", QStringLiteral("/history/") + profile + QStringLiteral("/sync?limit=500")).toObject().value(QStringLiteral("history")).toArray())
        ids << entry.toObject().value(QStringLiteral("itemType")).toString() + QStringLiteral("::")
                   + entry.toObject().value(QStringLiteral("itemId")).toString();
    ids.sort();
    return ids.join(QStringLiteral(", ")).toStdString();
}

std::string accountEpisodeKeys(const DevBackendAccount &owner, const QString &profile)
{
    QStringList keys;
    for (const QJsonValue &entry : owner.call("GET", QStringLiteral("/episode-watch-progress/") + profile).toArray())
        keys << entry.toObject().value(QStringLiteral("episodeKey")).toString();
    keys.sort();
    return keys.join(QStringLiteral(", ")).toStdString();
}

using HistoryTitleFamilyTest = AccountDevicesTest;

} // namespace

TEST_F(HistoryTitleFamilyTest, OneTitleUnderSeveralIdsIsOneEntryEverywhereInEitherSyncOrderAndARemovalSticks)
{
    for (const bool deskFirst : {true, false}) {
        SCOPED_TRACE(deskFirst ? "the matched home syncs first" : "the home matched to other ids syncs first");
        const DevBackendAccount owner(*s_backend);
        const QString profile = owner.addProfile(QStringLiteral("Main"));
        // Only the desk goes through the proxy: its answers are the ones held.
        BackendFaultProxy proxy(s_backend->port());
        Home desk(proxy.apiBaseUrl(), profile, owner.accessToken, kMatched, 0);
        Home tv(s_backend->apiBaseUrl(), profile, owner.accessToken, kUnmatched, 2);
        Home laptop(s_backend->apiBaseUrl(), profile, owner.accessToken, kOtherIds, 4);
        const std::vector<Home *> order = deskFirst ? std::vector<Home *>{&desk, &tv, &laptop} : std::vector<Home *>{&laptop, &tv, &desk};
        const auto syncAll = [&] {
            for (int round = 0; round < 2; ++round)
                for (Home *home : order)
                    home->sync();
        };
        // The desk's pull of the account's list is answered as it stood when asked, after `meanwhile`.
        const auto whileTheDesksListIsOnItsWay = [&](const char *path, auto pull, auto meanwhile) {
            proxy.holdAnswers("GET", path, 1);
            QCoro::Task<bool> held = pull();
            ASSERT_TRUE(QTest::qWaitFor([&] { return proxy.heldAnswers() == 1; }));
            meanwhile();
            proxy.releaseAnswers();
            ::waitFor(std::move(held));
        };
        const auto historyOfTheDesk = [&] { return desk.at.history->syncHistory(desk.at.profileId); };
        const auto episodesOfTheDesk = [&] { return desk.at.episodes->syncEpisodeWatchProgress(desk.at.profileId); };
        const auto expectEverywhere = [&](const Home::State &expected, const char *when) {
            for (Home *home : {&desk, &tv, &laptop})
                EXPECT_EQ(home->state(), expected) << when << ", on the home " << home->match.name;
            const bool kept = expected.rows > 0;
            EXPECT_EQ(accountHistoryIds(owner, profile), kept ? "EPISODE::tmdb:4607:S1E3, MOVIE::tmdb:603" : "") << when;
            EXPECT_EQ(accountEpisodeKeys(owner, profile), kept ? "tmdb:4607:S1E3" : "") << when;
        };
        const auto removeAndSync = [&](Home &home) {
            home.remove();
            syncAll();
            syncAll();
        };
        desk.play(1000);
        tv.play(1500);
        whileTheDesksListIsOnItsWay("/api/history/.*", historyOfTheDesk, [&] {
            laptop.play(2000);
            laptop.sync();
        });
        syncAll();
        expectEverywhere(playedAt(2000), "after one play on each home");

        tv.learnMatches();
        whileTheDesksListIsOnItsWay("/api/episode-watch-progress/.*", episodesOfTheDesk, [&] {
            tv.play(2500);
            tv.sync();
        });
        syncAll();
        expectEverywhere(playedAt(2500), "after the television matched the titles");

        removeAndSync(desk);
        expectEverywhere(Home::State{}, "after a removal on the matched home");

        laptop.play(3000);
        syncAll();
        expectEverywhere(playedAt(3000), "after a play again");
        whileTheDesksListIsOnItsWay("/api/history/.*", historyOfTheDesk, [&] { removeAndSync(tv); });
        syncAll();
        expectEverywhere(Home::State{}, "after a removal on the home that matched later");

        tv.play(3500);
        syncAll();
        expectEverywhere(playedAt(3500), "after another play");
        removeAndSync(laptop);
        expectEverywhere(Home::State{}, "after a removal on the home matched to other ids");
    }
}

// One live channel that each home's source lists with its own guide id: it is one recent channel on
// both homes, whichever played it last.
TEST_F(HistoryTitleFamilyTest, AChannelWithAGuideIdOfEachHomesSourceIsOneRecentChannel)
{
    const QString channel = QStringLiteral("CHANNEL");
    const QString address = QStringLiteral("http://tv.test/live/alice/s3cret/7.ts");
    HistoryInstallation desk(s_backend->apiBaseUrl(), backendProfileId, account.accessToken);
    HistoryInstallation tv(s_backend->apiBaseUrl(), backendProfileId, account.accessToken);
    for (auto [home, guide] : {std::pair{&desk, "arte.fr"}, std::pair{&tv, "arte.de"}}) {
        auto job = [profile = home->localProfileId, playlist = home->playlistId, guide = QString::fromUtf8(guide), address](DbSession &s) {
            ChannelsCompanion row = ChannelsCompanion::insert(profile, playlist, QStringLiteral("Arte"), address);
            row.tvgId = std::optional<QString>(guide);
            s.insert(row);
        };
        ::waitFor(home->db->write(std::move(job)));
    }
    const auto recent = [&](HistoryInstallation &home) {
        QMap<QString, qint64> found;
        for (const PlaybackProgressData &row : ::waitFor(home.history->getRecentChannels(home.profileId, 50)))
            found.insert(row.itemId, row.position);
        return found;
    };

    desk.watch(address, 60, channel);
    tv.watch(address, 90, channel);
    for (int round = 0; round < 2; ++round) {
        desk.settle();
        tv.settle();
    }
    EXPECT_EQ(recent(desk), (QMap<QString, qint64>{{QStringLiteral("tvg:arte.fr"), 90}}));
    EXPECT_EQ(recent(tv), (QMap<QString, qint64>{{QStringLiteral("tvg:arte.de"), 90}}));
    EXPECT_EQ(accountHistoryIds(account, backendProfileId), "CHANNEL::tvg:arte.de");
}

// A home that learnt a TMDB match keeps the episode under the key that goes first, which the account
// lacks yet: the entries of the other keys stay on the account until that key is there, so that a home
// that syncs meanwhile, while the push is refused, keeps its resume point.
TEST_F(HistoryTitleFamilyTest, AnEpisodesOtherKeysStayOnTheAccountUntilTheKeyKeptIsThere)
{
    BackendFaultProxy proxy(s_backend->port());
    Home laptop(s_backend->apiBaseUrl(), backendProfileId, account.accessToken, kOtherIds, 4);
    Home tv(proxy.apiBaseUrl(), backendProfileId, account.accessToken, kUnmatched, 2);
    const auto save = [](Home &home, qint64 position) {
        QTest::qWait(1100);
        home.at.clock.setNow(QDateTime::currentDateTimeUtc());
        ::waitFor(home.at.episodes->saveEpisodeProgress(home.at.localProfileId, home.episode, position, 3000));
        ::waitFor(home.at.episodeSync->drainBackgroundWork());
    };
    const auto syncEpisodes = [](Home &home) {
        ::waitFor(home.at.episodes->syncEpisodeWatchProgress(home.at.profileId));
        ::waitFor(home.at.episodeSync->drainBackgroundWork());
    };
    const auto stored = [](Home &home) {
        const auto row = ::waitFor(home.at.episodes->getEpisodeProgress(home.episode, home.at.localProfileId));
        return row ? std::optional<qint64>(row->position) : std::nullopt;
    };
    save(laptop, 1000);
    save(tv, 1500);
    syncEpisodes(laptop);
    ASSERT_EQ(stored(laptop), 1500);
    tv.learnMatches();

    proxy.fail("POST", "/api/episode-watch-progress", 503);
    syncEpisodes(tv);
    syncEpisodes(laptop);
    EXPECT_EQ(stored(laptop), 1500) << "the laptop keeps the episode while the television's key is not on the account";
    EXPECT_FALSE(accountEpisodeKeys(account, backendProfileId).empty());

    proxy.heal();
    for (int round = 0; round < 2; ++round) {
        syncEpisodes(tv);
        syncEpisodes(laptop);
    }
    EXPECT_EQ(accountEpisodeKeys(account, backendProfileId), "tmdb:4607:S1E3");
    EXPECT_EQ(stored(laptop), 1500);
    EXPECT_EQ(stored(tv), 1500);
}

// The same for the history: a film that a home matched since goes up under its TMDB id, and the account
// forgets its address only once the entry under the TMDB id is there.
TEST_F(HistoryTitleFamilyTest, AFilmsOldFormStaysOnTheAccountUntilItsNewIdIsThere)
{
    BackendFaultProxy proxy(s_backend->port());
    Home laptop(s_backend->apiBaseUrl(), backendProfileId, account.accessToken, kUnmatched, 4);
    Home tv(proxy.apiBaseUrl(), backendProfileId, account.accessToken, kUnmatched, 2);
    const QString film = QStringLiteral("url:") + kFilmAddress;
    tv.at.watch(film, 1000);
    laptop.at.settle();
    ASSERT_EQ(laptop.at.positionOf(film), 1000);
    tv.learnMatches();

    proxy.fail("POST", "/api/history", 503);
    tv.at.settle();
    laptop.at.settle();
    EXPECT_EQ(laptop.at.positionOf(film), 1000) << "the laptop keeps the film while the television's entry is not on the account";
    EXPECT_EQ(accountHistoryIds(account, backendProfileId), "MOVIE::url:http://provider.test/movie/11.mkv");

    proxy.heal();
    for (int round = 0; round < 2; ++round) {
        tv.at.settle();
        laptop.at.settle();
    }
    EXPECT_EQ(accountHistoryIds(account, backendProfileId), "MOVIE::tmdb:603");
    EXPECT_EQ(laptop.at.positionOf(film), 1000);
    EXPECT_EQ(tv.at.positionOf(film), 1000);
}
