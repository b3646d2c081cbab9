#pragma once

#include "database/LabelDatabase.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <functional>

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
