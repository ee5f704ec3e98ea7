/*
 * Turns one row of a design into a live widget. The switch makes the class for the row's kind and
 * gives it its content; the steps after it, common to all kinds, set the name, font, colour and
 * geometry. A label is finished last, because its caption depends on those steps. The widget
 * belongs to its Qt parent.
 */
#include "platform/widgets/DesignedControl.h"

#include "platform/widgets/DesignScale.h"
#include "platform/widgets/FormDesign.h"
#include "platform/widgets/TBitBtn.h"
#include "platform/widgets/TEdit.h"
#include "platform/widgets/TImage.h"
#include "platform/widgets/TLabel.h"
#include "platform/widgets/TPanel.h"
#include "platform/widgets/TRadioGroup.h"

#include <QPalette>

void setBackground(QWidget *widget, TColor color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, toQColor(color));
    // Works on the same palette copy, so the widget gets background and text colours in one
    // setPalette call.
    setFixedColours(palette, color);
    widget->setPalette(palette);
    // Qt does not fill a child widget with its Window colour unless this is on.
    widget->setAutoFillBackground(true);
}

QWidget *createControl(const ControlDesign &design, QWidget *parent, const DesignScale &scale,
                       int lineHeight) {
    const QString caption = QString::fromUtf8(design.caption ? design.caption : "");
    QWidget *widget = nullptr;
    switch (design.kind) {
    case ControlKind::Panel: {
        auto *panel = new TPanel(parent);
        panel->setCaption(caption);
        widget = panel;
        break;
    }
    case ControlKind::Label:
        widget = new TLabel(parent); // its caption once its width and wrapping are set
        break;
    case ControlKind::BitBtn:
    case ControlKind::Button: {
        TButton *button =
            design.kind == ControlKind::BitBtn ? new TBitBtn(parent) : new TButton(parent);
        button->setText(caption);
        widget = button;
        break;
    }
    case ControlKind::RadioGroup: {
        auto *group = new TRadioGroup(parent);
        group->setCaption(caption);
        group->setLineHeight(lineHeight);
        group->setDesignScale(scale);
        widget = group;
        break;
    }
    case ControlKind::Image: {
        auto *image = new TImage(parent);
        // Without a picture function the image stays empty and paints nothing. loadFromBytes
        // copies the bytes, so the view is needed only within this block.
        if (design.picture) {
            const std::string_view bytes = design.picture();
            image->picture().loadFromBytes(reinterpret_cast<const unsigned char *>(bytes.data()),
                                           bytes.size());
        }
        widget = image;
        break;
    }
    case ControlKind::Edit:
        widget = new TEdit(parent);
        static_cast<TEdit *>(widget)->setText(caption);
        break;
    }
    // TForm::control finds widgets by this name, also when a later row names this one as its
    // parent.
    widget->setObjectName(QString::fromLatin1(design.name));
    // With no font of its own the widget is left to inherit its parent's, which in a form is the
    // already scaled form font.
    if (design.font)
        widget->setFont(scale.font(toQFont(*design.font)));
    // Default leaves the palette alone.
    if (design.color != TColor::Default)
        setBackground(widget, design.color);
    widget->setGeometry(scale.apply(QRect(design.left, design.top, design.width, design.height)));
    if (auto *label = qobject_cast<TLabel *>(widget)) {
        label->setWordWrap(design.options & WordWrap);
        label->setCentered(design.options & AlignCenter);
        label->setCaption(caption);
    }
    return widget;
}
