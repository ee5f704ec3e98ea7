#include "window/QuestionPicture.h"

#include "core/QuestionPictureFile.h"
#include "platform/widgets/Application.h"
#include "window/ClassroomTexts.h"
#include "window/PictureWindow.h"
#include "platform/widgets/TJPEGImage.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>

namespace {

// Pictures larger than this are refused: their decoded pixels would not fit in memory.
constexpr qint64 kMaxPictureBytes = 64 * 1024 * 1024;
constexpr int kMaxSide = 16384;

} // namespace

QuestionPicture::QuestionPicture(QWidget *box, QWidget *before) : QWidget(box), before_(before) {
    setObjectName(QStringLiteral("QuestionPicture"));
    setAccessibleName(QStringLiteral("Рисунок к вопросу"));
    setAccessibleDescription(QStringLiteral("Щелчок или Enter открывает рисунок в полном размере"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setGeometry(box->rect());
    hide();
}

QString QuestionPicture::pictureFile(const QString &fileName, int number) {
    return questionPictureFile(fileName, number);
}

QImage QuestionPicture::readPicture(const QString &path, QString &reason, int displayDepth) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
        return {};
    }
    if (file.size() > kMaxPictureBytes) {
        reason = QStringLiteral("файл слишком велик");
        return {};
    }
    if (path.endsWith(QLatin1String(".png"))) {
        QImageReader reader(&file, "png");
        QImage image;
        if (reader.size().width() > kMaxSide || reader.size().height() > kMaxSide)
            reason = QStringLiteral("рисунок слишком велик");
        else if (!reader.read(&image))
            reason = reader.errorString();
        return image;
    }
    const QByteArray bytes = file.readAll();
    TJPEGImage jpeg;
    jpeg.loadFromBytes(reinterpret_cast<const unsigned char *>(bytes.constData()),
                       std::size_t(bytes.size()));
    if (jpeg.width() <= 0 || jpeg.height() <= 0 || jpeg.width() > kMaxSide ||
        jpeg.height() > kMaxSide) {
        reason = jpeg.width() > kMaxSide || jpeg.height() > kMaxSide
                     ? QStringLiteral("рисунок слишком велик")
                     : QStringLiteral("это не рисунок JPEG");
        return {};
    }
    try {
        return jpeg.bitmap(displayDepth);
    } catch (const EJPEG &error) {
        reason = QString::fromStdString(error.message());
    }
    return {};
}

void QuestionPicture::showFor(const QString &fileName, int number) {
    const QString path = pictureFile(fileName, number);
    if (path.isEmpty()) {
        showNone();
        return;
    }
    if (path == path_ && !image_.isNull())
        return;
    QString reason;
    QImage image = readPicture(path, reason, depth());
    if (image.isNull()) {
        showNone();
        if (warned_.insert(path).second) {
            auto *box = new QMessageBox(QMessageBox::Warning, TApplication::title(),
                                        ClassroomTexts::pictureError(path, reason), QMessageBox::Ok,
                                        window());
            box->setTextFormat(Qt::PlainText);
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->setWindowModality(Qt::WindowModal);
            box->show();
        }
        return;
    }
    path_ = path;
    image_ = std::move(image);
    setGeometry(parentWidget()->rect());
    setAccessibleDescription(QStringLiteral("Рисунок %1; щелчок или Enter открывает его в полном "
                                            "размере")
                                 .arg(path));
    show();
    update();
}

void QuestionPicture::showNone() {
    path_.clear();
    image_ = QImage();
    // The focus stays on the window's tab order, where the picture stood.
    if (hasFocus())
        before_->setFocus(Qt::OtherFocusReason);
    hide();
}

bool QuestionPicture::moveFocus(bool next, const std::function<bool(bool)> &moveOn) {
    if (!isVisible())
        return moveOn(next);
    if (hasFocus()) {
        before_->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return next ? moveOn(true) : true;
    }
    if (next && before_->hasFocus()) {
        setFocus(Qt::TabFocusReason);
        return true;
    }
    const bool moved = moveOn(next);
    if (!next && before_->hasFocus())
        setFocus(Qt::BacktabFocusReason);
    return moved;
}

void QuestionPicture::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), parentWidget()->palette().window());
    QSize size = image_.size();
    if (size.width() > width() || size.height() > height())
        size.scale(this->size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image_);
    if (hasFocus()) {
        painter.setPen(QPen(palette().highlight(), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void QuestionPicture::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton)
        openFullSize();
}

void QuestionPicture::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Space) {
        openFullSize();
        return;
    }
    QWidget::keyPressEvent(event);
}

void QuestionPicture::openFullSize() {
    if (image_.isNull())
        return;
    auto *full = new PictureWindow(image_, QFileInfo(path_).fileName(), window());
    full->show();
}
