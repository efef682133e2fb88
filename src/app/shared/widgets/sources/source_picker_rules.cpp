/*
 * Ranks the versions of a title and derives what their cards show. Language and resolution are
 * read out of free text by patterns that expect upper case, so callers convert the text first. The
 * sort turns each option into scores and names before comparing, and cardFlags then relies on that
 * order, since it treats the first card as the best. The pattern tables are built once, on first
 * use, and shared by later calls.
 */
#include "shared/widgets/sources/source_picker_rules.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace source_picker_rules {

namespace {

struct TagPattern {
    QRegularExpression pattern;
    // Points at a string literal, so it outlives the tables it is copied from.
    const char *tag;
};

// Matches an alternative only as a whole token, with no letter A-Z or digit on either side: "HD"
// is found in "FILM HD" but not in "FHD". The alternatives are grouped so that the boundaries
// apply to each of them.
QRegularExpression token(const QString &alternatives)
{
    return QRegularExpression(QStringLiteral("(^|[^A-Z0-9])(%1)([^A-Z0-9]|$)").arg(alternatives));
}

// Markers, then words, then codes, each in its order: the first match decides.
const QList<TagPattern> &tagPatterns()
{
    static const QList<TagPattern> patterns = [] {
        QList<TagPattern> list;
        // Markers come first so that "FRENCH VOSTFR" gives VOSTFR rather than FR.
        for (const char *marker : {"VOSTFR", "VOSTA", "VOSTO", "VOST", "VF", "VO"})
            list.append({token(QLatin1String(marker)), marker});
        const std::array<std::pair<const char *, const char *>, 7> words{{
            {"TRUEFRENCH|FRENCH", "FR"},
            {"ENGLISH", "EN"},
            {"ARABIC", "AR"},
            {"SPANISH", "ES"},
            {"GERMAN", "DE"},
            {"ITALIAN", "IT"},
            {"PORTUGAL|PORTUGUESE|PT-BR", "PT"},
        }};
        for (const auto &[alternatives, tag] : words)
            list.append({token(QLatin1String(alternatives)), tag});
        // Two-letter codes are also ordinary words, so they count only in marked positions:
        // leading as in "FR - Name", bracketed as in "[FR]", or alone between pipes, slashes or
        // the ends of the text. "LA CASA DE PAPEL" therefore gives no DE.
        for (const char *code : {"FR", "EN", "AR", "ES", "DE", "IT", "PT"}) {
            const QString c = QLatin1String(code);
            list.append({QRegularExpression(QStringLiteral("^[\\s\\[]*") + c + QStringLiteral("\\s*[-:|/]")), code});
            list.append({QRegularExpression(QStringLiteral("[\\[\\(\\{]\\s*") + c + QStringLiteral("\\s*[\\]\\)\\}]")), code});
            list.append({QRegularExpression(QStringLiteral("(^|[|/])\\s*") + c + QStringLiteral("\\s*($|[|/])")), code});
        }
        return list;
    }();
    return patterns;
}

QString sortText(const QString &text)
{
    return text.trimmed().toLower();
}

} // namespace

std::optional<QString> extractLanguageTag(const QString &text)
{
    const QString upper = text.toUpper();
    for (const TagPattern &entry : tagPatterns()) {
        if (entry.pattern.match(upper).hasMatch())
            return QString::fromLatin1(entry.tag);
    }
    return std::nullopt;
}

std::optional<QString> resolveLanguageTag(const SourceOption &option)
{
    // The title is the most specific and decides first; the category and then the label are tried
    // only when the text before gave no tag. A title "Film" in the category "FR | Action" gives
    // FR.
    for (const std::optional<QString> &text : {option.title, option.category, std::optional(option.sourceLabel)}) {
        const QString trimmed = text.value_or(QString()).trimmed();
        if (trimmed.isEmpty())
            continue;
        if (std::optional<QString> tag = extractLanguageTag(trimmed))
            return tag;
    }
    return std::nullopt;
}

int resolutionSortScore(const std::optional<QString> &resolution)
{
    // Tried from best to worst, so "FHD 720P" scores 300. The forms with P are listed separately
    // because a trailing letter would break the token boundary.
    static const std::array<std::pair<QRegularExpression, int>, 4> tokens{{
        {token(QStringLiteral("4K|UHD|2160|2160P")), 400},
        {token(QStringLiteral("FHD|1080|1080P")), 300},
        {token(QStringLiteral("HD|720|720P")), 200},
        {token(QStringLiteral("SD|576|576P|480|480P")), 100},
    }};
    const QString text = resolution.value_or(QString()).trimmed().toUpper();
    if (text.isEmpty())
        return 0;
    // No token matches this word, so without the check it would get the 50 of unknown text and
    // rank above it should: here it stays below.
    if (text == QLatin1String("HDCAM"))
        return 25;
    for (const auto &[pattern, score] : tokens) {
        if (pattern.match(text).hasMatch())
            return score;
    }
    return 50;
}

// Compared only between options of equal resolution, never added to that score, so just the order
// of the values matters. An unlisted tag scores the same as none.
int languageSortScore(const std::optional<QString> &tag)
{
    if (!tag)
        return 0;
    const QString upper = tag->toUpper();
    const auto among = [&upper](std::initializer_list<const char *> tags) {
        return std::any_of(tags.begin(), tags.end(), [&upper](const char *t) { return upper == QLatin1String(t); });
    };
    if (among({"VF", "FR", "FRENCH"}))
        return 60;
    if (among({"VOSTFR"}))
        return 50;
    if (among({"EN", "ENGLISH", "VO"}))
        return 40;
    if (among({"ES", "SPANISH", "DE", "GERMAN", "IT", "ITALIAN", "AR", "ARABIC"}))
        return 30;
    if (among({"VOST", "VOSTA", "VOSTO"}))
        return 20;
    return 0;
}

QList<SourceOption> sortSourceOptions(const QList<SourceOption> &options)
{
    // The keys are computed once per option, which keeps the pattern matching out of the
    // comparator; `position` leads back to the original option.
    struct Keyed {
        int resolution;
        int language;
        QString name;
        QString label;
        qsizetype position;
    };
    QList<Keyed> keyed;
    keyed.reserve(options.size());
    for (qsizetype i = 0; i < options.size(); ++i) {
        const SourceOption &option = options.at(i);
        keyed.append({resolutionSortScore(option.resolution), languageSortScore(resolveLanguageTag(option)),
                      sortText(option.title.value_or(option.sourceLabel)), sortText(option.sourceLabel), i});
    }
    // A 4K English version comes before an FHD French one, because language only breaks ties.
    // Higher scores go first, names run alphabetically, and options equal in all four keys keep
    // their input order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        if (a.resolution != b.resolution)
            return a.resolution > b.resolution;
        if (a.language != b.language)
            return a.language > b.language;
        if (a.name != b.name)
            return a.name < b.name;
        return a.label < b.label;
    });
    QList<SourceOption> sorted;
    sorted.reserve(options.size());
    for (const Keyed &entry : keyed)
        sorted.append(options.at(entry.position));
    return sorted;
}

QList<CardFlags> cardFlags(const QList<SourceOption> &sorted, const std::optional<qint64> &currentItemId)
{
    qsizetype initial = -1;
    // Stops at the first match, so duplicates of the id still leave a single card to focus.
    for (qsizetype i = 0; currentItemId && i < sorted.size() && initial < 0; ++i) {
        if (sorted.at(i).itemId == *currentItemId)
            initial = i;
    }
    QList<CardFlags> flags;
    flags.reserve(sorted.size());
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        const bool current = currentItemId && sorted.at(i).itemId == *currentItemId;
        // Ids 7, 9, 9 with 9 current: row 0 is recommended, rows 1 and 2 are current, and row 1
        // takes the focus. With 7 current no card is recommended, and with no match the focus goes
        // to row 0.
        flags.append({current, i == 0 && !current, i == (initial < 0 ? 0 : initial)});
    }
    return flags;
}

QString resolutionBadgeColor(const QString &resolution)
{
    // Compares the whole text, unlike the token search of resolutionSortScore: "4K HDR" sorts with
    // 4K but takes the last colour.
    const QString upper = resolution.trimmed().toUpper();
    if (upper == QLatin1String("4K"))
        return QStringLiteral("#F59E0B");
    if (upper == QLatin1String("FHD"))
        return QStringLiteral("#60A5FA");
    if (upper == QLatin1String("HD"))
        return QStringLiteral("#94A3B8");
    return QStringLiteral("#6B7280");
}

} // namespace source_picker_rules
