/*
 * Cleans both parts the same way before joining them, so spellings that differ only in case or
 * outer spaces share one key.
 */
#include "features/tv/domain/hidden_live_tv_channel_key.h"

#include "core/utils/string_cleaner.h"
#include "core/utils/text_spaces.h"

QString normalizeHiddenLiveTvChannelPart(const QString &part)
{
    return TextSpaces::trimmed(StringCleaner::fixEncoding(part)).toLower();
}

QString buildHiddenLiveTvChannelKey(const QString &channelName, const QString &groupName)
{
    // The group comes first: "News" in "UK" gives "uk::news".
    return normalizeHiddenLiveTvChannelPart(groupName) + QLatin1String("::") + normalizeHiddenLiveTvChannelPart(channelName);
}
