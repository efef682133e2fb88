/*
 * Runs the profile selector's controller over a test container and checks when it asks a PIN,
 * starts a session, creates a profile or refuses one. A test seeds profiles, calls show() to
 * attach the controller and let its first load end, then waits for one of its tasks or for a
 * signal. The prompt's `answer` settles each PIN question and its `asked` list keeps what was
 * asked, while the recording sync tells which switches were synced. The last test of the selector
 * covers a parent's lock, which also guards the making of new profiles.
 */
#include "core/database/tables/profiles_table.h"
#include "core/l10n/app_texts.h"
#include "core/settings/parental_control_settings_service.h"
#include "features/profile/presentation/profile_selector_controller.h"
#include "features/profile/presentation/profile_switch_sync.h"
#include "features/profile/providers/parental_control_providers.h"

#include "features/profile/providers/profile_providers_fixture.h"

#include <QSignalSpy>

namespace {

// Notes the profile id and completes at once, so `switched` shows whether the controller ran the
// sync, for whom and how often.
class RecordingSwitchSync final : public ProfileSwitchSync {
public:
    QCoro::Task<> syncOnProfileSwitch(qint64 profileId) override
    {
        switched << profileId;
        co_return;
    }
    QList<qint64> switched;
};

// Wires the controller to the base fixture's container, the scripted prompt and the recording
// sync; nothing is loaded until show().
class ProfileSelectorTest : public ProfileProvidersTest {
protected:
    ProfileSelectorTest()
    {
        // The sync is a member of the fixture, so the shared pointer gets a deleter that does
        // nothing; the default one would delete an object that was not allocated by itself.
        serviceLocator().registerSingleton<ProfileSwitchSync>(std::shared_ptr<ProfileSwitchSync>(&switchSync, [](ProfileSwitchSync *) {}));
        controller.setContainer(container.get());
        controller.setPrompt(&prompt);
    }
    // Runs while the members and the base fixture are still alive, so background work of the
    // repository ends before what it may use is destroyed.
    ~ProfileSelectorTest() override { ::waitFor(repository->drainBackgroundWork()); }

    // Returns once the first load has ended, so a test reads a settled bodyState. Profiles meant
    // to be in that first list are inserted before the call.
    void show()
    {
        controller.attach();
        ASSERT_TRUE(eventually([&] { return controller.bodyState() != QLatin1String("loading"); }));
    }
    bool sessionActive() { return valueOf(isProfileSessionActiveProvider).toBool(); }
    const AppLocalizations &texts() { return AppTexts::instance().table(); }

    RecordingSwitchSync switchSync;
    ScriptedPinPrompt prompt;
    ProfileSelectorController controller;
};

} // namespace

TEST_F(ProfileSelectorTest, EnteringALockedProfileAsksItsPinThenStartsTheSession)
{
    const qint64 kids = insertProfile(QStringLiteral("Kids"), QStringLiteral("u1"), QStringLiteral("2580"));
    // Four blanks are a stored PIN that the list does not mark as locked, though entering the
    // profile still asks for it.
    const qint64 blank = insertProfile(QStringLiteral("Blank"), QStringLiteral("u1"), QStringLiteral("    "));
    show();
    EXPECT_EQ(controller.bodyState(), QStringLiteral("grid"));
    EXPECT_TRUE(controller.profiles()->data(controller.profiles()->index(0), ProfileListModel::lockedRole).toBool());
    EXPECT_FALSE(controller.profiles()->data(controller.profiles()->index(1), ProfileListModel::lockedRole).toBool())
        << "a PIN of blanks shows no badge";
    QSignalSpy entered(&controller, &ProfileSelectorController::profileEntered);

    // The prompt refuses both profiles: two questions, no session and no entered signal.
    prompt.answer = false;
    ::waitFor(controller.selectProfile(kids));
    EXPECT_FALSE(sessionActive());
    ::waitFor(controller.selectProfile(blank));
    EXPECT_EQ(prompt.asked.size(), 2u) << "but it still asks for it";
    EXPECT_EQ(prompt.asked.front().expectedPin, QStringLiteral("2580"));
    EXPECT_EQ(prompt.asked.front().message, texts().profileEnterPinToAccess());
    EXPECT_EQ(prompt.asked.front().title, texts().profilePinProtected());
    EXPECT_EQ(entered.count(), 0);

    prompt.answer = true;
    ::waitFor(controller.selectProfile(kids));
    EXPECT_TRUE(sessionActive());
    EXPECT_EQ(active().valueOrNull()->id, kids);
    // One id only: the refused tries before it ran no sync.
    EXPECT_EQ(switchSync.switched, QList<qint64>{kids});
    EXPECT_EQ(entered.count(), 1);
}

TEST_F(ProfileSelectorTest, ManageModeOpensTheEditorAndSkipsThePinOfTheSessionsProfile)
{
    const qint64 mine = insertProfile(QStringLiteral("Mine"), QStringLiteral("u1"), QStringLiteral("1111"));
    const qint64 other = insertProfile(QStringLiteral("Other"), QStringLiteral("u1"), QStringLiteral("2222"));
    // The session on this profile is what spares it the question; the other one, outside the
    // session, is asked even in manage mode.
    startSession(mine);
    show();
    controller.setManageMode(true);
    QSignalSpy editor(&controller, &ProfileSelectorController::editorRequested);

    ::waitFor(controller.openProfileEditor(mine));
    EXPECT_TRUE(prompt.asked.empty());
    prompt.answer = false;
    ::waitFor(controller.openProfileEditor(other));
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked.back().message, texts().profileEnterPinToEdit());
    // The single signal comes from the first call; the refused PIN kept the second profile's
    // editor shut.
    ASSERT_EQ(editor.count(), 1);
    EXPECT_EQ(editor.at(0).at(0).toLongLong(), mine);
}

TEST_F(ProfileSelectorTest, TheFormsRefuseAShortPinAndTheFifthProfileClosesTheAddCard)
{
    // Three to begin with, so that D, made through the form, is the fourth and E, inserted below,
    // the fifth.
    for (const char *name : {"A", "B", "C"})
        insertProfile(QString::fromLatin1(name));
    show();
    EXPECT_TRUE(controller.canAddProfile());
    QSignalSpy errors(&controller, &ProfileSelectorController::errorMessage);
    QSignalSpy rejected(&controller, &ProfileSelectorController::pinRejected);
    QSignalSpy finished(&controller, &ProfileSelectorController::creationFinished);

    // Four characters but only two digits: the blanks around them do not count towards the PIN's
    // length.
    controller.submitProfile(QStringLiteral("D"), {}, QStringLiteral(" 12 "));
    EXPECT_EQ(rejected.count(), 1);
    // takeFirst() also removes the message, so each later check finds its own at the front and
    // isEmpty() can prove silence.
    EXPECT_EQ(errors.takeFirst().at(0).toString(), texts().profilePinRule());
    EXPECT_EQ(finished.count(), 0);

    // A name the account would refuse is said before anything is sent, and the form keeps it.
    QSignalSpy nameRejected(&controller, &ProfileSelectorController::nameRejected);
    const int limit = ProfilesTable::description().maxLength("name");
    // One character over the limit that the table itself declares, so the test follows if that
    // limit changes.
    controller.submitProfile(QString(limit + 1, QLatin1Char('d')), {}, {});
    EXPECT_EQ(nameRejected.count(), 1);
    EXPECT_EQ(errors.takeFirst().at(0).toString(), texts().profileNameTooLong(limit));
    EXPECT_EQ(finished.count(), 0);

    EXPECT_FALSE(::waitFor(controller.createProfileAndActivate(QStringLiteral("   "), std::nullopt, std::nullopt)));
    EXPECT_TRUE(errors.isEmpty()) << "a blank name creates nothing and says nothing";

    // The name is stored without its outer blanks, as "D", and the PIN as text, which keeps the
    // leading zeros of "0042".
    controller.submitProfile(QStringLiteral(" D "), QStringLiteral("preset_animal_07"), QStringLiteral("0042"));
    // submitProfile() is not awaited here, so its end is seen through the creationFinished signal.
    ASSERT_TRUE(eventually([&] { return !finished.isEmpty(); }));
    EXPECT_TRUE(finished.at(0).at(0).toBool());
    EXPECT_TRUE(sessionActive());
    EXPECT_EQ(active().valueOrNull()->name, QStringLiteral("D"));
    EXPECT_EQ(active().valueOrNull()->pin, QStringLiteral("0042"));
    EXPECT_TRUE(switchSync.switched.isEmpty()) << "creating does not run the profile-switch sync";

    // Inserted behind the controller's back: the list has to pick the row up by itself, hence the
    // wait for a count of five.
    insertProfile(QStringLiteral("E"));
    ASSERT_TRUE(eventually([&] { return controller.profiles()->count() == 5; }));
    EXPECT_FALSE(controller.canAddProfile());
    // The press is tried although the card is closed, and has to answer with the reason.
    controller.addProfilePressed();
    EXPECT_EQ(errors.takeFirst().at(0).toString(), texts().profileMaxReached());
}

TEST_F(ProfileSelectorTest, CreatingUnderAnExistingNameEntersThatProfileAfterItsPin)
{
    const qint64 kids = insertProfile(QStringLiteral("Kids"), QStringLiteral("u1"), QStringLiteral("2580"));
    show();
    prompt.answer = false;
    // The trailing blank is dropped before the names are compared, so "Kids " meets "Kids"; the
    // refused PIN then leaves one row and no session.
    EXPECT_FALSE(::waitFor(controller.createProfileAndActivate(QStringLiteral("Kids "), std::nullopt, std::nullopt)));
    EXPECT_FALSE(sessionActive());
    EXPECT_EQ(rowsOf(QStringLiteral("u1")).size(), 1u);
    prompt.answer = true;
    EXPECT_TRUE(::waitFor(controller.createProfileAndActivate(QStringLiteral("Kids"), std::nullopt, std::nullopt)));
    EXPECT_EQ(active().valueOrNull()->id, kids);
}

TEST_F(ProfileSelectorTest, TheBodyFollowsTheListAndASyncThatMayBringProfiles)
{
    show();
    EXPECT_EQ(controller.bodyState(), QStringLiteral("creator"));
    // No reload is asked for: the empty account's creator has to give way to the grid on the
    // change of the table alone.
    insertProfile(QStringLiteral("Salon"));
    ASSERT_TRUE(eventually([&] { return controller.bodyState() == QLatin1String("grid"); }));
}

TEST_F(ProfileSelectorTest, TheSameProfilesHandedAgainKeepTheirCards)
{
    // Rebuilt cards drop the focus, and with it the OK a user presses meanwhile.
    insertProfile(QStringLiteral("Salon"));
    show();
    ASSERT_EQ(controller.bodyState(), QStringLiteral("grid"));
    // Both spies start after show(), so they see only the reload and not the first filling of the
    // model.
    QSignalSpy reset(controller.profiles(), &QAbstractItemModel::modelReset);
    QSignalSpy state(&controller, &ProfileSelectorController::stateChanged);
    controller.reloadProfiles();
    // The grid is already up before the reload, so its state alone would pass at once; the signal
    // proves that the reload went through.
    ASSERT_TRUE(eventually([&] { return !state.isEmpty() && controller.bodyState() == QLatin1String("grid"); }));
    EXPECT_EQ(reset.count(), 0);
}

TEST(ProfileCreationErrorMessage, MapsTheStoresErrorsToTheirMessages)
{
    // Built directly, the English table keeps the expected texts independent of the language the
    // app has chosen.
    const AppLocalizationsEn english;
    EXPECT_EQ(profileCreationErrorMessage(english, QStringLiteral("Session utilisateur invalide: utilisateur introuvable")),
              QStringLiteral("Invalid session. Sign out and sign in again."));
    // Neither the prefix nor the capitals keep the limit of profiles from being recognised.
    EXPECT_EQ(profileCreationErrorMessage(english, QStringLiteral("AppException: MAXIMUM DE 5 PROFILS atteint.")),
              QStringLiteral("Maximum number of profiles reached"));
    // An error that matches nothing known falls back to a general message, so the database's own
    // words are not shown.
    EXPECT_EQ(profileCreationErrorMessage(english, QStringLiteral("CHECK constraint failed")),
              QStringLiteral("Unable to create the profile right now."));
}

// A parent's locks hold over the profile list: while the profile in use keeps a lock on under a PIN, a
// new profile, which would come with none, is made only once that PIN is typed, whatever this session
// opened to watch.
TEST_F(ProfileSelectorTest, MakingAProfileWhileALockIsOnAsksForItsPin)
{
    const qint64 kids = insertProfile(QStringLiteral("Kids"));
    ParentalControlSettingsService::writeScopeSetting(preferences, kids, ParentalControlScope::sensitiveContent, true);
    ::waitFor(ParentalControlSettingsService::writeDedicatedPin(preferences, secureStore, QStringLiteral("2468"), kids));
    startSession(kids);
    // Opens the locked content for this session first, so that the question below proves that such
    // an opening does not cover making a profile.
    ASSERT_TRUE(::waitFor(ensureParentalControlAccess(*container, prompt, {ParentalControlScope::sensitiveContent})));
    // Ends the session but leaves Kids as the active profile, whose lock then still applies in the
    // selector.
    container->read(isProfileSessionActiveProvider)->setValue(false);
    show();

    prompt.answer = false;
    // The unlock above may already have left entries in `asked`, so the test counts from here.
    const std::size_t asked = prompt.asked.size();
    EXPECT_FALSE(::waitFor(controller.createProfileAndActivate(QStringLiteral("Free"), std::nullopt, std::nullopt)));
    ASSERT_EQ(prompt.asked.size(), asked + 1) << "the new profile asks for the lock's PIN";
    EXPECT_EQ(prompt.asked.back().expectedPin, QStringLiteral("2468"));
    EXPECT_EQ(prompt.asked.back().owner.kind, PinOwner::Kind::dedicatedParental);
    EXPECT_EQ(::waitFor(repository->getProfilesForUserId(QStringLiteral("u1"))).size(), 1u) << "nothing made";
    EXPECT_FALSE(sessionActive());

    prompt.answer = true;
    EXPECT_TRUE(::waitFor(controller.createProfileAndActivate(QStringLiteral("Free"), std::nullopt, std::nullopt)));
    EXPECT_EQ(::waitFor(repository->getProfilesForUserId(QStringLiteral("u1"))).size(), 2u);

    // Without a lock on, nothing is asked.
    const std::size_t before = prompt.asked.size();
    EXPECT_TRUE(::waitFor(controller.createProfileAndActivate(QStringLiteral("Another"), std::nullopt, std::nullopt)));
    EXPECT_EQ(prompt.asked.size(), before);
}
