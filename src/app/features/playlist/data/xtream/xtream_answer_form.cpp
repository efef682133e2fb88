/*
 * Sorts a portal's answer into JSON, web page or text by its opening bytes, without parsing it.
 * What passes as JSON can still be malformed further on, as in "{oops", so the reader must handle
 * errors itself.
 */
#include "features/playlist/data/xtream/xtream_answer_form.h"

namespace {
constexpr QByteArrayView kByteOrderMark("\xEF\xBB\xBF");

// A literal is JSON only whole: "null" is, "no such user" is a text.
bool opensWithLiteral(QByteArrayView start)
{
    for (const QByteArrayView literal : {QByteArrayView("true"), QByteArrayView("false"), QByteArrayView("null")}) {
        if (!start.startsWith(literal))
            continue;
        const QByteArrayView rest = start.sliced(literal.size());
        // The byte after the literal decides: "null}" passes, "nullable" is text.
        return rest.isEmpty() || !QChar::isLetterOrNumber(uchar(rest.front()));
    }
    return false;
}
} // namespace

const char *xtreamAnswerFormCode(XtreamAnswerForm form)
{
    switch (form) {
    case XtreamAnswerForm::json:
        return "XTREAM_JSON";
    case XtreamAnswerForm::webPage:
        return "XTREAM_WEB_PAGE";
    case XtreamAnswerForm::text:
        return "XTREAM_TEXT";
    }
    return nullptr;
}

namespace XtreamAnswers {

void dropByteOrderMark(QByteArray &body)
{
    if (body.startsWith(kByteOrderMark))
        body.remove(0, kByteOrderMark.size());
}

XtreamAnswerForm formOf(QByteArrayView body)
{
    // Skipped before trimming, which removes whitespace only; the mark's first byte would
    // otherwise end in the default case as text. Only the view moves, the caller's bytes stay as
    // they are.
    if (body.startsWith(kByteOrderMark))
        body = body.sliced(kByteOrderMark.size());
    const QByteArrayView start = body.trimmed();
    if (start.isEmpty())
        return XtreamAnswerForm::json;
    switch (start.front()) {
    case '<':
        return XtreamAnswerForm::webPage;
    case 't': case 'f': case 'n':
        return opensWithLiteral(start) ? XtreamAnswerForm::json : XtreamAnswerForm::text;
    // Characters that can open a JSON array, object, string or number, the minus sign being for
    // negative numbers.
    case '[': case '{': case '"': case '-':
    case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8': case '9':
        return XtreamAnswerForm::json;
    default:
        return XtreamAnswerForm::text;
    }
}

} // namespace XtreamAnswers
