/*
 * Answers Qt's accessibility queries for four widget classes. Once accessibleFor() is registered,
 * Qt passes it a class name and an object and gets back an interface that reads the caption, or
 * the radio buttons, from the live widget at each query, so no copy here can go stale. Label
 * relations take another path: setAccessibleLabel() stores a pair of dynamic properties on the two
 * widgets, and relations() reads them back when asked.
 */
#include "platform/widgets/Accessibility.h"

#include "platform/widgets/TImage.h"
#include "platform/widgets/TLabel.h"
#include "platform/widgets/TPanel.h"
#include "platform/widgets/TRadioButton.h"
#include "platform/widgets/TRadioGroup.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace {

constexpr char kLabelProperty[] = "accessibleLabel";
constexpr char kLabelForProperty[] = "accessibleLabelFor";

// A property that was never set gives an invalid QVariant and so a null pointer, which relations()
// takes as no such relation.
QWidget *relatedWidget(const QWidget *widget, const char *property) {
    return widget->property(property).value<QWidget *>();
}

// A widget's relations to the caption that labels it and the control that it
// labels, as setAccessibleLabel() made them, besides Qt's own.
class RelatedAccessible : public QAccessibleWidget {
  public:
    using QAccessibleWidget::QAccessibleWidget;

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        auto found = QAccessibleWidget::relations(match);
        auto add = [&](const char *property, QAccessible::Relation relation) {
            QWidget *other = relatedWidget(widget(), property);
            // match is a bit mask: the other widget's interface is looked up only for a relation
            // that was asked for.
            if (other && (match & relation))
                found.append({QAccessible::queryAccessibleInterface(other), relation});
        };
        // The relation says what the other widget is to this one: a control reports its caption as
        // Label, the caption reports its control as Labelled.
        add(kLabelProperty, QAccessible::Label);
        add(kLabelForProperty, QAccessible::Labelled);
        return found;
    }
};

class LabelAccessible : public RelatedAccessible {
  public:
    explicit LabelAccessible(TLabel *label) : RelatedAccessible(label, QAccessible::StaticText) {}
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name)
            return withoutAccessKeys(static_cast<TLabel *>(widget())->caption());
        return QAccessibleWidget::text(kind);
    }
};

// A panel is named by its caption; one without a caption by its accessible name.
class PanelAccessible : public RelatedAccessible {
  public:
    explicit PanelAccessible(TPanel *panel) : RelatedAccessible(panel, QAccessible::Pane) {}
    QString text(QAccessible::Text kind) const override {
        QString caption = static_cast<TPanel *>(widget())->caption();
        // The caption is returned as stored, without the access key removal that labels and radio
        // groups apply.
        if (kind == QAccessible::Name && !caption.isEmpty())
            return caption;
        return QAccessibleWidget::text(kind);
    }
};

class RadioGroupAccessible : public QAccessibleWidget {
  public:
    explicit RadioGroupAccessible(TRadioGroup *group)
        : QAccessibleWidget(group, QAccessible::Grouping) {}

    TRadioGroup *group() const { return static_cast<TRadioGroup *>(widget()); }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name)
            return withoutAccessKeys(group()->caption());
        return QAccessibleWidget::text(kind);
    }
    int childCount() const override { return group()->count(); }
    QAccessibleInterface *child(int index) const override {
        return group()->accessibleButton(index);
    }
    int indexOfChild(const QAccessibleInterface *child) const override {
        const auto *button = dynamic_cast<const TRadioButton *>(child);
        // The index alone proves nothing: button 1 of another group also has index 1, but this
        // group's button 1 is a different object, so the answer is -1.
        return button && group()->accessibleButton(button->index()) == child ? button->index() : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override {
        // Qt passes screen coordinates, while buttonAt() is given the group's own.
        return group()->accessibleButton(group()->buttonAt(group()->mapFromGlobal(QPoint(x, y))));
    }
    QAccessibleInterface *focusChild() const override {
        return group()->accessibleButton(group()->focusedButton());
    }
};

QAccessibleInterface *accessibleFor(const QString &className, QObject *object) {
    if (className == QLatin1String("TLabel"))
        return new LabelAccessible(static_cast<TLabel *>(object));
    if (className == QLatin1String("TPanel"))
        return new PanelAccessible(static_cast<TPanel *>(object));
    if (className == QLatin1String("TRadioGroup"))
        return new RadioGroupAccessible(static_cast<TRadioGroup *>(object));
    if (className == QLatin1String("TImage"))
        return new QAccessibleWidget(static_cast<TImage *>(object), QAccessible::Graphic);
    // Qt then asks again with the superclass's name, so a class derived from TLabel still reaches
    // the TLabel case, and the cast there holds.
    return nullptr;
}

} // namespace

void installAccessibleFactory() { QAccessible::installFactory(accessibleFor); }

void setAccessibleLabel(QWidget *control, QWidget *label) {
    control->setProperty(kLabelProperty, QVariant::fromValue(label));
    label->setProperty(kLabelForProperty, QVariant::fromValue(control));
}

QString withoutAccessKeys(const QString &caption) {
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // An ampersand with a character after it is skipped and that character kept, whatever it
        // is; one at the very end is dropped. "A&&B&x&" gives "A&Bx".
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        else if (caption[i] == QLatin1Char('&'))
            continue;
        shown += caption[i];
    }
    return shown;
}
