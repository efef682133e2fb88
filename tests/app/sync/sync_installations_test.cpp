// Two installations of one account against the development backend: what one of them stores reaches
// the other through the sync manager's runs, one run at a time, and a failing or malformed backend
// never costs local data; a portal that could not be read is not left in the account.
#include "app/sync/sync_installations_fixture.h"
#include "unreachable_portal.h"

#include "app/sync/server_playlist_sync.h"
#include "core/services/diagnostics_service.h"

namespace {

// Looks for a fragment anywhere in a message, so a caller can leave out the part that varies, such
// as the error detail at the end. The first hit ends the scan, and an empty log gives false. A hit
// proves that the message was logged at some point, not when or how often.
bool logged(const QString &text)
{
    for (const LogEntry &entry : diagnostics().entries()) {
        if (entry.message.contains(text))
            return true;
    }
    return false;
}

} // namespace

TEST_F(SyncInstallationsTest, ASourceAddedOnOneInstallationIsImportedOnTheOtherAndADeletionFollows)
{
    auto first = install();
    const qint64 firstProfile = first->enterProfile(QStringLiteral("Main"));
    ::waitFor(first->sync->syncOnLogin());
    const Playlist demo = first->addM3u(firstProfile, QStringLiteral("Demo"), demoPlaylistUrl());
    ::waitFor(first->sync->syncAll());
    // The two installations are compared by this server id. Each one is asked with its own local
    // id, demo.id here and imported->id on the second, and both lookups must lead to the same
    // server entry. The assertion that follows keeps the rest from comparing two absent ids, which
    // would be equal.
    const std::optional<QString> serverId = first->backendIdOfSource(demo.id);
    ASSERT_TRUE(serverId);

    auto second = install();
    ::waitFor(second->sync->syncOnLogin());
    // syncOnProfileSwitch takes the local profile id that enterProfile returns, so the order is
    // login run, profile, switch run. The source is looked for after the switch run, because that
    // run works for the profile just entered.
    const qint64 secondProfile = second->enterProfile(QStringLiteral("Main"));
    ::waitFor(second->sync->syncOnProfileSwitch(secondProfile));
    const std::optional<Playlist> imported = second->sourceNamed(secondProfile, QStringLiteral("Demo"));
    ASSERT_TRUE(imported);
    EXPECT_EQ(second->backendIdOfSource(imported->id), serverId);
    EXPECT_GT(second->channelCount(secondProfile), 0);
    EXPECT_EQ(second->sync->state().status, SyncStatus::success);

    // A source added while signed out is unknown to the server: the next run pushes it and keeps it.
    second->account.token.reset();
    // The query suffix gives this source another URL than Demo, so the two differ in URL as well
    // as in name and cannot be taken for one source.
    const Playlist offline = second->addM3u(secondProfile, QStringLiteral("Added offline"), demoPlaylistUrl() + QStringLiteral("?copy=2"));
    second->account.token = accessToken;
    // Checked after the token is back but before the run. With no link here, the id found after
    // syncAll must come from that run and not from addM3u.
    EXPECT_FALSE(second->backendIdOfSource(offline.id));
    ::waitFor(second->sync->syncAll());
    ASSERT_TRUE(second->sourceNamed(secondProfile, QStringLiteral("Added offline")));
    EXPECT_TRUE(second->backendIdOfSource(offline.id));
    ::waitFor(first->sync->syncAll());
    EXPECT_TRUE(first->sourceNamed(firstProfile, QStringLiteral("Added offline")));

    ::waitFor(first->playlists->deletePlaylist(demo.id));
    ::waitFor(second->sync->syncAll());
    EXPECT_FALSE(second->sourceNamed(secondProfile, QStringLiteral("Demo")));
    // The counterpart of the check on Demo: the deletion has to take away one source and leave the
    // other. A run that emptied the profile would pass the first check and fail here.
    EXPECT_TRUE(second->sourceNamed(secondProfile, QStringLiteral("Added offline")));
}

TEST_F(SyncInstallationsTest, CategoryOrdersAndHiddenCategoriesTravelWhileCustomNamesStayOnTheirDevice)
{
    auto first = install();
    const qint64 firstProfile = first->enterProfile(QStringLiteral("Main"));
    ::waitFor(first->sync->syncOnLogin());
    // The backend's id of the profile is kept beside the local one because syncToBackend takes
    // both: the first says where the list goes, the second whose local list is meant.
    const std::optional<QString> backendProfile = ::waitFor(first->profiles->getProfile(firstProfile))->backendId;
    ASSERT_TRUE(backendProfile);
    const QList<QPair<QString, qint64>> order{{QStringLiteral("Sport"), 0}, {QStringLiteral("News"), 1}, {QStringLiteral("Kids"), 2}};
    ::waitFor(first->categoryOrders->saveCategoryOrders(QStringLiteral("CHANNEL"), order, firstProfile));
    ::waitFor(first->categoryOrders->setCustomName(QStringLiteral("Sport"), QStringLiteral("CHANNEL"), QStringLiteral("Le sport"), firstProfile));
    ::waitFor(first->hiddenCategories->hideCategory(QStringLiteral("News"), HiddenCategoriesRepository::kLiveTv, firstProfile));
    ::waitFor(first->hiddenCategories->syncToBackend(*backendProfile, QStringLiteral("live_tv"), firstProfile).task());
    ::waitFor(first->categoryOrders->drainPushes());

    auto second = install();
    ::waitFor(second->sync->syncOnLogin());
    const qint64 secondProfile = second->enterProfile(QStringLiteral("Main"));
    ::waitFor(second->sync->syncOnProfileSwitch(secondProfile));
    EXPECT_EQ(::waitFor(second->hiddenCategories->getHiddenCategories(HiddenCategoriesRepository::kLiveTv, secondProfile)),
              QSet<QString>{QStringLiteral("News")});
    const CategoryOrderMap orders = ::waitFor(second->categoryOrders->getCategoryOrders(QStringLiteral("CHANNEL"), secondProfile));
    // The input is the exact reverse of the expected result. With Sport at 0, News at 1 and Kids
    // at 2, the list Kids, News, Sport must come out as Sport, News, Kids, so an order that never
    // arrived and left the list as it was would be noticed.
    EXPECT_EQ(CategoryOrdersRepository::applyCustomOrder({QStringLiteral("Kids"), QStringLiteral("News"), QStringLiteral("Sport")}, orders),
              (QStringList{QStringLiteral("Sport"), QStringLiteral("News"), QStringLiteral("Kids")}));
    // The custom name was set on the first installation before its pushes were drained, so it had
    // its chance to travel with the order. An empty map here shows that the positions came over
    // without it.
    EXPECT_TRUE(::waitFor(second->categoryOrders->getCustomNames(QStringLiteral("CHANNEL"), secondProfile)).isEmpty());

    // A later change on the second comes back to the first; the first keeps its own custom name.
    second->clock.advance(std::chrono::minutes(5));
    ::waitFor(second->categoryOrders->saveCategoryOrders(QStringLiteral("CHANNEL"), {{QStringLiteral("Kids"), 0}, {QStringLiteral("Sport"), 1},
                                                                                     {QStringLiteral("News"), 2}}, secondProfile));
    ::waitFor(second->hiddenCategories->showCategory(QStringLiteral("News"), HiddenCategoriesRepository::kLiveTv, secondProfile));
    ::waitFor(second->hiddenCategories->syncToBackend(*backendProfile, QStringLiteral("live_tv"), secondProfile).task());
    ::waitFor(second->categoryOrders->drainPushes());
    ::waitFor(first->sync->syncAll());
    EXPECT_TRUE(::waitFor(first->hiddenCategories->getHiddenCategories(HiddenCategoriesRepository::kLiveTv, firstProfile)).isEmpty());
    // The positions are now Kids 0, Sport 1 and News 2. The input News, Sport, Kids is again the
    // reverse of the result, and the order saved first would give Sport, News, Kids, so neither an
    // untouched list nor a stale order can pass.
    EXPECT_EQ(CategoryOrdersRepository::applyCustomOrder({QStringLiteral("News"), QStringLiteral("Sport"), QStringLiteral("Kids")},
                                                         ::waitFor(first->categoryOrders->getCategoryOrders(QStringLiteral("CHANNEL"), firstProfile))),
              (QStringList{QStringLiteral("Kids"), QStringLiteral("Sport"), QStringLiteral("News")}));
    // The run has just brought new positions for Sport to this installation. Its custom name must
    // outlive that, so taking over an order from the backend may not replace what else is stored
    // for the category.
    EXPECT_EQ(::waitFor(first->categoryOrders->getCustomNames(QStringLiteral("CHANNEL"), firstProfile)).value(QStringLiteral("Sport")),
              QStringLiteral("Le sport"));
}

TEST_F(SyncInstallationsTest, ACategoryShownAgainOnAnotherInstallationBringsItsChannelsBackOnThisOne)
{
    auto first = install();
    const qint64 firstProfile = first->enterProfile(QStringLiteral("Main"));
    ::waitFor(first->sync->syncOnLogin());
    const std::optional<QString> backendProfile = ::waitFor(first->profiles->getProfile(firstProfile))->backendId;
    ASSERT_TRUE(backendProfile);
    first->addM3u(firstProfile, QStringLiteral("Demo"), demoPlaylistUrl());
    // The count before anything is hidden is the yardstick for the last line. It must be above
    // zero, or there would be no channels to hide and bring back.
    const qint64 channels = first->channelCount(firstProfile);
    ASSERT_GT(channels, 0);
    ::waitFor(first->hiddenCategories->hideCategory(QStringLiteral("Demo TV"), HiddenCategoriesRepository::kLiveTv, firstProfile));
    ::waitFor(first->hiddenCategories->syncToBackend(*backendProfile, QStringLiteral("live_tv"), firstProfile).task());
    // Proves that hiding really lowered the count. Without this the final equality would also hold
    // if hiding had no effect on the channels at all.
    ASSERT_LT(first->channelCount(firstProfile), channels);

    auto second = install();
    ::waitFor(second->sync->syncOnLogin());
    const qint64 secondProfile = second->enterProfile(QStringLiteral("Main"));
    ::waitFor(second->sync->syncOnProfileSwitch(secondProfile));
    ::waitFor(second->hiddenCategories->showCategory(QStringLiteral("Demo TV"), HiddenCategoriesRepository::kLiveTv, secondProfile));
    ::waitFor(second->hiddenCategories->syncToBackend(*backendProfile, QStringLiteral("live_tv"), secondProfile).task());

    ::waitFor(first->sync->syncAll());
    ::waitFor(first->playlists->drainBackgroundWork());
    EXPECT_TRUE(::waitFor(first->hiddenCategories->getHiddenCategories(HiddenCategoriesRepository::kLiveTv, firstProfile)).isEmpty());
    // Read after drainBackgroundWork, because work that the run leaves to the playlists repository
    // may still be going on when syncAll returns. The empty hidden set alone would not be enough:
    // the channels themselves must count again, in the same number as before.
    EXPECT_EQ(first->channelCount(firstProfile), channels);
}

TEST_F(SyncInstallationsTest, AnXtreamPortalThatCannotBeReadIsNotLeftInTheAccount)
{
    const std::unique_ptr<Installation> installation = install();
    const qint64 profileId = installation->enterProfile(QStringLiteral("Salon"));
    // The profile is linked to the account before the source is added. Otherwise an empty list on
    // the server could simply mean that there was no account profile to put the source in.
    ASSERT_TRUE(::waitFor(installation->profiles->ensureBackendId(profileId)));
    PlaylistRepository::XtreamAdd xtream;
    xtream.name = QStringLiteral("Gone");
    xtream.url = refusingAddress();
    xtream.username = QStringLiteral("user");
    xtream.password = QStringLiteral("secret");
    xtream.profileId = profileId;
    xtream.bootstrapMode = XtreamBootstrapMode::none;
    xtream.waitForBackendQueue = true;
    xtream.clientMutationId = QStringLiteral("abcdefghijkl");

    // waitFor passes on the exception of the awaited task, so the caller of addXtreamPlaylist
    // learns of the failure. The type is left open; what counts is the state left behind, on the
    // server and locally.
    EXPECT_ANY_THROW(::waitFor(installation->playlists->addXtreamPlaylist(xtream)));

    // The optional keeps two cases apart: no value means that the list could not be fetched, an
    // empty set that the account holds no source. Only the second proves the point, hence the
    // assertion before isEmpty.
    const std::optional<QSet<QString>> inAccount = ::waitFor(installation->sync->fetchServerPlaylistIds(profileId));
    ASSERT_TRUE(inAccount);
    EXPECT_TRUE(inAccount->isEmpty());
    EXPECT_TRUE(installation->sources(profileId).isEmpty());
    // The next start's sync brings nothing back, so no check of it, and no dialog, can follow.
    ::waitFor(installation->sync->syncOnLogin());
    EXPECT_TRUE(installation->sources(profileId).isEmpty());
}

TEST_F(SyncInstallationsTest, ConcurrentRequestsShareOneRun)
{
    auto first = install();
    first->enterProfile(QStringLiteral("Main"));
    ::waitFor(first->sync->syncOnLogin());
    // The login run above has already made these requests, so the counts are taken as a baseline
    // and compared with plus one at the end, not with a fixed number.
    const int profileSyncs = proxy.count("GET", "/api/profiles/sync");
    const int sourceSyncs = proxy.count("GET", "/api/playlists/sync");

    // A QCoro task starts at the call and runs to its first suspension, without waiting for an
    // await. That is why isRunning is already true on the next line and why the three later
    // requests meet a run in progress.
    QCoro::Task<bool> startup = first->sync->syncOnLoginForStartup();
    EXPECT_TRUE(first->sync->isRunning());
    QCoro::Task<bool> joined = first->sync->syncOnLoginForStartup();
    QCoro::Task<bool> whole = first->sync->syncOnLogin();
    QCoro::Task<> periodic = first->sync->syncAll();
    const bool startupChanged = ::waitFor(std::move(startup));
    // A caller that joins gets the outcome of the shared run, so its result has to equal the first
    // caller's, whichever value that is.
    EXPECT_EQ(::waitFor(std::move(joined)), startupChanged);
    ::waitFor(std::move(whole));
    ::waitFor(std::move(periodic));
    EXPECT_FALSE(first->sync->isRunning());
    // Four requests were made and one was added to each count. Had the later ones queued up for
    // runs of their own, the difference would be larger.
    EXPECT_EQ(proxy.count("GET", "/api/profiles/sync"), profileSyncs + 1);
    EXPECT_EQ(proxy.count("GET", "/api/playlists/sync"), sourceSyncs + 1);
}

TEST_F(SyncInstallationsTest, ABackendFailingHalfwayLeavesLocalDataAndTheNextRunCompletes)
{
    auto first = install();
    const qint64 firstProfile = first->enterProfile(QStringLiteral("Main"));
    ::waitFor(first->sync->syncOnLogin());
    const QString backendProfile = *::waitFor(first->profiles->getProfile(firstProfile))->backendId;
    first->addM3u(firstProfile, QStringLiteral("Demo"), demoPlaylistUrl());
    ::waitFor(first->sync->syncAll());

    auto second = install();
    ::waitFor(second->sync->syncOnLogin());
    const qint64 secondProfile = second->enterProfile(QStringLiteral("Main"));
    ::waitFor(second->sync->syncOnProfileSwitch(secondProfile));
    ASSERT_EQ(second->sources(secondProfile).size(), 1);
    // The cursor is kept as an optional, so the later comparison holds for an absent value as well
    // as for a stored one.
    const std::optional<QString> cursor = second->preferences.getString(ServerPlaylistSync::cursorKey(backendProfile));

    first->addM3u(firstProfile, QStringLiteral("Second source"), demoPlaylistUrl() + QStringLiteral("?copy=2"));
    ::waitFor(first->sync->syncAll());
    ::waitFor(first->hiddenCategories->hideCategory(QStringLiteral("Kids"), HiddenCategoriesRepository::kLiveTv, firstProfile));
    ::waitFor(first->hiddenCategories->syncToBackend(backendProfile, QStringLiteral("live_tv"), firstProfile).task());

    // The failures are set after the first installation has pushed its source and its hidden
    // category. The changes are therefore waiting on the backend while the second installation's
    // run fails, and the run after heal has something to fetch.
    proxy.fail("GET", "/api/hidden-categories/.*", 503);
    proxy.fail("GET", "/api/playlists/sync", 503);
    ::waitFor(second->sync->syncAll());
    EXPECT_EQ(second->sync->state().status, SyncStatus::error);
    EXPECT_EQ(second->sources(secondProfile).size(), 1);
    EXPECT_TRUE(::waitFor(second->hiddenCategories->getHiddenCategories(HiddenCategoriesRepository::kLiveTv, secondProfile)).isEmpty());
    // The cursor may not move on in a run that could not read the list. If it did, the next run
    // could ask for changes from a later point and miss "Second source".
    EXPECT_EQ(second->preferences.getString(ServerPlaylistSync::cursorKey(backendProfile)), cursor);

    proxy.heal();
    ::waitFor(second->sync->syncAll());
    EXPECT_EQ(second->sync->state().status, SyncStatus::success);
    EXPECT_TRUE(second->sourceNamed(secondProfile, QStringLiteral("Second source")));
    EXPECT_EQ(::waitFor(second->hiddenCategories->getHiddenCategories(HiddenCategoriesRepository::kLiveTv, secondProfile)),
              QSet<QString>{QStringLiteral("Kids")});
}

TEST_F(SyncInstallationsTest, AnswersWithUnknownOrMissingOptionalFieldsAreTakenAndMalformedOnesChangeNothing)
{
    auto device = install();
    const qint64 profile = device->enterProfile(QStringLiteral("Main"));
    ::waitFor(device->sync->syncOnLogin());
    const QString backendProfile = *::waitFor(device->profiles->getProfile(profile))->backendId;

    // An entry with a field this version does not know and without "epgUrl" and "userAgent".
    const QJsonObject entry{{QStringLiteral("id"), QStringLiteral("server-made")},
                            {QStringLiteral("name"), QStringLiteral("From a newer server")},
                            {QStringLiteral("type"), QStringLiteral("M3U")},
                            {QStringLiteral("url"), demoPlaylistUrl()},
                            {QStringLiteral("ageRating"), QJsonObject{{QStringLiteral("min"), 12}}}};
    // The unknown parts sit at two levels: schemaVersion beside the list and ageRating, itself an
    // object, inside the entry. Neither may cost the import of the entry.
    const QJsonObject answer{{QStringLiteral("playlists"), QJsonArray{entry}}, {QStringLiteral("serverCursor"), QStringLiteral("c-1")},
                             {QStringLiteral("schemaVersion"), 7}};
    // With status 200 and a body, fail replaces the answer instead of breaking the request, so the
    // run reads this JSON as a normal reply from the backend.
    proxy.fail("GET", "/api/playlists/sync", 200, QJsonDocument(answer).toJson().toStdString());
    ::waitFor(device->sync->syncAll());
    proxy.heal();
    const std::optional<Playlist> imported = device->sourceNamed(profile, QStringLiteral("From a newer server"));
    ASSERT_TRUE(imported);
    EXPECT_EQ(device->backendIdOfSource(imported->id), QStringLiteral("server-made"));

    ::waitFor(device->categoryOrders->saveCategoryOrders(QStringLiteral("MOVIE"), {{QStringLiteral("Drama"), 0}}, profile));
    ::waitFor(device->hiddenCategories->hideCategory(QStringLiteral("Horror"), HiddenCategoriesRepository::kMovies, profile));
    ::waitFor(device->categoryOrders->drainPushes());
    // Three ways of being malformed: a field with the wrong type, valid JSON that is a string
    // where a list is due, and text cut off in the middle. They are set after drainPushes, so the
    // pushes of the two local changes are done before them.
    proxy.fail("POST", "/api/category-orders/sync", 200, "{\"orders\":\"not a list\"}");
    proxy.fail("GET", "/api/hidden-categories/.*", 200, "\"not a list\"");
    proxy.fail("GET", "/api/playlists/sync", 200, "[{\"id\":");
    ::waitFor(device->sync->syncAll());
    EXPECT_EQ(device->sync->state().status, SyncStatus::error);
    // Both messages are expected: the failed refresh of the hidden categories does not keep the
    // run from trying the sources, whose failure then gives the error status.
    EXPECT_TRUE(logged(QStringLiteral("[HiddenCategories] refreshFromBackend failed")));
    EXPECT_TRUE(logged(QStringLiteral("[ERROR] [SyncManager] Error syncing playlists")));
    // The default of -1 is needed because the stored position is 0. A plain value() would also
    // give 0 for a missing key, and a lost order would look like a kept one.
    EXPECT_EQ(::waitFor(device->categoryOrders->getCategoryOrders(QStringLiteral("MOVIE"), profile)).value(QStringLiteral("Drama"), -1), 0);
    EXPECT_EQ(::waitFor(device->hiddenCategories->getHiddenCategories(HiddenCategoriesRepository::kMovies, profile)),
              QSet<QString>{QStringLiteral("Horror")});
    EXPECT_TRUE(device->sourceNamed(profile, QStringLiteral("From a newer server")));
    // The run stopped at the sources step; the orders step on its own meets the malformed answer too.
    EXPECT_FALSE(::waitFor(device->categoryOrders->syncCategoryOrders(backendProfile, accessToken)));
    EXPECT_TRUE(logged(QStringLiteral("[CategoryOrders] Sync error")));
    EXPECT_EQ(::waitFor(device->categoryOrders->getCategoryOrders(QStringLiteral("MOVIE"), profile)).value(QStringLiteral("Drama"), -1), 0);
}
