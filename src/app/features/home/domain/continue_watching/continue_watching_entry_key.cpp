/*
 * Turns a continue-watching entry into a set of hashed forms, and later tests whether an entry
 * still carries one of them. Both directions build the forms with the same function, so a change
 * to how a form is spelled makes keys taken earlier stop matching. One shared form is enough for a
 * match, unless a TMDB id form then contradicts it.
 */
#include "features/home/domain/continue_watching/continue_watching_entry_key.h"

#include "core/utils/credential_free_address.h"
#include "features/home/domain/continue_watching/episode_history_lookup.h"

#include <QCryptographicHash>
#include <QSet>

#include <algorithm>

namespace {

// The forms whose values differ between two titles that share a name or an address.
constexpr const char *kTitleIds[] = {"tmdb", "series-tmdb"};

// Each form as its kind, then the hash of its value.
QStringList formsOf(const HistoryItem &entry)
{
    const Channel &channel = entry.channel;
    QStringList forms;
    const auto add = [&](const char *kind, const QString &value) {
        // A blank value adds no form, so two entries that both lack a TMDB id do not meet on that
        // lack.
        if (value.trimmed().isEmpty())
            return;
        const QByteArray hash = QCryptographicHash::hash((QLatin1String(kind) + u'\n' + value.trimmed()).toUtf8(), QCryptographicHash::Sha1);
        forms.append(QLatin1String(kind) + u'.' + QString::fromLatin1(hash.toHex()));
    };
    // Returning from this branch keeps the episode's own address and history ids out of the key,
    // so the key still fits once the entry has moved on to another episode. An episode without a
    // positive series id takes the forms below instead.
    if (channel.itemType.toUpper() == u"EPISODE" && channel.seriesId.value_or(0) > 0) {
        add("series-tmdb", channel.tmdbId);
        add("series", normalizeSeriesMatchKey(EpisodeDisplayInfo::fromHistoryName(channel.name).seriesName));
        return forms;
    }
    const QString type = channel.itemType.toUpper();
    for (const QString &id : entry.historyItemIds)
        add("history", type + u'\n' + CredentialFreeAddress::ofItemId(id.trimmed()));
    add("address", CredentialFreeAddress::of(channel.streamUrl.trimmed()));
    if (type != u"EPISODE")
        add("tmdb", channel.tmdbId);
    return forms;
}

QSet<QString> ofKind(const QSet<QString> &forms, const char *kind)
{
    const QString prefix = QLatin1String(kind) + u'.';
    QSet<QString> found;
    for (const QString &form : forms)
        if (form.startsWith(prefix))
            found.insert(form);
    return found;
}

} // namespace

QString continueWatchingEntryKey(const HistoryItem &entry)
{
    QStringList forms = formsOf(entry);
    // Dropping duplicates and sorting make the key independent of the order and repetition of the
    // history ids.
    forms.removeDuplicates();
    forms.sort();
    return forms.join(u',');
}

bool continueWatchingEntryNamed(const HistoryItem &entry, const QString &key)
{
    const QStringList taken = key.split(u',', Qt::SkipEmptyParts);
    const QSet<QString> named(taken.begin(), taken.end());
    const QStringList own = formsOf(entry);
    const QSet<QString> forms(own.begin(), own.end());
    // An empty key, or an entry without forms, shares nothing and so matches nothing.
    if (!forms.intersects(named))
        return false;
    // Two titles of one name, or at one address, are still two titles when their TMDB ids differ.
    return std::none_of(std::begin(kTitleIds), std::end(kTitleIds), [&](const char *kind) {
        // An id missing on either side is no contradiction, so an entry that gained its TMDB id
        // after the key was taken still matches by its address.
        const QSet<QString> mine = ofKind(forms, kind);
        const QSet<QString> theirs = ofKind(named, kind);
        return !mine.isEmpty() && !theirs.isEmpty() && mine != theirs;
    });
}
