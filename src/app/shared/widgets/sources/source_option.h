#pragma once

// One playable version of a title (the same movie or episode from another source, quality or
// language), as the views that offer a choice of versions build it. Two options are the same version
// when their `itemId` is equal.
#include <QString>
#include <QVariantMap>

#include <optional>

struct SourceOption {
    QString sourceLabel;
    std::optional<QString> title;
    std::optional<QString> category;
    std::optional<QString> resolution;
    QString streamUrl;
    qint64 itemId = 0;
    std::optional<QString> sourceItemId;

    // As QML hands it over and gets it back: a map of the same field names; absent fields stay absent.
    static SourceOption fromVariant(const QVariantMap &map);
    QVariantMap toVariant() const;
};
