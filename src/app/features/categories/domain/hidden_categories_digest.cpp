/*
 * Turns any list of names into a short key by passing it through a set, a sort and a hash in that
 * order.
 */
#include "features/categories/domain/hidden_categories_digest.h"

#include "core/utils/text_spaces.h"

#include <QCryptographicHash>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace {

// Half of the 64 digits a SHA-256 gives, so 128 bits remain.
constexpr int kDigestDigits = 32;

} // namespace

QString hiddenCategoriesDigest(const QStringList &names)
{
    QSet<QString> distinct;
    for (const QString &name : names) {
        const QString trimmed = TextSpaces::trimmed(name);
        // A list of blank names therefore digests like an empty one.
        if (!trimmed.isEmpty())
            distinct.insert(trimmed);
    }
    // A QSet iterates in no fixed order; without the sort equal sets could hash differently.
    QStringList sorted(distinct.begin(), distinct.end());
    // QString's own comparison orders by UTF-16 code units.
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseSensitive) < 0; });
    const QByteArray hash = QCryptographicHash::hash(sorted.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("v1-") + QString::fromLatin1(hash.left(kDigestDigits));
}
