/*
 * Paints a caption and keeps the widget as large as its text: a new caption, wrap mode or font
 * goes through fitToText(), while centring only repaints. Wrapped text is measured and painted
 * with the same textFlags(), so its lines break at the same places both times.
 */
#include "platform/widgets/TLabel.h"

#include "platform/widgets/Accessibility.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

TLabel::TLabel(QWidget *parent) : QWidget(parent) {}

void TLabel::setCaption(const QString &caption) {
    const bool changed = caption != caption_;
    caption_ = caption;
    fitToText();
    update();
    if (!changed)
        return;
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void TLabel::setWordWrap(bool on) {
    wordWrap_ = on;
    fitToText();
}

void TLabel::setCentered(bool on) {
    centered_ = on;
    update();
}

int TLabel::textFlags() const {
    return Qt::TextShowMnemonic | (wordWrap_ ? Qt::TextWordWrap : Qt::TextSingleLine) |
           (centered_ ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop;
}

void TLabel::fitToText() {
    // An empty caption measures as one blank, so the label keeps a line's height.
    const QString measured = caption_.isEmpty() ? QStringLiteral(" ") : caption_;
    const QFontMetrics metrics(font());
    if (wordWrap_) {
        // Only the width limits the wrapping; 1 << 20 is spare height. The resize then keeps the
        // width and takes the measured height.
        const QRect bounds =
            metrics.boundingRect(QRect(0, 0, width(), 1 << 20), textFlags(), measured);
        resize(width(), bounds.height());
    } else {
        // Drawing hides the marks, so they are stripped before measuring: "&Open" is as wide as
        // "Open".
        resize(metrics.horizontalAdvance(withoutAccessKeys(measured)), metrics.height());
    }
}

void TLabel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), textFlags(), caption_);
}

void TLabel::changeEvent(QEvent *event) {
    if (event->type() == QEvent::FontChange)
        fitToText();
    QWidget::changeEvent(event);
}
