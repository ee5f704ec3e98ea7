#include "window/ReviewWindow.h"

#include "platform/core/CodePage.h"

#include <QAccessible>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

QString optionText(const QuizFlow::AskedQuestion &question, std::int32_t number) {
    for (std::size_t i = 0; i < question.order.size(); ++i)
        if (question.order[i] == number)
            return decodeCp1251(question.options[i]);
    return {};
}

} // namespace

QString ReviewWindow::itemText(const QuizFlow::AskedQuestion &question, std::size_t place) {
    const QString chosen =
        question.chosen > 0 ? optionText(question, question.chosen) : QStringLiteral("нет ответа");
    const std::int32_t right = question.rightOption();
    const QString rightText =
        right > 0 ? optionText(question, right) : QStringLiteral("в файле вопросов не указан");
    return QStringLiteral("Вопрос %1. %2\nВаш ответ: %3\nВерный ответ: %4")
        .arg(place)
        .arg(decodeCp1251(question.text), chosen, rightText);
}

ReviewWindow::ReviewWindow(const std::vector<QuizFlow::AskedQuestion> &questions, QWidget *owner)
    : QDialog(owner), list_(new QListWidget(this)) {
    setObjectName(QStringLiteral("ReviewWindow"));
    setWindowTitle(QStringLiteral("Работа над ошибками"));
    setAttribute(Qt::WA_DeleteOnClose);
    QListWidget *list = list_;
    list->setObjectName(QStringLiteral("ReviewList"));
    list->setAccessibleName(QStringLiteral("Вопросы с ошибками"));
    list->setWordWrap(true);
    list->setSpacing(3);
    for (std::size_t i = 0; i < questions.size(); ++i)
        if (!questions[i].right)
            list->addItem(itemText(questions[i], i + 1));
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
    // 40 by 27 lines of its font: 520 x 351 at the design's 13 pixels.
    const int line = fontMetrics().height();
    resize(QSize(40 * line, 27 * line).boundedTo(screen()->availableSize()));
    list->setFocus();
}

// The list has the focus from the start, but the reader hears of its current
// entry only when that changes while it has the focus: the only entry of a
// list of one never would be. Once the window has the keyboard, and has told
// of the list's own focus, the first entry is told of as focused.
bool ReviewWindow::event(QEvent *event) {
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate && !entryFocused_) {
        entryFocused_ = true;
        QMetaObject::invokeMethod(this, &ReviewWindow::focusFirstEntry, Qt::QueuedConnection);
    }
    return handled;
}

void ReviewWindow::focusFirstEntry() {
    list_->setFocus(Qt::ActiveWindowFocusReason);
    list_->setCurrentRow(0);
    if (!QAccessible::isActive() || !list_->hasFocus())
        return;
    QAccessibleEvent focus(list_, QAccessible::Focus);
    focus.setChild(0);
    QAccessible::updateAccessibility(&focus);
}
