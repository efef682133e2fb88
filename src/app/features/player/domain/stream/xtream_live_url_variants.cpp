#include "features/player/domain/stream/xtream_live_url_variants.h"

#include <QRegularExpression>
#include <QUrl>

QStringList buildXtreamLiveUrlVariants(const QString &url)
{
    const QUrl parsed(url, QUrl::TolerantMode);
    if (!parsed.isValid())
        return {};
    QStringList segments;
    for (const QString &segment : parsed.path(QUrl::FullyDecoded).split(QLatin1Char('/')))
        if (!segment.isEmpty())
            segments.append(segment);
    qsizetype first = 0;
    if (segments.size() == 4 && segments.constFirst().toLower() == QLatin1String("live"))
        first = 1;
    else if (segments.size() != 3)
        return {};
    const QString user = segments.at(first);
    const QString password = segments.at(first + 1);
    const QString stream = segments.at(first + 2);

    const qsizetype dot = stream.lastIndexOf(QLatin1Char('.'));
    const QString id = dot >= 1 ? stream.left(dot) : stream;
    static const QRegularExpression kDigits(QStringLiteral("^\\d+$"));
    if (!kDigits.match(id).hasMatch())
        return {};
    const QString extension = dot >= 1 && dot < stream.size() - 1 ? stream.mid(dot + 1) : QStringLiteral("ts");

    const auto withPath = [&parsed](const QStringList &path) {
        QUrl variant = parsed;
        QStringList encoded;
        for (const QString &segment : path)
            encoded.append(QString::fromLatin1(QUrl::toPercentEncoding(segment)));
        variant.setPath(QLatin1Char('/') + encoded.join(QLatin1Char('/')), QUrl::StrictMode);
        return variant.toString(QUrl::FullyEncoded);
    };
    const QString withExtension = id + QLatin1Char('.') + extension;
    QStringList variants;
    for (const QString &candidate : {withPath({user, password, id}),
                                     withPath({QStringLiteral("live"), user, password, withExtension}),
                                     withPath({user, password, withExtension})}) {
        if (candidate != url && !variants.contains(candidate))
            variants.append(candidate);
    }
    return variants;
}

std::optional<QString> nextXtreamLiveUrlFallback(const QString &url, const QSet<QString> &tried)
{
    for (const QString &variant : buildXtreamLiveUrlVariants(url))
        if (variant != url && !tried.contains(variant))
            return variant;
    return std::nullopt;
}
