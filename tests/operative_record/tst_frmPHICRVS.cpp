/*
 * Checks the two look-ups of a relative-value-scale code and the search dialog over the
 * procedures, all against rows seeded afresh for each test. Most tests drive the dialog without
 * showing it, through SetKey, and compare the whole grid as flat strings. The modal tests first
 * queue handlers in a MessageScript, and those handlers then act as the user while execModal runs.
 * An expected message or dialog therefore has to be queued before the call that raises it, and
 * script.done() afterwards tells whether it came.
 */
#include "FlexGrid.h"
#include "HospitalConfiguration.h"
#include "MessageScript.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "frmPHICRVS.h"
#include "modHBPSCaseRate.h"

#include <QLineEdit>
#include <QPushButton>

using namespace operative_record;

namespace {

const QString NoMatch = QStringLiteral("Sorry, no match for code or description was found.");

// Goes by type and object name, so renaming the widget in the dialog makes this return null, and
// the callers use the result without a check.
controls::FlexGrid *grid(QWidget &form)
{
    return form.findChild<controls::FlexGrid *>(QStringLiteral("mshflexEntry"));
}

// The grid's rows below the heading, each as "code|description|unit".
QStringList gridRows(QWidget &form)
{
    QStringList rows;
    controls::FlexGrid *g = grid(form);
    // Row 0 is the heading. A blank row has three empty cells joined by two bars and so reads
    // "||".
    for (int row = 1; row < g->Rows(); ++row)
        rows << QStringList{g->TextMatrix(row, 1), g->TextMatrix(row, 2), g->TextMatrix(row, 3)}.join(u'|');
    return rows;
}

} // namespace

// The relative-value-scale code dialog and the two look-ups of a code.
class tst_frmPHICRVS : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // The unit is a QVariant so that whole numbers such as 90 and fractions such as 12.5 go in
    // with their own type.
    bool addRvs(const char *code, const char *description, const QVariant &unit)
    {
        return m_db.insert(QStringLiteral("MEDICARE..TBMEDRVS"), {{QStringLiteral("NODE_KEY"), QLatin1String(code)},
                                                                  {QStringLiteral("DESCRIPTION"), QLatin1String(description)},
                                                                  {QStringLiteral("UNIT"), unit}});
    }
    // The description is a QVariant so that a null can be stored, as 59514 needs.
    bool addProcedure(const char *code, const QVariant &description)
    {
        return m_db.insert(QStringLiteral("MEDICARE..TBMED_PROCEDURES"),
                           {{QStringLiteral("RVSCODE"), QLatin1String(code)}, {QStringLiteral("DESCRIPTION"), description}});
    }

private Q_SLOTS:
    // The codes cover each way the two tables can overlap: 44950 is in both, and twice among the
    // procedures; 59514 is in both but has no description as a procedure; 10060 is only in the RVS
    // table; 47600 and 11400 are only procedures. The expected lists below follow the order of
    // these inserts, so moving a line here changes them.
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(addRvs("44950", "Appendectomy (RVS)", 90));
        QVERIFY(addRvs("59514", "Cesarean delivery only", 80));
        QVERIFY(addRvs("10060", "Incision and drainage of abscess", 12.5));
        QVERIFY(addProcedure("44950", QStringLiteral("Appendectomy")));
        QVERIFY(addProcedure("59514", QVariant()));
        QVERIFY(addProcedure("47600", QStringLiteral("Cholecystectomy, open")));
        QVERIFY(addProcedure("44950", QStringLiteral("Appendectomy, second entry")));
        QVERIFY(addProcedure("11400", QStringLiteral("Excision of 50% of a lesion")));
    }
    void cleanup() { m_db.close(); }

    void theLookupsReadACodeAsGiven_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("storedCase");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("unit");
        // Three descriptions exist for this code. The first procedure's wins over both
        // "Appendectomy (RVS)" and the second entry.
        QTest::newRow("in both: the first procedure's") << "44950" << false << "APPENDECTOMY" << "90";
        QTest::newRow("in both, stored case kept") << "44950" << true << "Appendectomy" << "90";
        // The procedure row exists but its description is null, so the text comes from the RVS
        // table instead.
        QTest::newRow("procedure without a description") << "59514" << false << "CESAREAN DELIVERY ONLY" << "80";
        QTest::newRow("only in the RVS table") << "10060" << true << "Incision and drainage of abscess" << "12.5";
        // Units come from the RVS table alone, so a code without a row there has an empty unit,
        // not a zero.
        QTest::newRow("only among the procedures") << "47600" << false << "CHOLECYSTECTOMY, OPEN" << "";
        QTest::newRow("in neither") << "99999" << false << "" << "";
        QTest::newRow("not trimmed") << " 44950" << false << "" << "";
    }
    void theLookupsReadACodeAsGiven()
    {
        QFETCH(QString, code);
        QFETCH(bool, storedCase);
        QFETCH(QString, description);
        QFETCH(QString, unit);
        // The setting has to be in its table before LoadHospitalSettings runs, as the look-ups go
        // by the loaded settings. With the value 1 the description keeps its stored case;
        // otherwise it is expected in capitals.
        if (storedCase) {
            QVERIFY(m_db.insert(QStringLiteral("STATION..tbNurseSetup"),
                                {{QStringLiteral("Field"), QStringLiteral("DisableAutoUCaseHBPS")}, {QStringLiteral("value"), QStringLiteral("1")}}));
            core::LoadHospitalSettings();
        }
        QCOMPARE(GetRVSDescription(code), description);
        QCOMPARE(GetRVSUnit(code), unit);
    }

    void theSearchListsMatchingProceduresThenOneBlankRow_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("rows");
        // Five procedures and the blank row. 59514 shows no description here: unlike
        // GetRVSDescription, the search does not fall back to the RVS table. Both 44950 rows carry
        // the one unit, 90.
        const QStringList all{"44950|APPENDECTOMY|90", "59514||80", "47600|CHOLECYSTECTOMY, OPEN|",
                              "44950|APPENDECTOMY, SECOND ENTRY|90", "11400|EXCISION OF 50% OF A LESION|", "||"};
        QTest::newRow("blank: every procedure") << QStringLiteral("  ") << all;
        // The comma keeps the plain "Appendectomy" out, which "ectomy" alone would also find.
        QTest::newRow("part of a description, any case") << QStringLiteral("ectomy, ")
                                                          << QStringList{"47600|CHOLECYSTECTOMY, OPEN|",
                                                                         "44950|APPENDECTOMY, SECOND ENTRY|90", "||"};
        QTest::newRow("part of a code") << QStringLiteral("495") << QStringList{"44950|APPENDECTOMY|90",
                                                                                "44950|APPENDECTOMY, SECOND ENTRY|90", "||"};
        // The database's own pattern characters are the user's too.
        QTest::newRow("% alone: every procedure") << QStringLiteral("%") << all;
        QTest::newRow("_ alone: every procedure") << QStringLiteral("_") << all;
        // A 5 with at least one character after it, anywhere in code or description: "50" in
        // 44950, "59" in 59514, and "50%" in the description of 11400. Nothing in 47600 or its
        // description holds a 5.
        QTest::newRow("5, one character, anything") << QStringLiteral("5_%")
                                                  << QStringList{"44950|APPENDECTOMY|90", "59514||80",
                                                                 "44950|APPENDECTOMY, SECOND ENTRY|90",
                                                                 "11400|EXCISION OF 50% OF A LESION|", "||"};
    }
    void theSearchListsMatchingProceduresThenOneBlankRow()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, rows);
        frmPHICRVS dialog;
        // SetKey fills the box and searches at once, with no need to show the dialog. The box
        // keeps the key exactly as given, spaces and small letters included, even where the search
        // treats it as blank.
        dialog.SetKey(key);
        QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("txtKey"))->text(), key);
        QCOMPARE(gridRows(dialog), rows);
        QCOMPARE(grid(dialog)->TextMatrix(0, 1), QStringLiteral("PHIC Code"));
        // Column 0 is hidden, which is why gridRows starts reading at column 1.
        QCOMPARE(grid(dialog)->ColWidth(0), 0);
    }

    void noMatchIsToldBeforeTheDialogShows_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("unknown text") << QStringLiteral("HEART");
        // A backslash escapes nothing on either engine; as an escape this would find "50%".
        QTest::newRow("a backslash is itself") << QStringLiteral("\\%");
    }
    void noMatchIsToldBeforeTheDialogShows()
    {
        QFETCH(QString, key);
        MessageScript script;
        // Queued ahead of SetKey, because the message comes up inside that call and not when the
        // dialog is shown.
        script.expectMessage(NoMatch, QStringLiteral("Notification"), ui::Icon::Information);
        frmPHICRVS dialog;
        dialog.SetKey(key);
        QVERIFY(script.done());
        QVERIFY(!dialog.isVisible());
        // Even without a match the grid keeps its blank row.
        QCOMPARE(gridRows(dialog), QStringList{"||"});
    }

    void typingAndEnterSearchAgain()
    {
        MessageScript script;
        // The handler runs inside execModal below, on a dialog already filled by the search for
        // 44950. It has to end with reject(), or the modal loop would not return.
        script.expectDialog<frmPHICRVS>([](frmPHICRVS &d) {
            QLineEdit *key = d.findChild<QLineEdit *>(QStringLiteral("txtKey"));
            key->clear();
            QTest::keyClicks(key, QStringLiteral("open"));
            // Typed letters turn into capitals in the box, whereas SetKey leaves a key's case
            // alone.
            QCOMPARE(key->text(), QStringLiteral("OPEN"));
            QTest::keyClick(key, Qt::Key_Return);
            QCOMPARE(gridRows(d), (QStringList{"47600|CHOLECYSTECTOMY, OPEN|", "||"}));
            // "_" stands for any one letter: the "PPEN" of appendectomy too.
            key->clear();
            QTest::keyClicks(key, QStringLiteral("_pen"));
            QTest::keyClick(key, Qt::Key_Return);
            QCOMPARE(gridRows(d), (QStringList{"44950|APPENDECTOMY|90", "47600|CHOLECYSTECTOMY, OPEN|",
                                               "44950|APPENDECTOMY, SECOND ENTRY|90", "||"}));
            // Enter was pressed twice by now; it must search only, and neither accept nor close
            // the dialog.
            QVERIFY(d.isVisible());
            d.reject();
        });
        frmPHICRVS dialog;
        dialog.SetKey(QStringLiteral("44950"));
        ui::execModal(dialog);
        QVERIFY(script.done());
    }

    void whatTheDialogGivesBack_data()
    {
        // The number at the end of an action is the grid row to use. The search for APPENDECTOMY
        // finds two procedures, so rows 1 and 2 hold them and row 3 is the blank one.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("result");
        QTest::newRow("Select the second row") << "select 2" << "44950" << "APPENDECTOMY, SECOND ENTRY" << "90"
                                               << int(QDialog::Accepted);
        QTest::newRow("double-click the first row") << "double-click 1" << "44950" << "APPENDECTOMY" << "90"
                                                    << int(QDialog::Accepted);
        // Choosing the blank row is still an accepted dialog with an empty choice; only the result
        // tells it from Close.
        QTest::newRow("Select the blank last row") << "select 3" << "" << "" << "" << int(QDialog::Accepted);
        QTest::newRow("Close") << "close" << "" << "" << "" << int(QDialog::Rejected);
        QTest::newRow("Esc") << "esc" << "" << "" << "" << int(QDialog::Rejected);
        QTest::newRow("the close box") << "close box" << "" << "" << "" << int(QDialog::Rejected);
    }
    void whatTheDialogGivesBack()
    {
        QFETCH(QString, action);
        QFETCH(QString, code);
        QFETCH(QString, description);
        QFETCH(QString, unit);
        QFETCH(int, result);
        frmPHICRVS dialog;
        // An earlier Select in the same dialog never comes back through Close or the close box.
        MessageScript script;
        // The first run selects the current row without setting one, which leaves 44950 in the
        // dialog's choice. Without it, the Close, Esc and close box cases would pass even if an
        // old choice were kept.
        script.expectDialog<frmPHICRVS>([](frmPHICRVS &d) { d.findChild<QPushButton *>(QStringLiteral("cmdSelect"))->click(); });
        script.expectDialog<frmPHICRVS>([action](frmPHICRVS &d) {
            controls::FlexGrid *g = grid(d);
            // Takes the part after the last space: "select 2" gives 2. "close", "esc" and "close
            // box" give 0, which their branches don't use.
            const int row = action.section(u' ', -1).toInt();
            if (action.startsWith(QLatin1String("select"))) {
                g->setRow(row);
                d.findChild<QPushButton *>(QStringLiteral("cmdSelect"))->click();
            } else if (action.startsWith(QLatin1String("double-click"))) {
                g->setRow(row);
                // The signal is emitted directly, with no mouse event, so the current row is set
                // by hand first.
                emit g->doubleClicked(g->model()->index(row, 1));
            } else if (action == QLatin1String("close")) {
                d.findChild<QPushButton *>(QStringLiteral("cmdClose"))->click();
            } else if (action == QLatin1String("esc")) {
                QTest::keyClick(&d, Qt::Key_Escape);
            } else {
                d.close();
            }
        });
        dialog.SetKey(QStringLiteral("APPENDECTOMY"));
        QCOMPARE(ui::execModal(dialog), int(QDialog::Accepted));
        // Makes sure there is a choice to lose before the second run starts.
        QCOMPARE(dialog.choice().PHICCode, QStringLiteral("44950"));
        QCOMPARE(ui::execModal(dialog), result);
        QVERIFY(script.done());
        QCOMPARE(dialog.choice().PHICCode, code);
        QCOMPARE(dialog.choice().PHICDescription, description);
        QCOMPARE(dialog.choice().Unit, unit);
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output has to be included here,
// below the class.
SURGIVANT_TEST_MAIN(tst_frmPHICRVS)
#include "tst_frmPHICRVS.moc"
