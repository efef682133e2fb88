#pragma once

// The categories of the in-player live channel browser, and which one it shows for a channel.
#include <QList>
#include <QString>
#include <QStringList>

struct LivePlayerBrowserCategory {
    QString id;
    QString label;

    bool operator==(const LivePlayerBrowserCategory &) const = default;
};

class LiveBrowserCategories {
public:
    LiveBrowserCategories() = delete;

    static QString allId() { return QStringLiteral("__all__"); }
    static QString favoritesId() { return QStringLiteral("__favorites__"); }
    static constexpr int kPageSize = 120;

    // All channels, "my list" when the profile has a favourite channel, then each non-empty group.
    static QList<LivePlayerBrowserCategory> build(const QStringList &displayGroups, bool hasFavoriteChannels);
    // The remembered category when listed, else the channel's group, else a group of the same merge form,
    // else all channels, else the first one.
    static QString resolveCategoryId(const QList<LivePlayerBrowserCategory> &categories, const QString &channelGroup,
                                     const QString &rememberedId);
};
