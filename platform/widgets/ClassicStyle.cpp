/*
 * Wraps Qt's Windows style, which the proxy owns, and answers one icon request itself.
 */
#include "platform/widgets/ClassicStyle.h"

#include "platform/widgets/DeferredStandardIcon.h"

#include <QStyleFactory>

ClassicStyle::ClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

QIcon ClassicStyle::standardIcon(StandardPixmap pixmap, const QStyleOption *option,
                                 const QWidget *widget) const {
    // A request with a style option goes straight to the base.
    if (pixmap == SP_ToolBarHorizontalExtensionButton && !option)
        return deferredStandardIcon(baseStyle(), pixmap, widget);
    return QProxyStyle::standardIcon(pixmap, option, widget);
}
