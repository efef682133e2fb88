/*
 * Turns raw titles, dates, genres, image addresses and durations into what the hero shows. Where
 * several sources can supply a value, they come in as a list in order of preference, and the first
 * usable one wins. Blank entries are passed over, and an empty optional tells the caller that
 * nothing usable was found. The facts and the fallback description put such pieces together in a
 * fixed order.
 */
#include "features/home/spotlight/home_spotlight_texts.h"

#include "core/utils/string_cleaner.h"
#include "features/home/domain/home_card_presentation_rules.h"
#include "shared/utils/display_formatters.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

namespace {

// These two values of durationSeconds mark a kind of row and are not lengths of time.
constexpr qint64 kLiveDuration = -1;
constexpr qint64 kSeriesRowDuration = -2;
constexpr int kShownGenres = 2;

std::optional<QDate> parseIsoDate(const QString &text)
{
    if (const QDate date = QDate::fromString(text, Qt::ISODate); date.isValid())
        return date;
    // The time of day is dropped without converting to another zone: 2024-05-01T23:30:00+02:00
    // stays 1 May.
    if (const QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs); moment.isValid())
        return moment.date();
    return std::nullopt;
}

bool looksLikePlaylistTitle(const QString &candidate, const QString &cleaned)
{
    // White space in the Unicode sense, digits ASCII only.
    static const QRegularExpression bracketedYear(QStringLiteral("[\\(\\[\\{]\\s*(?:19|20)[0-9]{2}\\s*[\\)\\]\\}]"),
                                                  QRegularExpression::UseUnicodePropertiesOption);
    // A tag counts only as a whole word between white space or the ends of the text: "Film MULTI"
    // matches, "Multiverse" does not.
    static const QRegularExpression releaseTag(
        QStringLiteral("(?:^|\\s)(?:vf|vostfr|vost|vo|multi|french|truefrench|hd|fhd|uhd|4k|8k)(?:\\s|$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    // A title that cleaning leaves unchanged has no playlist marks to look for, so the patterns
    // are not tried.
    if (candidate == cleaned)
        return false;
    const QString lower = candidate.toLower();
    // The hyphen needs a space on both sides, so that a hyphenated word does not count as a
    // separator.
    return lower.contains(QLatin1String(" - ")) || lower.contains(u'|') || bracketedYear.match(candidate).hasMatch() ||
           releaseTag.match(candidate).hasMatch();
}

std::optional<QString> cleanTitleCandidate(const std::optional<QString> &candidate, const QString &group,
                                           const QString &cleanName, const QString &name)
{
    const QString trimmed = candidate.value_or(QString()).trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // A candidate made up of nothing but what cleaning removes is given up here, and the caller
    // goes on to the next one.
    const QString cleaned = StringCleaner::cleanDisplayTitle(trimmed, group);
    if (cleaned.isEmpty())
        return std::nullopt;
    // Comes before the test against the cleaned name: when the row's name is already clean both
    // are equal, and the cleaned form has to win.
    if (trimmed == name)
        return cleaned;
    // Matters when cleaning the already cleaned name would cut it further: the candidate is then
    // kept whole, unless it still looks like a playlist entry.
    if (!looksLikePlaylistTitle(trimmed, cleaned) && trimmed == cleanName)
        return trimmed;
    return cleaned;
}

} // namespace

std::optional<QString> homeSpotlightMovieTitleCandidate(std::initializer_list<std::optional<QString>> candidates,
                                                        const QString &name, const QString &group)
{
    const QString trimmedName = name.trimmed();
    // Trimmed and cleaned once before the loop, since every candidate is compared with both forms
    // and is itself trimmed first.
    const QString cleanName = StringCleaner::cleanDisplayTitle(trimmedName, group);
    for (const auto &candidate : candidates) {
        if (auto title = cleanTitleCandidate(candidate, group, cleanName, trimmedName))
            return title;
    }
    return std::nullopt;
}

QStringList homeSpotlightBackdropCandidates(std::initializer_list<std::optional<QString>> urls)
{
    QStringList candidates;
    for (const auto &url : urls) {
        // Duplicates are judged after sizing, so two addresses that become the same at the large
        // size are listed once, at the place of the first.
        const QString sized = homeSpotlightBackdropUrl(url);
        if (!sized.isEmpty() && !candidates.contains(sized))
            candidates.append(sized);
    }
    return candidates;
}

QString homeHeroKindLabel(const AppLocalizations &texts, const QString &kind, qint64 durationSeconds)
{
    const QString upper = kind.toUpper();
    // Series are tested before live, so a row of kind CHANNEL with a duration of -2 is labelled as
    // a series, and one of kind SERIES with -1 is too.
    if (upper == QLatin1String("SERIES") || durationSeconds == kSeriesRowDuration)
        return texts.homeSpotlightKindSeries();
    if (upper == QLatin1String("CHANNEL") || durationSeconds == kLiveDuration)
        return texts.homeSpotlightKindLive();
    return texts.homeSpotlightKindMovies();
}

std::optional<QString> homeHeroReleaseDateLabel(const QLocale &locale,
                                                std::initializer_list<std::optional<QString>> dates)
{
    static const QRegularExpression bareYear(QStringLiteral("^\\d{4}$"));
    for (const auto &date : dates) {
        const QString text = date.value_or(QString()).trimmed();
        if (text.isEmpty())
            continue;
        // A text that is neither a date nor four digits does not end the search: "", "soon",
        // "1999" gives "1999".
        if (const auto parsed = parseIsoDate(text))
            return locale.toString(*parsed, QStringLiteral("dd MMM yyyy"));
        if (bareYear.match(text).hasMatch())
            return text;
    }
    return std::nullopt;
}

std::optional<QString> homeHeroGenresLabel(std::initializer_list<QStringList> genreLists)
{
    for (const QStringList &genres : genreLists) {
        QStringList shown;
        for (const QString &genre : genres) {
            if (const QString name = genre.trimmed(); !name.isEmpty())
                shown.append(name);
            // Counts the names kept, not the entries seen, so blanks do not use up a place:
            // "Drama", " ", "Crime", "War" gives "Drama / Crime". A list with one usable name is
            // shown alone and not filled up from the next list.
            if (shown.size() == kShownGenres)
                break;
        }
        if (!shown.isEmpty())
            return shown.join(QStringLiteral(" / "));
    }
    return std::nullopt;
}

QList<HeroBannerFact> homeHeroFacts(const HeroBannerLabels &labels, const std::optional<QString> &runningTime,
                                    const std::optional<QString> &rating)
{
    QList<HeroBannerFact> facts;
    if (labels.releaseDate)
        facts.append({*labels.releaseDate});
    if (labels.genres)
        facts.append({*labels.genres});
    // This entry is added in every case, so the hero has at least one fact even when date, genres
    // and rating are missing.
    facts.append({runningTime.value_or(labels.kind)});
    if (rating)
        facts.append({*rating, true});
    return facts;
}

QString homeSpotlightChannelFallbackDescription(const AppLocalizations &texts, const QString &category,
                                                qint64 durationSeconds)
{
    QStringList parts;
    if (const QString cleaned = StringCleaner::cleanCategoryName(category);
        !cleaned.isEmpty() && cleaned != QLatin1String("Uncategorized"))
        parts.append(cleaned);
    // The live mark is tested first, so that -1 does not reach the formatter as a length. A
    // category cleaned to "Sport" then reads "Sport • Live" in English.
    if (durationSeconds == kLiveDuration)
        parts.append(texts.homeSpotlightLive());
    else if (const auto runningTime = formatRunningTime(texts, std::chrono::seconds(durationSeconds)))
        parts.append(*runningTime);
    return parts.isEmpty() ? texts.homeSpotlightAvailableNow() : parts.join(QStringLiteral(" • "));
}
