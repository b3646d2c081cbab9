/*
 * Lists the mounts worth showing as drives and finds the mount a directory lies on. volumes()
 * filters the system's mount table by state, type and place and drops repeats, then
 * OfferedVolumes() adds "/" and the home folder where they are absent and sorts the result.
 */
#include "platform/Volumes.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

namespace {

bool isPseudoFileSystem(const QByteArray& type)
{
    static const char* const pseudo[] = {
        "proc",     "sysfs",  "devtmpfs",        "devpts",      "cgroup",     "cgroup2",    "securityfs",
        "pstore",   "bpf",    "tracefs",         "debugfs",     "mqueue",     "hugetlbfs",  "fusectl",
        "configfs", "autofs", "binfmt_misc",     "efivarfs",    "nsfs",       "rpc_pipefs", "selinuxfs",
        "squashfs", "ramfs",  "fuse.gvfsd-fuse", "fuse.portal", "fuse.lxcfs",
    };
    return std::any_of(std::begin(pseudo), std::end(pseudo), [&](const char* p) { return type == p; });
}

bool isSystemMountPoint(const QString& root)
{
    static const char* const prefixes[] = {"/proc", "/sys", "/dev", "/run", "/snap", "/var/lib/docker"};
    // Asked before the prefixes, since /run would match it too.
    if (root.startsWith(QLatin1String("/run/media/")))
        return false;  // removable media mounted by the desktop
    return std::any_of(std::begin(prefixes), std::end(prefixes), [&](const char* p) {
        const QLatin1String prefix(p);
        // The added slash keeps /sys from also matching a mount such as /system.
        return root == prefix || root.startsWith(prefix + QLatin1Char('/'));
    });
}

}  // namespace

bool IsBrowsableMount(const QString& root, const QByteArray& fileSystemType)
{
    return !isPseudoFileSystem(fileSystemType) && !isSystemMountPoint(root);
}

void SortVolumes(QList<Volume>& volumes)
{
    const QLatin1String top("/");
    std::stable_sort(volumes.begin(), volumes.end(), [&](const Volume& a, const Volume& b) {
        // "/" against itself has to give false, as std::stable_sort needs a strict order. Roots
        // that differ only in case count as equal and keep their order.
        if (a.root == top || b.root == top)
            return a.root == top && b.root != top;
        return a.root.compare(b.root, Qt::CaseInsensitive) < 0;
    });
}

QList<Volume> OfferedVolumes(QList<Volume> mounted, const QString& home)
{
    const auto listed = [&](const QString& root) {
        return std::any_of(mounted.cbegin(), mounted.cend(), [&](const Volume& v) { return v.root == root; });
    };
    const QString top = QStringLiteral("/");
    if (!listed(top))
        mounted.append({top, QString()});
    // cleanPath() drops a trailing slash, so /home/user/ is found as /home/user. listed() reads
    // mounted as it grows, so a home of "/" isn't added twice.
    const QString folder = QDir::cleanPath(home);
    if (!home.isEmpty() && QDir::isAbsolutePath(folder) && !listed(folder))
        mounted.append({folder, QString()});
    SortVolumes(mounted);
    return mounted;
}

QList<Volume> MountedVolumes::volumes() const
{
    QList<Volume> out;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady())
            continue;
        const QString root = v.rootPath();
        if (!IsBrowsableMount(root, v.fileSystemType()))
            continue;
        if (!QFileInfo(root).isDir())
            continue;  // a single file bound into place
        // Mounts can be stacked on one point; the first one listed stands for it.
        if (std::any_of(out.cbegin(), out.cend(), [&](const Volume& o) { return o.root == root; }))
            continue;
        out.append({root, v.name()});
    }
    const QString home = QDir::homePath();
    // An empty home tells OfferedVolumes() to add no folder for it.
    return OfferedVolumes(out, QFileInfo(home).isDir() ? home : QString());
}

// Without a mount table (a chroot without /proc) everything lies on "/".
QString MountedVolumes::rootOf(const QString& dir) const
{
    const QString root = QStorageInfo(dir).rootPath();
    return root.isEmpty() ? QStringLiteral("/") : root;
}
