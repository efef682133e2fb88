/*
 * Compares channels as episodes, reads season and episode numbers out of their texts and chooses
 * the titles to show. A code is found by a pattern and then rebuilt from its two numbers, so the
 * spelling in the text does not carry over. The episode title path first strips a given code from
 * the front of the title, then leaves the final choice to StringCleaner.
 */
#include "features/player/domain/episodes/episode_identity.h"

#include "core/utils/string_cleaner.h"
#include "features/player/domain/next_episode.h"

#include <QRegularExpression>

namespace {

bool isEpisode(const Channel &channel)
{
    return channel.itemType == QLatin1String("EPISODE");
}

} // namespace

bool EpisodeIdentity::isSameEpisodeTarget(const Channel &a, const Channel &b)
{
    // One episode of the two is enough here, but both need an episode id; if either lacks it, id
    // and address decide.
    if ((isEpisode(a) || isEpisode(b)) && a.episodeId && b.episodeId)
        return *a.episodeId == *b.episodeId;
    return a.id == b.id && a.streamUrl == b.streamUrl;
}

std::optional<QString> EpisodeIdentity::extractEpisodeCode(const QString &text, bool strict)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    static const QRegularExpression kLoose(QStringLiteral("[sS](\\d{1,2})\\s*[eE](\\d{1,2})"));
    static const QRegularExpression kStrict(QStringLiteral("^\\s*[sS](\\d{1,2})\\s*[eE](\\d{1,2})\\s*$"));
    const QRegularExpressionMatch match = (strict ? kStrict : kLoose).match(text);
    if (!match.hasMatch())
        return std::nullopt;
    bool seasonOk = false;
    bool episodeOk = false;
    const int season = match.captured(1).toInt(&seasonOk);
    const int episode = match.captured(2).toInt(&episodeOk);
    if (!seasonOk || !episodeOk)
        return std::nullopt;
    return episodeCode(season, episode);
}

std::optional<QString> EpisodeIdentity::resolveEpisodeCodeFromChannel(const Channel &channel)
{
    if (!isEpisode(channel))
        return std::nullopt;
    // The group is read strictly, so "S1 E5" is taken from it, while "Show S1 E5" is passed over
    // and the name is searched instead.
    if (const std::optional<QString> fromGroup = extractEpisodeCode(channel.group, true))
        return fromGroup;
    return extractEpisodeCode(channel.name);
}

QString EpisodeIdentity::resolveCurrentDisplayTitle(const Channel &channel, const std::optional<QString> &tmdbTitle)
{
    ResolveTitleOptions options;
    options.isChannel = channel.isLive();
    options.tmdbTitle = tmdbTitle;
    return StringCleaner::resolveTitle(channel.group, channel.name, options);
}

QString EpisodeIdentity::normalizeTvEpisodeTitle(const QString &title, const std::optional<QString> &code)
{
    const QString trimmed = title.trimmed();
    if (!code || code->isEmpty())
        return trimmed;
    // The code is escaped so that its characters match literally. Case is ignored and the
    // separator is optional: "s01e05 | Pilot" and "S01E05 Pilot" both lose their code.
    const QRegularExpression leadingCode(QStringLiteral("^\\s*") + QRegularExpression::escape(*code) +
                                             QStringLiteral("\\s*[-:|]?\\s*"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString rest = QString(trimmed).replace(leadingCode, QString()).trimmed();
    // A title that is nothing but the code would end up empty, so it is kept: "S01E05" stays
    // "S01E05".
    return rest.isEmpty() ? trimmed : rest;
}

QString EpisodeIdentity::resolveEpisodeDisplayTitle(const std::optional<QString> &code, const QString &title,
                                                    const std::optional<QString> &tmdbTitle)
{
    const std::optional<QString> tmdb = tmdbTitle ? std::optional<QString>(tmdbTitle->trimmed()) : std::nullopt;
    const QString normalized = normalizeTvEpisodeTitle(title, code);
    const QString chosen = tmdb && !tmdb->isEmpty() ? *tmdb : (!normalized.isEmpty() ? normalized : title);
    if (chosen.isEmpty())
        return title;
    ResolveTitleOptions options;
    options.tmdbTitle = tmdb;
    // The TMDB title travels in the options, beside the normalized title. The chosen text takes
    // the place of the title only when that is blank, and is then the TMDB title if there is one.
    return StringCleaner::resolveTitle(QString(), normalized.isEmpty() ? chosen : normalized, options);
}
