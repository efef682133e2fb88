// The hidden live channels against the development backend: a profile's list pushed from one
// installation is what the account sync of another takes, a change made while the account's list is
// on its way stays, and the backend refuses another account.
#include "features/tv/data/hidden_live_tv_channels_repository.h"

#include "features/playlist/data/repository_database_fixture.h"
#include "backend_fault_proxy.h"
#include "dev_backend_account.h"
#include "dev_backend_process.h"
#include "signed_in_session.h"

#include <QTest>

// One backend process serves the whole suite, while each test signs in with an account and a
// profile of its own, so lists left by one test do not show in another.
class HiddenLiveTvChannelsAccountTest : public RepositoryDatabaseTest {
protected:
    // Runs before the first fixture is constructed, which the account member relies on: its
    // initialiser dereferences this pointer.
    static void SetUpTestSuite() { s_backend = new DevBackendProcess(); }
    static void TearDownTestSuite()
    {
        delete s_backend;
        s_backend = nullptr;
    }

    HiddenLiveTvChannelsAccountTest()
    {
        // The profile is created at the backend first, because the id it is given there has to be
        // written to the local row. A refresh gets only the backend id, and that column leads it
        // to the local profile.
        backendProfileId =
            account.call("POST", QStringLiteral("/profiles"), {{QStringLiteral("name"), QStringLiteral("Main")}}).toObject().value(QStringLiteral("id")).toString();
        execute(QStringLiteral("UPDATE profiles SET backend_id = ? WHERE id = ?"), {backendProfileId, profileId});
        // Pushes take their token from the session, whereas pulls and refreshes are handed one as
        // an argument.
        session.token = account.accessToken;
        HttpClientOptions options;
        options.baseUrl = s_backend->apiBaseUrl();
        options.headers.set(QStringLiteral("apikey"), DevBackendProcess::kApiKey);
        backend = std::make_unique<HttpClient>(std::make_shared<HttpTransport>(), options);
        hidden = std::make_unique<HiddenLiveTvChannelsRepository>(
            HiddenLiveTvChannelsRepository::Dependencies{.db = *db, .backend = *backend, .session = session, .preferences = preferences});
    }
    // A push may still be running when a test ends; it has to finish while the client, session and
    // repository it uses are alive.
    ~HiddenLiveTvChannelsAccountTest() override { ::waitFor(hidden->drainPushes()); }

    static inline DevBackendProcess *s_backend = nullptr;
    DevBackendAccount account{*s_backend};
    QString backendProfileId;
    FixedSession session;
    std::unique_ptr<HttpClient> backend;
    std::unique_ptr<HiddenLiveTvChannelsRepository> hidden;
};

TEST_F(HiddenLiveTvChannelsAccountTest, TheListPushedToTheAccountIsWhatTheNextSyncTakesBack)
{
    ::waitFor(hidden->hideChannel(QStringLiteral("Nova HD"), QStringLiteral("News"), profileId));
    ::waitFor(hidden->hideChannel(QStringLiteral("Sport 1"), QStringLiteral("Sport"), profileId));
    ::waitFor(hidden->syncToBackend(backendProfileId, profileId).task());

    const QList<HiddenLiveTvChannelEntry> server = ::waitFor(hidden->pullHiddenChannels(backendProfileId, account.accessToken));
    ASSERT_EQ(server.size(), 2);
    // Compared as a set, so the order in which the backend returns the entries does not matter.
    QSet<QString> keys;
    for (const HiddenLiveTvChannelEntry &entry : server)
        keys.insert(entry.normalizedKey);
    // A key is the group, two colons and the channel name, all in lower case: "Nova HD" in "News"
    // becomes news::nova hd.
    EXPECT_EQ(keys, (QSet<QString>{QStringLiteral("news::nova hd"), QStringLiteral("sport::sport 1")}));

    // Another installation of the account, which hides nothing yet, takes the account's list.
    execute(QStringLiteral("DELETE FROM hidden_channels"));
    // True means the local list was replaced: no keys here against two at the account. The second
    // refresh below finds equal keys and reports false.
    EXPECT_TRUE(::waitFor(hidden->refreshFromBackend(backendProfileId, account.accessToken)));
    EXPECT_EQ(::waitFor(hidden->getHiddenChannelKeys(profileId)), keys);
    EXPECT_FALSE(::waitFor(hidden->refreshFromBackend(backendProfileId, account.accessToken)));
}

TEST_F(HiddenLiveTvChannelsAccountTest, TheBackendRefusesAnotherAccountAndNothingLocalChanges)
{
    ::waitFor(hidden->hideChannel(QStringLiteral("Nova HD"), QStringLiteral("News"), profileId));
    // The stranger's token is genuine but belongs to an account without this profile; the other
    // token is no token at all. A refused request must not be taken for an empty list, which would
    // wipe the local row.
    const DevBackendAccount stranger(*s_backend);
    EXPECT_FALSE(::waitFor(hidden->refreshFromBackend(backendProfileId, stranger.accessToken)));
    EXPECT_FALSE(::waitFor(hidden->refreshFromBackend(backendProfileId, QStringLiteral("not-a-token"))));
    EXPECT_EQ(::waitFor(hidden->getHiddenChannelKeys(profileId)), QSet<QString>{QStringLiteral("news::nova hd")});
}

// The account's list is read before a channel is hidden or shown here and arrives after it; the change's
// own push lands before the list does, or fails until the refresh is over. The list holds a channel
// another device hid, so the refresh applies it; the change here stands beside it.
TEST_F(HiddenLiveTvChannelsAccountTest, AChangeMadeWhileTheAccountsListIsOnItsWayStays)
{
    // Only the store built here talks through the proxy. The fixture's own repository still
    // reaches the backend directly and can read the account whatever the proxy is doing.
    BackendFaultProxy proxy(s_backend->port());
    HttpClientOptions options;
    options.baseUrl = proxy.apiBaseUrl();
    options.headers.set(QStringLiteral("apikey"), DevBackendProcess::kApiKey);
    HttpClient proxied(std::make_shared<HttpTransport>(), options);
    // It works on the same database, session and preferences as the fixture's repository. The
    // fixture's destructor does not drain its pushes, so the test does so itself at the end.
    HiddenLiveTvChannelsRepository store({.db = *db, .backend = proxied, .session = session, .preferences = preferences});
    const QString nova = QStringLiteral("news::nova hd");
    for (const bool hiding : {true, false}) {
        for (const bool pushLands : {true, false}) {
            SCOPED_TRACE(std::string(hiding ? "hidden" : "shown") + (pushLands ? ", its push landing first" : ", its push failing"));
            // Each round starts from an empty table, and its first push overwrites what the round
            // before left at the account: Sport 1 alone, or Sport 1 and Nova HD when the latter is
            // to be shown again.
            execute(QStringLiteral("DELETE FROM hidden_channels"));
            ::waitFor(store.hideChannel(QStringLiteral("Sport 1"), QStringLiteral("Sport"), profileId));
            // Showing a channel only means something if both sides hold it as hidden beforehand.
            if (!hiding)
                ::waitFor(store.hideChannel(QStringLiteral("Nova HD"), QStringLiteral("News"), profileId));
            ::waitFor(store.syncToBackend(backendProfileId, profileId).task());
            // Sport 1 reached the account from another device: this one does not hold it yet.
            execute(QStringLiteral("DELETE FROM hidden_channels WHERE normalized_key = 'sport::sport 1'"));

            // The backend answers the request at once but the proxy keeps the answer, so the list
            // is fixed before the change below is made.
            proxy.holdAnswers("GET", "/api/hidden-channels/.*");
            QCoro::Task<bool> refresh = store.refreshFromBackend(backendProfileId, account.accessToken);
            // Without this wait the change could be made before the list is read, and the round
            // would no longer test a stale answer.
            ASSERT_TRUE(QTest::qWaitFor([&] { return proxy.heldAnswers() == 1; }));
            // Set only now, so that the round's first push still got through; the held GET is not
            // affected.
            if (!pushLands)
                proxy.fail("POST", "/api/hidden-channels/sync", 503);
            if (hiding)
                ::waitFor(store.hideChannel(QStringLiteral("Nova HD"), QStringLiteral("News"), profileId));
            else
                ::waitFor(store.showChannel(nova, profileId));
            ::waitFor(store.syncToBackend(backendProfileId, profileId).task());
            proxy.releaseAnswers();
            ::waitFor(std::move(refresh));
            // The stale list says the opposite of the change: it lacks Nova HD when that was just
            // hidden and holds it when it was just shown. Taking the list as it is would undo the
            // change.
            EXPECT_EQ(::waitFor(store.getHiddenChannelKeys(profileId)).contains(nova), hiding);
            EXPECT_TRUE(::waitFor(store.getHiddenChannelKeys(profileId)).contains(QStringLiteral("sport::sport 1")));

            // After a failed push the first refresh may do no more than send the change, so a
            // second one follows to take the account's list. Neither may bring the old state back.
            proxy.heal();
            ::waitFor(store.refreshFromBackend(backendProfileId, account.accessToken));
            ::waitFor(store.refreshFromBackend(backendProfileId, account.accessToken));
            EXPECT_EQ(::waitFor(store.getHiddenChannelKeys(profileId)).contains(nova), hiding) << "later refreshes";
            // Local state alone would not reveal a change that failed to reach the backend, so the
            // account is read as well.
            const QList<HiddenLiveTvChannelEntry> server = ::waitFor(hidden->pullHiddenChannels(backendProfileId, account.accessToken));
            EXPECT_EQ(std::any_of(server.begin(), server.end(), [&](const HiddenLiveTvChannelEntry &entry) { return entry.normalizedKey == nova; }),
                      hiding)
                << "the account";
        }
    }
    ::waitFor(store.drainPushes());
}
