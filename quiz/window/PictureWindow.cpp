#include "window/PictureWindow.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

PictureWindow::PictureWindow(const QImage &image, const QString &title, QWidget *owner)
    : QDialog(owner) {
    setObjectName(QStringLiteral("PictureWindow"));
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *picture = new QLabel(this);
    picture->setPixmap(QPixmap::fromImage(image));
    picture->setAccessibleName(QStringLiteral("Рисунок к вопросу"));
    auto *scroller = new QScrollArea(this);
    scroller->setWidget(picture);
    scroller->setAlignment(Qt::AlignCenter);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Закрыть"));
    buttons->button(QDialogButtonBox::Close)->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(scroller);
    layout->addWidget(buttons);
    const QSize room = screen()->availableSize() * 9 / 10;
    resize(std::min(image.width() + 40, room.width()),
           std::min(image.height() + 80, room.height()));
    buttons->button(QDialogButtonBox::Close)->setFocus();
}
