#pragma once

#include <QProxyStyle>

// The desktop's style, but for the icon of the menu bar's extension button,
// which the menu bar asks for as it is made and shows only when its menus do
// not fit: that icon is looked up when it is first drawn. Looking it up loads
// the icon and image plugins, which would come before the window's first paint.
class DeferredIconStyle : public QProxyStyle {
    Q_OBJECT

  public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
