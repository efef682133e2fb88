/*
 * Converts the account to and from JSON and to text, and compares and hashes it by id, email and
 * creation time together. toJson and fromJson share the same three keys, which must stay in step.
 */
#include "core/models/user.h"

#include "core/models/model_values.h"

using namespace ModelValues;

QJsonObject User::toJson() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("email"), email},
            {QStringLiteral("createdAt"), jsonDateTime(createdAt)}};
}

User User::fromJson(const QJsonObject &json)
{
    // The values fill the struct by position, so their order must follow the field order in the
    // struct.
    return {requiredText(json, "User", "id"), requiredText(json, "User", "email"),
            requiredDateTime(json, "User", "createdAt")};
}

QString User::toString() const
{
    return TextForm("User")
        .field("id", printText(id))
        .field("email", printText(email))
        .field("createdAt", printDateTime(createdAt))
        .finish();
}

bool operator==(const User &a, const User &b)
{
    return sameText(a.id, b.id) && sameText(a.email, b.email) && sameDateTime(a.createdAt, b.createdAt);
}

size_t qHash(const User &user, size_t seed)
{
    return hashDateTime(user.createdAt, qHashMulti(seed, user.id, user.email));
}
