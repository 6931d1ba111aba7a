#include "SignedInProgram.h"
#include "TestMain.h"

#include <QGuiApplication>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

// The main window's toolbar as the nurse of client XZ meets it on a 1366x768 screen, every poll with
// work waiting.
class tst_MainWindowToolbar : public QObject
{
    Q_OBJECT

    SignedInProgram m_program;

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_program.open());
        TestDatabase &db = m_program.db;
        QVERIFY(db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET clientname = 'XZ'")));
        // A ward's request, an admitted patient waiting for the room, a panic value, a revoked request.
        QVERIFY(db.exec(QStringLiteral("INSERT INTO SCHEDULE..tbORScheduleDetails (HospNum, RecordStatus, StartTime) "
                                       "VALUES ('100001', 'R', '2026-12-28 08:00:00')")));
        QVERIFY(db.exec(QStringLiteral("INSERT INTO SCHEDULE..tbORScheduleDetails (HospNum, RecordStatus, ToBeAdmitted, "
                                       "StartTime) VALUES ('100002', 'C', 1, '2026-12-28 10:00:00')")));
        QVERIFY(db.exec(QStringLiteral("INSERT INTO LABORATORY..tbLBPanicValues (IdNum, LabExamID, Result, StationID, "
                                       "ResultDate) VALUES ('2612001', 'LB004', '7.9', 'OR', '2026-12-27 08:00:00')")));
        QVERIFY(db.exec(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (IdNum, ItemID, RevenueID, StationID, "
                                       "RecordStatus, RequestDate) VALUES ('2612001', 'LB001', 'LB', 'OR', 'R', "
                                       "'2026-12-27 08:00:00')")));
    }
    void cleanup() { QVERIFY(m_program.close()); }

    // As the main window opens and maximised: every button and every alert stands whole in the toolbar's
    // row, beside the next charge-slip number, and nothing goes behind the overflow.
    void everyButtonAndAlertShows_data()
    {
        QTest::addColumn<bool>("maximised");
        QTest::newRow("as it opens") << false;
        QTest::newRow("maximised") << true;
    }
    void everyButtonAndAlertShows()
    {
        QFETCH(bool, maximised);
        QVERIFY(m_program.start());
        shell::mdiORMenu &window = *m_program.window;
        if (maximised)
            window.showMaximized();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(screen.size(), QSize(1366, 768));
        QTRY_VERIFY(screen.contains(window.frameGeometry())
                    && (!maximised || window.frameGeometry().width() == screen.width()));

        auto *toolbar = window.findChild<QToolBar *>(QStringLiteral("Toolbar1"));
        QStringList items{"Open", "Report", "Exit", "Operation", "Build", "RUV"};
        for (const char *alert : {"cmdRequestSched", "cmdAdmissions", "cmdPanicLab", "txtPanic", "cmdRevokedRequests"}) {
            QVERIFY2(window.isAlertShown(QString::fromLatin1(alert)), alert);
            items << QString::fromLatin1(alert);
        }
        items << QStringLiteral("Picture2");
        for (const QString &name : std::as_const(items))
            QVERIFY2(toolbar->findChild<QWidget *>(name), qPrintable(name));
        // What the user finds in the row once the window has laid it out.
        const auto hidden = [&] {
            QStringList out;
            QList<QRect> taken;
            for (const QString &name : items) {
                const auto *item = toolbar->findChild<QWidget *>(name);
                const QRect place(item->mapTo(toolbar, QPoint(0, 0)), item->size());
                bool whole = item->isVisible() && toolbar->rect().contains(place)
                             && place.width() >= item->sizeHint().width();
                for (const QRect &other : std::as_const(taken))
                    whole = whole && !other.intersects(place);
                if (!whole)
                    out << QStringLiteral("%1 at %2+%3").arg(name).arg(place.x()).arg(place.width());
                taken << place;
            }
            return out.join(u", ");
        };
        QTRY_VERIFY2(hidden().isEmpty(), qPrintable(QStringLiteral("toolbar %1 wide: ").arg(toolbar->width()) + hidden()));
        const auto *overflow = toolbar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
        QVERIFY(!overflow || !overflow->isVisible());
    }
};

SURGIVANT_TEST_MAIN(tst_MainWindowToolbar)
#include "tst_MainWindowToolbar.moc"
