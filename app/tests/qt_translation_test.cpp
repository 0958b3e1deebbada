// Qt's own texts speak Chinese whatever the machine's language (the test runs under LANG=C).
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>
#include <memory>

#include "app/qt_translation.h"

class QtTranslationTest : public QObject {
  Q_OBJECT

 private slots:
  // Takes the expected wording from the installed catalogue and compares the live menu with it, so
  // a rewording in Qt does not break the test.
  void contextMenuOfATextBoxIsChinese() {
    QVERIFY(app::LoadQtChineseTranslation(*QCoreApplication::instance()));
    const QString undo = QCoreApplication::translate("QLineEdit", "&Undo");
    // translate() gives the source text back when no translator has an entry, so equality means a
    // missing translation.
    QVERIFY2(undo != QStringLiteral("&Undo"), "the catalogue has no Chinese for Undo");
    QVERIFY(undo.contains(QChar(u'撤')));  // whatever Qt's catalogue says, it is Chinese
    QLineEdit edit(QStringLiteral("10"));
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    const QList<QAction*> actions = menu->actions();
    QVERIFY(!actions.isEmpty());
    // A menu text can carry its shortcut after a tab; section() keeps the part before it.
    QCOMPARE(actions.first()->text().section(u'\t', 0, 0), undo);
    for (QAction* action : actions) {
      if (action->isSeparator()) continue;
      QVERIFY2(!action->text().contains(QStringLiteral("Select All")), "an English entry");
    }
  }
};

QTEST_MAIN(QtTranslationTest)
#include "qt_translation_test.moc"
