// Stand-ins for the "cd" module (libcdio, libdiscid): loaded when a disc is
// first read, and the text of what it read decoded here.
#include "document/Modules.h"
#include "document/TextCodec.h"
#include "tracks/CdModule.h"
#include "tracks/SourceReading.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>

namespace Tracks::Cd {

namespace {

Result<const CdFunctions*> module() { return Modules::Get<CdFunctions>("cd"); }

// The "cd" module, loaded on the first read.
class ModuleAccess : public DriveAccess {
public:
    QStringList drives() override
    {
        const auto m = module();
        return m ? (*m)->drives() : QStringList();
    }
    Result<RawDisc> read(const QString& source) override
    {
        const auto m = module();
        if (!m) {
            Failure f = m.error();
            f.path = source;
            return f;
        }
        return (*m)->read(source);
    }
};

std::atomic<DriveAccess*> g_access{nullptr};

DriveAccess& access()
{
    static ModuleAccess kModule;
    DriveAccess* a = g_access.load();
    return a ? *a : kModule;
}

// The reason for the user of a drive that gave no table of contents.
QString driveReason(int error)
{
    switch (error) {
    case ENOMEDIUM: return QCoreApplication::translate("Tracks", "ドライブに CD が入っていません。");
    case EBUSY:
        return QCoreApplication::translate(
            "Tracks", "ドライブが使用中です。ほかのプログラムが使い終わってから読み込んでください。");
    case EAGAIN:
        return QCoreApplication::translate("Tracks",
                                           "%1 秒待ってもドライブの準備ができません。CD を入れ直してから"
                                           "読み込んでください。")
            .arg((access().spinUpMs() + 999) / 1000);
    case EACCES:
    case EPERM:
        return QCoreApplication::translate(
            "Tracks", "CD ドライブを読む権限がありません（cdrom グループに入っているか確かめてください）。");
    default: return QCoreApplication::translate("Tracks", "CD ドライブを開けません。");
    }
}

// Asks a drive that is spinning up again until it is ready, kSpinUpMs have
// passed or the read is cancelled (nullopt).
std::optional<Result<RawDisc>> readWhenReady(const QString& source)
{
    ReadWatch* watch = CurrentWatch();
    const int retryMs = access().retryMs();
    const auto spinUp = std::chrono::milliseconds(access().spinUpMs());
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        if (watch)
            watch->beginFile(source);  // the time limit is of each read
        Result<RawDisc> raw = access().read(source);
        if (!raw || raw->driveError != EAGAIN || std::chrono::steady_clock::now() - start >= spinUp)
            return raw;
        for (int slept = 0; slept < retryMs; slept += 50) {
            if (watch && watch->cancelled())
                return std::nullopt;
            QThread::msleep(ulong(std::min(50, retryMs - slept)));
        }
        if (watch && watch->cancelled())
            return std::nullopt;
    }
}

// libcdio reads a CUE sheet's bytes as Latin-1: its text is CP932 or UTF-8 as in any sheet.
QString sheetText(const QString& fromLibcdio)
{
    const QByteArray bytes = fromLibcdio.toLatin1();
    const auto text = TextCodec::DecodeFile(bytes, TextCodec::Detect::BomOrUtf8Text);
    return text ? text->trimmed() : fromLibcdio;
}

}  // namespace

int DriveAccess::spinUpMs() const { return kSpinUpMs; }

void SetDriveAccess(DriveAccess* access) { g_access = access; }

Result<Disc> ReadDisc(const QString& source)
{
    auto read = readWhenReady(source);
    if (!read)
        return Failure{FailureKind::TimedOut, source,
                       QCoreApplication::translate("Tracks", "キャンセルしました。")}
            .during(CannotReadDiscText());
    auto& raw = *read;
    if (!raw) {
        raw.error().action = CannotReadDiscText();
        return raw.error();
    }
    if (raw->driveError != 0)
        return Failure{FailureKind::BadContent, source, driveReason(raw->driveError)}.during(CannotReadDiscText());
    Disc disc;
    disc.toc = raw->toc;
    disc.discId = raw->discId;
    if (std::none_of(disc.toc.tracks.begin(), disc.toc.tracks.end(), [](const TocTrack& t) { return t.audio; }))
        return Failure{FailureKind::BadContent, source,
                       QCoreApplication::translate("Tracks",
                                                   "音楽 CD ではありません（音声のトラックがありません）。"),
                       0}
            .during(CannotReadDiscText());
    if (!raw->packs.isEmpty())
        disc.text = DecodePacks(raw->packs);
    else if (!raw->tocFile.isEmpty())
        disc.text = ParseTocFile(raw->tocFile);
    if (disc.text.empty()) {
        disc.text = raw->libcdio;
        if (raw->cueSheet) {
            for (TextBlock& b : disc.text) {
                for (auto& [n, s] : b.titles)
                    s = sheetText(s);
                for (auto& [n, s] : b.performers)
                    s = sheetText(s);
            }
        }
    }
    return disc;
}

QStringList Drives() { return access().drives(); }

}  // namespace Tracks::Cd
