#pragma once

// The key under which the backend knows a channel across re-imports of its source: the source's backend
// id and the channel's most stable identity ("p:<source>|src:<id>", "|tvg:", "|epg:", "|url:" or
// "|name:"). Guide offsets and reminders of a channel travel under it.
#include <QString>

#include <optional>

struct ChannelSyncKeyParts {
    std::optional<QString> epgChannelId;
    std::optional<QString> name;
    std::optional<QString> playlistBackendId;
    std::optional<QString> sourceItemId;
    std::optional<QString> streamUrl;
    std::optional<QString> tvgId;
};

// None without a playlist backend id.
std::optional<QString> buildChannelSyncKey(const ChannelSyncKeyParts &parts);
