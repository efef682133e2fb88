#pragma once

// The signed-in account.
#include <QDateTime>
#include <QJsonObject>
#include <QString>

struct User {
    QString id;
    QString email;
    QDateTime createdAt;

    QJsonObject toJson() const;
    // Throws ParseException when a key is missing or of the wrong kind.
    static User fromJson(const QJsonObject &json);
    QString toString() const;

    friend bool operator==(const User &a, const User &b);
    friend bool operator!=(const User &a, const User &b) { return !(a == b); }
};

size_t qHash(const User &user, size_t seed = 0);
