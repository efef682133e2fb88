/*
 * Pairs each event with the live channels that show it, by searching normalised guide texts and
 * channel names for the event's aliases inside a time window around its start. matchSportsChannels
 * sorts the programme starts, so an event reads only the slice given by candidateStarts;
 * guideMatch then applies the rule of the sport, and BestMatches keeps one offer per channel and
 * ranks them. Channels named after an event take a second route that asks for both sides in the
 * name and a compatible written day. The windows in the rules and in candidateStarts must agree,
 * because a programme outside the slice is not put to any rule.
 */
#include "features/sports/domain/sports_guide_matcher.h"

#include "features/sports/domain/sports_text_match.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <unordered_map>
#include <vector>

namespace {

constexpr qint64 kMinute = 60 * 1000;
// A programme loses one point of score for each full ten minutes between its start and the
// expected one.
constexpr qint64 kLatenessStep = 10 * kMinute;
// Just under the lowest unshifted gameMatch score, 91 for a start 90 minutes early, and level with
// a shifted match that starts exactly one hour late, 90.
constexpr int kEventChannelScore = 90;

// The spaces around each entry make a plain substring search find whole words only: " replay " is
// not found inside "replayed". New entries need both spaces and the lower-case, unaccented
// spelling used here.
const QStringList kReplayWords = {QStringLiteral(" rediffusion "), QStringLiteral(" rediff "), QStringLiteral(" replay "),
                                  QStringLiteral(" highlights "), QStringLiteral(" best of "), QStringLiteral(" resume du match ")};
const QStringList kFormulaOneWords = {QStringLiteral(" formule 1 "), QStringLiteral(" formula 1 "), QStringLiteral(" f1 "),
                                      QStringLiteral(" grand prix "), QStringLiteral(" gp ")};
// These veto a Formula 1 reading: " moto gp " also contains " gp ", so the Formula 1 words alone
// would accept a motorbike race.
const QStringList kMotorbikeWords = {QStringLiteral(" motogp "), QStringLiteral(" moto gp "), QStringLiteral(" moto2 "),
                                     QStringLiteral(" moto3 "), QStringLiteral(" superbike ")};
const QStringList kTennisWords = {QStringLiteral(" tennis "), QStringLiteral(" atp "), QStringLiteral(" wta ")};

// The three practices share one list and the two sprint sessions another, so the words tell these
// groups apart but not the sessions inside a group.
const QStringList &sessionWords(F1Session session)
{
    static const QStringList kPractice = {QStringLiteral(" essais "), QStringLiteral(" practice "), QStringLiteral(" libres ")};
    static const QStringList kSprint = {QStringLiteral(" sprint ")};
    static const QStringList kQualifying = {QStringLiteral(" qualifications "), QStringLiteral(" qualifying ")};
    static const QStringList kRace = {QStringLiteral(" course "), QStringLiteral(" race ")};
    switch (session) {
    case F1Session::practice1:
    case F1Session::practice2:
    case F1Session::practice3: return kPractice;
    case F1Session::sprintQualifying:
    case F1Session::sprint: return kSprint;
    case F1Session::qualifying: return kQualifying;
    case F1Session::race: return kRace;
    }
    // Reached only by a value outside the enumerators, which C++ lets an enum hold; the function
    // still returns a valid reference.
    return kRace;
}

// A distinct guide text, normalised once, with the sport words the rules ask about.
struct GuideText {
    SportsTextMatch::IndexedText indexed;
    bool replay = false;
    bool formulaOne = false;
    bool motorbike = false;
    bool tennis = false;
};

// Owns nothing: `programme` points into the input list and the texts into the map of
// PreparedProgrammes, so both must outlive it. A null `full` marks a replay.
struct PreparedProgramme {
    const SportsGuideProgramme *programme;
    const GuideText *title;
    const GuideText *full;
};

// Lets std::unordered_map take QString keys through Qt's qHash.
struct TextHash {
    size_t operator()(const QString &text) const { return qHash(text); }
};

// The programmes' texts, normalised on first use: most programmes of a day fall in no event's window,
// and the same text often airs on several channels, so each distinct text is normalised and searched
// for the sport words once.
class PreparedProgrammes {
public:
    // Only sizes the slots, one per programme; no text is normalised until `at` asks for it.
    explicit PreparedProgrammes(const QList<SportsGuideProgramme> &programmes)
        : m_programmes(programmes)
        , m_prepared(size_t(programmes.size()))
    {
    }
    // Null for a replay, which shows no event live.
    const PreparedProgramme *at(qsizetype index)
    {
        // An empty slot has not been read yet, while a filled one with a null `full` is a known
        // replay. Keeping the two apart spares a replay a second look when another event's window
        // covers it.
        std::optional<PreparedProgramme> &slot = m_prepared[size_t(index)];
        if (!slot) {
            const SportsGuideProgramme &programme = m_programmes[index];
            slot = PreparedProgramme{&programme, &text(programme.title), nullptr};
            // The title alone decides what is a replay, so a live programme whose description
            // mentions highlights stays in, and a replay's longer text is not normalised at all.
            if (!slot->title->replay)
                slot->full = &text(programme.title + QLatin1Char(' ') + programme.description + QLatin1Char(' ') + programme.category);
        }
        return slot->full ? &*slot : nullptr;
    }

private:
    // The map's nodes stay where they are, so programmes keep pointers to their texts.
    const GuideText &text(const QString &raw)
    {
        auto found = m_texts.find(raw);
        if (found == m_texts.end()) {
            GuideText prepared{SportsTextMatch::IndexedText(SportsTextMatch::padded(raw))};
            // Refers to text inside `prepared`, so it must not be used after the move into the map
            // below.
            const QString &padded = prepared.indexed.text();
            prepared.replay = SportsTextMatch::containsAny(padded, kReplayWords);
            prepared.formulaOne = SportsTextMatch::containsAny(padded, kFormulaOneWords);
            prepared.motorbike = SportsTextMatch::containsAny(padded, kMotorbikeWords);
            prepared.tennis = SportsTextMatch::containsAny(padded, kTennisWords);
            found = m_texts.emplace(raw, std::move(prepared)).first;
        }
        return found->second;
    }

    // A reference, not a copy: the input list has to stay alive and unchanged while this object is
    // in use.
    const QList<SportsGuideProgramme> &m_programmes;
    std::vector<std::optional<PreparedProgramme>> m_prepared;
    std::unordered_map<QString, GuideText, TextHash> m_texts;
};

// `year` is empty for a short form such as "21/09 21:00"; dayNear then chooses it.
struct WrittenDay {
    int day = 0;
    int month = 0;
    std::optional<int> year;
};

struct PreparedChannel {
    qint64 id;
    SportsTextMatch::IndexedText paddedName;
    std::optional<WrittenDay> day;
};

// An event with its aliases padded and hashed once, so every test is at most one substring search.
struct PreparedEvent {
    const SportsMatchEvent *event;
    SportsTextMatch::Phrases home;
    SportsTextMatch::Phrases away;
    SportsTextMatch::Phrases tournament;
    // The start's date in the machine's time zone, compared with the day written in a channel
    // name.
    QDate localDay;
};

// Only `score` takes part in choosing and ranking; `confidence` is passed on to the result
// unchanged.
struct Verdict {
    SportsMatchConfidence confidence;
    int score;
};

// Early and late count the same, and the division drops the remainder: 9 minutes cost 0, 25
// minutes cost 2.
int lateness(qint64 x, qint64 y)
{
    return int(std::llabs(x - y) / kLatenessStep);
}

// All bounds are inclusive. `endsNoEarlier` drops a programme that starts at the right time but is
// over too soon, such as a short preview before the event.
bool startsWithin(const SportsGuideProgramme &programme, qint64 from, qint64 to, qint64 endsNoEarlier)
{
    return programme.startMs >= from && programme.startMs <= to && programme.endMs >= endsNoEarlier;
}

bool namesAnotherSession(const QString &titleText, F1Session own)
{
    const QStringList &ownWords = sessionWords(own);
    for (F1Session other : {F1Session::practice1, F1Session::practice2, F1Session::practice3, F1Session::sprintQualifying,
                            F1Session::sprint, F1Session::qualifying, F1Session::race}) {
        const QStringList &words = sessionWords(other);
        // Compares the words rather than the session, so for practice1 the list of practice2 is
        // not foreign. For a race, "qualifications" in the title is.
        const bool allOwn = std::all_of(words.begin(), words.end(), [&](const QString &w) { return ownWords.contains(w); });
        if (!allOwn && SportsTextMatch::containsAny(titleText, words))
            return true;
    }
    return false;
}

// Scores from the start time and adds a bonus for the named session. A programme starting 30
// minutes early whose text says "course" gets 95 - 3 + 15 = 107 for a race.
std::optional<Verdict> formulaOneMatch(const PreparedEvent &prepared, const PreparedProgramme &programme)
{
    const qint64 c = prepared.event->startsAtMs;
    if (!startsWithin(*programme.programme, c - 60 * kMinute, c + 20 * kMinute, c + 20 * kMinute))
        return std::nullopt;
    if (!programme.full->formulaOne || programme.full->motorbike)
        return std::nullopt;
    const std::optional<F1Session> session = prepared.event->session;
    // Looks at the title only: the description of a race may well mention qualifying without being
    // about it.
    if (session && namesAnotherSession(programme.title->indexed.text(), *session))
        return std::nullopt;
    int score = 95 - lateness(c, programme.programme->startMs);
    if (session && SportsTextMatch::containsAny(programme.full->indexed.text(), sessionWords(*session)))
        score += 15;
    return Verdict{SportsMatchConfidence::strong, score};
}

// Scores are flat, with no deduction for lateness, so on one channel equal verdicts are settled by
// guide order in BestMatches.
std::optional<Verdict> tennisMatch(const PreparedEvent &prepared, const PreparedProgramme &programme)
{
    const qint64 c = prepared.event->startsAtMs;
    const SportsGuideProgramme &guide = *programme.programme;
    // Without a confirmed time, `c` serves only as the beginning of a long span: whatever is still
    // on after it and starts less than 20 hours later qualifies.
    const bool inWindow = prepared.event->timeConfirmed
        ? startsWithin(guide, c - 90 * kMinute, c + 20 * kMinute, c + 20 * kMinute)
        : guide.endMs > c && guide.startMs < c + 20 * 60 * kMinute;
    if (!inWindow || !programme.full->tennis)
        return std::nullopt;
    const SportsTextMatch::IndexedText &full = programme.full->indexed;
    if (full.containsAny(prepared.home) && full.containsAny(prepared.away))
        return Verdict{SportsMatchConfidence::strong, 100};
    // The tournament without both players is weaker evidence; at 60 it loses to an event channel's
    // 90 on the same channel.
    if (full.containsAny(prepared.tournament))
        return Verdict{SportsMatchConfidence::possible, 60};
    return std::nullopt;
}

// Tries the announced start first, then the same game one hour later at a cost of ten points. For
// a 21:00 game, a programme from 22:00 to 24:00 misses the first window, fits the second with no
// lateness and scores 90.
std::optional<Verdict> gameMatch(const PreparedEvent &prepared, const PreparedProgramme &programme)
{
    const qint64 c = prepared.event->startsAtMs;
    const SportsGuideProgramme &guide = *programme.programme;
    qint64 reference = c;
    bool shifted = false;
    if (!startsWithin(guide, c - 90 * kMinute, c + 20 * kMinute, c + 20 * kMinute)) {
        // In effect this admits only starts more than 20 minutes after `c`: a programme that
        // failed above by ending too soon also fails this later end bound.
        if (!startsWithin(guide, c - 30 * kMinute, c + 80 * kMinute, c + 80 * kMinute))
            return std::nullopt;
        // Lateness is now measured from the shifted hour, so a start at `c` + 40 minutes loses 2
        // points rather than 4, besides the fixed ten.
        reference = c + 60 * kMinute;
        shifted = true;
    }
    const SportsTextMatch::IndexedText &full = programme.full->indexed;
    if (!full.containsAny(prepared.home) || !full.containsAny(prepared.away))
        return std::nullopt;
    int score = 100 - lateness(reference, guide.startMs) - (shifted ? 10 : 0);
    const SportsTextMatch::IndexedText &title = programme.title->indexed;
    // Both sides in the title outweigh the shift: a shifted programme on its hour reaches 110,
    // above the 100 of a punctual one that names them only in its description.
    if (title.containsAny(prepared.home) && title.containsAny(prepared.away))
        score += 20;
    return Verdict{SportsMatchConfidence::strong, score};
}

std::optional<Verdict> guideMatch(const PreparedEvent &prepared, const PreparedProgramme &programme)
{
    switch (prepared.event->sport) {
    case SportKind::f1: return formulaOneMatch(prepared, programme);
    case SportKind::tennis: return tennisMatch(prepared, programme);
    default: return gameMatch(prepared, programme);
    }
}

// Tries the forms with a year before the short one, and the first that matches decides:
// "2025-13-01" matches the first pattern, fails the month check and yields nothing, with no
// further pattern tried.
std::optional<WrittenDay> writtenDay(const QString &name)
{
    static const QRegularExpression kIsoDay(QStringLiteral("\\b(20\\d{2})-(\\d{1,2})-(\\d{1,2})\\b"));
    static const QRegularExpression kNumericDay(QStringLiteral("\\b(\\d{1,2})[/.](\\d{1,2})[/.](20\\d{2})\\b"));
    // Requires a clock time after the day, as in "21/09 21:00" or "21/09 à 21h00", so a bare
    // fraction like "1/2" is not taken for a date.
    static const QRegularExpression kShortDay(QStringLiteral("\\b(\\d{1,2})/(\\d{1,2})\\s+(?:à\\s+)?\\d{1,2}[:h]\\d{2}"));
    std::optional<WrittenDay> written;
    if (const QRegularExpressionMatch iso = kIsoDay.match(name); iso.hasMatch())
        written = WrittenDay{iso.captured(3).toInt(), iso.captured(2).toInt(), iso.captured(1).toInt()};
    else if (const QRegularExpressionMatch numeric = kNumericDay.match(name); numeric.hasMatch())
        written = WrittenDay{numeric.captured(1).toInt(), numeric.captured(2).toInt(), numeric.captured(3).toInt()};
    else if (const QRegularExpressionMatch shortDay = kShortDay.match(name); shortDay.hasMatch())
        written = WrittenDay{shortDay.captured(1).toInt(), shortDay.captured(2).toInt(), std::nullopt};
    if (!written || written->month < 1 || written->month > 12 || written->day < 1 || written->day > 31)
        return std::nullopt;
    // Only a day with its year can be checked against the calendar here. 29/02 without one passes,
    // and dayNear finds out whether a nearby year has it.
    if (written->year && !QDate(*written->year, written->month, written->day).isValid())
        return std::nullopt;
    return written;
}

// For an event on 1 January 2026, "31/12" becomes 31 December 2025, one day away, rather than the
// end of 2026. The result is empty if none of the three years has the day, as for 29/02 around
// 2026.
std::optional<QDate> dayNear(const WrittenDay &written, const QDate &eventDay)
{
    if (written.year)
        return QDate(*written.year, written.month, written.day);
    std::optional<QDate> nearest;
    for (int year : {eventDay.year() - 1, eventDay.year(), eventDay.year() + 1}) {
        const QDate candidate(year, written.month, written.day);
        if (candidate.isValid() && (!nearest || std::llabs(eventDay.daysTo(candidate)) < std::llabs(eventDay.daysTo(*nearest))))
            nearest = candidate;
    }
    return nearest;
}

// Anchored at the start, so "END | Lyon" counts as over but "Weekend | Lyon" does not.
bool endedEventName(const QString &name)
{
    static const QRegularExpression kEnded(QStringLiteral("^\\s*end\\s*\\|"), QRegularExpression::CaseInsensitiveOption);
    return kEnded.match(name).hasMatch();
}

// The best match of each channel; of two equal scores the one of the earlier programme in guide
// order stays, whatever order the programmes are read in.
class BestMatches {
public:
    // `order` is the programme's index in the guide, needed because programmes arrive sorted by
    // start and not in guide order.
    void offer(SportsChannelMatch match, qsizetype order)
    {
        auto found = m_byChannel.find(match.channelId);
        if (found == m_byChannel.end())
            m_byChannel.insert(match.channelId, Offer{std::move(match), order});
        else if (match.score > found->match.score || (match.score == found->match.score && order < found->order))
            *found = Offer{std::move(match), order};
    }
    QList<SportsChannelMatch> ranked() const
    {
        QList<SportsChannelMatch> matches;
        matches.reserve(m_byChannel.size());
        for (const Offer &offer : m_byChannel)
            matches.append(offer.match);
        // The channel id breaks ties, and each channel appears once, so the ranking does not
        // depend on QHash's unspecified iteration order. Sorting must come before the cut below.
        std::sort(matches.begin(), matches.end(), [](const SportsChannelMatch &a, const SportsChannelMatch &b) {
            return a.score != b.score ? a.score > b.score : a.channelId < b.channelId;
        });
        if (matches.size() > kGuideMatchesPerEvent)
            matches.resize(kGuideMatchesPerEvent);
        return matches;
    }

private:
    struct Offer {
        SportsChannelMatch match;
        qsizetype order;
    };
    QHash<qint64, Offer> m_byChannel;
};

// The starts that some rule of the event's sport may accept: an event reads only the programmes
// starting in them.
std::pair<qint64, qint64> candidateStarts(const SportsMatchEvent &event)
{
    const qint64 c = event.startsAtMs;
    // tennisMatch sets no lower limit on the start when the time is unconfirmed, only on the end,
    // so a long programme begun well before `c` must stay in the slice.
    if (event.sport == SportKind::tennis && !event.timeConfirmed)
        return {std::numeric_limits<qint64>::min(), c + 20 * 60 * kMinute};
    // Spans the widest bounds of the remaining rules: 90 minutes early for games and tennis, 80
    // minutes late for a shifted game. Widening a rule's window means widening this too.
    return {c - 90 * kMinute, c + 80 * kMinute};
}

} // namespace

std::optional<QDate> sportsDayInChannelName(const QString &name, const QDate &eventDay)
{
    const std::optional<WrittenDay> written = writtenDay(name);
    return written ? dayNear(*written, eventDay) : std::nullopt;
}

// Work that does not depend on the event, such as parsing channel names and sorting starts, is
// done once before the loop; programme texts are prepared on demand and shared by all events.
SportsMatchesByEvent matchSportsChannels(const SportsMatchInput &input)
{
    PreparedProgrammes programmes(input.programmes);
    QList<PreparedChannel> channels;
    for (const SportsNamedChannel &channel : input.eventChannels) {
        if (!endedEventName(channel.name))
            channels.append(
                PreparedChannel{channel.id, SportsTextMatch::IndexedText(SportsTextMatch::padded(channel.name)), writtenDay(channel.name)});
    }

    // Each programme's start beside its place in the guide, sorted by start.
    std::vector<std::pair<qint64, qsizetype>> byStart;
    byStart.reserve(size_t(input.programmes.size()));
    for (qsizetype i = 0; i < input.programmes.size(); ++i)
        byStart.emplace_back(input.programmes[i].startMs, i);
    // Pairs compare by start and then by index, the order the two binary searches below rely on.
    std::sort(byStart.begin(), byStart.end());

    SportsMatchesByEvent result;
    for (const SportsMatchEvent &event : input.events) {
        const PreparedEvent prepared{&event, SportsTextMatch::Phrases(event.homeAliases), SportsTextMatch::Phrases(event.awayAliases),
                                     SportsTextMatch::Phrases(event.tournamentWords),
                                     QDateTime::fromMSecsSinceEpoch(event.startsAtMs).toLocalTime().date()};
        BestMatches best;
        const auto [from, to] = candidateStarts(event);
        // Index 0 here and the largest index below make both ends inclusive: programmes starting
        // exactly at `from` or at `to` are read whatever their place in the guide.
        const auto first = std::lower_bound(byStart.begin(), byStart.end(), std::pair<qint64, qsizetype>(from, 0));
        const auto last = std::upper_bound(first, byStart.end(), std::pair<qint64, qsizetype>(to, std::numeric_limits<qsizetype>::max()));
        for (auto entry = first; entry != last; ++entry) {
            const PreparedProgramme *programme = programmes.at(entry->second);
            if (!programme)
                continue;
            const std::optional<Verdict> verdict = guideMatch(prepared, *programme);
            if (!verdict)
                continue;
            const SportsGuideProgramme &guide = *programme->programme;
            for (qint64 channelId : guide.channelIds)
                best.offer(SportsChannelMatch{channelId, SportsMatchKind::guide, verdict->confidence, verdict->score, std::nullopt,
                                              std::nullopt, guide.title, guide.startMs, guide.endMs},
                           entry->second);
        }
        // An event lacking aliases for either side cannot be recognised in a channel name; the
        // tournament alone is not enough on this route.
        if (!prepared.home.isEmpty() && !prepared.away.isEmpty()) {
            for (const PreparedChannel &channel : channels) {
                if (channel.day) {
                    const std::optional<QDate> day = dayNear(*channel.day, prepared.localDay);
                    // One day of difference is tolerated, so a game at 00:30 on the 22nd still
                    // fits a channel marked with the 21st. A name without a day, or with one that
                    // no nearby year has, is not excluded.
                    if (day && std::llabs(prepared.localDay.daysTo(*day)) > 1)
                        continue;
                }
                // The order passed is one past the last guide index, so at an equal score of 90 a
                // guide programme keeps the channel, along with its title and times.
                if (channel.paddedName.containsAny(prepared.home) && channel.paddedName.containsAny(prepared.away))
                    best.offer(SportsChannelMatch{channel.id, SportsMatchKind::eventChannel, SportsMatchConfidence::strong,
                                                  kEventChannelScore, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                  std::nullopt},
                               input.programmes.size());
            }
        }
        QList<SportsChannelMatch> ranked = best.ranked();
        if (!ranked.isEmpty())
            result.append({event.id, std::move(ranked)});
    }
    return result;
}
