// Replays fuzz inputs outside libFuzzer: every file of the folders (or the files) given on the command
// line goes once through the target, which aborts on a finding. The normal test run uses it for the
// committed seeds and crash inputs. A folder that does not exist (a target without crash inputs yet) is
// passed over; no input at all is a failure, and so is a verdict of the target that no input reached.
#include "fuzz_target.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    int replayed = 0;
    for (const QString &argument : application.arguments().mid(1)) {
        QStringList files;
        if (!QFileInfo::exists(argument)) {
            std::fprintf(stderr, "nothing at %s\n", qPrintable(argument));
            continue;
        }
        if (QFileInfo(argument).isDir()) {
            QDirIterator entries(argument, QDir::Files, QDirIterator::Subdirectories);
            while (entries.hasNext())
                files << entries.next();
        } else {
            files << argument;
        }
        files.sort();
        for (const QString &path : files) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
                return 1;
            }
            const QByteArray input = file.readAll();
            std::fprintf(stderr, "replaying %s\n", qPrintable(path));
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.constData()), size_t(input.size()));
            ++replayed;
        }
    }
    std::fprintf(stderr, "%d inputs replayed\n", replayed);
    int missed = 0;
    for (const std::string &verdict : fuzz::verdicts()) {
        if (fuzz::reachedVerdicts().count(verdict))
            continue;
        std::fprintf(stderr, "no input reaches the verdict %s: add a seed that does\n", verdict.c_str());
        ++missed;
    }
    return replayed > 0 && missed == 0 ? 0 : 1;
}
