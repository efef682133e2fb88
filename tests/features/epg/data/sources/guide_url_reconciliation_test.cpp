/*
 * Settles which guide address an M3U playlist keeps when a pull brings the backend's. The rule
 * compares both sides with a base, the address they last agreed on: the side that differs from it
 * is the one that changed. The first test runs the rule alone over a table of cases, the second
 * runs it through the repository, pushes the result and pulls again. Both work on the base kept in
 * the preferences.
 */
#include "features/epg/data/sources/guide_sources_fixture.h"

#include "features/playlist/data/playlist_epg_url_sync.h"

#include "core/config/storage_keys.h"

namespace {

const QString kM3u = QStringLiteral("M3U");

class GuideUrlReconciliationTest : public GuideSourcesTest {
protected:
    GuideUrlReconciliationTest() { playlistId = addPlaylist(); }

    // Writes the table directly, behind the repository's back, so the cached playlist has to be
    // dropped or the old address could still be used. No address is stored as NULL.
    void setDeviceUrl(const std::optional<QString> &url)
    {
        execute(QStringLiteral("UPDATE playlists SET epg_url = ? WHERE id = ?"), {url ? SqlValue(*url) : SqlValue(), playlistId});
        repository->invalidatePlaylistCacheEntry(playlistId);
    }
    std::optional<QString> deviceUrl()
    {
        const SqlValue value = rows(QStringLiteral("SELECT epg_url FROM playlists WHERE id = ?"), {playlistId}).at(0).at(0);
        return value.isNull() ? std::nullopt : std::optional<QString>(value.text());
    }

    // Works on the same preferences as the repository, so a base set here is the one the
    // repository's reconciler finds.
    PlaylistEpgUrlSync guideUrls{preferences};
    qint64 playlistId = 0;
};

} // namespace

TEST_F(GuideUrlReconciliationTest, APullDecidesByTheDeviceTheBackendAndTheirAgreedBase)
{
    const std::optional<QString> a = QStringLiteral("http://g.test/a.xml");
    const std::optional<QString> b = QStringLiteral("http://g.test/b.xml");
    const std::optional<QString> c = QStringLiteral("http://g.test/c.xml");
    const std::optional<QString> none;
    const struct {
        const char *what;
        // Two levels of optional: an empty outer one means the sides never agreed, an empty inner
        // one that they agreed on having no address.
        std::optional<std::optional<QString>> base;
        std::optional<QString> device;
        // Blank text counts as no address: two spaces from the backend agree with a device that
        // has none.
        std::optional<QString> pulled;
        // With base a, device a and pulled b, only the backend moved, so b is applied. With base a
        // and device b the device moved, so b is pushed whether a or c was pulled. An empty
        // decision leaves both sides alone.
        EpgUrlPullDecision decision;
    } cases[] = {
        {"never agreed, same on both sides", std::nullopt, a, a, {EpgUrlPullAction::agree, a}},
        {"agreed and unchanged", a, a, a, {}},
        {"none on both sides without base", std::nullopt, none, QStringLiteral("  "), {EpgUrlPullAction::agree, none}},
        {"the backend changed", a, a, b, {EpgUrlPullAction::apply, b}},
        {"the device changed", a, b, a, {EpgUrlPullAction::pushLocal, b}},
        {"both changed: the device wins", a, b, c, {EpgUrlPullAction::pushLocal, b}},
        {"the device cleared it", a, none, a, {EpgUrlPullAction::pushLocal, none}},
        {"no base: the backend wins", std::nullopt, b, c, {EpgUrlPullAction::apply, c}},
    };
    // Inside the loop c is the case and hides the address c, which the checks after the loop use
    // again.
    for (const auto &c : cases) {
        // All cases share one playlist id, so the base of the case before has to be replaced or
        // removed first.
        if (c.base)
            guideUrls.agree(playlistId, *c.base);
        else
            guideUrls.forget(playlistId);
        EXPECT_EQ(guideUrls.onPull(c.device, playlistId, true, c.pulled, kM3u), c.decision) << c.what;
    }
    // Same addresses as the last case, which applied c; only the playlist type differs, so the
    // type alone makes the decision empty.
    EXPECT_EQ(guideUrls.onPull(b, playlistId, true, c, QStringLiteral("XTREAM")), EpgUrlPullDecision{}) << "Xtream sources take no part";
    // A missing key says nothing about the address, unlike a key without a value, which means that
    // the backend cleared it.
    EXPECT_EQ(guideUrls.onPull(b, playlistId, false, c, kM3u), EpgUrlPullDecision{}) << "an answer without the key";

    // Puts text that can't be parsed where the base is kept. The pull must then decide as if there
    // were no agreement, and the backend wins.
    preferences.setString(StorageKeys::playlistBackendEpgUrl(playlistId), QStringLiteral("{broken"));
    EXPECT_EQ(guideUrls.onPull(b, playlistId, true, c, kM3u), (EpgUrlPullDecision{EpgUrlPullAction::apply, c})) << "a damaged base is no base";
}

TEST_F(GuideUrlReconciliationTest, AUrlChangedOnBothSidesKeepsTheDevicesAndTellsTheBackend)
{
    execute(QStringLiteral("UPDATE playlists SET backend_id = 'srv-9' WHERE id = ?"), {playlistId});
    // Base, device and server now hold three different addresses, the case in which the device
    // wins.
    guideUrls.agree(playlistId, std::optional<QString>(QStringLiteral("http://g.test/a.xml")));
    setDeviceUrl(QStringLiteral("http://g.test/device.xml"));
    PlaylistGuideUrlSync &reconciler = repository->guideUrlSync();

    // The pull only returns the decision; sending the address to the backend is the separate call
    // further down.
    const PlaylistGuideUrlSync::PullDecision decision =
        reconciler.onPull(deviceUrl(), playlistId, true, QStringLiteral("http://g.test/server.xml"), kM3u);
    ASSERT_EQ(decision.action, PlaylistGuideUrlSync::PullAction::pushLocal);
    EXPECT_EQ(decision.value, QStringLiteral("http://g.test/device.xml"));
    ::waitFor(reconciler.pushM3uEpgUrlChange(*::waitFor(repository->rows().playlistRow(playlistId))));
    EXPECT_EQ(lastBackendBody().value(QStringLiteral("epgUrl")).toString(), "http://g.test/device.xml");
    EXPECT_EQ(guideUrls.baseOf(playlistId).url, QStringLiteral("http://g.test/device.xml")) << "the pushed value is the new base";

    EXPECT_EQ(reconciler.onPull(deviceUrl(), playlistId, true, QStringLiteral("http://g.test/device.xml"), kM3u).action,
              PlaylistGuideUrlSync::PullAction::none);
    // Device and base are equal after the push, so the missing value is the backend's change and
    // the address is to be removed here as well.
    const PlaylistGuideUrlSync::PullDecision cleared = reconciler.onPull(deviceUrl(), playlistId, true, std::nullopt, kM3u);
    EXPECT_EQ(cleared.action, PlaylistGuideUrlSync::PullAction::apply) << "the backend cleared it after the agreement";
    EXPECT_EQ(cleared.value, std::nullopt);
}
