#pragma once

// A film's cast as its views show it: the stored cast text decoded (a text that does not decode is
// logged under `logTag` and shows nothing), each person with name, character and photo address. With
// `capped` the list holds the first 7 people until `showAll` is set, and `hasMore` says that a
// "See all" tile follows them.
#include "features/movies/domain/movie_cast.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class MovieCastModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString castText READ castText WRITE setCastText NOTIFY castTextChanged)
    Q_PROPERTY(QString logTag READ logTag WRITE setLogTag NOTIFY logTagChanged)
    Q_PROPERTY(bool capped READ capped WRITE setCapped NOTIFY entriesChanged)
    Q_PROPERTY(bool showAll READ showAll WRITE setShowAll NOTIFY entriesChanged)
    // Maps of "name", "character" and "avatarUrl" (empty without a photo).
    Q_PROPERTY(QVariantList entries READ entries NOTIFY entriesChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY entriesChanged)
    // Every person of the cast, shown or not.
    Q_PROPERTY(int total READ total NOTIFY entriesChanged)

public:
    explicit MovieCastModel(QObject *parent = nullptr);

    void classBegin() override {}
    // Decodes once every property is set, so the log line carries the view's tag.
    void componentComplete() override;

    QString castText() const { return m_castText; }
    void setCastText(const QString &text);
    QString logTag() const { return m_logTag; }
    void setLogTag(const QString &tag);
    bool capped() const { return m_capped; }
    void setCapped(bool capped);
    bool showAll() const { return m_showAll; }
    void setShowAll(bool showAll);
    QVariantList entries() const;
    bool hasMore() const { return shown().hasMore; }
    int total() const { return int(m_people.size()); }

    static QString avatarUrl(const MovieCastEntry &entry);
    // The sizes of the scrolling page's cast block: "avatar", "itemWidth", "nameLines", "nameSize",
    // "characterSize", "spacing", "inset", "listHeight", "placeholderSize", "topGap", "titleGap" and
    // "titleSize"; compact on phones and tablets, where a native tablet gets the larger people and
    // the page's safe inset at the sides.
    Q_INVOKABLE static QVariantMap sectionMetrics(bool compact, bool nativeTablet, double safePadding);
    // The side inset of the compact block.
    static double phoneCastSectionPadding(bool nativeTablet, double safePadding) { return nativeTablet ? safePadding : 16; }

signals:
    void castTextChanged();
    void logTagChanged();
    void entriesChanged();

private:
    CastRowSlice<MovieCastEntry> shown() const;
    void decode();

    QString m_castText;
    QString m_logTag = QStringLiteral("CastSection");
    bool m_complete = false;
    bool m_capped = false;
    bool m_showAll = false;
    QList<MovieCastEntry> m_people;
};
