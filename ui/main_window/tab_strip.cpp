#include "ui/main_window/tab_strip.h"

#include <utility>

#include <QApplication>
#include <QShortcut>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>

namespace main_window {

TabStrip::TabStrip(QWidget* parent) : QWidget(parent), tabs_(new QTabBar(this)) {
  tabs_->setDrawBase(false);
  tabs_->setExpanding(true);
  tabs_->setUsesScrollButtons(false);
  setFocusProxy(tabs_);
  connect(tabs_, &QTabBar::currentChanged, this, &TabStrip::ShowPage);
  // The Windows keys for the next and the previous tab, from anywhere in the window; Qt
  // reports Ctrl+Shift+Tab as Ctrl+Shift+Backtab.
  const std::pair<QKeySequence, int> steps[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
      {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
      {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
  };
  for (const auto& [keys, step] : steps) {
    auto* shortcut = new QShortcut(keys, this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, step = step] {
      const int count = tabs_->count();
      if (count > 0) SetCurrentIndex((CurrentIndex() + step + count) % count);
    });
  }
}

void TabStrip::AdoptPages() {
  for (QObject* child : children()) {
    auto* page = qobject_cast<QWidget*>(child);
    if (!page || page == tabs_ || pages_.contains(page)) continue;
    pages_.append(page);
    tabs_->addTab(page->windowTitle());
  }
  // The row of tabs lies above the pages, which are transparent where they hold no control.
  tabs_->raise();
  tabs_->setGeometry(0, 0, width(), tabs_->sizeHint().height());
  ShowPage(tabs_->currentIndex());
}

int TabStrip::CurrentIndex() const {
  return tabs_->currentIndex();
}

void TabStrip::SetCurrentIndex(int index) {
  tabs_->setCurrentIndex(index);
}

void TabStrip::ShowPage(int index) {
  // A focus inside the page that goes away moves to the strip, as in a Windows tab control,
  // rather than on to whatever control follows in the window.
  if (const QWidget* focus = QApplication::focusWidget()) {
    for (int i = 0; i < pages_.size(); ++i) {
      if (i != index && pages_[i]->isAncestorOf(focus)) tabs_->setFocus(Qt::TabFocusReason);
    }
  }
  for (int i = 0; i < pages_.size(); ++i) pages_[i]->setVisible(i == index);
  update();
}

void TabStrip::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  tabs_->setGeometry(0, 0, width(), tabs_->sizeHint().height());
}

void TabStrip::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionTabWidgetFrame frame;
  frame.initFrom(this);
  frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  frame.shape = QTabBar::RoundedNorth;
  frame.tabBarSize = tabs_->size();
  frame.tabBarRect = tabs_->geometry();
  frame.selectedTabRect = tabs_->tabRect(tabs_->currentIndex());
  const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
  frame.rect = rect().adjusted(0, tabs_->height() - overlap, 0, 0);
  painter.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
}

}  // namespace main_window
