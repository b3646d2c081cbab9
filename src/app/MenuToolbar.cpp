/*
 * Builds the menu bar and the right-hand toolbar of the main window from two static tables and
 * passes what the user picks to MainWindow::runCommand. A menu entry carries its Command in the
 * table, while a toolbar button carries a key string that is looked up at the click; names of
 * preview elements have a similar lookup. The tables are filled once, at first use, and keep the
 * source texts. Translation happens while the widgets are built, so a translator has to be
 * installed before BuildMenus and BuildToolbar run.
 */
#include "app/MenuToolbar.h"

#include "app/MainWindow.h"
#include "app/PngIcons.h"
#include "platform/Twips.h"

#include <QAction>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <vector>

namespace {

// At 1440 twips to the inch and 96 dpi this is 930 * 96 / 1440 = 62 pixels, the same as
// MainWindow::kToolbarWidth, which reserves the room; change the two together.
constexpr int kToolbarTwips = 930;

// The name is kept as a bare pointer, so pass a string literal or something else that outlives the
// table.
MenuEntry entry(const char* name, const char* caption, Command command)
{
    return {name, QString::fromUtf8(caption), command};
}

// The tables hold the Japanese source texts; they are translated when shown.
QString shown(const QString& source)
{
    // The context must stay the one given to QT_TRANSLATE_NOOP in the tables, and the text goes
    // back to UTF-8 because those bytes are the lookup key. With no translation found, Qt returns
    // the source text itself.
    return QCoreApplication::translate("MenuToolbar", source.toUtf8().constData());
}

}  // namespace

const std::vector<MenuDef>& MenuTable()
{
    // Rows appear on screen in this order. The row with an empty caption and no command becomes a
    // separator.
    static const std::vector<MenuDef> table = {
        {"mnuFile",
         QString::fromUtf8(QT_TRANSLATE_NOOP("MenuToolbar", "&F/ﾌｧｲﾙ")),
         {entry("mnuNew", QT_TRANSLATE_NOOP("MenuToolbar", "&N/新規"), Command::New),
          entry("mnuSave", QT_TRANSLATE_NOOP("MenuToolbar", "&S/保存"), Command::Save),
          entry("mnuLode", QT_TRANSLATE_NOOP("MenuToolbar", "&L/読込"), Command::Load),
          entry("mnuSaveCSV", QT_TRANSLATE_NOOP("MenuToolbar", "&C/CSV保存"), Command::SaveCsv),
          entry("mnuLoadCSV", QT_TRANSLATE_NOOP("MenuToolbar", "&V/CSV読込"), Command::LoadCsv),
          entry("mnuImportTracks", QT_TRANSLATE_NOOP("MenuToolbar", "&T/曲目ﾘｽﾄ取込..."), Command::ImportTracks),
          entry("mnuImportCd", QT_TRANSLATE_NOOP("MenuToolbar", "&R/CDから取込..."), Command::ImportCd),
          entry("mnuSavePDF", QT_TRANSLATE_NOOP("MenuToolbar", "&P/ＰＤＦ保存"), Command::SavePdf),
          entry("mnuSavePNG", QT_TRANSLATE_NOOP("MenuToolbar", "&G/ＰＮＧ保存"), Command::SavePng),
          entry("mnuDB", QT_TRANSLATE_NOOP("MenuToolbar", "&D/データベース操作"), Command::Database),
          {"mnuD", QString(), std::nullopt},
          entry("mnuQuit", QT_TRANSLATE_NOOP("MenuToolbar", "&Q/終了"), Command::Quit)}},
        {"mnuEdit",
         QString::fromUtf8(QT_TRANSLATE_NOOP("MenuToolbar", "&E/編集")),
         {entry("mnuHyoujun", QT_TRANSLATE_NOOP("MenuToolbar", "&M/標準文字と枠線"), Command::EditStandard),
          entry("mnuTitle", QT_TRANSLATE_NOOP("MenuToolbar", "&I/ﾀｲﾄﾙ名"), Command::EditTitle),
          entry("mnuTandS", QT_TRANSLATE_NOOP("MenuToolbar", "&J/時間と音源"), Command::EditTimeSource),
          entry("mnuBack", QT_TRANSLATE_NOOP("MenuToolbar", "&B/背表紙とMDシール数"), Command::EditRear),
          entry("mnuIndex", QT_TRANSLATE_NOOP("MenuToolbar", "&N/ｲﾝﾃﾞｯｸｽ"), Command::EditIndex),
          entry("mnuKeijou", QT_TRANSLATE_NOOP("MenuToolbar", "&K/ﾀｲﾄﾙ･ｼｰﾙ形状"), Command::EditShape)}},
        {"mnuPrint",
         QString::fromUtf8(QT_TRANSLATE_NOOP("MenuToolbar", "&P/印刷")),
         {entry("mnuPrint2", QT_TRANSLATE_NOOP("MenuToolbar", "&2/印刷"), Command::Print),
          entry("mnuPrintset", QT_TRANSLATE_NOOP("MenuToolbar", "&3/プリンタの設定"), Command::PrintSetup),
          entry("mnuPreview", QT_TRANSLATE_NOOP("MenuToolbar", "&4/印刷プレビュー"), Command::PrintPreview),
          entry("mnuCalibrate", QT_TRANSLATE_NOOP("MenuToolbar", "&5/印刷位置の補正..."), Command::Calibrate),
          entry("mnuCollection", QT_TRANSLATE_NOOP("MenuToolbar", "&6/まとめて印刷..."),
                Command::PrintCollection)}},
        {"mnuHelp",
         QString::fromUtf8(QT_TRANSLATE_NOOP("MenuToolbar", "&H/ﾍﾙﾌﾟ")),
         {entry("mnuAbout", QT_TRANSLATE_NOOP("MenuToolbar", "&A/QORVについて"), Command::About),
          entry("mnuQorvhelp", QT_TRANSLATE_NOOP("MenuToolbar", "&H/QORVヘルプ"), Command::Help)}},
    };
    return table;
}

const std::vector<ToolbarButtonDef>& ToolbarTable()
{
    // Caption and key can differ: the button captioned "Index" has the key "Song". The key has to
    // match an entry in CommandForToolbarKey exactly, or the click does nothing. Picture numbers
    // follow ImageList1, not the row: 10 has no button here, so the tenth row uses 11.
    static const std::vector<ToolbarButtonDef> table = {
        {QString::fromUtf8(QT_TRANSLATE_NOOP("MenuToolbar", "Load")), QStringLiteral("Load"),
         QString::fromUtf8(QT_TRANSLATE_NOOP("MenuToolbar", "読み込み")), 1},
        {QString::fromUtf8(QT_TRANSLATE_NOOP("MenuToolbar", "Save")), QStringLiteral("Save"),
         QString::fromUtf8(QT_TRANSLATE_NOOP("MenuToolbar", "保存")), 2},
        {QString::fromUtf8(QT_TRANSLATE_NOOP("MenuToolbar", "Font")), QStringLiteral("Font"),
         QString::fromUtf8(QT_TRANSLATE_NOOP("MenuToolbar", "標準文字")), 3},
        {QString::fromUtf8(QT_TRANSLATE_NOOP("MenuToolbar", "Title")), QStringLiteral("Title"),
         QString::fromUtf8(QT_TRANSLATE_NOOP("MenuToolbar", "題目")), 4},
        {QString::fromUtf8(QT_TRANSLATE_NOOP("MenuToolbar", "Disk Time")), QStringLiteral("Time"),
         QString::fromUtf8(QT_TRANSLATE_NOOP("MenuToolbar", "時間と音源")), 5},
        {QString::fromUtf8(QT_TRANSLATE_NOOP("MenuToolbar", "Rear")), QStringLiteral("Rear"),
         QString::fromUtf8(QT_TRANSLATE_NOOP("MenuToolbar", "背表紙とラベル数")), 6},
        {QString::fromUtf8(QT_TRANSLATE_NOOP("MenuToolbar", "Index")), QStringLiteral("Song"),
         QString::fromUtf8(QT_TRANSLATE_NOOP("MenuToolbar", "曲名（インデックス）")), 7},
        {QString::fromUtf8(QT_TRANSLATE_NOOP("MenuToolbar", "Style")), QStringLiteral("Style"),
         QString::fromUtf8(QT_TRANSLATE_NOOP("MenuToolbar", "形状")), 8},
        {QString::fromUtf8(QT_TRANSLATE_NOOP("MenuToolbar", "Print")), QStringLiteral("Print"),
         QString::fromUtf8(QT_TRANSLATE_NOOP("MenuToolbar", "挿絵無し印刷")), 9},
        {QString::fromUtf8(QT_TRANSLATE_NOOP("MenuToolbar", "Print Set")), QStringLiteral("PrintS"),
         QString::fromUtf8(QT_TRANSLATE_NOOP("MenuToolbar", "印刷設定")), 11},
        {QString::fromUtf8(QT_TRANSLATE_NOOP("MenuToolbar", "Database")), QStringLiteral("Database"),
         QString::fromUtf8(QT_TRANSLATE_NOOP("MenuToolbar", "データベース")), 12},
        {QString::fromUtf8(QT_TRANSLATE_NOOP("MenuToolbar", "Help")), QStringLiteral("Help"),
         QString::fromUtf8(QT_TRANSLATE_NOOP("MenuToolbar", "ヘルプ")), 13},
        {QString::fromUtf8(QT_TRANSLATE_NOOP("MenuToolbar", "Quit")), QStringLiteral("Quit"),
         QString::fromUtf8(QT_TRANSLATE_NOOP("MenuToolbar", "終了")), 14},
    };
    return table;
}

std::optional<Command> CommandForToolbarKey(const QString& key)
{
    static const std::pair<const char*, Command> order[] = {
        {"Load", Command::Load},         {"Save", Command::Save},           {"Font", Command::EditStandard},
        {"Style", Command::EditShape},   {"Time", Command::EditTimeSource}, {"Title", Command::EditTitle},
        {"Rear", Command::EditRear},     {"Song", Command::EditIndex},      {"Print", Command::Print},
        {"PrintS", Command::PrintSetup}, {"Database", Command::Database},   {"Help", Command::Help},
        {"Quit", Command::Quit},
    };
    for (const auto& [k, command] : order) {
        // Whole strings are compared, case included, so "Print" and "PrintS" can't be mistaken for
        // each other.
        if (key == QLatin1String(k))
            return command;
    }
    return std::nullopt;
}

std::optional<Command> CommandForPreviewElement(const QString& element)
{
    // Several elements lead to one command, as with the three txtT names. IndexHeader is reached
    // from here alone; no menu entry or toolbar key has it.
    static const std::pair<const char*, Command> table[] = {
        {"txtT", Command::EditTitle},     {"txtTC", Command::EditTitle}, {"txtTR", Command::EditTitle},
        {"txtA", Command::EditIndex},     {"txtAC", Command::EditIndex}, {"txtAR", Command::EditIndex},
        {"Label1", Command::EditRear},    {"Label2", Command::EditRear}, {"Label3", Command::EditRear},
        {"Label4", Command::IndexHeader},
    };
    for (const auto& [name, command] : table) {
        if (element == QLatin1String(name))
            return command;
    }
    return std::nullopt;
}

QIcon ImageList1::picture(int number)
{
    // The position gives the number: picture 11 is files[10], "11-printset". Keep kCount equal to
    // the number of names, as a missing one would leave a null pointer at the end.
    static const char* const files[kCount] = {
        "01-load",  "02-save",  "03-font",    "04-title",    "05-time",     "06-rear", "07-song",
        "08-style", "09-print", "10-picture", "11-printset", "12-database", "13-help", "14-quit",
    };
    if (number < 1 || number > kCount)
        return QIcon();
    const QString base = QStringLiteral(":/toolbar/%1").arg(QLatin1String(files[number - 1]));
    // Smaller image first: the icon engine goes through the list in order and stops at the first
    // image large enough for the request.
    return PngIcon({base + QStringLiteral(".png"), base + QStringLiteral("@2x.png")});
}

// Call it once per window; a second call would append all the menus again.
void BuildMenus(MainWindow& window)
{
    QMenuBar* bar = window.menuBar();
    for (const MenuDef& def : MenuTable()) {
        QMenu* menu = bar->addMenu(shown(def.caption));
        menu->setObjectName(QLatin1String(def.name));
        // The menu and its action share one name, so a findChild by name must also give the type
        // wanted.
        menu->menuAction()->setObjectName(QLatin1String(def.name));
        for (const MenuEntry& e : def.entries) {
            QAction* action = e.caption.isEmpty() ? menu->addSeparator() : menu->addAction(shown(e.caption));
            action->setObjectName(QLatin1String(e.name));
            if (e.command) {
                const Command command = *e.command;
                // The handler is looked up when the entry is triggered, so subsystems may install
                // theirs after the menus are built. With the window as context, the connection
                // ends when it is destroyed.
                QObject::connect(action, &QAction::triggered, &window,
                                 [&window, command] { window.runCommand(command); });
            }
        }
    }
}

namespace {

// Holds Toolbar1 at its full height and scrolls it where the window is
// shorter (a large font or scale factor), so that no button goes into an
// overflow menu; as narrow as the bar unless the scroll bar is needed.
class ToolbarScroll : public QScrollArea {
public:
    // Takes ownership of the bar through setWidget. The bar needs its buttons and fixed width
    // beforehand, since adjustSize and fitWidth take their measure from them.
    explicit ToolbarScroll(QToolBar* bar)
    {
        setObjectName(QStringLiteral("Toolbar1Scroll"));
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        setWidget(bar);
        bar->adjustSize();
        fitWidth();
    }
    // The height of 1 keeps a tall bar from forcing a minimum height on the window; the width is
    // the one fitWidth last set.
    QSize sizeHint() const override { return {width(), 1}; }
    QSize minimumSizeHint() const override { return {width(), 1}; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        // A new height can make the scroll bar appear or go, so the width is worked out again.
        QScrollArea::resizeEvent(event);
        fitWidth();
    }

private:
    // For a bar 62 wide and 700 high with a 16-pixel scroll bar, an area 600 high gets a width of
    // 78 and one 800 high gets 62.
    void fitWidth()
    {
        const bool scrolls = widget()->height() > height();
        const int wanted = widget()->width() + (scrolls ? verticalScrollBar()->sizeHint().width() : 0);
        // Setting the width causes another resizeEvent, which comes back here; the comparison ends
        // that round.
        if (width() != wanted)
            setFixedWidth(wanted);
    }
};

}  // namespace

// Makes two nested toolbars: the returned one holds the buttons and sits in a ToolbarScroll, and
// an outer strip docks that in the window.
QToolBar* BuildToolbar(MainWindow& window)
{
    auto* bar = new QToolBar;
    bar->setObjectName(QStringLiteral("Toolbar1"));
    bar->setWindowTitle(QStringLiteral("Toolbar1"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setOrientation(Qt::Vertical);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    bar->setIconSize(QSize(24, 24));
    QFont small = bar->font();
    // One point below the default but at least 7: 9 gives 8, 7.5 gives 7. A font sized in pixels
    // reports -1 and also ends at 7.
    small.setPointSizeF(qMax(7.0, small.pointSizeF() - 1.0));
    bar->setFont(small);

    std::vector<QToolButton*> buttons;
    for (const ToolbarButtonDef& def : ToolbarTable()) {
        QAction* action = bar->addAction(ImageList1::picture(def.picture), shown(def.caption));
        action->setObjectName(def.key);
        action->setToolTip(shown(def.tip));
        // The click handler below reads the key from here, so the translated caption plays no part
        // in choosing the command.
        action->setData(def.key);
        action->setProperty("picture", def.picture);
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action))) {
            button->setObjectName(QStringLiteral("Toolbar1_") + def.key);
            buttons.push_back(button);
        }
    }
    // The original's width, or wider where a caption needs it (a larger desktop
    // font): the caption and the button's frame, two pixels each side.
    int width = Twips(kToolbarTwips, &window);
    const QFontMetrics metrics(small);
    // A caption 70 pixels wide gives 78 for the bar and 74 for each button, where 62 would be too
    // narrow.
    for (QToolButton* button : buttons)
        width = std::max(width, metrics.horizontalAdvance(button->text()) + 4 + 4);
    bar->setFixedWidth(width);
    for (QToolButton* button : buttons)
        button->setFixedWidth(width - 4);
    QObject::connect(bar, &QToolBar::actionTriggered, &window, [&window](QAction* action) {
        if (const auto command = CommandForToolbarKey(action->data().toString()))
            window.runCommand(*command);
    });

    auto* strip = new QToolBar(&window);
    strip->setObjectName(QStringLiteral("Toolbar1Strip"));
    strip->setWindowTitle(QStringLiteral("Toolbar1"));
    strip->setMovable(false);
    strip->setFloatable(false);
    strip->setAllowedAreas(Qt::RightToolBarArea);
    strip->setOrientation(Qt::Vertical);
    // Otherwise a right click would reach the main window's own menu, where toolbars can be
    // hidden.
    strip->setContextMenuPolicy(Qt::PreventContextMenu);
    strip->setContentsMargins(0, 0, 0, 0);
    if (strip->layout())
        strip->layout()->setContentsMargins(0, 0, 0, 0);
    // Comes after the width is fixed, because the ToolbarScroll constructor measures the bar.
    strip->addWidget(new ToolbarScroll(bar));
    window.addToolBar(Qt::RightToolBarArea, strip);
    return bar;
}
