#pragma once

#include "tracks/TrackList.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

// A CD in a drive, or an image that stands for one (a cdrdao .toc, a
// .cue/.bin, an .nrg): its table of contents, its CD-Text and its
// MusicBrainz disc ID. libcdio and libdiscid live in the "cd" module.
namespace Tracks::Cd {

constexpr int kFramesPerSecond = 75;
constexpr int kLeadInFrames = 150;  // the 2 s before LSN 0
// The gap between the audio session of an enhanced CD and its data session.
constexpr int kSessionGapFrames = 11400;

struct TocTrack {
    int number = 0;
    int start = 0;  // LSN
    bool audio = true;
};

struct Toc {
    std::vector<TocTrack> tracks;
    int leadout = 0;  // LSN
};

// The character codes of a CD-Text block.
enum CharCode : int { Iso8859_1 = 0x00, Ascii = 0x01, MsJis = 0x80 };
// The language codes of the blocks the program chooses between.
constexpr int kLanguageEnglish = 0x09;
constexpr int kLanguageJapanese = 0x69;

struct TextBlock {
    int language = 0;
    int charCode = Iso8859_1;
    // Track 0 is the album.
    std::map<int, QString> titles;
    std::map<int, QString> performers;
};

struct Disc {
    Toc toc;
    std::vector<TextBlock> text;
    QString discId;
};

// What the module reads; the program decodes the text itself.
struct RawDisc {
    Toc toc;
    QByteArray packs;                // the raw CD-Text packs of a drive (18 bytes each), or empty
    std::vector<TextBlock> libcdio;  // the blocks as libcdio decoded them (UTF-8 of Latin-1 bytes)
    QByteArray tocFile;              // the text of a .toc image, whose CD-Text libcdio does not read
    bool cueSheet = false;           // libcdio read a .cue: its text is the sheet's bytes
    QString discId;
    bool drive = false;  // read from a drive, not an image
    // Why the drive gave no table of contents: its errno (ENOMEDIUM no disc,
    // EBUSY, EACCES...; EAGAIN: not ready yet, spinning up), 0 when it did.
    int driveError = 0;
};

// The drives and what is read of them: the "cd" module, or the stand-in a
// test puts in place.
class DriveAccess {
public:
    virtual ~DriveAccess() = default;
    virtual QStringList drives() = 0;
    virtual Result<RawDisc> read(const QString& source) = 0;
    // The pause before a drive that is not ready is asked again, and how
    // long it is waited for.
    virtual int retryMs() const { return 500; }
    virtual int spinUpMs() const;
};
// nullptr: the module again.
void SetDriveAccess(DriveAccess* access);

// How long a drive that is spinning up is waited for: some take half a minute.
constexpr int kSpinUpMs = 60'000;
// The time limit of one read of a drive or image (a drive's TOC read blocks
// while it spins up), in place of the general limit of a file's read.
constexpr int kDriveHangMs = kSpinUpMs + 15'000;

// The audio tracks' lengths in ms, in the order of the tracks.
std::vector<qint64> AudioLengths(const Toc& toc);
// The first and last audio track and the offsets libdiscid takes: [0] the
// lead-out, then each audio track's start, in frames from the disc's start.
struct DiscIdInput {
    int first = 0;
    int last = 0;
    std::vector<int> offsets;
};
std::optional<DiscIdInput> DiscIdInputFor(const Toc& toc);

// CD-Text from raw packs; packs whose CRC fails are left out. Empty when
// no block could be read.
std::vector<TextBlock> DecodePacks(const QByteArray& packs);
// The CD-Text blocks of a cdrdao TOC file (its CD_TEXT parts).
std::vector<TextBlock> ParseTocFile(const QByteArray& text);
// The TOC file for libcdio: without its CD_TEXT parts (libcdio refuses the
// language map as cdrdao writes it), its files named from `folder`.
QByteArray TocForReading(const QByteArray& text, const QString& folder);

// The block to show: Japanese under the Japanese interface, English under
// English, else the first. nullptr without CD-Text.
const TextBlock* ChooseBlock(const std::vector<TextBlock>& blocks, bool english);
// The language's name for the dialog's box.
QString LanguageName(int language);

// The audio tracks with their CD-Text from `block` (nullptr: "Track 01"...).
TrackList ListFor(const Toc& toc, const TextBlock* block);

// Reads the disc in the drive `source` (a device) or the image file. A drive
// that is not ready is asked again until kSpinUpMs have passed or the read
// on this thread is cancelled (its ReadWatch).
Result<Disc> ReadDisc(const QString& source);
// The drives found.
QStringList Drives();

// The message's first line for a disc that cannot be read.
QString CannotReadDiscText();

}  // namespace Tracks::Cd
