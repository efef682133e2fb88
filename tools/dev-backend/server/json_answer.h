#pragma once

// How the development backend writes its answers: JSON bodies, errors in the backend's error form, and
// the few HTML pages that a browser opens.
#include "server/api_error.h"

#include <httplib.h>

#include <QJsonValue>
#include <QString>

namespace JsonAnswer {

void write(httplib::Response &response, int status, const QJsonValue &body);
void writeError(httplib::Response &response, const ApiError &error);
// A small page with a title and body HTML; `bodyHtml` must already be escaped (toHtmlEscaped) where it
// holds input.
void writePage(httplib::Response &response, int status, const QString &title, const QString &bodyHtml);
QString reasonPhrase(int status);

} // namespace JsonAnswer
