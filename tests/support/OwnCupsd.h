#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <cups/cups.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// A CUPS scheduler of the test's own: its configuration, spool, logs and
// backends in a folder of its own, listening on a socket there and a port of
// its own on localhost only, so that
// no other run and no printer of the machine is touched. While it lives this
// process (CUPS_SERVER) talks to it. Needs root and cupsd.
class OwnCupsd {
public:
    // Why there can be none here; empty when there can.
    static QString WhyNot()
    {
        if (geteuid() != 0)
            return QStringLiteral("a scheduler of the test's own needs root");
        if (!QFileInfo(QStringLiteral("/usr/sbin/cupsd")).isExecutable())
            return QStringLiteral("cupsd (package cups-daemon) is not installed");
        return {};
    }

    // `backends`: name and shell script of each backend of its own.
    explicit OwnCupsd(const QList<QPair<QString, QByteArray>>& backends)
    {
        const QString d = m_dir.path();
        QDir(d).mkpath(QStringLiteral("bin/backend"));
        for (const char* sub : {"spool", "tmp", "cache", "state", "log"})
            QDir(d).mkpath(QString::fromLatin1(sub));
        // The machine's filters and helpers; the backends are ours alone.
        for (const char* sub : {"daemon", "filter", "cgi-bin", "notifier", "monitor"})
            QFile::link(QStringLiteral("/usr/lib/cups/") + QLatin1String(sub), d + QStringLiteral("/bin/") + sub);
        for (const auto& [name, script] : backends) {
            const QString path = d + QStringLiteral("/bin/backend/") + name;
            write(path, script);
            // Owner only: cupsd runs it as root and refuses one others may change.
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // A port of its own besides the socket: the queues' URIs name
        // localhost and that port, and libcups connects to them there.
        m_port = freePort();
        write(d + QStringLiteral("/cupsd.conf"), QStringLiteral("Listen %1\n"
                                                                "Listen localhost:%2\n"
                                                                "LogLevel debug\n"
                                                                "Browsing No\n"
                                                                "DefaultAuthType None\n"
                                                                "DefaultPolicy open\n"
                                                                "<Policy open>\n"
                                                                "  JobPrivateAccess all\n"
                                                                "  JobPrivateValues none\n"
                                                                "  SubscriptionPrivateAccess all\n"
                                                                "  SubscriptionPrivateValues none\n"
                                                                "  <Limit All>\n"
                                                                "    Order deny,allow\n"
                                                                "  </Limit>\n"
                                                                "</Policy>\n"
                                                                "<Location />\n"
                                                                "  Order allow,deny\n"
                                                                "  Allow all\n"
                                                                "</Location>\n")
                                                     .arg(socket())
                                                     .arg(m_port)
                                                     .toUtf8());
        write(d + QStringLiteral("/cups-files.conf"), QStringLiteral("ServerRoot %1\n"
                                                                     "ServerBin %1/bin\n"
                                                                     "DataDir /usr/share/cups\n"
                                                                     "RequestRoot %1/spool\n"
                                                                     "TempDir %1/tmp\n"
                                                                     "CacheDir %1/cache\n"
                                                                     "StateDir %1/state\n"
                                                                     "AccessLog %1/log/access_log\n"
                                                                     "ErrorLog %1/log/error_log\n"
                                                                     "PageLog %1/log/page_log\n"
                                                                     "Printcap %1/printcap\n"
                                                                     "Sandboxing Relaxed\n")
                                                          .arg(d)
                                                          .toUtf8());
        m_previousServer = qgetenv("CUPS_SERVER");
        m_hadServer = qEnvironmentVariableIsSet("CUPS_SERVER");
        qputenv("CUPS_SERVER", server().toUtf8());
        cupsSetServer(nullptr);
        m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
        m_cupsd.start(QStringLiteral("/usr/sbin/cupsd"),
                      {QStringLiteral("-f"), QStringLiteral("-c"), d + QStringLiteral("/cupsd.conf"),
                       QStringLiteral("-s"), d + QStringLiteral("/cups-files.conf")});
        m_cupsd.waitForStarted(10000);
        QElapsedTimer timer;
        timer.start();
        while (m_cupsd.state() != QProcess::NotRunning && timer.elapsed() < 20000 && !answers())
            QThread::msleep(50);
    }
    ~OwnCupsd()
    {
        stop();
        if (m_hadServer)
            qputenv("CUPS_SERVER", m_previousServer);
        else
            qunsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
    }
    OwnCupsd(const OwnCupsd&) = delete;
    OwnCupsd& operator=(const OwnCupsd&) = delete;

    QString socket() const { return m_dir.filePath(QStringLiteral("cups.sock")); }
    // What this process is told to talk to: the port, as the queues' URIs
    // name it (over the socket they would name the machine's port 631).
    QString server() const { return QStringLiteral("localhost:%1").arg(m_port); }
    bool running() const { return m_cupsd.state() == QProcess::Running && answers(); }
    // What went wrong, for a failing test.
    QString log() const
    {
        QFile f(m_dir.filePath(QStringLiteral("log/error_log")));
        QByteArray text;
        if (f.open(QIODevice::ReadOnly))
            text = f.readAll().right(4000);
        return QString::fromUtf8(text);
    }

    // A raw queue on one of its backends, enabled and accepting jobs.
    bool addQueue(const QString& name, const QString& deviceUri, const QStringList& more = {})
    {
        QProcess p;
        p.start(QStringLiteral("lpadmin"), QStringList{QStringLiteral("-h"), server(), QStringLiteral("-p"), name,
                                                       QStringLiteral("-v"), deviceUri, QStringLiteral("-E")} +
                                               more);
        return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    // The scheduler ends, as a stopped service does.
    void stop()
    {
        if (m_cupsd.state() == QProcess::NotRunning)
            return;
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(20000)) {
            m_cupsd.kill();
            m_cupsd.waitForFinished(5000);
        }
    }

private:
    // A TCP port nothing listens on now.
    static int freePort()
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        int port = 0;
        if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size) == 0)
            port = ntohs(a.sin_port);
        if (fd >= 0)
            ::close(fd);
        return port;
    }
    static void write(const QString& path, const QByteArray& data)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(data);
    }
    bool answers() const
    {
        http_t* http = httpConnect2("localhost", m_port, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 1000,
                                    nullptr);
        if (!http)
            return false;
        httpClose(http);
        return true;
    }

    QTemporaryDir m_dir;
    QProcess m_cupsd;
    QByteArray m_previousServer;
    bool m_hadServer = false;
    int m_port = 0;
};
