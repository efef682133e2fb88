// The backend's readiness of its server catalogue, through the player's own client: the profile's
// Xtream sources are listed as completed without publication, an ingest retry moves the generation once
// per mutation id, and the content counts name every source by its backend id.
#include "app/sync/sync_installations_fixture.h"
#include "fake_http_server.h"
#include "features/sources/data/provider_ingest_readiness_repository.h"

namespace {

class ProviderSourcesFamilyTest : public SyncInstallationsTest {};

} // namespace

TEST_F(ProviderSourcesFamilyTest, ListsTheXtreamSourcesOfAProfileAndRecordsIngestRetries)
{
    // Declared before the installation, so it is destroyed after it and can answer for as long as
    // the player might ask. The one prepared answer is an active account.
    FakeHttpServer portal;
    portal.respond("GET", "/player_api.php", 200, R"({"user_info":{"auth":1,"status":"Active"}})");
    const std::unique_ptr<Installation> installation = install();
    const qint64 profileId = installation->enterProfile(QStringLiteral("Salon"));
    const std::optional<QString> backendProfileId = ::waitFor(installation->profiles->ensureBackendId(profileId));
    ASSERT_TRUE(backendProfileId);
    // An M3U source beside the Xtream one makes the two checks below differ: readiness lists one
    // source, while the content counts list two.
    installation->addM3u(profileId, QStringLiteral("Demo"), demoPlaylistUrl());
    PlaylistRepository::XtreamAdd xtream;
    xtream.name = QStringLiteral("Portal");
    xtream.url = portal.url(QStringLiteral("/")).toString().chopped(1);
    xtream.username = QStringLiteral("anna");
    xtream.password = QStringLiteral("pw");
    xtream.profileId = profileId;
    xtream.bootstrapMode = XtreamBootstrapMode::none;
    // The source's backend id is read directly after the add, so the add must have got through to
    // the backend by the time it returns.
    xtream.waitForBackendQueue = true;
    xtream.clientMutationId = QStringLiteral("abcdefghijkl");
    const Playlist added = ::waitFor(installation->playlists->addXtreamPlaylist(xtream));
    const std::optional<QString> portalId = installation->backendIdOfSource(added.id);
    ASSERT_TRUE(portalId);

    ProviderIngestReadinessRepository readiness(*installation->backend, installation->account, &installation->preferences);
    const ProviderReadinessProbe first = ::waitFor(readiness.fetch(*backendProfileId));
    ASSERT_TRUE(std::holds_alternative<ProviderReadinessSnapshot>(first));
    const ProviderReadinessSnapshot &snapshot = std::get<ProviderReadinessSnapshot>(first);
    // Has to be exactly one before at(0) is used, here and in the retries. It is the portal and
    // not the M3U source, as the id comparison shows.
    ASSERT_EQ(snapshot.sources.size(), 1);
    EXPECT_EQ(snapshot.sources.at(0).providerSourceId, *portalId);
    EXPECT_FALSE(snapshot.hasActiveIngest());
    EXPECT_EQ(snapshot.initialPreparationSource(false), std::nullopt);
    // The successful fetch above is what leaves a last known state for this profile.
    EXPECT_TRUE(readiness.lastKnown(*backendProfileId));

    ::waitFor(readiness.retry(snapshot.sources.at(0)));
    ::waitFor(readiness.retry(snapshot.sources.at(0)));
    // Both retries were made from the same entry of the first snapshot, so they count as one: the
    // generation reads 1, not 2. If this probe held no snapshot, std::get would throw and fail the
    // test.
    const ProviderReadinessProbe second = ::waitFor(readiness.fetch(*backendProfileId));
    EXPECT_EQ(std::get<ProviderReadinessSnapshot>(second).sources.at(0).ingestGeneration, 1);

    // Asked directly through the fixture's call, not through the readiness repository. The two
    // entries are Demo and Portal.
    const QJsonObject counts = call("GET", QStringLiteral("/provider-sources/content-counts?profileId=") + *backendProfileId);
    EXPECT_EQ(counts.value(QStringLiteral("sources")).toArray().size(), 2);
}
