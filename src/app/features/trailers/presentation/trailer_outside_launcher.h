#pragma once

// Opens a trailer outside the application when it cannot play inside: only as an https address of a
// known trailer host. Anything else is refused and logged without the key's query.
#include <QString>
#include <QUrl>

#include <functional>

class TrailerOutsideLauncher {
public:
    using Opener = std::function<bool(const QUrl &)>;

    // False when the key was refused or nothing opened it. `opener` stands for the platform's browser call.
    static bool launch(const QString &key, const Opener &opener);
    static bool launch(const QString &key);
};
