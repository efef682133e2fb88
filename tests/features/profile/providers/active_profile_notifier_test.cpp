/*
 * Drives the active-profile notifier through loading, switching, refreshing, failing and
 * invalidation, and checks what the providers derived from it report at each stage. Every test
 * inserts rows first, then reaches the notifier through the fixture's container, either waiting on
 * the task it returns or polling until loading ends. The derived id, integer id and backend id
 * fall back to "default", 0 and null when no profile is loaded. Order matters throughout: change
 * listeners are connected only once the state under test has been reached, so that they record
 * nothing but the step that follows.
 */
#include "features/profile/providers/profile_providers_fixture.h"

TEST_F(ProfileProvidersTest, TheDerivedKeysFollowTheLoadedProfileAndReadDefaultWhileLoading)
{
    const qint64 linked = insertProfile(QStringLiteral("Linked"), QStringLiteral("u1"), std::nullopt, QStringLiteral("bp-7"));
    const qint64 unlinked = insertProfile(QStringLiteral("Unlinked"), QStringLiteral("u1"), std::nullopt, QString());
    // These reads create the holders and start the load. No event loop runs between them and the
    // first assertions, so those see the loading state.
    container->read(activeProfileIdProvider);
    container->read(activeProfileIdIntProvider);
    container->read(activeProfileBackendIdProvider);
    EXPECT_EQ(valueOf(activeProfileIdProvider).toString(), QStringLiteral("default"));
    EXPECT_EQ(valueOf(activeProfileIdIntProvider).toLongLong(), 0);
    EXPECT_TRUE(valueOf(activeProfileBackendIdProvider).isNull());

    ASSERT_TRUE(eventually([&] { return !active().isLoading(); }));
    // This test sets no active id itself, and the load settles on the first of the two rows.
    EXPECT_EQ(valueOf(activeProfileIdProvider).toString(), QString::number(linked));
    EXPECT_EQ(valueOf(activeProfileIdIntProvider).toLongLong(), linked);
    EXPECT_EQ(valueOf(activeProfileBackendIdProvider).toString(), QStringLiteral("bp-7"));

    QList<QVariant> ids;
    QList<QVariant> backendIds;
    // Connected after the load, so the two lists hold only what the switch below emits.
    QObject::connect(container->read(activeProfileIdIntProvider), &ValueHolder::valueChanged,
                     [&] { ids << valueOf(activeProfileIdIntProvider); });
    QObject::connect(container->read(activeProfileBackendIdProvider), &ValueHolder::valueChanged,
                     [&] { backendIds << valueOf(activeProfileBackendIdProvider); });
    ::waitFor(active().setActiveProfile(unlinked));
    // The switch passes through a loading state: the integer id changes first to 0 and then to the
    // new profile's id.
    EXPECT_EQ(ids, (QList<QVariant>{qint64(0), unlinked})) << "a switch in flight reads as no profile";
    EXPECT_EQ(backendIds.size(), 2);
    EXPECT_TRUE(backendIds.value(0).isNull());
    // A null variant means that no profile is loaded, while a loaded profile without a link gives
    // a string. The comparison keeps the two states apart.
    EXPECT_EQ(valueOf(activeProfileBackendIdProvider), QVariant(QString())) << "an empty backend id reads as empty text";
}

TEST_F(ProfileProvidersTest, ARefreshKeepsTheLoadedProfileUntilItsAnswerThenPublishesTheRowAsStored)
{
    const qint64 main = insertProfile(QStringLiteral("Main"));
    ::waitFor(active().setActiveProfile(main));
    QList<QVariant> ids;
    QObject::connect(container->read(activeProfileIdIntProvider), &ValueHolder::valueChanged,
                     [&] { ids << valueOf(activeProfileIdIntProvider); });
    // The backend id a source's save gives the profile, stored before the refresh that reads it.
    auto link = [main](DbSession &s) { s.execute(QStringLiteral("UPDATE profiles SET backend_id = 'bp-9' WHERE id = ?"), {main}); };
    ::waitFor(db->write(std::move(link)));

    // A QCoro task runs at once up to its first suspension, so the checks before the wait look at
    // a refresh in flight.
    QCoro::Task<> refresh = active().refresh();
    EXPECT_FALSE(active().isLoading());
    ASSERT_TRUE(active().valueOrNull());
    EXPECT_EQ(active().valueOrNull()->id, main);
    ::waitFor(std::move(refresh));
    EXPECT_EQ(valueOf(activeProfileBackendIdProvider).toString(), QStringLiteral("bp-9"));
    // A refresh that went through the loading state would have recorded a 0 here, as a switch
    // does.
    EXPECT_TRUE(ids.isEmpty()) << "the id never reads as no profile meanwhile";
}

TEST_F(ProfileProvidersTest, TheLastOfOverlappingSwitchesWins)
{
    const qint64 five = insertProfile(QStringLiteral("Five"));
    const qint64 six = insertProfile(QStringLiteral("Six"));
    ASSERT_TRUE(eventually([&] { return !active().isLoading(); }));
    bool secondStarted = false;
    int stalePublished = 0;
    // Counts publications of the first target from the moment the second switch is about to start;
    // earlier ones are legitimate.
    QObject::connect(&active(), &ActiveProfileNotifier::stateChanged, [&] {
        if (secondStarted && active().valueOrNull() && active().valueOrNull()->id == five)
            ++stalePublished;
    });
    // Both tasks are held instead of awaited in turn, so that the second switch is called before
    // the first has been waited for.
    QCoro::Task<> first = active().setActiveProfile(five);
    secondStarted = true;
    QCoro::Task<> second = active().setActiveProfile(six);
    ::waitFor(std::move(second));
    ::waitFor(std::move(first));
    // Lets the event loop run a little longer, so that a late publication of the superseded switch
    // would still be counted.
    settle();
    ASSERT_TRUE(active().valueOrNull());
    EXPECT_EQ(active().valueOrNull()->id, six);
    EXPECT_EQ(stalePublished, 0) << "the superseded switch publishes nothing once the next has started";
    // The stored id must agree with the published one, or the next load would bring back the wrong
    // profile.
    EXPECT_EQ(repository->getActiveProfileId(), six);
}

TEST_F(ProfileProvidersTest, SwitchingToAMissingProfileIsAnError)
{
    // The one row present shows that a missing id does not fall back to an existing profile.
    insertProfile(QStringLiteral("Main"));
    ::waitFor(active().setActiveProfile(42));
    EXPECT_EQ(active().status(), ActiveProfileNotifier::Status::error);
    EXPECT_EQ(active().errorMessage(), QStringLiteral("Active profile 42 not found."));
    EXPECT_EQ(valueOf(activeProfileIdProvider).toString(), QStringLiteral("default"));
}

TEST_F(ProfileProvidersTest, AnInvalidatedActiveProfileLoadsAgainAndDerivedKeysFollowTheNewHolder)
{
    const qint64 main = insertProfile(QStringLiteral("Main"));
    container->read(activeProfileIdIntProvider);
    ::waitFor(active().setActiveProfile(main));
    ASSERT_EQ(valueOf(activeProfileIdIntProvider).toLongLong(), main);
    container->invalidate(activeProfileNotifierProvider);
    // The new notifier starts out loading, so the derived id drops to 0 even though a profile was
    // active before.
    EXPECT_EQ(valueOf(activeProfileIdIntProvider).toLongLong(), 0);
    // active() reads the container on each call, so this polls the new notifier and not the
    // invalidated one.
    ASSERT_TRUE(eventually([&] { return !active().isLoading(); }));
    EXPECT_EQ(valueOf(activeProfileIdIntProvider).toLongLong(), main) << "the stored active id is loaded again";
}
