#include "platform/widgets/DeferredStandardIcon.h"

#include <QIconEngine>
#include <QPointer>
#include <QWidget>

namespace {

// A standard icon of a style, asked of the style when it is first drawn or measured.
class DeferredIconEngine : public QIconEngine {
  public:
    // Both guarded, as the icon may outlive them; the pointers are never written through.
    DeferredIconEngine(QStyle *style, QStyle::StandardPixmap pixmap, const QWidget *widget)
        : style_(style), pixmap_(pixmap), widget_(const_cast<QWidget *>(widget)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    QIconEngine *clone() const override { return new DeferredIconEngine(style_, pixmap_, widget_); }

  private:
    const QIcon &icon() {
        if (!loaded_ && style_)
            icon_ = style_->standardIcon(pixmap_, nullptr, widget_);
        loaded_ = true;
        return icon_;
    }

    QPointer<QStyle> style_;
    QStyle::StandardPixmap pixmap_;
    QPointer<QWidget> widget_;
    bool loaded_ = false;
    QIcon icon_;
};

} // namespace

QIcon deferredStandardIcon(QStyle *style, QStyle::StandardPixmap pixmap, const QWidget *widget) {
    return QIcon(new DeferredIconEngine(style, pixmap, widget));
}
