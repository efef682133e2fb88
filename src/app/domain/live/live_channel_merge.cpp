/*
 * Groups rows by merge key in one pass, giving each channel a primary version that a later row
 * replaces when its group ranks earlier. The group ranks are worked out beforehand from the whole
 * list, because they depend on the lowest id found in each group. A second pass needs each
 * channel's complete version list to set the display name and the guide version. The sort comes
 * last and reads the group rank stored with the primary.
 */
#include "domain/live/live_channel_merge.h"

#include "core/utils/text_spaces.h"

#include <QHash>

#include <algorithm>

namespace {

// Distances above this bound all come back as 65, so names that far from the guide id tie and the
// next criterion decides.
constexpr int kDisplayNameDistanceBound = 64;
// Longest ending after the last dot that is cut from a guide key: "one.fr" becomes "one", while
// "one.info" stays whole.
constexpr qsizetype kShortExtensionLength = 3;

// Ranks groups by their place in the caller's order, then by the lowest version id they hold. The
// second value is needed because all unlisted groups share one place.
struct GroupPlaces {
    bool ordered = false;
    QHash<QString, int> placeOfTrimmed;
    int unlisted = 0;
    // Keyed by the name as stored, while places are keyed by the trimmed name: "News" and " News"
    // share a place but keep separate first ids.
    QHash<QString, qint64> firstIdOfGroup;

    int placeOf(const QString &group) const
    {
        return ordered ? placeOfTrimmed.value(TextSpaces::trimmed(group), unlisted) : 0;
    }
    qint64 firstIdOf(const QString &group) const { return firstIdOfGroup.value(group); }
    // Only a group order can put a version before another.
    bool placedBefore(const LiveChannelVersion &a, const LiveChannelVersion &b) const
    {
        if (!ordered)
            return false;
        const int placeA = placeOf(a.groupName);
        const int placeB = placeOf(b.groupName);
        return placeA < placeB || (placeA == placeB && firstIdOf(a.groupName) < firstIdOf(b.groupName));
    }
};

GroupPlaces groupPlacesOf(const QList<LiveChannelVersion> &versions, const std::optional<QStringList> &groupOrder)
{
    GroupPlaces places;
    for (const LiveChannelVersion &version : versions) {
        const auto it = places.firstIdOfGroup.find(version.groupName);
        // Ids may arrive in any order, so the lowest is kept rather than the first seen.
        if (it == places.firstIdOfGroup.end())
            places.firstIdOfGroup.insert(version.groupName, version.id);
        else if (version.id < *it)
            *it = version.id;
    }
    if (groupOrder) {
        places.ordered = true;
        for (const QString &name : *groupOrder) {
            const QString trimmed = TextSpaces::trimmed(name);
            // A repeated name keeps its first place and leaves no gap: "A", "B", "A ", "C" give A
            // 0, B 1 and C 2.
            if (!places.placeOfTrimmed.contains(trimmed))
                places.placeOfTrimmed.insert(trimmed, int(places.placeOfTrimmed.size()));
        }
        // One past the last listed place, so unlisted groups follow all listed ones. With an empty
        // order this is 0 for every group and the first id alone ranks them.
        places.unlisted = int(places.placeOfTrimmed.size());
    }
    return places;
}

QString withoutShortExtension(const QString &id)
{
    const qsizetype dot = id.lastIndexOf(QLatin1Char('.'));
    // A dot at position 0 is not treated as an extension, so the result is never emptied by the
    // cut.
    if (dot > 0 && id.size() - dot - 1 <= kShortExtensionLength)
        return id.left(dot);
    return id;
}

} // namespace

QList<MergedLiveChannel> mergeLiveChannelVersions(const QList<LiveChannelVersion> &versions, const std::optional<QStringList> &groupOrder)
{
    // Computed once for the whole list, because keys from separate calls cannot be compared;
    // keys[i] belongs to versions[i].
    const QStringList keys = LiveChannelKeyRules::channelKeys(versions);
    const GroupPlaces places = groupPlacesOf(versions, groupOrder);

    QList<MergedLiveChannel> channels;
    QHash<QString, qsizetype> channelOfKey;
    for (qsizetype i = 0; i < versions.size(); ++i) {
        const LiveChannelVersion &version = versions[i];
        const auto known = channelOfKey.constFind(keys[i]);
        if (known == channelOfKey.cend()) {
            channelOfKey.insert(keys[i], channels.size());
            MergedLiveChannel channel;
            channel.primary = version;
            channel.versions = {version};
            channel.groupOrder = places.placeOf(version.groupName);
            channel.groupFirstId = places.firstIdOf(version.groupName);
            channel.isFavorite = version.isFavorite;
            channels.append(std::move(channel));
            continue;
        }
        MergedLiveChannel &channel = channels[*known];
        channel.versions.append(version);
        channel.isFavorite = channel.isFavorite || version.isFavorite;
        // Without a group order the first row of the input stays primary, even when a later one
        // has a lower id.
        if (!places.ordered)
            continue;
        const int place = places.placeOf(version.groupName);
        const qint64 firstId = places.firstIdOf(version.groupName);
        // Strict comparison, so among versions of the same group the first in input order stays
        // primary. From place 1 with first id 40, a row at place 0 with first id 90 takes over,
        // and one at place 0 with first id 70 then replaces it.
        if (place < channel.groupOrder || (place == channel.groupOrder && firstId < channel.groupFirstId)) {
            channel.primary = version;
            channel.groupOrder = place;
            channel.groupFirstId = firstId;
        }
    }

    for (MergedLiveChannel &channel : channels) {
        channel.displayName = liveChannelDisplayName(channel.versions);
        // The primary's own guide key wins; other versions are searched only when it has none.
        if (channel.primary.epgKey()) {
            channel.guideVersion = channel.primary;
            continue;
        }
        for (const LiveChannelVersion &version : std::as_const(channel.versions)) {
            // Takes the first version with a guide key, then swaps it only for one in a strictly
            // earlier group. If no version has a key, guideVersion stays empty.
            if (version.epgKey() && (!channel.guideVersion || places.placedBefore(version, *channel.guideVersion)))
                channel.guideVersion = version;
        }
    }

    std::sort(channels.begin(), channels.end(), [ordered = places.ordered](const MergedLiveChannel &a, const MergedLiveChannel &b) {
        if (ordered) {
            if (a.groupOrder != b.groupOrder)
                return a.groupOrder < b.groupOrder;
            if (a.groupFirstId != b.groupFirstId)
                return a.groupFirstId < b.groupFirstId;
        }
        return a.primary.id < b.primary.id;
    });
    return channels;
}

QString liveChannelDisplayName(const QList<LiveChannelVersion> &versions)
{
    if (versions.size() == 1)
        return versions.front().name;

    // Comes from the first version in input order that has a guide key. Its words are joined
    // unstripped so that it compares like for like with the unstripped names below.
    std::optional<QString> reference;
    for (const LiveChannelVersion &version : versions) {
        if (const std::optional<QString> &key = version.epgKey()) {
            reference = LiveChannelKeyRules::nameWords(withoutShortExtension(*key), false).join(QString());
            break;
        }
    }

    struct Candidate {
        QString name;
        int count = 0;
        qsizetype firstSeen = 0;
        bool tagged = false;
        int distance = 0;
    };
    QList<Candidate> candidates;
    QHash<QString, qsizetype> indexOfName;
    for (const LiveChannelVersion &version : versions) {
        const auto it = indexOfName.constFind(version.name);
        if (it != indexOfName.cend()) {
            ++candidates[*it].count;
            continue;
        }
        indexOfName.insert(version.name, candidates.size());
        Candidate candidate{version.name, 1, candidates.size()};
        const QString unstripped = LiveChannelKeyRules::nameWords(version.name, false).join(QString());
        // A name is tagged when stripping changes it, that is, when its full words differ from its
        // name key.
        candidate.tagged = unstripped != version.nameKey();
        // Without a guide key every distance stays 0, and frequency decides among names that are
        // equally tagged.
        if (reference)
            candidate.distance = LiveChannelKeyRules::boundedEditDistance(unstripped, *reference, kDisplayNameDistanceBound);
        candidates.append(std::move(candidate));
    }
    // Each criterion counts only when the previous ones tie: an untagged name at distance 3 beats
    // a tagged one at distance 0. firstSeen is unique, so the result never depends on an
    // unresolved tie.
    const auto best = std::min_element(candidates.cbegin(), candidates.cend(), [](const Candidate &a, const Candidate &b) {
        if (a.tagged != b.tagged)
            return !a.tagged;
        if (a.distance != b.distance)
            return a.distance < b.distance;
        if (a.count != b.count)
            return a.count > b.count;
        if (a.name.size() != b.name.size())
            return a.name.size() < b.name.size();
        return a.firstSeen < b.firstSeen;
    });
    return best->name;
}
