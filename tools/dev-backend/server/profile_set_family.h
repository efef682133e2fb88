#pragma once

// The families that keep one whole set per backend profile (category orders, source orders, hidden
// categories, hidden channels): GET "<path>/<profileId>" answers the set, POST "<path>/sync" with
// {"profileId", "<listKey>": [...]} replaces it by the pushed entries and answers the set as stored.
// Entries are checked field by field; entries of the same identity collapse into the last one pushed.
// Entries that the push leaves out are removed, so a removal on one device reaches the others.
#include "server/endpoint_family.h"

#include <QList>

struct ProfileSetField {
    enum class Kind {
        // A text that is not blank.
        text,
        // A whole JSON number.
        integer,
        // A text kept as sent (a client's time stamp).
        timeText,
    };
    QString key;
    Kind kind = Kind::text;
    bool required = true;
    // Part of what makes two entries the same one.
    bool identity = false;
};

struct ProfileSetShape {
    QString familyName;
    // "/category-orders"
    QString path;
    QString listKey;
    // The family's own table; never outside input.
    QString table;
    QList<ProfileSetField> fields;
    // A time field ("updatedAt") that settles a push against the stored set: for an entry the stored
    // one is kept when it is newer than the pushed one. Empty: the push replaces the set as it is.
    QString newerWinsBy;
};

class ProfileSetFamily : public EndpointFamily {
public:
    explicit ProfileSetFamily(ProfileSetShape shape) : m_shape(std::move(shape)) {}

    QString name() const override { return m_shape.familyName; }
    void createSchema(BackendDatabase::Session &db) override;
    void install(ApiRouter &router, BackendContext &context) override;

private:
    QJsonArray storedSet(BackendDatabase::Session &db, const QString &profileId) const;
    ApiAnswer replaceSet(const ApiRequest &request, BackendContext &context) const;
    void keepNewerStored(BackendDatabase::Session &db, const QString &profileId, QList<QPair<QString, QJsonObject>> &entries) const;

    ProfileSetShape m_shape;
};
