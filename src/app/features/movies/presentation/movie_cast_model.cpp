/*
 * Decodes a cast text once and serves views a capped or full slice of the result. While QML is
 * still setting properties, the setters just store; componentComplete() does the first decode, and
 * later changes of the text decode at once. The cap and "show all" switches leave m_people alone
 * and only announce entriesChanged, because the slice is worked out anew by shown() at each read.
 */
#include "features/movies/presentation/movie_cast_model.h"

#include "features/tmdb/data/tmdb_service.h"

namespace {

const QString kAvatarSize = QStringLiteral("w185");
// A name or character line in the compact list's height, at the compact sizes.
constexpr double kLineFactor = 1.4;
constexpr double kCompactNameSize = 12.5;
constexpr double kCompactCharacterSize = 11.5;

} // namespace

MovieCastModel::MovieCastModel(QObject *parent)
    : QObject(parent)
{
}

void MovieCastModel::componentComplete()
{
    // Set before decoding, so that from here on setCastText() decodes by itself.
    m_complete = true;
    decode();
}

void MovieCastModel::setCastText(const QString &text)
{
    if (text == m_castText)
        return;
    m_castText = text;
    // Another film's cast starts capped again.
    m_showAll = false;
    emit castTextChanged();
    // decode() also announces the reset of `showAll`, whose notify signal is entriesChanged.
    // Before completion that announcement comes from componentComplete().
    if (m_complete)
        decode();
}

void MovieCastModel::setLogTag(const QString &tag)
{
    if (tag == m_logTag)
        return;
    // The text is not decoded again for a new tag; the tag counts from the next decode.
    m_logTag = tag;
    emit logTagChanged();
}

void MovieCastModel::setCapped(bool capped)
{
    if (capped == m_capped)
        return;
    m_capped = capped;
    emit entriesChanged();
}

void MovieCastModel::setShowAll(bool showAll)
{
    if (showAll == m_showAll)
        return;
    m_showAll = showAll;
    emit entriesChanged();
}

void MovieCastModel::decode()
{
    m_people = decodeMovieCast(m_castText, m_logTag);
    emit entriesChanged();
}

CastRowSlice<MovieCastEntry> MovieCastModel::shown() const
{
    // With 9 people and the cap on, this gives 7 and `hasMore`; after "show all" it gives 9
    // without it. `total` is 9 in both cases.
    return m_capped && !m_showAll ? capCastForRow(m_people) : CastRowSlice<MovieCastEntry>{m_people, false};
}

QVariantList MovieCastModel::entries() const
{
    QVariantList list;
    // The loop reads a member of the temporary that shown() returns, which the range-for keeps
    // alive until the loop ends.
    for (const MovieCastEntry &person : shown().entries)
        list.append(QVariantMap{{QStringLiteral("name"), person.name},
                                {QStringLiteral("character"), person.character},
                                {QStringLiteral("avatarUrl"), avatarUrl(person)}});
    return list;
}

QString MovieCastModel::avatarUrl(const MovieCastEntry &entry)
{
    return entry.profilePath ? TmdbService::getImageUrl(*entry.profilePath, kAvatarSize) : QString();
}

QVariantMap MovieCastModel::sectionMetrics(bool compact, bool nativeTablet, double safePadding)
{
    if (!compact)
        return {{QStringLiteral("avatar"), 80}, {QStringLiteral("itemWidth"), 100}, {QStringLiteral("nameLines"), 1},
                {QStringLiteral("nameSize"), 12}, {QStringLiteral("characterSize"), 11}, {QStringLiteral("spacing"), 16},
                {QStringLiteral("inset"), 48}, {QStringLiteral("listHeight"), 140}, {QStringLiteral("placeholderSize"), 32},
                {QStringLiteral("topGap"), 24}, {QStringLiteral("titleGap"), 16}, {QStringLiteral("titleSize"), 26}};
    const double avatar = nativeTablet ? 72 : 56;
    // Two lines, so that a name of two words shows whole under its small photo.
    const int nameLines = 2;
    // The list height adds the photo, a gap of 10 and three text lines: on a phone 56 + 10 + (2 ×
    // 12.5 + 11.5) × 1.4 = 117.1, on a native tablet 133.1. It has to follow changes to the sizes
    // above, or names get cut off.
    return {{QStringLiteral("avatar"), avatar},
            {QStringLiteral("itemWidth"), nativeTablet ? 104 : 84},
            {QStringLiteral("nameLines"), nameLines},
            {QStringLiteral("nameSize"), kCompactNameSize},
            {QStringLiteral("characterSize"), kCompactCharacterSize},
            {QStringLiteral("spacing"), 10},
            {QStringLiteral("inset"), phoneCastSectionPadding(nativeTablet, safePadding)},
            {QStringLiteral("listHeight"), avatar + 10 + (nameLines * kCompactNameSize + kCompactCharacterSize) * kLineFactor},
            {QStringLiteral("placeholderSize"), 24},
            {QStringLiteral("topGap"), 12},
            {QStringLiteral("titleGap"), 10},
            {QStringLiteral("titleSize"), 18}};
}
