// Qt's own texts in Japanese, and a proportional face for menus and dialogs.
#include "app/Localisation.h"
#include "platform/QtCommonDialog.h"
#include "support/Scripted.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class AnsweredBackend : public QtCommonDialogBackend {
public:
    using QtCommonDialogBackend::QtCommonDialogBackend;
    std::function<int(QDialog&)> answer;

protected:
    int runDialog(QDialog& dialog) override { return answer(dialog); }
};

QStringList ButtonTexts(QDialog& dialog)
{
    QStringList texts;
    for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>())
        for (QAbstractButton* b : box->buttons())
            texts << b->text();
    return texts;
}

}  // namespace

TEST(Localisation, QtsOwnTextsAreJapaneseAndThePrinterSetUpConfirmsWithOk)
{
    ASSERT_TRUE(InstallQtTranslation(*qApp)) << "install qt6-translations-l10n";
    EXPECT_EQ(InterfaceLanguage(), QStringLiteral("ja"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
    const QString replace = QCoreApplication::translate("QFileDialog",
                                                        "%1 already exists.\nDo you want to replace it?");
    EXPECT_TRUE(replace.contains(QStringLiteral("%1")));
    EXPECT_NE(replace, QStringLiteral("%1 already exists.\nDo you want to replace it?"));

    FakeFontCatalogue fonts;
    QPrinter printer;
    AnsweredBackend backend(fonts, &printer);
    QStringList shown, afterChange;
    QString title;
    backend.answer = [&](QDialog& dialog) {
        dialog.show();
        title = dialog.windowTitle();
        shown = ButtonTexts(dialog);
        // Another printer chosen in the dialog keeps the set-up's button.
        if (auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
            printers && printers->count() > 1)
            printers->setCurrentIndex((printers->currentIndex() + 1) % printers->count());
        afterChange = ButtonTexts(dialog);
        return int(QDialog::Rejected);
    };
    CommonDialog cd(backend);
    EXPECT_EQ(cd.Action(CommonDialog::PrinterSetup), CommonDialog::Result::Cancelled);
    EXPECT_TRUE(shown.contains(QStringLiteral("OK"))) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("キャンセル"))) << shown.join(u'|').toStdString();
    EXPECT_FALSE(shown.join(u'|').contains(QStringLiteral("印刷")));
    EXPECT_EQ(afterChange, shown);
    EXPECT_EQ(title, QStringLiteral("プリンタの設定"));
}

TEST(Localisation, AFixedWidthInterfaceFaceGivesWayToAProportionalOne)
{
    const QFont before = QApplication::font();
    QFont fixed(QStringLiteral("IPAGothic"), 9);
    QApplication::setFont(fixed);
    ChooseInterfaceFont();
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), QFontInfo(QFont(QStringLiteral("IPAPGothic"))).family());
    EXPECT_EQ(QApplication::font().pointSize(), 9);

    // A proportional desktop default stays.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    ChooseInterfaceFont();
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), QStringLiteral("DejaVu Sans"));
    QApplication::setFont(before);
}
