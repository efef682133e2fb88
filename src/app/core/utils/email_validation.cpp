#include "core/utils/email_validation.h"

#include "core/utils/ecma_regex.h"
#include "core/utils/text_spaces.h"

namespace {

bool isWellDotted(QStringView part)
{
    return !part.startsWith(u'.') && !part.endsWith(u'.') && !part.contains(u"..");
}

} // namespace

bool isValidEmailInput(const QString &text)
{
    static const QRegularExpression pattern = EcmaRegex::compile(u"^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$");
    const QString email = TextSpaces::trimmed(text);
    if (!pattern.match(email).hasMatch())
        return false;
    // The match leaves exactly one "@", so `at` is never -1 here.
    const qsizetype at = email.indexOf(u'@');
    return isWellDotted(QStringView(email).first(at)) && isWellDotted(QStringView(email).sliced(at + 1));
}
