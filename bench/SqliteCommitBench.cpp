// The durability limit for figure 9: SQLite's own rate of one-row
// transactions in WAL mode with synchronous=FULL, through Qt SQL, on the disk
// of the folder given, for the seconds given.
//   sqlite_commit_bench FOLDER SECONDS   (prints transactions per second)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QString path = QDir(QString::fromLocal8Bit(argv[1])).filePath("commits.sqlite");
    QFile::remove(path);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(path);
    if (!db.open())
        return 1;
    QSqlQuery setup(db);
    setup.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    setup.exec(QStringLiteral("PRAGMA synchronous = FULL"));
    setup.exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v INTEGER NOT NULL)"));
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO t (v) VALUES (?)"));
    const qint64 budget = qint64(QString::fromLocal8Bit(argv[2]).toDouble() * 1e9);
    QElapsedTimer clock;
    clock.start();
    qint64 count = 0;
    while (clock.nsecsElapsed() < budget) {
        db.transaction();
        insert.bindValue(0, count);
        if (!insert.exec() || !db.commit())
            return 1;
        ++count;
    }
    std::printf("%.0f\n", double(count) / (double(clock.nsecsElapsed()) / 1e9));
    return 0;
}
