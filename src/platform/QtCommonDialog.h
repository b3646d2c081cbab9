#pragma once

#include "platform/CommonDialog.h"
#include "platform/PrinterHandle.h"

#include <QCoreApplication>
#include <QStringList>
#include <optional>

class FontCatalogue;
class QDialog;
class QPrinter;
class QWidget;

// Gives `to` what `from` is set to: the queue or the PDF file, the paper and
// the job's options.
void CopyPrinterSettings(const QPrinter& from, QPrinter& to);

// The common dialogs over QFileDialog, QColorDialog, QPrintDialog and our FontDialog.
class QtCommonDialogBackend : public CommonDialogBackend {
    Q_DECLARE_TR_FUNCTIONS(QtCommonDialogBackend)
public:
    QtCommonDialogBackend(const FontCatalogue& fonts, PrinterHandle printer, QWidget* parent = nullptr)
        : m_fonts(fonts), m_printer(printer), m_parent(parent)
    {}
    void setParent(QWidget* parent) { m_parent = parent; }

    DialogResult<QStringList> openFile(const CommonDialogProperties& p) override;
    DialogResult<QString> saveFile(const CommonDialogProperties& p) override;
    DialogResult<qint32> chooseColor(const CommonDialogProperties& p) override;
    DialogResult<FontChoice> chooseFont(const CommonDialogProperties& p) override;
    PrinterSetupResult setupPrinter(const CommonDialogProperties& p) override;
    void setPrinterSetupFollowUp(const QString& caption, std::function<void()> then) override
    {
        m_followUpCaption = caption;
        m_followUp = std::move(then);
    }

    // "desc|pattern|desc|pattern" as Qt name filters; patterns match in either case.
    static QStringList NameFilters(const QString& filter);

protected:
    // Shows the dialog modally; tests answer it without showing it.
    virtual int runDialog(QDialog& dialog);

private:
    QWidget* dialogParent() const;
    // The chosen paths; nullopt on cancel.
    std::optional<QStringList> fileDialog(const CommonDialogProperties& p, bool save);

    const FontCatalogue& m_fonts;
    PrinterHandle m_printer;
    QWidget* m_parent;
    QString m_followUpCaption;
    std::function<void()> m_followUp;
};
