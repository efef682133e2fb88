#include "features/profile/presentation/profile_pin_dialog.h"

#include "task_wait.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(ProfilePinRequest, ComparesAtTheExpectedLengthAndOnSubmit)
{
    ProfilePinRequest request(QStringLiteral("0420"), QStringLiteral("message"), QStringLiteral("title"));
    QSignalSpy rejected(&request, &ProfilePinRequest::rejected);
    QSignalSpy finished(&request, &ProfilePinRequest::finished);
    EXPECT_EQ(request.expectedLength(), 4);
    EXPECT_TRUE(request.numeric());

    request.textEdited(QStringLiteral("042"));
    EXPECT_EQ(rejected.count(), 0) << "nothing is compared before the last digit";
    request.textEdited(QStringLiteral("0421"));
    EXPECT_EQ(rejected.count(), 1);
    request.submit(QStringLiteral("04"));
    EXPECT_EQ(rejected.count(), 2) << "submitting compares at any length";
    EXPECT_EQ(finished.count(), 0);
    request.textEdited(QStringLiteral("0420"));
    ASSERT_EQ(finished.count(), 1);
    EXPECT_TRUE(finished.at(0).at(0).toBool());
    request.dismiss();
    EXPECT_EQ(finished.count(), 1) << "a request ends once";

    ProfilePinRequest letters(QStringLiteral("ab12"), {}, {});
    EXPECT_FALSE(letters.numeric());
}

TEST(ProfilePinDialogs, ARequestAnswersWhatItsDialogDecided)
{
    ProfilePinDialogs &dialogs = ProfilePinDialogs::instance();
    QMetaObject::Connection answer = QObject::connect(&dialogs, &ProfilePinDialogs::requested, [](ProfilePinRequest *request) {
        EXPECT_EQ(request->title(), QStringLiteral("Parental PIN required"));
        request->textEdited(QStringLiteral("9999"));
        request->textEdited(QStringLiteral("1234"));
    });
    EXPECT_TRUE(::waitFor(dialogs.showProfilePinDialog(QStringLiteral("1234"), QStringLiteral("m"), QStringLiteral("Parental PIN required"))));
    QObject::disconnect(answer);

    answer = QObject::connect(&dialogs, &ProfilePinDialogs::requested, [](ProfilePinRequest *request) {
        QMetaObject::invokeMethod(request, [request] { request->dismiss(); }, Qt::QueuedConnection);
    });
    EXPECT_FALSE(::waitFor(dialogs.showProfilePinDialog(QStringLiteral("1234"), QStringLiteral("m"), QStringLiteral("t"))));
    QObject::disconnect(answer);
}
