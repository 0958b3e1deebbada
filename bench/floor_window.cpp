// The toolkit's floor: a plain Qt Widgets window as complex as the calculator's main window (a
// tab widget with four tabs of three groups of labels and fields, two buttons each, and two
// check boxes and a label below), doing nothing. Start-up and memory are measured against it.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.resize(303, 281);
  auto* tabs = new QTabWidget(&window);
  tabs->setGeometry(0, 0, 305, 225);
  for (int tab = 0; tab < 4; ++tab) {
    auto* page = new QWidget;
    for (int group = 0; group < 3; ++group) {
      auto* box = new QGroupBox(page);
      box->setGeometry(8, 8 + 40 * group, 289, 49);
      (new QLabel(QStringLiteral("价格:"), box))->setGeometry(8, 24, 40, 17);
      (new QLineEdit(QStringLiteral("10"), box))->setGeometry(40, 16, 81, 25);
      (new QLabel(QStringLiteral("商品优惠以后的价格"), box))->setGeometry(136, 24, 121, 17);
    }
    (new QPushButton(QStringLiteral("计算"), page))->setGeometry(32, 150, 81, 33);
    (new QPushButton(QStringLiteral("清除数据"), page))->setGeometry(184, 150, 73, 33);
    tabs->addTab(page, QStringLiteral("计算%1").arg(tab));
  }
  (new QCheckBox(QStringLiteral("顶置"), &window))->setGeometry(8, 232, 49, 12);
  (new QCheckBox(QStringLiteral("确认提示"), &window))->setGeometry(56, 230, 81, 17);
  (new QLabel(QStringLiteral("作者微信：example_id"), &window))->setGeometry(144, 232, 161, 17);
  window.show();
  return application.exec();
}
