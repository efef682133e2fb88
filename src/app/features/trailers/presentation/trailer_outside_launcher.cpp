/*
 * Passes a key through outsideTrailerAddress before any opener sees it, so an opener receives only
 * the address that function returned, not the raw key. The launch that takes just a key supplies
 * the desktop's URL handler and shares this path, so the two failure warnings cover both.
 */
#include "features/trailers/presentation/trailer_outside_launcher.h"

#include "core/services/diagnostics_service.h"
#include "features/trailers/domain/trailer_outside_address.h"

#include <QDesktopServices>

bool TrailerOutsideLauncher::launch(const QString &key, const Opener &opener)
{
    const std::optional<QUrl> address = outsideTrailerAddress(key);
    if (!address) {
        diagnostics().warning(QStringLiteral("Trailer"),
                              QStringLiteral("[Trailer] Refused to open an outside trailer address: %1").arg(loggableTrailerKey(key)));
        return false;
    }
    if (opener(*address))
        return true;
    diagnostics().warning(QStringLiteral("Trailer"), QStringLiteral("[FullscreenTrailer] External launcher failed"));
    return false;
}

bool TrailerOutsideLauncher::launch(const QString &key)
{
    return launch(key, [](const QUrl &url) { return QDesktopServices::openUrl(url); });
}
