#include "app/MenuToolbar.h"

#include "app/MainWindow.h"
#include "app/PngIcons.h"
#include "platform/Twips.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace {

constexpr int kToolbarTwips = 930;

MenuEntry Entry(const char* name, const char* caption, Command command)
{
    return {name, QString::fromUtf8(caption), command};
}

}  // namespace

const std::vector<MenuDef>& MenuTable()
{
    static const std::vector<MenuDef> table = {
        {"mnuFile",
         QStringLiteral("&F/ﾌｧｲﾙ"),
         {Entry("mnuNew", "&N/新規", Command::New),
          Entry("mnuSave", "&S/保存", Command::Save),
          Entry("mnuLode", "&L/読込", Command::Load),
          Entry("mnuSaveCSV", "&C/CSV保存", Command::SaveCsv),
          Entry("mnuLoadCSV", "&V/CSV読込", Command::LoadCsv),
          Entry("mnuImportTracks", "&T/曲目ﾘｽﾄ取込...", Command::ImportTracks),
          Entry("mnuSavePDF", "&P/ＰＤＦ保存", Command::SavePdf),
          Entry("mnuSavePNG", "&G/ＰＮＧ保存", Command::SavePng),
          Entry("mnuDB", "&D/データベース操作", Command::Database),
          {"mnuD", QString(), std::nullopt},
          Entry("mnuQuit", "&Q/終了", Command::Quit)}},
        {"mnuEdit",
         QStringLiteral("&E/編集"),
         {Entry("mnuHyoujun", "&M/標準文字と枠線", Command::EditStandard),
          Entry("mnuTitle", "&I/ﾀｲﾄﾙ名", Command::EditTitle),
          Entry("mnuTandS", "&J/時間と音源", Command::EditTimeSource),
          Entry("mnuBack", "&B/背表紙とMDシール数", Command::EditRear),
          Entry("mnuIndex", "&N/ｲﾝﾃﾞｯｸｽ", Command::EditIndex),
          Entry("mnuKeijou", "&K/ﾀｲﾄﾙ･ｼｰﾙ形状", Command::EditShape)}},
        {"mnuPrint",
         QStringLiteral("&P/印刷"),
         {Entry("mnuPrint2", "&2/印刷", Command::Print),
          Entry("mnuPrintset", "&3/プリンタの設定", Command::PrintSetup),
          Entry("mnuPreview", "&4/印刷プレビュー", Command::PrintPreview),
          Entry("mnuCalibrate", "&5/印刷位置の補正...", Command::Calibrate)}},
        {"mnuHelp",
         QStringLiteral("&H/ﾍﾙﾌﾟ"),
         {Entry("mnuAbout", "&A/QORVについて", Command::About),
          Entry("mnuQorvhelp", "&H/QORVヘルプ", Command::Help)}},
    };
    return table;
}

const std::vector<ToolbarButtonDef>& ToolbarTable()
{
    static const std::vector<ToolbarButtonDef> table = {
        {QStringLiteral("Load"), QStringLiteral("Load"), QStringLiteral("読み込み"), 1},
        {QStringLiteral("Save"), QStringLiteral("Save"), QStringLiteral("保存"), 2},
        {QStringLiteral("Font"), QStringLiteral("Font"), QStringLiteral("標準文字"), 3},
        {QStringLiteral("Title"), QStringLiteral("Title"), QStringLiteral("題目"), 4},
        {QStringLiteral("Disk Time"), QStringLiteral("Time"), QStringLiteral("時間と音源"), 5},
        {QStringLiteral("Rear"), QStringLiteral("Rear"), QStringLiteral("背表紙とラベル数"), 6},
        {QStringLiteral("Index"), QStringLiteral("Song"), QStringLiteral("曲名（インデックス）"), 7},
        {QStringLiteral("Style"), QStringLiteral("Style"), QStringLiteral("形状"), 8},
        {QStringLiteral("Print"), QStringLiteral("Print"), QStringLiteral("挿絵無し印刷"), 9},
        {QStringLiteral("Print Set"), QStringLiteral("PrintS"), QStringLiteral("印刷設定"), 11},
        {QStringLiteral("Database"), QStringLiteral("Database"), QStringLiteral("データベース"), 12},
        {QStringLiteral("Help"), QStringLiteral("Help"), QStringLiteral("ヘルプ"), 13},
        {QStringLiteral("Quit"), QStringLiteral("Quit"), QStringLiteral("終了"), 14},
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
        if (key == QLatin1String(k))
            return command;
    }
    return std::nullopt;
}

std::optional<Command> CommandForPreviewElement(const QString& element)
{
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
    static const char* const files[kCount] = {
        "01-load",  "02-save",  "03-font",    "04-title",    "05-time",     "06-rear", "07-song",
        "08-style", "09-print", "10-picture", "11-printset", "12-database", "13-help", "14-quit",
    };
    if (number < 1 || number > kCount)
        return QIcon();
    const QString base = QStringLiteral(":/toolbar/%1").arg(QLatin1String(files[number - 1]));
    return PngIcon({base + QStringLiteral(".png"), base + QStringLiteral("@2x.png")});
}

void BuildMenus(MainWindow& window)
{
    QMenuBar* bar = window.menuBar();
    for (const MenuDef& def : MenuTable()) {
        QMenu* menu = bar->addMenu(def.caption);
        menu->setObjectName(QLatin1String(def.name));
        menu->menuAction()->setObjectName(QLatin1String(def.name));
        for (const MenuEntry& e : def.entries) {
            QAction* action = e.caption.isEmpty() ? menu->addSeparator() : menu->addAction(e.caption);
            action->setObjectName(QLatin1String(e.name));
            if (e.command) {
                const Command command = *e.command;
                QObject::connect(action, &QAction::triggered, &window,
                                 [&window, command] { window.runCommand(command); });
            }
        }
    }
}

QToolBar* BuildToolbar(MainWindow& window)
{
    auto* bar = new QToolBar(&window);
    bar->setObjectName(QStringLiteral("Toolbar1"));
    bar->setWindowTitle(QStringLiteral("Toolbar1"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setAllowedAreas(Qt::RightToolBarArea);
    bar->setOrientation(Qt::Vertical);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    const int width = Twips(kToolbarTwips, &window);
    bar->setFixedWidth(width);
    bar->setIconSize(QSize(24, 24));
    QFont small = bar->font();
    small.setPointSizeF(qMax(7.0, small.pointSizeF() - 1.0));
    bar->setFont(small);

    for (const ToolbarButtonDef& def : ToolbarTable()) {
        QAction* action = bar->addAction(ImageList1::picture(def.picture), def.caption);
        action->setObjectName(def.key);
        action->setToolTip(def.tip);
        action->setData(def.key);
        action->setProperty("picture", def.picture);
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action))) {
            button->setObjectName(QStringLiteral("Toolbar1_") + def.key);
            button->setFixedWidth(width - 4);
        }
    }
    QObject::connect(bar, &QToolBar::actionTriggered, &window, [&window](QAction* action) {
        if (const auto command = CommandForToolbarKey(action->data().toString()))
            window.runCommand(*command);
    });
    window.addToolBar(Qt::RightToolBarArea, bar);
    return bar;
}
