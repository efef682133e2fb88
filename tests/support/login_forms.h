#pragma once

// The forms a portal's login takes in a stream address, as a loopback server checks them: the Xtream
// path, an M3U export's bare path, the query and the user part. Each address holds the login
// "alice" / "s3cret"; the server serves it only with that login.
#include "fake_http_server.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <string>
#include <vector>

namespace LoginForms {

inline const QString kUsername = QStringLiteral("alice");
inline const QString kPassword = QStringLiteral("s3cret");

struct Form {
    const char *name;
    // As the provider lists it.
    QString address;
    // Where the server answers it, and whether a request carries the login.
    std::string path;
    std::function<bool(const httplib::Request &)> accepts;
};

// The forms on the server at `origin` ("http://127.0.0.1:<port>"); `file` ends each path (a name with
// its extension).
inline std::vector<Form> on(const QString &origin, const QString &file)
{
    const auto any = [](const httplib::Request &) { return true; };
    const std::string basic = "Basic " + QByteArray("alice:s3cret").toBase64().toStdString();
    QUrl userPart(origin + u'/' + file);
    userPart.setUserName(kUsername);
    userPart.setPassword(kPassword);
    return {
        {"Xtream path", origin + QStringLiteral("/movie/alice/s3cret/") + file, "/movie/alice/s3cret/" + file.toStdString(), any},
        {"bare export path", origin + QStringLiteral("/alice/s3cret/") + file, "/alice/s3cret/" + file.toStdString(), any},
        {"query", origin + QStringLiteral("/play/") + file + QStringLiteral("?username=alice&password=s3cret&id=5"),
         "/play/" + file.toStdString(),
         [](const httplib::Request &request) {
             return request.get_param_value("username") == "alice" && request.get_param_value("password") == "s3cret";
         }},
        {"user part", userPart.toString(QUrl::FullyEncoded), "/" + file.toStdString(),
         [basic](const httplib::Request &request) { return request.get_header_value("Authorization") == basic; }},
    };
}

} // namespace LoginForms
