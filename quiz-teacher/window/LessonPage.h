#pragma once

#include <QString>
#include <QWidget>

#include <memory>
#include <set>
#include <string>

class AttemptsModel;
class QFileSystemWatcher;

namespace Ui {
class LessonPage;
}

// «Урок»: how the students open the folder's test, and while the lesson
// goes on, each result file that comes into the results folder as a row.
class LessonPage : public QWidget {
    Q_OBJECT

  public:
    explicit LessonPage(QWidget *parent = nullptr);
    ~LessonPage() override;

    void openFolder(const QString &folder);
    // Watches the results folder: the files there now are not shown, each that
    // comes later is. False when quiz.ini names no results folder.
    bool start();
    void stop();
    bool isRunning() const { return running_; }
    const AttemptsModel &arrivals() const { return *arrivals_; }

  signals:
    void arrived();

  private:
    void readArrivals();

    std::unique_ptr<Ui::LessonPage> ui_;
    AttemptsModel *arrivals_;
    QFileSystemWatcher *watcher_ = nullptr;
    QString folder_;
    QString results_;
    std::set<std::string> before_;
    bool running_ = false;
};
