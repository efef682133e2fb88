/*
 * Works out which live channel entries are versions of one channel, by giving them equal keys. A
 * name is folded, split into words and stripped of quality and region marks; a guide id is
 * trimmed, lower-cased and cut at "@". channelKeys first fills these per-version keys in parallel,
 * then gathers the names under each guide id, merges near-identical spellings, and only then
 * writes the final keys. A version without a guide id borrows one when its name points to a single
 * guide.
 */
#include "domain/live/live_channel_keys.h"

#include "core/search/search_normalization.h"
#include "core/utils/parallel_chunks.h"
#include "core/utils/string_cleaner.h"
#include "core/utils/text_spaces.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace {

// Stands between guide id and name in a final key. It isn't a key character, so a name key can't
// contain it.
const QChar kKeySeparator(0x1F);

constexpr std::array<QLatin1StringView, 11> kQualityWords = {
    QLatin1StringView("ultra"), QLatin1StringView("sd"),   QLatin1StringView("hd"),   QLatin1StringView("fhd"),
    QLatin1StringView("uhd"),   QLatin1StringView("4k"),   QLatin1StringView("8k"),   QLatin1StringView("hevc"),
    QLatin1StringView("hdr"),   QLatin1StringView("h265"), QLatin1StringView("h264")};

bool isQualityWord(const QString &word)
{
    return std::any_of(kQualityWords.begin(), kQualityWords.end(), [&word](QLatin1StringView quality) { return word == quality; });
}

// Lower case only: callers must lower the text first, or capitals would count as separators.
bool isAsciiLetter(QChar c)
{
    return c >= u'a' && c <= u'z';
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A word character of a name key. Letters and digits of every script count, so names written in a
// script other than Latin keep a key of their own instead of all sharing the empty one.
bool isKeyCharacter(QChar c)
{
    if (c.unicode() < 0x80)
        return isAsciiLetter(c) || isAsciiDigit(c);
    // Marks keep accents and vowel signs attached to their word. Surrogates let both halves of a
    // character beyond 16 bits through, emoji included.
    return c.isLetterOrNumber() || c.isMark() || c.isSurrogate();
}

// One trailing bracket of one to three ASCII letters, with the blanks around it ("nova one (uk)").
qsizetype bracketTagStart(QStringView text)
{
    // Scans backwards and returns the length to keep, or -1. In "nova one (uk)" the ")" is at 12,
    // the letters at 11 and 10, the "(" at 9, and the blank before it is dropped, giving 8.
    qsizetype i = TextSpaces::endWithoutPatternSpaces(text, text.size());
    if (i == 0 || text[i - 1] != u')')
        return -1;
    i = TextSpaces::endWithoutPatternSpaces(text, i - 1);
    int letters = 0;
    // Stopping after three letters makes a longer word fail the "(" test below, so "(news)" stays
    // in the name.
    while (i > 0 && isAsciiLetter(text[i - 1]) && letters < 3) {
        --i;
        ++letters;
    }
    if (letters == 0)
        return -1;
    i = TextSpaces::endWithoutPatternSpaces(text, i);
    if (i == 0 || text[i - 1] != u'(')
        return -1;
    return TextSpaces::endWithoutPatternSpaces(text, i - 1);
}

// A final "+" with one or two digits right after a letter or digit, or after one blank ("nova +1").
qsizetype attachedNumberStart(QStringView text)
{
    qsizetype digits = 0;
    while (digits < text.size() && isAsciiDigit(text[text.size() - 1 - digits]))
        ++digits;
    // Text made up of digits alone gives -1 here, and the checks on the next line run left to
    // right, so `text[plus]` is read only at a valid index. For "nova +1" the plus is at 5, the
    // blank at 4, and 4 is returned.
    const qsizetype plus = text.size() - digits - 1;
    if (digits < 1 || digits > 2 || plus < 1 || text[plus] != u'+')
        return -1;
    const bool blankBefore = TextSpaces::isPatternSpace(text[plus - 1].unicode());
    const qsizetype start = blankBefore ? plus - 1 : plus;
    if (start < 1)
        return -1;
    const QChar before = text[start - 1];
    return isAsciiLetter(before) || isAsciiDigit(before) ? start : -1;
}

QString nameKeyOf(const QString &name, bool strip)
{
    return LiveChannelKeyRules::nameWords(name, strip).join(QString());
}

// Lists the digit groups, "nova12b3" becoming "12,3". The comma keeps that apart from "1,23".
QString digitRuns(const QString &key)
{
    QString runs;
    bool inRun = false;
    for (const QChar c : key) {
        if (isAsciiDigit(c)) {
            if (!inRun && !runs.isEmpty())
                runs += QLatin1Char(',');
            runs += c;
            inRun = true;
        } else {
            inRun = false;
        }
    }
    return runs;
}

// The distinct names seen under one guide id. `names` keeps the order in which they were met,
// which the hash set can't. `canonical` stays empty until clusterTypos runs, so readers need the
// name itself as a fallback.
struct NameCluster {
    QStringList names;
    QSet<QString> seen;
    QHash<QString, QString> canonical;
};

// Follows parents up to the node that is its own parent. It ends because only a root is ever hung
// below another, different root.
int findRoot(std::vector<int> &parent, int node)
{
    while (parent[size_t(node)] != node)
        node = parent[size_t(node)];
    return node;
}

// A guide id can carry many names; the cheap tests of the typo rule (lengths, digit runs) run first.
void clusterTypos(NameCluster &cluster)
{
    const int count = int(cluster.names.size());
    std::vector<QString> runs;
    runs.reserve(size_t(count));
    for (const QString &name : std::as_const(cluster.names))
        runs.push_back(digitRuns(name));
    std::vector<int> parent(static_cast<size_t>(count));
    std::iota(parent.begin(), parent.end(), 0);
    for (int i = 0; i < count; ++i) {
        const QString &a = cluster.names[i];
        for (int j = i + 1; j < count; ++j) {
            const QString &b = cluster.names[j];
            // No typo bound exceeds 2, so a larger length difference can be refused without
            // computing a distance. Every pair is compared, which makes these early exits matter
            // for long lists.
            if (std::abs(a.size() - b.size()) > 2 || std::min(a.size(), b.size()) <= 5 || runs[size_t(i)] != runs[size_t(j)]
                || !LiveChannelKeyRules::sameNameWithTypo(a, b))
                continue;
            const int rootOfJ = findRoot(parent, j);
            const int rootOfI = findRoot(parent, i);
            // Joining roots makes the relation transitive: if A matches B and B matches C, all
            // three share one canonical name even when A and C are too far apart. Which name
            // becomes canonical depends on the input order.
            if (rootOfJ != rootOfI)
                parent[size_t(rootOfJ)] = rootOfI;
        }
    }
    for (int k = 0; k < count; ++k)
        cluster.canonical.insert(cluster.names[k], cluster.names[findRoot(parent, k)]);
}

} // namespace

LiveChannelVersion::LiveChannelVersion(qint64 id, QString name, QString groupName, std::optional<QString> epgChannelId,
                                       std::optional<QString> tvgId, bool isFavorite)
    : id(id)
    , name(std::move(name))
    , groupName(std::move(groupName))
    , epgChannelId(std::move(epgChannelId))
    , tvgId(std::move(tvgId))
    , isFavorite(isFavorite)
{
}

// Computed on the first call and kept, so a later change of `name` isn't picked up.
const QString &LiveChannelVersion::nameKey() const
{
    if (!m_nameKey)
        m_nameKey = liveChannelNameKey(name);
    return *m_nameKey;
}

const std::optional<QString> &LiveChannelVersion::epgKey() const
{
    // The outer optional tells whether the key was computed, the inner one whether there is a key,
    // so a version without a guide id isn't worked out again. `tvgId` is read only when
    // `epgChannelId` is absent, not when it is blank.
    if (!m_epgKey)
        m_epgKey = epgChannelId ? liveChannelEpgKey(epgChannelId) : liveChannelEpgKey(tvgId);
    return *m_epgKey;
}

// Leaves out `id` and `isFavorite`, so a changed favourite mark alone doesn't make two versions
// differ.
bool LiveChannelVersion::mergesAs(const LiveChannelVersion &other) const
{
    return name == other.name && groupName == other.groupName && epgChannelId == other.epgChannelId && tvgId == other.tvgId;
}

QString liveChannelNameKey(const QString &name)
{
    // One cache per thread needs no lock when names are keyed on several cores. At the limit it is
    // emptied as a whole, which costs only recomputation.
    thread_local QHash<QString, QString> cache;
    if (const auto it = cache.constFind(name); it != cache.cend())
        return *it;
    QString key = nameKeyOf(name, true);
    if (cache.size() >= LiveChannelKeyRules::kNameKeyCacheLimit)
        cache.clear();
    cache.insert(name, key);
    return key;
}

QString liveChannelGuideNameKey(const QString &name)
{
    static const QString kFrLive = QStringLiteral("frlive");
    const QString key = liveChannelNameKey(name);
    // The cached key is tested first, so most names needn't be split again. The word test below is
    // still required: "nova afr live" also ends in "frlive" but keeps its full key. "nova sport fr
    // live" becomes "novasport".
    if (!key.endsWith(kFrLive) || key == kFrLive)
        return key;
    QStringList words = LiveChannelKeyRules::nameWords(name, true);
    if (words.size() <= 2 || words[words.size() - 2] != QLatin1String("fr") || words.last() != QLatin1String("live"))
        return key;
    words.resize(words.size() - 2);
    return words.join(QString());
}

std::optional<QString> liveChannelEpgKey(const std::optional<QString> &id)
{
    if (!id)
        return std::nullopt;
    QString key = TextSpaces::trimmed(*id).toLower();
    if (key.isEmpty())
        return std::nullopt;
    const qsizetype at = key.indexOf(QLatin1Char('@'));
    // "Nova.uk@HD" becomes "nova.uk". An "@" in first place cuts nothing, so the key is never
    // empty.
    if (at >= 1)
        key.truncate(at);
    return key;
}

QHash<qint64, QString> liveChannelKeys(const QList<LiveChannelVersion> &versions)
{
    const QStringList keys = LiveChannelKeyRules::channelKeys(versions);
    QHash<qint64, QString> byId;
    byId.reserve(versions.size());
    // Relies on channelKeys returning one key per version in input order. If an id repeats, the
    // later version's key stays.
    for (qsizetype i = 0; i < versions.size(); ++i)
        byId.insert(versions[i].id, keys[i]);
    return byId;
}

namespace LiveChannelKeyRules {

QStringList nameWords(const QString &name, bool strip)
{
    QString text = StringCleaner::foldStylizedLetters(name).toLower();
    if (strip) {
        if (const qsizetype start = bracketTagStart(text); start >= 0)
            text.truncate(start);
    }
    text = normalizeSearchText(text);
    if (strip) {
        if (const qsizetype start = attachedNumberStart(text); start >= 0)
            text.truncate(start);
    }
    // A remaining plus becomes a word, so "canal+" doesn't share the key of "canal". This must
    // follow the number cut above, or "+1" would turn into "plus 1".
    text.replace(QLatin1Char('+'), QLatin1String(" plus "));
    QStringList words;
    QString word;
    for (const QChar c : std::as_const(text)) {
        if (isKeyCharacter(c)) {
            word += c;
        } else if (!word.isEmpty()) {
            words.append(word);
            word.clear();
        }
    }
    if (!word.isEmpty())
        words.append(word);
    if (!strip)
        return words;
    // Quality words go first, so that "nova full hd" ends in "full" and loses that too. A lone
    // "full" is kept, but a name made only of quality words ends with no words and an empty key.
    words.removeIf(isQualityWord);
    if (words.size() > 1 && words.last() == QLatin1String("full"))
        words.removeLast();
    return words;
}

bool sameNameWithTypo(const QString &a, const QString &b)
{
    // Differing digits mean different channels, however close the spelling: "novasport1" and
    // "novasport2" are never merged.
    if (digitRuns(a) != digitRuns(b))
        return false;
    const qsizetype shorter = std::min(a.size(), b.size());
    if (shorter <= 5)
        return false;
    // Names of 6 to 8 characters may differ by one edit, longer ones by two. "novasport" and
    // "novaspotr" match, as the swapped letters count as two edits.
    const int bound = shorter < 9 ? 1 : 2;
    return boundedEditDistance(a, b, bound) <= bound;
}

// Levenshtein distance with two rows. A result up to `bound` is exact; a greater one only means
// too far apart.
int boundedEditDistance(QStringView a, QStringView b, int bound)
{
    if (std::abs(a.size() - b.size()) > bound)
        return bound + 1;
    std::vector<int> previous(size_t(b.size() + 1));
    std::vector<int> current(size_t(b.size() + 1));
    std::iota(previous.begin(), previous.end(), 0);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        current[0] = int(i);
        int rowMinimum = current[0];
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int substitution = previous[size_t(j - 1)] + (a[i - 1] == b[j - 1] ? 0 : 1);
            current[size_t(j)] = std::min({previous[size_t(j)] + 1, current[size_t(j - 1)] + 1, substitution});
            rowMinimum = std::min(rowMinimum, current[size_t(j)]);
        }
        // The smallest value of a row never drops in later rows, so the distance can't come back
        // within the bound.
        if (rowMinimum > bound)
            return bound + 1;
        std::swap(previous, current);
    }
    return previous[size_t(b.size())];
}

QStringList channelKeys(const QList<LiveChannelVersion> &versions)
{
    // The keys of each version are worked out once, on every core; the clustering below only reads them.
    constexpr qsizetype kVersionsPerChunk = 1024;
    forEachChunk(versions.size(), kVersionsPerChunk, [&versions](qsizetype begin, qsizetype end) {
        for (qsizetype i = begin; i < end; ++i) {
            // Called for their side effect of filling each version's lazy caches, which have no
            // lock of their own.
            versions[i].nameKey();
            versions[i].epgKey();
        }
    });
    QHash<QString, NameCluster> namesByGuide;
    QHash<QString, std::optional<QString>> guideOfName;
    for (const LiveChannelVersion &version : versions) {
        const std::optional<QString> &guide = version.epgKey();
        if (!guide)
            continue;
        const QString &name = version.nameKey();
        NameCluster &cluster = namesByGuide[*guide];
        if (!cluster.seen.contains(name)) {
            cluster.seen.insert(name);
            cluster.names.append(name);
        }
        // A name seen under two different guides is set to none and stays so, because the test on
        // `*known` then fails for good. Such a name lends no guide to versions without one.
        const auto known = guideOfName.constFind(name);
        if (known == guideOfName.cend())
            guideOfName.insert(name, guide);
        else if (*known && **known != *guide)
            guideOfName[name] = std::nullopt;
    }
    // Runs after all names are gathered, since a later name can link two clusters. A single name
    // needs no merging.
    for (NameCluster &cluster : namesByGuide) {
        if (cluster.names.size() > 1)
            clusterTypos(cluster);
    }

    QStringList keys;
    keys.reserve(versions.size());
    for (const LiveChannelVersion &version : versions) {
        const QString &name = version.nameKey();
        std::optional<QString> guide = version.epgKey();
        if (!guide)
            guide = guideOfName.value(name);
        if (!guide) {
            keys.append(kKeySeparator + name);
            continue;
        }
        // A borrowed guide also comes from the first pass, so its cluster exists and this lookup
        // adds nothing.
        const NameCluster &cluster = namesByGuide[*guide];
        keys.append(*guide + kKeySeparator + cluster.canonical.value(name, name));
    }
    return keys;
}

} // namespace LiveChannelKeyRules
