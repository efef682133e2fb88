/*
 * Checks the texts shown for guide source errors: those for a failed reload, for a failed update
 * and for a blocked source. Expected values come from the application's own text table, so the
 * tests check which message is chosen and with what arguments, not its wording.
 */
#include "features/epg/presentation/sources/epg_sources_messages.h"

#include "core/l10n/app_texts.h"
#include "domain/guide/epg_errors.h"
#include "domain/guide/epg_reload_failure.h"

#include <gtest/gtest.h>

namespace {

const AppLocalizations &texts()
{
    return AppTexts::instance().table();
}

// The error type is the same whether or not there is a block reason, so the cases below show that
// the message depends on the reason.
EpgSourceReloadFailure failure(qint64 sourceId, std::optional<QString> blocked)
{
    EpgSourceReloadFailure value;
    value.sourceId = sourceId;
    value.errorType = QStringLiteral("EpgStreamLimitException");
    value.blocked = std::move(blocked);
    return value;
}

// Wraps the failures as a pending exception without throwing, the form describeError takes.
std::exception_ptr reloadFailures(QList<EpgSourceReloadFailure> failures)
{
    return std::make_exception_ptr(EpgSourcesReloadException(std::move(failures)));
}

TEST(EpgSourcesMessages, ErrorsReadAsTheirBlockTheirCountOrTheFallback)
{
    EpgSource shown;
    shown.id = 4;
    shown.name = QStringLiteral("Evening guide");
    const QList<EpgSource> sources = {shown};
    const QString fallback = QStringLiteral("fallback");
    const QString download = QStringLiteral("EPG_DOWNLOAD_TOO_LARGE");
    const QString downloadText = texts().settingsEpgSourceBlockedDownloadTooLarge();

    struct Case {
        const char *name;
        std::exception_ptr error;
        QString expected;
    };
    // A single blocked source is named when its id is in the list, as 4 is; id 9 is not, so its
    // reason stands alone. A single failure without a reason, or two failures even if one has a
    // reason, give only a count. Errors of other kinds give the caller's fallback.
    const std::vector<Case> cases = {
        {"size limit", std::make_exception_ptr(EpgStreamLimitException::decompressedTooLarge(10)),
         texts().settingsEpgSourceBlockedDecompressedTooLarge()},
        {"one blocked, shown", reloadFailures({failure(4, download)}),
         texts().settingsEpgSourceErrorWithName(shown.name, downloadText)},
        {"one blocked, gone", reloadFailures({failure(9, download)}), downloadText},
        {"one other failure", reloadFailures({failure(4, std::nullopt)}), texts().settingsEpgSourcesReloadFailedCount(1)},
        {"two failures", reloadFailures({failure(4, download), failure(9, std::nullopt)}),
         texts().settingsEpgSourcesReloadFailedCount(2)},
        {"anything else", std::make_exception_ptr(std::runtime_error("boom")), fallback},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EpgSourcesMessages::describeError(c.error, fallback, sources), c.expected) << c.name;
}

TEST(EpgSourcesMessages, UpdateFailureNamesTheTrimmedSourceWhenItHasAName)
{
    EXPECT_EQ(EpgSourcesMessages::sourceUpdateFailed(QStringLiteral("  Guide ")), texts().settingsEpgSourceUpdateFailedNamed(QStringLiteral("Guide")));
    // A name of spaces is empty once trimmed, so the message without a name is used.
    EXPECT_EQ(EpgSourcesMessages::sourceUpdateFailed(QStringLiteral("   ")), texts().settingsEpgSourceUpdateFailed());
    // An unknown block reason still gets a text, the general one for a paused source.
    EXPECT_EQ(EpgSourcesMessages::blockedSourceMessage(QStringLiteral("SOMETHING")), texts().settingsEpgSourceBlockedPaused());
}

} // namespace
