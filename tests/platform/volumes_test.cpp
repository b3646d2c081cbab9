/*
 * Checks which mount points are offered for browsing, how they are ordered, and that the root and
 * the home folder are among them. Three tests feed fixed tables to IsBrowsableMount, SortVolumes
 * and OfferedVolumes. The last one asks MountedVolumes about the machine it runs on, so it asserts
 * only general properties and no exact list.
 */
#include "platform/Volumes.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <gtest/gtest.h>

TEST(Volumes, OnlyFileSystemsAUserBrowses)
{
    struct Case {
        const char* root;
        const char* type;
        bool offered;
    };
    // The path and the type can each rule a mount out. Squashfs is refused at the neutral
    // /mnt/image too, while /run/media is offered although /run/user is not.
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
    // The input is the exact reverse of the expected order, so a sort that did nothing would fail.
    QList<Volume> v = {{QStringLiteral("/media/b"), {}},
                       {QStringLiteral("/Media/A"), {}},
                       {QStringLiteral("/"), {}}};
    SortVolumes(v);
    EXPECT_EQ(v, (QList<Volume>{{QStringLiteral("/"), {}},
                                {QStringLiteral("/Media/A"), {}},
                                {QStringLiteral("/media/b"), {}}}));
}

// A chroot or container may list no mount, or not "/": the root and the home
// folder are offered all the same, once each.
TEST(Volumes, RootAndHomeAreAlwaysOffered)
{
    const QString home = QStringLiteral("/home/user");
    const Volume root{QStringLiteral("/"), {}};
    const Volume usb{QStringLiteral("/media/usb"), QStringLiteral("USB")};
    struct Case {
        QList<Volume> mounted;
        QString home;
        QList<Volume> offered;
    };
    // A home with a trailing slash comes back without it, a mounted home keeps its label HOME, and
    // a home that is "/", empty or relative adds no entry.
    const Case cases[] = {
        {{}, home, {root, {home, {}}}},
        {{usb}, home, {root, {home, {}}, usb}},
        {{usb, root}, QStringLiteral("/home/user/"), {root, {home, {}}, usb}},
        {{root, {home, QStringLiteral("HOME")}}, home, {root, {home, QStringLiteral("HOME")}}},
        {{}, QStringLiteral("/"), {root}},
        {{}, QString(), {root}},
        {{}, QStringLiteral("relative"), {root}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OfferedVolumes(c.mounted, c.home), c.offered) << c.home.toStdString();
}

TEST(Volumes, OfferedOnesAreBrowsableDirectories)
{
    const MountedVolumes mounted;
    const QList<Volume> volumes = mounted.volumes();
    ASSERT_FALSE(volumes.isEmpty());
    EXPECT_EQ(volumes.first().root, QStringLiteral("/"));
    EXPECT_TRUE(
        std::any_of(volumes.cbegin(), volumes.cend(), [](const Volume& v) { return v.root == QDir::homePath(); }));
    for (const Volume& v : volumes) {
        EXPECT_TRUE(QFileInfo(v.root).isDir()) << v.root.toStdString();
        // With an empty type only the path is left to judge by.
        EXPECT_TRUE(IsBrowsableMount(v.root, QByteArray())) << v.root.toStdString();
    }
    EXPECT_EQ(mounted.rootOf(QStringLiteral("/")), QStringLiteral("/"));
}
