#pragma once

// The key of a live channel that is the same on every device that imported the same source, so that
// per-channel data kept on the backend (guide offsets, reminders) finds its channel again:
// "p:<source backend id>|<kind>:<value>", kind the first present of "src" (the source's own item id),
// "tvg", "epg", "url" (host and path of the stream without any login) and "name", all in lower case. A
// channel whose source has no backend id has no key.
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

std::optional<QString> buildChannelSyncKey(const ChannelSyncKeyParts &parts);
// The key an earlier version gave the channel where it differs: its "url" kind kept the path of the
// address with its login, the password in lower case. The account may hold entries under it.
std::optional<QString> buildFormerChannelSyncKey(const ChannelSyncKeyParts &parts);
