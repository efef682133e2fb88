/*
 * Deletes a guide source on the device while the backend refuses the deletion, then pulls a list
 * that still contains it. The source is saved and the background work drained first, so that the
 * create answer's id is on the row before the deletion uses it. What is left in the tables and the
 * requests the backend saw then show whether the deletion held.
 */
#include "features/epg/data/sources/guide_sources_fixture.h"
#include "features/epg/epg_test_support.h"

TEST_F(GuideSourcesTest, ASourceDeletedHereDoesNotComeBackWithAPullWhileItsDeletionWaits)
{
    provider.respond("GET", "/guide.xml", 200, EpgTestGuides::guide({{"tf1.fr", "TF1"}}, {}), "application/xml");
    backendServer.respond("POST", "/api/epg-sources", 201, R"({"id":"src-1","version":1})");
    // With a 503 the deletion is never confirmed, so its tombstone has to outlast both the first
    // attempt and the pull.
    backendServer.respond("DELETE", "/api/epg-sources/src-1", 503, R"({"message":"busy"})");
    const QString url = provider.url(QStringLiteral("/guide.xml")).toString();
    backendServer.respond("GET", "/api/epg-sources/bp-1/sync", 200,
                          R"({"epgSources":[{"id":"src-1","name":"Guide","url":")" + url.toStdString() + R"(","version":1}],"deleted":[],"serverCursor":"c-1"})");
    const EpgSource source = ::waitFor(sources.saveSource({.profileId = profileId, .name = QStringLiteral("Guide"), .url = url}));
    ::waitFor(sources.drainBackgroundWork());
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM epg_sources WHERE backend_id = 'src-1'")), 1);

    ::waitFor(sources.deleteSource(source.id, false));
    ::waitFor(sources.drainBackgroundWork());
    EXPECT_FALSE(::waitFor(sources.syncEpgSources(QStringLiteral("bp-1"), QStringLiteral("access-1"))));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM epg_sources")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM epg_source_tombstones WHERE backend_id = 'src-1'")), 1);
    EXPECT_GE(backendServer.requestsTo("/api/epg-sources/src-1").size(), 2u) << "the deletion is tried again by the pull";
}
