#pragma once

#include "teacher/core/SettingsDocument.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QLabel;

namespace Ui {
class SettingsPage;
}

// «Настройки»: the keys of quiz.ini's [test] as controls, each checked by
// the quiz's own reader as it changes, its finding under it.
class SettingsPage : public QWidget {
    Q_OBJECT

  public:
    explicit SettingsPage(QWidget *parent = nullptr);
    ~SettingsPage() override;

    // false with the reason when its quiz.ini exists but cannot be read.
    bool openFolder(const QString &folder, QString &reason);
    bool save(QString &reason);
    bool isModified() const { return document_.bytes() != saved_; }
    const SettingsDocument &document() const { return document_; }
    // The finding shown under the control of key; empty when none.
    QString messageOf(const std::string &key) const;

  signals:
    void changed();

  private:
    struct Control;

    void loadControls();
    void setValue(const std::string &key, const QString &value);
    void setFlag(const std::string &key, bool on);
    void showFindings();

    std::unique_ptr<Ui::SettingsPage> ui_;
    std::vector<Control> controls_;
    QString folder_;
    SettingsDocument document_;
    std::string saved_;
};
