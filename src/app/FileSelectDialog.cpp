#include "app/FileSelectDialog.h"

#include "app/FileMessages.h"
#include "platform/Messages.h"
#include "platform/SystemColors.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

constexpr int kDepthRole = Qt::UserRole + 1;
constexpr int kPathRole = Qt::UserRole;

const QString kLastPathGone = QStringLiteral("前回のパスが存在しませんので、起動パスに変更します。");

bool IsPseudoFileSystem(const QByteArray& type)
{
    static const char* const pseudo[] = {
        "proc",     "sysfs",  "devtmpfs",        "devpts",      "cgroup",     "cgroup2",    "securityfs",
        "pstore",   "bpf",    "tracefs",         "debugfs",     "mqueue",     "hugetlbfs",  "fusectl",
        "configfs", "autofs", "binfmt_misc",     "efivarfs",    "nsfs",       "rpc_pipefs", "selinuxfs",
        "squashfs", "ramfs",  "fuse.gvfsd-fuse", "fuse.portal", "fuse.lxcfs",
    };
    for (const char* p : pseudo) {
        if (type == p)
            return true;
    }
    return false;
}

bool IsSystemMountPoint(const QString& root)
{
    static const char* const prefixes[] = {"/proc", "/sys", "/dev", "/run", "/snap", "/var/lib/docker"};
    if (root.startsWith(QLatin1String("/run/media/")))
        return false;  // removable media mounted by the desktop
    for (const char* p : prefixes) {
        const QLatin1String prefix(p);
        if (root == prefix || root.startsWith(prefix + QLatin1Char('/')))
            return true;
    }
    return false;
}

// An absolute, clean directory path: empty stands for the working directory.
QString ResolveDir(const QString& dir)
{
    if (dir.isEmpty())
        return QDir::cleanPath(QDir::currentPath());
    return QDir::cleanPath(QDir::current().absoluteFilePath(dir));
}

bool CanShowDir(const QString& absDir)
{
    const QFileInfo info(absDir);
    return info.isDir() && info.isReadable() && info.isExecutable();
}

QString WithSeparator(const QString& dir) { return dir.endsWith(u'/') ? dir : dir + u'/'; }

// Indents the entries of the directory list by their depth, as a tree.
class DepthDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o = option;
        const int indent = index.data(kDepthRole).toInt() * 10;
        o.rect.adjust(indent, 0, 0, 0);
        QStyledItemDelegate::paint(painter, o, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.rwidth() += index.data(kDepthRole).toInt() * 10;
        return s;
    }
};

void Place(QWidget* w, int left, int top, int width, int height, const QWidget* ref)
{
    w->setGeometry(TwipsRect(left, top, width, height, ref));
}

}  // namespace

QList<Volume> BrowsableVolumes()
{
    QList<Volume> out;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady())
            continue;
        const QString root = v.rootPath();
        if (IsPseudoFileSystem(v.fileSystemType()) || IsSystemMountPoint(root))
            continue;
        if (!QFileInfo(root).isDir())
            continue;  // a single file bound into place
        if (std::any_of(out.cbegin(), out.cend(), [&](const Volume& o) { return o.root == root; }))
            continue;
        out.append({root, v.name()});
    }
    std::sort(out.begin(), out.end(), [](const Volume& a, const Volume& b) {
        if (a.root == QLatin1String("/") || b.root == QLatin1String("/"))
            return a.root == QLatin1String("/") && b.root != QLatin1String("/");
        return a.root.compare(b.root, Qt::CaseInsensitive) < 0;
    });
    return out;
}

bool MatchesFilePattern(const QString& fileName, const QString& pattern)
{
    static const QRegularExpression savePending(QStringLiteral("\\.mdc\\.[A-Za-z0-9]{6}$"),
                                                QRegularExpression::CaseInsensitiveOption);
    if (savePending.match(fileName).hasMatch())
        return false;
    for (const QString& p : pattern.split(u';', Qt::SkipEmptyParts)) {
        const QString trimmed = p.trimmed();
        if (trimmed.isEmpty())
            continue;
        const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(
                                        trimmed, QRegularExpression::UnanchoredWildcardConversion),
                                    QRegularExpression::CaseInsensitiveOption);
        const QRegularExpression anchored(QRegularExpression::anchoredPattern(re.pattern()),
                                          QRegularExpression::CaseInsensitiveOption);
        if (anchored.match(fileName).hasMatch())
            return true;
    }
    return false;
}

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
    QListWidget::mouseDoubleClickEvent(event);
    if (QListWidgetItem* item = itemAt(event->position().toPoint()))
        emit openRequested(item->data(kPathRole).toString());
}

FileSelectDialog::FileSelectDialog(LabelDocument& doc, EditorState& state, MessageService& messages,
                                   QWidget* parent)
    : FileSelectDialog(doc, state, messages, BrowsableVolumes(), parent)
{}

FileSelectDialog::FileSelectDialog(LabelDocument& doc, EditorState& state, MessageService& messages,
                                   const QList<Volume>& volumes, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_state(state), m_messages(messages), m_volumes(volumes)
{
    build();
    openingSteps();
}

void FileSelectDialog::build()
{
    setObjectName(QStringLiteral("frmFilesel"));
    setWindowTitle(QStringLiteral("ﾌｧｲﾙ選択"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    setFixedSize(Twips(6780, this), Twips(4215, this));
    setAutoFillBackground(true);
    QPalette pal = StandardPalette();  // black texts on yellow on any desktop theme
    pal.setColor(QPalette::Window, kEditorYellow);
    setPalette(pal);

    const QColor windowText = ResolveColor(SystemColor::WindowText);
    const QColor windowBack = ResolveColor(SystemColor::WindowBackground);
    auto label = [&](const char* name, const char* text, int l, int t, int w, int h) {
        auto* lbl = new QLabel(QString::fromUtf8(text), this);
        lbl->setObjectName(QLatin1String(name));
        lbl->setAutoFillBackground(true);
        QPalette p = lbl->palette();
        p.setColor(QPalette::Window, kEditorPaleYellow);
        p.setColor(QPalette::WindowText, windowText);
        lbl->setPalette(p);
        Place(lbl, l, t, w, h, this);
        return lbl;
    };
    auto button = [&](const char* name, const char* text, int l, int t) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QLatin1String(name));
        QPalette p = b->palette();
        p.setColor(QPalette::Button, windowBack);
        b->setPalette(p);
        Place(b, l, t, 1215, 735, this);
        return b;
    };

    QLabel* nameLabel = label("Label1", "ﾌｧｲﾙ名:", 240, 120, 975, 255);
    m_txtFName = new QLineEdit(this);
    m_txtFName->setObjectName(QStringLiteral("txtFName"));
    Place(m_txtFName, 1320, 120, 1935, 405, this);
    nameLabel->setBuddy(m_txtFName);

    label("Label5", "ﾒｯｾｰｼﾞ:", 3480, 120, 975, 255);
    m_txtMess = new QLineEdit(this);
    m_txtMess->setObjectName(QStringLiteral("txtMess"));
    m_txtMess->setReadOnly(true);
    m_txtMess->setFocusPolicy(Qt::NoFocus);
    Place(m_txtMess, 3480, 480, 3135, 615, this);

    label("Label2", "ﾄﾞﾗｲﾌﾞ:", 240, 720, 975, 255);
    m_drive = new QComboBox(this);
    m_drive->setObjectName(QStringLiteral("Drive1"));
    for (const Volume& v : m_volumes) {
        m_drive->addItem(v.label.isEmpty() ? v.root : QStringLiteral("%1 [%2]").arg(v.root, v.label), v.root);
        m_drive->setItemData(m_drive->count() - 1, v.root, Qt::ToolTipRole);
    }
    Place(m_drive, 1320, 720, 1935, 390, this);

    label("Label3", "ﾃﾞｨﾚｸﾄﾘ:", 240, 1200, 975, 255);
    label("Label4", "ﾌｧｲﾙ選択:", 3480, 1200, 1215, 255);
    label("Label6", "拡張子:", 5400, 1200, 1095, 255);

    m_dir = new DirListBox(this);
    m_dir->setObjectName(QStringLiteral("Dir1"));
    m_dir->setItemDelegate(new DepthDelegate(m_dir));
    Place(m_dir, 240, 1560, 3015, 2430, this);

    m_file = new QListWidget(this);
    m_file->setObjectName(QStringLiteral("File1"));
    Place(m_file, 3480, 1560, 1695, 2370, this);

    m_ext = new QComboBox(this);
    m_ext->setObjectName(QStringLiteral("cmbExt"));
    m_ext->setEditable(true);
    m_ext->setInsertPolicy(QComboBox::NoInsert);
    m_ext->setEditText(m_pattern);
    Place(m_ext, 5280, 1560, 1335, 390, this);

    m_ok = button("cmdOk", "了解", 5400, 2280);
    m_ok->setDefault(true);
    m_ng = button("cmdNG", "取消", 5400, 3240);
    m_ng->setAutoDefault(false);

    connect(m_drive, &QComboBox::activated, this, [this](int index) { driveChanged(index, 0); });
    connect(m_dir, &DirListBox::openRequested, this, &FileSelectDialog::openDirectory);
    connect(m_file, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { m_txtFName->setText(item->text()); });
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
        m_pattern = m_ext->itemText(index);  // the text the chosen entry puts into the box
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
        m_messages.show(kLastPathGone, QString(), MsgButtons::Ok, MsgIcon::None);
        setFileDir(QString());
        m_state.CurrentDir.clear();
    };
    if (!setFileDir(m_state.CurrentDir))
        recover();
    if (!setDirPath(m_state.CurrentDir))
        recover();
    selectVolumeFor(m_dirPath);
    m_txtMess->setText(m_state.FileDialogMode + QStringLiteral("するﾌｧｲﾙを選択"));
    m_txtFName->setText(m_state.CurrentFileName);
    m_ext->addItem(QStringLiteral("*.mdc"));
    m_ext->setEditText(m_pattern);
    m_txtFName->setFocus();
    m_txtFName->selectAll();
}

bool FileSelectDialog::setFileDir(const QString& dir)
{
    const QString abs = ResolveDir(dir);
    if (!CanShowDir(abs))
        return false;
    m_fileDir = abs;
    fillFileList();
    return true;
}

bool FileSelectDialog::setDirPath(const QString& dir)
{
    const QString abs = ResolveDir(dir);
    if (!CanShowDir(abs))
        return false;
    m_dirPath = abs;
    m_lastDirOnVolume.insert(volumeFor(abs), abs);
    fillDirList();
    return true;
}

void FileSelectDialog::fillDirList()
{
    m_dir->clear();
    QStringList chain;
    for (QDir d(m_dirPath);;) {
        chain.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp())
            break;
    }
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    int depth = 0;
    QListWidgetItem* current = nullptr;
    for (const QString& path : chain) {
        const QString name = QDir(path).isRoot() ? path : QFileInfo(path).fileName();
        auto* item = new QListWidgetItem(open, name, m_dir);
        item->setData(kPathRole, path);
        item->setData(kDepthRole, depth++);
        item->setToolTip(path);
        current = item;
    }
    const QFileInfoList subdirs = QDir(m_dirPath).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot,
                                                                QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& info : subdirs) {
        auto* item = new QListWidgetItem(closed, info.fileName(), m_dir);
        item->setData(kPathRole, info.absoluteFilePath());
        item->setData(kDepthRole, depth);
    }
    m_dir->setCurrentItem(current);
    m_dir->scrollToItem(current);
}

void FileSelectDialog::fillFileList()
{
    const QSignalBlocker block(m_file);
    m_file->clear();
    const QFileInfoList files = QDir(m_fileDir).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& info : files) {
        if (MatchesFilePattern(info.fileName(), m_pattern))
            m_file->addItem(info.fileName());
    }
}

// The listed volume that holds a directory: the one with the longest root.
QString FileSelectDialog::volumeFor(const QString& dir) const
{
    QString best;
    for (const Volume& v : m_volumes) {
        const bool holds = v.root == QLatin1String("/") || dir == v.root || dir.startsWith(WithSeparator(v.root));
        if (holds && v.root.size() > best.size())
            best = v.root;
    }
    return best.isEmpty() ? QStorageInfo(dir).rootPath() : best;
}

void FileSelectDialog::selectVolumeFor(const QString& dir)
{
    const QString root = volumeFor(dir);
    int index = m_drive->findData(root);
    if (index < 0 && !root.isEmpty()) {
        // A volume left out of the list still holds the shown directory.
        m_volumes.append({root, QString()});
        m_drive->addItem(root, root);
        index = m_drive->count() - 1;
    }
    const QSignalBlocker block(m_drive);
    m_drive->setCurrentIndex(index);
}

QString FileSelectDialog::selectedVolume() const { return m_drive->currentData().toString(); }

void FileSelectDialog::chooseVolume(const QString& root)
{
    const int index = m_drive->findData(root);
    if (index < 0)
        return;
    {
        const QSignalBlocker block(m_drive);
        m_drive->setCurrentIndex(index);
    }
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
    if (setDirPath(target) || (target != root && setDirPath(root))) {
        setFileDir(m_dirPath);
        return;
    }
    if (depth == 0) {
        m_messages.show(QStringLiteral("Drive not ready"), QStringLiteral("File Select"), MsgButtons::Ok,
                        MsgIcon::Exclamation);
        const QString beforeRoot = volumeFor(before);
        const int back = m_drive->findData(beforeRoot);
        if (back >= 0) {
            {
                const QSignalBlocker block(m_drive);
                m_drive->setCurrentIndex(back);
            }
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
        m_messages.show(QStringLiteral("ﾃﾞｨﾚｸﾄﾘ「%1」を開けません。").arg(QDir::toNativeSeparators(path)),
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

void FileSelectDialog::accepted()
{
    const QString name = m_txtFName->text();
    QString refusal;
    if (name.isEmpty())
        refusal = QStringLiteral("ﾌｧｲﾙ名を入力してください。");
    else if (name.contains(u'/') || name.contains(QDir::separator()))
        refusal = QStringLiteral("ﾌｧｲﾙ名に「/」は使えません。ﾃﾞｨﾚｸﾄﾘはﾃﾞｨﾚｸﾄﾘの一覧で選んでください。");
    if (!refusal.isEmpty()) {
        m_messages.show(refusal, QString(), MsgButtons::Ok, MsgIcon::Exclamation);
        m_txtFName->setFocus();
        return;
    }

    const QString dir = WithSeparator(m_fileDir);
    if (m_state.FileDialogMode == kModeLoad) {
        m_txtMess->setText(QStringLiteral("読込中"));
        m_txtMess->repaint();
        LoadAndReport(m_doc, m_state, dir, name, m_messages);
        accept();
        return;
    }
    m_state.CurrentDir = dir;
    m_state.CurrentFileName = name;
    if (m_state.FileDialogMode == kModeSave) {
        m_txtMess->setText(QStringLiteral("保存中"));
        m_txtMess->repaint();
        SaveAndReport(m_doc, m_state, m_messages);
    } else {
        m_messages.show(QStringLiteral("File Mode Error"), QStringLiteral("Error"), MsgButtons::Ok,
                        MsgIcon::Exclamation);
    }
    accept();
}

void FileSelectDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
