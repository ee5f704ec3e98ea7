/*
 * Lays a question's picture over the control box_ and opens it larger on a click or key. showFor
 * finds the file, has readPicture decode it at the size of the box, and keeps path, image and
 * description together; showNone clears the three together. The larger view decodes the file anew,
 * because the kept image may have been reduced. A picture that cannot be read is reported once per
 * path, and box_ is left uncovered.
 */
#include "window/QuestionPicture.h"

#include "core/PictureDescription.h"
#include "core/PictureLimits.h"
#include "core/QuestionPictureName.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/TJPEGImage.h"
#include "window/ClassroomTexts.h"
#include "window/PictureWindow.h"

#include <QAccessibleWidget>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>

namespace {

// The room around a picture in its window: the frame of its scroller and the
// row of the close button.
const QSize kViewerMargins(40, 80);

QString tooLarge(QSize size) {
    return QStringLiteral("рисунок слишком велик: %1 × %2 точек, а можно не больше %3 миллионов "
                          "точек")
        .arg(size.width())
        .arg(size.height())
        .arg(PictureLimits::kMaxPixelsMillions);
}

// The size that a picture of size takes in shown: scaled down to fit, never up.
QSize fitted(QSize size, QSize shown) {
    // An empty shown means no limit, and the size comes back as it is. A picture of 1000 x 500 in
    // 300 x 200 becomes 300 x 150. One of 1000 x 1 would round to a height of 0, so each side is
    // kept at 1 or more.
    if (shown.isEmpty() || (size.width() <= shown.width() && size.height() <= shown.height()))
        return size;
    return size.scaled(shown, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

// A question's picture is an image to assistive technology, named by its description.
QAccessibleInterface *accessiblePicture(const QString &className, QObject *object) {
    if (className == QLatin1String("QuestionPicture"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    return nullptr;
}

} // namespace

// The picture is a sibling of the box, not its child, so it takes the same geometry and can cover
// it.
QuestionPicture::QuestionPicture(QWidget *box, QWidget *before)
    : QWidget(box->parentWidget()), box_(box), before_(before) {
    static const bool factoryInstalled = (QAccessible::installFactory(accessiblePicture), true);
    (void)factoryInstalled;
    setObjectName(QStringLiteral("QuestionPicture"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setGeometry(box->geometry());
    hide();
}

QString QuestionPicture::aboutPicture() const {
    // isHidden tells whether the picture itself was put away; isVisible would also be false while
    // just the window around it is not shown.
    if (isHidden())
        return {};
    return description_.isEmpty() ? QStringLiteral("Рисунок без описания")
                                  : QStringLiteral("Рисунок: %1").arg(description_);
}

// The first path that is a file wins, so the order of questionPicturePaths decides between
// several. A leading "./" is cut off, which also shortens the name in the error box.
QString QuestionPicture::pictureFile(const QString &fileName, int number) {
    if (number <= 0)
        return {};
    for (const QString &path : questionPicturePaths(fileName, number)) {
        if (QFileInfo(path).isFile())
            return path.startsWith(QLatin1String("./")) ? path.mid(2) : path;
    }
    return {};
}

// On failure the image is null and reason says why. File size and pixel count are checked before
// any decoding, so an oversized picture is refused without its pixels being unpacked.
QImage QuestionPicture::readPicture(const QString &path, QString &reason, int displayDepth,
                                    QSize shown) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
        return {};
    }
    if (file.size() > PictureLimits::kMaxBytes) {
        reason = QStringLiteral("файл больше %1 МБ").arg(PictureLimits::kMaxBytes >> 20);
        return {};
    }
    // The ending is compared with case; whatever does not end in ".png" is read as JPEG.
    if (path.endsWith(QLatin1String(".png"))) {
        QImageReader reader(&file, "png");
        QImage image;
        const QSize size = reader.size();
        if (size.isValid() && !PictureLimits::fits(size.width(), size.height())) {
            reason = tooLarge(size);
            return {};
        }
        // The reader scales while reading, so the caller gets the reduced image. If the size is
        // unknown, read() is left to succeed or give the error.
        if (size.isValid())
            reader.setScaledSize(fitted(size, shown));
        if (!reader.read(&image))
            reason = reader.errorString();
        return image;
    }
    const QByteArray bytes = file.readAll();
    TJPEGImage jpeg;
    jpeg.loadFromBytes(reinterpret_cast<const unsigned char *>(bytes.constData()),
                       std::size_t(bytes.size()));
    if (jpeg.width() <= 0 || jpeg.height() <= 0) {
        reason = QStringLiteral("это не рисунок JPEG");
        return {};
    }
    if (!PictureLimits::fits(jpeg.width(), jpeg.height())) {
        reason = tooLarge(QSize(jpeg.width(), jpeg.height()));
        return {};
    }
    try {
        const QSize size = fitted(QSize(jpeg.width(), jpeg.height()), shown);
        // The decoder may return more than the size asked for, and the rest is scaled here. The
        // aspect ratio can be ignored because fitted has already kept the proportions.
        const QImage image = jpeg.decodeToCover(displayDepth, size);
        return image.size() == size
                   ? image
                   : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } catch (const EJPEGMemory &) {
        reason = QStringLiteral("рисунку нужно больше %1 МБ памяти: сохраните его меньшего размера "
                                "или как обычный, не прогрессивный JPEG")
                     .arg(JpegDecoder::kMaxMemory >> 20);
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
    // Asking again for the picture on show changes nothing and leaves its larger window open.
    // After a failure path_ is empty, so the file is tried again next time.
    if (path == path_ && !image_.isNull())
        return;
    if (viewer_)
        viewer_->close();
    QString reason;
    QImage image = readPicture(path, reason, depth(), box_->size());
    if (image.isNull()) {
        showNone();
        // insert reports true for a path not seen before, so the box comes up once for each file.
        // It is shown without waiting, and showFor returns while it is open.
        if (warned_.insert(path).second) {
            auto *box = new QMessageBox(QMessageBox::Warning, TApplication::title(),
                                        ClassroomTexts::pictureError(path, reason), QMessageBox::Ok,
                                        window());
            // Plain text keeps a file name with angle brackets from being taken for markup.
            box->setTextFormat(Qt::PlainText);
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->setWindowModality(Qt::WindowModal);
            box->show();
        }
        return;
    }
    path_ = path;
    image_ = std::move(image);
    description_ = PictureDescription::read(path);
    // The box may have moved or changed size since the last picture.
    setGeometry(box_->geometry());
    setAccessibleName(description_.isEmpty() ? QStringLiteral("рисунок без описания")
                                             : description_);
    setAccessibleDescription(description_);
    raise();
    show();
    update();
}

void QuestionPicture::showNone() {
    if (viewer_)
        viewer_->close();
    path_.clear();
    image_ = QImage();
    description_.clear();
    // The focus stays on the window's tab order, where the picture stood, also
    // while the picture's own window is the active one.
    if (window()->focusWidget() == this)
        before_->setFocus(Qt::OtherFocusReason);
    // Hidden last: hiding a widget that has the focus would make Qt choose the next one itself,
    // before before_ could take it.
    hide();
}

// Puts the picture into the Tab order right after before_, with moveOn making the ordinary moves.
// Tab goes from before_ to the picture, and Shift+Tab goes from the picture back to before_.
bool QuestionPicture::moveFocus(bool next, const std::function<bool(bool)> &moveOn) {
    if (!isVisible())
        return moveOn(next);
    if (hasFocus()) {
        // Tab from the picture first returns to before_, so that moveOn goes on from that place in
        // the order.
        before_->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return next ? moveOn(true) : true;
    }
    if (next && before_->hasFocus()) {
        setFocus(Qt::TabFocusReason);
        return true;
    }
    // The ordinary step back comes first, since just its outcome shows whether the focus reached
    // before_; if so, the picture takes it, being the later stop.
    const bool moved = moveOn(next);
    if (!next && before_->hasFocus())
        setFocus(Qt::BacktabFocusReason);
    return moved;
}

void QuestionPicture::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), box_->palette().window());
    // The image is reduced if the widget is smaller but not enlarged, then centred: 200 points
    // wide in 300 leaves 50 on either side.
    QSize size = image_.size();
    if (size.width() > width() || size.height() > height())
        size.scale(this->size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image_);
    if (hasFocus()) {
        painter.setPen(QPen(palette().highlight(), 1, Qt::DotLine));
        // The outline of drawRect reaches one point beyond the rectangle's size, so without the -1
        // its right and bottom edges would be cut off.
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
    // Other keys go to the base class, which passes them on to the parent.
    QWidget::keyPressEvent(event);
}

void QuestionPicture::openFullSize() {
    if (image_.isNull())
        return;
    // One larger window at a time: a second click brings the open one forward.
    if (viewer_) {
        viewer_->raise();
        viewer_->activateWindow();
        return;
    }
    QString reason;
    // The limit is the same room that PictureWindow leaves for its image, so a large picture
    // arrives already reduced to fit and a small one is magnified there.
    const QImage full =
        readPicture(path_, reason, depth(), screen()->availableSize() * 9 / 10 - kViewerMargins);
    // The file may have gone or changed since it was first read; then nothing opens and the small
    // picture stays.
    if (full.isNull())
        return;
    viewer_ = new PictureWindow(full, QFileInfo(path_).fileName(), window());
    viewer_->show();
}
