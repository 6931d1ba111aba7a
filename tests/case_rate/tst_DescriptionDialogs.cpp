#include "CaseRateLookups.h"
#include "Connection.h"
#include "FlexGrid.h"
#include "MessageScript.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "frmSpecificDiagnosis.h"
#include "frmSpecificProcedure.h"

#include <QLineEdit>
#include <QPushButton>

using namespace case_rate;

namespace {

QString listed(const QDialog &d)
{
    const auto *g = d.findChild<controls::FlexGrid *>(QStringLiteral("flxDiagnoses"));
    QStringList rows;
    for (int row = 1; row < g->Rows(); ++row)
        rows << g->TextMatrix(row, 0);
    return rows.join(u'|');
}

// A final-diagnosis row: 0 the kept ICD description, 1 ICD, 2 RVS, 3 shown, 4 the RVS description.
void row(controls::FlexGrid &g, const QStringList &cells)
{
    g.setCols(5);
    g.setRows(2);
    for (int col = 0; col < cells.size(); ++col)
        g.setTextMatrix(1, col, cells.at(col));
}

QString cells(const controls::FlexGrid &g)
{
    QStringList out;
    for (int col = 0; col < g.Cols(); ++col)
        out << g.TextMatrix(1, col);
    return out.join(u'|');
}

} // namespace

// The final wording of a diagnosis and of a procedure: the choices a code offers, the two dialogs'
// OK and Cancel, and where an accepted text goes in its row.
class tst_DescriptionDialogs : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..TBPHICSUBDESC (CODE, SubDesc, \"Order\") VALUES "
                                         "('K35.8', 'WITH PERITONITIS', 2), ('K35.8', 'WITH ABSCESS', 1), ('J18.9', 'OTHER CODE', 1)")));
    }
    void cleanup() { m_db.close(); }

    void theChoicesOfACode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("listed");
        QTest::addColumn<bool>("choice");
        QTest::newRow("sub-descriptions by order") << " K35.8 " << "A; B" << 34 << "WITH ABSCESS|WITH PERITONITIS" << true;
        QTest::newRow("sub-descriptions, mode 0") << "K35.8" << "" << 0 << "WITH ABSCESS|WITH PERITONITIS" << true;
        QTest::newRow("two alternatives") << "K80.2" << "Acute appendicitis; Appendicitis, unspecified" << 34
                                          << "Acute appendicitis|Appendicitis, unspecified" << true;
        QTest::newRow("one, quick answer") << "K80.2" << "Calculus of gallbladder" << 34 << "" << false;
        QTest::newRow("one, mode 0") << "K80.2" << "Calculus of gallbladder" << 0 << "Calculus of gallbladder" << false;
        QTest::newRow("blanks and a trailing separator") << "K80.2" << "First; ;  Second ;" << 34 << "First|Second" << true;
        QTest::newRow("separators only") << "K80.2" << ";;" << 34 << "" << false;
    }
    void theChoicesOfACode()
    {
        QFETCH(QString, code);
        QFETCH(QString, text);
        QFETCH(int, mode);
        QFETCH(bool, choice);
        const DiagnosisChoices c = LoadDiagnosisChoices(m_db.conn(), text, code, mode);
        frmSpecificDiagnosis dialog;
        dialog.setChoices(c);
        QTEST(listed(dialog), "listed");
        QCOMPARE(c.hasChoice, choice);
        // Without a description the list keeps its one blank row.
        QCOMPARE(dialog.findChild<controls::FlexGrid *>(QStringLiteral("flxDiagnoses"))->Rows(), 1 + std::max<int>(1, int(c.descriptions.size())));
    }

    // A double-click takes a description into the final text, which is typed in upper case; OK refuses
    // an empty text and then accepts; the accepted text goes to the kept description, and to the shown
    // one only on a row without RVS code (or where the RVS description is kept apart).
    void theDiagnosisDialogTakesTheFinalText()
    {
        frmSpecificDiagnosis dialog;
        dialog.SetDiagnosis(QStringLiteral("  ACUTE APPENDICITIS  "));
        QCOMPARE(listed(dialog), QStringLiteral("ACUTE APPENDICITIS"));
        MessageScript script;
        dialog.show();
        auto *final = dialog.findChild<QLineEdit *>(QStringLiteral("txtFinal"));
        QVERIFY(!final->isEnabled());
        script.expectMessage(QStringLiteral("Please provide description of final diagnosis."), QStringLiteral("Notification"),
                             ui::Icon::Information);
        dialog.findChild<QPushButton *>(QStringLiteral("cmdOk"))->click();
        QVERIFY(dialog.isVisible());
        auto *list = dialog.findChild<controls::FlexGrid *>(QStringLiteral("flxDiagnoses"));
        const QPoint first = list->visualRect(list->model()->index(0, 0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first);
        QVERIFY(final->isEnabled());
        final->end(false);
        QTest::keyClicks(final, QStringLiteral(", perforated"));
        dialog.findChild<QPushButton *>(QStringLiteral("cmdOk"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.canceled());
        QCOMPARE(dialog.finalDiagnosis(), QStringLiteral("ACUTE APPENDICITIS, PERFORATED"));
        QVERIFY(script.done());

        controls::FlexGrid g;
        row(g, {QStringLiteral("OLD"), QStringLiteral("K35.8"), QStringLiteral("44950"), QStringLiteral("APPENDECTOMY")});
        writeFinalDiagnosis(g, 1, dialog.finalDiagnosis(), false);
        QCOMPARE(cells(g), QStringLiteral("ACUTE APPENDICITIS, PERFORATED|K35.8|44950|APPENDECTOMY|"));
        row(g, {QStringLiteral("OLD"), QStringLiteral("K35.8"), QString(), QStringLiteral("OLD")});
        writeFinalDiagnosis(g, 1, QStringLiteral("NEW"), false);
        QCOMPARE(cells(g), QStringLiteral("NEW|K35.8||NEW|"));
    }

    // The procedure dialog: OK refuses an empty text; the text goes to the shown description, or to the
    // RVS description where it is kept apart; Cancel is told.
    void theProcedureDialogTakesTheFinalText()
    {
        MessageScript script;
        frmSpecificProcedure dialog;
        dialog.setRVS(QStringLiteral("44950"));
        dialog.setOriginalProcedure(QStringLiteral("APPENDECTOMY"));
        dialog.show();
        script.expectMessage(QStringLiteral("Please enter the Final RVS Description."), QStringLiteral("Notification"), ui::Icon::Information);
        dialog.findChild<QPushButton *>(QStringLiteral("cmdOk"))->click();
        QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("txtProcedure")), QStringLiteral("lap appendectomy"));
        dialog.findChild<QPushButton *>(QStringLiteral("cmdOk"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(script.done());
        controls::FlexGrid g;
        row(g, {QString(), QStringLiteral("K35.8"), QStringLiteral("44950"), QStringLiteral("OLD"), QStringLiteral("OLD")});
        writeFinalProcedure(g, 1, dialog.procedure(), false);
        writeFinalProcedure(g, 1, QStringLiteral("KEPT APART"), true);
        QCOMPARE(cells(g), QStringLiteral("|K35.8|44950|LAP APPENDECTOMY|KEPT APART"));

        frmSpecificProcedure cancelled;
        cancelled.show();
        cancelled.findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
        QVERIFY(cancelled.canceled());
        QCOMPARE(cancelled.result(), int(QDialog::Rejected));
    }
};

SURGIVANT_TEST_MAIN(tst_DescriptionDialogs)
#include "tst_DescriptionDialogs.moc"
