/*
 * Runs a guide refresh by hand against a local provider and checks the message it gives and
 * whether the guide views are told to reload. The fixture registers the sources store, adds one
 * channel and prepares two answers, a working guide and a server error. Each test then adds
 * sources and calls refresh(), which compares the reload trigger before and after the run. Sources
 * stay in the database between calls, so the steps within a test build on each other.
 */
#include "features/tv_guide/providers/guide_manual_refresh.h"

#include "core/di/service_locator.h"
#include "core/l10n/app_texts.h"
#include "core/providers/provider_container.h"
#include "features/epg/data/sources/guide_sources_fixture.h"
#include "features/epg/epg_test_support.h"
#include "features/epg/providers/epg_refresh_trigger.h"

using namespace EpgTestGuides;

namespace {

// The refresh a guide screen asks for, over the application's guide sources store.
class GuideManualRefreshTest : public GuideSourcesTest {
protected:
    GuideManualRefreshTest()
    {
        serviceLocator().registerSingleton<EpgSourcesRepository>(std::shared_ptr<EpgSourcesRepository>(&sources, [](EpgSourcesRepository *) {}));
        const qint64 playlist = addPlaylist();
        // The channel's tvg_id equals the channel id used in the guide below, which is how the
        // programmes find their channel.
        execute(QStringLiteral("INSERT INTO channels (profile_id, playlist_id, name, stream_url, tvg_id) VALUES (?, ?, 'TF1', 'http://p/1.ts', 'tf1.fr')"),
                {profileId, playlist});
        // Four half-hour programmes counted from the fixture's clock, the number the first test
        // expects to find published.
        provider.respond("GET", "/guide.xml", 200, guide({{"tf1.fr", "TF1"}}, halfHours("tf1.fr", clock.now(), 4)), "application/xml");
        provider.respond("GET", "/broken.xml", 500, "down", "text/plain");
    }
    // Empties the locator while the base class still holds the sources store, as the registration
    // does not own it.
    ~GuideManualRefreshTest() override { ::waitFor(serviceLocator().reset()); }

    void addSource(const QString &name, const QString &path)
    {
        // The name and path are captured by copy, so the job does not depend on the caller's
        // arguments.
        auto job = [this, name, path](DbSession &s) {
            return s.insert(EpgSourcesCompanion::insert(profileId, name, provider.url(path).toString()));
        };
        ::waitFor(db->write(std::move(job)));
    }
    // The snack bar's kind and text, and whether the guide views were told to reload.
    std::tuple<QString, QString, bool> refresh(std::optional<qint64> profile)
    {
        // The trigger is a counter, so its value has to be read before the refresh; a greater one
        // afterwards means the views were told to reload.
        const int before = providers.read(epgRefreshTriggerProvider)->value().toInt();
        const GuideRefreshOutcome outcome = ::waitFor(refreshGuideSources(providers, profile));
        return {outcome.kind, outcome.message, providers.read(epgRefreshTriggerProvider)->value().toInt() > before};
    }

    ProviderContainer providers{clock};
};

} // namespace

TEST_F(GuideManualRefreshTest, SaysWhetherItUpdatedTheGuidesFoundNothingToUpdateOrFailedInPartOrWhole)
{
    const AppLocalizations &texts = AppTexts::instance().table();
    // The whole outcome for a run with nothing to do: kind, text and no reload.
    const auto nothing = std::make_tuple(QStringLiteral("info"), texts.guideRefreshNothingToUpdate(), false);
    EXPECT_EQ(refresh(std::nullopt), nothing) << "no profile, nothing reloaded";
    EXPECT_EQ(std::get<0>(refresh(profileId)), QStringLiteral("info")) << "a profile without guide sources";

    addSource(QStringLiteral("Guide"), QStringLiteral("/guide.xml"));
    EXPECT_EQ(refresh(profileId), std::make_tuple(QStringLiteral("success"), texts.guideRefreshSucceeded(), true));
    // Looks beyond the message: the programmes must really have reached the channel.
    EXPECT_EQ(published(channelNamed(QStringLiteral("TF1"))).size(), 4);

    // Now one source works and one fails. The outcome is an error with the partial text, and the
    // trigger does not move.
    addSource(QStringLiteral("Broken"), QStringLiteral("/broken.xml"));
    EXPECT_EQ(refresh(profileId), std::make_tuple(QStringLiteral("error"), texts.guideRefreshPartlyFailed(), false))
        << "the guides already show what the working source published";
}

TEST_F(GuideManualRefreshTest, AnOnlySourceThatFailsIsAFailureNotAPartialOne)
{
    addSource(QStringLiteral("Broken"), QStringLiteral("/broken.xml"));
    // The same failing source alone gives the text for a complete failure, so the wording depends
    // on whether another source succeeded.
    EXPECT_EQ(refresh(profileId), std::make_tuple(QStringLiteral("error"), AppTexts::instance().table().guideRefreshFailed(), false));
}
