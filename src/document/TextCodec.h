#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The text files of the program are in code page 932 (Shift_JIS as Windows
// writes it). A text that CP932 cannot hold goes out as UTF-8 with a BOM.
namespace TextCodec {

std::optional<QByteArray> EncodeCp932(const QString& text);
std::optional<QString> DecodeCp932(const QByteArray& bytes);
std::optional<QString> DecodeUtf8Strict(const QByteArray& bytes);

enum class Detect {
    BomOnly,        // BOM means UTF-8, anything else is CP932
    BomOrUtf8Text,  // also: valid UTF-8 holding multi-byte sequences is UTF-8
};

// CP932 when every character fits, else a UTF-8 BOM and UTF-8. The BOM form
// is also taken when the CP932 bytes would be read back as UTF-8 under
// `readBack` (half-width katakana can form valid UTF-8).
QByteArray EncodeForFile(const QString& text, Detect readBack = Detect::BomOnly);

// Decodes a whole file. nullopt when the bytes are not valid in the
// encoding that applies.
std::optional<QString> DecodeFile(const QByteArray& bytes, Detect detect);

}  // namespace TextCodec
