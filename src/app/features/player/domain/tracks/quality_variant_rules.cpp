#include "features/player/domain/tracks/quality_variant_rules.h"

#include "core/utils/string_cleaner.h"
#include "features/player/domain/episodes/episode_identity.h"
#include "features/player/domain/stream/playback_error_rules.h"
#include "features/player/domain/tracks/track_rules.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

QString labelOf(const Channel &channel)
{
    return channel.originalName.isNull() ? channel.name : channel.originalName;
}

QString cleanedGroup(const Channel &channel)
{
    return StringCleaner::cleanCategoryName(channel.group).trimmed();
}

bool isUsableGroup(const QString &group)
{
    return !group.isEmpty() && group != Channel::kUncategorized();
}

} // namespace

bool QualityVariantRules::isOnDemandQualityEligible(const Channel &channel)
{
    if (channel.isLive())
        return false;
    const QString type = channel.itemType.toUpper();
    return type == QLatin1String("MOVIE") || type == QLatin1String("EPISODE") || type.isEmpty();
}

QHash<qint64, QString> QualityVariantRules::dedupeVariantLabels(const QList<qint64> &ids,
                                                                 const QHash<qint64, QString> &labels)
{
    QHash<QString, int> occurrences;
    for (const qint64 id : ids)
        ++occurrences[labels.value(id)];
    QHash<QString, int> running;
    QHash<qint64, QString> result;
    for (const qint64 id : ids) {
        const QString label = labels.value(id);
        if (occurrences.value(label) <= 1)
            result.insert(id, label);
        else
            result.insert(id, label + QLatin1Char(' ') + QString::number(++running[label]));
    }
    return result;
}

bool QualityVariantRules::isSameQualityVariantTarget(const Channel &a, const Channel &b)
{
    const bool episode = a.itemType == QLatin1String("EPISODE") || b.itemType == QLatin1String("EPISODE");
    if (episode && a.episodeId && b.episodeId)
        return *a.episodeId == *b.episodeId;
    if (a.id > 0 && b.id > 0)
        return a.id == b.id;
    return a.streamUrl == b.streamUrl;
}

std::optional<Channel> QualityVariantRules::selectCurrentQualityVariant(const QList<Channel> &variants,
                                                                       const Channel &channel)
{
    for (const Channel &variant : variants)
        if (isSameQualityVariantTarget(variant, channel))
            return variant;
    return std::nullopt;
}

std::optional<Channel> QualityVariantRules::selectPreferredVariantFromSavedState(const QList<Channel> &versions,
                                                                                std::optional<qint64> savedId,
                                                                                const std::optional<QString> &savedLabel)
{
    if (savedId)
        for (const Channel &version : versions)
            if (version.id == *savedId)
                return version;
    const QString label = savedLabel ? savedLabel->trimmed().toLower() : QString();
    if (!label.isEmpty())
        for (const Channel &version : versions)
            if (labelOf(version).trimmed().toLower() == label)
                return version;
    return std::nullopt;
}

std::optional<Channel> QualityVariantRules::selectRepresentativeVariant(const QList<Channel> &versions,
                                                                       const AggregatedChannel &channel)
{
    for (const Channel &version : versions)
        if (version.id == channel.firstChannelId)
            return version;
    const QString url = channel.streamUrl.trimmed();
    if (!url.isEmpty())
        for (const Channel &version : versions)
            if (version.streamUrl.trimmed() == url)
                return version;
    return std::nullopt;
}

Channel QualityVariantRules::selectDefaultVariant(const QList<Channel> &versions)
{
    static const QList<QStringList> kPasses{{QStringLiteral("FHD"), QStringLiteral("1080")},
                                            {QStringLiteral("HD"), QStringLiteral("720")},
                                            {QStringLiteral("SD"), QStringLiteral("576"), QStringLiteral("480")}};
    for (const QStringList &tags : kPasses)
        for (const Channel &version : versions) {
            const QString label = labelOf(version).toUpper();
            for (const QString &tag : tags)
                if (label.contains(tag))
                    return version;
        }
    return versions.constFirst();
}

std::optional<QString> QualityVariantRules::resolutionOf(const QStringList &texts)
{
    const QString joined = texts.join(QLatin1Char(' ')).toUpper();
    static const QList<QPair<QRegularExpression, QString>> kPatterns{
        {QRegularExpression(QStringLiteral("(^|[^A-Z0-9])(HDCAM)([^A-Z0-9]|$)")), QStringLiteral("HDCAM")},
        {QRegularExpression(QStringLiteral("(^|[^A-Z0-9])(4K|UHD|2160P?)([^A-Z0-9]|$)")), QStringLiteral("4K")},
        {QRegularExpression(QStringLiteral("(^|[^A-Z0-9])(FHD|1080P?)([^A-Z0-9]|$)")), QStringLiteral("FHD")},
        {QRegularExpression(QStringLiteral("(^|[^A-Z0-9])(HD|720P?)([^A-Z0-9]|$)")), QStringLiteral("HD")},
        {QRegularExpression(QStringLiteral("(^|[^A-Z0-9])(SD|576P?|480P?)([^A-Z0-9]|$)")), QStringLiteral("SD")}};
    for (const auto &[pattern, resolution] : kPatterns)
        if (pattern.match(joined).hasMatch())
            return resolution;
    return std::nullopt;
}

QualityPickerEntry QualityVariantRules::pickerEntry(const Channel &variant,
                                                     const std::optional<QString> &playingEpisodeCode)
{
    QualityPickerEntry entry;
    if (variant.itemType == QLatin1String("EPISODE")) {
        std::optional<QString> code = EpisodeIdentity::resolveEpisodeCodeFromChannel(variant);
        if (!code)
            code = playingEpisodeCode;
        entry.title = EpisodeIdentity::resolveEpisodeDisplayTitle(code, variant.name, std::nullopt);
    } else {
        ResolveTitleOptions options;
        options.isChannel = variant.isLive();
        entry.title = StringCleaner::resolveTitle(variant.group, variant.name, options);
    }
    const QString titleKey = TrackRules::normalizeForCompare(entry.title);
    const QString original = variant.originalName.trimmed();
    const QString originalKey = TrackRules::normalizeForCompare(original);
    const QString group = cleanedGroup(variant);
    const QString groupKey = TrackRules::normalizeForCompare(group);

    std::optional<QString> detail;
    if (!original.isEmpty() && !originalKey.isEmpty() && originalKey != titleKey &&
        (!isUsableGroup(group) || groupKey != originalKey))
        detail = original;
    std::optional<QString> category;
    if (isUsableGroup(group) && !groupKey.isEmpty() && groupKey != titleKey &&
        (!detail || TrackRules::normalizeForCompare(*detail) != groupKey))
        category = group;

    const QUrl url(variant.streamUrl, QUrl::StrictMode);
    const QString authority = url.isValid() ? url.authority().trimmed() : QString();
    if (detail)
        entry.sourceLabel = *detail;
    else if (!authority.isEmpty())
        entry.sourceLabel = authority;
    else if (category)
        entry.sourceLabel = *category;
    else
        entry.sourceLabel = QStringLiteral("Source");

    QStringList texts;
    if (!original.isEmpty())
        texts.append(original);
    texts.append(entry.title);
    if (detail && !PlaybackErrorRules::looksLikeHostOrUrl(*detail))
        texts.append(*detail);
    if (category)
        texts.append(*category);
    entry.resolution = resolutionOf(texts);
    entry.detail = category;
    entry.streamUrl = variant.streamUrl;
    entry.itemId = variant.id;
    return entry;
}

int QualityVariantRules::resolutionRank(const std::optional<QString> &resolution)
{
    if (!resolution || resolution->trimmed().isEmpty())
        return 0;
    const QString text = resolution->trimmed().toUpper();
    if (text == QLatin1String("HDCAM"))
        return 25;
    if (text == QLatin1String("4K") || text == QLatin1String("UHD") || text.contains(QLatin1String("2160")))
        return 400;
    if (text == QLatin1String("FHD") || text.contains(QLatin1String("1080")))
        return 300;
    if (text == QLatin1String("HD") || text.contains(QLatin1String("720")))
        return 200;
    if (text == QLatin1String("SD") || text.contains(QLatin1String("576")) || text.contains(QLatin1String("480")))
        return 100;
    return 50;
}
