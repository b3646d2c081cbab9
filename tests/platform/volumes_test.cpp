/*
 * Checks which mounts are offered for browsing and in what order. IsBrowsableMount is tried on
 * fixed pairs of root and type, and SortVolumes on a small list. MountedVolumes reads the machine
 * the test runs on, so its test asserts properties instead of a fixed list.
 */
#include "platform/Volumes.h"

#include <QFileInfo>
#include <gtest/gtest.h>

TEST(Volumes, OnlyFileSystemsAUserBrowses)
{
    struct Case {
        const char* root;
        const char* type;
        bool offered;
    };
    // The root and the type can each refuse a mount: /mnt/image has an ordinary root but is
    // squashfs.
    const Case cases[] = {
        {"/", "ext4", true},
        {"/home", "btrfs", true},
        {"/media/usb", "vfat", true},
        {"/run/media/user/CARD", "exfat", true},
        {"/proc", "proc", false},
        {"/sys/fs/cgroup", "cgroup2", false},
        {"/dev/shm", "tmpfs", false},
        {"/run/user/1000", "tmpfs", false},
        {"/snap/core/1", "squashfs", false},
        {"/mnt/image", "squashfs", false},
        {"/var/lib/docker/overlay", "overlay", false},
        {"/devices", "ext4", true},  // only /dev itself and below
        {"/mnt/gvfs", "fuse.gvfsd-fuse", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsBrowsableMount(QString::fromUtf8(c.root), QByteArray(c.type)), c.offered) << c.root;
}

TEST(Volumes, RootComesFirstThenByName)
{
    // Given in the reverse of the expected order, so a sort that does nothing fails.
    QList<Volume> v = {{QStringLiteral("/media/b"), {}},
                       {QStringLiteral("/Media/A"), {}},
                       {QStringLiteral("/"), {}}};
    SortVolumes(v);
    EXPECT_EQ(v, (QList<Volume>{{QStringLiteral("/"), {}},
                                {QStringLiteral("/Media/A"), {}},
                                {QStringLiteral("/media/b"), {}}}));
}

TEST(Volumes, MountedOnesAreBrowsableDirectories)
{
    const MountedVolumes mounted;
    const QList<Volume> volumes = mounted.volumes();
    // Stops here on an empty list, because first() needs an element.
    ASSERT_FALSE(volumes.isEmpty());
    EXPECT_EQ(volumes.first().root, QStringLiteral("/"));
    for (const Volume& v : volumes) {
        EXPECT_TRUE(QFileInfo(v.root).isDir()) << v.root.toStdString();
        // No type is passed, so the root path has to be acceptable by itself.
        EXPECT_TRUE(IsBrowsableMount(v.root, QByteArray())) << v.root.toStdString();
    }
    EXPECT_EQ(mounted.rootOf(QStringLiteral("/")), QStringLiteral("/"));
}
