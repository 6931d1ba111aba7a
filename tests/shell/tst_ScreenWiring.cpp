#include "AllScreens.h"
#include "MenuCommands.h"
#include "ScreenRegistry.h"
#include "ProcessState.h"
#include "TestMain.h"
#include "frmSchedule.h"
#include "mdiORMenu.h"

#include <QAction>
#include <QMenu>
#include <QSet>

// The names the main window opens, checked against what the program registers at start-up.
class tst_ScreenWiring : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        core::resetProcessState();
        app::registerAllScreens();
    }

    void everyMenuItemHasACommand()
    {
        shell::mdiORMenu window;
        QStringList missing;
        for (const QAction *item : window.findChildren<QAction *>())
            if (item->objectName().startsWith(QLatin1String("mnu")) && !item->menu()
                && !shell::menuCommands().contains(item->objectName()))
                missing.append(item->objectName());
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u' ')));
    }

    void noItemSaysNotAvailableForAScreenThatIsBuilt()
    {
        QStringList wrong;
        for (auto it = shell::menuCommands().cbegin(); it != shell::menuCommands().cend(); ++it)
            if (it->kind == shell::MenuCommand::Kind::NotBuilt && !it->form.isEmpty() && core::screens().has(it->form))
                wrong.append(it.key());
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u' ')));
    }

    void everyFormOpenedByNameIsRegisteredOrOfALaterVersion()
    {
        const QStringList named = shell::toolbarAndChartForms();
        QSet<QString> forms(named.cbegin(), named.cend());
        for (const shell::MenuCommand &command : shell::menuCommands())
            if (!command.form.isEmpty())
                forms.insert(command.form);
        QStringList wrong;
        for (const QString &form : std::as_const(forms))
            // Both would be a list that was not updated when the screen came; neither a misspelling.
            if (core::screens().has(form) == core::isNotInThisVersion(form))
                wrong.append(form);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u' ')));
    }

    // "New OR Schedule" hands the board these by name.
    void theDayBoardTakesWhatNewORScheduleSets()
    {
        for (const char *member : {"SetHospNum", "SetIDNum", "PatientName"}) {
            const int index = scheduling::frmSchedule::staticMetaObject.indexOfProperty(member);
            QVERIFY2(index >= 0 && scheduling::frmSchedule::staticMetaObject.property(index).isWritable(), member);
        }
    }
};

SURGIVANT_TEST_MAIN(tst_ScreenWiring)
#include "tst_ScreenWiring.moc"
