#pragma once

#include "platform/widgets/DesignScale.h"

#include <QMainWindow>

#include <map>
#include <vector>

struct ControlDesign;
struct FormDesign;
class QScrollArea;

// A main window made from its design: the outer frame at the designed place and
// of the designed outer size, the menu bar, and the controls at fixed places in
// the client area, which scrolls when it is smaller than the controls' extent.
// Nothing moves or stretches on resize. At another resolution than 96 dpi the
// whole design is scaled (DesignScale).
class TForm : public QMainWindow {
    Q_OBJECT

  public:
    explicit TForm(const FormDesign &design, QWidget *parent = nullptr);
    // The same at a given screen resolution instead of the primary screen's.
    TForm(const FormDesign &design, double dpi, QWidget *parent = nullptr);

    // The control or menu item of the design with this name.
    template <class T> T *control(const char *name) const {
        return findChild<T *>(QString::fromLatin1(name));
    }
    QWidget *clientArea() const { return client_; }
    // The design's line height, scaled.
    int lineHeight() const { return lineHeight_; }

  protected:
    bool event(QEvent *event) override;
    // Tab and Shift+Tab go round the design's tab order.
    bool focusNextPrevChild(bool next) override;

  private:
    void createControl(const ControlDesign &design);
    void createMenu(const FormDesign &design);
    void arrangeTabOrder();
    void fitOuterFrame();

    DesignScale scale_;
    int lineHeight_;
    QSize outerSize_;
    bool outerFitted_ = false;
    QScrollArea *scroller_;
    QWidget *client_;
    // Each parent's controls, in tab order.
    std::map<QWidget *, std::vector<std::pair<int, QWidget *>>> tabOrders_;
    std::vector<QWidget *> focusChain_;
};
