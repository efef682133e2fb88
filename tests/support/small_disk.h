#pragma once

// A real small disk for a test: one test of this program runs in a child of it that sees, at a folder,
// a tmpfs of a few hundred kibibytes mounted in a mount namespace of that child alone (in a user
// namespace of its own when the test may not mount otherwise). The disk goes with the child; nothing
// is mounted where the rest of the machine sees it. Where no disk can be mounted, a child whose files
// may not grow past a limit stands in: its writes stop at the limit as they stop on a full disk.
#include <QString>

#include <optional>

namespace small_disk {

// Set in the child to the folder where its small disk is mounted, or where its files are limited.
inline constexpr auto kVariable = "ORVIK_SMALL_DISK";
// Set in a child whose files are limited, to the limit in bytes.
inline constexpr auto kLimitVariable = "ORVIK_SMALL_DISK_FILE_LIMIT";

struct Run {
    enum class Outcome {
        passed,
        failed,
        // No small disk can be mounted on this machine: the test did not run.
        unavailable,
    };
    Outcome outcome = Outcome::failed;
    // What the child wrote, for the report of a failure.
    QString output;
};

// Runs the test `testName` ("Suite.Name") of this program in a child over a disk of `kibibytes` at
// `folder`, which must exist.
Run runTest(const QString &testName, const QString &folder, int kibibytes);
// Runs it in a child whose files may not grow past `kibibytes`, with `folder` as its folder.
Run runTestWithFileLimit(const QString &testName, const QString &folder, int kibibytes);

// In the child: the folder of the small disk; empty in any other run of the test.
QString folder();
// In a child whose files are limited: the limit in bytes; none on a mounted disk.
std::optional<qint64> fileLimit();
// In a child whose files are limited: they may grow again, as a disk that was given room.
void liftFileLimit();

} // namespace small_disk
