#pragma once

#include "database/LabelDatabase.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <atomic>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// Runs `use` on a plain connection of its own, as another program would.
inline void WithRawConnection(const QString& path, const std::function<void(QSqlDatabase&)>& use)
{
    const QString name = QStringLiteral("raw-test");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        if (db.open())
            use(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

inline void Exec(QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    q.exec();
}

// The titles in rowid order.
inline QStringList StoredTitles(const QString& path)
{
    QStringList titles;
    WithRawConnection(path, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT Title FROM Label_Index ORDER BY rowid"));
        while (q.next())
            titles << q.value(0).toString();
    });
    return titles;
}

// A named pipe at `path` that tells whether anyone opened it for reading:
// a writer's non-blocking open succeeds only while a reader has it open (or
// waits in open), so the watching thread sees every such reader and lets it go.
class FifoWatch {
public:
    explicit FifoWatch(const QString& path) : m_path(QFile::encodeName(path))
    {
        m_made = ::mkfifo(m_path.constData(), 0600) == 0;
        m_thread = std::thread([this] {
            while (!m_stop) {
                const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    m_opened = true;
                    ::close(fd);  // the reader sees the end of the file and goes on
                }
                std::this_thread::yield();
            }
        });
    }
    ~FifoWatch()
    {
        m_stop = true;
        m_thread.join();
    }
    FifoWatch(const FifoWatch&) = delete;
    FifoWatch& operator=(const FifoWatch&) = delete;
    bool made() const { return m_made; }
    bool opened() const { return m_opened; }

private:
    QByteArray m_path;
    bool m_made = false;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_opened{false};
    std::thread m_thread;
};

// Another program holding the file with BEGIN EXCLUSIVE until release().
class Holder {
public:
    explicit Holder(const QString& path)
    {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
        m_db.setDatabaseName(path);
        EXPECT_TRUE(m_db.open());
        hold();
    }
    ~Holder()
    {
        release();
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    }
    void hold()
    {
        QSqlQuery q(m_db);
        EXPECT_TRUE(q.exec(QStringLiteral("BEGIN EXCLUSIVE"))) << q.lastError().text().toStdString();
        m_holding = true;
    }
    void release()
    {
        if (!m_holding)
            return;
        QSqlQuery q(m_db);
        q.exec(QStringLiteral("COMMIT"));
        m_holding = false;
    }

private:
    QSqlDatabase m_db;
    bool m_holding = false;
};
