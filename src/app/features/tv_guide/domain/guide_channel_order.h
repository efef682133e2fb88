#pragma once

// Which live channels a guide lists and in which order: the stored order preference, the group value a
// screen passes, the ordering itself and the clamp of a page offset.
#include "core/models/channel.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

enum class EpgGuideChannelOrder { source, favoritesFirst, recentFirst };

enum class EpgViewMode { grid, compactFallback };

// Trimmed and lower-cased: "favorites_first", "recent_first"; anything else is the source order.
EpgGuideChannelOrder parseGuideChannelOrder(const QString &stored);

// None (all groups) for a blank value and for the Live TV browser's virtual groups.
std::optional<QString> normalizeGuideGroupValue(const std::optional<QString> &group);

// The position of a channel among the recently played items (0 = most recent), or none.
std::optional<int> recentRankForChannel(const Channel &channel, const QHash<QString, int> &rankByItemId);

// Item id to the position of its first occurrence, most recent first.
QHash<QString, int> recentRanks(const QStringList &recentItemIds);

// A stable reordering: favourites first, or recently played first (most recent leading); the source
// order breaks every tie. `recentItemIds` none means no history, which keeps the source order.
QList<Channel> applyGuideChannelOrder(const QList<Channel> &channels, EpgGuideChannelOrder order,
                                      const std::optional<QStringList> &recentItemIds);

// The page offset clamped to 0..total.
int clampGuidePageOffset(int offset, int totalCount);
