/*
 * Turns a channel into one that can be opened, trying the downloaded file before it asks for a
 * play address. Each await may outlast the view or the active profile, so both are checked again
 * before the address is used. An empty result opens nothing and says nothing, while a failure
 * carries text for the user.
 */
#include "features/home/data/home_catalog_playback.h"

#include "core/errors/error_description.h"
#include "core/errors/http_client_error.h"
#include "core/errors/state_error.h"
#include "core/l10n/app_texts.h"
#include "core/services/diagnostics_service.h"
#include "features/player/data/catalog_playback_resolution.h"

namespace {

Channel playingFrom(const Channel &channel, const QString &path)
{
    return channel.withPlayback(ChannelPlayback{.localPlaybackPath = path});
}

// Rethrows the stored error to sort it by type. An HTTP error without a status code gets the
// network text; everything else gets the general one.
QString failureText(const std::exception_ptr &error)
{
    const AppLocalizations &texts = AppTexts::instance().table();
    try {
        std::rethrow_exception(error);
    } catch (const HttpClientError &failure) {
        if (!failure.statusCode())
            return texts.catalogPlaybackNetworkError();
    } catch (...) {
    }
    return texts.contentUnavailableTitle();
}

QString failureType(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &failure) {
        return errorTypeName(failure);
    } catch (...) {
    }
    return QStringLiteral("unknown");
}

} // namespace

QCoro::Task<HomeCatalogPlayback> resolveHomeCatalogPlayback(Channel channel, HomeCatalogPlaybackServices services)
{
    if (!needsCatalogV2StreamResolution(channel))
        co_return HomeCatalogPlayback{.channel = channel};
    // This step is optional and stands outside the try below, so an error of the download lookup
    // reaches the caller.
    if (services.downloadedCopy) {
        const std::optional<QString> file = co_await services.downloadedCopy(channel, services.profileId());
        if (file && !file->trimmed().isEmpty())
            co_return HomeCatalogPlayback{.channel = playingFrom(channel, *file)};
    }
    // Remembered before the request, to be compared with the active profile after it.
    const QString backendProfile = services.backendProfileId().trimmed();
    if (!services.mounted() || !services.playAddress || backendProfile.isEmpty())
        co_return HomeCatalogPlayback{};
    std::exception_ptr failure;
    QString address;
    try {
        address = (co_await services.playAddress(channel, backendProfile)).trimmed();
        // Thrown so that an empty address takes the same path as a failed request.
        if (address.isEmpty())
            throw StateError(QStringLiteral("Catalog v2 returned an empty play URL"));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        diagnostics().warning(QStringLiteral("UI"), QStringLiteral("[HOME] catalog_resume_resolution_failed error=") + failureType(failure));
        // Once the view is gone the text stays empty, though the failure is still logged.
        co_return HomeCatalogPlayback{.failure = services.mounted() ? failureText(failure) : QString()};
    }
    // A profile switched meanwhile drops the answer.
    if (!services.mounted() || services.backendProfileId().trimmed() != backendProfile)
        co_return HomeCatalogPlayback{};
    co_return HomeCatalogPlayback{.channel = playingFrom(channel, address)};
}
