/*
 * Turns play history into cards in two stages. Movie records get keys from their address, row id,
 * TMDB id and artwork, and records linked by shared keys collapse into one card. The finishing
 * stage takes movie and episode cards together, merges those of one address, lets the episodes of
 * a series compete for one card, then sorts and cuts the list. Title keys link nothing by
 * themselves: shareTmdbKeysByTitle has to turn them into TMDB keys before the collapse.
 */
#include "features/home/domain/continue_watching/continue_watching_dedup.h"

#include "features/home/domain/continue_watching/episode_history_lookup.h"
#include "features/home/domain/continue_watching/history_lookup_ids.h"

#include <QHash>
#include <QSet>
#include <QRegularExpression>

#include <algorithm>
#include <numeric>

namespace {

bool isEpisode(const Channel &channel)
{
    return channel.itemType.toUpper() == QLatin1String("EPISODE");
}

bool isTmdbKey(const QString &key)
{
    return key.startsWith(QLatin1String("tmdb:"));
}

void appendOnce(QStringList &list, const QString &value)
{
    if (!list.contains(value))
        list.append(value);
}

std::optional<QString> textOrNone(const QString &text)
{
    // Only a null string becomes none; an empty string that is not null stays a value.
    return text.isNull() ? std::nullopt : std::optional(text);
}

std::optional<std::pair<int, int>> parseSeasonEpisode(const QString &label)
{
    // Takes a capital S and E and any number of digits. The numbers are compared as integers, so
    // S2E10 comes after S2E9, which a comparison of text would reverse.
    static const QRegularExpression pattern(QStringLiteral("^S(\\d+)E(\\d+)$"));
    const QRegularExpressionMatch match = pattern.match(label);
    if (!match.hasMatch())
        return std::nullopt;
    bool seasonOk = false;
    bool episodeOk = false;
    const int season = match.captured(1).toInt(&seasonOk);
    const int episode = match.captured(2).toInt(&episodeOk);
    // Digits too long for an int make the label unreadable instead of passing as season or episode
    // 0.
    if (!seasonOk || !episodeOk)
        return std::nullopt;
    return std::pair{season, episode};
}

// The furthest episode wins; of one episode, the card of its catalogue row (an entry whose address a
// refresh changed plays nothing), then the later play; without labels to compare, the later play.
bool replacesHolder(const HistoryItem &holder, const HistoryItem &challenger)
{
    const auto held = parseSeasonEpisode(holder.channel.group);
    const auto challenging = parseSeasonEpisode(challenger.channel.group);
    if (held && challenging) {
        // Pairs compare the season first: S2E1 replaces S1E9 even when S1E9 was played later.
        if (*challenging != *held)
            return *challenging > *held;
        if (holder.channel.episodeId.has_value() != challenger.channel.episodeId.has_value())
            return challenger.channel.episodeId.has_value();
        return challenger.lastPlayedAt > holder.lastPlayedAt;
    }
    return challenger.lastPlayedAt > holder.lastPlayedAt;
}

// Keys insertion-ordered, each with the card competing for it.
class CompetingCards {
public:
    // A winning challenger takes over the holder's position, so the order stays that of each key's
    // first card. On a full tie the holder remains.
    void offer(const QString &key, const HistoryItem &card)
    {
        const auto found = m_index.constFind(key);
        if (found == m_index.cend()) {
            m_index.insert(key, m_cards.size());
            m_cards.append(card);
        } else if (replacesHolder(m_cards[*found], card)) {
            m_cards[*found] = card;
        }
    }
    // The latest card for a key takes its place without being compared.
    void replace(const QString &key, const HistoryItem &card)
    {
        const auto found = m_index.constFind(key);
        if (found == m_index.cend()) {
            m_index.insert(key, m_cards.size());
            m_cards.append(card);
        } else {
            m_cards[*found] = card;
        }
    }
    const QList<HistoryItem> &cards() const { return m_cards; }

private:
    // Maps each key to a position in m_cards; the positions stay right because cards are replaced
    // but never removed.
    QHash<QString, qsizetype> m_index;
    QList<HistoryItem> m_cards;
};

// Returns a reference to one of its two arguments, which lets the caller tell by address which one
// was chosen. Where all else is equal, the later play wins, and b on equal times.
const HistoryItem &preferEpisodeMetadata(const HistoryItem &a, const HistoryItem &b)
{
    const int scoreA = episodeMetadataScore(a.channel);
    const int scoreB = episodeMetadataScore(b.channel);
    if (scoreA != scoreB)
        return scoreA > scoreB ? a : b;
    // Equal scores can still differ here: a logo without a season label and a label without a logo
    // both add 2.
    const bool logoA = !a.channel.logo.trimmed().isEmpty();
    const bool logoB = !b.channel.logo.trimmed().isEmpty();
    if (logoA != logoB)
        return logoA ? a : b;
    const bool sourceA = a.channel.playlistId > 0;
    const bool sourceB = b.channel.playlistId > 0;
    if (sourceA != sourceB)
        return sourceA ? a : b;
    return a.lastPlayedAt > b.lastPlayedAt ? a : b;
}

// Groups of candidates linked through shared keys, in the order of their first member.
std::vector<std::vector<std::size_t>> linkedGroups(const std::vector<ContinueWatchingMovieCandidate> &candidates)
{
    // Each candidate starts as the root of its own group; a shared key joins two roots.
    std::vector<std::size_t> parent(candidates.size());
    std::iota(parent.begin(), parent.end(), 0);
    const auto root = [&parent](std::size_t i) {
        // Each step also shortens the path to the root, which speeds up later lookups without
        // changing the groups.
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    };
    // Holds the first candidate seen with each key; later ones reach the others of their group
    // through its root.
    QHash<QString, std::size_t> owner;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        for (const QString &key : candidates[i].movieKeys) {
            const auto found = owner.constFind(key);
            if (found == owner.cend()) {
                owner.insert(key, i);
                continue;
            }
            const std::size_t a = root(*found);
            const std::size_t b = root(i);
            // The lower index stays the root. If 0 has url:a, 1 has tmdb:5 and 2 has both, 2 first
            // joins 0, then the shared TMDB key joins 1 to 0, and all three form one group.
            if (a != b)
                parent[std::max(a, b)] = std::min(a, b);
        }
    }
    std::vector<std::vector<std::size_t>> groups;
    QHash<std::size_t, std::size_t> groupOfRoot;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const std::size_t r = root(i);
        const auto found = groupOfRoot.constFind(r);
        if (found == groupOfRoot.cend()) {
            groupOfRoot.insert(r, groups.size());
            groups.push_back({i});
        } else {
            groups[*found].push_back(i);
        }
    }
    return groups;
}

HistoryItem cardOfGroup(const std::vector<const ContinueWatchingMovieCandidate *> &members)
{
    // The members come newest first and there is at least one, so the card starts from the latest
    // play.
    HistoryItem card = members.front()->item;
    // A latest play without a catalogue row borrows the row's id, group and details from the
    // newest member that has one. Its own stream address stays, so the card still plays what was
    // last played.
    if (card.channel.id < 1) {
        const auto lender = std::find_if(members.begin(), members.end(), [](const auto *m) { return m->item.channel.id > 0; });
        if (lender != members.end()) {
            const Channel &lent = (*lender)->item.channel;
            card.channel.id = lent.id;
            card.channel.group = lent.group;
            card.channel.logo = firstNonEmpty({textOrNone(lent.logo), textOrNone(card.channel.logo)}).value_or(QString());
            if (!lent.tmdbId.isNull())
                card.channel.tmdbId = lent.tmdbId;
            if (lent.rating)
                card.channel.rating = lent.rating;
        }
    }
    for (std::size_t i = 1; i < members.size(); ++i)
        card.artwork = mergeHomeCardArtwork(card.artwork, members[i]->item.artwork);
    // The ids are gathered afresh, newest record first and without repeats; those of watched
    // records are left out.
    card.historyItemIds.clear();
    for (const auto *member : members)
        if (!member->isWatched)
            for (const QString &id : member->item.historyItemIds)
                appendOnce(card.historyItemIds, id);
    return card;
}

} // namespace

QStringList continueWatchingMovieKeys(const Channel &channel, const std::optional<QString> &imageUrl,
                                      const std::optional<QString> &title)
{
    // The address key is present for every record; the others are added when their data exists. An
    // id below 1 gives no movie key.
    QStringList keys{QStringLiteral("url:") + channel.streamUrl.trimmed()};
    if (channel.id > 0)
        appendOnce(keys, QStringLiteral("movie:") + QString::number(channel.id));
    if (const std::optional<QString> tmdb = HistoryLookupIds::tmdbIdKey(textOrNone(channel.tmdbId)))
        appendOnce(keys, QStringLiteral("tmdb:") + *tmdb);
    const QString titlePart = title ? HistoryLookupIds::titleKey(*title) : QString();
    const QString imagePart = imageUrl.value_or(QString()).trimmed();
    // Title and image must both be there and both match, so neither a shared title nor a shared
    // picture links two records by itself.
    if (!titlePart.isEmpty() && !imagePart.isEmpty())
        appendOnce(keys, QStringLiteral("art:") + titlePart + u'|' + imagePart);
    return keys;
}

QStringList continueWatchingTitleKeys(std::initializer_list<std::optional<QString>> titles)
{
    constexpr qsizetype kMinTitleKeyLength = 3;
    QStringList keys;
    for (const std::optional<QString> &title : titles) {
        if (!title)
            continue;
        const QString key = normalizeSeriesMatchKey(*title);
        // The length is measured after normalising, so a long title that shrinks to two characters
        // gives no key.
        if (key.size() >= kMinTitleKeyLength)
            appendOnce(keys, key);
    }
    return keys;
}

std::vector<ContinueWatchingMovieCandidate> shareTmdbKeysByTitle(std::vector<ContinueWatchingMovieCandidate> candidates)
{
    // The first pass gathers the distinct TMDB keys of each title and the second lends them. Lent
    // keys are not added to this table, so the outcome does not depend on the order of the
    // records.
    QHash<QString, QStringList> tmdbKeysByTitle;
    for (const ContinueWatchingMovieCandidate &candidate : candidates) {
        const QStringList tmdbKeys = candidate.movieKeys.filter(QRegularExpression(QStringLiteral("^tmdb:")));
        if (tmdbKeys.isEmpty())
            continue;
        for (const QString &title : candidate.titleKeys)
            for (const QString &key : tmdbKeys)
                appendOnce(tmdbKeysByTitle[title], key);
    }
    if (tmdbKeysByTitle.isEmpty())
        return candidates;
    for (ContinueWatchingMovieCandidate &candidate : candidates) {
        if (std::any_of(candidate.movieKeys.cbegin(), candidate.movieKeys.cend(), isTmdbKey))
            continue;
        for (const QString &title : candidate.titleKeys) {
            const QStringList lent = tmdbKeysByTitle.value(title);
            // A title seen with both tmdb:10 and tmdb:20 may name two different films, so it lends
            // nothing. A record with several titles may take a key from each.
            if (lent.size() == 1)
                appendOnce(candidate.movieKeys, lent.front());
        }
    }
    return candidates;
}

QList<HistoryItem> collapseContinueWatchingMovies(const std::vector<ContinueWatchingMovieCandidate> &candidates)
{
    QList<HistoryItem> cards;
    for (const std::vector<std::size_t> &group : linkedGroups(candidates)) {
        std::vector<const ContinueWatchingMovieCandidate *> members;
        for (const std::size_t i : group)
            members.push_back(&candidates[i]);
        // Newest first; at equal times the unwatched record goes ahead, so a tie keeps the card.
        std::stable_sort(members.begin(), members.end(), [](const auto *a, const auto *b) {
            if (a->item.lastPlayedAt != b->item.lastPlayedAt)
                return a->item.lastPlayedAt > b->item.lastPlayedAt;
            return !a->isWatched && b->isWatched;
        });
        // The newest record speaks for the whole group: unwatched at 100 and watched at 200 gives
        // no card, while watched at 100 and started again at 200 gives one.
        if (members.front()->isWatched)
            continue;
        cards.append(cardOfGroup(members));
    }
    return cards;
}

int episodeMetadataScore(const Channel &channel)
{
    // Stricter than the pattern used to compare episodes: exactly two digits each, in either case
    // of letter. S01E02 earns the points, S1E2 and S01E100 do not.
    static const QRegularExpression label(QStringLiteral("^[sS]\\d{2}[eE]\\d{2}$"));
    int score = 0;
    if (isEpisode(channel))
        score += 4;
    // The series link weighs most: an episode with a series id and a label scores 4 + 8 + 2 = 14,
    // one with an episode id, a logo and a label 4 + 4 + 2 + 2 = 12.
    if (channel.seriesId.value_or(0) >= 1)
        score += 8;
    if (channel.episodeId.value_or(0) >= 1)
        score += 4;
    if (!channel.logo.trimmed().isEmpty())
        score += 2;
    if (label.match(channel.group).hasMatch())
        score += 2;
    return score;
}

HistoryItem mergeContinueWatchingItem(const HistoryItem &existing, const HistoryItem &incoming)
{
    // At equal times the existing card counts as the newer one.
    const bool incomingIsNewer = incoming.lastPlayedAt > existing.lastPlayedAt;
    const HistoryItem &newer = incomingIsNewer ? incoming : existing;
    const HistoryItem &older = incomingIsNewer ? existing : incoming;
    HistoryItem merged;
    for (const QStringList *ids : {&newer.historyItemIds, &older.historyItemIds})
        for (const QString &id : *ids)
            appendOnce(merged.historyItemIds, id);
    // For episodes the channel comes from the better described card, which may be the older one,
    // while progress and play time still come from the newer.
    if (isEpisode(existing.channel) || isEpisode(incoming.channel)) {
        const HistoryItem &preferred = preferEpisodeMetadata(existing, incoming);
        const HistoryItem &other = &preferred == &existing ? incoming : existing;
        merged.channel = preferred.channel;
        // The duration goes with the newer card's progress; when that card has none, the preferred
        // card's duration stays.
        if (newer.channel.duration >= 1)
            merged.channel.duration = newer.channel.duration;
        merged.artwork = mergeHomeCardArtwork(preferred.artwork, other.artwork);
    } else {
        merged.channel = newer.channel;
        merged.artwork = mergeHomeCardArtwork(newer.artwork, older.artwork);
    }
    merged.progress = newer.progress;
    merged.lastPlayedAt = newer.lastPlayedAt;
    return merged;
}

QList<HistoryItem> finishContinueWatching(const QList<HistoryItem> &cards, std::optional<int> resultLimit)
{
    QHash<QString, qsizetype> byStream;
    QList<HistoryItem> merged;
    // Cards of one address fold into the first one's position. Both sides have the same address,
    // so the index stays right whichever channel the merge picks.
    for (const HistoryItem &card : cards) {
        const auto found = byStream.constFind(card.channel.streamUrl);
        if (found == byStream.cend()) {
            byStream.insert(card.channel.streamUrl, merged.size());
            merged.append(card);
        } else {
            merged[*found] = mergeContinueWatchingItem(merged[*found], card);
        }
    }

    QList<HistoryItem> movies;
    CompetingCards series;
    QList<HistoryItem> unattached;
    // Movies pass through untouched, episodes with a series id compete within that series, and the
    // rest are settled by name below.
    for (const HistoryItem &card : merged) {
        if (!isEpisode(card.channel))
            movies.append(card);
        else if (card.channel.seriesId.value_or(0) >= 1)
            series.offer(QString::number(*card.channel.seriesId), card);
        else
            unattached.append(card);
    }
    // An episode without a series id is dropped when its name, trimmed and in lower case, is that
    // of a card already chosen for a series; otherwise that series could show twice.
    QSet<QString> seriesNames;
    for (const HistoryItem &card : series.cards())
        seriesNames.insert(card.channel.name.trimmed().toLower());
    CompetingCards byName;
    for (const HistoryItem &card : unattached) {
        const QString name = card.channel.name.trimmed().toLower();
        // Nameless episodes cannot be matched to one another, so each is kept under its address,
        // which the merge above has made unique.
        if (name.isEmpty())
            byName.replace(QStringLiteral("url:") + card.channel.streamUrl, card);
        else if (!seriesNames.contains(name))
            byName.offer(QStringLiteral("name:") + name, card);
    }

    // The sort is stable, so cards with equal times keep this order: movies, then series, then
    // episodes matched by name.
    QList<HistoryItem> result = movies + series.cards() + byName.cards();
    std::stable_sort(result.begin(), result.end(), [](const HistoryItem &a, const HistoryItem &b) { return a.lastPlayedAt > b.lastPlayedAt; });
    // Cutting after the sort drops the oldest cards; no limit, or one of 0 or less, keeps them
    // all.
    if (resultLimit && *resultLimit > 0 && result.size() > *resultLimit)
        result.resize(*resultLimit);
    return result;
}
