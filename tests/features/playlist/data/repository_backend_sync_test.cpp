/*
 * Tests the flush that replaces a source's old copy on the backend after an edit. An entry in the
 * preferences ties the local source to the old copy's id; the flush pushes the source, then
 * deletes the old copy, and the entry goes once that deletion is settled. The tests script the
 * backend's answers and check which requests were sent and whether the entry survived.
 */
#include "features/playlist/data/playlist_server_replacements.h"

#include "features/playlist/data/repository_fixture.h"

namespace {

class ReplacementPassTest : public RepositoryTest {
protected:
    // A new object over the shared preferences each time, so the tests see what is stored and not
    // what an earlier object held. The id is the fixture profile's backend id, and flush() must
    // use the same one.
    PlaylistServerReplacements replacements() { return PlaylistServerReplacements(preferences, QStringLiteral("bp-1")); }
    qint64 editedSource()
    {
        const qint64 id = addPlaylist(QStringLiteral("M3U"), QStringLiteral("http://new.example/list.m3u"));
        replacements().add(id, QStringLiteral("old-1"));
        return id;
    }
    void flush() { ::waitFor(repository->flushPendingPlaylistReplacements(QStringLiteral("bp-1")).task()); }
};

} // namespace

TEST_F(ReplacementPassTest, PushesTheEditedSourceThenRetiresTheOldCopy)
{
    const qint64 id = editedSource();
    // A 404 counts as done: the old copy is already gone, so the entry is dropped.
    backendServer.respond("DELETE", "/api/playlists/old-1", 404, "{}");
    flush();
    EXPECT_EQ(rows(QStringLiteral("SELECT backend_id FROM playlists WHERE id = ?"), {id}).front().at(0).toText(), "srv-1");
    EXPECT_EQ(lastBackendBody().value(QStringLiteral("url")).toString(), "http://new.example/list.m3u");
    EXPECT_EQ(backendServer.requestsTo("/api/playlists/old-1").size(), 1u);
    EXPECT_TRUE(replacements().entries().isEmpty());
}

TEST_F(ReplacementPassTest, AnUnavailableBackendKeepsEveryEntry)
{
    editedSource();
    backendServer.respond("POST", "/api/playlists", 503, "{}");
    flush();
    // The old copy must outlive a failed push, or the account would be left with neither.
    EXPECT_TRUE(backendServer.requestsTo("/api/playlists/old-1").empty());
    EXPECT_EQ(replacements().entries().size(), 1);

    backendServer.respond("POST", "/api/playlists", 200, R"({"id":"srv-9"})");
    // Unlike a 404, a 500 leaves the old copy's fate open, so the entry waits for another flush.
    backendServer.respond("DELETE", "/api/playlists/old-1", 500, "{}");
    flush();
    EXPECT_EQ(replacements().entries().size(), 1);
}

TEST_F(ReplacementPassTest, ASourceDeletedOnTheDeviceOnlyRetiresItsCopies)
{
    const qint64 id = editedSource();
    execute(QStringLiteral("DELETE FROM playlists WHERE id = ?"), {id});
    backendServer.respond("DELETE", "/api/playlists/old-1", 200, "{}");
    flush();
    EXPECT_EQ(backendServer.requestsTo("/api/playlists").size(), 0u);
    EXPECT_EQ(backendServer.requestsTo("/api/playlists/old-1").size(), 1u);
    EXPECT_TRUE(replacements().entries().isEmpty());
}

TEST_F(ReplacementPassTest, NothingIsSentWhileSignedOut)
{
    editedSource();
    session.token.reset();
    flush();
    EXPECT_TRUE(backendServer.requests().empty());
    EXPECT_EQ(replacements().entries().size(), 1);
}
