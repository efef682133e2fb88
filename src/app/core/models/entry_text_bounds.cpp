/*
 * Applies the length limits to single texts and to whole entries, changing an entry in place.
 */
#include "core/models/entry_text_bounds.h"

namespace EntryTextBounds {

namespace {

void cutInPlace(QString &value, qsizetype limit)
{
    if (value.size() > limit)
        value = cut(value, limit).toString();
}

void dropLongAddress(QString &value)
{
    if (value.size() > kMaxAddressLength)
        value = QString();
}

} // namespace

QStringView cut(QStringView text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    // If the last kept unit opens a surrogate pair, it goes too: a limit of 500 then gives 499
    // units.
    const qsizetype end = limit > 0 && text[limit - 1].isHighSurrogate() ? limit - 1 : limit;
    return text.first(end);
}

QStringView address(QStringView value)
{
    return value.size() > kMaxAddressLength ? QStringView() : value;
}

bool fit(Channel &entry)
{
    // Tested before anything is changed, so a refused entry is left as it was.
    if (entry.streamUrl.size() > kMaxAddressLength)
        return false;
    for (QString *value : {&entry.name, &entry.originalName, &entry.group, &entry.tvgId, &entry.epgChannelId, &entry.tmdbId,
                           &entry.catchupType})
        cutInPlace(*value, kMaxTextLength);
    dropLongAddress(entry.logo);
    dropLongAddress(entry.catchupSource);
    return true;
}

} // namespace EntryTextBounds
