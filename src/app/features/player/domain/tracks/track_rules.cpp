/*
 * Reduces language names, codes and track titles to comparable forms, then uses them to match
 * tracks to a preferred language and to label them. Text is lowered and stripped of accents before
 * it meets a table, so the table entries must be written that way too. Preferences are matched by
 * searching for tokens in a track's title and language, while labels go from language text to a
 * two-letter code and on to a localized name. The active track is worked out from the player state
 * passed in, and nothing but constant tables is kept between calls.
 */
#include "features/player/domain/tracks/track_rules.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// Expects lower-case text, since capitals with accents are not in the table. With `wide` false
// only the accents on e, a and c are folded: "français" still becomes "francais", but "î", "ô" and
// "û" stay.
QString foldAccents(QString text, bool wide)
{
    static const QList<QPair<QString, QChar>> kWide{
        {QStringLiteral("éèêë"), QLatin1Char('e')}, {QStringLiteral("àâä"), QLatin1Char('a')},
        {QStringLiteral("îï"), QLatin1Char('i')},   {QStringLiteral("ôö"), QLatin1Char('o')},
        {QStringLiteral("ûü"), QLatin1Char('u')},   {QStringLiteral("ç"), QLatin1Char('c')}};
    for (const auto &[letters, plain] : kWide) {
        if (!wide && plain != QLatin1Char('e') && plain != QLatin1Char('a') && plain != QLatin1Char('c'))
            continue;
        for (const QChar letter : letters)
            text.replace(letter, plain);
    }
    return text;
}

// Handing out a reference to the one static table matters to callers that compare constFind() with
// constEnd(): both iterators must come from the same container.
const QHash<QString, QString> &languageForms()
{
    static const QHash<QString, QString> kForms{
        {QStringLiteral("fr"), QStringLiteral("fr")},       {QStringLiteral("fra"), QStringLiteral("fr")},
        {QStringLiteral("fre"), QStringLiteral("fr")},      {QStringLiteral("francais"), QStringLiteral("fr")},
        {QStringLiteral("french"), QStringLiteral("fr")},   {QStringLiteral("en"), QStringLiteral("en")},
        {QStringLiteral("eng"), QStringLiteral("en")},      {QStringLiteral("anglais"), QStringLiteral("en")},
        {QStringLiteral("english"), QStringLiteral("en")},  {QStringLiteral("es"), QStringLiteral("es")},
        {QStringLiteral("spa"), QStringLiteral("es")},      {QStringLiteral("espagnol"), QStringLiteral("es")},
        {QStringLiteral("spanish"), QStringLiteral("es")},  {QStringLiteral("espanol"), QStringLiteral("es")},
        {QStringLiteral("de"), QStringLiteral("de")},       {QStringLiteral("deu"), QStringLiteral("de")},
        {QStringLiteral("ger"), QStringLiteral("de")},      {QStringLiteral("allemand"), QStringLiteral("de")},
        {QStringLiteral("german"), QStringLiteral("de")},   {QStringLiteral("deutsch"), QStringLiteral("de")},
        {QStringLiteral("it"), QStringLiteral("it")},       {QStringLiteral("ita"), QStringLiteral("it")},
        {QStringLiteral("italien"), QStringLiteral("it")},  {QStringLiteral("italian"), QStringLiteral("it")},
        {QStringLiteral("ar"), QStringLiteral("ar")},       {QStringLiteral("ara"), QStringLiteral("ar")},
        {QStringLiteral("arabe"), QStringLiteral("ar")},    {QStringLiteral("arabic"), QStringLiteral("ar")}};
    return kForms;
}

// Finds the track for `currentId` and falls back rather than failing. An empty list gives a
// default-built track, so callers must be ready for one with no real data.
template<typename Track>
Track activeTrack(const QList<Track> &tracks, const QString &currentId)
{
    if (tracks.isEmpty())
        return Track{};
    // A placeholder id does not say which track plays, so the first real one is assumed: with
    // "auto" current and the list "auto", "no", "1", "2", the result is "1". A list of
    // placeholders alone gives its first entry.
    if (TrackRules::isPlaceholderTrackId(currentId)) {
        for (const Track &track : tracks)
            if (!TrackRules::isPlaceholderTrackId(track.id))
                return track;
        return tracks.constFirst();
    }
    for (const Track &track : tracks)
        if (track.id == currentId)
            return track;
    // The id is not in the list, so the first entry stands in, even if it is a placeholder.
    return tracks.constFirst();
}

} // namespace

// Trims, lowers and unaccents the stored text, then looks for it as a whole word in the lists:
// "Désactivé" becomes "desactive" and gives "off". The results are the codes that languageTokens()
// takes.
QString TrackRules::normalizeLanguagePreference(const QString &stored, bool isSubtitlePreference)
{
    const QString value = foldAccents(stored.trimmed().toLower(), true);
    static const QList<QPair<QStringList, QString>> kPreferences{
        {{QStringLiteral("default"), QStringLiteral("defaut"), QStringLiteral("auto"), QStringLiteral("automatique")},
         QStringLiteral("default")},
        {{QStringLiteral("disabled"), QStringLiteral("disable"), QStringLiteral("off"), QStringLiteral("desactive"),
          QStringLiteral("desactivee")},
         QStringLiteral("off")},
        {{QStringLiteral("fr"), QStringLiteral("fra"), QStringLiteral("fre"), QStringLiteral("francais"),
          QStringLiteral("french")},
         QStringLiteral("fr")},
        {{QStringLiteral("en"), QStringLiteral("eng"), QStringLiteral("anglais"), QStringLiteral("english")},
         QStringLiteral("en")},
        {{QStringLiteral("es"), QStringLiteral("spa"), QStringLiteral("espagnol"), QStringLiteral("spanish"),
          QStringLiteral("espanol")},
         QStringLiteral("es")},
        {{QStringLiteral("de"), QStringLiteral("deu"), QStringLiteral("ger"), QStringLiteral("allemand"),
          QStringLiteral("german")},
         QStringLiteral("de")},
        {{QStringLiteral("it"), QStringLiteral("ita"), QStringLiteral("italien"), QStringLiteral("italian")},
         QStringLiteral("it")},
        {{QStringLiteral("ar"), QStringLiteral("ara"), QStringLiteral("arabe"), QStringLiteral("arabic")},
         QStringLiteral("ar")}};
    for (const auto &[forms, result] : kPreferences)
        if (forms.contains(value))
            return result;
    // The flag matters only here, for unrecognised or empty text; a recognised "off" or "default"
    // is returned as such for both kinds.
    return isSubtitlePreference ? QStringLiteral("off") : QStringLiteral("default");
}

// The words that reveal a language in a track's texts, including release tags such as "vf" and
// "vo". A code without an entry, "default" and "off" among them, gives an empty list, so it
// matches no track.
QStringList TrackRules::languageTokens(const QString &code)
{
    static const QHash<QString, QStringList> kTokens{
        {QStringLiteral("fr"),
         {QStringLiteral("fr"), QStringLiteral("fra"), QStringLiteral("fre"), QStringLiteral("french"),
          QStringLiteral("francais"), QStringLiteral("vf")}},
        {QStringLiteral("en"),
         {QStringLiteral("en"), QStringLiteral("eng"), QStringLiteral("english"), QStringLiteral("anglais"),
          QStringLiteral("vo")}},
        {QStringLiteral("es"),
         {QStringLiteral("es"), QStringLiteral("spa"), QStringLiteral("spanish"), QStringLiteral("espanol"),
          QStringLiteral("espagnol")}},
        {QStringLiteral("de"),
         {QStringLiteral("de"), QStringLiteral("deu"), QStringLiteral("ger"), QStringLiteral("german"),
          QStringLiteral("allemand"), QStringLiteral("deutsch")}},
        {QStringLiteral("it"),
         {QStringLiteral("it"), QStringLiteral("ita"), QStringLiteral("italian"), QStringLiteral("italien")}},
        {QStringLiteral("ar"),
         {QStringLiteral("ar"), QStringLiteral("ara"), QStringLiteral("arabic"), QStringLiteral("arabe")}}};
    return kTokens.value(code);
}

// Brings text to the form of the tokens: "Français_VF" gives "francais vf". Dashes and underscores
// must become blanks, because short tokens are recognised by the blanks around them.
QString TrackRules::normalizeLanguageText(const QString &text)
{
    static const QRegularExpression kDashes(QStringLiteral("[_-]+"));
    static const QRegularExpression kSpaces(QStringLiteral("\\s+"));
    QString normalized = text.trimmed().toLower().replace(kDashes, QStringLiteral(" "));
    return foldAccents(normalized, true).replace(kSpaces, QStringLiteral(" "));
}

// Short tokens would turn up inside unrelated words: "fr" is in "africa" but must not match there,
// while "fr ca" does match. Longer tokens may sit anywhere in the text. Both arguments must
// already be normalized, as nothing is folded here.
bool TrackRules::containsLanguageToken(const QString &text, const QString &token)
{
    if (token.size() > 2)
        return text.contains(token);
    const QString blank = QStringLiteral(" ");
    return text == token || text.startsWith(token + blank) || text.endsWith(blank + token) ||
           text.contains(blank + token + blank);
}

// One token found in either text is enough, so a track titled "Film VF" with no language still
// matches "fr". The title can also decide against the language field: "English" in the title
// matches "en" whatever the field says.
bool TrackRules::matchesLanguagePreference(const QString &language, const QString &preference, const QString &title)
{
    const QStringList tokens = languageTokens(preference);
    const QString normalizedTitle = normalizeLanguageText(title);
    const QString normalizedLanguage = normalizeLanguageText(language);
    for (const QString &token : tokens)
        if (containsLanguageToken(normalizedTitle, token) || containsLanguageToken(normalizedLanguage, token))
            return true;
    return false;
}

bool TrackRules::isPlaceholderTrackId(const QString &id)
{
    return id.isEmpty() || id == QLatin1String("auto") || id == QLatin1String("no");
}

AudioTrack TrackRules::resolveActiveAudioTrack(const PlayerState &state)
{
    return activeTrack(state.tracks.audio, state.track.audio.id);
}

VideoTrack TrackRules::resolveActiveVideoTrack(const PlayerState &state)
{
    return activeTrack(state.tracks.video, state.track.video.id);
}

// Takes the active track's rate if it is positive, else the first positive rate in the list, which
// may belong to another track. A rate of zero counts as unknown.
std::optional<double> TrackRules::resolveActiveVideoFps(const PlayerState &state)
{
    const VideoTrack active = resolveActiveVideoTrack(state);
    if (active.fps && *active.fps > 0)
        return active.fps;
    for (const VideoTrack &track : state.tracks.video)
        if (track.fps && *track.fps > 0)
            return track.fps;
    return std::nullopt;
}

std::optional<QString> TrackRules::cleanTrackTitle(const QString &title)
{
    static const QRegularExpression kUnderscores(QStringLiteral("_+"));
    static const QRegularExpression kSpaces(QStringLiteral("\\s+"));
    // The copy is needed because replace() edits in place. Trimming comes last, since underscores
    // at the ends turn into blanks: "_Audio__FR_" gives "Audio FR", and "__" ends up empty and so
    // gives none.
    const QString cleaned = QString(title).replace(kUnderscores, QStringLiteral(" ")).replace(kSpaces, QStringLiteral(" ")).trimmed();
    if (cleaned.isEmpty())
        return std::nullopt;
    return cleaned;
}

std::optional<QString> TrackRules::toLanguageCode(const QString &language)
{
    const QString value = foldAccents(language.trimmed().toLower(), false);
    if (value.isEmpty() || value == QLatin1String("und") || value == QLatin1String("unknown"))
        return std::nullopt;
    // Both separators are brought to one, so "fr_CA" becomes "fr-ca". The whole text is looked up
    // first, then the part before the first dash, here "fr".
    const QString whole = QString(value).replace(QLatin1Char('_'), QLatin1Char('-'));
    const QString primary = whole.section(QLatin1Char('-'), 0, 0);
    if (const auto it = languageForms().constFind(whole); it != languageForms().constEnd())
        return *it;
    if (const auto it = languageForms().constFind(primary); it != languageForms().constEnd())
        return *it;
    // A two-letter code outside the table passes as it is, so "pt" stays "pt", whereas a
    // three-letter one such as "por" gives none.
    if (primary.size() == 2)
        return primary;
    return std::nullopt;
}

QString TrackRules::languageDisplayName(const AppLocalizations &l10n, const QString &code)
{
    if (code == QLatin1String("fr"))
        return l10n.languageFrench();
    if (code == QLatin1String("en"))
        return l10n.languageEnglish();
    if (code == QLatin1String("es"))
        return l10n.languageSpanish();
    if (code == QLatin1String("de"))
        return l10n.languageGerman();
    if (code == QLatin1String("it"))
        return l10n.languageItalian();
    if (code == QLatin1String("ar"))
        return l10n.languageArabic();
    // A code without a localized name is shown in capitals: "pt" gives "PT".
    return code.toUpper();
}

// Picks the first text available: the disabled label for subtitle id "no", the title, the language
// name, the automatic label, and last a generic word with the id. The order matters, since "auto"
// is looked at only when title and language say nothing.
QString TrackRules::formatTrackLabel(const AppLocalizations &l10n, const QString &id, bool isSubtitle,
                                     const QString &language, const QString &title)
{
    if (isSubtitle && id == QLatin1String("no"))
        return l10n.trackDisabled();
    const std::optional<QString> cleaned = cleanTrackTitle(title);
    const std::optional<QString> code = toLanguageCode(language);
    const std::optional<QString> name = code ? std::optional<QString>(languageDisplayName(l10n, *code)) : std::nullopt;
    if (cleaned) {
        if (!name)
            return *cleaned;
        // A title that merely repeats the language gives way to the localized name: title "FRE"
        // with language "fre" shows the name for "fr". A title such as "Commentary" says more and
        // is kept.
        const QString key = normalizeForCompare(*cleaned);
        if (key == normalizeForCompare(*name) || key == normalizeForCompare(language))
            return *name;
        return *cleaned;
    }
    if (name)
        return *name;
    if (id == QLatin1String("auto"))
        return l10n.trackAutomatic();
    return (isSubtitle ? l10n.subtitles() : l10n.audioTrack()) + QLatin1Char(' ') + id;
}

// The language name to show beside a title. Without a usable title there is none, because
// formatTrackLabel() then already shows the language as the main text.
std::optional<QString> TrackRules::formatTrackSecondary(const AppLocalizations &l10n, const QString &language,
                                                        const QString &title)
{
    const std::optional<QString> cleaned = cleanTrackTitle(title);
    const std::optional<QString> code = toLanguageCode(language);
    if (!cleaned || !code)
        return std::nullopt;
    const QString name = languageDisplayName(l10n, *code);
    if (normalizeForCompare(*cleaned) == normalizeForCompare(name))
        return std::nullopt;
    return name;
}

// Accented letters count as separators here, not as their plain forms: "Français" gives "fran
// ais". Two texts are equal only if their accents are in the same places.
QString TrackRules::normalizeForCompare(const QString &text)
{
    static const QRegularExpression kOther(QStringLiteral("[^a-z0-9]+"));
    return text.toLower().replace(kOther, QStringLiteral(" ")).trimmed();
}

bool TrackRules::shouldShowAudioTrackAction(bool isLive, const PlayerState &state)
{
    // A live stream needs two entries in the list, and placeholder entries count too. Other
    // content passes even with an empty list.
    return !(isLive && state.tracks.audio.size() < 2);
}

bool TrackRules::shouldShowSubtitleTrackAction(bool isLive, const PlayerState &state)
{
    // One subtitle entry is enough for a live stream, against two for audio.
    return !(isLive && state.tracks.subtitle.isEmpty());
}
