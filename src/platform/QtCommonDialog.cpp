#include "platform/QtCommonDialog.h"

#include "platform/FontCatalogue.h"
#include "platform/SystemColors.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QPrintDialog>
#include <QPrinter>

QStringList QtCommonDialogBackend::nameFilters(const QString& filter)
{
    QStringList out;
    const QStringList parts = filter.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
            const QString t = p.trimmed();
            patterns << t;
            if (t.toLower() != t) patterns << t.toLower();
            if (t.toUpper() != t) patterns << t.toUpper();
        }
        patterns.removeDuplicates();
        out << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(u' '));
    }
    return out;
}

bool QtCommonDialogBackend::fileDialog(CommonDialog& d, bool save)
{
    QFileDialog dialog(m_parent ? m_parent : QApplication::activeWindow(), d.DialogTitle);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = nameFilters(d.Filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!d.DefaultExt.isEmpty())
        dialog.setDefaultSuffix(d.DefaultExt);
    if (!d.FileName.isEmpty())
        dialog.selectFile(d.FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    d.FileName = dialog.selectedFiles().constFirst();
    return true;
}

bool QtCommonDialogBackend::openFile(CommonDialog& d, bool&) { return fileDialog(d, false); }
bool QtCommonDialogBackend::saveFile(CommonDialog& d, bool&) { return fileDialog(d, true); }

bool QtCommonDialogBackend::chooseColor(CommonDialog& d, bool&)
{
    const QColor chosen = QColorDialog::getColor(ResolveColor(d.Color), m_parent, QString());
    if (!chosen.isValid())
        return false;
    d.Color = ColorValue(chosen);
    return true;
}

bool QtCommonDialogBackend::chooseFont(CommonDialog& d, bool&)
{
    bool ok = false;
    const QFont start = m_fonts.font(d.FontName, d.FontSize > 0 ? d.FontSize : 9, d.FontBold, d.FontItalic);
    const QFont chosen = QFontDialog::getFont(&ok, start, m_parent, QString());
    if (!ok)
        return false;
    // Keep the stored face when the user kept its stand-in.
    const QString family = chosen.family();
    if (family != m_fonts.familyFor(d.FontName))
        d.FontName = family;
    d.FontSize = float(chosen.pointSizeF());
    d.FontBold = chosen.bold();
    d.FontItalic = chosen.italic();
    return true;
}

bool QtCommonDialogBackend::setupPrinter(CommonDialog&, bool& failed)
{
    if (!m_printer) {
        failed = true;
        return false;
    }
    QPrintDialog dialog(m_printer, m_parent);
    return dialog.exec() == QDialog::Accepted;
}
