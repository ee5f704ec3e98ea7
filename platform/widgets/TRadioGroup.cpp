/*
 * Paints a column of option buttons and handles their input. The texts lie end to end in texts_,
 * with the start of each in starts_, and buttonRect() turns an index into a place for painting,
 * hit testing and assistive technology. Clicks, arrows, digits and the options' access keys meet
 * in clickButton(), which moves the focus and then selects. Changes to options or caption set
 * flags that finishBatch() acts on when the posted LayoutRequest event arrives. Accessible
 * interfaces are made on request, cached by index and released with the list.
 */
#include "platform/widgets/TRadioGroup.h"

#include "platform/core/CodePage.h"
#include "platform/core/RadioGroupLayout.h"
#include "platform/widgets/Accessibility.h"
#include "platform/widgets/TRadioButton.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>
#include <QShortcutEvent>
#include <QStyleOptionButton>

#include <algorithm>

namespace {

// Texts are drawn on one line and cut at the group's right edge, so no more than
// this many characters can show; drawing only these keeps a line of megabytes cheap.
constexpr int kDrawnCharacters = 4096;

// The keys 1 to 9 choose the first nine options.
constexpr int kDigitKeys = 9;

} // namespace

TRadioGroup::TRadioGroup(QWidget *parent) : QWidget(parent) {
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
    // Grabbed once for the widget's life, whatever the options are; key 1 maps to index 0 and key
    // 9 to index 8. event() checks the index against the count when a key arrives.
    for (int digit = 1; digit <= kDigitKeys; ++digit)
        digitKeys_.insert(grabShortcut(QKeySequence(Qt::Key_0 + digit), Qt::WindowShortcut),
                          digit - 1);
}

// The interfaces hold a bare pointer to this group, so they must go before it does.
TRadioGroup::~TRadioGroup() { releaseAccessibleButtons(); }

void TRadioGroup::setCaption(const QString &caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    accessKeysChanged_ = true;
    scheduleBatch();
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void TRadioGroup::setLineHeight(int lineHeight) {
    lineHeight_ = lineHeight;
    update();
}

void TRadioGroup::setDesignScale(const DesignScale &scale) {
    scale_ = scale;
    update();
}

void TRadioGroup::clearItems() {
    // Swapping with an empty temporary gives the memory back, where clear() may keep the capacity
    // of a long list.
    std::string().swap(texts_);
    std::vector<std::size_t>().swap(starts_);
    itemIndex_ = -1;
    focusedButton_ = -1;
    pressedButton_ = -1;
    // The cache is keyed by index: an interface left in it would answer for an option of the next
    // list.
    releaseAccessibleButtons();
    setFocusPolicy(Qt::NoFocus);
    optionsChanged_ = true;
    accessKeysChanged_ = true;
    scheduleBatch();
}

void TRadioGroup::addItem(std::string_view text) {
    // The first option makes the group reachable by Tab; clearItems() takes that away again.
    if (starts_.empty())
        setFocusPolicy(Qt::TabFocus);
    // The start must be noted before the text is appended. "ab" and "cde" give starts_ 0 and 2,
    // with 5 bytes in texts_.
    starts_.push_back(texts_.size());
    texts_.append(text);
    // A text without the mark cannot change the access keys, so it does not cause a new search of
    // all the texts.
    if (text.find('&') != std::string_view::npos)
        accessKeysChanged_ = true;
    optionsChanged_ = true;
    scheduleBatch();
}

// The index must be from 0 to count() - 1; it is not checked here. An option ends where the next
// one starts, the last at the end of the buffer. The view points into texts_, so it must not be
// kept across addItem() or clearItems().
std::string_view TRadioGroup::itemBytes(int index) const {
    const std::size_t begin = starts_[index];
    const std::size_t end = index + 1 < count() ? starts_[index + 1] : texts_.size();
    return std::string_view(texts_).substr(begin, end - begin);
}

QString TRadioGroup::itemText(int index) const { return decodeCp1251(itemBytes(index)); }

// An index of -1 clears the selection; one out of range, or the current one, changes nothing. The
// focus stays where it is.
void TRadioGroup::setItemIndex(int index) {
    if (index < -1 || index >= count() || index == itemIndex_)
        return;
    const int previous = itemIndex_;
    itemIndex_ = index;
    update();
    if (QAccessible::isActive()) {
        QAccessible::State checked;
        checked.checked = true;
        // The event says which flag changed, not its new value, so the option losing the check and
        // the one gaining it get the same news. An index of -1 stands for no option and is
        // skipped.
        for (int changed : {previous, index}) {
            if (changed < 0)
                continue;
            QAccessibleStateChangeEvent event(this, checked);
            event.setChild(changed);
            QAccessible::updateAccessibility(&event);
        }
    }
}

int TRadioGroup::spareHeight() const {
    return std::max(0, height() - lineHeight_ - scale_.apply(5));
}

int TRadioGroup::buttonHeight() const { return count() == 0 ? 0 : spareHeight() / count(); }

// Half of the pixels left over by the division go above the first button. Unscaled, with height
// 100, line height 13 and 4 options, 82 pixels are spare: each button is 20 high, 2 remain, and
// the first top is 1 + 13 + 1 = 15, the next 35.
QRect TRadioGroup::buttonRect(int index) const {
    if (count() == 0)
        return QRect();
    const int top = (spareHeight() % count()) / 2 + lineHeight_ + scale_.apply(1);
    const int high = buttonHeight();
    return QRect(scale_.apply(RadioGroupLayout::kButtonLeft), top + index * high,
                 width() - scale_.apply(RadioGroupLayout::kButtonWidthLess), high);
}

int TRadioGroup::buttonAt(const QPoint &point) const {
    const int high = buttonHeight();
    // Also keeps the division below from dividing by zero.
    if (high == 0)
        return -1;
    const QRect first = buttonRect(0);
    // Points above the first button must be refused before the division, which rounds towards
    // zero: with buttons 20 high, a point 5 pixels above would give index 0.
    if (point.x() < first.left() || point.x() > first.right() || point.y() < first.top())
        return -1;
    const int index = (point.y() - first.top()) / high;
    return index < count() ? index : -1;
}

void TRadioGroup::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int frameTop = lineHeight_ / 2;
    const QRect frame(0, frameTop, width(), height() - frameTop);
    painter.setPen(palette().color(QPalette::Dark));
    // With a pen of one pixel, drawRect() covers one pixel more than the rectangle's size each
    // way. The dark outline thus runs from 0 to width - 2 and the light one from 1 to width - 1,
    // side by side within the widget.
    painter.drawRect(frame.adjusted(0, 0, -2, -2));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.adjusted(1, 1, -1, -1));

    if (!caption_.isEmpty()) {
        const int flags = Qt::TextShowMnemonic | Qt::TextSingleLine | Qt::AlignLeft | Qt::AlignTop;
        const QString drawn = caption_.left(kDrawnCharacters);
        const QRect band(scale_.apply(RadioGroupLayout::kCaptionLeft), 0,
                         metrics.size(flags, drawn).width(), lineHeight_);
        // The frame's top line runs at half the line height, behind the caption; filling the band
        // first opens a gap in it for the text.
        painter.fillRect(band, palette().color(QPalette::Window));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(band, flags, drawn);
    }

    const int high = buttonHeight();
    if (high == 0)
        return;
    const QRect first = buttonRect(0);
    // Only the options that meet the exposed area are drawn, which keeps a long list cheap. With
    // the first top at 15 and buttons 20 high, exposed rows 40 to 60 give options 1 to 2.
    const int from = std::max(0, (event->rect().top() - first.top()) / high);
    const int to = std::min(count() - 1, (event->rect().bottom() - first.top()) / high);
    QStyleOptionButton common;
    common.initFrom(this);
    for (int i = from; i <= to; ++i) {
        QStyleOptionButton option = common;
        option.rect = buttonRect(i);
        // The cut is made in bytes before decoding; in single-byte text that is a cut in
        // characters.
        option.text = decodeCp1251(itemBytes(i).substr(0, kDrawnCharacters));
        // initFrom() copies the group's own focus flag into the common option, so it is cleared
        // here and set again for the focused button alone.
        option.state &= ~(QStyle::State_HasFocus | QStyle::State_On | QStyle::State_Off);
        option.state |= i == itemIndex_ ? QStyle::State_On : QStyle::State_Off;
        if (i == focusedButton())
            option.state |= QStyle::State_HasFocus;
        if (i == pressedButton_)
            option.state |= QStyle::State_Sunken;
        painter.save();
        painter.setClipRect(option.rect);
        style()->drawControl(QStyle::CE_RadioButton, &option, &painter, this);
        painter.restore();
    }
}

void TRadioGroup::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const int index = buttonAt(event->position().toPoint());
    if (index < 0)
        return;
    // A press only marks the button and focuses it. The selection waits for a release over the
    // same button, so dragging away before letting go selects nothing.
    pressedButton_ = index;
    focusButton(index, Qt::MouseFocusReason);
    update();
}

void TRadioGroup::mouseReleaseEvent(QMouseEvent *event) {
    const int pressed = pressedButton_;
    pressedButton_ = -1;
    if (pressed >= 0 && buttonAt(event->position().toPoint()) == pressed)
        clickButton(pressed);
    update();
}

void TRadioGroup::keyPressEvent(QKeyEvent *event) {
    const int n = count();
    if (n == 0 || event->modifiers() & (Qt::AltModifier | Qt::ControlModifier))
        return QWidget::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        // The arrows wrap round: of 4 options, Up from 0 goes to 3 and Down from 3 to 0. With no
        // focused button (-1), Up starts at the last and Down at the first.
        clickButton(focusedButton_ <= 0 ? n - 1 : focusedButton_ - 1);
        return;
    case Qt::Key_Down:
    case Qt::Key_Right:
        clickButton(focusedButton_ < 0 || focusedButton_ >= n - 1 ? 0 : focusedButton_ + 1);
        return;
    case Qt::Key_Space:
        if (focusedButton_ >= 0)
            clickButton(focusedButton_);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

// A widget that already has the focus gets no focus-in event, so the index is set directly.
// Otherwise pendingFocus_ carries it to focusInEvent(), which would else choose the selected or
// first option.
void TRadioGroup::focusButton(int index, Qt::FocusReason reason) {
    if (hasFocus()) {
        focusedButton_ = index;
        update();
        notifyFocus();
    } else {
        pendingFocus_ = index;
        setFocus(reason);
    }
}

void TRadioGroup::clickButton(int index) {
    focusButton(index, Qt::OtherFocusReason);
    setItemIndex(index);
}

void TRadioGroup::focusOptions() {
    if (count() > 0)
        focusButton(itemIndex_ >= 0 ? itemIndex_ : 0, Qt::OtherFocusReason);
}

void TRadioGroup::focusInEvent(QFocusEvent *event) {
    if (pendingFocus_ >= 0)
        focusedButton_ = pendingFocus_;
    else
        focusedButton_ = itemIndex_ >= 0 ? itemIndex_ : (count() > 0 ? 0 : -1);
    // Used once: the next arrival by Tab must land on the selected option again.
    pendingFocus_ = -1;
    update();
    QWidget::focusInEvent(event);
    // Qt tells assistive technology of the group's own focus after this handler:
    // the option's news goes after it, so that a reader says the question, then
    // the option.
    QMetaObject::invokeMethod(this, &TRadioGroup::notifyFocus, Qt::QueuedConnection);
}

void TRadioGroup::focusOutEvent(QFocusEvent *event) {
    focusedButton_ = -1;
    update();
    QWidget::focusOutEvent(event);
}

void TRadioGroup::notifyFocus() {
    // The queued call may run after the focus has left; focusedButton() is then -1 and nothing is
    // announced.
    if (!QAccessible::isActive() || focusedButton() < 0)
        return;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(focusedButton());
    QAccessible::updateAccessibility(&event);
}

// The changes of one handler form a batch, finished when the event loop next
// runs: then the access keys are found and assistive technology is told of the
// new options, once, so that filling a long list costs nothing per item but its text.
void TRadioGroup::scheduleBatch() {
    if (batchScheduled_)
        return;
    batchScheduled_ = true;
    // The event queue takes ownership of the event, and event() answers it with finishBatch().
    QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
    update();
}

void TRadioGroup::finishBatch() {
    // Cleared first, so that a change made while the batch is being finished can schedule another.
    batchScheduled_ = false;
    update();
    if (accessKeysChanged_)
        updateAccessKeys();
    accessKeysChanged_ = false;
    if (optionsChanged_ && QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&event);
    }
    optionsChanged_ = false;
}

void TRadioGroup::updateAccessKeys() {
    for (auto it = accessKeys_.cbegin(); it != accessKeys_.cend(); ++it)
        releaseShortcut(it.key());
    accessKeys_.clear();

    // The first control holding a key takes it: the options before the caption.
    QList<QKeySequence> taken;
    auto grab = [&](const QString &text, int target) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (key.isEmpty() || taken.contains(key))
            return;
        taken.append(key);
        accessKeys_.insert(grabShortcut(key), target);
    };
    const char *data = texts_.data();
    std::size_t from = 0;
    // Each pass jumps to the next mark, then finds its option by binary search: the last start not
    // beyond the mark. With starts 0, 5 and 9, a mark at 6 gives index 1, and the search goes on
    // from 9, so an option is tried once however many marks it has.
    while (from < texts_.size()) {
        // The texts are searched, not copied: no terminator is wanted.
        // NOLINTNEXTLINE(bugprone-not-null-terminated-result)
        const void *found = std::memchr(data + from, '&', texts_.size() - from);
        if (!found)
            break;
        const std::size_t at = static_cast<const char *>(found) - data;
        const auto next = std::upper_bound(starts_.begin(), starts_.end(), at);
        const int index = static_cast<int>(next - starts_.begin()) - 1;
        grab(itemText(index), index);
        from = next == starts_.end() ? texts_.size() : *next;
    }
    grab(caption_, -1);
}

bool TRadioGroup::event(QEvent *event) {
    if (event->type() == QEvent::LayoutRequest) {
        finishBatch();
        return true;
    }
    if (event->type() == QEvent::Shortcut) {
        const auto *shortcut = static_cast<QShortcutEvent *>(event);
        const auto digit = digitKeys_.constFind(shortcut->shortcutId());
        if (digit != digitKeys_.cend()) {
            // A digit beyond the last option is used up without effect.
            if (digit.value() < count())
                clickButton(digit.value());
            return true;
        }
        const auto target = accessKeys_.constFind(shortcut->shortcutId());
        if (target == accessKeys_.cend())
            return QWidget::event(event);
        if (target.value() >= 0)
            clickButton(target.value());
        else if (count() > 0)
            focusButton(itemIndex_ >= 0 ? itemIndex_ : 0, Qt::ShortcutFocusReason);
        return true;
    }
    return QWidget::event(event);
}

QAccessibleInterface *TRadioGroup::accessibleButton(int index) {
    if (index < 0 || index >= count())
        return nullptr;
    // The reference is to the cache's own slot, so assigning to it stores the new interface.
    // Registering hands the interface to Qt, which is why releaseAccessibleButtons() deletes it
    // through QAccessible and not directly.
    QAccessibleInterface *&button = accessibleButtons_[index];
    if (!button) {
        button = new TRadioButton(this, index);
        QAccessible::registerAccessibleInterface(button);
    }
    return button;
}

void TRadioGroup::releaseAccessibleButtons() {
    for (QAccessibleInterface *button : std::as_const(accessibleButtons_))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(button));
    accessibleButtons_.clear();
}
