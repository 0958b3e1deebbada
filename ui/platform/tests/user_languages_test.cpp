// The desktop's reading of the user's languages on POSIX systems, held to the table of cases that
// the core, the page and the installer are held to: each row's languages given as gettext's
// LANGUAGE list, under a locale that is not Chinese, give the row's script.
#include <QtTest>

#include <cstdlib>
#include <fstream>
#include <string>

#include "core/script.h"
#include "ui/platform/user_languages.h"

namespace {

QString Name(core::Script script) {
  switch (script) {
    case core::Script::kTaiwan:
      return QStringLiteral("taiwan");
    case core::Script::kHongKong:
      return QStringLiteral("hong_kong");
    case core::Script::kSimplified:
      break;
  }
  return QStringLiteral("simplified");
}

}  // namespace

class UserLanguagesTest : public QObject {
  Q_OBJECT

 private slots:
  void followsTheTableOfCases_data() {
    QTest::addColumn<QByteArray>("language_list");
    QTest::addColumn<QString>("expected");
    std::ifstream file(SHOP_SCRIPT_CASES);
    int rows = 0;
    for (std::string line; std::getline(file, line);) {
      if (line.empty() || line.front() == '#') continue;
      const std::size_t tab = line.find('\t');
      QByteArrayList list = QByteArray::fromStdString(line.substr(0, tab)).split(' ');
      list.removeAll(QByteArray());
      QTest::newRow(line.substr(0, tab).c_str())
          << list.join(':') << QString::fromStdString(line.substr(tab + 1));
      ++rows;
    }
    QVERIFY2(rows > 60, SHOP_SCRIPT_CASES);
  }

  void followsTheTableOfCases() {
    QFETCH(QByteArray, language_list);
    QFETCH(QString, expected);
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    qputenv("LANG", "en_US.UTF-8");
    qputenv("LANGUAGE", language_list);
    QCOMPARE(Name(core::ScriptForLanguages(platform::UserLanguages())), expected);
  }

  void languageListIgnoredUnderTheCLocale_data() {
    QTest::addColumn<QByteArray>("locale");
    QTest::newRow("C") << QByteArray("C");
    QTest::newRow("POSIX") << QByteArray("POSIX");
    QTest::newRow("C.UTF-8") << QByteArray("C.UTF-8");
    QTest::newRow("unset") << QByteArray();
  }

  void languageListIgnoredUnderTheCLocale() {
    QFETCH(QByteArray, locale);
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    if (locale.isNull()) {
      qunsetenv("LANG");
    } else {
      qputenv("LANG", locale);
    }
    qputenv("LANGUAGE", "zh_TW:zh_HK");
    QCOMPARE(Name(core::ScriptForLanguages(platform::UserLanguages())), QStringLiteral("simplified"));
  }
};

QTEST_GUILESS_MAIN(UserLanguagesTest)
#include "user_languages_test.moc"
