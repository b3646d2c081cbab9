#include "platform/QtCommonDialog.h"

#include "platform/FontCatalogue.h"
#include "platform/SystemColors.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QValidator>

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
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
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
    if (runDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    d.FileName = dialog.selectedFiles().constFirst();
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

namespace {

// The style of a family that draws the wanted weight and slant, nearest to
// normal or bold weight. Qt's font dialog matches a plain font to the wrong
// style of families whose regular style is called "Book".
QString StyleFor(const QString& family, bool bold, bool italic)
{
    QString best;
    int bestScore = 1 << 20;
    const int wanted = bold ? QFont::Bold : QFont::Normal;
    for (const QString& style : QFontDatabase::styles(family)) {
        // Oblique counts as slanted as much as italic does.
        const QFont f = QFontDatabase::font(family, style, 12);
        if ((f.style() != QFont::StyleNormal) != italic)
            continue;
        const int weight = QFontDatabase::weight(family, style);
        if ((weight >= QFont::DemiBold) != bold)
            continue;
        // Nearest weight first, then the normal width, then the plainest name.
        const bool condensed = f.stretch() != 0 && f.stretch() != QFont::Unstretched;
        const int score = qAbs(weight - wanted) * 1000 + (condensed ? 500 : 0) + int(style.size());
        if (score < bestScore) {
            bestScore = score;
            best = style;
        }
    }
    return best;
}

// Qt's font dialog keeps whole sizes only: its size field takes integers.
QLineEdit* SizeEdit(const QFontDialog& dialog)
{
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
        if (qobject_cast<const QIntValidator*>(edit->validator()) || edit->property("qorvSizeEdit").toBool())
            return edit;
    }
    return nullptr;
}

QString SizeText(double size) { return QString::number(size, 'g', 4); }

}  // namespace

void QtCommonDialogBackend::prepareFontDialog(QFontDialog& dialog, const CommonDialog& d) const
{
    // Every installed face can be printed, so the printer's faces are all of them.
    dialog.setOption(QFontDialog::DontUseNativeDialog, true);
    const double size = d.FontSize > 0 ? d.FontSize : 9;
    QFont start = m_fonts.font(d.FontName, size, d.FontBold, d.FontItalic);
    const QString style = StyleFor(start.family(), d.FontBold, d.FontItalic);
    if (!style.isEmpty())
        start.setStyleName(style);
    dialog.setCurrentFont(start);
    if (QLineEdit* edit = SizeEdit(dialog)) {
        // Sizes such as 10.5 points can be typed and are shown as they are.
        auto* validator = new QDoubleValidator(1, 512, 1, edit);
        validator->setLocale(QLocale::c());
        validator->setNotation(QDoubleValidator::StandardNotation);
        edit->setValidator(validator);
        edit->setProperty("qorvSizeEdit", true);
        edit->setText(SizeText(size));
    }
}

void QtCommonDialogBackend::readFontDialog(const QFontDialog& dialog, CommonDialog& d) const
{
    const QFont chosen = dialog.currentFont();
    // Keep the stored face when the user kept its stand-in.
    const QString family = chosen.family();
    if (family != m_fonts.familyFor(d.FontName))
        d.FontName = family;
    bool sizeOk = false;
    const QLineEdit* edit = SizeEdit(dialog);
    const double typed = edit ? QLocale::c().toDouble(edit->text(), &sizeOk) : 0;
    if (sizeOk && typed > 0)
        d.FontSize = float(typed);
    else if (chosen.pointSizeF() > 0)
        d.FontSize = float(chosen.pointSizeF());
    d.FontBold = chosen.bold();
    d.FontItalic = chosen.italic();
}

bool QtCommonDialogBackend::chooseFont(CommonDialog& d, bool&)
{
    QFontDialog dialog(dialogParent());
    prepareFontDialog(dialog, d);
    if (runDialog(dialog) != QDialog::Accepted)
        return false;
    readFontDialog(dialog, d);
    return true;
}

bool QtCommonDialogBackend::setupPrinter(CommonDialog&, bool& failed)
{
    if (!m_printer) {
        failed = true;
        return false;
    }
    QPrintDialog dialog(m_printer, dialogParent());
    return runDialog(dialog) == QDialog::Accepted;
}
