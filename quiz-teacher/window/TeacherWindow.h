#pragma once

#include "convert/BankFormat.h"

#include <QMainWindow>
#include <QString>

#include <memory>

class QUndoGroup;
class QuestionsPage;
class SettingsPage;

namespace Ui {
class TeacherWindow;
}

// The teacher's window over one test folder: the tabs «Вопросы», «Настройки»,
// «Урок» and «Результаты», and the menu that opens, saves and converts. Each
// tab's page is made when the tab first shows, so that the window comes up
// with «Вопросы» alone; «Урок» and «Результаты» come from modules.
class TeacherWindow : public QMainWindow {
    Q_OBJECT

  public:
    explicit TeacherWindow(QWidget *parent = nullptr);
    ~TeacherWindow() override;

    // Opens a test folder; false with the reason shown when it cannot be.
    bool openFolder(const QString &folder);
    // Saves every changed file; false once a box has said why one could not be.
    bool save();
    const QString &folder() const { return folder_; }

    // The folders opened last, the latest first.
    static QStringList recentFolders();

  protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

  private:
    void chooseFolder();
    void importBank(BankFormat format);
    void exportBank(BankFormat format);
    // Offers to recode each question file written in UTF-8 or UTF-16.
    void offerRecoding();
    void showFindings(bool done, const QString &doneText, const QString &failedText,
                      const QString &findings);
    void showRecentFolders();
    void showTitle();
    bool isModified() const;
    // Makes the page of the tab shown, on its folder, the first time it shows.
    void makeShownPage();
    void showPageFailure(QWidget *tab, const QString &text);
    void reopenFolderPages();
    void openPageFolder(QWidget *page);
    // The folder opened goes first in the folders opened last.
    void noteRecentFolder();

    std::unique_ptr<Ui::TeacherWindow> ui_;
    QUndoGroup *undoGroup_;
    class QSettings *store_; // the folders opened last
    QuestionsPage *questions_;
    SettingsPage *settings_ = nullptr;
    QWidget *lesson_ = nullptr;
    QWidget *results_ = nullptr;
    QString folder_;
    bool painted_ = false;
    bool noteAfterPaint_ = false;
    bool offerAfterPaint_ = false;
};
