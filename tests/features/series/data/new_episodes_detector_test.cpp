// The new-episode notifications against the development backend: an episode added to the demo series
// lights the bell of the profile it was reported for, once, and no other; the seen mark goes back to
// the backend; another account cannot read the profile's notifications.
#include "features/series/data/new_episodes/new_episodes_detector.h"
#include "features/series/data/new_episodes/new_episodes_remote_repository.h"

#include "features/series/series_library_fixture.h"

#include "dev_backend_account.h"
#include "dev_backend_process.h"
#include "signed_in_session.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {

// The backend reports the series under the key "name:Signal Tones", so the local series must bear
// exactly this title to be matched.
const QString kDemoSeries = QStringLiteral("Signal Tones");

// Runs the detector and its remote repository against a backend process, with two accounts and two
// local profiles that both belong to the first account.
class NewEpisodesDetectorTest : public SeriesLibraryTest {
protected:
    NewEpisodesDetectorTest()
    {
        session.token = alice.accessToken;
        backendProfiles.insert(profileId, createdProfile(alice, QStringLiteral("Alice")));
        otherProfileId = addProfile(QStringLiteral("Kids"));
        backendProfiles.insert(otherProfileId, createdProfile(alice, QStringLiteral("Kids")));
        series = addSeries({.name = kDemoSeries});
        // The second profile holds a series of the same title, so a match that ignored the profile
        // would light its bell too.
        otherSeries = addSeries({.name = kDemoSeries, .profileId = otherProfileId});
    }

    static QString createdProfile(const DevBackendAccount &account, const QString &name)
    {
        return account.call("POST", QStringLiteral("/profiles"), {{"name", name}}).toObject().value("id").toString();
    }
    qint64 addProfile(const QString &name)
    {
        auto job = [name](DbSession &s) { return s.insert(ProfilesCompanion::insert(QStringLiteral("u1"), name)); };
        return ::waitFor(db->write(std::move(job)));
    }
    // The backend adds an episode to the demo series and reports it to the profile.
    QJsonObject addDemoEpisode(qint64 localProfile)
    {
        return alice.call("POST", QStringLiteral("/new-episodes/%1/demo-episode").arg(backendProfiles.value(localProfile))).toObject();
    }
    // The status of a request made as `account`.
    int statusOf(const DevBackendAccount &account, const QByteArray &method, const QString &path, QueryParameters query = {})
    {
        // Built as a GET and then given the wanted method, which lets one helper send any kind of
        // request.
        HttpRequest request = HttpRequest::get(path, std::move(query));
        request.method = method;
        request.headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + account.accessToken);
        // Accepts every status, so a 400 or 404 comes back as a value to compare and not as a
        // failed request.
        request.acceptStatus = [](int) { return true; };
        return ::waitFor(client.send(std::move(request))).status;
    }
    static HttpClientOptions backendOptions(const DevBackendProcess &backend)
    {
        HttpClientOptions options;
        options.baseUrl = backend.apiBaseUrl();
        options.headers.set(QStringLiteral("apikey"), DevBackendProcess::kApiKey);
        return options;
    }

    // Declaration order matters: the accounts and the client are built from the running backend,
    // the remote repository from the client and session, and the detector from the remote
    // repository. Destruction runs the other way, so the backend goes after those that use it.
    DevBackendProcess backend;
    DevBackendAccount alice{backend};
    DevBackendAccount bob{backend};
    FixedSession session;
    QHash<qint64, QString> backendProfiles;
    HttpClient client{std::make_shared<HttpTransport>(), backendOptions(backend)};
    // Looks up the backend id at each call, so the entries the constructor body adds later are
    // found. A local profile that isn't listed gives nullopt.
    NewEpisodesRemoteRepository remote{client, session, [this](qint64 id) -> QCoro::Task<std::optional<QString>> {
                                           co_return backendProfiles.contains(id) ? std::optional<QString>(backendProfiles.value(id))
                                                                                  : std::nullopt;
                                       }};
    NewEpisodesDetector detector{*db, nullptr, remote, clock};
    qint64 otherProfileId = 0;
    qint64 series = 0;
    qint64 otherSeries = 0;
};

} // namespace

TEST_F(NewEpisodesDetectorTest, AnEpisodeAddedOnTheBackendLightsTheBellOnceForItsProfile)
{
    const QJsonObject reported = addDemoEpisode(profileId);
    EXPECT_EQ(reported.value("seriesKey").toString(), "name:" + kDemoSeries);
    EXPECT_EQ(reported.value("newEpisodeCount").toInt(), reported.value("oldEpisodeCount").toInt() + 1);

    // No refresh was asked for: the first count of a profile pulls from the backend by itself.
    EXPECT_EQ(::waitFor(detector.getUnseenNewContentCount(profileId)), 1);
    EXPECT_EQ(detector.changeCounter(), 1);
    EXPECT_EQ(::waitFor(detector.getUnseenNewContentCount(otherProfileId)), 0);
    const std::vector<SeriesData> lit = ::waitFor(detector.getSeriesWithNewContent(profileId));
    ASSERT_EQ(lit.size(), 1u);
    EXPECT_EQ(lit.front().id, series);
    EXPECT_TRUE(lit.front().hasNewContent);
    // The news of a series whose category is left out (a locked one) is neither listed nor counted.
    const QSet<QString> leftOut{lit.front().groupTitle};
    EXPECT_TRUE(::waitFor(detector.getSeriesWithNewContent(profileId, leftOut)).empty());
    EXPECT_EQ(::waitFor(detector.getUnseenNewContentCount(profileId, leftOut)), 0);
    const std::optional<NewEpisodesStateData> info = ::waitFor(detector.getNewEpisodesInfo(profileId, series));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->targetSeason, 1);

    // The same news pulled again changes nothing the views show.
    ::waitFor(detector.refreshFromServer(profileId, true));
    EXPECT_EQ(::waitFor(detector.getUnseenNewContentCount(profileId)), 1);
    EXPECT_EQ(detector.changeCounter(), 1);

    ::waitFor(detector.markNewContentAsSeen(profileId, series));
    EXPECT_EQ(::waitFor(detector.getUnseenNewContentCount(profileId)), 0);
    // Asks the backend directly, as the local count would drop to zero even if the mark had never
    // been sent.
    const QJsonArray seenOnBackend =
        alice.call("GET", QStringLiteral("/new-episodes/%1?seen=1").arg(backendProfiles.value(profileId))).toArray();
    ASSERT_EQ(seenOnBackend.size(), 1);
    EXPECT_FALSE(seenOnBackend.at(0).toObject().value("seenAt").isNull());

    // A second episode is news again.
    addDemoEpisode(profileId);
    ::waitFor(detector.refreshFromServer(profileId, true));
    // The clock hasn't moved since the first pull, so the news can arrive only because
    // refreshFromServer was called with true, which gets past the pause between pulls.
    EXPECT_EQ(::waitFor(detector.getUnseenNewContentCount(profileId)), 1);
    // The counter rises by one over the marking and the second episode together.
    EXPECT_EQ(detector.changeCounter(), 2);
}

TEST_F(NewEpisodesDetectorTest, PullsAtMostOncePerProfileInTwentySeconds)
{
    // This pull finds nothing but starts the pause. The episode added next stays unseen at 10
    // seconds and appears at 20, so the limit itself already allows a new pull.
    EXPECT_EQ(::waitFor(detector.getUnseenNewContentCount(profileId)), 0);
    addDemoEpisode(profileId);
    clock.advance(std::chrono::seconds(10));
    EXPECT_EQ(::waitFor(detector.getUnseenNewContentCount(profileId)), 0);
    clock.advance(std::chrono::seconds(10));
    EXPECT_EQ(::waitFor(detector.getUnseenNewContentCount(profileId)), 1);
}

TEST_F(NewEpisodesDetectorTest, MarkingAllSeenClearsTheBackend)
{
    addDemoEpisode(profileId);
    ASSERT_EQ(::waitFor(detector.getUnseenNewContentCount(profileId)), 1);
    // Returns how many notifications were marked, here the single one counted above.
    EXPECT_EQ(::waitFor(detector.markAllNotificationsAsSeen(profileId)), 1);
    EXPECT_EQ(::waitFor(detector.getUnseenNewContentCount(profileId)), 0);
    EXPECT_TRUE(alice.call("GET", QStringLiteral("/new-episodes/%1?seen=0").arg(backendProfiles.value(profileId))).toArray().isEmpty());
    // The flag on the local series row has to be cleared along with the backend's unseen list.
    EXPECT_EQ(count(QStringLiteral("SELECT has_new_content FROM series WHERE id = ?"), {series}), 0);
}

TEST_F(NewEpisodesDetectorTest, TheBackendKeepsAProfileToItsAccount)
{
    const QString aliceProfile = backendProfiles.value(profileId);
    addDemoEpisode(profileId);
    const QString path = QStringLiteral("/new-episodes/") + aliceProfile;
    // Another account gets 404 and not a refusal, so the answer doesn't reveal that the profile
    // exists.
    EXPECT_EQ(statusOf(bob, "GET", path, {{QStringLiteral("seen"), QStringLiteral("0")}}), 404);
    EXPECT_EQ(statusOf(bob, "POST", path + QStringLiteral("/demo-episode")), 404);
    // The series key travels percent-encoded in the path; decoded it reads "name:Signal Tones", a
    // key that does exist for the owner.
    EXPECT_EQ(statusOf(bob, "POST", path + QStringLiteral("/name%3ASignal%20Tones/seen")), 404);
    EXPECT_EQ(statusOf(bob, "DELETE", path + QStringLiteral("/clear")), 404);
    // The owner gets past the account check, so these two 400 answers come from the values
    // themselves: a seen flag that isn't understood and a key of 600 characters.
    EXPECT_EQ(statusOf(alice, "GET", path, {{QStringLiteral("seen"), QStringLiteral("yes")}}), 400);
    EXPECT_EQ(statusOf(alice, "POST", path + u'/' + QString(600, u'x') + QStringLiteral("/seen")), 400);
    // The one notification is still there and unseen, so none of the calls above marked or cleared
    // it.
    EXPECT_EQ(alice.call("GET", path + QStringLiteral("?seen=0")).toArray().size(), 1);
}

TEST_F(NewEpisodesDetectorTest, ASignedOutUserSendsNothing)
{
    // Sent with the account's own token and not through the session, so there is news waiting when
    // the session loses its token.
    addDemoEpisode(profileId);
    session.token.reset();
    // Signed out gives nullopt, which differs from an empty list of news. The detector turns it
    // into a count of zero.
    EXPECT_EQ(::waitFor(remote.fetchNewEpisodes(profileId, false)), std::nullopt);
    EXPECT_EQ(::waitFor(detector.getUnseenNewContentCount(profileId)), 0);
    // The episode above was added with a POST, so a GET in the log could come only from the
    // repository or the detector.
    EXPECT_FALSE(backend.log().contains(QRegularExpression(QStringLiteral("GET \\S*/new-episodes/"))));
}
