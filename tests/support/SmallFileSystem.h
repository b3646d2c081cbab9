#pragma once

#include <QByteArray>
#include <QTemporaryDir>
#include <sys/mount.h>
#include <unistd.h>

// A small tmpfs mounted over a fresh temporary folder, for a real full disk;
// mounting needs root. It is unmounted when it goes.
class SmallFileSystem {
public:
    // `options` as mount(8) takes them, e.g. "size=12k".
    explicit SmallFileSystem(const char* options)
    {
        if (geteuid() != 0)
            m_whyNot = "mounting a tmpfs needs root";
        else if (mount("tmpfs", m_point.constData(), "tmpfs", 0, options) != 0)
            m_whyNot = "cannot mount a tmpfs here";
    }
    ~SmallFileSystem()
    {
        if (mounted())
            umount(m_point.constData());
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return m_whyNot == nullptr; }
    // Why it is not mounted, for the test's skip message.
    const char* whyNot() const { return m_whyNot; }
    const QTemporaryDir& dir() const { return m_base; }

private:
    QTemporaryDir m_base;
    QByteArray m_point = m_base.path().toLocal8Bit();
    const char* m_whyNot = nullptr;
};
