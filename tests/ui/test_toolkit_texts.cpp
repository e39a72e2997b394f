// Qt's own texts of the window (the standard context menu of a text box) in the user's language:
// the program loads Qt's catalogue beside its own.

#include "find_control.h"
#include "window_fixture.h"

#include "platform/messages.h"
#include "ui/frm_main.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>

#include <memory>

class TestToolkitTexts : public QObject {
    Q_OBJECT

private:
    telvana::test::UiFixture fixture_;

    // The texts of the 利用時間 box's context menu, without separators, mnemonics and shortcuts.
    static QStringList context_menu_texts() {
        const std::unique_ptr<telvana::frmMain> window = telvana::test::open_main_window();
        QLineEdit* minutes = telvana_test::find_control<QLineEdit>(*window, "u_time");
        const std::unique_ptr<QMenu> menu(minutes->createStandardContextMenu());
        QStringList texts;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator()) {
                texts << action->text()
                             .section(QLatin1Char('\t'), 0, 0)
                             .remove(QRegularExpression(QStringLiteral("\\(&.\\)|&")));
            }
        }
        return texts;
    }

private slots:
    void init() { fixture_.fresh_settings(); }

    void contextMenuIsJapaneseForAJapaneseUser() {
        telvana::MessageCatalogue messages(telvana::MessageLanguage::Japanese);
        if (!messages.install_toolkit_texts()) {
            QSKIP("Qt's Japanese catalogue (qtbase_ja.qm, Debian's qt6-translations-l10n) is not "
                  "installed here");
        }
        QCOMPARE(context_menu_texts(), QStringList({"元に戻す", "やり直す", "切り取り", "コピー",
                                                    "貼り付け", "削除", "すべてを選択"}));
    }

    void contextMenuIsEnglishForAnEnglishUser() {
        telvana::MessageCatalogue messages(telvana::MessageLanguage::English);
        QVERIFY(messages.install_toolkit_texts());
        QCOMPARE(context_menu_texts(),
                 QStringList({"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"}));
    }
};

TELVANA_UI_TEST_MAIN(TestToolkitTexts)
#include "test_toolkit_texts.moc"
