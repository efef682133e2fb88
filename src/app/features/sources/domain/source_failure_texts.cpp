#include "features/sources/domain/source_failure_texts.h"

#include "core/l10n/app_texts.h"

namespace SourceFailureTexts {

QString sourceHealthFailureText(const PlaylistSourceHealthResult &result)
{
    const AppLocalizations &t = AppTexts::instance().table();
    std::optional<SourceHealthFailure> failure = result.failure;
    if (!failure && result.statusCode)
        failure = SourceHealthFailure::http;
    if (!failure)
        return t.sourceCheckUnavailable();
    switch (*failure) {
    case SourceHealthFailure::missingCredentials: return t.sourceHealthMissingCredentials();
    case SourceHealthFailure::invalidCredentials: return t.sourceHealthInvalidCredentials();
    case SourceHealthFailure::accountInactive: {
        const QString status = result.accountStatus.value_or(QString()).toLower();
        if (status.contains(QLatin1String("banned")))
            return t.sourceHealthAccountBanned();
        if (status.contains(QLatin1String("disabled")))
            return t.sourceHealthAccountDisabled();
        return t.sourceHealthAccountExpired();
    }
    case SourceHealthFailure::http: return t.sourceServerAnsweredError(result.statusCode.value_or(0));
    case SourceHealthFailure::noHttpResponse: return t.sourceHealthNoHttpStatus();
    case SourceHealthFailure::timeout: return t.sourceServerNotResponding();
    case SourceHealthFailure::connection: return t.sourceServerUnreachable();
    case SourceHealthFailure::badCertificate: return t.sourceInvalidCertificate();
    case SourceHealthFailure::technical: return t.sourceHealthTechnicalError();
    }
    return t.sourceCheckUnavailable();
}

QString sourceHealthFailureLine(const PlaylistSourceHealthResult &result)
{
    return QStringLiteral("- ") + result.playlistName + QStringLiteral(": ") + sourceHealthFailureText(result);
}

QString playlistLoadErrorText(PlaylistLoadError error, SourceLoadRoad road)
{
    const AppLocalizations &t = AppTexts::instance().table();
    const bool refresh = road == SourceLoadRoad::refresh;
    switch (error) {
    case PlaylistLoadError::hostNotFound: return t.sourceLoadHostNotFound();
    case PlaylistLoadError::unreachable: return t.sourceServerUnreachable();
    case PlaylistLoadError::accessRefused: return t.sourceLoadAccessRefused();
    case PlaylistLoadError::notFound: return t.sourceLoadNotFound();
    case PlaylistLoadError::serverError: return t.sourceLoadServerError();
    case PlaylistLoadError::notPlaylist: return t.sourceLoadNotPlaylist();
    case PlaylistLoadError::cutShort: return refresh ? t.sourceLoadCutShort() : t.sourceLoadCutShortFirst();
    case PlaylistLoadError::largeRemoval: return t.sourceLoadLargeRemoval();
    case PlaylistLoadError::passwordNeeded: return t.sourceLoadPasswordNeeded();
    case PlaylistLoadError::tooSlow: return refresh ? t.sourceRefreshTooSlow() : t.sourceLoadTooSlow();
    case PlaylistLoadError::noEntries: return refresh ? t.sourceRefreshNoEntries() : t.sourceLoadNoEntries();
    case PlaylistLoadError::unknown: break;
    }
    return t.sourceLoadUnknown();
}

} // namespace SourceFailureTexts
