// The development backend a test starts ends with the test program, however that ends: a program killed
// outright, which runs no code of its own on its way out, leaves no backend behind.
#include "test_locations.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A process that has ended but was not reaped yet (its new parent may never reap it) counts as gone.
bool runs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1) != "Z";
}

} // namespace

TEST(DevBackendProcess, EndsWithTheProgramThatStartedItEvenWhenThatIsKilled)
{
    // The killed program cannot remove the backend's data folder: it goes with this one.
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    QProcess holder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temporary.path());
    holder.setProcessEnvironment(environment);
    holder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    holder.start(QStringLiteral(ORVIK_BACKEND_HOLDER_CHILD), {});
    ASSERT_TRUE(holder.waitForStarted());
    QByteArray output;
    while (!output.contains('\n')) {
        ASSERT_TRUE(holder.waitForReadyRead(30000)) << output.constData();
        output += holder.readAllStandardOutput();
    }
    ASSERT_TRUE(output.startsWith("backend ")) << output.constData();
    const qint64 backend = output.mid(8).trimmed().toLongLong();
    ASSERT_GT(backend, 0) << output.constData();
    ASSERT_TRUE(runs(backend));

    holder.kill();
    ASSERT_TRUE(holder.waitForFinished());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !runs(backend); }, 10000)) << "the backend outlived its test";
}
