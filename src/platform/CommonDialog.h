#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

class CommonDialogBackend;

// The common-dialog component: set the properties, call Action, read the
// properties back. The dialogs themselves come from a backend, so tests can
// script them.
class CommonDialog {
public:
    enum ActionCode { OpenFile = 1, SaveFile = 2, Color_ = 3, Font = 4, PrinterSetup = 5 };

    // What Action did. Failed and CancelledWithError are failures the caller answers.
    enum class Result { Ok, Cancelled, CancelledWithError, Failed };

    // Flags of the open dialog.
    static constexpr int kOpenMultiSelect = 0x200;  // several files at once
    static constexpr int kOpenFolders = 0x100000;   // a folder may be chosen as well as files

    explicit CommonDialog(CommonDialogBackend& backend) : m_backend(backend) {}

    QString DialogTitle;
    QString Filter;            // "description|pattern|description|pattern..."
    QString DefaultExt;        // without the dot
    QString FileName;          // proposed on the way in, chosen full path on the way out
    QStringList FileNames;     // every path chosen for opening (kOpenMultiSelect); FileName is the first
    bool CancelError = false;  // kept between uses
    qint32 Color = 0;
    int Flags = 0;
    QString FontName;
    float FontSize = 0;
    bool FontBold = false;
    bool FontItalic = false;

    // Shows the dialog of `action` (1 to 5) modally. On a cancel with
    // CancelError off: the file dialogs hand back an empty FileName, the font
    // and colour dialogs leave every property as it was.
    [[nodiscard]] Result Action(int action);

    static bool isFailure(Result r) { return r == Result::Failed || r == Result::CancelledWithError; }

    // The chosen path with ".ext" appended when its name has no extension.
    static QString WithDefaultExt(const QString& path, const QString& ext);

private:
    CommonDialogBackend& m_backend;
};

// Shows the real dialogs. Each returns true when the user confirmed, having
// written the result into the dialog's properties; false on cancel, leaving
// them alone. `failed` is set when the dialog could not be shown at all.
class CommonDialogBackend {
public:
    virtual ~CommonDialogBackend() = default;
    virtual bool openFile(CommonDialog& d, bool& failed) = 0;
    virtual bool saveFile(CommonDialog& d, bool& failed) = 0;
    virtual bool chooseColor(CommonDialog& d, bool& failed) = 0;
    virtual bool chooseFont(CommonDialog& d, bool& failed) = 0;
    virtual bool setupPrinter(CommonDialog& d, bool& failed) = 0;

    // A button of our own in the printer set-up, captioned `caption`: it
    // confirms the set-up and, once the dialog has closed, runs `then`.
    // Without a real dialog there is no such button.
    virtual void setPrinterSetupFollowUp(const QString& caption, std::function<void()> then)
    {
        (void)caption;
        (void)then;
    }
};
