/*
 * Offers channels that probably air an event because their broadcaster holds the rights.
 * assignChannels first ties channels to broadcasters by name stems and sorts them. For each event,
 * airs() then judges what the guide shows on each channel shortly after the start, and
 * probableSportsChannels drops, scores and orders the channels by that verdict. Records refer to
 * the input by pointer, so the input must stay unchanged and alive during the call.
 */
#include "features/sports/domain/sports_rights_matcher.h"

#include "core/search/search_normalization.h"
#include "domain/live/live_channel_keys.h"
#include "features/sports/domain/sports_text_match.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <vector>

namespace {

constexpr qint64 kMinute = 60 * 1000;
// The guide is read 20 minutes after the start. For an event at 21:00 the programme on air at
// 21:20 counts, so one that ends at 21:15 is ignored and one that begins at 21:10 is judged.
constexpr qint64 kReferenceDelay = 20 * kMinute;
constexpr qint64 kLongProgramme = 60 * kMinute;
constexpr int kMaxLabelColumn = 32;
// The first broadcaster of an event scores 50, the second 40, and so on. Without the bonus a score
// never exceeds 50, so it cannot reach the threshold of 100 used to put offers in front.
constexpr int kBaseScore = 50;
constexpr int kScoreStepPerBroadcaster = 10;
constexpr int kOneSideBonus = 100;

// The guide's verdict on a channel: unknown when it has no programme at that time, other when the
// programme contradicts the event, oneSide when the title names a participant, unnamed when the
// programme is long enough and nothing contradicts the event.
enum class Airs { unknown, other, oneSide, unnamed };

// A broadcaster's channel name as a pattern. A trailing star makes it match any key that begins
// with the text; without one the whole key must be equal.
struct Stem {
    QString text;
    bool prefix = false;

    static Stem parse(QString name)
    {
        Stem stem;
        if (name.endsWith(QLatin1Char('*'))) {
            name.chop(1);
            stem.prefix = true;
        }
        stem.text = liveChannelNameKey(name);
        return stem;
    }
    bool takes(const QString &key) const
    {
        // Without this test an empty prefix stem would take every channel, as every string starts
        // with the empty one.
        if (text.isEmpty())
            return false;
        return prefix ? key.startsWith(text) : key == text;
    }
};

// A channel tied to a broadcaster, with the part of its key after the stem and the last number in
// that part. The pointer leads into the input's channel list.
struct AssignedChannel {
    const SportsBroadcastChannel *channel;
    int stemIndex;
    QString rest;
    std::optional<qint64> number;
};

const QRegularExpression &versusPattern()
{
    static const QRegularExpression kVersus(QStringLiteral("\\bvs\\.?\\s"), QRegularExpression::CaseInsensitiveOption);
    return kVersus;
}

// Recognises channel names that announce a single fixture; assignChannels skips them. The pattern
// wants white space after "vs", so a space is appended to catch a name that ends with it.
bool namesAnEvent(const QString &name)
{
    return name.contains(QLatin1Char('|')) || versusPattern().match(name + QLatin1Char(' ')).hasMatch()
        || name.contains(QLatin1String(" @ "));
}

// Keeps the last run of digits: "360sport3" gives 3. No digits, or a number too large for qint64,
// gives nothing.
std::optional<qint64> lastNumber(const QString &rest)
{
    static const QRegularExpression kDigitRun(QStringLiteral("\\d+"));
    QString last;
    for (const QRegularExpressionMatch &match : kDigitRun.globalMatch(rest))
        last = match.captured();
    if (last.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 number = last.toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

// A rest such as "max" or "4k" names another flavour of the channel rather than its number.
bool isVariant(const QString &rest)
{
    static const QRegularExpression kWordAfterNumber(QStringLiteral("\\d[a-z]+$"));
    if (kWordAfterNumber.match(rest).hasMatch())
        return true;
    // Up to two characters, such as "hd" or an empty rest, do not make a variant by themselves.
    // Longer rests do when they hold no digit, so "max" is one and "sport2" is not.
    if (rest.size() <= 2)
        return false;
    return !std::any_of(rest.begin(), rest.end(), [](QChar c) { return c.isDigit(); });
}

// Plain channels come before variants, then numbers ascend by value, so 2 precedes 10, and a
// channel without a number precedes both. Stem order, rest and id settle ties, which keeps the
// result independent of the input order as long as ids differ.
bool channelBefore(const AssignedChannel &a, const AssignedChannel &b)
{
    const bool variantA = isVariant(a.rest);
    const bool variantB = isVariant(b.rest);
    if (variantA != variantB)
        return !variantA;
    const qint64 numberA = a.number.value_or(-1);
    const qint64 numberB = b.number.value_or(-1);
    if (numberA != numberB)
        return numberA < numberB;
    if (a.stemIndex != b.stemIndex)
        return a.stemIndex < b.stemIndex;
    if (a.rest != b.rest)
        return a.rest < b.rest;
    return a.channel->id < b.channel->id;
}

// Channels with equal keys count as copies of one channel. A number alone decides, whichever stem
// matched: "key#2". Without a number both the stem index and the rest must agree, as in
// "key/0/max".
QString variantKey(const QString &broadcasterKey, const AssignedChannel &channel)
{
    if (channel.number)
        return broadcasterKey + QLatin1Char('#') + QString::number(*channel.number);
    return broadcasterKey + QLatin1Char('/') + QString::number(channel.stemIndex) + QLatin1Char('/') + channel.rest;
}

// Compared with the whole label, so "football americain" is found here and is not mistaken for
// "football".
const QSet<QString> &otherSportLabels()
{
    static const QSet<QString> kLabels = [] {
        QSet<QString> labels;
        for (const char *label : {"football americain", "basket ball", "basketball", "basket", "handball", "cyclisme", "golf",
                                  "athletisme", "natation", "boxe", "mma", "ufc", "hockey", "hockey sur glace", "volley ball",
                                  "volleyball", "moto", "motogp", "motonautisme", "voile", "ski", "ski alpin", "biathlon",
                                  "equitation", "snooker", "flechettes", "nfl", "nba", "nhl", "catch", "padel", "surf",
                                  "escrime", "judo", "triathlon", "curling", "baseball", "tennis de table", "badminton",
                                  "patinage", "patinage artistique"})
            labels.insert(QString::fromLatin1(label));
        return labels;
    }();
    return kLabels;
}

const QList<std::pair<SportKind, QStringList>> &sportLabels()
{
    static const QList<std::pair<SportKind, QStringList>> kLabels = {
        {SportKind::football, {QStringLiteral("football"), QStringLiteral("foot"), QStringLiteral("soccer")}},
        {SportKind::rugby, {QStringLiteral("rugby"), QStringLiteral("rugby a xv"), QStringLiteral("rugby a 7"), QStringLiteral("rugby a sept")}},
        {SportKind::f1, {QStringLiteral("formule 1"), QStringLiteral("formula 1"), QStringLiteral("f1"), QStringLiteral("sport automobile"),
                         QStringLiteral("automobile")}},
        {SportKind::tennis, {QStringLiteral("tennis")}},
    };
    return kLabels;
}

// Reads the text before the first colon: "Tennis: finale" gives "tennis". A colon at the very
// start or beyond column 32 is taken as part of the title, not as the end of a label.
std::optional<QString> leadingLabel(const QString &title)
{
    const qsizetype colon = title.indexOf(QLatin1Char(':'));
    if (colon < 1 || colon > kMaxLabelColumn)
        return std::nullopt;
    const QString label = normalizeSearchText(title.left(colon)).trimmed();
    if (label.isEmpty())
        return std::nullopt;
    return label;
}

// A slash between two texts or a "vs" marks a title that names its opponents. A hyphen does not
// count.
bool namesAGame(const QString &title)
{
    static const QRegularExpression kGameSeparator(QStringLiteral("\\S\\s*/\\s*\\S"));
    return kGameSeparator.match(title).hasMatch() || versusPattern().match(title).hasMatch();
}

// The aliases of both participants in one list, so finding either of them in a title is enough.
struct RightsEventTexts {
    const SportsRightsEvent *event;
    QStringList sides;
};

struct TitleFacts {
    std::optional<QString> label;
    bool namesAGame;
    QString paddedTitle;
};

// What a programme's title says whatever the event: read once, on first use, as only the programmes on
// air at some event's time are asked.
class ProgrammeFacts {
public:
    explicit ProgrammeFacts(const SportsGuideProgramme &programme)
        : m_programme(&programme)
    {
    }
    const SportsGuideProgramme &programme() const { return *m_programme; }
    const TitleFacts &title() const
    {
        if (!m_title) {
            const QString &title = m_programme->title;
            m_title = TitleFacts{leadingLabel(title), namesAGame(title), SportsTextMatch::padded(title)};
        }
        return *m_title;
    }

private:
    // Not owned: the programme must outlive this object.
    const SportsGuideProgramme *m_programme;
    // Filled by the const title(), so one object must not be read from two threads at once.
    mutable std::optional<TitleFacts> m_title;
};

Airs airs(const RightsEventTexts &event, const QList<const ProgrammeFacts *> &programmes)
{
    const qint64 reference = event.event->startsAtMs + kReferenceDelay;
    // The end is exclusive, so of two programmes that meet at the reference time the later one is
    // chosen. If several overlap, the first in guide order is used.
    const auto onAir = std::find_if(programmes.begin(), programmes.end(), [&](const ProgrammeFacts *facts) {
        return facts->programme().startMs <= reference && facts->programme().endMs > reference;
    });
    if (onAir == programmes.end())
        return Airs::unknown;
    const SportsGuideProgramme &programme = (*onAir)->programme();
    const TitleFacts &facts = (*onAir)->title();
    if (facts.label) {
        if (otherSportLabels().contains(*facts.label))
            return Airs::other;
        // A label of another sport settles the matter. The event's own sport or an unknown label
        // proves nothing yet, and the title is examined further.
        for (const auto &[sport, labels] : sportLabels()) {
            if (labels.contains(*facts.label)) {
                if (sport != event.event->sport)
                    return Airs::other;
                break;
            }
        }
    }
    if (facts.namesAGame)
        return SportsTextMatch::containsAny(facts.paddedTitle, event.sides) ? Airs::oneSide : Airs::other;
    // A title without opponents is accepted only if the programme lasts until an hour after the
    // start: for 21:00, an end at 22:00 gives unnamed and one at 21:55 gives other.
    return programme.endMs >= event.event->startsAtMs + kLongProgramme ? Airs::unnamed : Airs::other;
}

// Each broadcaster's channels, sorted, keyed by broadcaster key.
QHash<QString, QList<AssignedChannel>> assignChannels(const SportsProbableInput &input)
{
    QList<std::pair<QString, QList<Stem>>> stems;
    for (const SportsBroadcaster &broadcaster : input.broadcasters) {
        QList<Stem> parsed;
        for (const QString &name : broadcaster.channels)
            parsed.append(Stem::parse(name));
        stems.append({broadcaster.key, parsed});
    }
    QHash<QString, QList<AssignedChannel>> assigned;
    for (const SportsBroadcastChannel &channel : input.channels) {
        if (namesAnEvent(channel.name))
            continue;
        const QString key = liveChannelNameKey(channel.name);
        for (const auto &[broadcasterKey, broadcasterStems] : stems) {
            for (int index = 0; index < broadcasterStems.size(); ++index) {
                const Stem &stem = broadcasterStems[index];
                if (!stem.takes(key))
                    continue;
                // The stem's length is cut from the key: stem "sport" and key "sport2" leave "2".
                // An exact stem leaves nothing.
                const QString rest = key.mid(stem.text.size());
                assigned[broadcasterKey].append(AssignedChannel{&channel, index, rest, lastNumber(rest)});
                // Leaves only the loop over stems. The first matching stem wins within a
                // broadcaster, but the channel may still be assigned to other broadcasters.
                break;
            }
        }
    }
    for (QList<AssignedChannel> &channels : assigned)
        std::stable_sort(channels.begin(), channels.end(), channelBefore);
    return assigned;
}

} // namespace

SportsMatchesByEvent probableSportsChannels(const SportsProbableInput &input)
{
    const QHash<QString, QList<AssignedChannel>> assigned = assignChannels(input);
    std::vector<ProgrammeFacts> facts;
    // The guide below keeps pointers to these elements, so it is built only once the vector is
    // full; a later reallocation would leave them dangling.
    facts.reserve(size_t(input.programmes.size()));
    for (const SportsGuideProgramme &programme : input.programmes)
        facts.emplace_back(programme);
    QHash<QString, QList<const ProgrammeFacts *>> guide;
    for (const ProgrammeFacts &programme : facts)
        guide[programme.programme().guide].append(&programme);

    SportsMatchesByEvent result;
    for (const SportsRightsEvent &event : input.events) {
        const RightsEventTexts texts{&event, SportsTextMatch::paddedWords(event.homeAliases + event.awayAliases)};
        QSet<qint64> offered;
        QList<SportsChannelMatch> offers;
        for (int i = 0; i < event.broadcasterKeys.size(); ++i) {
            const QString &broadcasterKey = event.broadcasterKeys[i];
            const QList<AssignedChannel> channels = assigned.value(broadcasterKey);
            QList<Airs> verdicts;
            // All verdicts are collected before any offer is made, as the copy of a channel that
            // has a usable guide may come later in the list than the one without.
            QSet<QString> knownVariants;
            for (const AssignedChannel &channel : channels) {
                const Airs verdict = channel.channel->guide ? airs(texts, guide.value(*channel.channel->guide)) : Airs::unknown;
                verdicts.append(verdict);
                if (verdict != Airs::unknown)
                    knownVariants.insert(variantKey(broadcasterKey, channel));
            }
            for (int c = 0; c < channels.size(); ++c) {
                const AssignedChannel &channel = channels[c];
                const QString mergeKey = variantKey(broadcasterKey, channel);
                // A channel without a verdict is dropped when a copy has one: the copy either
                // stands for it or shows that something else is on. A channel already offered
                // through an earlier broadcaster is not repeated.
                if (verdicts[c] == Airs::other || (verdicts[c] == Airs::unknown && knownVariants.contains(mergeKey))
                    || offered.contains(channel.channel->id))
                    continue;
                offered.insert(channel.channel->id);
                // A named side on the first broadcaster gives 50 + 100 = 150; an unnamed programme
                // on the second gives 50 - 10 = 40.
                const int score = kBaseScore - kScoreStepPerBroadcaster * i + (verdicts[c] == Airs::oneSide ? kOneSideBonus : 0);
                offers.append(SportsChannelMatch{channel.channel->id, SportsMatchKind::rights, SportsMatchConfidence::possible,
                                                 score, broadcasterKey, mergeKey, std::nullopt, std::nullopt, std::nullopt});
            }
        }
        if (offers.isEmpty())
            continue;
        // Puts the offers with 100 points or more in front and keeps the order inside both groups.
        // It must precede the cut to the limit, which would otherwise remove strong offers of
        // later broadcasters.
        std::stable_partition(offers.begin(), offers.end(), [](const SportsChannelMatch &m) { return m.score >= kOneSideBonus; });
        if (offers.size() > kRightsOffersPerEvent)
            offers.resize(kRightsOffersPerEvent);
        result.append({event.id, std::move(offers)});
    }
    return result;
}
