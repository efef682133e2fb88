/*
 * Stateless helpers for the phone detail pages. One turns stored JSON into display names. The
 * other two work as a pair: labelPieces cuts a label where it may wrap, and the width of the
 * widest piece then goes to labelScale, which answers with a text factor.
 */
#include "shared/widgets/phone/phone_detail_rules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

// The private constructor makes the QML engine use this factory; the engine owns the result.
PhoneDetailRules *PhoneDetailRules::create(QQmlEngine *, QJSEngine *)
{
    return new PhoneDetailRules;
}

QStringList PhoneDetailRules::namesFromJsonList(const QString &json)
{
    if (json.trimmed().isEmpty())
        return {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return {};
    QStringList names;
    for (const QJsonValue &value : document.array()) {
        QString text;
        if (value.isString())
            text = value.toString();
        else if (value.isDouble())
            text = QString::number(value.toDouble());
        else if (value.isBool())
            text = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        else if (value.isArray())
            text = QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
        else if (value.isObject())
            text = QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
        // A JSON null matches no branch and is dropped with the blanks: [" Ana ", 7, null] gives
        // "Ana" and "7".
        text = text.trimmed();
        if (!text.isEmpty())
            names << text;
    }
    return names;
}

QStringList PhoneDetailRules::labelPieces(const QString &label)
{
    // The lookbehind consumes nothing, so a hyphen stays on its piece: "Add to-day" gives "Add",
    // "to-" and "day".
    static const QRegularExpression breaks(QStringLiteral("(?<=[\\s-])"));
    QStringList pieces;
    for (QString piece : label.split(breaks, Qt::SkipEmptyParts)) {
        while (!piece.isEmpty() && piece.back().isSpace())
            piece.chop(1);
        if (!piece.isEmpty())
            pieces << piece;
    }
    return pieces;
}

double PhoneDetailRules::labelScale(double availableWidth, double widestPieceWidth, double ambientFactor)
{
    if (!std::isfinite(availableWidth) || widestPieceWidth <= 0)
        return ambientFactor;
    // Half a unit is held back as slack: 100.5 available for a piece of 80 gives 1.25, so an
    // ambient 1.5 drops to 1.25.
    const double fitting = (availableWidth - 0.5) / widestPieceWidth;
    if (ambientFactor <= fitting)
        return ambientFactor;
    return std::max(fitting, 1.0);
}
