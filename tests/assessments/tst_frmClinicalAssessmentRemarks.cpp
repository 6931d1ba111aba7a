/*
 * Runs the remarks and specimen dialog for one exam line at a time and checks what it offers,
 * refuses and returns. init() stores three specimens and three exams with none, one or three of
 * them linked. A test sets the exam and department first, then calls ui::execModal(), which blocks
 * while the scripted handler types, picks and closes the dialog. The results are read from the
 * same dialog object after that call, so it has to outlive its own closing.
 */
#include "FlexGrid.h"
#include "MessageScript.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "frmClinicalAssessmentRemarks.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

using assessments::frmClinicalAssessmentRemarks;

namespace {

// Finds a child widget by type and object name. A wrong name or type gives null, which the callers
// dereference without a check.
template<class W>
W *part(const QDialog &d, const char *name)
{
    return d.findChild<W *>(QString::fromLatin1(name));
}

} // namespace

// "Remarks and Lab Specimen" as the clinical item entry shows it for one line.
class tst_frmClinicalAssessmentRemarks : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // Stores the exam, using its ID as its name too, and then one link row per specimen. It stops
    // at the first insert that fails and returns false, leaving the rows already written.
    bool addLabExam(const QString &id, const QStringList &specimens)
    {
        if (!m_db.insert(QStringLiteral("BUILD_FILE..tbCoLabExam"), {{QStringLiteral("LabExamID"), id}, {QStringLiteral("LabExam"), id}}))
            return false;
        for (const QString &specimen : specimens)
            if (!m_db.insert(QStringLiteral("BUILD_FILE..tbCoLabExamSpecimen"),
                             {{QStringLiteral("LabExamID"), id}, {QStringLiteral("SpecimenID"), specimen}}))
                return false;
        return true;
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        for (const auto &[id, name] : {std::pair{"BLD", "Whole blood"}, std::pair{"PLS", "Plasma"}, std::pair{"SER", "Serum"}})
            QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoLabSpecimen"),
                                {{QStringLiteral("SpecimenID"), QLatin1String(id)}, {QStringLiteral("Specimen"), QLatin1String(name)}}));
        // The digit in the ID is the number of linked specimens. LB3 is linked in the order PLS,
        // BLD, SER, yet its list is expected to start with Whole blood, so the order shown is not
        // the order of linking.
        QVERIFY(addLabExam(QStringLiteral("LB0"), {}));
        QVERIFY(addLabExam(QStringLiteral("LB1"), {QStringLiteral("SER")}));
        QVERIFY(addLabExam(QStringLiteral("LB3"), {QStringLiteral("PLS"), QStringLiteral("BLD"), QStringLiteral("SER")}));
    }
    void cleanup() { m_db.close(); }

    // What the dialog shows and hands back for a line, the user typing the remarks, clicking a line of
    // the specimen list (0 for none) and pressing OK once or, when refused, after the click.
    void theLineGetsItsSpecimenAndRemarks_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("exam");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("click");
        QTest::addColumn<bool>("frameShown");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("listShown");
        QTest::addColumn<bool>("refusedFirst");
        QTest::addColumn<QString>("specimen");
        QTest::addColumn<QString>("remarks");
        QTest::newRow("XR, no remarks") << "XR" << "XR001" << "" << 0 << false << "" << false << false << "" << "";
        QTest::newRow("XR, remarks") << "XR" << "XR001" << "Portable" << 0 << false << "" << false << false << "" << "Portable";
        // An exam without specimens returns "0", while a line of another department returns an
        // empty specimen. The two must stay distinct.
        QTest::newRow("no specimen") << "LB" << "LB0" << "" << 0 << true << "None" << false << false << "0" << "";
        QTest::newRow("one specimen") << "LB" << "LB1" << "" << 0 << true << "Serum" << false << false << "SER" << "";
        QTest::newRow("an unknown exam reads as none") << "LB" << "LB404" << "" << 0 << true << "None" << false << false << "0" << "";
        QTest::newRow("three, the second clicked") << "LB" << "LB3" << "" << 2 << true << "" << true << true << "PLS" << "";
        // A typed apostrophe comes back as a backquote.
        QTest::newRow("apostrophe") << "XR" << "XR001" << "patient's own" << 0 << false << "" << false << false << "" << "patient`s own";
        // The outer blanks are trimmed and the line break becomes two spaces, so the remarks come
        // back as one line.
        QTest::newRow("two lines") << "XR" << "XR001" << "  fasting\nsince 10 " << 0 << false << "" << false << false << ""
                                   << "fasting  since 10";
        QTest::newRow("blanks only") << "LB" << "LB1" << "   " << 0 << true << "Serum" << false << false << "SER" << "";
        // "lb" is not the laboratory.
        QTest::newRow("lower-case lb") << "lb" << "LB1" << "" << 0 << false << "" << false << false << "" << "";
    }
    // Three stages share one handler: the state on opening, the refused OK where a choice is still
    // due, and the OK that closes the dialog. QTEST reads the columns that are not fetched here.
    void theLineGetsItsSpecimenAndRemarks()
    {
        QFETCH(QString, dept);
        QFETCH(QString, exam);
        QFETCH(QString, typed);
        QFETCH(int, click);
        QFETCH(bool, refusedFirst);
        frmClinicalAssessmentRemarks dialog;
        dialog.setExamID(exam);
        dialog.setDeptID(dept);
        MessageScript script;
        script.expectDialog<frmClinicalAssessmentRemarks>([&](frmClinicalAssessmentRemarks &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Remarks and Lab Specimen"));
            QTEST(part<QGroupBox>(d, "fraSpecimen")->isVisible(), "frameShown");
            QTEST(part<QLabel>(d, "lblSpecimen1")->text(), "label");
            QTEST(part<QFrame>(d, "Picture1")->isVisible(), "listShown");
            part<QTextEdit>(d, "txtRemarks")->setPlainText(typed);
            if (refusedFirst) {
                // The refusal opens inside the click on OK, while the outer script is still busy
                // with this dialog, so it gets a script of its own, filled before the click.
                MessageScript refusal;
                refusal.expectMessage(QStringLiteral("Please select specimen."), QStringLiteral("Notification"), ui::Icon::Warning);
                part<QPushButton>(d, "cmdOption")->click();
                QVERIFY(refusal.done());
                QVERIFY(d.isVisible());
                // The list is offered again, whole.
                QVERIFY(part<QFrame>(d, "Picture1")->isVisible());
                auto *list = part<controls::FlexGrid>(d, "mshflexSpecimen");
                // Four rows are the header in row 0 and the three specimens of LB3.
                QCOMPARE(list->Rows(), 4);
                QCOMPARE(list->TextMatrix(0, 2), QStringLiteral("List of Specimens"));
                QCOMPARE(list->TextMatrix(1, 2), QStringLiteral("Whole blood"));
            }
            if (click > 0) {
                // The handler is called directly with a grid row. Row 2 is Plasma, so the label
                // takes that name, the list closes and the result becomes PLS.
                d.mshflexSpecimen_Click(click);
                QVERIFY(!part<QFrame>(d, "Picture1")->isVisible());
                QCOMPARE(part<QLabel>(d, "lblSpecimen1")->text(), QStringLiteral("Plasma"));
            }
            part<QPushButton>(d, "cmdOption")->click();
        });
        ui::execModal(dialog);
        QVERIFY(script.done());
        QTEST(dialog.result().Specimen, "specimen");
        QTEST(dialog.result().Remarks, "remarks");
        // The inputs are empty once the dialog has closed, so a caller has to set both again
        // before showing the same object another time.
        QCOMPARE(dialog.ExamID(), QString());
        QCOMPARE(dialog.DeptID(), QString());
    }

    // Closed by its corner, the dialog leaves what stands: no remarks, the specimen as loaded, and no
    // specimen check.
    void theCloseBoxLeavesTheResultsAsTheyStand()
    {
        // LB1 has its single specimen from the load, so SER stands even without OK. LB3 still
        // waits for a choice and returns an empty specimen.
        for (const auto &[exam, specimen] : {std::pair{"LB1", "SER"}, std::pair{"LB3", ""}}) {
            frmClinicalAssessmentRemarks dialog;
            dialog.setExamID(QString::fromLatin1(exam));
            dialog.setDeptID(QStringLiteral("LB"));
            MessageScript script;
            script.expectDialog<frmClinicalAssessmentRemarks>([](frmClinicalAssessmentRemarks &d) {
                // The typed text is there to be lost: remarks reach the result through OK, and
                // reject() goes around it.
                part<QTextEdit>(d, "txtRemarks")->setPlainText(QStringLiteral("typed"));
                d.reject();
            });
            ui::execModal(dialog);
            QVERIFY(script.done());
            QCOMPARE(dialog.result().Specimen, QString::fromLatin1(specimen));
            QCOMPARE(dialog.result().Remarks, QString());
        }
    }
};

SURGIVANT_TEST_MAIN(tst_frmClinicalAssessmentRemarks)
#include "tst_frmClinicalAssessmentRemarks.moc"
