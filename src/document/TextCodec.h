#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The text files of the program are in code page 932 (Shift_JIS as Windows
// writes it). A text that CP932 cannot hold goes out as UTF-8 with a BOM.
namespace TextCodec {

// Seven JIS characters reach Linux through another mapping table than
// Windows uses (U+301C 〜 where Windows has U+FF5E ～, and so on). They are
// written with the codes Windows gives its own characters, and read back as
// Windows' characters.
QString ToWindowsForm(const QString& text);

// nullopt when a character cannot be written in CP932 (the seven characters
// above can).
std::optional<QByteArray> EncodeCp932(const QString& text);
std::optional<QString> DecodeCp932(const QByteArray& bytes);
// What DecodeCp932 does with a large text: each character looked up in what
// iconv said of it the first time (the same result, a fraction of the time).
std::optional<QString> DecodeCp932ByCharacter(const QByteArray& bytes);
std::optional<QString> DecodeUtf8Strict(const QByteArray& bytes);

enum class Detect {
    BomOnly,        // BOM means UTF-8, anything else is CP932
    BomOrUtf8Text,  // also: valid UTF-8 holding multi-byte sequences is UTF-8
};

// CP932 when every character fits, else a UTF-8 BOM and UTF-8. The BOM form
// is also taken when the CP932 bytes would be read back as UTF-8 under
// `readBack` (half-width katakana can form valid UTF-8).
QByteArray EncodeForFile(const QString& text, Detect readBack = Detect::BomOnly);

// What EncodeForFile wrote, for telling the user: empty `outsideCp932` and
// `utf8` false for a CP932 file.
struct FileEncoding {
    bool utf8 = false;
    QStringList outsideCp932;  // each character once, in the order of the text
};
QByteArray EncodeForFile(const QString& text, Detect readBack, FileEncoding& encoding);

// The characters of `text` that CP932 cannot hold, each once, in the order
// they first appear.
QStringList CharactersOutsideCp932(const QString& text);

// The notice that a file went out as UTF-8, naming the characters.
QString Utf8NoticeText(const QString& path, const FileEncoding& encoding);

// The reason for a text file that is neither Shift_JIS nor UTF-8.
QString UndecodableText();

// Decodes a whole file. nullopt when the bytes are not valid in the
// encoding that applies.
std::optional<QString> DecodeFile(const QByteArray& bytes, Detect detect);

}  // namespace TextCodec
