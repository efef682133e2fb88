/*
 * Decides which cards lack artwork and whether a warmed row would look different from the card
 * shown. Texts are trimmed before they are compared, so a blank one counts as missing.
 */
#include "features/media_tab/card_artwork_warmup.h"

#include "shared/utils/image_address_rules.h"

namespace {

QString trimmed(const std::optional<QString> &text)
{
    return text ? text->trimmed() : QString();
}

} // namespace

bool CardArtworkRules::needsWarmup(const CardArtwork &card, bool tmdbOn)
{
    const QString poster = trimmed(card.poster);
    if (poster.isEmpty() || trimmed(card.tmdbTitle).isEmpty())
        return true;
    // Without a TMDB id there is no match to take a better image from, so such a card is left
    // alone.
    return tmdbOn && !trimmed(card.tmdbId).isEmpty() && needsTmdbImageBackfill(poster);
}

bool CardArtworkRules::showsTheSame(const CardArtwork &shown, const CardArtwork &warmed)
{
    return trimmed(shown.poster) == trimmed(warmed.poster) && trimmed(shown.tmdbTitle) == trimmed(warmed.tmdbTitle)
        && trimmed(shown.backdrop) == trimmed(warmed.backdrop);
}

void logCardWarmupFailure(const QString &kind, qint64 id, const QString &error)
{
    diagnostics().warning(QStringLiteral("CardWarmup"), QStringLiteral("%1 card warmup failed for %2: %3").arg(kind).arg(id).arg(error));
}

QString cardTitleKey(const QString &group, const std::optional<QString> &tmdbId)
{
    const QString id = tmdbId.value_or(QString()).trimmed();
    // The line break keeps category and id apart: " Drama " with id 42 gives "drama", a line break
    // and "42". No id gives an empty key, which matches nothing.
    return id.isEmpty() ? QString() : group.trimmed().toLower() + QLatin1Char('\n') + id;
}
