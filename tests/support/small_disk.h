#pragma once

// A real small disk for a test: one test of this program runs in a child of it that sees, at a folder,
// a tmpfs of a few hundred kibibytes mounted in a mount namespace of that child alone (in a user
// namespace of its own when the test may not mount otherwise). The disk goes with the child; nothing
// is mounted where the rest of the machine sees it.
#include <QString>

namespace small_disk {

// Set in the child to the folder where its small disk is mounted.
inline constexpr auto kVariable = "ORVIK_SMALL_DISK";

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

// In the child: the folder of the small disk; empty in any other run of the test.
QString folder();

} // namespace small_disk
