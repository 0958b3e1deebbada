#include "ui/main_window/summary_message.h"

#include <QMessageBox>
#include <QPushButton>

#include "ui/main_window/application_title.h"

namespace main_window {

void ShowSummaryMessage(const QString& text, QWidget* parent) {
  QMessageBox box(QMessageBox::NoIcon, kApplicationTitle, text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
  box.exec();
}

}  // namespace main_window
