/*
 * Picks the localised text for a failed guide update, from the most specific cause to the caller's
 * fallback. Texts are fetched from the table at each call, not kept.
 */
#include "features/epg/presentation/sources/epg_sources_messages.h"

#include "core/l10n/app_texts.h"
#include "domain/guide/epg_reload_failure.h"

namespace EpgSourcesMessages {

QString blockedSourceMessage(const QString &reason)
{
    const AppLocalizations &texts = AppTexts::instance().table();
    if (reason == QStringLiteral("EPG_DECOMPRESSED_TOO_LARGE"))
        return texts.settingsEpgSourceBlockedDecompressedTooLarge();
    if (reason == QStringLiteral("EPG_DOWNLOAD_TOO_LARGE"))
        return texts.settingsEpgSourceBlockedDownloadTooLarge();
    // Any other reason, including an unknown one, gets the general paused text.
    return texts.settingsEpgSourceBlockedPaused();
}

QString sourceUpdateFailed(const QString &name)
{
    const AppLocalizations &texts = AppTexts::instance().table();
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? texts.settingsEpgSourceUpdateFailed() : texts.settingsEpgSourceUpdateFailedNamed(trimmed);
}

QString describeError(const std::exception_ptr &error, const QString &fallback, const QList<EpgSource> &shown)
{
    // Asked first, so an error with a block reason of its own never reaches the type check below.
    if (const std::optional<QString> reason = EpgAutomaticRetryBlock::reasonFor(error))
        return blockedSourceMessage(*reason);
    try {
        // An exception_ptr can only be inspected by throwing it again, so error must not be null
        // here.
        std::rethrow_exception(error);
    } catch (const EpgSourcesReloadException &reload) {
        const QList<EpgSourceReloadFailure> &failures = reload.failures();
        // Only a lone blocked failure is explained; several are just counted, even if all are
        // blocked.
        if (failures.size() == 1 && failures.first().blocked) {
            const QString message = blockedSourceMessage(*failures.first().blocked);
            for (const EpgSource &source : shown) {
                if (source.id == failures.first().sourceId)
                    return AppTexts::instance().table().settingsEpgSourceErrorWithName(source.name, message);
            }
            // The source is not among those shown, so the reason is given without a name.
            return message;
        }
        return AppTexts::instance().table().settingsEpgSourcesReloadFailedCount(int(failures.size()));
    } catch (...) {
        return fallback;
    }
}

} // namespace EpgSourcesMessages
