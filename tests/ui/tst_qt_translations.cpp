// Qt's own dialogs (message boxes, file and colour dialogs, their standard buttons) speak the
// language the user chose, and change with it.

#include "core/ids.h"
#include "ui/qt_translations.h"
#include "ui/support/scripted_window.h"

#include <QFileInfo>
#include <QMessageBox>

using namespace kovra;
using namespace kovra::test;

namespace {

QString CancelButtonText()
{
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Cancel);
    return box.button(QMessageBox::Cancel)->text().remove(u'&');
}

} // namespace

class TestQtTranslations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Debian's qt6-translations-l10n; without it there is nothing to switch to.
        QVERIFY2(QFileInfo::exists(QtTranslations::Folder() + QStringLiteral("/qtbase_it.qm")),
                 qPrintable(QtTranslations::Folder()));
    }

    void dialogsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("cancel"); // the message box's Cancel button
        QTest::newRow("Italian") << "it"
                                 << "Annulla";
        QTest::newRow("French") << "fr"
                                << "Annuler";
        QTest::newRow("Spanish") << "es"
                                 << "Cancelar";
        QTest::newRow("back to English") << "en"
                                         << "Cancel";
        // A language the user added, which Qt has no translation for: English, and no message.
        QTest::newRow("user's own language") << "xx"
                                             << "Cancel";
    }
    void dialogsFollowTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, cancel);
        ProgramFolder folder;
        for (const char* code : {"it", "fr", "es"}) {
            const QString file = QStringLiteral("languages/Lang_%1.txt").arg(QLatin1String(code));
            QVERIFY(QFile::copy(QStringLiteral(KOVRA_SOURCE_DIR "/") + file, folder.Path(file)));
        }
        folder.WriteLanguage(QStringLiteral("xx"), QStringLiteral("X"));
        SharedState state;
        auto window = StartKovraPage2(state);
        QVERIFY(window);
        QCOMPARE(CancelButtonText(), QStringLiteral("Cancel"));

        // Through Italian first, so that the switch away from a translation is seen too.
        for (const QString& code : {QStringLiteral("it"), language}) {
            state.languageCode = code;
            window->commands().Option(OptionId::ReloadLanguage);
        }
        QVERIFY(window->messages.isEmpty());
        QCOMPARE(CancelButtonText(), cancel);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel").remove(u'&'), cancel);
    }

    // The translation goes with the window.
    void closingTheWindowRemovesIt()
    {
        ProgramFolder folder;
        const QString file = QStringLiteral("languages/Lang_it.txt");
        QVERIFY(QFile::copy(QStringLiteral(KOVRA_SOURCE_DIR "/") + file, folder.Path(file)));
        {
            SharedState state;
            auto window = StartKovraPage2(state);
            state.languageCode = QStringLiteral("it");
            window->commands().Option(OptionId::ReloadLanguage);
            QCOMPARE(CancelButtonText(), QStringLiteral("Annulla"));
        }
        QCOMPARE(CancelButtonText(), QStringLiteral("Cancel"));
    }
};

QTEST_MAIN(TestQtTranslations)
#include "tst_qt_translations.moc"
