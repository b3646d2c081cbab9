#include "platform/QtCommonDialog.h"

#include "fonts/FontCatalogue.h"
#include "platform/FontDialog.h"
#include "platform/SystemColors.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QGridLayout>
#include <QLabel>
#include <QMimeDatabase>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPushButton>

namespace {

// Sets a dialog up from the properties.
// Qt's own provider types each file of the folder shown by its first bytes,
// read on the window thread: a link to /proc/kmsg there would hang the
// dialog. By the name alone, then.
class NameOnlyIconProvider : public QFileIconProvider {
public:
    QIcon icon(const QFileInfo& info) const override
    {
        if (!info.isFile())
            return QFileIconProvider::icon(info);
        return QIcon::fromTheme(byName(info).iconName(), QFileIconProvider::icon(IconType::File));
    }
    QString type(const QFileInfo& info) const override
    {
        if (!info.isFile())
            return QFileIconProvider::type(info);
        const QMimeType mime = byName(info);
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }

private:
    QMimeType byName(const QFileInfo& info) const
    {
        return m_mimes.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    }
    QMimeDatabase m_mimes;
};

void prepareFileDialog(QFileDialog& dialog, const CommonDialogProperties& p, bool save)
{
    static NameOnlyIconProvider icons;
    dialog.setIconProvider(&icons);
    dialog.setWindowTitle(p.DialogTitle);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save                                            ? QFileDialog::AnyFile
                       : p.Flags.testFlag(DialogFlag::OpenMultiSelect) ? QFileDialog::ExistingFiles
                                                                       : QFileDialog::ExistingFile);
    if (!save && p.Flags.testFlag(DialogFlag::OpenFolders))
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    // Replacing the file the user chose asks nothing unless the caller wants it.
    dialog.setOption(QFileDialog::DontConfirmOverwrite,
                     !(save && p.Flags.testFlag(DialogFlag::FileOverwritePrompt)));
    const QStringList filters = QtCommonDialogBackend::NameFilters(p.Filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!p.DefaultExt.isEmpty())
        dialog.setDefaultSuffix(p.DefaultExt);
    if (!p.FileName.isEmpty())
        dialog.selectFile(p.FileName);
}

void prepareColorDialog(QColorDialog& dialog, const CommonDialogProperties& p)
{
    // The search for child widgets below needs Qt's own dialog; a native one would not have them.
    dialog.setOption(QColorDialog::DontUseNativeDialog, true);
    // Without the flag the dialog starts at black and p.Color is not looked at.
    dialog.setCurrentColor(p.Flags.testFlag(DialogFlag::ColorRgbInit) ? ResolveColor(p.Color) : QColor(Qt::black));
    if (!p.Flags.testFlag(DialogFlag::ColorPreventFullOpen))
        return;
    // Qt's dialog always carries the custom colours: hide their label, their
    // wells (the label's buddy) and the button that adds to them. Qt's own
    // texts, looked up as the dialog looks them up (not ours to translate).
    static const char* const customColors = "&Custom colors";
    static const char* const addToCustom = "&Add to Custom Colors";
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        // The match is by the text in the language now loaded; a label that reads differently
        // stays visible.
        if (label->text() == QColorDialog::tr(customColors)) {
            label->hide();
            if (QWidget* wells = label->buddy())
                wells->hide();
        }
    }
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == QColorDialog::tr(addToCustom))
            button->hide();
    }
}

// The set-up's paper properties offer margins and pages per sheet, which the
// print never uses (the sheet is drawn at its own place, one label set to a
// page): they are hidden where the properties dialog opens.
class HideUnusedPageSettings : public QObject {
public:
    explicit HideUnusedPageSettings(QPrintDialog& dialog) : QObject(&dialog), m_dialog(dialog)
    {
        QApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->inherits("QPrintPropertiesDialog"))
            return false;
        auto* properties = static_cast<QWidget*>(watched);
        QWidget* owner = properties->parentWidget();
        while (owner && owner != &m_dialog)
            owner = owner->parentWidget();
        if (!owner)
            return false;
        if (auto* margin = properties->findChild<QWidget*>(QStringLiteral("topMargin")))
            if (QWidget* box = margin->parentWidget(); box && box->objectName() != QLatin1String("pageSetup"))
                box->hide();
        if (auto* perSheet = properties->findChild<QWidget*>(QStringLiteral("pagesPerSheetButtonGroup")))
            perSheet->hide();
        return false;
    }

private:
    QPrintDialog& m_dialog;
};

void prepareSetupDialog(QPrintDialog& dialog)
{
    new HideUnusedPageSettings(dialog);
    // The dialog only sets the printer up; printing is the Print command's.
    dialog.setWindowTitle(QtCommonDialogBackend::tr("プリンタの設定"));
    for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>())
        if (QPushButton* ok = box->button(QDialogButtonBox::Ok))
            ok->setText(QtCommonDialogBackend::tr("OK"));
}

// The options Qt's CUPS dialog chose (job-hold-until, page ranges...), kept
// on the printer's engine as name, value, name, value...
constexpr auto kCupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// Qt's dialog starts on a queue even for a printer set to a PDF file, and OK
// would then take that queue: once it is shown (it lists the PDF entry only
// then), it moves to the PDF entry chosen before.
class ShowPdfFileChosen : public QObject {
public:
    explicit ShowPdfFileChosen(QPrintDialog& dialog) : QObject(&dialog) { dialog.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        watched->removeEventFilter(this);
        if (auto* printers = watched->findChild<QComboBox*>(QStringLiteral("printers"))) {
            // Qt's own caption, looked up as the dialog looks it up (not ours to translate).
            static const char* const printToFile = "Print to File (PDF)";
            const int pdf = printers->findText(QCoreApplication::translate("QPrintDialog", printToFile));
            if (pdf >= 0)
                printers->setCurrentIndex(pdf);
        }
        return false;
    }
};

void showPdfFileChosen(QPrintDialog& dialog, const QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        new ShowPdfFileChosen(dialog);
}

}  // namespace

void CopyPrinterSettings(const QPrinter& from, QPrinter& to)
{
    if (from.outputFormat() == QPrinter::PdfFormat) {
        to.setOutputFormat(QPrinter::PdfFormat);
        // An empty name would turn the printer back to the native format.
        if (!from.outputFileName().isEmpty())
            to.setOutputFileName(from.outputFileName());
        to.setPrinterName(from.printerName());
    } else {
        to.setOutputFileName(QString());
        to.setOutputFormat(QPrinter::NativeFormat);
        to.setPrinterName(from.printerName());
    }
    to.setPageLayout(from.pageLayout());
    to.setCopyCount(from.copyCount());
    to.setCollateCopies(from.collateCopies());
    to.setColorMode(from.colorMode());
    to.setDuplex(from.duplex());
    to.setPageOrder(from.pageOrder());
    to.setFullPage(from.fullPage());
    to.setPrintRange(from.printRange());
    to.setFromTo(from.fromPage(), from.toPage());
    to.setDocName(from.docName());
    QPrintEngine* source = const_cast<QPrinter&>(from).printEngine();
    if (QPrintEngine* target = to.printEngine(); source && target)
        target->setProperty(kCupsOptionsKey, source->property(kCupsOptionsKey));
}

// For example "Text|*.txt;*.Log" becomes the one entry "Text (*.txt *.TXT *.Log *.log *.LOG)":
// each pattern as written, then its lower and upper case forms where they differ.
QStringList QtCommonDialogBackend::NameFilters(const QString& filter)
{
    QStringList out;
    const QStringList parts = filter.split(u'|');
    // Steps by pairs, so a last description without a pattern is dropped, and an empty filter,
    // which splits into a single part, gives no entries.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
            const QString t = p.trimmed();
            if (t.isEmpty())
                continue;
            patterns << t;
            if (t.toLower() != t)
                patterns << t.toLower();
            if (t.toUpper() != t)
                patterns << t.toUpper();
        }
        patterns.removeDuplicates();
        if (patterns.isEmpty())
            continue;
        // The description is shown as it stands; the list in brackets is for Qt.
        out << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(u' '));
    }
    return out;
}

QWidget* QtCommonDialogBackend::dialogParent() const
{
    // Above the dialog that asked (a font editor), else the main window.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    // May still be null when no window is active; the dialog then has no parent.
    return m_parent ? m_parent : QApplication::activeWindow();
}

int QtCommonDialogBackend::runDialog(QDialog& dialog) { return dialog.exec(); }

std::optional<QStringList> QtCommonDialogBackend::fileDialog(const CommonDialogProperties& p, bool save)
{
    QFileDialog dialog(dialogParent());
    prepareFileDialog(dialog, p, save);
    // Filled only by the folder button, so text in it after the dialog closes means that the
    // button ended it.
    QString folder;
    if (!save && p.Flags.testFlag(DialogFlag::OpenFolders)) {
        // Qt's dialog picks files or a folder, never both: a button takes the folder shown.
        auto* button = new QPushButton(tr("このﾌｫﾙﾀﾞを選ぶ"), &dialog);
        button->setObjectName(QStringLiteral("cmdChooseFolder"));
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
            grid->addWidget(button, grid->rowCount(), 0, 1, grid->columnCount());
        // The captured references are to locals of this function, which outlive the click because
        // it arrives while runDialog is still running.
        QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, &folder] {
            folder = dialog.directory().absolutePath();
            // done() is protected in QFileDialog but public in QDialog, hence the cast. accept()
            // would first look for a chosen file name, which a folder taken this way does not
            // need.
            static_cast<QDialog&>(dialog).done(QDialog::Accepted);
        });
    }
    if (runDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    QStringList chosen = folder.isEmpty() ? dialog.selectedFiles() : QStringList{folder};
    if (chosen.isEmpty())
        return std::nullopt;
    // Cut to one path unless several were asked for, so callers that expect one can take the
    // first.
    if (save || !p.Flags.testFlag(DialogFlag::OpenMultiSelect))
        chosen = QStringList{chosen.constFirst()};
    return chosen;
}

DialogResult<QStringList> QtCommonDialogBackend::openFile(const CommonDialogProperties& p)
{
    return fileDialog(p, false);
}

DialogResult<QString> QtCommonDialogBackend::saveFile(const CommonDialogProperties& p)
{
    const std::optional<QStringList> chosen = fileDialog(p, true);
    if (!chosen)
        return std::optional<QString>();
    // fileDialog answers nullopt instead of an empty list, so there is a first entry here.
    return std::optional<QString>(chosen->constFirst());
}

DialogResult<qint32> QtCommonDialogBackend::chooseColor(const CommonDialogProperties& p)
{
    QColorDialog dialog(dialogParent());
    prepareColorDialog(dialog, p);
    if (runDialog(dialog) != QDialog::Accepted)
        return std::optional<qint32>();
    // currentColor() holds the starting colour or the last one picked, even if an overridden
    // runDialog accepted without running the dialog.
    const QColor chosen = dialog.currentColor();
    if (!chosen.isValid())
        return std::optional<qint32>();
    return std::optional<qint32>(ColorValue(chosen));
}

DialogResult<FontChoice> QtCommonDialogBackend::chooseFont(const CommonDialogProperties& p)
{
    FontDialog dialog(m_fonts, p.font(), p.Flags, dialogParent());
    if (runDialog(dialog) != QDialog::Accepted)
        return std::optional<FontChoice>();
    return std::optional<FontChoice>(dialog.choice());
}

PrinterSetupResult QtCommonDialogBackend::setupPrinter(const CommonDialogProperties&)
{
    QPrinter* printer = m_printer;
    if (!printer)
        return DialogFailure::NotShown;
    // The dialog writes into the printer it is shown for as the user goes:
    // it gets a copy, and the printer takes the copy on OK only.
    QPrinter copy(QPrinter::HighResolution);
    CopyPrinterSettings(*printer, copy);
    QPrintDialog dialog(&copy, dialogParent());
    prepareSetupDialog(dialog);
    showPdfFileChosen(dialog, *printer);  // the copy is on a queue already
    bool followUp = false;
    if (m_followUp) {
        const QList<QDialogButtonBox*> boxes = dialog.findChildren<QDialogButtonBox*>();
        if (!boxes.isEmpty()) {
            QPushButton* button = boxes.first()->addButton(m_followUpCaption, QDialogButtonBox::ActionRole);
            button->setObjectName(QStringLiteral("cmdFollowUp"));
            QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, &followUp] {
                followUp = true;
                dialog.accept();  // the chosen printer is set up first
            });
        }
    }
    if (runDialog(dialog) != QDialog::Accepted)
        return std::optional<std::monostate>();
    CopyPrinterSettings(copy, *printer);
    if (followUp)
        m_followUp();
    return std::optional<std::monostate>(std::monostate());
}
