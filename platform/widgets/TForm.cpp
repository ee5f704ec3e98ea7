#include "platform/widgets/TForm.h"

#include "platform/widgets/Application.h"
#include "platform/widgets/ArrowFocus.h"
#include "platform/widgets/DesignedControl.h"
#include "platform/widgets/FormDesign.h"
#include "platform/widgets/ScreenFit.h"
#include "platform/widgets/TMainMenu.h"
#include "platform/widgets/TMenuItem.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>

namespace {

// Runs an action once the window has painted for the first time. The client
// area is what every form paints: a form whose client area covers it wholly
// never gets a paint event itself. The zero timer runs once the whole window
// has painted.
class AfterFirstPaint : public QObject {
  public:
    AfterFirstPaint(QWidget *client, std::function<void()> action)
        : QObject(client), action_(std::move(action)) {
        client->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, action_);
        }
        return false;
    }

  private:
    std::function<void()> action_;
};

// Start-up benchmarks set PLATFORM_QUIT_AFTER_FIRST_PAINT to time a program from
// exec to its first painted window: this writes "first paint" and the peak
// resident memory so far in kilobytes on standard output, the mark that the
// benchmark times, and quits.
void markFirstPaintAndQuit() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("first paint %ld\n", usage.ru_maxrss);
    std::fflush(stdout);
    QCoreApplication::quit();
}

// Gives the focus to the next control after from in ring (the one before it
// when not forward), going round and passing over hidden and disabled ones and
// those that Tab does not stop at. False when from is not in ring.
bool focusAfter(const std::vector<QWidget *> &ring, QWidget *from, bool forward) {
    const auto at = std::find(ring.begin(), ring.end(), from);
    if (at == ring.end())
        return false;
    const std::size_t n = ring.size();
    std::size_t index = at - ring.begin();
    for (std::size_t step = 1; step < n; ++step) {
        index = forward ? (index + 1) % n : (index + n - 1) % n;
        QWidget *candidate = ring[index];
        if ((candidate->focusPolicy() & Qt::TabFocus) && candidate->isVisible() &&
            candidate->isEnabled()) {
            candidate->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            break;
        }
    }
    return true;
}

} // namespace

TForm::TForm(const FormDesign &design, QWidget *parent)
    : TForm(design, DesignScale::screenDpi(), parent) {}

TForm::TForm(const FormDesign &design, double dpi, QWidget *parent)
    : QMainWindow(parent), scale_(toQFont(design.font), dpi),
      lineHeight_(scale_.apply(design.textHeight)), scroller_(new QScrollArea(this)),
      client_(new QWidget(scroller_)) {
    TApplication::initialize();
    setWindowTitle(QString::fromUtf8(design.caption));

    client_->setFont(scale_.font(toQFont(design.font)));
    setBackground(client_, design.color);
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setFocusPolicy(Qt::NoFocus);
    scroller_->setWidgetResizable(true);
    scroller_->setWidget(client_);
    setCentralWidget(scroller_);
    // The icon waits for the window: finding it in the theme and loading the icon
    // engine take longer than painting the whole window. Filters run newest
    // first, so the benchmark's mark, made after it, comes before the icon.
    new AfterFirstPaint(client_, TApplication::showProgramIcon);
    if (qEnvironmentVariableIsSet("PLATFORM_QUIT_AFTER_FIRST_PAINT"))
        new AfterFirstPaint(client_, markFirstPaintAndQuit);

    // In a window shrunk to stay on the screen, the control that takes the
    // focus scrolls into view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && client_->isAncestorOf(now))
            scroller_->ensureWidgetVisible(now, 0, 0);
    });
    if (design.menuCount > 0)
        createMenu(design);
    for (std::size_t i = 0; i < design.controlCount; ++i)
        createControl(design.controls[i]);

    QSize extent;
    for (QWidget *child : client_->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        extent =
            extent.expandedTo(QSize(child->geometry().right() + 1, child->geometry().bottom() + 1));
    client_->setMinimumSize(extent);

    arrangeTabOrder();
    QRect outer = scale_.apply(QRect(design.left, design.top, design.width, design.height));
    const QScreen *screen = QGuiApplication::screenAt(outer.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        // At a scale of a part (1.5) the screen's logical size is rounded from
        // its pixels, and may be a part of a pixel larger than they are.
        const qreal ratio = screen->devicePixelRatio();
        const int part = ratio == std::floor(ratio) ? 0 : 1;
        outer = keepInside(outer, screen->availableGeometry().adjusted(0, 0, -part, -part));
    }
    outerSize_ = outer.size();
    move(outer.topLeft());
    resize(outerSize_);
}

void TForm::createControl(const ControlDesign &design) {
    QWidget *parent = design.parent ? control<QWidget>(design.parent) : client_;
    QWidget *widget = ::createControl(design, parent, scale_, lineHeight_);
    if (design.tabOrder >= 0) {
        tabOrders_[parent].emplace_back(design.tabOrder, widget);
        setArrowStop(widget);
    }
}

void TForm::createMenu(const FormDesign &design) {
    auto *bar = new TMainMenu(this);
    setMenuBar(bar);
    const MenuItemDesign *begin = design.menu;
    const MenuItemDesign *end = design.menu + design.menuCount;
    for (const MenuItemDesign *item = begin; item != end; ++item) {
        const bool opensList = std::any_of(begin, end, [item](const MenuItemDesign &other) {
            return other.parent && std::strcmp(other.parent, item->name) == 0;
        });
        TMenuItem *owner = item->parent ? control<TMenuItem>(item->parent) : nullptr;
        bar->addItem(QString::fromUtf8(item->caption), opensList, owner)
            ->setObjectName(QString::fromLatin1(item->name));
    }
}

// Tab goes depth first: each parent's controls by their place in its tab order.
void TForm::arrangeTabOrder() {
    for (auto &[parent, controls] : tabOrders_)
        std::stable_sort(controls.begin(), controls.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<QWidget *> chain;
    auto visit = [&](auto &self, QWidget *parent) -> void {
        const auto found = tabOrders_.find(parent);
        if (found == tabOrders_.end())
            return;
        for (const auto &entry : found->second) {
            chain.push_back(entry.second);
            self(self, entry.second);
        }
    };
    visit(visit, client_);
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    focusChain_ = chain;
}

bool TForm::focusNextPrevChild(bool next) {
    if (!focusAfter(focusChain_, focusWidget(), next))
        return QMainWindow::focusNextPrevChild(next);
    return true;
}

bool TForm::event(QEvent *event) {
    const bool handled = QMainWindow::event(event);
    switch (event->type()) {
    case QEvent::Show:
        if (!focusWidget() || focusWidget() == this) {
            for (QWidget *candidate : focusChain_) {
                if ((candidate->focusPolicy() & Qt::TabFocus) && candidate->isEnabled()) {
                    candidate->setFocus(Qt::ActiveWindowFocusReason);
                    break;
                }
            }
        }
        fitOuterFrame();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
        fitOuterFrame();
        break;
    default:
        break;
    }
    return handled;
}

// The design gives the outer size, frame and title bar included; the frame's
// size is known only once the window manager has framed the window.
void TForm::fitOuterFrame() {
    if (outerFitted_ || !isVisible())
        return;
    const QSize frame = frameGeometry().size() - size();
    if (frame.width() <= 0 && frame.height() <= 0)
        return;
    outerFitted_ = true;
    resize(outerSize_ - frame);
}
