#pragma once

// What a portal's answer is before it is read as JSON: portals behind a failing proxy, or whose account
// broke, answer web pages and plain text where JSON was asked, some with a JSON label.
#include <QByteArray>
#include <QByteArrayView>

// Values run from 0 without gaps; `xtreamAnswerFormCode` names each.
enum class XtreamAnswerForm { json, webPage, text };

// "XTREAM_JSON", "XTREAM_WEB_PAGE", "XTREAM_TEXT"; null for a value that is no form.
const char *xtreamAnswerFormCode(XtreamAnswerForm form);

namespace XtreamAnswers {

// Some portals start their answers with a UTF-8 byte order mark, which the JSON readers refuse.
void dropByteOrderMark(QByteArray &body);
// By how the body opens after blanks and a byte order mark, whatever the portal labelled it: markup is a
// web page, what opens no JSON value is text. An empty body is an empty JSON answer.
XtreamAnswerForm formOf(QByteArrayView body);

} // namespace XtreamAnswers
