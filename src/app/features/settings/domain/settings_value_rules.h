#pragma once

// How a stored settings value becomes the value the settings show: languages folded to their codes,
// numbers held in their ranges, choices outside their list replaced by the first one.
#include <QList>
#include <QString>
#include <QVariant>

enum class LanguageForm { audio, subtitle };

class SettingsValueRules {
public:
    static constexpr int kVolumeBoostMaxDb = 12;
    static constexpr int kReminderDefaultMinutes = 5;
    static constexpr int kReminderMaxMinutes = 120;

    SettingsValueRules() = delete;

    // "default", "off", "fr", "en", "es", "de", "it" or "ar"; anything unknown is "default" for audio
    // and "off" for subtitles.
    static QString normaliseLanguage(const QString &text, LanguageForm form);
    static qint64 clampVolumeBoost(qint64 decibels);
    static qint64 clampReminderMinutes(qint64 minutes);
    // The usual reminder lead times, with `current` (after its bounds) among them, shortest first.
    static QList<qint64> reminderLeadTimeChoices(qint64 current);
    // "watch" or "ignore".
    static QString normaliseReminderAction(const QString &text);
    // "source", "favorites_first" or "recent_first".
    static QString normaliseGuideChannelOrder(const QString &text);
    // "24h" or "12h"; only the exact "12h" is the 12-hour clock.
    static QString normaliseClockFormat(const QString &text);

    // The rule of `key` applied to `value`; a key without a rule gives the value unchanged.
    static QVariant normalise(const QString &key, const QVariant &value);
};
