#include "gui/qml_warning_check.h"
#include "test_locations.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace gui {
namespace {

const QString kModulePrefix = QStringLiteral("qrc:/qt/qml/Orvik/");

bool isOwnFile(const QUrl &url)
{
    static const QString sourceFolder = QDir::cleanPath(QStringLiteral(ORVIK_TEST_DATA_DIR "/..")) + QLatin1Char('/');
    if (url.toString().startsWith(kModulePrefix))
        return true;
    return url.isLocalFile() && url.toLocalFile().startsWith(sourceFolder);
}

// An image that could not be fetched is the network's answer, which cards show with their placeholder.
bool isImageLoadFailure(const QString &description)
{
    static const QRegularExpression pattern(QStringLiteral("^QML (?:QQuick)?(?:Animated|Border)?Image\\*?: Image download failed"));
    return pattern.match(description).hasMatch();
}

} // namespace

bool isOwnQmlWarning(const QQmlError &warning)
{
    if (isImageLoadFailure(warning.description()))
        return false;
    // A warning raised outside a file (a call from C++ into a function) still names the file in its text.
    return isOwnFile(warning.url()) || warning.description().contains(kModulePrefix);
}

void failTestOnOwnQmlWarnings(QQmlEngine &engine)
{
    QObject::connect(&engine, &QQmlEngine::warnings, &engine, [](const QList<QQmlError> &warnings) {
        for (const QQmlError &warning : warnings)
            if (isOwnQmlWarning(warning))
                ADD_FAILURE() << "QML: " << warning.toString().toStdString();
    });
}

} // namespace gui
