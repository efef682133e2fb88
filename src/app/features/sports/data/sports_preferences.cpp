/*
 * Stores each profile's sports settings under keys of its own, with the lists kept as compact JSON
 * text. Reads skip the entries that cannot be parsed, and writes replace the whole stored value.
 * Channel choices form a JSON object whose written key order is their age, so that order is read
 * from the raw text and written back by hand, because QJsonObject would sort the keys.
 */
#include "features/sports/data/sports_preferences.h"

#include "core/config/storage_keys.h"
#include "core/storage/preferences_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

// Missing, empty and malformed text all give a null document, whose array() is empty and whose
// isObject() is false.
QJsonDocument storedJson(const PreferencesStore &store, const QString &key)
{
    const std::optional<QString> text = store.getString(key);
    if (!text || text->isEmpty())
        return {};
    return QJsonDocument::fromJson(text->toUtf8());
}

// The keys of a valid JSON object text in the order they are written (QJsonObject sorts them); a key
// written twice counts at its first place.
QStringList topLevelKeysInOrder(const QByteArray &text)
{
    QStringList keys;
    int depth = 0;
    qsizetype stringStart = -1;
    qsizetype lastStringStart = -1;
    qsizetype lastStringEnd = -1;
    // Only a colon at depth 1 marks a key: {"b":{"x":1},"a":2} gives b, then a, as the colon after
    // x is at depth 2. Braces and colons inside strings are passed over.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (stringStart >= 0) {
            // Skips the escaped character, so that \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"') {
                // The range includes both quotes. String values are recorded here too, but no
                // colon follows them, so they are not taken for keys.
                lastStringStart = stringStart;
                lastStringEnd = i + 1;
                stringStart = -1;
            }
            continue;
        }
        if (c == '"') {
            stringStart = i;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == ':' && depth == 1 && lastStringEnd >= 0) {
            // Parsing the literal inside an array decodes its escapes, so the key equals the one
            // QJsonObject holds for the same text.
            const QByteArray quoted = '[' + text.mid(lastStringStart, lastStringEnd - lastStringStart) + ']';
            const QString key = QJsonDocument::fromJson(quoted).array().at(0).toString();
            if (!keys.contains(key))
                keys.append(key);
        }
    }
    return keys;
}

} // namespace

SportsPreferences::SportsPreferences(PreferencesStore &store)
    : m_store(store)
{
}

bool SportsPreferences::hideScores(qint64 profileId) const
{
    return m_store.getBool(StorageKeys::sportsHideScores(profileId)).value_or(false);
}

void SportsPreferences::setHideScores(qint64 profileId, bool hide)
{
    m_store.setBool(StorageKeys::sportsHideScores(profileId), hide);
}

QList<SportsFavorite> SportsPreferences::favorites(qint64 profileId) const
{
    QList<SportsFavorite> favorites;
    for (const QJsonValue &element : storedJson(m_store, StorageKeys::sportsFavorites(profileId)).array()) {
        if (std::optional<SportsFavorite> favorite = SportsFavorite::fromJson(element))
            favorites.append(std::move(*favorite));
    }
    return favorites;
}

void SportsPreferences::setFavorites(qint64 profileId, const QList<SportsFavorite> &favorites)
{
    QJsonArray array;
    // Drops from the front: 63 favourites start at index 3, while 10 give a negative start that is
    // raised to 0.
    for (const SportsFavorite &favorite : favorites.mid(std::max<qsizetype>(0, favorites.size() - kFavoritesLimit)))
        array.append(favorite.toJson());
    m_store.setString(StorageKeys::sportsFavorites(profileId), QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)));
}

SportsChannelChoices SportsPreferences::channelChoices(qint64 profileId) const
{
    SportsChannelChoices choices;
    const QString key = StorageKeys::sportsChannelChoices(profileId);
    const QJsonDocument stored = storedJson(m_store, key);
    // This test must come before the loop: an object can only come from stored text, which is why
    // getString() is dereferenced there unchecked, and the key scan needs valid JSON.
    if (!stored.isObject())
        return choices;
    const QJsonObject object = stored.object();
    for (const QString &eventKey : topLevelKeysInOrder(m_store.getString(key)->toUtf8())) {
        // A choice that cannot be parsed is left out, so the next setChannelChoice() also removes
        // it from the store.
        if (std::optional<SportsChannelChoice> choice = SportsChannelChoice::fromJson(object.value(eventKey)))
            choices.append({eventKey, std::move(*choice)});
    }
    return choices;
}

void SportsPreferences::setChannelChoice(qint64 profileId, const QString &eventKey, const std::optional<SportsChannelChoice> &choice)
{
    SportsChannelChoices choices = channelChoices(profileId);
    // Removing the old entry first keeps each key single and moves a renewed choice to the end,
    // away from the trimming below.
    choices.removeIf([&](const auto &entry) { return entry.first == eventKey; });
    if (choice)
        choices.append({eventKey, *choice});
    // With 40 choices stored, a new event makes 41 and the first one goes.
    while (choices.size() > kChannelChoicesLimit)
        choices.removeFirst();
    QByteArray text = "{";
    for (qsizetype i = 0; i < choices.size(); ++i) {
        if (i > 0)
            text += ',';
        // The one-element array lets Qt do the quoting and escaping; mid() then strips the outer
        // brackets, so ["a"] becomes "a" and [{"x":1}] becomes {"x":1}.
        const QByteArray key = QJsonDocument(QJsonArray{choices[i].first}).toJson(QJsonDocument::Compact);
        const QByteArray value = QJsonDocument(QJsonArray{choices[i].second.toJson()}).toJson(QJsonDocument::Compact);
        text += key.mid(1, key.size() - 2) + ':' + value.mid(1, value.size() - 2);
    }
    text += '}';
    m_store.setString(StorageKeys::sportsChannelChoices(profileId), QString::fromUtf8(text));
}
