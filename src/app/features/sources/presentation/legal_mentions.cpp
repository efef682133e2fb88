/*
 * Builds the https address of the legal page on the configured website host and hands it to the
 * desktop.
 */
#include "features/sources/presentation/legal_mentions.h"

#include "build_settings.h"

#include <QDesktopServices>

namespace LegalMentions {

QUrl url()
{
    return QUrl(QStringLiteral("https://") + QString::fromUtf8(BuildSettings::kWebsiteHost) + QStringLiteral("/legal.html"));
}

bool open()
{
    return QDesktopServices::openUrl(url());
}

} // namespace LegalMentions
