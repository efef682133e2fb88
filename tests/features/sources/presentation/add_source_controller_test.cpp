// The add-source form behind its QML, with scripted services and a fake clock: checks start 500 ms
// after the last keystroke and only the latest shows; a submission needs the attestation, which is
// stored only after a success; a save waits for the parental locks of sources; a retried Xtream creation
// keeps its mutation id; an edit of the name alone reloads only the source lists; a source the profile
// already has is reported as such; in onboarding the account is watched for a source added elsewhere.
#include "core/database/tables/playlists_table.h"
#include "core/l10n/app_texts.h"
#include "core/network/http_error.h"
#include "core/storage/in_memory_preferences_store.h"
#include "fake_clock.h"
#include "features/playlist/data/download_pace.h"
#include "features/playlist/data/import/refresh_control.h"
#include "features/playlist/data/m3u/m3u_parse_result.h"
#include "features/playlist/data/writing/catalog_shrink_guard.h"
#include "features/sources/data/source_form_services.h"
#include "features/sources/presentation/add_source_controller.h"

#include "task_wait.h"

#include <gtest/gtest.h>

namespace {

// Plays the services behind the form. Tests set the public fields to choose the answers and read
// the lists and counters to see what was asked. The waits go through the fake clock, so nothing
// passes until a test advances it.
class ScriptedServices final : public SourceFormServices {
public:
    struct Probe {
        std::chrono::milliseconds delay{0};
        bool healthy = true;
    };

    // The cancel token is ignored, so an outdated check still delivers its answer; dropping that
    // answer is left to the controller, which is what the typing test needs.
    QCoro::Task<PlaylistSourceHealthResult> checkM3uLink(Playlist probe, CancelToken) override
    {
        // Noted before the wait, so a test can see that a check has started while its answer is
        // still due.
        probed.append(probe.url);
        // A link without an entry gets a default Probe: healthy and without delay. Tests that
        // don't care about checks need no setup.
        const Probe answer = probes.value(probe.url);
        co_await m_clock.sleep(answer.delay);
        PlaylistSourceHealthResult result;
        result.healthy = answer.healthy;
        result.format = M3uFormat::m3u;
        if (!answer.healthy)
            result.statusCode = 404;
        co_return result;
    }
    QCoro::Task<std::optional<XtreamAccountInfo>> fetchAccountInfo(XtreamSource) override
    {
        XtreamAccountInfo info;
        info.auth = true;
        co_return info;
    }
    QCoro::Task<std::optional<Playlist>> playlist(qint64 id) override
    {
        // Just the id of `edited` is known, so a test of edit mode must fill that field before it
        // calls setPlaylistId.
        co_return id == edited.id ? std::optional<Playlist>(edited) : std::nullopt;
    }
    qint64 activeProfileId() const override
    {
        // This is a plain function, so the exception comes out of the call itself and not out of
        // an awaited task.
        if (profileReadFails)
            throw AppException(QStringLiteral("profiles unreadable"));
        return 3;
    }
    QCoro::Task<qint64> writableProfileId() override { co_return 3; }
    QCoro::Task<std::optional<QString>> ensureBackendId(qint64) override { co_return QStringLiteral("backend-3"); }
    QCoro::Task<bool> addM3u(PlaylistRepository::M3uAdd add) override
    {
        // Noted before the hold and the failures, so the list holds attempts, including those that
        // fail. An empty list means that the form stopped before calling the service.
        addedUrls.append(add.url);
        co_await holdUntilStopped(add.cancel);
        // Goes before `failAdds`: a test that needs a particular exception type sets this one.
        if (addFailure)
            std::rethrow_exception(addFailure);
        if (failAdds)
            throw AppException(QStringLiteral("no playlist here"));
        // False means that the profile already had the source and nothing was added.
        co_return !alreadyStored;
    }
    QCoro::Task<bool> updateM3u(qint64, QString name, QString url, std::optional<QString>) override
    {
        // False only when the name changed and the link did not: "Old" to "New" with the same link
        // gives false, which the form passes on as a refresh without new content.
        co_return name == edited.name || url != edited.url;
    }
    QCoro::Task<bool> addXtream(PlaylistRepository::XtreamAdd add) override
    {
        // An attempt without an id is noted as an empty text, so the list still has one entry for
        // each attempt.
        mutationIds.append(add.clientMutationId.value_or(QString()));
        co_await holdUntilStopped(add.cancel);
        if (addFailure)
            std::rethrow_exception(addFailure);
        if (failAdds)
            throw AppException(QStringLiteral("portal refused"));
        co_return !alreadyStored;
    }
    QCoro::Task<bool> updateXtream(PlaylistRepository::XtreamEdit) override { co_return true; }
    void refreshAfterSave(bool contentChanged) override { refreshes.append(contentChanged); }
    QCoro::Task<std::optional<QSet<QString>>> fetchServerPlaylistIds(qint64) override
    {
        // Counted before the failure, so requests that fail are in the number too.
        ++accountRequests;
        if (accountRequestFails)
            throw AppException(QStringLiteral("account unreachable"));
        co_return serverIds;
    }
    // With `holdAdds`, an add waits (on the fake clock) and then ends as stopped when it was.
    QCoro::Task<> holdUntilStopped(CancelToken cancel)
    {
        if (!holdAdds)
            co_return;
        // The token is looked at only after the sleep, so a stopped add still needs the full hour
        // to pass before it ends. That leaves the tests a stretch in which the cancelling can be
        // observed.
        co_await m_clock.sleep(std::chrono::hours(1));
        RefreshCancelledException::throwIfCancelled(cancel);
    }
    PreferencesStore &preferences() override { return m_preferences; }
    Clock &clock() override { return m_clock; }
    bool inForeground() const override { return foreground; }
    QCoro::Task<bool> maySave() override
    {
        // Counts the question and not the permission, so a refused save shows here as well.
        ++saveChecks;
        co_return saveAllowed;
    }

    FakeClock m_clock;
    InMemoryPreferencesStore m_preferences;
    QHash<QString, Probe> probes;
    QStringList probed;
    QStringList addedUrls;
    QStringList mutationIds;
    QList<bool> refreshes;
    // The source that edit mode loads, and the values that updateM3u compares with.
    Playlist edited;
    bool failAdds = false;
    bool holdAdds = false;
    // Kept as a pointer so that the exact exception type survives until it is rethrown; the form
    // picks its message by that type.
    std::exception_ptr addFailure;
    bool alreadyStored = false;
    // Unset stands for an account that gave no list, which differs from an empty list.
    std::optional<QSet<QString>> serverIds;
    int accountRequests = 0;
    bool foreground = true;
    bool profileReadFails = false;
    bool accountRequestFails = false;
    bool saveAllowed = true;
    int saveChecks = 0;
};

// The order of the two members matters: the controller is built from `services`, so that has to
// exist first, and it is destroyed after the controller. The form keeps its own pointer so a test
// can change the script midway.
struct Form {
    std::shared_ptr<ScriptedServices> services = std::make_shared<ScriptedServices>();
    AddSourceController controller{services};

    void advance(int ms) { services->m_clock.advance(std::chrono::milliseconds(ms)); }
};

} // namespace

TEST(AddSourceController, ChecksWaitForTheTypingToPauseAndOnlyTheLatestAnswerShows)
{
    Form form;
    const QString slow = QStringLiteral("http://slow.example.com/list.m3u");
    const QString fast = QStringLiteral("http://fast.example.com/list.m3u");
    // The slow link is unhealthy and the fast one healthy, so a late answer from the slow one
    // would visibly change the status.
    form.services->probes.insert(slow, {std::chrono::milliseconds(1000), false});
    form.services->probes.insert(fast, {std::chrono::milliseconds(100), true});

    form.controller.editLink(slow.left(10));
    form.advance(400);
    // This keystroke restarts the wait. After the next step 800 ms have gone since the first one
    // but only 400 since this one, so nothing may have been sent.
    form.controller.editLink(slow);
    form.advance(400);
    EXPECT_TRUE(form.services->probed.isEmpty());
    // Completes the 500 ms since the last keystroke. Only the full link is checked, never its
    // first ten characters.
    form.advance(100);
    EXPECT_EQ(form.services->probed, QStringList{slow});
    EXPECT_EQ(form.controller.validationStatus(), QStringLiteral("checking"));
    // The pill and the offered name come from the text of the link alone, so they are there while
    // the check is still running.
    EXPECT_EQ(form.controller.pillKey(), QStringLiteral("m3u"));
    EXPECT_EQ(form.controller.nameText(), QStringLiteral("slow.example.com"));

    form.controller.editLink(fast);
    // Two steps on purpose: the first ends the typing pause and starts the check, the second lets
    // its 100 ms pass.
    form.advance(500);
    form.advance(100);
    EXPECT_EQ(form.controller.validationStatus(), QStringLiteral("valid"));
    // The slow check needs 1000 ms and has had 600, so its answer falls within this step.
    form.advance(1000);
    EXPECT_EQ(form.controller.validationStatus(), QStringLiteral("valid")) << "the slow link's late answer is dropped";
    EXPECT_EQ(form.controller.nameText(), QStringLiteral("fast.example.com"));

    // A name typed by the user is kept; switching the mode checks the other fields at once.
    form.controller.editName(QStringLiteral("Salon"));
    // The link's host would again offer a name; the typed one has to win from now on.
    form.controller.editLink(slow);
    form.advance(500);
    EXPECT_EQ(form.controller.nameText(), QStringLiteral("Salon"));
    // The credential fields are empty, so status and pill fall back at once, without a typing
    // pause, although the slow link's check is still under way.
    form.controller.setInputMode(QStringLiteral("credentials"));
    EXPECT_EQ(form.controller.validationStatus(), QStringLiteral("idle"));
    EXPECT_EQ(form.controller.pillKey(), QStringLiteral("none"));
    // The slow link's check ends before the form goes, and its answer changes nothing.
    form.advance(1000);
    EXPECT_EQ(form.controller.validationStatus(), QStringLiteral("idle"));
}

TEST(AddSourceController, TheAttestationIsAskedForAndStoredOnlyAfterASuccess)
{
    Form form;
    form.controller.editLink(QStringLiteral("example.com/list.m3u"));
    ::waitFor(form.controller.submit());
    EXPECT_TRUE(form.controller.attestationMissing());
    EXPECT_TRUE(form.services->addedUrls.isEmpty());

    form.controller.toggleContentRights();
    // Ticking the box clears the warning at once, without another submission.
    EXPECT_FALSE(form.controller.attestationMissing());
    form.services->failAdds = true;
    ::waitFor(form.controller.submit());
    // One entry, though submit ran twice: the attempt without the attestation never reached the
    // service.
    EXPECT_EQ(form.services->addedUrls, QStringList{QStringLiteral("http://example.com/list.m3u")});
    EXPECT_FALSE(form.services->m_preferences.containsKey(QStringLiteral("content_rights_attestation_accepted")));
    // After a failure the form must be free again, or the retry below could not start.
    EXPECT_FALSE(form.controller.loading());

    form.services->failAdds = false;
    ::waitFor(form.controller.submit());
    EXPECT_EQ(form.services->m_preferences.getBool(QStringLiteral("content_rights_attestation_accepted")), true);
    EXPECT_TRUE(form.services->m_preferences.containsKey(QStringLiteral("content_rights_attestation_accepted_at")));
    // One refresh for two attempts that reached the service: the failed one asks for none.
    EXPECT_EQ(form.services->refreshes, QList<bool>{true});

    // The next form starts ticked.
    AddSourceController next(form.services);
    // The second controller shares the services and so the preferences, where the success above
    // left the attestation.
    EXPECT_TRUE(next.contentRightsAccepted());
}

TEST(AddSourceController, ASaveStartsOnlyOnceTheParentalLocksOfSourcesLetIt)
{
    Form form;
    form.controller.toggleContentRights();
    form.controller.editLink(QStringLiteral("http://example.com/list.m3u"));
    form.services->saveAllowed = false;
    ::waitFor(form.controller.submit());
    // The lock is asked before the add, and once for each submission.
    EXPECT_EQ(form.services->saveChecks, 1);
    EXPECT_TRUE(form.services->addedUrls.isEmpty()) << "no PIN, no source";
    EXPECT_FALSE(form.controller.loading());

    form.services->saveAllowed = true;
    ::waitFor(form.controller.submit());
    // The refusal kept the link and the tick, so the user can submit again without typing
    // anything.
    EXPECT_EQ(form.services->addedUrls, QStringList{QStringLiteral("http://example.com/list.m3u")});
}

TEST(AddSourceController, ANameOverTheLimitIsSaidBeforeAnythingIsSent)
{
    Form form;
    form.controller.toggleContentRights();
    QStringList errors;
    QObject::connect(&form.controller, &AddSourceController::errorMessage, [&](const QString &text) { errors << text; });
    // The limit is read from the column's description, so the test follows the table if the length
    // changes.
    const int limit = PlaylistsTable::description().maxLength("name");
    form.controller.editLink(QStringLiteral("http://example.com/list.m3u"));
    form.controller.editName(QString(limit + 1, QLatin1Char('n')));
    ::waitFor(form.controller.submit());
    EXPECT_TRUE(form.services->addedUrls.isEmpty());
    EXPECT_EQ(errors, QStringList{AppTexts::instance().table().sourceNameTooLong(limit)});

    // Exactly the limit is accepted; with the limit plus one above, this pins both sides of the
    // boundary.
    form.controller.editName(QString(limit, QLatin1Char('n')));
    ::waitFor(form.controller.submit());
    EXPECT_EQ(form.services->addedUrls, QStringList{QStringLiteral("http://example.com/list.m3u")});
}

TEST(AddSourceController, ASourceTheProfileAlreadyHasIsReportedAndNotCountedAsAdded)
{
    Form form;
    form.controller.toggleContentRights();
    // Makes both adds answer false, which is not an exception: the form has to turn it into a
    // message itself.
    form.services->alreadyStored = true;
    QStringList errors;
    QStringList successes;
    QObject::connect(&form.controller, &AddSourceController::errorMessage, [&](const QString &text) { errors << text; });
    QObject::connect(&form.controller, &AddSourceController::successMessage, [&](const QString &text) { successes << text; });

    form.controller.editLink(QStringLiteral("http://example.com/list.m3u"));
    ::waitFor(form.controller.submit());
    // The second submission is an Xtream link, so both ways of adding are covered.
    form.controller.editLink(QStringLiteral("http://portal.example.com:8080/get.php?username=anna&password=one"));
    form.advance(500);
    ::waitFor(form.controller.submit());

    EXPECT_TRUE(successes.isEmpty());
    // This constructor makes two copies of the text, one for each submission.
    EXPECT_EQ(errors, QStringList(2, AppTexts::instance().table().sourceAlreadyAdded()));
    // The lists are still reloaded after each one, but without counting as new content.
    EXPECT_EQ(form.services->refreshes, QList<bool>({false, false}));
    // A source that was already there is no success, so the attestation isn't stored either.
    EXPECT_FALSE(form.services->m_preferences.containsKey(QStringLiteral("content_rights_attestation_accepted")));
    EXPECT_FALSE(form.controller.loading());
}

// The account's 400 answer, as the backend words a refused field.
std::exception_ptr accountRefusal(const QByteArray &body)
{
    HttpResponse response;
    response.status = 400;
    response.body = body;
    // Held as an exception pointer, so the add rethrows a real HttpError with its status and body,
    // which the form reads to find the refused field.
    return std::make_exception_ptr(HttpError(HttpClientErrorType::badResponse, HttpRequest::get(QStringLiteral("/playlists")), response,
                                             QStringLiteral("refused")));
}

TEST(AddSourceController, AFieldTheAccountRefusesIsSaidAsThatFieldsFaultAndTheFormKeepsIt)
{
    const auto &t = AppTexts::instance().table();
    // The message starts with the name of the refused field, and that chooses the text. For the
    // name, the number shown is the table's own limit and not the 255 in the answer.
    const struct {
        QByteArray body;
        QString said;
    } cases[] = {
        {R"({"statusCode":400,"message":["name must be shorter than or equal to 255 characters"]})",
         t.sourceNameTooLong(PlaylistsTable::description().maxLength("name"))},
        {R"({"statusCode":400,"message":["url must be a URL address"]})", t.sourceDetectedInvalid()},
        {R"({"statusCode":400,"message":["password must be shorter than or equal to 2048 characters"]})", t.sourceHealthInvalidCredentials()},
    };
    for (const auto &refused : cases) {
        SCOPED_TRACE(refused.body.toStdString());
        // A fresh form for each case, so no message or field is carried over from the one before.
        Form form;
        form.controller.toggleContentRights();
        form.services->addFailure = accountRefusal(refused.body);
        QStringList errors;
        QObject::connect(&form.controller, &AddSourceController::errorMessage, [&](const QString &text) { errors << text; });
        // The link is the same for the three refusals, so the difference in the message can come
        // only from the body.
        form.controller.editLink(QStringLiteral("http://portal.example.com:8080/get.php?username=anna&password=one"));
        form.controller.editName(QStringLiteral("Salon"));
        form.advance(500);
        ::waitFor(form.controller.submit());
        EXPECT_EQ(errors, QStringList{refused.said});
        EXPECT_EQ(form.controller.nameText(), QStringLiteral("Salon"));
        EXPECT_FALSE(form.controller.loading());
    }
}

// Back while a new source loads stops its add, M3U or Xtream: the form comes back with the add said as
// cancelled, no error. An edit's submission has nothing to stop.
TEST(AddSourceController, BackStopsTheAddOfANewSource)
{
    const auto &t = AppTexts::instance().table();
    // One link for each way of adding, since each has to pass the cancel token on to its service.
    for (const QString &link : {QStringLiteral("http://example.com/list.m3u"),
                               QStringLiteral("http://portal.example.com:8080/get.php?username=anna&password=one")}) {
        SCOPED_TRACE(link.toStdString());
        Form form;
        form.controller.toggleContentRights();
        form.services->holdAdds = true;
        QStringList errors;
        QStringList successes;
        QObject::connect(&form.controller, &AddSourceController::errorMessage, [&](const QString &text) { errors << text; });
        QObject::connect(&form.controller, &AddSourceController::successMessage, [&](const QString &text) { successes << text; });
        form.controller.editLink(link);
        form.advance(500);
        // The task is kept and not waited for. It runs as far as the held add before submit
        // returns, so the form is already loading on the next line; waiting here would never end,
        // as the clock stands still.
        QCoro::Task<> submission = form.controller.submit();
        ASSERT_TRUE(form.controller.loading());
        EXPECT_TRUE(form.controller.cancellable());
        // Only asks for the stop: the add goes on until it looks at the token, and meanwhile the
        // form says that it is cancelling.
        form.controller.cancelAdd();
        EXPECT_EQ(form.controller.progressMessage(), t.sourceCancelling());
        // The hour that the held add sleeps; after it the token is checked and the add ends as
        // stopped.
        form.advance(3600 * 1000);
        ::waitFor(std::move(submission));
        EXPECT_FALSE(form.controller.loading());
        EXPECT_FALSE(form.controller.cancellable());
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
        // The user asked for the stop, so it is told through the success signal and not as an
        // error.
        EXPECT_EQ(successes, QStringList{t.sourceAddCancelled()});
        EXPECT_FALSE(form.services->m_preferences.containsKey(QStringLiteral("content_rights_attestation_accepted")));
    }

    Form edit;
    edit.services->edited.id = 9;
    edit.services->edited.name = QStringLiteral("Old");
    edit.services->edited.url = QStringLiteral("http://example.com/list.m3u");
    edit.services->edited.type = QStringLiteral("M3U");
    edit.controller.setPlaylistId(9);
    // A changed link makes this more than a rename, and it is still not an add that can be
    // stopped.
    edit.controller.editLink(QStringLiteral("http://example.com/other.m3u"));
    QCoro::Task<> submission = edit.controller.submit();
    EXPECT_FALSE(edit.controller.cancellable());
    ::waitFor(std::move(submission));
}

// A first add has no stored list to keep: its failures are said without one.
TEST(AddSourceController, AFirstAddsFailureIsSaidAsAFirstLoad)
{
    const auto &t = AppTexts::instance().table();
    const std::pair<std::exception_ptr, QString> cases[] = {
        {std::make_exception_ptr(SourceTooSlowException()), t.sourceLoadTooSlow()},
        {std::make_exception_ptr(CatalogEmptyException()), t.sourceLoadNoEntries()},
        {std::make_exception_ptr(M3uCutShortException()), t.sourceLoadCutShortFirst()},
    };
    for (const auto &[failure, said] : cases) {
        Form form;
        form.controller.toggleContentRights();
        form.services->addFailure = failure;
        QStringList errors;
        QObject::connect(&form.controller, &AddSourceController::errorMessage, [&](const QString &text) { errors << text; });
        form.controller.editLink(QStringLiteral("http://example.com/list.m3u"));
        ::waitFor(form.controller.submit());
        // Exactly one message for each failure, chosen by the type of the exception.
        EXPECT_EQ(errors, QStringList{said});
    }
}

TEST(AddSourceController, ARetriedXtreamCreationKeepsItsMutationIdUntilTheValuesChange)
{
    Form form;
    form.controller.toggleContentRights();
    // Both submissions below fail with the same values, as when a user simply tries again.
    form.services->failAdds = true;
    form.controller.editLink(QStringLiteral("http://portal.example.com:8080/get.php?username=anna&password=one"));
    form.advance(500);
    ::waitFor(form.controller.submit());
    ::waitFor(form.controller.submit());
    ASSERT_EQ(form.services->mutationIds.size(), 2);
    EXPECT_EQ(form.services->mutationIds.at(0), form.services->mutationIds.at(1));
    // Also proves that an id was sent at all, because an attempt without one would be noted as an
    // empty text, and two of those would be equal as well.
    EXPECT_EQ(form.services->mutationIds.at(0).size(), 12);

    // Only the password differs, which is enough to make it another creation with an id of its
    // own.
    form.controller.editLink(QStringLiteral("http://portal.example.com:8080/get.php?username=anna&password=two"));
    form.advance(500);
    form.services->failAdds = false;
    ::waitFor(form.controller.submit());
    ASSERT_EQ(form.services->mutationIds.size(), 3);
    EXPECT_NE(form.services->mutationIds.at(2), form.services->mutationIds.at(0));
    // The 3 is the profile that the services report. A success removes the pending record, so a
    // later creation doesn't pick up the old id.
    EXPECT_FALSE(form.services->m_preferences.containsKey(QStringLiteral("pending_xtream_mutation_3")));
}

TEST(AddSourceController, EditingOnlyTheNameReloadsOnlyTheSourceLists)
{
    Form form;
    form.services->edited.id = 9;
    form.services->edited.name = QStringLiteral("Old");
    form.services->edited.url = QStringLiteral("http://example.com/list.m3u");
    form.services->edited.type = QStringLiteral("M3U");
    // Loads the source through playlist(9) and fills the form. The scripted answer comes without a
    // delay, so the fields can be read straight away.
    form.controller.setPlaylistId(9);
    ASSERT_TRUE(form.controller.editMode());
    EXPECT_EQ(form.controller.linkText(), QStringLiteral("http://example.com/list.m3u"));
    EXPECT_EQ(form.controller.nameText(), QStringLiteral("Old"));
    form.controller.editName(QStringLiteral("New"));
    QStringList closed;
    QObject::connect(&form.controller, &AddSourceController::closeRequested, [&] { closed.append(QStringLiteral("closed")); });
    ::waitFor(form.controller.submit());
    // False asks for the source lists alone; the catalogue has not changed when only the name has.
    EXPECT_EQ(form.services->refreshes, QList<bool>{false});
    // A successful edit closes the form, and does so once.
    EXPECT_EQ(closed.size(), 1);
}

TEST(AddSourceController, AnEditedPortalsPasswordStaysMaskedInTheLinkUntilTheUserShowsIt)
{
    Form form;
    form.services->edited.id = 4;
    form.services->edited.name = QStringLiteral("Portal");
    form.services->edited.url = QStringLiteral("http://portal.test:8080");
    form.services->edited.username = QStringLiteral("anna");
    form.services->edited.password = QStringLiteral("s3cret");
    form.services->edited.type = QStringLiteral("XTREAM");
    form.controller.setPlaylistId(4);
    ASSERT_TRUE(form.controller.editMode());
    // The stored source has a portal and credentials but no full link; the form builds one.
    // `linkText` keeps the real password, and `displayedLinkText` is what may be shown.
    EXPECT_TRUE(form.controller.linkText().contains(QStringLiteral("password=s3cret")));
    EXPECT_TRUE(form.controller.linkMasked());
    EXPECT_FALSE(form.controller.displayedLinkText().contains(QStringLiteral("s3cret")));
    EXPECT_TRUE(form.controller.displayedLinkText().startsWith(QStringLiteral("http://portal.test:8080/get.php?username=anna&password=")));

    // The masked text coming back from the field never replaces the stored link.
    form.controller.editLink(form.controller.displayedLinkText());
    EXPECT_TRUE(form.controller.linkText().contains(QStringLiteral("password=s3cret")));

    form.controller.setLinkRevealed(true);
    EXPECT_FALSE(form.controller.linkMasked());
    EXPECT_EQ(form.controller.displayedLinkText(), form.controller.linkText());
    // Showing the password is not final: hiding it again must bring the mask back.
    form.controller.setLinkRevealed(false);
    EXPECT_TRUE(form.controller.linkMasked());

    // A link the user types while adding is theirs to see.
    Form adding;
    adding.controller.editLink(QStringLiteral("http://portal.test/get.php?username=a&password=b"));
    // The mask belongs to a saved source being edited and not to any link with a password, so
    // there is nothing to reveal here either.
    EXPECT_FALSE(adding.controller.linkMasked());
    EXPECT_FALSE(adding.controller.linkRevealable());
}

TEST(AddSourceController, OnboardingWatchesTheAccountForASourceAddedElsewhere)
{
    Form form;
    // What the account holds when the watch starts; this answer becomes the base for the
    // comparison.
    form.services->serverIds = QSet<QString>{QStringLiteral("a")};
    int detected = 0;
    QObject::connect(&form.controller, &AddSourceController::remoteSourceDetected, [&] { ++detected; });

    form.controller.startRemoteSourceWatch();
    EXPECT_EQ(form.services->accountRequests, 0) << "outside onboarding nothing is asked";

    form.controller.setOnboarding(true);
    // The first request goes out at once, without waiting for an interval.
    form.controller.startRemoteSourceWatch();
    EXPECT_EQ(form.services->accountRequests, 1);
    EXPECT_EQ(detected, 0) << "the first answer is only remembered";
    // One interval of 20 seconds. The same list again must not count as a detection.
    form.advance(20000);
    EXPECT_EQ(form.services->accountRequests, 2);
    EXPECT_EQ(detected, 0);

    // "b" is not in the remembered list, so the next tick reports it.
    form.services->serverIds = QSet<QString>{QStringLiteral("a"), QStringLiteral("b")};
    form.advance(20000);
    EXPECT_EQ(detected, 1);
    EXPECT_FALSE(form.controller.remoteSourceWatchRunning());
    // Three more intervals: a watch still running would have asked three more times and could have
    // reported "b" again.
    form.advance(60000);
    EXPECT_EQ(form.services->accountRequests, 3);
    EXPECT_EQ(detected, 1);
}

TEST(AddSourceController, TheAccountWatchRestsInTheBackgroundAndOutlivesFailedTicks)
{
    Form form;
    form.services->serverIds = QSet<QString>{QStringLiteral("a")};
    int detected = 0;
    QObject::connect(&form.controller, &AddSourceController::remoteSourceDetected, [&] { ++detected; });
    form.controller.setOnboarding(true);
    // The very first request fails, so there is no remembered list yet and the watch has to go on
    // without one.
    form.services->accountRequestFails = true;
    form.controller.startRemoteSourceWatch();
    EXPECT_EQ(form.services->accountRequests, 1);

    form.services->accountRequestFails = false;
    // The profile is read before the account is asked, so this failure ends the tick before the
    // counter moves.
    form.services->profileReadFails = true;
    form.advance(20000);
    EXPECT_EQ(form.services->accountRequests, 1) << "no request without the profile";

    form.services->profileReadFails = false;
    form.services->foreground = false;
    // Three intervals in the background: the ticks are skipped, but the watch itself stays alive.
    form.advance(60000);
    EXPECT_EQ(form.services->accountRequests, 1) << "no request while the application is in the background";

    form.services->foreground = true;
    // The first answer that succeeds. It is only remembered, which is why "b" must come one tick
    // later to be detected.
    form.advance(20000);
    EXPECT_EQ(form.services->accountRequests, 2) << "the failed ticks left the watch running";
    form.services->serverIds = QSet<QString>{QStringLiteral("a"), QStringLiteral("b")};
    form.advance(20000);
    EXPECT_EQ(detected, 1);
}
