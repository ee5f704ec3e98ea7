/*
 * Shows one image in a scrolling dialog with a close button. The size to show is settled first,
 * then the image is scaled to it if needed, and the dialog is sized around the result without
 * exceeding nine tenths of the screen's available area.
 */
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
    // The dialog deletes itself once closed, so a caller must not keep a plain pointer to it
    // beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    // A picture smaller than the screen is magnified to fit it, its proportions
    // kept (the window's frame takes 40 x 80 of it); a larger one shows at its
    // own size and scrolls.
    const QSize room = screen()->availableSize() * 9 / 10;
    // With 1920 x 1040 available, room is 1728 x 936 and fit 1688 x 856. An image of 400 x 300
    // then grows to 1141 x 856, and the dialog opens at 1181 x 936.
    const QSize fit = room - QSize(40, 80);
    QSize shown = image.size();
    if (shown.width() < fit.width() && shown.height() < fit.height())
        shown.scale(fit, Qt::KeepAspectRatio);
    auto *picture = new QLabel(this);
    picture->setPixmap(QPixmap::fromImage(
        shown == image.size()
            ? image
            : image.scaled(shown, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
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
    resize(std::min(shown.width() + 40, room.width()),
           std::min(shown.height() + 80, room.height()));
    buttons->button(QDialogButtonBox::Close)->setFocus();
}
