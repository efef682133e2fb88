#include "core/l10n/app_texts.h"
#include "core/settings/parental_control_settings_service.h"
#include "features/profile/presentation/profile_edit_controller.h"
#include "features/profile/providers/parental_control_providers.h"

#include "features/profile/providers/profile_providers_fixture.h"

#include <QMetaProperty>
#include <QSemaphore>
#include <QSignalSpy>

namespace {

class ProfileEditTest : public ProfileProvidersTest {
protected:
    ProfileEditTest()
    {
        controller.setContainer(container.get());
        controller.setPrompt(&prompt);
    }

    void open(qint64 id)
    {
        controller.setProfileId(id);
        ASSERT_TRUE(eventually([&] { return controller.loaded() && controller.profileId() == id; }));
    }
    const AppLocalizations &texts() { return AppTexts::instance().table(); }
    // Removes the stored PIN, or saves the profile under `name` with the new PIN 9999.
    bool changeStoredPin(bool removal, const QString &name = QStringLiteral("Kids"))
    {
        return removal ? ::waitFor(controller.removeStoredPin()) : ::waitFor(controller.saveProfile(name, QStringLiteral("9999")));
    }

    ScriptedPinPrompt prompt;
    ProfileEditController controller;
};

} // namespace

// A stored PIN is never handed to the screen: whatever is typed in its place, right or wrong, asks for
// it through the PIN dialog before anything is written, so the field cannot tell it digit by digit.
TEST_F(ProfileEditTest, TheFieldNeverHoldsTheStoredPinAndEveryTypedPinAsksForItFirst)
{
    const qint64 kids = insertProfile(QStringLiteral("Kids"), QStringLiteral("u1"), QStringLiteral("1234"));
    startSession(kids);
    open(kids);
    ASSERT_TRUE(controller.connected());
    const QMetaObject *meta = controller.metaObject();
    for (int index = 0; index < meta->propertyCount(); ++index)
        EXPECT_NE(meta->property(index).read(&controller).toString(), QStringLiteral("1234")) << meta->property(index).name();
    EXPECT_TRUE(controller.pinActionsShown());

    prompt.answer = false;
    for (const QString &typed : {QStringLiteral("1234"), QStringLiteral("1235"), QStringLiteral("9999")}) {
        const std::size_t asked = prompt.asked.size();
        controller.pinEdited(typed);
        EXPECT_FALSE(::waitFor(controller.saveProfile(QStringLiteral("Kids"), typed))) << typed.toStdString();
        ASSERT_EQ(prompt.asked.size(), asked + 1) << typed.toStdString() << " asks for the stored PIN";
        EXPECT_EQ(prompt.asked.back().expectedPin, QStringLiteral("1234"));
        EXPECT_EQ(prompt.asked.back().owner.profileId, kids);
        EXPECT_EQ(prompt.asked.back().owner.kind, PinOwner::Kind::own);
        EXPECT_EQ(row(kids)->pin, QStringLiteral("1234")) << typed.toStdString();
    }
    prompt.answer = true;
    EXPECT_TRUE(::waitFor(controller.saveProfile(QStringLiteral("Kids"), QStringLiteral("9999"))));
    EXPECT_EQ(row(kids)->pin, QStringLiteral("9999"));
}

// A PIN the sync writes while the screen is open guards it at once: a new PIN typed over it, or the
// deletion of the locked profile, asks for the PIN the row holds now, not the none it was opened with.
TEST_F(ProfileEditTest, APinSyncedWhileTheScreenIsOpenIsAskedForBeforeItIsReplacedOrTheProfileDeleted)
{
    const qint64 kids = insertProfile(QStringLiteral("Kids"));
    const qint64 other = insertProfile(QStringLiteral("Other"));
    ParentalControlSettingsService::writeScopeSetting(preferences, kids, ParentalControlScope::sensitiveContent, true);
    startSession(other);
    open(kids);
    ProfileEditController deleting;
    deleting.setContainer(container.get());
    deleting.setPrompt(&prompt);
    deleting.setProfileId(kids);
    ASSERT_TRUE(eventually([&] { return deleting.loaded(); }));
    ProfileEdit synced;
    synced.pin = QStringLiteral("1234");
    ::waitFor(repository->updateProfile(kids, synced));

    prompt.answer = false;
    EXPECT_FALSE(::waitFor(controller.saveProfile(QStringLiteral("Kids"), QStringLiteral("9999"))));
    ASSERT_EQ(prompt.asked.size(), 1u) << "a new PIN asks for the synced one";
    EXPECT_EQ(prompt.asked.back().expectedPin, QStringLiteral("1234"));
    EXPECT_FALSE(::waitFor(deleting.deleteEditedProfile()));
    ASSERT_EQ(prompt.asked.size(), 2u) << "deleting the locked profile asks for the synced PIN";
    EXPECT_EQ(prompt.asked.back().expectedPin, QStringLiteral("1234"));
    EXPECT_EQ(row(kids)->pin, QStringLiteral("1234"));
}

// The PIN dialog belongs to the profile it was opened on: once the screen has moved to another profile
// behind it, no answer writes, on either profile, and the screen it moved to stays open.
TEST_F(ProfileEditTest, AnAnswerGivenAfterTheScreenMovedToAnotherProfileWritesNothing)
{
    const qint64 kids = insertProfile(QStringLiteral("Kids"), QStringLiteral("u1"), QStringLiteral("1234"));
    const qint64 other = insertProfile(QStringLiteral("Other"), QStringLiteral("u1"), QStringLiteral("5678"));
    startSession(kids);
    struct Case {
        const char *name;
        bool removal;
        bool answer;
    };
    for (const Case &c : {Case{"a new PIN, answered right", false, true}, Case{"a new PIN, answered wrong", false, false},
                          Case{"a removal, answered right", true, true}}) {
        open(kids);
        ASSERT_TRUE(eventually([&] { return controller.connected(); })) << c.name;
        prompt.answer = c.answer;
        prompt.whileAsked = [&] {
            controller.setProfileId(other);
            ASSERT_TRUE(eventually([&] { return controller.profileId() == other; }));
        };
        QSignalSpy closed(&controller, &ProfileEditController::closeRequested);
        EXPECT_FALSE(changeStoredPin(c.removal, QStringLiteral("Renamed"))) << c.name;
        EXPECT_EQ(prompt.asked.back().owner.profileId, kids) << c.name;
        EXPECT_EQ(row(kids)->name, QStringLiteral("Kids")) << c.name;
        EXPECT_EQ(row(kids)->pin, QStringLiteral("1234")) << c.name;
        EXPECT_EQ(row(other)->name, QStringLiteral("Other")) << c.name;
        EXPECT_EQ(row(other)->pin, QStringLiteral("5678")) << c.name;
        EXPECT_EQ(closed.count(), 0) << c.name;
    }
}

// Moved before the stored PIN was read back, the screen asks nothing for the profile it left, and shows
// the profile it moved to with that profile's own PIN state.
TEST_F(ProfileEditTest, AScreenMovedWhileTheStoredPinIsReadAsksNothing)
{
    const qint64 kids = insertProfile(QStringLiteral("Kids"), QStringLiteral("u1"), QStringLiteral("1234"));
    const qint64 other = insertProfile(QStringLiteral("Other"));
    startSession(kids);
    for (const bool removal : {false, true}) {
        open(kids);
        ASSERT_TRUE(eventually([&] { return controller.connected(); }));
        // Both reads wait behind a held database, so the other profile's row, asked first, lands first.
        QSemaphore gate;
        QCoro::Task<int> hold = db->read([&gate](DbSession &) {
            gate.acquire();
            return 0;
        });
        controller.setProfileId(other);
        QCoro::Task<bool> change = removal ? controller.removeStoredPin() : controller.saveProfile(QStringLiteral("Kids"), QStringLiteral("9999"));
        gate.release();
        ::waitFor(std::move(hold));
        EXPECT_FALSE(::waitFor(std::move(change))) << (removal ? "removal" : "new PIN");
        EXPECT_TRUE(prompt.asked.empty()) << "asked for " << prompt.asked.back().expectedPin.toStdString() << " on profile "
                                          << prompt.asked.back().owner.profileId;
        ASSERT_EQ(controller.profileId(), other);
        EXPECT_FALSE(controller.pinActionsShown()) << "the other profile has no PIN";
        EXPECT_EQ(row(kids)->pin, QStringLiteral("1234"));
        EXPECT_FALSE(row(other)->pin.has_value());
        prompt.asked.clear();
    }
}

// A removal is for the connected profile when it is written too: a session that ended, or moved to
// another profile, while the PIN was asked keeps the PIN, and the screen says why.
TEST_F(ProfileEditTest, APinRemovalAnsweredAfterTheSessionLeftTheProfileKeepsThePin)
{
    const qint64 kids = insertProfile(QStringLiteral("Kids"), QStringLiteral("u1"), QStringLiteral("1234"));
    const qint64 other = insertProfile(QStringLiteral("Other"));
    struct Case {
        const char *name;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"the session ended", [&] { container->read(isProfileSessionActiveProvider)->setValue(false); }},
        {"another profile in use", [&] { startSession(other); }},
    };
    for (const Case &c : cases) {
        startSession(kids);
        open(kids);
        ASSERT_TRUE(eventually([&] { return controller.connected(); })) << c.name;
        prompt.whileAsked = c.leave;
        QSignalSpy errors(&controller, &ProfileEditController::errorMessage);
        EXPECT_FALSE(::waitFor(controller.removeStoredPin())) << c.name;
        EXPECT_EQ(row(kids)->pin, QStringLiteral("1234")) << c.name;
        ASSERT_EQ(errors.count(), 1) << c.name;
        EXPECT_EQ(errors.takeFirst().at(0).toString(), texts().profilePinRemovalSecurity()) << c.name;
    }
}

// A PIN the sync brings while the dialog asks for the old one is asked for in turn before it is replaced
// or removed: knowing the PIN it replaced is not enough.
TEST_F(ProfileEditTest, APinSyncedWhileTheDialogIsOpenIsAskedForInTurn)
{
    const qint64 kids = insertProfile(QStringLiteral("Kids"), QStringLiteral("u1"), QStringLiteral("1234"));
    startSession(kids);
    open(kids);
    ASSERT_TRUE(eventually([&] { return controller.connected(); }));
    ProfileEdit synced;
    synced.pin = QStringLiteral("4321");
    for (const bool removal : {false, true}) {
        prompt.asked.clear();
        prompt.whileAsked = [&] { ::waitFor(repository->updateProfile(kids, synced)); };
        EXPECT_TRUE(changeStoredPin(removal));
        ASSERT_EQ(prompt.asked.size(), 2u) << (removal ? "removal" : "new PIN");
        EXPECT_EQ(prompt.asked[0].expectedPin, removal ? QStringLiteral("9999") : QStringLiteral("1234"));
        EXPECT_EQ(prompt.asked[1].expectedPin, QStringLiteral("4321"));
        EXPECT_EQ(row(kids)->pin, removal ? std::nullopt : std::optional<QString>(QStringLiteral("9999")));
    }
}

TEST_F(ProfileEditTest, AnUntouchedFieldKeepsTheStoredPinAndAsksNothing)
{
    const qint64 mine = insertProfile(QStringLiteral("Mine"), QStringLiteral("u1"), QStringLiteral("ab12"));
    startSession(mine);
    open(mine);
    EXPECT_TRUE(::waitFor(controller.saveProfile(QStringLiteral(" Mine "), QString())));
    EXPECT_EQ(row(mine)->pin, QStringLiteral("ab12")) << "a stored PIN of any form stays as it is";
    EXPECT_TRUE(prompt.asked.empty());

    ASSERT_TRUE(eventually([&] { return controller.connected(); }));
    EXPECT_FALSE(::waitFor(controller.saveProfile(QStringLiteral("Mine"), QStringLiteral("cd34"))));
    EXPECT_TRUE(controller.pinError()) << "a new PIN keeps to the rule";
    EXPECT_TRUE(prompt.asked.empty()) << "refused by the rule before anything is asked";
    controller.pinEdited(QStringLiteral("cd3"));
    EXPECT_FALSE(controller.pinError()) << "the next change clears the error";
}

// Removing is for the connected profile only, and asks for its PIN each time, whatever this session
// unlocked and whichever PIN guards its locks.
TEST_F(ProfileEditTest, APinIsRemovedOnlyOnTheConnectedProfileAndOnlyWithThatPin)
{
    const qint64 mine = insertProfile(QStringLiteral("Mine"));
    const qint64 kids = insertProfile(QStringLiteral("Kids"), QStringLiteral("u1"), QStringLiteral("1234"));
    startSession(mine);
    open(kids);
    EXPECT_FALSE(controller.connected());
    QSignalSpy errors(&controller, &ProfileEditController::errorMessage);
    controller.requestPinRemoval();
    EXPECT_EQ(errors.takeFirst().at(0).toString(), texts().profilePinRemovalSecurity());
    EXPECT_FALSE(::waitFor(controller.removeStoredPin()));
    EXPECT_EQ(row(kids)->pin, QStringLiteral("1234"));

    startSession(kids);
    ParentalControlSettingsService::writeScopeSetting(preferences, kids, ParentalControlScope::sensitiveContent, true);
    ASSERT_TRUE(::waitFor(ensureParentalControlAccess(*container, prompt, {ParentalControlScope::sensitiveContent})));
    ::waitFor(ParentalControlSettingsService::writeDedicatedPin(preferences, secureStore, QStringLiteral("2468"), kids));
    ASSERT_TRUE(eventually([&] { return controller.connected(); }));
    prompt.answer = false;
    const std::size_t asked = prompt.asked.size();
    EXPECT_FALSE(::waitFor(controller.removeStoredPin()));
    ASSERT_EQ(prompt.asked.size(), asked + 1);
    EXPECT_EQ(prompt.asked.back().expectedPin, QStringLiteral("1234"));
    EXPECT_EQ(row(kids)->pin, QStringLiteral("1234"));
    prompt.answer = true;
    EXPECT_TRUE(::waitFor(controller.removeStoredPin()));
    EXPECT_FALSE(row(kids)->pin.has_value());
}

TEST_F(ProfileEditTest, SavingWritesNameAndAvatarAndABlankNameDoesNothing)
{
    const qint64 id = insertProfile(QStringLiteral("Salon"));
    open(id);
    QSignalSpy closed(&controller, &ProfileEditController::closeRequested);
    EXPECT_FALSE(::waitFor(controller.saveProfile(QStringLiteral("   "), QString())));
    EXPECT_EQ(closed.count(), 0);
    controller.setSelectedAvatar(QStringLiteral("preset_nature_05"));
    EXPECT_TRUE(::waitFor(controller.saveProfile(QStringLiteral(" Living room "), QString())));
    EXPECT_EQ(row(id)->name, QStringLiteral("Living room"));
    EXPECT_EQ(row(id)->avatar, QStringLiteral("preset_nature_05"));
    EXPECT_EQ(closed.count(), 1);

    QSignalSpy errors(&controller, &ProfileEditController::errorMessage);
    EXPECT_FALSE(::waitFor(controller.saveProfile(QString(101, QLatin1Char('x')), QString())));
    EXPECT_EQ(errors.count(), 1) << "a refused name is said, and the screen stays";
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(ProfileEditTest, DeletingTheConnectedProfileEndsTheSession)
{
    const qint64 mine = insertProfile(QStringLiteral("Mine"));
    const qint64 other = insertProfile(QStringLiteral("Other"));
    startSession(mine);
    open(other);
    EXPECT_TRUE(::waitFor(controller.deleteEditedProfile()));
    EXPECT_FALSE(row(other));
    EXPECT_TRUE(valueOf(isProfileSessionActiveProvider).toBool()) << "another profile's deletion keeps the session";

    ProfileEditController own;
    own.setContainer(container.get());
    own.setProfileId(mine);
    ASSERT_TRUE(eventually([&] { return own.loaded(); }));
    EXPECT_TRUE(::waitFor(own.deleteEditedProfile()));
    EXPECT_FALSE(valueOf(isProfileSessionActiveProvider).toBool());
}

// Deleting a profile asks for the PIN of the locks that the profile in use or the deleted one keeps on,
// whatever this session opened to watch.
TEST_F(ProfileEditTest, DeletingAProfileWhileALockIsOnAsksForItsPin)
{
    const qint64 kids = insertProfile(QStringLiteral("Kids"));
    const qint64 parent = insertProfile(QStringLiteral("Parent"));
    ParentalControlSettingsService::writeScopeSetting(preferences, kids, ParentalControlScope::sources, true);
    ::waitFor(ParentalControlSettingsService::writeDedicatedPin(preferences, secureStore, QStringLiteral("2468"), kids));
    struct Case {
        const char *name;
        qint64 active;
        qint64 deleted;
    };
    for (const Case &c : {Case{"the locked profile in use", kids, kids}, Case{"another profile, the locked one in use", kids, parent},
                          Case{"the locked profile, from another", parent, kids}}) {
        startSession(c.active);
        ASSERT_TRUE(::waitFor(ensureParentalControlAccess(*container, prompt, {ParentalControlScope::sources})));
        ProfileEditController editor;
        editor.setContainer(container.get());
        editor.setPrompt(&prompt);
        editor.setProfileId(c.deleted);
        ASSERT_TRUE(eventually([&] { return editor.loaded(); }));
        prompt.answer = false;
        const std::size_t asked = prompt.asked.size();
        EXPECT_FALSE(::waitFor(editor.deleteEditedProfile())) << c.name;
        ASSERT_EQ(prompt.asked.size(), asked + 1) << c.name << " asks for the lock's PIN";
        EXPECT_EQ(prompt.asked.back().expectedPin, QStringLiteral("2468")) << c.name;
        EXPECT_TRUE(row(c.deleted)) << c.name << ": nothing deleted";
        prompt.answer = true;
    }
}
