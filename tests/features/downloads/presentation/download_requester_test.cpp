// A detail page's replace question: it names both versions, the page's answer is what the trigger
// gets, and a page that goes while the question is open keeps the earlier download.
#include "features/downloads/presentation/download_requester.h"

#include "core/l10n/app_texts.h"

#include "task_wait.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Only the label matters to the question's text; std::nullopt stands for a download that recorded
// no version.
DownloadItem existingIn(const std::optional<QString> &label)
{
    DownloadItem item;
    item.id = 7;
    item.variantLabel = label;
    return item;
}

} // namespace

TEST(DownloadRequester, TheReplaceQuestionNamesBothVersionsAndTheAnswerIsTheTriggers)
{
    // Both answers are tried, each on a fresh requester, so a result that ignored the answer would
    // fail one of the two rounds.
    for (const bool replace : {true, false}) {
        DownloadRequester requester;
        QSignalSpy asked(&requester, &DownloadRequester::replaceRequested);
        // The zero timer puts the answer off until the event loop runs again, after the signal's
        // emission has returned, as a user's answer would come.
        QObject::connect(&requester, &DownloadRequester::replaceRequested, &requester,
                         [&requester, replace] { QTimer::singleShot(0, &requester, [&requester, replace] { requester.answerReplace(replace); }); });

        EXPECT_EQ(::waitFor(requester.askReplace(existingIn(QStringLiteral("720p")), QStringLiteral("4K"))), replace);

        // Stops here when nothing was asked, since at(0) below needs a recorded signal.
        ASSERT_EQ(asked.count(), 1);
        const AppLocalizations &texts = AppTexts::instance().table();
        EXPECT_EQ(asked.at(0).at(0).toString(), texts.downloadReplaceTitle());
        EXPECT_EQ(asked.at(0).at(1).toString(), texts.downloadReplaceText(QStringLiteral("720p"), QStringLiteral("4K")));
    }
}

TEST(DownloadRequester, AnAbsentVersionReadsAsADash)
{
    DownloadRequester requester;
    QSignalSpy asked(&requester, &DownloadRequester::replaceRequested);
    QObject::connect(&requester, &DownloadRequester::replaceRequested, &requester,
                     [&requester] { QTimer::singleShot(0, &requester, [&requester] { requester.answerReplace(false); }); });

    ::waitFor(requester.askReplace(existingIn(std::nullopt), QStringLiteral("  ")));

    ASSERT_EQ(asked.count(), 1);
    const AppLocalizations &texts = AppTexts::instance().table();
    // The missing label and the one of two spaces both give the placeholder, so a blank label
    // counts as absent.
    EXPECT_EQ(asked.at(0).at(1).toString(), texts.downloadReplaceText(texts.downloadNoVariant(), texts.downloadNoVariant()));
}

TEST(DownloadRequester, APageThatGoesWhileAskingKeepsTheEarlierDownload)
{
    auto *requester = new DownloadRequester;
    // Deleting through the timer keeps the requester alive until its own signal has finished
    // emitting.
    QObject::connect(requester, &DownloadRequester::replaceRequested, requester,
                     [requester] { QTimer::singleShot(0, [requester] { delete requester; }); });

    // No answer is ever given: destroying the requester must itself end the wait with false. The
    // pointer dangles after this line.
    EXPECT_FALSE(::waitFor(requester->askReplace(existingIn(QStringLiteral("HD")), QStringLiteral("4K"))));
}
