/*
 * Drives a HomeSpotlight through its public calls with a scripted clock, image warm step and title
 * lookup, then reads back the hero it presents. A selected card waits out a 275 ms dwell, has its
 * backdrop warmed, is presented, and may be completed by a lookup. Holding the lookup and
 * releasing it later lets a test move the focus, switch the profile or clear the spotlight in
 * between. Most state is read straight after advancing the clock or releasing the gate; where the
 * result arrives through the event loop, the test polls with qWaitFor. Trailer previews, trace
 * lines, remembered artwork and locks are tested on the same path.
 */
#include "features/home/spotlight/home_spotlight.h"

#include "core/providers/provider_container.h"
#include "fake_clock.h"
#include "log_capture.h"
#include "features/home/providers/home_resolved_artwork_providers.h"
#include "features/home/spotlight/perf_tracing.h"
#include "features/home/spotlight/scripted_warm.h"
#include "l10n/app_localizations.h"
#include "features/trailers/providers/auto_trailer_setting.h"
#include "task_wait.h"
#include "trailers/fake_trailer_services.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Services take this by address, so it sits at namespace scope and outlives each spotlight built
// in a test.
const AppLocalizationsEn english;

// Answers with the scripted details of a key; a held key answers once released.
class ScriptedEnricher final : public HomeSpotlightEnricher {
public:
    // Filled by spotlight key, such as "movie:1". A key left out answers nullopt, which is a title
    // not found and differs from details whose fields are all empty.
    QHash<QString, HomeSpotlightDetails> answers;
    // Appended before the gate is awaited, so a test can see that a lookup started while its
    // answer is still held.
    QStringList asked;
    // Read after the gate, so it also decides the outcome of a lookup that is already waiting.
    bool failing = false;

    // Holds only the lookups that start after this call. A second hold without a release would
    // replace the gate and strand whoever waits on the first one.
    void hold() { m_gate.emplace(); }
    // Needs a preceding hold, because an empty gate is dereferenced otherwise. The gate is taken
    // out of the member before it is set, so a lookup started by a resumed waiter finds no gate
    // and answers at once.
    void release() { std::exchange(m_gate, std::nullopt)->set(true); }

    // The card is taken by value because the coroutine can suspend, and a reference might not
    // outlive the caller's card.
    QCoro::Task<std::optional<HomeSpotlightDetails>> details(HomeSpotlightCard card) override
    {
        const QString key = homeSpotlightKey(card);
        asked.append(key);
        if (m_gate) {
            // A copy of the gate is awaited since release() empties m_gate while this coroutine is
            // suspended; a reference into the optional would dangle.
            const SharedOutcome<bool> gate = *m_gate;
            co_await gate;
        }
        if (failing)
            throw std::runtime_error("catalogue unreachable");
        co_return answers.contains(key) ? std::optional(answers.value(key)) : std::nullopt;
    }

private:
    std::optional<SharedOutcome<bool>> m_gate;
};

// Id 1 gives "Film 1", the key "movie:1" and the image ".../backdrop1.jpg". Leaving out the plot
// makes a thin card that a lookup can still complete; giving one makes it a card shown in full.
QVariantMap movieCard(int id, const QString &plot = {})
{
    return {
        {QStringLiteral("kind"), QStringLiteral("movie")},
        {QStringLiteral("id"), QString::number(id)},
        {QStringLiteral("title"), QStringLiteral("Film %1").arg(id)},
        {QStringLiteral("backdropUrl"), QStringLiteral("http://img/backdrop%1.jpg").arg(id)},
        {QStringLiteral("plot"), plot},
        {QStringLiteral("year"), QStringLiteral("2020")},
    };
}

// Member order matters: the spotlight holds a pointer to the clock and a warm function that refers
// back to `warm`, so both are declared first and destroyed last. The two empty braces leave out
// the trailer services and the artwork memory.
struct Fixture {
    FakeClock clock;
    ScriptedWarm warm;
    std::shared_ptr<ScriptedEnricher> enricher = std::make_shared<ScriptedEnricher>();
    HomeSpotlight spotlight{
        HomeSpotlightServices{&clock, HomeSpotlightPrefetcher::create(warm.warm()), enricher, &english, {}, {}}};

    // An absent entry reads as an empty string here and in shown(), so tests that must tell
    // "nothing shown" from "empty text" ask hasPresentation() first.
    QString shownKey() const { return spotlight.presentation().value(QStringLiteral("key")).toString(); }
    QString shown(const char *field) const { return spotlight.presentation().value(QLatin1String(field)).toString(); }
};

} // namespace

TEST(HomeSpotlight, ShowsTheCardThatKeptTheFocusOnceItsBackdropLoaded)
{
    Fixture f;
    QSignalSpy changes(&f.spotlight, &HomeSpotlight::presentationChanged);
    // The three selections happen without the clock moving, so only the last can survive the
    // dwell. Going 1, 2, 1 also checks that returning to an earlier card works while nothing is
    // shown yet.
    f.spotlight.select(movieCard(1, QStringLiteral("Un film.")));
    f.spotlight.select(movieCard(2, QStringLiteral("Un autre.")));
    f.spotlight.select(movieCard(1, QStringLiteral("Un film.")));
    EXPECT_TRUE(f.spotlight.loading());
    // One millisecond short of the 275 ms dwell; the next advance of 1 ms completes it, which pins
    // the exact length.
    f.clock.advance(274ms);
    EXPECT_FALSE(f.spotlight.hasPresentation());

    f.clock.advance(1ms);
    ASSERT_TRUE(f.spotlight.hasPresentation());
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(f.shownKey(), QStringLiteral("movie:1"));
    EXPECT_EQ(f.shown("title"), QStringLiteral("Film 1"));
    EXPECT_EQ(f.shown("backdropUrl"), QStringLiteral("http://img/backdrop1.jpg"));
    EXPECT_EQ(f.shown("description"), QStringLiteral("Un film."));
    EXPECT_EQ(f.shown("kindLabel"), QStringLiteral("Movies"));
    EXPECT_EQ(f.spotlight.presentation().value(QStringLiteral("facts")).toStringList(),
              (QStringList{QStringLiteral("2020"), QStringLiteral("Movies")}));
    // Card 2 was passed over within the dwell, so its backdrop must not have been requested at
    // all.
    EXPECT_EQ(f.warm.urls(), QStringList{QStringLiteral("http://img/backdrop1.jpg")});
    EXPECT_FALSE(f.spotlight.loading());
}

// Runs each card through two spotlights, one with a lookup and one without, and expects equal
// presentations. The lookup's longer text, other backdrop and logo must therefore reach only the
// memory callback.
TEST(HomeSpotlight, ACardShownInFullIsStillLookedUpForItsCardButTheHeroStaysAsShown)
{
    QVariantMap ratedSeries = movieCard(12);
    ratedSeries.insert(QStringLiteral("kind"), QStringLiteral("series"));
    ratedSeries.insert(QStringLiteral("rating"), QStringLiteral("7.5"));
    // Editorial text, or for a series a rating, shows the card in full.
    const QVariantMap cards[] = {movieCard(1, QStringLiteral("Un film.")), ratedSeries};
    for (const QVariantMap &card : cards) {
        FakeClock clock;
        ScriptedWarm warm;
        const auto enricher = std::make_shared<ScriptedEnricher>();
        // Declared ahead of the spotlight because the memory callback writes to it by reference.
        std::optional<HomeSpotlightDetails> learned;
        // Memory has two levels: calling the outer function yields the recorder that later
        // receives the card and what was learned about it.
        const auto memory = [&learned]() -> HomeSpotlightArtworkMemory {
            return [&learned](const HomeSpotlightCard &, const HomeSpotlightDetails &details) { learned = details; };
        };
        HomeSpotlight spotlight(
            HomeSpotlightServices{&clock, HomeSpotlightPrefetcher::create(warm.warm()), enricher, &english, {}, memory});
        // The reference spotlight shares the clock and the warm step, so one advance takes both
        // through the same dwell, and a null enricher leaves it with the card's own data.
        HomeSpotlight cardAlone(HomeSpotlightServices{&clock, HomeSpotlightPrefetcher::create(warm.warm()), nullptr, &english, {}, {}});
        const QString key = homeSpotlightKey(HomeSpotlightCard::fromMap(card));
        HomeSpotlightDetails details;
        details.overview = QStringLiteral("Un résumé bien plus long que celui de la carte, venu de TMDB.");
        details.backdropUrl = QStringLiteral("http://img/tmdb.jpg");
        details.logoUrl = QStringLiteral("http://img/logo.png");
        enricher->answers.insert(key, details);

        enricher->hold();
        spotlight.select(card);
        cardAlone.select(card);
        clock.advance(275ms);
        EXPECT_EQ(enricher->asked, QStringList{key});
        EXPECT_FALSE(spotlight.loading()) << "the first screen does not wait for the lookup";
        enricher->release();
        EXPECT_EQ(learned, details) << "the focused card learns what the title's lookup found";
        ASSERT_TRUE(cardAlone.hasPresentation());
        EXPECT_EQ(spotlight.presentation(), cardAlone.presentation()) << qPrintable(key);
    }
}

// A warm start's first card draws the snapshot's title logo, which tells nothing of the title's text:
// its lookup completes the hero; the same logo from the live artwork shows the card as it is.
TEST(HomeSpotlight, TheFirstHeroOfACardDrawnFromTheSnapshotIsCompletedByItsLookup)
{
    HomeSpotlightDetails details;
    details.overview = QStringLiteral("Overview of the first film.");
    details.releaseDate = QStringLiteral("2021-02-26");
    details.genres = QStringLiteral("[\"Comedy\",\"Science Fiction\"]");
    // The same 60 seconds as the card's own duration, so the "1m" fact holds before and after the
    // lookup and only the date and genres can change.
    details.runningTime = std::chrono::seconds(60);
    for (const bool fromSnapshot : {true, false}) {
        SCOPED_TRACE(fromSnapshot);
        Fixture f;
        f.enricher->answers.insert(QStringLiteral("movie:1"), details);
        QVariantMap card = movieCard(1);
        // Without the year, the facts before the lookup come down to the running time alone, which
        // makes the completed list easy to tell apart.
        card.remove(QStringLiteral("year"));
        card.insert(QStringLiteral("logoUrl"), QStringLiteral("http://img/logo1.png"));
        card.insert(QStringLiteral("durationSeconds"), 60);
        if (fromSnapshot)
            card.insert(QStringLiteral("artworkFromSnapshot"), true);

        f.enricher->hold();
        // showFirst skips the dwell: the hero is asserted without advancing the clock, while the
        // lookup is still held.
        f.spotlight.showFirst(card);
        ASSERT_EQ(f.shownKey(), QStringLiteral("movie:1"));
        EXPECT_EQ(f.shown("titleLogoUrl"), QStringLiteral("http://img/logo1.png"));
        EXPECT_EQ(f.spotlight.presentation().value(QStringLiteral("facts")).toStringList(), QStringList{QStringLiteral("1m")});
        EXPECT_EQ(f.enricher->asked.contains(QStringLiteral("movie:1")), fromSnapshot);
        // The focus comes down onto the card shown before its lookup answered.
        f.spotlight.select(card);
        // Well past the 275 ms dwell with the lookup still unanswered. Selecting the card already
        // shown must not cancel that lookup, or the release below would complete nothing.
        f.clock.advance(1s);
        f.enricher->release();
        if (fromSnapshot) {
            // Traced through: "2021-02-26" becomes "26 Feb 2021", the JSON genre list is joined
            // with " / ", and 60 seconds becomes "1m".
            EXPECT_EQ(f.shown("description"), details.overview);
            EXPECT_EQ(f.spotlight.presentation().value(QStringLiteral("facts")).toStringList(),
                      (QStringList{QStringLiteral("26 Feb 2021"), QStringLiteral("Comedy / Science Fiction"), QStringLiteral("1m")}));
        } else {
            EXPECT_EQ(f.shown("description"), QString());
        }
        EXPECT_EQ(f.shown("titleLogoUrl"), QStringLiteral("http://img/logo1.png"));
    }
}

TEST(HomeSpotlight, AFocusBackOnTheShownCardDropsThePendingOneAndClearKeepsTheHero)
{
    Fixture f;
    f.spotlight.select(movieCard(1, QStringLiteral("Un film.")));
    f.clock.advance(275ms);
    // Card 2 gets 100 ms of its 275 ms before the focus returns. The following second would have
    // been ample to show it had its dwell not been dropped.
    f.spotlight.select(movieCard(2, QStringLiteral("Un autre.")));
    f.clock.advance(100ms);
    f.spotlight.select(movieCard(1, QStringLiteral("Un film.")));
    f.clock.advance(1s);
    EXPECT_EQ(f.shownKey(), QStringLiteral("movie:1"));
    // One warmed image in total: card 2 was not requested, and going back to the shown card did
    // not warm it again.
    EXPECT_EQ(f.warm.urls().size(), 1);

    f.spotlight.select(movieCard(3, QStringLiteral("Encore.")));
    // Clearing inside card 3's dwell cancels the pending card and ends loading, yet the hero
    // already presented stays.
    f.spotlight.clear();
    f.clock.advance(1s);
    EXPECT_EQ(f.shownKey(), QStringLiteral("movie:1"));
    EXPECT_FALSE(f.spotlight.loading());
}

TEST(HomeSpotlight, AnEditorialCardWhoseBackdropFailsStillAsksForABetterOne)
{
    Fixture f;
    // The warm step consults this set when an image is requested, so it has to be filled before
    // the selection's dwell ends.
    f.warm.failing = {QStringLiteral("http://img/backdrop1.jpg")};
    HomeSpotlightDetails details;
    details.backdropUrl = QStringLiteral("http://img/tmdb1.jpg");
    f.enricher->answers.insert(QStringLiteral("movie:1"), details);

    f.spotlight.select(movieCard(1, QStringLiteral("Un film.")));
    f.clock.advance(275ms);
    // The plot alone would show this card in full, but the failed backdrop leaves the lookup's
    // image as the one to present.
    EXPECT_EQ(f.enricher->asked, QStringList{QStringLiteral("movie:1")});
    ASSERT_TRUE(f.spotlight.hasPresentation());
    EXPECT_EQ(f.shown("backdropUrl"), QStringLiteral("http://img/tmdb1.jpg"));
}

TEST(HomeSpotlight, EnrichmentUpgradesTheShownCardOnlyWhenRicherAndStillWanted)
{
    Fixture f;
    HomeSpotlightDetails details;
    details.overview = QStringLiteral("Ce que le catalogue sait.");
    f.enricher->answers.insert(QStringLiteral("movie:1"), details);
    f.enricher->answers.insert(QStringLiteral("movie:2"), details);
    f.enricher->hold();

    f.spotlight.select(movieCard(1));
    f.clock.advance(275ms);
    // The thin card is presented without waiting for the held lookup; its description is filled in
    // place once the gate opens.
    EXPECT_EQ(f.shown("description"), QString());
    f.enricher->release();
    EXPECT_EQ(f.shown("description"), QStringLiteral("Ce que le catalogue sait."));

    // The user moved on while the catalogue answered: the old card is not upgraded.
    f.enricher->hold();
    f.spotlight.select(movieCard(2));
    f.clock.advance(275ms);
    ASSERT_EQ(f.shownKey(), QStringLiteral("movie:2"));
    // The clock stays still after this selection, so card 3 is only pending. The hero remains card
    // 2, and the released lookup for card 2 must leave its description empty.
    f.spotlight.select(movieCard(3));
    f.enricher->release();
    EXPECT_EQ(f.shownKey(), QStringLiteral("movie:2"));
    EXPECT_EQ(f.shown("description"), QString());
}

TEST(HomeSpotlight, ACardWithoutImagesIsShownFromEnrichmentOnlyWhileStillFocused)
{
    Fixture f;
    HomeSpotlightDetails details;
    details.backdropUrl = QStringLiteral("http://img/tmdb.jpg");
    f.enricher->answers.insert(QStringLiteral("movie:1"), details);
    f.enricher->answers.insert(QStringLiteral("movie:2"), details);
    QVariantMap bare = movieCard(1);
    bare.remove(QStringLiteral("backdropUrl"));
    QVariantMap otherBare = movieCard(2);
    otherBare.remove(QStringLiteral("backdropUrl"));

    f.enricher->hold();
    // With no backdrop of its own, the card has nothing to present until the lookup brings one,
    // unlike the thin card above that appears at once.
    f.spotlight.select(bare);
    f.clock.advance(275ms);
    EXPECT_FALSE(f.spotlight.hasPresentation());
    // Card 4 takes the focus while card 1's lookup is held. The answer carries a usable backdrop
    // but must be ignored, so nothing is shown until card 4's own dwell ends.
    f.spotlight.select(movieCard(4, QStringLiteral("Vu.")));
    f.enricher->release();
    EXPECT_FALSE(f.spotlight.hasPresentation());
    f.clock.advance(275ms);
    EXPECT_EQ(f.shownKey(), QStringLiteral("movie:4"));

    // No gate is set any more, so this lookup answers as soon as it is asked and the bare card
    // appears right after its dwell.
    f.spotlight.select(otherBare);
    f.clock.advance(275ms);
    EXPECT_EQ(f.shownKey(), QStringLiteral("movie:2"));
    EXPECT_EQ(f.shown("backdropUrl"), QStringLiteral("http://img/tmdb.jpg"));
}

TEST(HomeSpotlight, TheFirstSpotlightStartsAtOnceAndNeverReplacesAShownOne)
{
    Fixture f;
    f.spotlight.showFirst(movieCard(5, QStringLiteral("Populaire.")));
    EXPECT_EQ(f.shownKey(), QStringLiteral("movie:5"));
    // A hero is already up, so this second call has no effect even though card 6 is complete.
    f.spotlight.showFirst(movieCard(6, QStringLiteral("Autre.")));
    EXPECT_EQ(f.shownKey(), QStringLiteral("movie:5"));
}

TEST(HomeSpotlight, ThePreviewFollowsTheShownTitleFromTheFirstOneAndStopsOnSeeAll)
{
    FakeClock clock;
    ScriptedWarm warm;
    // The three fakes form a chain: the movie target resolves to "key-1", that key to a stream
    // URL, and the media adapter opens a session for it.
    const auto keys = std::make_shared<FakeTrailerKeyResolver>();
    const auto streams = std::make_shared<FakeTrailerStreamResolver>();
    const auto media = std::make_shared<FakeTrailerMediaAdapter>();
    keys->keys.insert(MovieTrailerTarget{1}, QStringLiteral("key-1"));
    streams->answers.insert(QStringLiteral("key-1"), {TrailerStream{.videoUrl = QStringLiteral("http://v/1")}});
    HomeSpotlight spotlight(HomeSpotlightServices{
        &clock, HomeSpotlightPrefetcher::create(warm.warm()), nullptr, &english, {keys, streams, media}, {}});
    QSignalSpy states(&spotlight, &HomeSpotlight::previewStateChanged);

    // The home opens with the focus on the top bar: the first title previews all the same.
    spotlight.clear();
    spotlight.showFirst(movieCard(1, QStringLiteral("Un film.")));
    EXPECT_EQ(spotlight.previewState(), QStringLiteral("waiting"));
    // Enough time for the wait to end and playback to start; one more second then brings the
    // cinematic state.
    clock.advance(2500ms);
    EXPECT_EQ(spotlight.previewState(), QStringLiteral("playing"));
    EXPECT_TRUE(spotlight.previewHasVideo());
    clock.advance(1s);
    EXPECT_TRUE(spotlight.cinematic());
    // Returns true as this interaction ends the cinematic state. The preview itself goes on
    // playing, as the check after the next clear() shows.
    EXPECT_TRUE(spotlight.userInteraction());
    EXPECT_FALSE(spotlight.cinematic());
    // The top bar taking the focus again drops what was pending, not the preview.
    spotlight.clear();
    EXPECT_EQ(spotlight.previewState(), QStringLiteral("playing"));

    // "See all": the preview stops; back on the shown card, the dwell starts over.
    spotlight.setFocusOnSeeAll(true);
    EXPECT_EQ(spotlight.previewState(), QStringLiteral("idle"));
    // Stopping must give up the media session as well as change the reported state.
    EXPECT_EQ(media->liveSessions(), 0);
    spotlight.setFocusOnSeeAll(false);
    spotlight.select(movieCard(1, QStringLiteral("Un film.")));
    EXPECT_EQ(spotlight.previewState(), QStringLiteral("waiting"));

    // Switched off during the new wait. Five seconds is more than the 2.5 that led to playback
    // before, and the session count stays at one, so the second wait opened nothing.
    spotlight.setPreviewEnabled(false);
    clock.advance(5s);
    EXPECT_EQ(spotlight.previewState(), QStringLiteral("idle"));
    EXPECT_EQ(media->sessions.size(), 1u);
    EXPECT_GT(states.count(), 0);
}

TEST(HomeSpotlight, NoPreviewStartsWithTheUsersSwitchesOffOrWhileTheFocusIsOnSeeAll)
{
    FakeClock clock;
    ScriptedWarm warm;
    // Starts without a value, and the first "waiting" below shows that an unset preference counts
    // as on.
    std::optional<bool> stored;
    AutoTrailerSettingNotifier autoTrailer({[&] { return stored; },
                                            [&](bool value) -> QCoro::Task<bool> {
                                                stored = value;
                                                co_return true;
                                            },
                                            []() -> QCoro::Task<> { co_return; }});
    // Captured by reference in the services, so flipping it later changes the answer without
    // rebuilding the spotlight.
    bool tmdbOn = true;
    HomeSpotlightServices services{&clock, HomeSpotlightPrefetcher::create(warm.warm()), nullptr, &english,
                                   {std::make_shared<FakeTrailerKeyResolver>(), std::make_shared<FakeTrailerStreamResolver>(),
                                    std::make_shared<FakeTrailerMediaAdapter>()},
                                   {}};
    services.autoTrailer = &autoTrailer;
    services.tmdbEnabled = [&] { return tmdbOn; };
    HomeSpotlight spotlight(services);
    spotlight.select(movieCard(1, QStringLiteral("Un film.")));
    clock.advance(275ms);
    ASSERT_EQ(spotlight.previewState(), QStringLiteral("waiting"));

    spotlight.setFocusOnSeeAll(true);
    EXPECT_EQ(spotlight.previewState(), QStringLiteral("idle"));
    spotlight.setFocusOnSeeAll(false);
    EXPECT_EQ(spotlight.previewState(), QStringLiteral("waiting")) << "back on a card, the dwell starts over";

    ::waitFor(autoTrailer.setValue(false));
    // The spotlight follows the setting while a title is shown: turning it off stops the wait and
    // turning it on starts a new one, with no new selection.
    EXPECT_EQ(spotlight.previewState(), QStringLiteral("idle"));
    ::waitFor(autoTrailer.setValue(true));
    EXPECT_EQ(spotlight.previewState(), QStringLiteral("waiting"));

    tmdbOn = false;
    spotlight.select(movieCard(2, QStringLiteral("Un autre.")));
    clock.advance(275ms);
    // Asserted first so that the idle state below comes from the TMDB switch and not from a
    // missing hero.
    ASSERT_EQ(spotlight.presentation().value(QStringLiteral("key")), QStringLiteral("movie:2"));
    EXPECT_EQ(spotlight.previewState(), QStringLiteral("idle"));
}

TEST(HomeSpotlight, WhatEnrichmentLearnsGoesToTheResolvedArtworkOfTheProfileThatShowedTheCard)
{
    FakeClock clock;
    ScriptedWarm warm;
    ProviderContainer container(clock);
    const HomeResolvedArtworkWatch first(container, 1, [] {});
    const HomeResolvedArtworkWatch second(container, 2, [] {});
    qint64 activeProfile = 1;
    const auto enricher = std::make_shared<ScriptedEnricher>();
    HomeSpotlightDetails details;
    details.overview = QStringLiteral("Learned plot.");
    details.logoUrl = QStringLiteral("http://img/logo.png");
    details.tmdbTitle = QStringLiteral("Learned Title");
    enricher->answers.insert(QStringLiteral("movie:1"), details);
    // An episode is looked up under its series' key, so the episode card further down, with
    // seriesId 12, finds this answer.
    enricher->answers.insert(QStringLiteral("series:12"), details);
    // The active profile is copied when the recorder is made, not when the details arrive.
    // Capturing it by reference would credit the lookup to whichever profile is active at the end.
    const auto memory = [&]() -> HomeSpotlightArtworkMemory {
        return [&container, profile = activeProfile](const HomeSpotlightCard &card, const HomeSpotlightDetails &learned) {
            rememberSpotlightArtwork(container, profile, card, learned);
        };
    };
    HomeSpotlight spotlight(HomeSpotlightServices{&clock, HomeSpotlightPrefetcher::create(warm.warm()), enricher, &english, {}, memory});

    enricher->hold();
    spotlight.select(movieCard(1));
    clock.advance(275ms);
    // Switched between the start of the lookup and its answer: the recorder already holds profile
    // 1, so profile 2 must stay empty.
    activeProfile = 2;
    enricher->release();
    // Remembering does not finish within the release, so the event loop runs until the entry
    // appears or five seconds pass.
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.current().movies.contains(1); }, 5000));
    const HomeCardArtwork remembered = first.current().movies.value(1);
    EXPECT_EQ(remembered.overview, details.overview);
    EXPECT_EQ(remembered.tmdbTitle, details.tmdbTitle) << "the cards learn the title too";
    EXPECT_EQ(remembered.backdropPath, QStringLiteral("http://img/backdrop1.jpg")) << "what the card drew fills the gaps";
    EXPECT_EQ(second.current(), HomeResolvedArtwork{}) << "the profile switched while the title was looked up";

    QVariantMap episode = movieCard(40);
    episode.insert(QStringLiteral("kind"), QStringLiteral("episode"));
    episode.insert(QStringLiteral("seriesId"), QStringLiteral("12"));
    activeProfile = 1;
    spotlight.select(episode);
    clock.advance(275ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.current().series.contains(12); }, 5000)) << "an episode teaches its series";
    EXPECT_EQ(first.current().series.value(12).logoPath, details.logoUrl);
    EXPECT_FALSE(first.current().movies.contains(40));
}

TEST(HomeSpotlight, EachPreparationEndsItsTraceWithThePathItTookAndAFailureIsLogged)
{
    // Restores tracing to off through its destructor, even when an ASSERT leaves the test early.
    const PerfTracing tracing;
    HomeSpotlightDetails richer;
    richer.overview = QStringLiteral("Ce que le catalogue sait.");
    richer.backdropUrl = QStringLiteral("http://img/tmdb.jpg");
    QVariantMap bare = movieCard(1);
    bare.remove(QStringLiteral("backdropUrl"));
    QVariantMap series = movieCard(1);
    series.insert(QStringLiteral("kind"), QStringLiteral("series"));
    QVariantMap bareSeries = series;
    bareSeries.remove(QStringLiteral("backdropUrl"));
    // What happens between the end of the dwell and the ending of the trace; it selects how the
    // enricher and the focus are scripted below.
    enum class Then { answers, answersNothing, userMovesOn, fails };
    const struct {
        QVariantMap card;
        Then then;
        const char *span;
        const char *ending;
        // Whether the commit line carries the preparation's phases; only a series' card warm-up does not.
        bool toldWithPhases = true;
    } cases[] = {
        {movieCard(1, QStringLiteral("Un film.")), Then::answers, "[requestMovieSpotlight] END", "path=known_artwork committed=true"},
        {movieCard(1), Then::answers, "[requestMovieSpotlight] END", "path=enriched_upgrade committed=true"},
        {bare, Then::answers, "[requestMovieSpotlight] END", "path=enriched committed=true"},
        {bare, Then::answersNothing, "[requestMovieSpotlight] END", "path=enriched committed=false"},
        {bare, Then::userMovesOn, "[requestMovieSpotlight] END", "reason=superseded"},
        {bare, Then::fails, "[requestMovieSpotlight] FAIL", "error="},
        {series, Then::answers, "[requestSeriesSpotlight] END", "path=local_thin committed=true"},
        {bareSeries, Then::answers, "[requestSeriesSpotlight] END", "path=card_warmup committed=true", false},
        {bareSeries, Then::answersNothing, "[requestSeriesSpotlight] END", "reason=series_missing committed=false"},
    };
    for (const auto &c : cases) {
        // A new capture and fixture for each case keep one case's trace lines from being counted
        // in the next.
        const LogCapture log;
        Fixture f;
        // `richer` is shared by all the cases, so the logo is set or emptied on each round rather
        // than left over from the one before.
        richer.logoUrl = c.card.value(QStringLiteral("kind")) == QStringLiteral("series") ? QStringLiteral("http://img/logo.png")
                                                                                         : QString();
        // Leaving the key out is what makes the lookup find nothing. In the failing case the
        // answer is present but unused, since the enricher throws first.
        if (c.then != Then::answersNothing)
            f.enricher->answers.insert(homeSpotlightKey(HomeSpotlightCard::fromMap(c.card)), richer);
        f.enricher->failing = c.then == Then::fails;
        f.enricher->hold();
        f.spotlight.select(c.card);
        f.clock.advance(275ms);
        // The dwell is over and the lookup is held, so clearing here abandons a preparation in
        // progress, which must end as superseded.
        if (c.then == Then::userMovesOn)
            f.spotlight.clear();
        f.enricher->release();
        // The console and the developer log each print the line.
        QStringList lines;
        // Cutting each line at "[PERF]" drops the differing prefixes, so the two printed copies
        // become equal and collapse into one below.
        for (const QString &line : log.linesContaining(QString::fromLatin1(c.span)))
            lines.append(line.mid(line.indexOf(QLatin1String("[PERF]"))));
        lines.removeDuplicates();
        // Exactly one distinct line means the preparation ended its trace once and by one path.
        ASSERT_EQ(lines.size(), 1) << c.span << " " << c.ending << "\n" << log.text().toStdString();
        EXPECT_TRUE(lines.first().contains(QLatin1String(c.ending))) << lines.first().toStdString();
        // Compared with the flag in both directions: the case marked false fails if the phases do
        // appear.
        if (c.then == Then::answers)
            EXPECT_EQ(log.linesContaining(QStringLiteral("[commit]")).join(u'\n').contains(QLatin1String("debounceMs=275")),
                      c.toldWithPhases)
                << c.ending;
        if (c.then == Then::fails)
            EXPECT_TRUE(log.text().contains(QLatin1String("[UI] Movie spotlight request failed\n  Details: movieId=1")))
                << log.text().toStdString();
    }
}

// One film's hero tells the running time its page tells, from its row, whichever rail's card it comes
// from (a continue-watching card holds the history's length, a card of the stored snapshot none) and
// whether its details are looked up or not.
TEST(HomeSpotlight, AFilmsHeroTellsTheRunningTimeOfItsPageFromEveryCard)
{
    // The row always says 6 seconds, told as "1m". A card length of 4860 seconds is 81 minutes, so
    // the hero passes only if the row wins over the card; 0 leaves the duration out.
    for (const qint64 cardLength : {qint64(0), qint64(4860), qint64(6)}) {
        SCOPED_TRACE(cardLength);
        Fixture f;
        HomeSpotlightServices services{&f.clock, HomeSpotlightPrefetcher::create(f.warm.warm()), f.enricher, &english, {}, {}};
        services.rowRunningTime = [](qint64) -> QCoro::Task<std::optional<std::chrono::milliseconds>> { co_return std::chrono::seconds(6); };
        HomeSpotlight spotlight{std::move(services)};
        QVariantMap card = movieCard(1, QStringLiteral("Un film."));
        if (cardLength > 0)
            card.insert(QStringLiteral("durationSeconds"), cardLength);
        spotlight.showFirst(card);
        ASSERT_TRUE(QTest::qWaitFor([&] { return spotlight.hasPresentation(); }));
        // contains() on a string list compares whole entries, so a longer text that merely
        // includes "1m" would not match.
        EXPECT_TRUE(spotlight.presentation().value(QStringLiteral("facts")).toStringList().contains(QStringLiteral("1m")))
            << spotlight.presentation().value(QStringLiteral("facts")).toStringList().join(u',').toStdString();
    }
}

// A lock that starts holding while the hero shows a title (a PIN the sync brings, a group turned
// adult by a refresh) takes the hero and its trailer off that title; a title it leaves open stays.
TEST(HomeSpotlight, TheHeroLeavesATitleThatALockNowHolds)
{
    FakeClock clock;
    ScriptedWarm warm;
    QSet<QString> lockedIds;
    // Filled by followRules when the spotlight subscribes; the test calls it to play the part of a
    // rule change.
    std::function<void()> rulesChanged;
    HomeSpotlightServices services{&clock, HomeSpotlightPrefetcher::create(warm.warm()), nullptr, &english, {}, {}};
    services.locked = [&lockedIds](HomeSpotlightCard card) -> QCoro::Task<bool> { co_return lockedIds.contains(card.id); };
    services.followRules = [&rulesChanged](QObject *, std::function<void()> changed) { rulesChanged = std::move(changed); };
    HomeSpotlight spotlight(services);
    // Calling an empty std::function throws, so the subscription is checked before the first use.
    ASSERT_TRUE(rulesChanged);
    spotlight.select(movieCard(1, QStringLiteral("Un film.")));
    clock.advance(275ms);
    ASSERT_TRUE(spotlight.hasPresentation());

    rulesChanged();
    EXPECT_TRUE(spotlight.hasPresentation()) << "a title no lock holds stays";
    lockedIds.insert(QStringLiteral("1"));
    // Created after the hero appeared, so the single change counted below is the hero leaving.
    QSignalSpy changes(&spotlight, &HomeSpotlight::presentationChanged);
    rulesChanged();
    // The lock check is a task, so the removal is awaited rather than read right after the call.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !spotlight.hasPresentation(); }, 1000));
    EXPECT_EQ(changes.count(), 1);
}
