// The verdict on a link or an account while the user types, the words of a failed check and the pill
// that shows both.
#include "core/errors/http_client_error.h"
#include "core/errors/playlist_provider_timeout_exception.h"
#include "core/l10n/app_texts.h"
#include "features/sources/domain/link_validation.h"
#include "features/sources/domain/source_failure_texts.h"

#include <gtest/gtest.h>

namespace {

// Expected wording comes from the same table of texts the application uses, so a changed
// translation does not break these tests.
const AppLocalizations &t()
{
    return AppTexts::instance().table();
}

// A null status leaves the field unset, while a blank one is stored as given; the blank case below
// depends on that difference.
XtreamAccountInfo account(std::optional<bool> auth, const char *status)
{
    XtreamAccountInfo info;
    info.auth = auth;
    if (status)
        info.status = QString::fromUtf8(status);
    return info;
}

// A fixed time passed in as "now", so that expiry results do not depend on the day the tests run.
const QDateTime kNow(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC);

} // namespace

TEST(LinkValidation, AccountAnswersGiveTheirVerdict)
{
    EXPECT_EQ(LinkValidation::fromAccountInfo(std::nullopt).message, t().sourceCheckUnavailable());

    // The portal refuses the login although it reports "Active". The refusal decides the verdict
    // and the message, and the status is kept for display.
    const LinkValidationState refused = LinkValidation::fromAccountInfo(account(false, "Active"));
    EXPECT_EQ(refused.status, LinkValidationStatus::invalid);
    EXPECT_EQ(refused.message, t().sourceXtreamCredentialsInvalid());
    EXPECT_EQ(refused.accountStatus, QStringLiteral("Active"));

    // With the login accepted, the status alone decides. A blank status is no reason to reject an
    // account, and no message is set even for the bad ones, so the pill has to word those from the
    // status.
    const std::pair<const char *, LinkValidationStatus> statuses[] = {
        {"Active", LinkValidationStatus::valid},   {"Expired", LinkValidationStatus::invalid}, {"Banned", LinkValidationStatus::invalid},
        {"Disabled", LinkValidationStatus::invalid}, {"  ", LinkValidationStatus::valid},
    };
    for (const auto &[status, expected] : statuses) {
        SCOPED_TRACE(status);
        const LinkValidationState state = LinkValidation::fromAccountInfo(account(true, status));
        EXPECT_EQ(state.status, expected);
        EXPECT_EQ(state.message, std::nullopt);
    }
    // Blanks count as no status, so the pill gets no empty detail to show.
    EXPECT_EQ(LinkValidation::fromAccountInfo(account(true, "  ")).accountStatus, std::nullopt);
}

TEST(LinkValidation, AnM3uProbeTellsAWebPageFromAnUnreachableLink)
{
    // An HTML answer means that the server was reached but the link leads to a web page, so it
    // gets its own flag and message and is not called unreachable.
    PlaylistSourceHealthResult page;
    page.format = M3uFormat::html;
    const LinkValidationState web = LinkValidation::fromM3uProbe(page);
    EXPECT_TRUE(web.notPlaylist);
    EXPECT_EQ(web.message, t().sourceLinkIsWebPage());

    PlaylistSourceHealthResult down;
    // Only the code is set and the format keeps its default. The message must carry the 503 and
    // the link must not be called a web page.
    down.statusCode = 503;
    const LinkValidationState unreachable = LinkValidation::fromM3uProbe(down);
    EXPECT_FALSE(unreachable.notPlaylist);
    EXPECT_EQ(unreachable.message, t().sourceServerAnsweredError(503));

    PlaylistSourceHealthResult healthy;
    healthy.healthy = true;
    healthy.format = M3uFormat::m3u;
    EXPECT_EQ(LinkValidation::fromM3uProbe(healthy).status, LinkValidationStatus::valid);
}

TEST(LinkValidation, FailedChecksAreWordedByTheirKind)
{
    // Needed only to construct the errors; the expected words contain no address.
    const QUrl url(QStringLiteral("http://portal.example.com"));
    // Exception pointers let unrelated error types share one table. Both kinds of timeout get the
    // same words, a bad response quotes its code, and an unknown error falls back to the general
    // text without leaking "boom".
    const std::pair<std::exception_ptr, QString> cases[] = {
        {std::make_exception_ptr(PlaylistProviderTimeoutException(std::chrono::seconds(120))), t().sourceServerNotResponding()},
        {std::make_exception_ptr(HttpClientError(HttpClientErrorType::badResponse, url, 404)), t().sourceServerAnsweredError(404)},
        {std::make_exception_ptr(HttpClientError(HttpClientErrorType::receiveTimeout, url)), t().sourceServerNotResponding()},
        {std::make_exception_ptr(HttpClientError(HttpClientErrorType::badCertificate, url)), t().sourceInvalidCertificate()},
        {std::make_exception_ptr(HttpClientError(HttpClientErrorType::connectionError, url)), t().sourceServerUnreachable()},
        {std::make_exception_ptr(std::runtime_error("boom")), t().sourceCheckUnavailable()},
    };
    for (const auto &[error, expected] : cases)
        EXPECT_EQ(LinkValidation::describeCheckFailure(error), expected);
}

TEST(LinkValidation, HealthFailureTextsFollowTheFailureKind)
{
    // One result is changed step by step, so every check also sees the fields set before it. At
    // first no failure kind is set, which gives the general text.
    PlaylistSourceHealthResult result;
    result.playlistName = QStringLiteral("Sport");
    EXPECT_EQ(SourceFailureTexts::sourceHealthFailureText(result), t().sourceCheckUnavailable());
    result.failure = SourceHealthFailure::accountInactive;
    result.accountStatus = QStringLiteral("Banned");
    EXPECT_EQ(SourceFailureTexts::sourceHealthFailureText(result), t().sourceHealthAccountBanned());
    // An inactive account with no status to explain it is described as expired, the default
    // wording.
    result.accountStatus.reset();
    EXPECT_EQ(SourceFailureTexts::sourceHealthFailureText(result), t().sourceHealthAccountExpired());
    result.failure = SourceHealthFailure::timeout;
    // The line form puts a dash and the playlist's name before the same kind of text, ready for a
    // list of several failing sources.
    EXPECT_EQ(SourceFailureTexts::sourceHealthFailureLine(result), QStringLiteral("- Sport: ") + t().sourceServerNotResponding());
}

// Crosses the detected type, the input mode and the verdict, and compares the pill's key, label
// and small status chip. The card's details are checked afterwards on two of the same states.
TEST(LinkValidation, ThePillFollowsTypeModeAndVerdict)
{
    UrlDetectionState xtream;
    xtream.type = DetectedSourceType::xtream;
    UrlDetectionState m3u;
    m3u.type = DetectedSourceType::m3u;
    LinkValidationState checking;
    checking.status = LinkValidationStatus::checking;
    LinkValidationState valid;
    valid.status = LinkValidationStatus::valid;
    LinkValidationState expired;
    expired.status = LinkValidationStatus::invalid;
    expired.accountStatus = QStringLiteral("Expired");
    // One day before the fixed time, so the expiry lies in the past and must be coloured as such.
    expired.expirationDate = kNow.addDays(-1);
    // This state and the next carry the same status "Disabled" but differ in whether the login was
    // accepted. The pill must head the first with the credentials and the second with the disabled
    // account.
    const LinkValidationState refused = LinkValidation::fromAccountInfo(account(false, "Disabled"));
    const LinkValidationState disabled = LinkValidation::fromAccountInfo(account(true, "Disabled"));
    LinkValidationState unreachable;
    unreachable.status = LinkValidationStatus::invalid;
    // A message without any account status, as when no account answer came back; in credentials
    // mode the label then says that the portal is unreachable.
    unreachable.message = t().sourceServerUnreachable();
    LinkValidationState notPlaylist;
    notPlaylist.status = LinkValidationStatus::invalid;
    notPlaylist.notPlaylist = true;

    // The inputs of one pill and its three expected parts; an empty chip means that none is shown.
    struct Case {
        UrlDetectionState detection;
        SourceInputMode mode;
        LinkValidationState validation;
        const char *key;
        QString label;
        QString chip;
    };
    // In credentials mode a finished verdict moves into the label, so the chip appears only while
    // checking. In link mode the chip carries the verdict. An invalid or undetected link ignores
    // the verdict it is given: the expired and valid states in the last two cases leave no trace.
    const Case cases[] = {
        {xtream, SourceInputMode::credentials, valid, "xtream-account-valid", t().sourceDetectedXtreamAccountValid(), {}},
        {xtream, SourceInputMode::credentials, checking, "xtream-account", t().sourceDetectedXtreamAccount(), t().sourceValidationChecking()},
        {xtream, SourceInputMode::link, valid, "xtream", t().sourceDetectedXtream(), t().sourceValidationValid()},
        {xtream, SourceInputMode::link, expired, "xtream-invalid", t().sourceHealthAccountExpired(), t().sourceValidationInvalid()},
        {xtream, SourceInputMode::credentials, expired, "xtream-invalid", t().sourceHealthAccountExpired(), {}},
        {xtream, SourceInputMode::credentials, refused, "xtream-invalid", t().sourceXtreamCredentialsInvalid(), {}},
        {xtream, SourceInputMode::credentials, disabled, "xtream-invalid", t().sourceHealthAccountDisabled(), {}},
        {xtream, SourceInputMode::credentials, unreachable, "xtream-invalid", t().sourceDetectedXtreamUnreachable(), {}},
        {m3u, SourceInputMode::link, notPlaylist, "m3u-invalid", t().sourceDetectedNotM3u(), t().sourceValidationInvalid()},
        {m3u, SourceInputMode::link, LinkValidationState{}, "m3u", t().sourceDetectedM3u(), {}},
        {UrlDetectionState{DetectedSourceType::invalid, {}, {}, {}, {}}, SourceInputMode::link, expired, "invalid", t().sourceDetectedInvalid(), {}},
        {UrlDetectionState{}, SourceInputMode::link, valid, "none", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        const DetectionPill pill = LinkValidation::pill(c.detection, c.mode, c.validation, kNow);
        EXPECT_EQ(pill.key, QString::fromUtf8(c.key));
        EXPECT_EQ(pill.label, c.label);
        EXPECT_EQ(pill.statusLabel, c.chip);
    }
    // The expired account: its status and its past expiry in red, after no message.
    const DetectionPill pill = LinkValidation::pill(xtream, SourceInputMode::link, expired, kNow);
    // Exactly two, status and expiry. A third would mean that the reason already shown as the
    // label was repeated among the details.
    ASSERT_EQ(pill.details.size(), 2);
    EXPECT_EQ(pill.details.at(0).value, QStringLiteral("Expired"));
    EXPECT_EQ(pill.details.at(0).valueColor, SourceColors::red);
    EXPECT_EQ(pill.details.at(1).valueColor, SourceColors::red);

    // Refused credentials head the card once; the portal's status stays as a detail.
    const DetectionPill refusedPill = LinkValidation::pill(xtream, SourceInputMode::credentials, refused, kNow);
    // The account has no expiry date, so the status is the only detail; the refusal message is
    // already the label and must not appear again.
    ASSERT_EQ(refusedPill.details.size(), 1);
    EXPECT_EQ(refusedPill.details.at(0).label, t().sourceAccountStatus());
}

// "Inactive" contains the word "active", so a loose text match would turn it green. It must be
// amber, like the unknown status "Trial".
TEST(LinkValidation, AccountColoursNeverShowAnInactiveAccountAsHealthy)
{
    EXPECT_EQ(LinkValidation::accountStatusColor(QStringLiteral("Active")), SourceColors::green);
    EXPECT_EQ(LinkValidation::accountStatusColor(QStringLiteral("Inactive")), SourceColors::amber);
    EXPECT_EQ(LinkValidation::accountStatusColor(QStringLiteral("Disabled")), SourceColors::red);
    EXPECT_EQ(LinkValidation::accountStatusColor(QStringLiteral("Trial")), SourceColors::amber);
    // Three days ahead already warns and eight days ahead does not, so the limit lies between
    // them.
    EXPECT_EQ(LinkValidation::expirationColor(kNow.addDays(3), kNow), SourceColors::amber);
    EXPECT_EQ(LinkValidation::expirationColor(kNow.addDays(8), kNow), SourceColors::green);
    // One hour past is 11:00 on the same day and still amber, while a full day past is red; an
    // account is not shown as expired the moment its time is reached.
    EXPECT_EQ(LinkValidation::expirationColor(kNow.addSecs(-3600), kNow), SourceColors::amber);
    EXPECT_EQ(LinkValidation::expirationColor(kNow.addDays(-1), kNow), SourceColors::red);
}
