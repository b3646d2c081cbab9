#pragma once

#include "platform/CommonDialog.h"

class FontCatalogue;
class QPrinter;
class QWidget;

// The common dialogs over QFileDialog, QColorDialog, QFontDialog and QPrintDialog.
class QtCommonDialogBackend : public CommonDialogBackend {
public:
    QtCommonDialogBackend(const FontCatalogue& fonts, QPrinter* printer, QWidget* parent = nullptr)
        : m_fonts(fonts), m_printer(printer), m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }

    bool openFile(CommonDialog& d, bool& failed) override;
    bool saveFile(CommonDialog& d, bool& failed) override;
    bool chooseColor(CommonDialog& d, bool& failed) override;
    bool chooseFont(CommonDialog& d, bool& failed) override;
    bool setupPrinter(CommonDialog& d, bool& failed) override;

    // "desc|pattern|desc|pattern" as Qt name filters; patterns match in either case.
    static QStringList nameFilters(const QString& filter);

private:
    bool fileDialog(CommonDialog& d, bool save);

    const FontCatalogue& m_fonts;
    QPrinter* m_printer;
    QWidget* m_parent;
};
