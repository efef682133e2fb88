// Two installations of one account against the development backend: the guide sources, time offsets
// and reminders made on the first appear on the second after its sync, and a change made while the
// account's list is on its way stays.
#include "features/epg/data/offsets/epg_offsets_repository.h"
#include "features/epg/data/reminders/epg_reminders_repository.h"
#include "features/epg/data/sources/epg_sources_repository.h"
#include "features/epg/data/store/epg_repository.h"
#include "features/epg/services/epg_health_reporter.h"

#include "core/database/tables/channels_table.h"
#include "core/storage/in_memory_preferences_store.h"

#include "backend_fault_proxy.h"
#include "dev_backend_account.h"
#include "dev_backend_process.h"
#include "fake_http_server.h"
#include "features/epg/epg_test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace EpgTestGuides;

namespace {

// One installation: its own database file with the account's profile and a source already copied to the
// account, and the guide services over it.
struct Installation {
    // Builds the services from the bottom up: the cipher is initialised before the database
    // receives it, the rows exist before a service runs, and the offsets and health reporter come
    // before the services that point to them.
    Installation(const QString &apiBaseUrl, const QString &backendProfileId, const QString &token)
    {
        session.token = token;
        ::waitFor(cipher->initialize(secureStore));
        db = std::make_unique<AppDatabase>(AppDatabase::Options{.cipher = cipher, .documentsDirectory = folder.path()});
        HttpClientOptions options;
        options.baseUrl = apiBaseUrl;
        options.headers.set(QStringLiteral("apikey"), DevBackendProcess::kApiKey);
        backend = std::make_unique<HttpClient>(std::make_shared<HttpTransport>(), options);
        auto job = [backendProfileId](DbSession &s) {
            auto profile = ProfilesCompanion::insert(QStringLiteral("u1"), QStringLiteral("Main"));
            // Ties the local profile to the account's; the row ids are local to this database.
            profile.backendId = std::optional<QString>(backendProfileId);
            const qint64 profileId = s.insert(profile);
            auto playlist = PlaylistsCompanion::insert(profileId, QStringLiteral("Home"), QStringLiteral("http://provider.test/list.m3u"),
                                                       QStringLiteral("M3U"));
            // The same id in every installation, so keys built from it name the same playlist on
            // both sides, whatever the local row ids are.
            playlist.backendId = std::optional<QString>(QStringLiteral("pl-shared"));
            const qint64 playlistId = s.insert(playlist);
            auto channel = ChannelsCompanion::insert(profileId, playlistId, QStringLiteral("TF1"), QStringLiteral("http://p.test/live/101.ts"));
            // Equals the channel id used in the test guide, so the programmes loaded from it
            // belong to this channel.
            channel.tvgId = std::optional<QString>(QStringLiteral("tf1.fr"));
            return std::tuple{profileId, playlistId, s.insert(channel)};
        };
        std::tie(profileId, playlistId, channelId) = ::waitFor(db->write(std::move(job)));
        offsets = std::make_unique<EpgOffsetsRepository>(EpgOffsetsRepository::Dependencies{*db, *backend, session, clock});
        guide = std::make_unique<EpgRepository>(EpgRepository::Dependencies{.db = *db, .client = guideClient, .offsets = offsets.get(), .clock = clock});
        health = std::make_unique<EpgHealthReporter>(*backend, *db, session);
        reminders = std::make_unique<EpgRemindersRepository>(EpgRemindersRepository::Dependencies{*db, *backend, session, &preferences, clock});
        sources = std::make_unique<EpgSourcesRepository>(EpgSourcesRepository::Dependencies{
            .db = *db, .session = session, .backend = *backend, .guide = *guide, .health = *health, .preferences = preferences, .clock = clock});
    }
    // Background work uses the client and the database, so it is drained before anything is taken
    // down. The sources go before the database closes; the other services are destroyed after this
    // body, still ahead of the client and database they refer to.
    ~Installation()
    {
        ::waitFor(sources->drainBackgroundWork());
        ::waitFor(offsets->drainBackgroundWork());
        ::waitFor(reminders->drainBackgroundWork());
        sources.reset();
        ::waitFor(db->close());
    }

    // One line per source as name|url|1, with 0 at the end when it is disabled.
    QStringList sourceLines()
    {
        QStringList lines;
        for (const EpgSource &source : ::waitFor(sources->getSources(profileId)))
            lines << source.name + u'|' + source.url + u'|' + (source.enabled ? u'1' : u'0');
        return lines;
    }

    qint64 programmeCount()
    {
        auto job = [](DbSession &s) { return s.scalar(QStringLiteral("SELECT COUNT(*) FROM programs")).integer(); };
        return ::waitFor(db->read(std::move(job)));
    }

    // Declared first and so destroyed last: the directory is deleted when the database that keeps
    // its file there is already gone.
    QTemporaryDir folder;
    InMemorySecureStore secureStore;
    std::shared_ptr<PlaylistCredentialCipher> cipher = std::make_shared<PlaylistCredentialCipher>();
    std::unique_ptr<AppDatabase> db;
    std::unique_ptr<HttpClient> backend;
    HttpClient guideClient;
    InMemoryPreferencesStore preferences;
    // Each installation has its own clock, so advancing one leaves the other's time stamps as they
    // were.
    FakeClock clock;
    FixedSession session;
    // The guide holds a pointer to the offsets, and the sources hold references to the guide and
    // health reporter. Keep this order, since members are destroyed from the last to the first.
    std::unique_ptr<EpgOffsetsRepository> offsets;
    std::unique_ptr<EpgRepository> guide;
    std::unique_ptr<EpgHealthReporter> health;
    std::unique_ptr<EpgRemindersRepository> reminders;
    std::unique_ptr<EpgSourcesRepository> sources;
    qint64 profileId = 0;
    qint64 playlistId = 0;
    qint64 channelId = 0;
};

class GuideAccountDevicesTest : public ::testing::Test {
protected:
    // The backend process is started once for the suite and shared by its tests; they keep apart
    // by using accounts of their own.
    static void SetUpTestSuite() { s_backend = new DevBackendProcess(); }
    static void TearDownTestSuite()
    {
        delete s_backend;
        s_backend = nullptr;
    }

    // Creates the profile the installations share and serves a guide with six half-hour programmes
    // from 11:00, the six that are counted after a sync.
    GuideAccountDevicesTest()
    {
        backendProfileId = account.call("POST", QStringLiteral("/profiles"), {{QStringLiteral("name"), QStringLiteral("Main")}})
                               .toObject()
                               .value(QStringLiteral("id"))
                               .toString();
        provider.respond("GET", "/guide.xml", 200, guide({{"tf1.fr", "TF1"}}, halfHours("tf1.fr", QDateTime(QDate(2026, 1, 15), QTime(11, 0)), 6)),
                         "application/xml");
    }

    // Each call makes a fresh installation on the same account and profile. It is handed out by
    // pointer because its services refer to its members, which therefore must not move.
    std::unique_ptr<Installation> install()
    {
        return std::make_unique<Installation>(s_backend->apiBaseUrl(), backendProfileId, accessToken);
    }

    static inline DevBackendProcess *s_backend = nullptr;
    DevBackendAccount account{*s_backend};
    // Refers into the account, which has to be declared before it. The account in turn needs the
    // running backend, which the suite's set-up provides before a fixture is built.
    const QString &accessToken = account.accessToken;
    FakeHttpServer provider;
    QString backendProfileId;
};

} // namespace

TEST_F(GuideAccountDevicesTest, SourcesOffsetsAndRemindersMadeOnOneInstallationAppearOnTheSecondAfterItsSync)
{
    const auto desk = install();
    const QString guideUrl = provider.url(QStringLiteral("/guide.xml")).toString();
    const EpgSource added = ::waitFor(desk->sources->saveSource({.profileId = desk->profileId, .name = QStringLiteral("Sport guide"), .url = guideUrl}));
    ::waitFor(desk->offsets->setOffsetMinutes(60, desk->profileId, desk->playlistId, QStringLiteral("SOURCE")));
    ::waitFor(desk->offsets->setOffsetMinutes(-15, desk->profileId, desk->channelId, QStringLiteral("CHANNEL")));
    EpgRemindersRepository::ReminderRequest reminder;
    reminder.action = QStringLiteral("watch");
    reminder.channelId = desk->channelId;
    reminder.profileId = desk->profileId;
    reminder.programStart = desk->clock.now().addSecs(3600);
    reminder.remindBeforeMinutes = 10;
    reminder.title = QStringLiteral("Le journal");
    ::waitFor(desk->reminders->upsertReminder(reminder));
    ::waitFor(desk->sources->drainBackgroundWork());
    ::waitFor(desk->offsets->drainBackgroundWork());
    // Makes sure both offsets have reached the account before the second installation reads it;
    // otherwise a lost upload would look like a failed sync further down.
    ASSERT_EQ(account.call("GET", QStringLiteral("/epg-offsets/") + backendProfileId).toArray().size(), 2);

    const auto sofa = install();
    // The result tells whether the sync changed anything here, so it is true for an installation
    // that starts empty.
    EXPECT_TRUE(::waitFor(sofa->sources->syncEpgSources(backendProfileId, accessToken)));
    EXPECT_EQ(sofa->sourceLines(), QStringList{QStringLiteral("Sport guide|") + guideUrl + QStringLiteral("|1")});
    EXPECT_EQ(sofa->programmeCount(), 6) << "the pulled source is loaded";
    EXPECT_TRUE(::waitFor(sofa->offsets->syncEpgOffsets(backendProfileId, accessToken)));
    EXPECT_EQ(::waitFor(sofa->offsets->getOffsetMinutes(sofa->profileId, sofa->playlistId, QStringLiteral("SOURCE"))), 60);
    // Both offsets have arrived, and the channel's -15 wins over the 60 of its source.
    EXPECT_EQ(::waitFor(sofa->offsets->getEffectiveOffsetForChannel(sofa->channelId, sofa->profileId)), -15);
    EXPECT_TRUE(::waitFor(sofa->reminders->syncEpgReminders(backendProfileId, accessToken)));
    // The lookup uses this installation's own ids with the start set on the other one, so the
    // channel must have been matched by its shared key.
    const std::optional<EpgReminder> restored =
        ::waitFor(sofa->reminders->getReminderForProgram(sofa->channelId, sofa->profileId, reminder.programStart));
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->title, "Le journal");
    // Ten minutes before the start, as requested: 600 seconds.
    EXPECT_EQ(restored->remindAt, reminder.programStart.addSecs(-600));

    ::waitFor(sofa->sources->setSourceEnabled(::waitFor(sofa->sources->getSources(sofa->profileId)).at(0).id, false));
    ::waitFor(sofa->sources->drainBackgroundWork());
    EXPECT_TRUE(::waitFor(desk->sources->syncEpgSources(backendProfileId, accessToken)));
    EXPECT_EQ(desk->sourceLines(), QStringList{QStringLiteral("Sport guide|") + guideUrl + QStringLiteral("|0")})
        << "the second installation's change comes back by the cursor";
    EXPECT_FALSE(::waitFor(desk->sources->syncEpgSources(backendProfileId, accessToken))) << "nothing changed since";

    ::waitFor(desk->sources->deleteSource(added.id, false));
    ::waitFor(desk->sources->drainBackgroundWork());
    // The source is already stored here, so the sync has to remove it and not merely leave it out
    // of what it adds.
    EXPECT_TRUE(::waitFor(sofa->sources->syncEpgSources(backendProfileId, accessToken)));
    EXPECT_TRUE(sofa->sourceLines().isEmpty()) << "a deletion reaches the other installation";
}

// Each guide store's list is read by the backend before a change here and reaches the installation
// after it; the change's own request lands before the list does, or fails until the merge is over. The
// list holds what another installation changed, so the merge applies it. A source deleted meanwhile does
// not come back, and an offset or a reminder set meanwhile keeps its value.
TEST_F(GuideAccountDevicesTest, AChangeMadeWhileTheAccountsListIsOnItsWayStays)
{
    const QString guideUrl = provider.url(QStringLiteral("/guide.xml")).toString();
    for (const bool requestLands : {true, false}) {
        SCOPED_TRACE(requestLands ? "its request landing first" : "its request failing");
        // The first installation talks to the backend through the proxy, where answers can be held
        // and requests made to fail. The second connects directly and is not affected by either.
        BackendFaultProxy proxy(s_backend->port());
        // Each round has an account and profile of its own, so the second does not find what the
        // first left behind.
        const DevBackendAccount owner(*s_backend);
        const QString profile = owner.addProfile(QStringLiteral("Main"));
        Installation desk(proxy.apiBaseUrl(), profile, owner.accessToken);
        const EpgSource added = ::waitFor(desk.sources->saveSource({.profileId = desk.profileId, .name = QStringLiteral("Sport guide"), .url = guideUrl}));
        ::waitFor(desk.offsets->setOffsetMinutes(60, desk.profileId, desk.playlistId, QStringLiteral("SOURCE")));
        EpgRemindersRepository::ReminderRequest reminder;
        reminder.action = QStringLiteral("watch");
        reminder.channelId = desk.channelId;
        reminder.profileId = desk.profileId;
        reminder.programStart = desk.clock.now().addSecs(3600);
        reminder.remindBeforeMinutes = 10;
        reminder.title = QStringLiteral("Le journal");
        ::waitFor(desk.reminders->upsertReminder(reminder));
        ::waitFor(desk.sources->drainBackgroundWork());
        ::waitFor(desk.offsets->drainBackgroundWork());
        // Forces the order under test. The merge's request reaches the backend and its answer is
        // held, the local change is written with the list already fixed, and then the answer is
        // released and merged. The caller supplies the sync, the change, and the method and path
        // of the change's own request.
        const auto held = [&](const std::string &method, const std::string &path, auto merge, auto write, const std::string &writeMethod,
                              const std::string &writePath) {
            // One answer is held, the merge's. For offsets and reminders the change posts to the
            // same path, and its request has to get through or draining inside write() could not
            // end.
            proxy.holdAnswers(method, path, 1);
            // A QCoro task starts running at the call, so the request is on its way before the
            // task is awaited at the end.
            QCoro::Task<bool> merging = merge();
            // Once the answer is held, the backend has already read its list, so the change that
            // follows cannot be in it.
            ASSERT_TRUE(QTest::qWaitFor([&] { return proxy.heldAnswers() == 1; }));
            // Set after the merge's request has been answered; set earlier it would refuse that
            // request too wherever both use the same path.
            if (!requestLands)
                proxy.fail(writeMethod, writePath, 503);
            write();
            proxy.releaseAnswers();
            ::waitFor(std::move(merging));
        };

        // The source is deleted while a list that may still contain it is held back, so merging
        // that list must not add it again.
        held("GET", "/api/epg-sources/.*/sync", [&] { return desk.sources->syncEpgSources(profile, owner.accessToken); },
             [&] {
                 ::waitFor(desk.sources->deleteSource(added.id, false));
                 ::waitFor(desk.sources->drainBackgroundWork());
             },
             "DELETE", "/api/epg-sources/.*");
        EXPECT_TRUE(desk.sourceLines().isEmpty()) << "the deleted source";

        // The second installation first pulls the 60 and then adds -15 for the channel. The list
        // held below thus contains something the first has not seen, which shows that the merge is
        // applied and not simply thrown away.
        Installation sofa(s_backend->apiBaseUrl(), profile, owner.accessToken);
        ::waitFor(sofa.offsets->syncEpgOffsets(profile, owner.accessToken));
        ::waitFor(sofa.offsets->setOffsetMinutes(-15, sofa.profileId, sofa.channelId, QStringLiteral("CHANNEL")));
        ::waitFor(sofa.offsets->drainBackgroundWork());
        // Moves the first installation's clock on, so the 120 set below carries a later stamp than
        // the 60 it replaces.
        desk.clock.advance(std::chrono::minutes(1));
        held("POST", "/api/epg-offsets/sync", [&] { return desk.offsets->syncEpgOffsets(profile, owner.accessToken); },
             [&] {
                 ::waitFor(desk.offsets->setOffsetMinutes(120, desk.profileId, desk.playlistId, QStringLiteral("SOURCE")));
                 ::waitFor(desk.offsets->drainBackgroundWork());
             },
             "POST", "/api/epg-offsets/sync");
        // Both halves of the merge are checked: the value set meanwhile stays at 120 instead of
        // going back to 60, and the other installation's -15 is taken over.
        EXPECT_EQ(::waitFor(desk.offsets->getOffsetMinutes(desk.profileId, desk.playlistId, QStringLiteral("SOURCE"))), 120);
        EXPECT_EQ(::waitFor(desk.offsets->getOffsetMinutes(desk.profileId, desk.channelId, QStringLiteral("CHANNEL"))), -15)
            << "the other installation's offset";

        ::waitFor(sofa.reminders->syncEpgReminders(profile, owner.accessToken));
        // A copy for the second installation with its own local ids. The start lies two hours
        // later, since the same channel and start would name the existing reminder.
        EpgRemindersRepository::ReminderRequest sport = reminder;
        sport.profileId = sofa.profileId;
        sport.channelId = sofa.channelId;
        sport.programStart = reminder.programStart.addSecs(7200);
        sport.title = QStringLiteral("Le sport");
        ::waitFor(sofa.reminders->upsertReminder(sport));
        ::waitFor(sofa.reminders->drainBackgroundWork());
        // As with the offsets, the cancellation has to be stamped later than the reminder it
        // changes.
        desk.clock.advance(std::chrono::minutes(1));
        held("POST", "/api/epg-reminders/sync", [&] { return desk.reminders->syncEpgReminders(profile, owner.accessToken); },
             [&] {
                 ::waitFor(desk.reminders->cancelReminderForProgram(desk.channelId, desk.profileId, reminder.programStart));
                 ::waitFor(desk.reminders->drainBackgroundWork());
             },
             "POST", "/api/epg-reminders/sync");
        // value() throws when there is no such reminder, so a cancelled one must remain as a row
        // with its status and not be deleted.
        const auto status = [&] {
            return ::waitFor(desk.reminders->getReminderForProgram(desk.channelId, desk.profileId, reminder.programStart)).value().status;
        };
        EXPECT_EQ(status(), EpgRemindersRepository::kCancelled);
        EXPECT_TRUE(::waitFor(desk.reminders->getReminderForProgram(desk.channelId, desk.profileId, sport.programStart)))
            << "the other installation's reminder";

        // Lets requests through again. In the failing round the account has not yet received the
        // changes, so the syncs that follow meet a list that differs from the local one.
        proxy.heal();
        // The first round may still carry changes up while it merges; the second shows that the
        // values hold when the account's list comes back once more.
        for (int round = 0; round < 2; ++round) {
            ::waitFor(desk.sources->syncEpgSources(profile, owner.accessToken));
            ::waitFor(desk.offsets->syncEpgOffsets(profile, owner.accessToken));
            ::waitFor(desk.reminders->syncEpgReminders(profile, owner.accessToken));
            ::waitFor(desk.sources->drainBackgroundWork());
        }
        EXPECT_TRUE(desk.sourceLines().isEmpty()) << "later syncs";
        EXPECT_EQ(::waitFor(desk.offsets->getOffsetMinutes(desk.profileId, desk.playlistId, QStringLiteral("SOURCE"))), 120);
        EXPECT_EQ(status(), EpgRemindersRepository::kCancelled);
    }
}
