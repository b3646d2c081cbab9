#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A volume the user can browse: the Linux counterpart of a drive.
struct Volume {
    QString root;   // mount point, e.g. "/" or "/media/usb"
    QString label;  // volume name, may be empty
    bool operator==(const Volume&) const = default;
};

// The volumes the file selector offers as its drives.
class VolumeProvider {
public:
    virtual ~VolumeProvider() = default;
    // Those a user can browse, "/" first.
    virtual QList<Volume> volumes() const = 0;
    // The mount point that holds a directory, listed or not.
    virtual QString rootOf(const QString& dir) const = 0;
};

// The mounted volumes, over QStorageInfo: valid and ready, without pseudo
// file systems and the system's own mount points.
class MountedVolumes : public VolumeProvider {
public:
    QList<Volume> volumes() const override;
    QString rootOf(const QString& dir) const override;
};

// Whether a mount of this file-system type at this point is one to offer.
bool IsBrowsableMount(const QString& root, const QByteArray& fileSystemType);

// Puts "/" first, the others by root, ignoring case.
void SortVolumes(QList<Volume>& volumes);

// The mounted volumes with "/" and the home folder always among them (a chroot
// or container may list no mount at all), sorted as SortVolumes does.
QList<Volume> OfferedVolumes(QList<Volume> mounted, const QString& home);
