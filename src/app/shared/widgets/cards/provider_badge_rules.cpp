/*
 * Reads the first name out of a stored JSON list, and turns a name into the address of a logo
 * picture. A name is lower-cased, held against a fixed table in order, and the path of the first
 * key that stands in it as a whole word is joined to the logo host. The class keeps no state, so
 * the calls don't depend on each other or on their order.
 */
#include "shared/widgets/cards/provider_badge_rules.h"

#include "build_settings.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <array>

namespace {

struct LogoEntry {
    const char *key;
    const char *path;
};

constexpr const char *kAmazon = "/icon/52449861/s100/amazon-prime-video.webp";
constexpr const char *kDisney = "/icon/147638351/s100/disney-plus.webp";
constexpr const char *kMax = "/icon/332884837/s100/max.webp";
constexpr const char *kApple = "/icon/190848813/s100/apple-tv-plus.webp";
constexpr const char *kParamount = "/icon/242706661/s100/paramountplus.webp";

// In this order: the first key that stands in the name wins.
constexpr std::array<LogoEntry, 19> kLogos{{
    {"netflix", "/icon/207360008/s100/netflix.webp"},
    {"amazon", kAmazon},
    {"prime video", kAmazon},
    {"amazon prime video", kAmazon},
    {"amazon studios", kAmazon},
    {"disney", kDisney},
    {"disney+", kDisney},
    {"hbo", kMax},
    {"hbo max", kMax},
    {"max", kMax},
    {"apple", kApple},
    {"apple tv+", kApple},
    {"apple tv plus", kApple},
    {"paramount", kParamount},
    {"paramount+", kParamount},
    {"peacock", "/icon/248268163/s100/peacock-premium.webp"},
    {"canal+", "/icon/176922513/s100/canalplus.webp"},
    {"ocs", "/icon/321415845/s100/amazonocs.webp"},
    {"salto", "/icon/232306018/s100/salto.webp"},
}};

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber();
}

// The key stands in the name with no letter or digit glued to either side, so "Max" matches "HBO Max"
// but not "Paramax Films".
bool containsAsWord(const QString &name, const QString &key)
{
    // A failed hit doesn't end the search: in "paramax max" the key "max" is glued to an "a" at
    // position 4, but passes at position 8.
    for (qsizetype at = name.indexOf(key); at >= 0; at = name.indexOf(key, at + 1)) {
        // A side where the key itself begins or ends with a sign needs no gap: "canal+" is found
        // in "canal+series", because "+" is no word character.
        const bool startsWord = at == 0 || !isWordCharacter(name.at(at - 1)) || !isWordCharacter(key.front());
        const qsizetype end = at + key.size();
        const bool endsWord = end == name.size() || !isWordCharacter(name.at(end)) || !isWordCharacter(key.back());
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

} // namespace

ProviderBadgeRules *ProviderBadgeRules::create(QQmlEngine *, QJSEngine *)
{
    return new ProviderBadgeRules;
}

std::optional<QString> ProviderBadgeRules::firstName(const QString &namesJson)
{
    if (namesJson.isEmpty())
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(namesJson.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    const QJsonArray names = document.array();
    // Only the first element counts: when it is a number or null the result is none, even if texts
    // follow.
    if (names.isEmpty() || !names.first().isString())
        return std::nullopt;
    return names.first().toString();
}

std::optional<QString> ProviderBadgeRules::providerLogo(const QString &name, const QString &logoHost)
{
    // The search is case-sensitive, so table keys must be lower case to match at all.
    const QString lowered = name.toLower();
    for (const LogoEntry &entry : kLogos) {
        if (containsAsWord(lowered, QString::fromUtf8(entry.key)))
            return QStringLiteral("https://") + logoHost + QString::fromLatin1(entry.path);
    }
    return std::nullopt;
}

QString ProviderBadgeRules::logoOf(const QString &name)
{
    return providerLogo(name, QString::fromLatin1(BuildSettings::kProviderLogoHost)).value_or(QString());
}
