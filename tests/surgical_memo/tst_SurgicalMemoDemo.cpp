/*
 * Opens operations of the demo data as a user would, from the patient index into the memorandum,
 * and checks what the form then shows. init() loads the demo, the hospital settings, the shared
 * patient search and both sets of screens, because openListed() goes through the screen registry.
 * openListed() scripts two dialogs, the index whose list is double-clicked and the memorandum that
 * this brings up, and hands the second to the test's callback. text() and isSigned() read the
 * widgets by object name, so renaming a widget in the form breaks these tests.
 */
#include "Connection.h"
#include "FlexGrid.h"
#include "GridMouse.h"
#include "HospitalConfiguration.h"
#include "MessageScript.h"
#include "OptionalPicker.h"
#include "OperativeRecordScreens.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "SharedComponents.h"
#include "SigningRoles.h"
#include "SurgicalMemoScreens.h"
#include "Report.h"
#include "ReportEngine.h"
#include "TestMain.h"
#include "frmReportMedicationsheet.h"
#include "clsPatientSearch.h"
#include "frmPatientIndex.h"
#include "frmSurgicalMemo.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimeEdit>

using operative_record::frmPatientIndex;
using surgical_memo::frmSurgicalMemo;

// The demo hospital keeps its operative records in the surgical memorandum: the index opens its listed
// operations there, with their counts, vital signs, signatures and the caesarean section's data.
class tst_SurgicalMemoDemo : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // Looks the number up by both keys, so the test can check the session's current operation
    // without writing a number down.
    qint64 operation(const QString &idNum, const QString &refNum)
    {
        return m_db.scalar(QStringLiteral("SELECT OperatingNum FROM STATION..tbORMasterFile WHERE IdNum = ? AND RefNum = ?"),
                           {idNum, refNum})
            .toLongLong();
    }

    // The toolbar's index on the patient chosen in the patient list, and a double-click on the listed
    // operation `refNum`.
    bool openListed(const QString &idNum, const QString &hospNum, const QString &refNum,
                    const std::function<void(frmSurgicalMemo &)> &act)
    {
        // Both dialogs are queued before the index opens, because the memorandum comes up from the
        // double-click made inside the first handler.
        MessageScript script;
        script.expectDialog<frmPatientIndex>([&refNum](frmPatientIndex &index) {
            auto *list = index.findChild<controls::FlexGrid *>(QStringLiteral("grdAdmissionList"));
            // Row 0 is the heading, so the search starts at 1; column 3 holds the reference. If no
            // row matches, `row` ends equal to Rows(), and the check below stops the handler
            // before it double-clicks a row that does not exist.
            int row = 1;
            while (row < list->Rows() && list->TextMatrix(row, 3) != refNum)
                ++row;
            QVERIFY(row < list->Rows());
            doubleClickRow(*list, row);
            index.reject();
        });
        // Callbacks just look at the form; closing it is done here, after `act` has returned.
        script.expectDialog<frmSurgicalMemo>([&act](frmSurgicalMemo &memo) {
            act(memo);
            memo.reject();
        });
        core::screens().open(QStringLiteral("frmPatientIndex"), nullptr,
                             {{QStringLiteral("txtId"), idNum}, {QStringLiteral("txtHospNum"), hospNum}});
        return script.done();
    }

    // Tries three kinds of widget in turn, so one call serves line edits, text areas and labels. A
    // name that is not found, or a widget of another kind, gives a warning and an empty text,
    // which then fails the comparison with the expected value.
    static QString text(QWidget &form, const char *name)
    {
        QWidget *w = form.findChild<QWidget *>(QLatin1String(name));
        if (auto *line = qobject_cast<QLineEdit *>(w))
            return line->text();
        if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
            return plain->toPlainText();
        if (auto *label = qobject_cast<QLabel *>(w))
            return label->text();
        qWarning("no field %s", name);
        return {};
    }
    // `button` is the number in the widget's name, not a role. The button has to exist, since the
    // pointer found is dereferenced at once.
    static bool isSigned(QWidget &form, int button)
    {
        return operative_record::isSignedButton(
            *form.findChild<QPushButton *>(QStringLiteral("cmdSignature%1").arg(button)));
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(m_db.loadDemo());
        // A pinned clock keeps the day on which the tests run out of the results.
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 20), QTime(16, 45)));
        core::LoadHospitalSettings();
        // The search works on this test's connection and is then owned by the shared components;
        // cleanup() destroys it before the database is closed.
        auto search = std::make_unique<components::clsPatientSearch>();
        QVERIFY(search->InitConnection(m_db.conn(), QString()));
        core::sharedComponents().PatientSearch = std::move(search);
        // Both registrations are needed: openListed() asks the registry for the index by name, and
        // the index leads on to the memorandum.
        operative_record::registerOperativeRecordScreens();
        surgical_memo::registerSurgicalMemoScreens();
    }
    void cleanup()
    {
        reports::resetEngine();
        core::sharedComponents().PatientSearch.reset();
        m_db.close();
    }

    void theDemoIndexOpensAListedOperationInTheMemorandum()
    {
        QVERIFY(openListed(QStringLiteral("2612001"), QStringLiteral("100001"), QStringLiteral("OR-0000101"),
                           [this](frmSurgicalMemo &memo) {
                               QCOMPARE(text(memo, "txtId"), QStringLiteral("2612001"));
                               QCOMPARE(memo.RefNum(), QStringLiteral("OR-0000101"));
                               // The session must point at the very row that was double-clicked,
                               // which the listed admission and reference identify together.
                               QCOMPARE(core::session().CurrentOperatingNum.toLongLong(),
                                        operation(QStringLiteral("2612001"), QStringLiteral("OR-0000101")));
                               QCOMPARE(text(memo, "txtSurgeon0"), QStringLiteral("D001"));
                               QVERIFY(isSigned(memo, 3));
                           }));
    }

    void theDemoCaesareanSectionOpensWithItsBabyAndItsCounts()
    {
        QVERIFY(openListed(QStringLiteral("2612018"), QStringLiteral("100018"), QStringLiteral("OR-0000201"), [](frmSurgicalMemo &memo) {
            QCOMPARE(text(memo, "txtPatient"), QStringLiteral("De Leon, Beatriz Santos"));
            QCOMPARE(text(memo, "txtOPerformed"), QStringLiteral("428"));
            QCOMPARE(text(memo, "lblInfo9"), QStringLiteral("Caesarean section, low transverse"));
            QCOMPARE(text(memo, "lblInfo0"), QStringLiteral("Flores, Carmela"));
            QCOMPARE(text(memo, "txtRVSDescription"), QStringLiteral("CESAREAN DELIVERY ONLY"));
            // Joins the initial and the final count, so 10/10 checks two fields in one comparison.
            QCOMPARE(text(memo, "txtSponge4Initial") + u'/' + text(memo, "txtSponge4Final"), QStringLiteral("10/10"));
            QCOMPARE(text(memo, "txtNeedlesFinal"), QStringLiteral("8"));
            QCOMPARE(text(memo, "txtVSBP"), QStringLiteral("120/80"));
            QCOMPARE(text(memo, "txtVSWT"), QStringLiteral("68 kg"));
            // Two fields joined without a separator: a 2 followed by a 1 reads 21.
            QCOMPARE(text(memo, "txtGravida") + text(memo, "txtPara"), QStringLiteral("21"));
            QCOMPARE(memo.findChild<operative_record::OptionalPicker *>(QStringLiteral("dtpBabyOutTime"))->enteredTime(),
                     QTime(10, 42));
            QVERIFY(memo.findChild<QRadioButton *>(QStringLiteral("optP10"))->isChecked());
            QVERIFY(memo.findChild<QRadioButton *>(QStringLiteral("optP21"))->isChecked());
            // Of the five signature buttons 8 alone is signed; the loop below covers the other
            // four.
            QVERIFY(isSigned(memo, 8));
            for (int button : {0, 1, 3, 6})
                QVERIFY(!isSigned(memo, button));
            // Its page shows once the user leaves the operation's details.
            auto *notebook = memo.findChild<QTabWidget *>(QStringLiteral("SSTab2"));
            // Clicks the middle of the second tab, index 1, as a user would. After that, page 6 of
            // the other notebook, SSTab1, must have become visible.
            QTest::mouseClick(notebook->tabBar(), Qt::LeftButton, {}, notebook->tabBar()->tabRect(1).center());
            QVERIFY(memo.findChild<QTabWidget *>(QStringLiteral("SSTab1"))->isTabVisible(6));
        }));
    }

    void theDemoHerniorrhaphyIsSignedByItsCirculatingNurse()
    {
        QVERIFY(openListed(QStringLiteral("2612014"), QStringLiteral("100014"), QStringLiteral("OR-0000202"), [](frmSurgicalMemo &memo) {
            QCOMPARE(text(memo, "txtOPerformed"), QStringLiteral("OR003"));
            QCOMPARE(text(memo, "txtInstrumentInitial"), QStringLiteral("28"));
            QCOMPARE(text(memo, "txtAnestheticAgent"), QStringLiteral("Bupivacaine 0.5% heavy 2.5 mL"));
            // The reverse of the caesarean section, where 8 is signed and 6 is not; button 6
            // belongs to the circulating nurse.
            QVERIFY(isSigned(memo, 6));
            QVERIFY(!isSigned(memo, 8));
        }));
    }

    // Ana Garcia's cholecystectomy is signed by every role that printing needs and prints with each signer.
    void theDemoCholecystectomyIsSignedByTheRequiredRolesAndPrints()
    {
        // The one test here that prints, so it alone gives the engine a context; cleanup() takes
        // it away again before the connection closes.
        reports::setContext({&m_db.conn(), QStringLiteral("Demo Hospital"), QString(), nullptr});
        QString dump;
        QVERIFY(openListed(QStringLiteral("2612002"), QStringLiteral("100002"), QStringLiteral("OR-0000102"), [&](frmSurgicalMemo &memo) {
            QCOMPARE(text(memo, "txtSponge8Initial"), QStringLiteral("5"));
            for (int button : {0, 3, 6, 8})
                QVERIFY(isSigned(memo, button));
            QVERIFY(!isSigned(memo, 1));
            // A script of its own for the viewer, used while the handler of openListed() for the
            // memorandum is still running.
            MessageScript script;
            script.expectDialog<reports::frmReportMedicationsheet>([&](reports::frmReportMedicationsheet &viewer) {
                dump = reports::CurrentReport()->pages(m_db.conn())->dump();
                viewer.reject();
            });
            memo.findChild<QPushButton *>(QStringLiteral("cmdOption2"))->click();
            QVERIFY(script.done());
        }));
        // Four signed buttons give four such lines, and button 1 gives the single Not signed
        // further down: 4 + 1 covers the five roles.
        QCOMPARE(dump.count(QStringLiteral("Signed electronically")), 4);
        QVERIFY(dump.contains(QLatin1String("by Castillo, Roberto (3001)")));
        QCOMPARE(dump.count(QStringLiteral("Not signed")), 1);
    }
};

SURGIVANT_TEST_MAIN(tst_SurgicalMemoDemo)
#include "tst_SurgicalMemoDemo.moc"
