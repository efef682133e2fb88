/*
 * Turns the names in a sports event into normalised search texts and into the short forms that
 * views show. aliasesOf collects a participant's texts in an OrderedTexts, widening from the full
 * name to table forms and then to single words. SportsMatchEvent::of runs it for both sides and,
 * for tennis, adds the words of the venue and the event name. The result holds plain values, so a
 * matching job needs neither the event nor the name tables.
 */
#include "features/sports/domain/sports_names.h"

#include "core/search/search_normalization.h"
#include "features/sports/domain/sports_name_tables.h"

#include <QRegularExpression>

namespace {

// These lengths are all compared with what searchNormalizedLength returns, not with
// QString::size().
constexpr int kMinAliasLength = 2;
constexpr int kMinSignificantWordLength = 4;
constexpr int kMinStandaloneWordLength = 5;
constexpr int kMinTennisSurnameLength = 4;
constexpr int kMinTournamentWordLength = 4;

// Keeps the first place of every text, as the matchers try aliases in order.
class OrderedTexts {
public:
    void add(const QString &text)
    {
        if (!m_texts.contains(text))
            m_texts.append(text);
    }
    void addAlias(const QString &raw)
    {
        const QString normal = normalizeSearchText(raw);
        if (searchNormalizedLength(normal) >= kMinAliasLength)
            add(normal);
    }
    const QStringList &texts() const { return m_texts; }

private:
    QStringList m_texts;
};

QStringList spaceWords(const QString &normal)
{
    return normal.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// For three words such as "anna maria lopez" this adds "lopez", then "maria lopez". A last word
// under four characters is not added alone, though it still appears in the longer form.
void addTennisForms(const QStringList &words, OrderedTexts &aliases)
{
    if (words.size() >= 2 && searchNormalizedLength(words.last()) >= kMinTennisSurnameLength)
        aliases.add(words.last());
    if (words.size() >= 3)
        aliases.add(words.mid(1).join(QLatin1Char(' ')));
}

QStringList significantWords(const QStringList &words)
{
    QStringList significant;
    for (const QString &word : words) {
        if (searchNormalizedLength(word) >= kMinSignificantWordLength && !SportsNameTables::genericClubWords().contains(word))
            significant.append(word);
    }
    return significant;
}

void addCityForms(const QStringList &significant, OrderedTexts &aliases)
{
    const QHash<QString, QString> &cities = SportsNameTables::cityTranslations();
    // Iterates over a copy because add() changes the list behind texts(). Forms added here are
    // therefore not translated a second time.
    const QStringList snapshot = aliases.texts();
    for (const QString &alias : snapshot) {
        QStringList words = spaceWords(alias);
        bool translated = false;
        QStringList frenchWords;
        for (QString &word : words) {
            const auto city = cities.constFind(word);
            if (city == cities.constEnd())
                continue;
            translated = true;
            // Only a significant word yields its French form as an alias of its own; any other
            // translated word appears only inside the whole alias.
            if (significant.contains(word))
                frenchWords.append(*city);
            word = *city;
        }
        if (!translated)
            continue;
        aliases.add(words.join(QLatin1Char(' ')));
        for (const QString &french : frenchWords)
            aliases.add(french);
    }
}

} // namespace

namespace SportsNames {

QStringList aliasesOf(const SportsParticipant &participant, SportKind sport)
{
    if (participant.isPlaceholder())
        return {};
    OrderedTexts aliases;
    const QString normal = normalizeSearchText(participant.name);
    if (searchNormalizedLength(normal) >= kMinAliasLength)
        aliases.add(normal);
    if (participant.shortName)
        aliases.addAlias(*participant.shortName);
    for (const QString &form : SportsNameTables::nationalTeamAliases().value(normal))
        aliases.addAlias(form);
    for (const QString &form : SportsNameTables::clubAliases(sport).value(normal))
        aliases.addAlias(form);

    const QStringList words = spaceWords(normal);
    // Tennis returns here, so a player's name is never filtered for club words or translated as a
    // city.
    if (sport == SportKind::tennis) {
        addTennisForms(words, aliases);
        return aliases.texts();
    }
    const QStringList significant = significantWords(words);
    if (!significant.isEmpty())
        aliases.add(significant.join(QLatin1Char(' ')));
    // With one significant word the joined form above is already that word. With two or more, each
    // needs five characters to stand alone, so a four-letter word counts only in the joined form.
    if (significant.size() >= 2) {
        for (const QString &word : significant) {
            if (searchNormalizedLength(word) >= kMinStandaloneWordLength)
                aliases.add(word);
        }
    }
    // Runs last, since it translates the aliases gathered up to this point.
    addCityForms(significant, aliases);
    return aliases.texts();
}

QString displayName(const SportsParticipant &participant)
{
    const QStringList forms = SportsNameTables::nationalTeamAliases().value(normalizeSearchText(participant.name));
    return forms.isEmpty() ? participant.name : forms.first();
}

QString compactName(const SportsParticipant &participant)
{
    static const QRegularExpression kShortCode(QStringLiteral("^[A-Z0-9]{2,5}$"));
    const QString display = displayName(participant);
    // The short name is used only if the table left the name unchanged and it is two to five
    // capitals or digits: "PSG" passes, "Lyon" does not.
    if (display == participant.name && participant.shortName && kShortCode.match(*participant.shortName).hasMatch())
        return *participant.shortName;
    return display;
}

std::optional<QString> venueCity(const std::optional<QString> &venue)
{
    if (!venue)
        return std::nullopt;
    // "Court 1, Paris" gives "Court 1"; a text that starts with a comma gives nothing.
    const QString city = venue->section(QLatin1Char(','), 0, 0).trimmed();
    if (city.isEmpty())
        return std::nullopt;
    return city;
}

} // namespace SportsNames

QStringList tennisTournamentWords(const std::optional<QString> &text)
{
    QStringList words;
    if (!text)
        return words;
    for (const QString &word : spaceWords(normalizeSearchText(*text))) {
        if (searchNormalizedLength(word) >= kMinTournamentWordLength && !SportsNameTables::tennisGenericWords().contains(word))
            words.append(word);
    }
    return words;
}

SportsMatchEvent SportsMatchEvent::of(const SportsEvent &event)
{
    SportsMatchEvent match;
    match.id = event.id;
    match.sport = event.sport;
    match.startsAtMs = event.startsAt.toMSecsSinceEpoch();
    match.timeConfirmed = event.timeConfirmed;
    // A missing side leaves its alias list empty, just as a placeholder does.
    if (event.home)
        match.homeAliases = SportsNames::aliasesOf(*event.home, event.sport);
    if (event.away)
        match.awayAliases = SportsNames::aliasesOf(*event.away, event.sport);
    if (event.sport == SportKind::tennis) {
        // Venue words come before event name words, and a word found in both is kept once, at its
        // first place.
        const QStringList words = tennisTournamentWords(SportsNames::venueCity(event.venue)) + tennisTournamentWords(event.eventName);
        for (const QString &word : words) {
            if (!match.tournamentWords.contains(word))
                match.tournamentWords.append(word);
        }
    }
    match.session = event.session;
    return match;
}
