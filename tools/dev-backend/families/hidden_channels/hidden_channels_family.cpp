/*
 * Describes the hidden-channels list to ProfileSetFamily through its options alone: path, JSON
 * list key, table and three text fields. Only normalizedKey has both flags set, groupName and
 * channelName just the first, and newerWinsBy stays empty.
 */
#include "families/hidden_channels/hidden_channels_family.h"

using Kind = ProfileSetField::Kind;

HiddenChannelsFamily::HiddenChannelsFamily()
    : ProfileSetFamily({.familyName = QStringLiteral("hidden-channels"),
                        .path = QStringLiteral("/hidden-channels"),
                        .listKey = QStringLiteral("hiddenChannels"),
                        .table = QStringLiteral("hidden_channels"),
                        .fields = {{QStringLiteral("groupName"), Kind::text, true, false},
                                   {QStringLiteral("channelName"), Kind::text, true, false},
                                   {QStringLiteral("normalizedKey"), Kind::text, true, true}},
                        .newerWinsBy = {}})
{
}
