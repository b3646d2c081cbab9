#pragma once

#include <QFlags>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <utility>
#include <variant>

class CommonDialogBackend;

// The options of the dialogs, with the values of the Windows common dialogs
// (the font dialog's 6 is FontPrinterFonts | FontShowHelp). Each dialog reads
// only its own, so values of different dialogs may be the same.
enum class DialogFlag : quint32 {
    ColorRgbInit = 0x1,          // colour: start on Color
    ColorPreventFullOpen = 0x4,  // colour: no custom-colour part
    FontPrinterFonts = 0x2,      // font: the faces the printer can use, which are all the catalogue lists
    FontShowHelp = 0x4,          // font: a ヘルプ button; F1 opens the help there
    FileOverwritePrompt = 0x2,   // save: ask before replacing an existing file
    OpenMultiSelect = 0x200,     // open: several files at once
    OpenFolders = 0x100000,      // open: a folder may be chosen as well as files
};
Q_DECLARE_FLAGS(DialogFlags, DialogFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(DialogFlags)

// A face with its size and style, as the font dialog takes and gives it.
struct FontChoice {
    QString name;
    float size = 0;
    bool bold = false;
    bool italic = false;
    bool operator==(const FontChoice&) const = default;
};

// The component's properties. They keep their values between uses; a dialog
// changes only those its confirmed choice comes back in.
struct CommonDialogProperties {
    QString DialogTitle;
    QString Filter;            // "description|pattern|description|pattern..."
    QString DefaultExt;        // without the dot
    QString FileName;          // proposed on the way in, chosen full path on the way out
    QStringList FileNames;     // every path chosen for opening; FileName is the first
    bool CancelError = false;  // a cancel is a failure of the request
    qint32 Color = 0;
    DialogFlags Flags;
    QString FontName;
    float FontSize = 0;
    bool FontBold = false;
    bool FontItalic = false;

    FontChoice font() const { return {FontName, FontSize, FontBold, FontItalic}; }
    void setFont(const FontChoice& f)
    {
        FontName = f.name;
        FontSize = f.size;
        FontBold = f.bold;
        FontItalic = f.italic;
    }
    bool operator==(const CommonDialogProperties&) const = default;
};

// Why a request brought nothing back, beyond a plain cancel.
enum class DialogFailure {
    Cancelled,  // cancelled with CancelError on
    NotShown,   // the dialog could not be shown
};

// What a request brought back: the confirmed choice, nothing (cancelled), or
// a failure that the caller answers.
template <typename T>
class DialogResult {
public:
    // Implicit, so a request returns its choice, std::nullopt or a failure as it is.
    DialogResult(std::optional<T> choice) : m_choice(std::move(choice)) {}
    DialogResult(std::nullopt_t) {}
    DialogResult(DialogFailure failure) : m_failure(failure) {}

    bool failed() const { return m_failure.has_value(); }
    std::optional<DialogFailure> failure() const { return m_failure; }
    // Empty after a cancel and after a failure.
    const std::optional<T>& choice() const { return m_choice; }

private:
    std::optional<T> m_choice;
    std::optional<DialogFailure> m_failure;
};

// Printer set-up hands back nothing but whether it was confirmed.
using PrinterSetupResult = DialogResult<std::monostate>;

// The common-dialog component: the caller sets the properties and makes a
// request; the choice comes back typed and in the properties. The dialogs
// themselves come from a backend, so tests can script them.
class CommonDialog : public CommonDialogProperties {
public:
    explicit CommonDialog(CommonDialogBackend& backend) : m_backend(backend) {}

    // On a cancel with CancelError off the file requests empty FileName and
    // FileNames; the others leave every property as it was.
    DialogResult<QString> openFile();
    DialogResult<QStringList> openFiles();  // with OpenMultiSelect and OpenFolders
    DialogResult<QString> saveFile();
    DialogResult<qint32> chooseColor();
    DialogResult<FontChoice> chooseFont();
    PrinterSetupResult setupPrinter();

    CommonDialogProperties& properties() { return *this; }
    const CommonDialogProperties& properties() const { return *this; }

    // The chosen path with ".ext" appended when its name has no extension.
    static QString WithDefaultExt(const QString& path, const QString& ext);

private:
    // Whether the answer carries a choice; a cancel becomes a failure when
    // CancelError is on.
    template <typename T>
    bool chosen(DialogResult<T>& answer) const;
    // The same for a file dialog, whose cancel also empties the file names.
    template <typename T>
    bool chosenFiles(DialogResult<T>& answer);

    CommonDialogBackend& m_backend;
};

// Shows the real dialogs, set up from the properties, which it cannot change.
// Each returns the confirmed choice, nullopt on cancel, or NotShown.
class CommonDialogBackend {
public:
    virtual ~CommonDialogBackend() = default;
    virtual DialogResult<QStringList> openFile(const CommonDialogProperties& p) = 0;
    virtual DialogResult<QString> saveFile(const CommonDialogProperties& p) = 0;
    virtual DialogResult<qint32> chooseColor(const CommonDialogProperties& p) = 0;
    virtual DialogResult<FontChoice> chooseFont(const CommonDialogProperties& p) = 0;
    virtual PrinterSetupResult setupPrinter(const CommonDialogProperties& p) = 0;

    // A button of our own in the printer set-up, captioned `caption`: it
    // confirms the set-up and, once the dialog has closed, runs `then`.
    // Without a real dialog there is no such button.
    virtual void setPrinterSetupFollowUp(const QString& caption, std::function<void()> then)
    {
        (void)caption;
        (void)then;
    }
};
