#pragma once

#include "tracks/CdDisc.h"

#include <atomic>
#include <cerrno>
#include <functional>

// A CD drive of the test's own in place of the "cd" module while it lives:
// each read gets `answer` of its call number (from 0), on the reading thread.
class ScriptedDrive : public Tracks::Cd::DriveAccess {
public:
    QStringList listed{QStringLiteral("/dev/sr0")};
    std::function<Result<Tracks::Cd::RawDisc>(int call)> answer;
    std::atomic<int> reads{0};
    int spinUp = Tracks::Cd::kSpinUpMs;

    ScriptedDrive() { Tracks::Cd::SetDriveAccess(this); }
    ~ScriptedDrive() override { Tracks::Cd::SetDriveAccess(nullptr); }
    ScriptedDrive(const ScriptedDrive&) = delete;
    ScriptedDrive& operator=(const ScriptedDrive&) = delete;

    QStringList drives() override { return listed; }
    Result<Tracks::Cd::RawDisc> read(const QString&) override { return answer(reads++); }
    int retryMs() const override { return 1; }
    int spinUpMs() const override { return spinUp; }

    // A drive that gave no table of contents, for `error`.
    static Tracks::Cd::RawDisc Failing(int error)
    {
        Tracks::Cd::RawDisc raw;
        raw.drive = true;
        raw.driveError = error;
        return raw;
    }
    // A disc of two tracks of 1:00 and 1:30 (`audio` false: data tracks).
    static Tracks::Cd::RawDisc TwoTracks(bool audio = true)
    {
        Tracks::Cd::RawDisc raw;
        raw.drive = true;
        raw.toc = {{{1, 0, audio}, {2, 4500, audio}}, 4500 + 6750};
        raw.discId = QStringLiteral("drivedrivedrivedrivedrivedr-");
        return raw;
    }
};
