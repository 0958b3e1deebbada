// A tab strip whose pages cover the whole strip, the row of tabs included, so that the controls
// of a page are placed from the strip's outer top-left corner whatever the style's tab height.
// Its child widgets are its pages, in order, each captioned with its window title.
#pragma once

#include <QList>
#include <QWidget>

class QTabBar;

namespace main_window {

class TabStrip : public QWidget {
  Q_OBJECT

 public:
  explicit TabStrip(QWidget* parent = nullptr);

  // Takes the child widgets made so far as the pages and shows the first.
  void AdoptPages();

  int CurrentIndex() const;
  void SetCurrentIndex(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowPage(int index);

  QTabBar* tabs_;
  QList<QWidget*> pages_;
};

}  // namespace main_window
