#include "window/ReviewWindow.h"

#include "platform/core/CodePage.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString optionText(const QuizFlow::AskedQuestion &question, std::int32_t number) {
    for (std::size_t i = 0; i < question.order.size(); ++i)
        if (question.order[i] == number)
            return decodeCp1251(question.options[i]);
    return {};
}

} // namespace

QString ReviewWindow::itemText(const QuizFlow::AskedQuestion &question) {
    const QString chosen =
        question.chosen > 0 ? optionText(question, question.chosen) : QStringLiteral("нет ответа");
    const std::int32_t right = question.rightOption();
    const QString rightText =
        right > 0 ? optionText(question, right) : QStringLiteral("в файле вопросов не указан");
    return QStringLiteral("Вопрос %1. %2\nВаш ответ: %3\nВерный ответ: %4")
        .arg(question.number)
        .arg(decodeCp1251(question.text), chosen, rightText);
}

ReviewWindow::ReviewWindow(const std::vector<QuizFlow::AskedQuestion> &questions, QWidget *owner)
    : QDialog(owner) {
    setObjectName(QStringLiteral("ReviewWindow"));
    setWindowTitle(QStringLiteral("Работа над ошибками"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *list = new QListWidget(this);
    list->setObjectName(QStringLiteral("ReviewList"));
    list->setAccessibleName(QStringLiteral("Вопросы с ошибками"));
    list->setWordWrap(true);
    list->setSpacing(3);
    for (const QuizFlow::AskedQuestion &question : questions)
        if (!question.right)
            list->addItem(itemText(question));
    if (list->count() == 0)
        list->addItem(QStringLiteral("Ошибок нет."));
    list->setCurrentRow(0);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Закрыть"));
    buttons->button(QDialogButtonBox::Close)->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("&Вопросы, на которые дан неверный ответ:"), this);
    heading->setBuddy(list);
    layout->addWidget(heading);
    layout->addWidget(list);
    layout->addWidget(buttons);
    resize(520, 360);
    list->setFocus();
}
