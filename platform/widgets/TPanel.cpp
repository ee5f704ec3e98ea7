/*
 * Paints a bevelled box with a centred caption, and offers key presses to moveFocusByArrow()
 * before the base class sees them. A changed caption is stored first, then repainted and
 * announced, so that a reader asking for the name gets the new one.
 */
#include "platform/widgets/TPanel.h"

#include "platform/widgets/ArrowFocus.h"
#include "platform/widgets/TColor.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>

TPanel::TPanel(QWidget *parent) : QWidget(parent) {
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
}

void TPanel::setCaption(const QString &caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    update();
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void TPanel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const QRect outer = rect();
    painter.setPen(toQColor(TColor::BtnHighlight));
    painter.drawLine(outer.topLeft(), outer.topRight());
    painter.drawLine(outer.topLeft(), outer.bottomLeft());
    painter.setPen(toQColor(TColor::BtnShadow));
    // The shadow lines come second, so they take the two corners they share with the highlight.
    painter.drawLine(outer.bottomLeft(), outer.bottomRight());
    painter.drawLine(outer.topRight(), outer.bottomRight());

    const QRect inner = rect().adjusted(1, 1, -1, -1);
    // The clip keeps a caption wider than the panel from painting over the bevel.
    painter.setClipRect(inner);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(inner, Qt::AlignCenter | Qt::TextSingleLine, caption_);
}

void TPanel::keyPressEvent(QKeyEvent *event) {
    if (!moveFocusByArrow(this, event))
        QWidget::keyPressEvent(event);
}
