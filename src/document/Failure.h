#pragma once

#include "document/Expected.h"

#include <QString>
#include <QtGlobal>

#include <utility>

// What went wrong, in words for the user: the kind for the program, the path
// and the Japanese reason for the message, and what could not be done.
enum class FailureKind {
    CannotRead,  // missing, unreadable, a folder, too large
    CannotWrite,
    NotAFile,    // a named pipe, a device: refused and left alone
    BadVersion,  // not a label file at all: "Data File Error."
    BadEncoding,
    EndsEarly,
    NotANumber,
    OutOfRange,
    BadContent,  // a file of the right kind whose content cannot be used
    TooLong,     // texts that would not fit in a label file
    Missing,     // the database file is not there
    NotADatabase,
    NoTable,
    MissingColumns,
    Database,     // the database engine failed
    ToolMissing,  // a helper program is not installed
    TimedOut,
    ToolFailed,
    BadOutput,
    Printer,
};

struct Failure {
    Failure() = default;
    Failure(FailureKind kind_, QString path_, QString reason_, int line_ = 0)
        : kind(kind_), path(std::move(path_)), reason(std::move(reason_)), line(line_)
    {}

    FailureKind kind = FailureKind::CannotRead;
    QString path;    // empty when no file is concerned
    QString reason;  // translated; never a system's English text
    int line = 0;    // 1-based line of the file; 0 when not on one line
    // The message's first line: "ラベルファイルを読み込めませんでした。"; empty
    // where a caller says it.
    QString action;

    // The same failure, told as a failure to do `what`.
    Failure during(const QString& what) const
    {
        Failure f = *this;
        f.action = what;
        return f;
    }
};

template <typename T>
using Result = Expected<T, Failure>;

// "<action>\n<absolute path>\n<reason>", with "N 行目: " before the reason
// when the failure is on one line; a part that is empty is left out.
QString FailureText(const Failure& failure);

// What a file of another kind gets in place of a message, as the Windows
// version showed it, with kErrorTitle as the title.
inline constexpr const char* kDataFileError = QT_TRANSLATE_NOOP("Failure", "Data File Error.");
inline constexpr const char* kErrorTitle = QT_TRANSLATE_NOOP("Failure", "Error");
QString DataFileErrorText();
QString ErrorTitleText();
