// Typing and pasting through the real main window: the time from a key press in an input to the
// result field and the saving caption being updated, and the processor time of pasting 1 MB and
// 10 MB of digits with the recomputation alone beside it. Prints the benchmarks page's table.
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

#include "core/calculator.h"
#include "ui/main_window/form1.h"
#include "ui/main_window/window_fields.h"

namespace {

constexpr int kKeyPresses = 2000;

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// The processor time of the whole process, in milliseconds: what the program spends, whatever
// else the machine runs meanwhile.
double ProcessorMs() {
  return 1000.0 * double(std::clock()) / CLOCKS_PER_SEC;
}

double ProcessorMsOf(const std::function<void()>& action) {
  const double start = ProcessorMs();
  action();
  return ProcessorMs() - start;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  main_window::Form1 form;
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) return 1;
  auto* input = form.findChild<QLineEdit*>(QStringLiteral("Text2"));
  auto* result = form.findChild<QLineEdit*>(QStringLiteral("Text3"));
  auto* saving = form.findChild<QLabel*>(QStringLiteral("Label8"));

  // Each press alone, so that the median leaves out the presses that another process delayed.
  input->setFocus();
  input->end(false);
  std::vector<double> press_us;
  for (int press = 0; press < kKeyPresses; ++press) {
    QElapsedTimer timer;
    timer.start();
    // "5" becomes "58" and back: discount 58 and 5, saving -48 and 5.
    QTest::keyClick(input, press % 2 ? Qt::Key_Backspace : Qt::Key_8);
    press_us.push_back(timer.nsecsElapsed() / 1e3);
  }
  if (result->text() != QStringLiteral("5") || saving->text().isEmpty()) {
    std::fprintf(stderr, "keystroke_bench: the key presses did not give the discount 5 back\n");
    return 1;
  }

  // 1 MB three times for its median, 10 MB once: processor time hardly varies with the load.
  struct Paste {
    int megabytes;
    int runs;
    double paste_ms;
    double recomputation_ms;
  };
  std::array<Paste, 2> pastes = {{{1, 3, 0, 0}, {10, 1, 0, 0}}};
  auto* price = form.findChild<QLineEdit*>(QStringLiteral("Text1"));
  for (Paste& paste : pastes) {
    QGuiApplication::clipboard()->setText(QString(paste.megabytes << 20, QLatin1Char('7')));
    std::vector<double> times;
    for (int run = 0; run < paste.runs; ++run) {
      times.push_back(ProcessorMsOf([price] {
        price->clear();
        price->selectAll();
        price->paste();
      }));
    }
    if (price->text().size() != paste.megabytes << 20) {
      std::fprintf(stderr, "keystroke_bench: the paste of %d MB went wrong\n", paste.megabytes);
      return 1;
    }
    paste.paste_ms = Median(times);
    main_window::WindowFields fields(form);
    paste.recomputation_ms = ProcessorMsOf([&fields] { core::RecalcDiscount(fields); });
  }

  std::printf(
      "**Typing and pasting** (`keystroke_bench`, the main window under Qt's offscreen "
      "platform): a key press is the median of %d presses; a paste, with its recomputation, is "
      "processor time, of 1 MB the median of %d pastes, of 10 MB one.\n\n",
      kKeyPresses, pastes[0].runs);
  std::printf("| Figure | Calculator |\n|---|---|\n");
  std::printf("| Key press to result and saving updated | %.1f µs |\n", Median(press_us));
  std::printf(
      "| 10 MB pasted into a field | %.0f ms per MB, of which the recomputation %.1f ms per MB "
      "(1 MB: %.0f ms, of which the recomputation %.1f ms) |\n",
      pastes[1].paste_ms / pastes[1].megabytes, pastes[1].recomputation_ms / pastes[1].megabytes,
      pastes[0].paste_ms, pastes[0].recomputation_ms);
  return 0;
}
