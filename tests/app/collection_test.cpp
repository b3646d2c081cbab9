// まとめて印刷: the dialog's sets, order and copies, database records, ＰＤＦ保存 and failures.
#include "app/CollectionDialog.h"
#include "app/MainWindow.h"
#include "app/PrintCommands.h"
#include "database/LabelDatabase.h"
#include "document/LabelFile.h"
#include "fonts/FontCatalogue.h"
#include "print/RecordingPrinterSurface.h"
#include "support/PdfTools.h"
#include "support/PrintingApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

// Holds what the tests share: the commands' options, the settings file in the temporary folder and
// the window. A test writes its label files, puts its steps in inDialog and calls run(); the
// checks made after run() look at what the closed dialog left behind, such as messages and saved
// files.
struct PrintCollectionFixture : ::testing::Test, PdfPrintingApp<SystemFontCatalogue> {
    QSettings settings{dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
    PrintCommandOptions options;
    // The body of a test, called with the dialog the command has built. It gets the dialog by
    // reference for the length of that call, so nothing should hold on to it. A failed ASSERT in
    // here leaves this function only; the test goes on after run().
    std::function<void(CollectionDialog&)> inDialog;

    void SetUp() override
    {
        openWindow();
        options.settings = &settings;
        // Fixed to true so that the result does not hang on the printers of the machine running
        // the tests.
        options.printersInstalled = [] { return true; };
        // No test creates none.mdb, so a test that wants records has to point databasePath at its
        // own file before run().
        options.databasePath = dir.filePath(QStringLiteral("none.mdb"));
        // Stands in for showing the dialog: inDialog runs straight through, then the dialog counts
        // as cancelled, so nobody has to close it.
        options.runDialog = [this](QDialog& d) {
            auto* collection = qobject_cast<CollectionDialog*>(&d);
            // EXPECT, since ASSERT returns without a value and this lambda returns an int. The
            // test for null below then keeps a wrong dialog from being used.
            EXPECT_NE(collection, nullptr);
            if (collection && inDialog)
                inDialog(*collection);
            return int(QDialog::Rejected);
        };
    }
    void run()
    {
        // The handlers are installed afresh with the options as they stand now, so changes to
        // options belong before run(). EachFailureSaysWhatHappened relies on this when it swaps
        // the printer surface between its cases.
        InstallPrintCommands(*window, options);
        window->runCommand(Command::PrintCollection);
    }
    // Label files a.mdc, b.mdc, g.mdc titled Alpha, Beta, Gamma.
    QStringList writeLabels()
    {
        QStringList paths;
        for (const char* name : {"Alpha", "Beta", "Gamma"}) {
            LabelDocument d = FullLabel();
            d.TitleText = QString::fromLatin1(name);
            // The file takes the first letter of the title in lower case, so Alpha is saved as
            // a.mdc. Name order and title order are therefore the same.
            const QString path = dir.filePath(QString::fromLatin1(name).left(1).toLower() +
                                              QStringLiteral(".mdc"));
            EXPECT_TRUE(LabelFile::SaveLabelFile(d, LabelFile::StateFor(path)));
            paths.push_back(path);
        }
        return paths;
    }
    // Gives one title for each set to be printed, so a label with three copies appears three times
    // in a row.
    static QStringList titles(const CollectionDialog& d)
    {
        QStringList t;
        for (const LabelDocument& s : d.sets())
            t.push_back(s.TitleText);
        return t;
    }
    // Presses a button by its object name. If the button is missing, the ASSERT ends this helper
    // only, and the caller carries on after recording the failure.
    static void click(CollectionDialog& d, const char* name)
    {
        auto* b = d.findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        b->click();
    }
};

}  // namespace

TEST_F(PrintCollectionFixture, OrderAndCopiesOfTheSets)
{
    const QStringList paths = writeLabels();
    inDialog = [&](CollectionDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmCollection"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("まとめて印刷"));
        auto* twoUp = d.findChild<QCheckBox*>(QStringLiteral("chkTwoUp"));
        ASSERT_NE(twoUp, nullptr);
        EXPECT_EQ(twoUp->text(), QStringLiteral("1 ページに 2 組(&2)"));
        EXPECT_TRUE(twoUp->isChecked());
        // The folder brings its three label files in name order.
        dialogs.steps.push_back([&](CommonDialogProperties& p) {
            EXPECT_TRUE(p.Flags.testFlag(DialogFlag::OpenFolders));
            // The step answers as if the folder itself had been chosen, not the files in it. It
            // has to be queued before the click, because the click is what opens the file dialog.
            p.FileNames = {dir.path()};
            p.FileName = dir.path();
            return true;
        });
        click(d, "cmdAddFiles");
        EXPECT_EQ(titles(d), (QStringList{"Alpha", "Beta", "Gamma"}));
        // Two sets share a page, so three sets need one full page and one half-filled page.
        EXPECT_EQ(d.composed().pages, 2);
        EXPECT_EQ(d.shownPages().size(), 2u);

        // Positions count from 0: 2 is Gamma, which changes places with Beta above it.
        d.select(2);
        click(d, "cmdUp");
        EXPECT_EQ(titles(d), (QStringList{"Alpha", "Gamma", "Beta"}));
        d.select(0);
        click(d, "cmdDown");
        EXPECT_EQ(titles(d), (QStringList{"Gamma", "Alpha", "Beta"}));
        click(d, "cmdDown");  // Alpha still selected: to the end
        EXPECT_EQ(titles(d), (QStringList{"Gamma", "Beta", "Alpha"}));
        click(d, "cmdDown");  // nothing below the last
        EXPECT_EQ(titles(d), (QStringList{"Gamma", "Beta", "Alpha"}));
        // Position 1 is Beta. With three copies there are 1 + 3 + 1 = 5 sets, which take three
        // pages at two to a page.
        d.select(1);
        d.setCopies(3);
        EXPECT_EQ(titles(d), (QStringList{"Gamma", "Beta", "Beta", "Beta", "Alpha"}));
        EXPECT_EQ(d.composed().pages, 3);
        // Removing Gamma leaves three copies of Beta and one Alpha: four sets on two pages.
        d.select(0);
        click(d, "cmdDelete");
        EXPECT_EQ(titles(d), (QStringList{"Beta", "Beta", "Beta", "Alpha"}));
        EXPECT_EQ(d.composed().pages, 2);
        // With one set to a page the same four sets take four pages, and the shown pages must
        // follow at once.
        d.setTwoUp(false);
        EXPECT_EQ(d.composed().pages, 4);
        EXPECT_EQ(d.shownPages().size(), 4u);
        EXPECT_FALSE(d.shownPages()[0].isNull());
    };
    run();
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PrintCollectionFixture, DatabaseRecordsTakeTheOpenLabelsFonts)
{
    const QString db = dir.filePath(QStringLiteral("Qorvdb.mdb"));
    ASSERT_TRUE(LabelDatabase::createEmpty(db));
    {
        // The inner block ends the test's own hold on the database before the dialog reads it.
        auto opened = LabelDatabase::open(db);
        ASSERT_TRUE(opened);
        ASSERT_TRUE(
            (*opened)->add({QStringLiteral("Rec One"), QStringLiteral("1 a\r\n2 b"), QStringLiteral("R1")}));
        ASSERT_TRUE((*opened)->add({QStringLiteral("Rec Two"), QStringLiteral("1 c"), QStringLiteral("R2")}));
    }
    options.databasePath = db;
    // Values that a fresh label would hardly have, so finding them in the sets shows that they
    // came from the open label.
    doc.TitleFontName = QStringLiteral("Open Title Face");
    doc.IndexFontSize = 13;
    inDialog = [&](CollectionDialog& d) {
        EXPECT_EQ(d.recordTitles(), (QStringList{"Rec One", "Rec Two"}));
        // The numbers are positions in recordTitles(), and the order given is kept: 1 then 0 puts
        // Rec Two ahead of Rec One.
        d.addRecords({1, 0});
        const std::vector<LabelDocument> sets = d.sets();
        ASSERT_EQ(sets.size(), 2u);
        const LabelDocument& two = sets[0];
        EXPECT_EQ(two.TitleText, QStringLiteral("Rec Two"));
        EXPECT_EQ(two.IndexText, QStringLiteral("1 c"));
        EXPECT_EQ(two.RearTitle, QStringLiteral("R2"));
        // Only the title, index and rear text come from the record; fonts and seal shape follow
        // the open label in both sets.
        for (const LabelDocument& s : sets) {
            EXPECT_EQ(s.TitleFontName, QStringLiteral("Open Title Face"));
            EXPECT_EQ(s.IndexFontSize, 13);
            EXPECT_EQ(s.SealShape, doc.SealShape);
        }
        // The prefix tells a record from a label file in the list of sets.
        EXPECT_EQ(d.setNames(), (QStringList{"[DB] Rec Two", "[DB] Rec One"}));
    };
    run();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(doc.TitleText, FullLabel().TitleText);  // the open label stays as it was
}

TEST_F(PrintCollectionFixture, SavePdfWritesEveryPage)
{
    const QStringList paths = writeLabels();
    inDialog = [&](CollectionDialog& d) {
        d.addPaths(paths);
        d.select(0);
        d.setCopies(2);  // four sets: two pages
        dialogs.steps.push_back([&](CommonDialogProperties& p) {
            EXPECT_EQ(p.DialogTitle, QStringLiteral("ＰＤＦ保存"));
            EXPECT_EQ(p.DefaultExt, QStringLiteral("pdf"));
            p.FileName = dir.filePath(QStringLiteral("all.pdf"));
            return true;
        });
        click(d, "cmdSavePdf");
        d.setTwoUp(false);
        // Each save takes one step from the queue, so the second step is added only after the
        // first click has used up its own.
        dialogs.steps.push_back([&](CommonDialogProperties& p) {
            p.FileName = dir.filePath(QStringLiteral("one.pdf"));
            return true;
        });
        click(d, "cmdSavePdf");
    };
    run();
    EXPECT_TRUE(messages.shown.empty());
    // A missing file has size 0 here, so this catches both a file that was not written and one
    // with hardly anything in it.
    ASSERT_TRUE(QFileInfo(dir.filePath(QStringLiteral("all.pdf"))).size() > 1000);
    // Counting pages needs the Poppler tools; without them only the size of all.pdf is checked.
    if (HavePoppler()) {
        EXPECT_EQ(PdfPageCount(dir.filePath(QStringLiteral("all.pdf"))), 2);
        // The same four sets, now one to a page.
        EXPECT_EQ(PdfPageCount(dir.filePath(QStringLiteral("one.pdf"))), 4);
    }
}

TEST_F(PrintCollectionFixture, WithoutAPrinterPrintGoesIntoAChosenPdf)
{
    const QStringList paths = writeLabels();
    options.printersInstalled = [] { return false; };
    // An empty file name alone brings back the system's default queue.
    printer.setOutputFileName(QString());
    // Must follow the clearing of the name, which can switch the printer to a real queue; the
    // format set last is the one that holds.
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString chosen = dir.filePath(QStringLiteral("chosen.pdf"));
    QString title;
    bool pointerNormal = false;
    inDialog = [&](CollectionDialog& d) {
        d.addPaths(paths);
        d.setTwoUp(false);
        dialogs.steps.push_back([&](CommonDialogProperties& p) {
            title = p.DialogTitle;
            // Read while the file dialog is up: a busy pointer must not be showing while the user
            // picks a file.
            pointerNormal = QApplication::overrideCursor() == nullptr;
            p.FileName = chosen;
            return true;
        });
        click(d, "cmdPrint");
    };
    run();
    EXPECT_TRUE(messages.shown.empty()) << (messages.shown.empty() ? "" : messages.shown[0].text.toStdString());
    EXPECT_EQ(title, QStringLiteral("PDFファイルに印刷"));
    EXPECT_TRUE(pointerNormal);
    ASSERT_GT(QFileInfo(chosen).size(), 1000);
    if (HavePoppler()) {
        EXPECT_EQ(PdfPageCount(chosen), 3);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// One way for the dialog to fail and the message expected for it. text is how the message must
// begin and ending how it must close; details between the two are left open.
struct FailureCase {
    const char* name;
    std::function<void(PrintCollectionFixture&, CollectionDialog&)> act;
    QString text;
    MsgIcon icon;
    bool failingSurface = false;  // the printer fails on the third set's title
    QString ending = {};
};

TEST_F(PrintCollectionFixture, EachFailureSaysWhatHappened)
{
    const QStringList paths = writeLabels();
    // In the first case Gamma is the third set. At two sets to a page, sets 1 and 2 fill page 1
    // and Gamma opens page 2, so the message names page 2 and reports two sets as sent.
    const std::vector<FailureCase> cases = {
        {"printer stops at the third set, on page 2",
         [](PrintCollectionFixture&, CollectionDialog& d) { click(d, "cmdPrint"); },
         QStringLiteral("プリンターのエラーです。\nPrint に失敗しました。\n"), MsgIcon::None, true,
         QStringLiteral(
             "\n3 組目「g.mdc」（2 ページ目）で止まりました。\n1 組目から 2 組目までは印刷に送られました。")},
        {"no printer",
         [](PrintCollectionFixture& f, CollectionDialog& d) {
             f.services.printer = nullptr;
             click(d, "cmdPrint");
         },
         QStringLiteral("プリンターのエラーです。\nプリンターがありません。"), MsgIcon::None},
        {"PDF into a missing folder",
         [](PrintCollectionFixture& f, CollectionDialog& d) {
             f.dialogs.steps.push_back([&f](CommonDialogProperties& p) {
                 p.FileName = f.dir.filePath(QStringLiteral("gone/out.pdf"));
                 return true;
             });
             click(d, "cmdSavePdf");
         },
         QStringLiteral("PDFファイルを保存できませんでした。"), MsgIcon::Exclamation},
        {"an unreadable label file",
         [](PrintCollectionFixture& f, CollectionDialog& d) {
             d.addPaths({f.dir.filePath(QStringLiteral("no.mdc"))});
         },
         QStringLiteral("読めないファイルは入れませんでした。\n"), MsgIcon::Exclamation},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        // Cleared for each case, or the failing surface of the first case would stay in force for
        // the rest.
        options.makeSurface = {};
        if (c.failingSurface)
            options.makeSurface = [](QPrinter&) {
                auto s = std::make_unique<RecordingPrinterSurface>();
                s->failWhen = [](const RecordingPrinterSurface::Call& call) {
                    // Only printing text with Gamma in it fails, so everything sent for Alpha and
                    // Beta before it succeeds.
                    return call.op == QStringLiteral("Print") && call.text.contains(QStringLiteral("Gamma"));
                };
                return std::unique_ptr<PrinterSurface>(std::move(s));
            };
        // The case without a printer sets this pointer to null, so it is put back before each
        // case.
        services.printer = &printer;
        inDialog = [&](CollectionDialog& d) {
            d.addPaths(paths);
            c.act(*this, d);
            // A failure leaves the three good sets in the list, so the user can try again without
            // adding them anew.
            EXPECT_EQ(d.sets().size(), 3u);
        };
        run();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].text.startsWith(c.text)) << messages.shown[0].text.toStdString();
        EXPECT_TRUE(messages.shown[0].text.endsWith(c.ending)) << messages.shown[0].text.toStdString();
        EXPECT_EQ(messages.shown[0].icon, c.icon);
        EXPECT_EQ(messages.shown[0].buttons, MsgButtons::Ok);
    }
    // A failed print or save must also take back any busy pointer it has set.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(CollectionFailureText, NamesTheSetThePageAndWhatWentOut)
{
    // The set and page are passed counting from 0 and shown counting from 1: 2 and 1 read as set 3
    // on page 2. The last argument is a plain count of the sets sent, here sets 1 to 2.
    const Failure paper{FailureKind::Printer, QString(), QStringLiteral("用紙がありません。")};
    EXPECT_EQ(CollectionFailureText(paper, QStringLiteral("c.mdc"), 2, 1, 2),
              QStringLiteral(
                  "プリンターのエラーです。\n用紙がありません。\n3 組目「c.mdc」（2 ページ目）で止まりました。\n"
                  "1 組目から 2 組目までは印刷に送られました。"));
    // With nothing sent there is no range to name, so the text says that no set was printed.
    EXPECT_EQ(CollectionFailureText(paper, QStringLiteral("a.mdc"), 0, 0, 0),
              QStringLiteral(
                  "プリンターのエラーです。\n用紙がありません。\n1 組目「a.mdc」（1 ページ目）で止まりました。\n"
                  "どの組も印刷されていません。"));
}
