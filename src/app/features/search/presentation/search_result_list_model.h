#pragma once

// One rail of the search results (channels, movies or series) as QML lists it: a card title, artwork
// and rating per row, worked out only for the rows a view asks for.
#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <functional>

class SearchResultListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by SearchScreenModel")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // Changes whenever the cards may have changed, for views that read them by row.
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)

public:
    enum Role { TitleRole = Qt::UserRole + 1, ImageRole, RatingRole };

    struct Card {
        QString title;
        QString imageUrl;
        double rating = 0;
    };
    using CardOf = std::function<Card(int row)>;

    explicit SearchResultListModel(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    // Replaces the rows: `count` of them, each card made by `cardOf` when first shown.
    void reset(int count, CardOf cardOf);
    // Rows were appended at the end (a further relevance page).
    void grow(int count, CardOf cardOf);
    // The cards of the shown rows are made again (titles changed).
    void refreshCards(CardOf cardOf);

    int count() const { return m_count; }
    int revision() const { return m_revision; }
    // The card of a row, for views that list the rows by index; an empty card outside the rows.
    Q_INVOKABLE QString titleAt(int row) const { return cardAt(row).title; }
    Q_INVOKABLE QString imageAt(int row) const { return cardAt(row).imageUrl; }
    Q_INVOKABLE double ratingAt(int row) const { return cardAt(row).rating; }
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_count; }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();
    void revisionChanged();

private:
    const Card &cardAt(int row) const;
    void touch();

    int m_revision = 0;
    int m_count = 0;
    CardOf m_cardOf;
    mutable QHash<int, Card> m_cards;
};
