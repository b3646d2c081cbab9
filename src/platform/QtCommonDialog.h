#pragma once

#include "platform/CommonDialog.h"
#include "platform/PrinterHandle.h"

#include <QStringList>

class FontCatalogue;
class QColorDialog;
class QDialog;
class QFileDialog;
class QPrintDialog;
class QPrinter;
class QWidget;

// The common dialogs over QFileDialog, QColorDialog, QPrintDialog and our FontDialog.
class QtCommonDialogBackend : public CommonDialogBackend {
public:
    QtCommonDialogBackend(const FontCatalogue& fonts, PrinterHandle printer, QWidget* parent = nullptr)
        : m_fonts(fonts), m_printer(printer), m_parent(parent)
    {}
    void setParent(QWidget* parent) { m_parent = parent; }

    bool openFile(CommonDialog& d, bool& failed) override;
    bool saveFile(CommonDialog& d, bool& failed) override;
    bool chooseColor(CommonDialog& d, bool& failed) override;
    bool chooseFont(CommonDialog& d, bool& failed) override;
    bool setupPrinter(CommonDialog& d, bool& failed) override;
    void setPrinterSetupFollowUp(const QString& caption, std::function<void()> then) override
    {
        m_followUpCaption = caption;
        m_followUp = std::move(then);
    }

    // "desc|pattern|desc|pattern" as Qt name filters; patterns match in either case.
    static QStringList nameFilters(const QString& filter);

    // Flags of the colour and font dialogs.
    static constexpr int kColorRgbInit = 1;          // start on Color
    static constexpr int kColorPreventFullOpen = 4;  // no custom-colour part
    static constexpr int kFontPrinterFonts = 2;      // the faces the printer can use: the installed ones
    static constexpr int kFontShowHelp = 4;          // a ヘルプ button; F1 opens the help there
    // Flag of the save dialog.
    static constexpr int kFileOverwritePrompt = 2;  // ask before replacing an existing file

    // Sets a dialog up from the properties, and reads the confirmed choice back.
    void prepareFileDialog(QFileDialog& dialog, const CommonDialog& d, bool save) const;
    void prepareColorDialog(QColorDialog& dialog, const CommonDialog& d) const;
    static void prepareSetupDialog(QPrintDialog& dialog);

protected:
    // Shows the dialog modally; tests answer it without showing it.
    virtual int runDialog(QDialog& dialog);

private:
    QWidget* dialogParent() const;
    bool fileDialog(CommonDialog& d, bool save);

    const FontCatalogue& m_fonts;
    PrinterHandle m_printer;
    QWidget* m_parent;
    QString m_followUpCaption;
    std::function<void()> m_followUp;
};
