/*
 * Paints the button in layers: the style's bevel without its label, then the caption as plain
 * text, then the focus frame. The style supplies the rectangles and the pressed offset, so the
 * face still follows the current style.
 */
#include "platform/widgets/TBitBtn.h"

#include <QPainter>
#include <QStyleOptionButton>

TBitBtn::TBitBtn(QWidget *parent) : TButton(parent) {}

void TBitBtn::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);

    QRect face = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    // The caption moves with the bevel while the button is held down.
    if (isDown())
        face.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                       style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    // A caption wider than the button overflows on both sides, being centred; this cuts it two
    // pixels inside the edges.
    painter.setClipRect(rect().adjusted(2, 2, -2, -2));
    painter.setPen(palette().color(isEnabled() ? QPalette::ButtonText : QPalette::Dark));
    painter.drawText(face, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, text());

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
