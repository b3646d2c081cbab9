#include "app/FileSelectDialog.h"

#include "app/FileMessages.h"
#include "document/NativeName.h"
#include "platform/Messages.h"
#include "platform/SystemColors.h"
#include "platform/Twips.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kDepthRole = Qt::UserRole + 1;
constexpr int kPathRole = Qt::UserRole;
constexpr int kNameRole = Qt::UserRole;  // File1: the name as the system has it (NativeName)
constexpr int kDepthIndent = 10;         // pixels a level of the directory tree

const QString kFirstPattern = QStringLiteral("*.mdc");

// The window's fixed colours: the editors' yellows, the captions in the
// window-text colour, the buttons in the window-background colour.
const QColor& windowColor() { return kEditorYellow; }
const QColor& captionBackColor() { return kEditorPaleYellow; }
QColor captionTextColor() { return ResolveColor(SystemColor::WindowText); }
QColor buttonColor() { return ResolveColor(SystemColor::WindowBackground); }

// Where each control sits, in twips from the top left of the client area.
struct Placement {
    const char* name;
    int left, top, width, height;
};
constexpr Placement kPlacements[] = {
    {"Label1", 240, 120, 975, 255},    {"txtFName", 1320, 120, 1935, 405}, {"Label5", 3480, 120, 975, 255},
    {"txtMess", 3480, 480, 3135, 615}, {"Label2", 240, 720, 975, 255},     {"Drive1", 1320, 720, 1935, 390},
    {"Label3", 240, 1200, 975, 255},   {"Label4", 3480, 1200, 1215, 255},  {"Label6", 5400, 1200, 1095, 255},
    {"Dir1", 240, 1560, 3015, 2430},   {"File1", 3480, 1560, 1695, 2370},  {"cmbExt", 5280, 1560, 1335, 390},
    {"cmdOk", 5400, 2280, 1215, 735},  {"cmdNG", 5400, 3240, 1215, 735},
};
constexpr int kClientWidth = 6780;
constexpr int kClientHeight = 4215;

// The captions, by control name.
struct Caption {
    const char* name;
    const char* text;
};
constexpr Caption kCaptions[] = {
    {"Label1", QT_TRANSLATE_NOOP("FileSelectDialog", "ﾌｧｲﾙ名:")},
    {"Label5", QT_TRANSLATE_NOOP("FileSelectDialog", "ﾒｯｾｰｼﾞ:")},
    {"Label2", QT_TRANSLATE_NOOP("FileSelectDialog", "ﾄﾞﾗｲﾌﾞ:")},
    {"Label3", QT_TRANSLATE_NOOP("FileSelectDialog", "ﾃﾞｨﾚｸﾄﾘ:")},
    {"Label4", QT_TRANSLATE_NOOP("FileSelectDialog", "ﾌｧｲﾙ選択:")},
    {"Label6", QT_TRANSLATE_NOOP("FileSelectDialog", "拡張子:")},
};

// Names a control and puts it where the table says.
template <typename W>
W* placed(W* w, const char* name, const QWidget* window)
{
    w->setObjectName(QLatin1String(name));
    // The name must match the table exactly: a control that is not listed gets its object name but
    // no position or size.
    for (const Placement& p : kPlacements) {
        if (qstrcmp(p.name, name) == 0)
            w->setGeometry(TwipsRect(p.left, p.top, p.width, p.height, window));
    }
    return w;
}

// An absolute, clean directory path: empty stands for the working directory.
QString resolveDir(const QString& dir) { return NativeName::Absolute(dir); }

bool canShowDir(const QString& absDir)
{
    const auto native = NativeName::Encode(absDir);
    struct stat st {};
    return native && ::stat(native->constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           ::access(native->constData(), R_OK | X_OK) == 0;
}

// The entries of a folder of one kind, hidden ones left out, by their shown
// names in any case. Read as bytes: QDir names a file that is not UTF-8 with
// U+FFFD, finds no such file and leaves it out.
enum class Kind { Files, Dirs };
QStringList entriesOf(const QString& dir, Kind kind)
{
    QStringList names;
    const auto native = NativeName::Encode(dir);
    if (!native)
        return names;
    DIR* d = ::opendir(native->constData());
    if (!d)
        return names;
    while (const dirent* e = ::readdir(d)) {
        if (e->d_name[0] == '.')
            continue;
        struct stat st {};
        const QByteArray path = *native + '/' + e->d_name;
        if (::stat(path.constData(), &st) != 0)
            continue;
        if (kind == Kind::Files ? S_ISREG(st.st_mode) : S_ISDIR(st.st_mode))
            names << NativeName::Decode(e->d_name);
    }
    ::closedir(d);
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const QString da = NativeName::Display(a), db = NativeName::Display(b);
        const int c = da.compare(db, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

// "/" stays "/" and "/mnt/a" becomes "/mnt/a/". The added slash lets a prefix test tell "/mnt/a/x"
// from "/mnt/ab".
QString withSeparator(const QString& dir) { return dir.endsWith(u'/') ? dir : dir + u'/'; }

// Indents the entries of the directory list by their depth, as a tree.
class DepthDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o = option;
        // Only the left edge moves, by 10 pixels a level: an entry at depth 3 starts 30 pixels in.
        o.rect.adjust(indent(index), 0, 0, 0);
        QStyledItemDelegate::paint(painter, o, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // Widened by the same indent, so that the list reserves room for the shifted text.
        s.rwidth() += indent(index);
        return s;
    }

private:
    static int indent(const QModelIndex& index) { return index.data(kDepthRole).toInt() * kDepthIndent; }
};

// The dialog keeps a reference to its provider, so this one is static and lives until the program
// ends.
const MountedVolumes& theMountedVolumes()
{
    static const MountedVolumes mounted;
    return mounted;
}

}  // namespace

void DirListBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter opens the directory here; it must not reach the default button.
        if (QListWidgetItem* item = currentItem())
            emit openRequested(item->data(kPathRole).toString());
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void DirListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class goes first, because opening a directory clears the list and deletes its
    // items. For the same reason the item is not used after the signal. A double-click on empty
    // space finds no item and does nothing.
    QListWidget::mouseDoubleClickEvent(event);
    if (QListWidgetItem* item = itemAt(event->position().toPoint()))
        emit openRequested(item->data(kPathRole).toString());
}

FileSelectDialog::FileSelectDialog(LabelDocument& doc, EditorState& state, MessageService& messages,
                                   QWidget* parent)
    : FileSelectDialog(doc, state, messages, theMountedVolumes(), parent)
{}

FileSelectDialog::FileSelectDialog(LabelDocument& doc, EditorState& state, MessageService& messages,
                                   const VolumeProvider& volumes, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_state(state), m_messages(messages), m_volumeProvider(volumes),
      m_volumes(volumes.volumes()), m_pattern(kFirstPattern)
{
    // The order matters: the name box looks up a caption made by buildCaptions(), and the opening
    // steps use controls from all the build methods.
    buildWindow();
    buildCaptions();
    buildNameAndMessage();
    buildDriveList();
    buildLists();
    buildButtons();
    connectEvents();
    openingSteps();
}

void FileSelectDialog::buildWindow()
{
    setObjectName(QStringLiteral("frmFilesel"));
    setWindowTitle(tr("ﾌｧｲﾙ選択"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    setFixedSize(Twips(kClientWidth, this), Twips(kClientHeight, this));
    setAutoFillBackground(true);
    QPalette pal = StandardPalette();  // black texts on yellow on any desktop theme
    pal.setColor(QPalette::Window, windowColor());
    setPalette(pal);
}

void FileSelectDialog::buildCaptions()
{
    for (const Caption& c : kCaptions) {
        auto* label = placed(new QLabel(tr(c.text), this), c.name, this);
        // A label does not paint its own background by default; without this the caption colour
        // would not show.
        label->setAutoFillBackground(true);
        QPalette p = label->palette();
        p.setColor(QPalette::Window, captionBackColor());
        p.setColor(QPalette::WindowText, captionTextColor());
        label->setPalette(p);
    }
}

void FileSelectDialog::buildNameAndMessage()
{
    m_txtFName = placed(new QLineEdit(this), "txtFName", this);
    // Relies on buildCaptions() having created Label1; the lookup result is used without a null
    // test.
    findChild<QLabel*>(QStringLiteral("Label1"))->setBuddy(m_txtFName);
    m_txtMess = placed(new QLineEdit(this), "txtMess", this);
    m_txtMess->setReadOnly(true);
    m_txtMess->setFocusPolicy(Qt::NoFocus);
}

void FileSelectDialog::buildDriveList()
{
    m_drive = placed(new QComboBox(this), "Drive1", this);
    for (const Volume& v : m_volumes) {
        // The text may include the label, as in "/mnt/usb [DISK]", while the item data is the bare
        // root. Lookups go by that data, so they do not depend on the wording.
        m_drive->addItem(v.label.isEmpty() ? v.root : QStringLiteral("%1 [%2]").arg(v.root, v.label), v.root);
        m_drive->setItemData(m_drive->count() - 1, v.root, Qt::ToolTipRole);
    }
}

void FileSelectDialog::buildLists()
{
    m_dir = placed(new DirListBox(this), "Dir1", this);
    m_dir->setItemDelegate(new DepthDelegate(m_dir));
    m_file = placed(new QListWidget(this), "File1", this);
    m_ext = placed(new QComboBox(this), "cmbExt", this);
    m_ext->setEditable(true);
    // Text typed into the box is not added to its entries.
    m_ext->setInsertPolicy(QComboBox::NoInsert);
    m_ext->setEditText(m_pattern.text());
}

void FileSelectDialog::buildButtons()
{
    m_ok = placed(new QPushButton(tr("了解"), this), "cmdOk", this);
    m_ok->setDefault(true);
    m_ng = placed(new QPushButton(tr("取消"), this), "cmdNG", this);
    // Keeps this button from becoming the default when it takes the focus, so that role stays with
    // the other one.
    m_ng->setAutoDefault(false);
    for (QPushButton* b : {m_ok, m_ng}) {
        QPalette p = b->palette();
        p.setColor(QPalette::Button, buttonColor());
        b->setPalette(p);
    }
}

void FileSelectDialog::connectEvents()
{
    // activated comes from user choices, not from setCurrentIndex(), so selections made in code do
    // not start a drive change. The 0 marks a first attempt; see driveChanged().
    connect(m_drive, &QComboBox::activated, this, [this](int index) { driveChanged(index, 0); });
    connect(m_dir, &DirListBox::openRequested, this, &FileSelectDialog::openDirectory);
    connect(m_file, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { m_txtFName->setText(item->text()); });
    // Follows selection by keyboard as well. The click handler above is still needed: clicking the
    // entry that is already selected changes no selection, yet must put its name back over typed
    // text.
    connect(m_file, &QListWidget::itemSelectionChanged, this, [this] {
        const auto items = m_file->selectedItems();
        if (!items.isEmpty())
            m_txtFName->setText(items.first()->text());
    });
    connect(m_file, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        m_txtFName->setText(item->text());
        accepted();
    });
    connect(m_ext, &QComboBox::activated, this, [this](int index) {
        m_pattern = FilePattern(m_ext->itemText(index));  // the text the chosen entry puts into the box
        fillFileList();
    });
    connect(m_ok, &QPushButton::clicked, this, &FileSelectDialog::accepted);
    connect(m_ng, &QPushButton::clicked, this, &QDialog::reject);
}

// The opening steps run in order; a step that fails shows the message, moves
// the lists to the working directory, and the next step goes on.
void FileSelectDialog::openingSteps()
{
    auto recover = [this] {
        m_messages.show(tr("前回のパスが存在しませんので、起動パスに変更します。"), QString(), MsgButtons::Ok,
                        MsgIcon::None);
        setFileDir(QString());
        m_state.CurrentDir.clear();
    };
    if (!setFileDir(m_state.CurrentDir))
        recover();
    if (!setDirPath(m_state.CurrentDir))
        recover();
    selectVolumeFor(m_dirPath);
    // The mode's own sentence where it has one, so a translation can word it whole.
    if (m_state.FileDialogMode == kModeSave)
        m_txtMess->setText(tr("保存するﾌｧｲﾙを選択"));
    else if (m_state.FileDialogMode == kModeLoad)
        m_txtMess->setText(tr("読込するﾌｧｲﾙを選択"));
    else
        m_txtMess->setText(m_state.FileDialogMode + tr("するﾌｧｲﾙを選択"));
    m_txtFName->setText(m_state.CurrentFileName);
    // A listed name that shows otherwise than its bytes (CP932, a newline):
    // the box shows its entry, which keeps the bytes.
    for (int i = 0; i < m_file->count(); ++i) {
        QListWidgetItem* item = m_file->item(i);
        if (item->data(kNameRole).toString() == m_state.CurrentFileName &&
            item->text() != m_state.CurrentFileName) {
            m_file->setCurrentItem(item);
            m_txtFName->setText(item->text());
            break;
        }
    }
    m_ext->addItem(kFirstPattern);
    m_ext->setEditText(m_pattern.text());
    m_txtFName->setFocus();
    m_txtFName->selectAll();
}

// Checks before it changes anything: on false, the path and the list are still the previous ones.
// setDirPath() keeps the same rule, and the callers' fallbacks depend on it.
bool FileSelectDialog::setFileDir(const QString& dir)
{
    const QString abs = resolveDir(dir);
    if (!canShowDir(abs))
        return false;
    m_fileDir = abs;
    fillFileList();
    return true;
}

bool FileSelectDialog::setDirPath(const QString& dir)
{
    const QString abs = resolveDir(dir);
    if (!canShowDir(abs))
        return false;
    m_dirPath = abs;
    // Remembers the directory under its volume's root, so that driveChanged() can return to it
    // when the user comes back to that volume.
    m_lastDirOnVolume.insert(volumeFor(abs), abs);
    fillDirList();
    return true;
}

void FileSelectDialog::fillDirList()
{
    m_dir->clear();
    // The folders above by the path's text alone (QDir::cdUp would look each
    // one up by a name that may not be its own).
    QStringList chain{m_dirPath};
    for (QString p = m_dirPath; !QDir(p).isRoot();) {
        const qsizetype cut = p.lastIndexOf(u'/');
        if (cut < 0)
            break;
        p = cut == 0 ? QStringLiteral("/") : p.left(cut);
        chain.prepend(p);
    }
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    int depth = 0;
    QListWidgetItem* current = nullptr;
    for (const QString& path : chain) {
        const QString name = QDir(path).isRoot() ? path : NativeName::Display(QFileInfo(path).fileName());
        auto* item = new QListWidgetItem(open, name, m_dir);
        item->setData(kPathRole, path);
        item->setData(kDepthRole, depth++);
        item->setToolTip(NativeName::Display(path));
        current = item;
    }
    for (const QString& name : entriesOf(m_dirPath, Kind::Dirs)) {
        auto* item = new QListWidgetItem(closed, NativeName::Display(name), m_dir);
        item->setData(kPathRole, withSeparator(m_dirPath) + name);
        item->setData(kDepthRole, depth);
    }
    m_dir->setCurrentItem(current);
    m_dir->scrollToItem(current);
}

void FileSelectDialog::fillFileList()
{
    const QSignalBlocker block(m_file);
    m_file->clear();
    for (const QString& name : entriesOf(m_fileDir, Kind::Files)) {
        // Shown on one line and readable (CP932 decoded), matched as shown (a
        // regular expression takes no lone surrogate), opened by its own bytes.
        const QString shown = NativeName::Display(name);
        if (!m_pattern.matches(shown))
            continue;
        auto* item = new QListWidgetItem(shown, m_file);
        item->setData(kNameRole, name);
        item->setToolTip(shown);  // a name longer than the list is wide, in full
    }
}

// The listed volume that holds a directory: the one with the longest root.
QString FileSelectDialog::volumeFor(const QString& dir) const
{
    QString best;
    for (const Volume& v : m_volumes) {
        // With "/" and "/mnt/usb" listed, "/mnt/usb/x" lies under both and the longer root wins,
        // while "/mnt/usb2" lies only under "/".
        const bool holds = v.root == QLatin1String("/") || dir == v.root || dir.startsWith(withSeparator(v.root));
        if (holds && v.root.size() > best.size())
            best = v.root;
    }
    // When no listed volume holds the directory, the provider names the root. This is how
    // selectVolumeFor() can meet a root that is not yet in the box.
    return best.isEmpty() ? m_volumeProvider.rootOf(dir) : best;
}

void FileSelectDialog::selectVolumeFor(const QString& dir)
{
    const QString root = volumeFor(dir);
    int index = m_drive->findData(root);
    // An empty root that is not found leaves the index at -1, which clears the selection.
    if (index < 0 && !root.isEmpty()) {
        // A volume left out of the list still holds the shown directory.
        m_volumes.append({root, QString()});
        m_drive->addItem(root, root);
        index = m_drive->count() - 1;
    }
    selectDrive(index);
}

// Selects an entry of Drive1 without it counting as the user's change.
void FileSelectDialog::selectDrive(int index)
{
    const QSignalBlocker block(m_drive);
    m_drive->setCurrentIndex(index);
}

QString FileSelectDialog::selectedVolume() const { return m_drive->currentData().toString(); }

void FileSelectDialog::chooseVolume(const QString& root)
{
    const int index = m_drive->findData(root);
    if (index < 0)
        return;
    selectDrive(index);
    // Called directly, since selecting an entry in code does not emit activated. A root that is
    // not in the box is ignored above.
    driveChanged(index, 0);
}

// A drive change moves Dir1 to the directory last shown on that volume (its
// root at first). A volume that cannot be read sends the list back to the
// volume of the directory shown before; if that fails too, to the working
// directory, so the list never stays on an unreadable volume.
void FileSelectDialog::driveChanged(int index, int depth)
{
    const QString before = m_dirPath;
    const QString root = m_drive->itemData(index).toString();
    const QString target = m_lastDirOnVolume.value(root, root);
    // If the remembered directory has gone, say "/mnt/usb/old", the root "/mnt/usb" is tried next.
    // The second attempt is skipped when both are the same path. The file list follows only after
    // one of them succeeds.
    if (setDirPath(target) || (target != root && setDirPath(root))) {
        setFileDir(m_dirPath);
        return;
    }
    // Only the first attempt shows the message and steps back. The nested call has depth 1, so if
    // it fails as well it goes straight to the working directory, and the recursion cannot go
    // deeper.
    if (depth == 0) {
        m_messages.show(tr("Drive not ready"), tr("File Select"), MsgButtons::Ok, MsgIcon::Exclamation);
        const int back = m_drive->findData(volumeFor(before));
        if (back >= 0) {
            selectDrive(back);
            driveChanged(back, depth + 1);
            return;
        }
    }
    setDirPath(QString());
    setFileDir(m_dirPath);
    selectVolumeFor(m_dirPath);
}

void FileSelectDialog::openDirectory(const QString& path)
{
    if (!setDirPath(path)) {
        m_messages.show(tr("ﾃﾞｨﾚｸﾄﾘ「%1」を開けません。").arg(NativeName::Display(QDir::toNativeSeparators(path))),
                        QString(), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    setFileDir(m_dirPath);
    selectVolumeFor(m_dirPath);
}

QStringList FileSelectDialog::fileNames() const
{
    QStringList out;
    for (int i = 0; i < m_file->count(); ++i)
        out << m_file->item(i)->text();
    return out;
}

QStringList FileSelectDialog::dirEntries() const
{
    QStringList out;
    for (int i = 0; i < m_dir->count(); ++i)
        out << m_dir->item(i)->data(kPathRole).toString();
    return out;
}

// Why a typed name cannot be used; empty when it can.
QString FileSelectDialog::refusalOf(const QString& name) const
{
    if (name.isEmpty())
        return tr("ﾌｧｲﾙ名を入力してください。");
    // The native separator is tested as well, because on Windows it is a backslash. A name with
    // either could point outside the directory shown in the list.
    if (name.contains(u'/') || name.contains(QDir::separator()))
        return tr("ﾌｧｲﾙ名に「/」は使えません。ﾃﾞｨﾚｸﾄﾘはﾃﾞｨﾚｸﾄﾘの一覧で選んでください。");
    return QString();
}

// The name to open: the chosen entry's own while the box shows it unchanged,
// else the text as typed.
QString FileSelectDialog::chosenName() const
{
    const QString typed = m_txtFName->text();
    const QListWidgetItem* item = m_file->currentItem();
    return item && item->isSelected() && item->text() == typed ? item->data(kNameRole).toString() : typed;
}

void FileSelectDialog::accepted()
{
    const QString name = chosenName();
    if (const QString refusal = refusalOf(name); !refusal.isEmpty()) {
        m_messages.show(refusal, QString(), MsgButtons::Ok, MsgIcon::Exclamation);
        m_txtFName->setFocus();
        return;
    }

    const QString dir = withSeparator(m_fileDir);
    if (m_state.FileDialogMode == kModeLoad) {
        m_txtMess->setText(tr("読込中"));
        m_txtMess->repaint();
        LoadAndReport(m_doc, m_state, dir, name, m_messages);
        accept();
        return;
    }
    m_state.CurrentDir = dir;
    m_state.CurrentFileName = name;
    if (m_state.FileDialogMode == kModeSave) {
        m_txtMess->setText(tr("保存中"));
        m_txtMess->repaint();
        SaveAndReport(m_doc, m_state, m_messages);
    } else {
        m_messages.show(tr("File Mode Error"), tr("Error"), MsgButtons::Ok, MsgIcon::Exclamation);
    }
    accept();
}

void FileSelectDialog::keyPressEvent(QKeyEvent* event)
{
    // QDialog would reject on Escape, so the key is consumed before the base class sees it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
