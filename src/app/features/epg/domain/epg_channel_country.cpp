/*
 * Derives country codes from guide channel ids and from playlist group and channel names, then
 * tests whether the two sides fit. Guide ids give a code through their last dotted suffix; group
 * and name give one through a short leading tag, with an extra check for French markers. Both
 * sides turn UK into GB so that they can be compared. No result means the text says nothing about
 * a country, which callers must tell apart from a disagreement.
 */
#include "features/epg/domain/epg_channel_country.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// Keys are upper case, as `known` looks them up that way. AFR, LAT, ARB and EXYU stand for
// themselves rather than a two-letter code, so they never equal a code from
// epgGuideChannelCountry.
const QHash<QString, QString> &knownLabels()
{
    static const QHash<QString, QString> labels = {
        {"FRA", "FR"},  {"GBR", "GB"},  {"ENG", "GB"},  {"DEU", "DE"},  {"GER", "DE"},   {"ESP", "ES"},
        {"ITA", "IT"},  {"PRT", "PT"},  {"POR", "PT"},  {"NLD", "NL"},  {"NED", "NL"},   {"BEL", "BE"},
        {"CHE", "CH"},  {"SUI", "CH"},  {"USA", "US"},  {"CAN", "CA"},  {"ALB", "AL"},   {"ALG", "DZ"},
        {"ARG", "AR"},  {"YEM", "YE"},  {"ISR", "IL"},  {"SRB", "RS"},  {"ARM", "AM"},   {"TUR", "TR"},
        {"POL", "PL"},  {"RUS", "RU"},  {"SWE", "SE"},  {"NOR", "NO"},  {"DEN", "DK"},   {"DNK", "DK"},
        {"FIN", "FI"},  {"GRE", "GR"},  {"GRC", "GR"},  {"ROM", "RO"},  {"ROU", "RO"},   {"HUN", "HU"},
        {"CZE", "CZ"},  {"SVK", "SK"},  {"CRO", "HR"},  {"HRV", "HR"},  {"BUL", "BG"},   {"BGR", "BG"},
        {"UKR", "UA"},  {"IND", "IN"},  {"PAK", "PK"},  {"CHN", "CN"},  {"JPN", "JP"},   {"KOR", "KR"},
        {"AUS", "AU"},  {"MEX", "MX"},  {"MXC", "MX"},  {"BRA", "BR"},  {"IRN", "IR"},   {"IRQ", "IQ"},
        {"SYR", "SY"},  {"LBN", "LB"},  {"JOR", "JO"},  {"KSA", "SA"},  {"UAE", "AE"},   {"QAT", "QA"},
        {"EGY", "EG"},  {"LBY", "LY"},  {"MAR", "MA"},  {"TUN", "TN"},  {"SEN", "SN"},   {"CIV", "CI"},
        {"CMR", "CM"},  {"NGA", "NG"},  {"ZAF", "ZA"},  {"AFG", "AF"},  {"AFR", "AFR"},  {"LAT", "LAT"},
        {"ARB", "ARB"}, {"ARA", "ARB"}, {"EXYU", "EXYU"},
    };
    return labels;
}

// ISO 3166-1 alpha-2 without NU, SD and TV (words more often than countries in channel names), plus UK
// and EU.
const QSet<QString> &twoLetterCodes()
{
    static const QSet<QString> codes = [] {
        const QString list = QStringLiteral(
            "AD AE AF AG AI AL AM AO AQ AR AS AT AU AW AX AZ BA BB BD BE BF BG BH BI BJ BL BM BN BO BQ BR BS BT BV "
            "BW BY BZ CA CC CD CF CG CH CI CK CL CM CN CO CR CU CV CW CX CY CZ DE DJ DK DM DO DZ EC EE EG EH ER ES "
            "ET FI FJ FK FM FO FR GA GB GD GE GF GG GH GI GL GM GN GP GQ GR GS GT GU GW GY HK HM HN HR HT HU ID IE "
            "IL IM IN IO IQ IR IS IT JE JM JO JP KE KG KH KI KM KN KP KR KW KY KZ LA LB LC LI LK LR LS LT LU LV LY "
            "MA MC MD ME MF MG MH MK ML MM MN MO MP MQ MR MS MT MU MV MW MX MY MZ NA NC NE NF NG NI NL NO NP NR NZ "
            "OM PA PE PF PG PH PK PL PM PN PR PS PT PW PY QA RE RO RS RU RW SA SB SC SE SG SH SI SJ SK SL SM SN SO "
            "SR SS ST SV SX SY SZ TC TD TF TG TH TJ TK TL TM TN TO TR TT TW TZ UA UG UM US UY UZ VA VC VE VG VI VN "
            "VU WF WS YE YT ZA ZM ZW UK EU");
        const QStringList items = list.split(u' ', Qt::SkipEmptyParts);
        return QSet<QString>(items.begin(), items.end());
    }();
    return codes;
}

// Contains FR itself, so epgCountriesAgree can accept any pair from this set.
const QSet<QString> &frenchTerritories()
{
    static const QSet<QString> codes = {"FR", "GP", "MQ", "GF", "RE", "YT", "PM", "BL", "MF", "WF", "PF", "NC", "TF"};
    return codes;
}

// Lower case, because the id has been lowered when it is checked. These endings are also country
// codes, but as a suffix they are not taken as evidence of one: "news.tv" gives no country.
const QSet<QString> &genericSuffixes()
{
    static const QSet<QString> suffixes = {"tv", "io", "co", "me", "ai", "fm", "ws", "to", "cc"};
    return suffixes;
}

// The label table is asked first, then the two-letter list: "ger" gives DE, "uk" gives GB, and
// "HD" is in neither and gives none.
std::optional<QString> known(const QString &letters)
{
    const QString upper = letters.toUpper();
    const auto label = knownLabels().constFind(upper);
    if (label != knownLabels().constEnd())
        return *label;
    if (upper.size() == 2 && twoLetterCodes().contains(upper))
        return upper == QLatin1String("UK") ? QStringLiteral("GB") : upper;
    return std::nullopt;
}

// Reads a tag of two to four letters followed by |, -, : or ]. "|FR| Cinema" gives FR at once;
// "VIP DE: Sport" fails at first and gives DE after its first word is dropped.
std::optional<QString> labelOf(const std::optional<QString> &text)
{
    static const QRegularExpression leadingTag(QStringLiteral("^[^A-Za-z0-9]*([A-Za-z]{2,4})\\s*[|\\-:\\]]"));
    static const QRegularExpression firstWord(QStringLiteral("^\\s*\\S+\\s+"));
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    QRegularExpressionMatch match = leadingTag.match(*text);
    // Only a missing tag leads to the second try, and only one word is dropped. "VIP | FR: Cinema"
    // has VIP as its tag, which is unknown, so the result is none.
    if (!match.hasMatch()) {
        const QRegularExpressionMatch word = firstWord.match(*text);
        if (!word.hasMatch() || word.capturedLength() == 0)
            return std::nullopt;
        match = leadingTag.match(text->mid(word.capturedLength()));
        if (!match.hasMatch())
            return std::nullopt;
    }
    return known(match.captured(1));
}

bool saysFrench(const std::optional<QString> &text)
{
    static const QRegularExpression marker(QStringLiteral("FRAN[CÇcç]AIS|\\(F\\)"),
                                           QRegularExpression::CaseInsensitiveOption);
    return text && marker.match(*text).hasMatch();
}

} // namespace

// "TF1.fr@HD" is lowered, cut to "tf1.fr" and gives FR; "bbc.one.uk" gives GB.
std::optional<QString> epgGuideChannelCountry(const QString &guideChannelId)
{
    QString id = guideChannelId.trimmed().toLower();
    // The search starts at index 1, so a leading @ does not empty the id. The cut comes before the
    // dot search, so dots after the @ have no say.
    const qsizetype at = id.indexOf(u'@', 1);
    if (at > 0)
        id.truncate(at);
    const qsizetype dot = id.lastIndexOf(u'.');
    if (dot < 0 || dot == id.size() - 1)
        return std::nullopt;
    const QString suffix = id.mid(dot + 1);
    if (suffix.size() != 2 || genericSuffixes().contains(suffix))
        return std::nullopt;
    const QString upper = suffix.toUpper();
    return upper == QLatin1String("UK") ? QStringLiteral("GB") : upper;
}

// The group's tag takes precedence and the name's is read only when the group has none, but a
// French marker in either adds FR. Group "CA | FRANÇAIS" gives {CA, FR}, which fits a guide from
// either country.
std::optional<QSet<QString>> epgRowCountries(const std::optional<QString> &group, const std::optional<QString> &rawName)
{
    std::optional<QString> label = labelOf(group);
    if (!label)
        label = labelOf(rawName);
    const bool french = saysFrench(group) || saysFrench(rawName);
    if (!label && !french)
        return std::nullopt;
    QSet<QString> countries;
    if (label)
        countries.insert(*label);
    if (french)
        countries.insert(QStringLiteral("FR"));
    return countries;
}

// One fitting country is enough. RE against FR agrees through the shared French set, while BE
// against FR does not; an empty set agrees with nothing.
bool epgCountriesAgree(const QSet<QString> &rowCountries, const QString &guideCountry)
{
    for (const QString &country : rowCountries) {
        if (country == guideCountry)
            return true;
        if (frenchTerritories().contains(country) && frenchTerritories().contains(guideCountry))
            return true;
    }
    return false;
}
