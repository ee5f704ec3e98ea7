/*
 * Puts off the look-up of one icon, asked for without an option, and passes other requests on to
 * the proxied style.
 */
#include "teacher/window/DeferredIconStyle.h"

#include "platform/widgets/DeferredStandardIcon.h"

QIcon DeferredIconStyle::standardIcon(StandardPixmap icon, const QStyleOption *option,
                                      const QWidget *widget) const {
    if (icon == SP_ToolBarHorizontalExtensionButton && !option)
        return deferredStandardIcon(baseStyle(), icon, widget);
    return QProxyStyle::standardIcon(icon, option, widget);
}
