#include "ui/main_window/tab_strip.h"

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
