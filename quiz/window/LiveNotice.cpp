/*
 * Makes a label that assistive technology sees as a notification whose name is the text on it. The
 * first LiveNotice built installs the accessibility factory, and announce then hides and shows the
 * label for each new text.
 */
#include "window/LiveNotice.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class NoticeAccessible : public QAccessibleWidget {
  public:
    explicit NoticeAccessible(QWidget *notice)
        : QAccessibleWidget(notice, QAccessible::Notification) {}
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name)
            return static_cast<QLabel *>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface *noticeFactory(const QString &className, QObject *object) {
    // The null returned for other classes lets Qt go on to its remaining factories.
    if (className == QLatin1String("LiveNotice") && object->isWidgetType())
        return new NoticeAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

LiveNotice::LiveNotice(QWidget *parent) : QLabel(parent) {
    static const bool installed = (QAccessible::installFactory(noticeFactory), true);
    (void)installed;
    setObjectName(QStringLiteral("LiveNotice"));
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    hide();
}

void LiveNotice::announce(const QString &text) {
    // Hiding first makes a notice that is already visible appear again, even with the same text;
    // otherwise there would be no change to report.
    hide();
    setText(text);
    if (!text.isEmpty()) {
        show();
        raise();
    }
}
