/*
 * Cleans one settings value at a time by the rule of its preference key. normalise() picks the
 * rule and converts the QVariant to the type that rule takes, while the other functions can be
 * called directly with typed values. Bad input is not reported: it ends as a fallback word, a
 * default or the nearest bound. The only state kept is the lookup tables, built on first use and
 * constant afterwards.
 */
#include "features/settings/domain/settings_value_rules.h"

#include "core/utils/clock_time_format.h"

#include <QHash>

#include <algorithm>
#include <array>

namespace {

// Makes spellings comparable: " Français " becomes "francais". Lower-casing comes before the
// accent lookup because the table holds lower-case letters only; a character without an entry maps
// to itself.
QString folded(const QString &text)
{
    static const QHash<QChar, QChar> accents{
        {u'é', u'e'}, {u'è', u'e'}, {u'ê', u'e'}, {u'ë', u'e'}, {u'à', u'a'}, {u'â', u'a'}, {u'ä', u'a'},
        {u'î', u'i'}, {u'ï', u'i'}, {u'ô', u'o'}, {u'ö', u'o'}, {u'û', u'u'}, {u'ü', u'u'}, {u'ç', u'c'},
    };
    QString result = text.trimmed().toLower();
    for (QChar &c : result)
        c = accents.value(c, c);
    return result;
}

// The groups are written code first for reading, then turned round so that each spelling leads to
// its code in one lookup. A new spelling must be entered as folded() leaves it, in lower case and
// without accents, or it will not be found.
const QHash<QString, QString> &languageWords()
{
    static const QHash<QString, QString> words = [] {
        const std::initializer_list<std::pair<const char *, QStringList>> groups{
            {"default", {"default", "defaut", "auto", "automatique"}},
            {"off", {"disabled", "disable", "off", "desactive", "desactivee"}},
            {"fr", {"fr", "fra", "fre", "francais", "french"}},
            {"en", {"en", "eng", "anglais", "english"}},
            {"es", {"es", "spa", "espagnol", "spanish", "espanol"}},
            {"de", {"de", "deu", "ger", "allemand", "german"}},
            {"it", {"it", "ita", "italien", "italian"}},
            {"ar", {"ar", "ara", "arabe", "arabic"}},
        };
        QHash<QString, QString> table;
        for (const auto &[code, spellings] : groups)
            for (const QString &spelling : spellings)
                table.insert(spelling, QString::fromLatin1(code));
        return table;
    }();
    return words;
}

// The first choice doubles as the fallback, so the order of the list passed in matters.
QString oneOf(const QString &text, const QStringList &choices)
{
    const QString value = text.trimmed().toLower();
    return choices.contains(value) ? value : choices.first();
}

} // namespace

QString SettingsValueRules::normaliseLanguage(const QString &text, LanguageForm form)
{
    const auto it = languageWords().constFind(folded(text));
    if (it != languageWords().cend())
        return *it;
    return form == LanguageForm::audio ? QStringLiteral("default") : QStringLiteral("off");
}

qint64 SettingsValueRules::clampVolumeBoost(qint64 decibels)
{
    return std::clamp<qint64>(decibels, 0, kVolumeBoostMaxDb);
}

qint64 SettingsValueRules::clampReminderMinutes(qint64 minutes)
{
    // Zero and negative values mean no usable lead time and give the default, not the nearest
    // bound: 0 becomes 5, 1 stays 1, 200 becomes 120.
    if (minutes <= 0)
        return kReminderDefaultMinutes;
    return std::min<qint64>(minutes, kReminderMaxMinutes);
}

QList<qint64> SettingsValueRules::reminderLeadTimeChoices(qint64 current)
{
    static constexpr std::array<qint64, 10> kUsual{1, 2, 3, 5, 10, 15, 20, 30, 45, 60};
    QList<qint64> choices(kUsual.begin(), kUsual.end());
    const qint64 bounded = clampReminderMinutes(current);
    // Inserting at the lower bound keeps the list sorted and free of duplicates: 25 lands between
    // 20 and 30, 500 is first cut to 120 and goes last, and 0 becomes 5, which is already there.
    if (!choices.contains(bounded))
        choices.insert(std::lower_bound(choices.begin(), choices.end(), bounded), bounded);
    return choices;
}

QString SettingsValueRules::normaliseReminderAction(const QString &text)
{
    return oneOf(text, {QStringLiteral("watch"), QStringLiteral("ignore")});
}

QString SettingsValueRules::normaliseGuideChannelOrder(const QString &text)
{
    return oneOf(text, {QStringLiteral("source"), QStringLiteral("favorites_first"), QStringLiteral("recent_first")});
}

QString SettingsValueRules::normaliseClockFormat(const QString &text)
{
    return clockTimeFormatValue(parseClockTimeFormat(text));
}

// Text that is no number converts to 0, so it ends as a boost of 0 dB or as the default reminder
// time.
QVariant SettingsValueRules::normalise(const QString &key, const QVariant &value)
{
    if (key == u"default_audio_language")
        return normaliseLanguage(value.toString(), LanguageForm::audio);
    if (key == u"user_agent")
        return value.toString().trimmed();
    if (key == u"default_subtitle_language")
        return normaliseLanguage(value.toString(), LanguageForm::subtitle);
    if (key == u"player_volume_boost_db")
        return clampVolumeBoost(value.toLongLong());
    if (key == u"epg_reminder_minutes_before")
        return clampReminderMinutes(value.toLongLong());
    if (key == u"epg_reminder_default_action")
        return normaliseReminderAction(value.toString());
    if (key == u"guide_channel_order")
        return normaliseGuideChannelOrder(value.toString());
    if (key == u"clock_time_format")
        return normaliseClockFormat(value.toString());
    return value;
}
