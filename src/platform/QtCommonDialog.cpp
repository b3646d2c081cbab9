#include "platform/QtCommonDialog.h"

#include "platform/FontCatalogue.h"
#include "platform/FontDialog.h"
#include "platform/SystemColors.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

QStringList QtCommonDialogBackend::nameFilters(const QString& filter)
{
    QStringList out;
    const QStringList parts = filter.split(u'|');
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
    return m_parent ? m_parent : QApplication::activeWindow();
}

int QtCommonDialogBackend::runDialog(QDialog& dialog) { return dialog.exec(); }

void QtCommonDialogBackend::prepareFileDialog(QFileDialog& dialog, const CommonDialog& d, bool save) const
{
    dialog.setWindowTitle(d.DialogTitle);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save                                         ? QFileDialog::AnyFile
                       : (d.Flags & CommonDialog::kOpenMultiSelect) ? QFileDialog::ExistingFiles
                                                                    : QFileDialog::ExistingFile);
    if (!save && (d.Flags & CommonDialog::kOpenFolders))
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    // Replacing the file the user chose asks nothing unless the caller wants it.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(d.Flags & kFileOverwritePrompt));
    const QStringList filters = nameFilters(d.Filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!d.DefaultExt.isEmpty())
        dialog.setDefaultSuffix(d.DefaultExt);
    if (!d.FileName.isEmpty())
        dialog.selectFile(d.FileName);
}

bool QtCommonDialogBackend::fileDialog(CommonDialog& d, bool save)
{
    QFileDialog dialog(dialogParent());
    prepareFileDialog(dialog, d, save);
    QString folder;
    if (!save && (d.Flags & CommonDialog::kOpenFolders)) {
        // Qt's dialog picks files or a folder, never both: a button takes the folder shown.
        auto* button = new QPushButton(QStringLiteral("このﾌｫﾙﾀﾞを選ぶ"), &dialog);
        button->setObjectName(QStringLiteral("cmdChooseFolder"));
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
            grid->addWidget(button, grid->rowCount(), 0, 1, grid->columnCount());
        QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, &folder] {
            folder = dialog.directory().absolutePath();
            static_cast<QDialog&>(dialog).done(QDialog::Accepted);
        });
    }
    if (runDialog(dialog) != QDialog::Accepted)
        return false;
    const QStringList chosen = folder.isEmpty() ? dialog.selectedFiles() : QStringList{folder};
    if (chosen.isEmpty())
        return false;
    d.FileName = chosen.constFirst();
    if (!save)
        d.FileNames = (d.Flags & CommonDialog::kOpenMultiSelect) ? chosen : QStringList{d.FileName};
    return true;
}

bool QtCommonDialogBackend::openFile(CommonDialog& d, bool&) { return fileDialog(d, false); }
bool QtCommonDialogBackend::saveFile(CommonDialog& d, bool&) { return fileDialog(d, true); }

void QtCommonDialogBackend::prepareColorDialog(QColorDialog& dialog, const CommonDialog& d) const
{
    dialog.setOption(QColorDialog::DontUseNativeDialog, true);
    dialog.setCurrentColor((d.Flags & kColorRgbInit) ? ResolveColor(d.Color) : QColor(Qt::black));
    if (!(d.Flags & kColorPreventFullOpen))
        return;
    // Qt's dialog always carries the custom colours: hide their label, their
    // wells (the label's buddy) and the button that adds to them.
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->text() == QColorDialog::tr("&Custom colors")) {
            label->hide();
            if (QWidget* wells = label->buddy())
                wells->hide();
        }
    }
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == QColorDialog::tr("&Add to Custom Colors"))
            button->hide();
    }
}

bool QtCommonDialogBackend::chooseColor(CommonDialog& d, bool&)
{
    QColorDialog dialog(dialogParent());
    prepareColorDialog(dialog, d);
    if (runDialog(dialog) != QDialog::Accepted)
        return false;
    const QColor chosen = dialog.currentColor();
    if (!chosen.isValid())
        return false;
    d.Color = ColorValue(chosen);
    return true;
}

bool QtCommonDialogBackend::chooseFont(CommonDialog& d, bool&)
{
    FontDialog dialog(m_fonts, d, dialogParent());
    if (runDialog(dialog) != QDialog::Accepted)
        return false;
    dialog.readInto(d);
    return true;
}

void QtCommonDialogBackend::prepareSetupDialog(QPrintDialog& dialog)
{
    // The dialog only sets the printer up; printing is the Print command's.
    dialog.setWindowTitle(QStringLiteral("プリンタの設定"));
    for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>())
        if (QPushButton* ok = box->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
}

bool QtCommonDialogBackend::setupPrinter(CommonDialog&, bool& failed)
{
    if (!m_printer) {
        failed = true;
        return false;
    }
    QPrintDialog dialog(m_printer, dialogParent());
    prepareSetupDialog(dialog);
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
    const bool ok = runDialog(dialog) == QDialog::Accepted;
    if (ok && followUp)
        m_followUp();
    return ok;
}
