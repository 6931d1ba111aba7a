#include "../discharge/ChartStation.h"
#include "Connection.h"
#include "FlexGrid.h"
#include "ICDCodeSearch.h"
#include "StatementLog.h"
#include "TestMain.h"
#include "frmCustomMessage.h"
#include "frmHBPSCaseRate.h"
#include "frmPHICRVS.h"
#include "frmPickList.h"
#include "frmSpecificDiagnosis.h"
#include "frmSpecificProcedure.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

using case_rate::frmHBPSCaseRate;
using controls::FlexGrid;

namespace {

const QString User = ChartStation::User;
const QString Code = ChartStation::Code;
const QDateTime Now(QDate(2026, 12, 27), QTime(9, 30, 15));
const QString Saved = QStringLiteral("Discharge order information successfully updated. \r\n\r\n"
                                     "Please click 'Send Final Discharge Order to Billing' when ready.");

FlexGrid *grid(const QWidget &form, const char *name) { return form.findChild<FlexGrid *>(QLatin1String(name)); }
FlexGrid *icd(const QWidget &form) { return grid(form, "mshflxICD"); }
QString label(const QWidget &form, const char *name) { return form.findChild<QLabel *>(QLatin1String(name))->text(); }

QString tagOf(const FlexGrid &g, int row)
{
    const QColor back = g.CellBackColor(row, 3);
    return back == QColor(192, 255, 192) ? QStringLiteral("1") : back == QColor(192, 255, 255) ? QStringLiteral("2") : QString();
}

// Each data row that holds anything: "ICD|RVS|description|points|case rate|hospital fee|professional fee|tag".
QStringList rows(const FlexGrid &g)
{
    QStringList out;
    for (int row = 1; row < g.Rows(); ++row) {
        QStringList cells;
        bool any = false;
        for (int col = 1; col <= 7; ++col) {
            cells << g.TextMatrix(row, col);
            any = any || !g.TextMatrix(row, col).isEmpty();
        }
        if (any || !tagOf(g, row).isEmpty())
            out << QString::number(row) + u':' + cells.join(u'|') + u'|' + tagOf(g, row);
    }
    return out;
}

QPoint cellCentre(const FlexGrid &g, int row, int col)
{
    return g.visualRect(g.model()->index(row - 1, col)).center();
}

void clickCell(FlexGrid &g, int row, int col)
{
    g.scrollTo(g.model()->index(row - 1, col));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cellCentre(g, row, col));
}

// The custom box with this text, answered OK.
void expectCustom(MessageScript &script, const QString &text)
{
    script.expectDialog<case_rate::frmCustomMessage>([text](case_rate::frmCustomMessage &d) {
        QCOMPARE(d.message(), text);
        d.accept();
    });
}

} // namespace

// The final-diagnosis grid of the case-rate order as the ward meets it: the chart's patient, the order
// opened from its side button, the saved diagnoses and the posted procedures loaded, codes typed and
// withdrawn, rows tagged from the right-button popup, saved and opened again.
class tst_FinalDiagnosisGrid : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    ChartStation m_station;
    QStringList m_popupItems; // the items the last popup showed

    bool settings(const QStringList &on)
    {
        if (!m_db.exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup")))
            return false;
        for (const QString &field : QStringList{QStringLiteral("CaseRateMode"), QStringLiteral("ShowSaveButton"), QStringLiteral("UseICDGrid"),
                                                QStringLiteral("UseFeeGrids")}
                                        + on)
            if (!m_db.insert(QStringLiteral("STATION..tbNurseSetup"), {{QStringLiteral("Field"), field}, {QStringLiteral("value"), QStringLiteral("1")}}))
                return false;
        core::session().SystemSettings.LoadParameters();
        return true;
    }
    bool exec(const QString &sql) { return m_db.exec(sql); }
    // A saved final-diagnosis row; `order` 0 keeps it out of the diagnosis list (a procedure row).
    bool saved(const QString &icdCode, const QString &rvs, const QString &caseType, int order)
    {
        if (order > 0
            && !m_db.insert(QStringLiteral("PATIENT_DATA..TBPATIENTDIAGNOSIS"), {{QStringLiteral("IDNUM"), QStringLiteral("A1")},
                                                                                 {QStringLiteral("DIAGNOSISID"), icdCode},
                                                                                 {QStringLiteral("ORDERNUMBER"), order}}))
            return false;
        return m_db.insert(QStringLiteral("STATION..tbPxICDRVS"),
                           {{QStringLiteral("IDNUM"), QStringLiteral("A1")}, {QStringLiteral("ICD"), icdCode.isEmpty() ? QVariant() : icdCode},
                            {QStringLiteral("RVS"), rvs.isEmpty() ? QVariant() : rvs}, {QStringLiteral("CaseType"), caseType}});
    }
    bool posted(const QString &item, const QString &rvs, const QString &status = {})
    {
        return m_db.insert(QStringLiteral("STATION..tbNurseLogBook"),
                           {{QStringLiteral("IDNum"), QStringLiteral("A1")}, {QStringLiteral("HospNum"), QStringLiteral("H1")},
                            {QStringLiteral("RevenueID"), QStringLiteral("OR")}, {QStringLiteral("ItemID"), item},
                            {QStringLiteral("Description"), item + QStringLiteral(" PROCEDURE")}, {QStringLiteral("Quantity"), 1},
                            {QStringLiteral("Amount"), 5000}, {QStringLiteral("TransDate"), QStringLiteral("2026-12-20 10:00:00")},
                            {QStringLiteral("RecordStatus"), status.isEmpty() ? QVariant() : status}})
               && m_db.insert(QStringLiteral("STATION..tbORMasterFile"),
                              {{QStringLiteral("IdNum"), QStringLiteral("A1")}, {QStringLiteral("HospNum"), QStringLiteral("H1")},
                               {QStringLiteral("ProcedureID"), item}, {QStringLiteral("PHICCode"), rvs}, {QStringLiteral("RVSPoints"), QStringLiteral("20")},
                               {QStringLiteral("OperationDate"), QStringLiteral("2026-12-20")}});
    }
    // Opens the order on the chart's patient; `act` drives it, then it is closed.
    void withOrder(MessageScript &script, std::function<void(frmHBPSCaseRate &)> act)
    {
        QVERIFY(m_station.expectWindow<frmHBPSCaseRate>(script, [&](frmHBPSCaseRate &f) {
            act(f);
            if (f.isVisible()) {
                script.expectMessage(QStringLiteral("Are you sure you want to leave this form?"), QStringLiteral("Confirmation"),
                                     ui::Icon::Question, QMessageBox::Yes);
                f.findChild<QPushButton *>(QStringLiteral("Command1_2"))->click();
            }
        }));
        m_station.clickSide(6);
    }
    // The right button on a row; the popup's item `item` is chosen (empty: the popup is closed).
    void popup(FlexGrid &g, int row, const QString &item)
    {
        m_popupItems = {QStringLiteral("none")};
        QTimer::singleShot(0, this, [this, item] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            m_popupItems.clear();
            for (QAction *a : menu->actions())
                if (a->isVisible())
                    m_popupItems << a->objectName();
            QAction *chosen = item.isEmpty() ? nullptr : menu->findChild<QAction *>(item);
            if (chosen && chosen->isVisible())
                chosen->trigger();
            menu->close();
        });
        QTest::mousePress(g.viewport(), Qt::RightButton, {}, row == 0 ? QPoint(5, -5) : cellCentre(g, row, 3));
        QCoreApplication::processEvents();
    }
    void typeInto(FlexGrid &g, int row, const QString &text)
    {
        clickCell(g, row, 1);
        QLineEdit *box = g.editor();
        QVERIFY(box->isVisible());
        box->selectAll();
        QTest::keyClicks(box, text);
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        m_db.conn().setFixedServerTime(Now);
        QVERIFY(m_station.open(m_db, QStringLiteral("|6")));
        auto search = std::make_unique<components::ICDCodeSearch>();
        search->setActiveConnection(&m_db.conn());
        core::sharedComponents().IcdSearch = std::move(search);
        core::session().HospitalInfo.ClientCode.clear();
        QVERIFY(settings({}));
        for (const char *sql : {
                 "INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, Sex) VALUES ('H1', 'Cruz', 'Ana', 'F')",
                 "INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate) VALUES ('A1', 'H1', '2026-12-01 08:00:00')",
                 "INSERT INTO BUILD_FILE..tbicddiagmain (code, Description) VALUES ('K35.8', 'Acute appendicitis'), "
                 "('J18.9', 'Pneumonia'), ('R10.4', 'Abdominal pain'), ('Z99.9', 'Dependence')",
                 "INSERT INTO MEDICARE..tbMed_MedicalCaseRates (ICDCode, PackageId, Description) VALUES "
                 "('K35.8', 'P1', 'Acute appendicitis'), ('J18.9', 'P2', 'Pneumonia; Pneumonia, unspecified'), ('Z99.9', 'P1', NULL)",
                 "INSERT INTO MEDICARE..tbMedPackage (PackageID, Package, isAllowSecondCR, Amount, PF, HCIPercentage, PFPercentage, "
                 "CaseRatePercentage) VALUES ('P1', 'Appendicitis', 1, 30000, 9000, 80, 20, 50), "
                 "('P2', 'Pneumonia', 0, 15000, 4500, NULL, NULL, NULL), ('P3', 'Cholecystectomy', 1, 31000, 10000, NULL, NULL, 100)",
                 "INSERT INTO MEDICARE..TBMED_PROCEDURES (RVSCODE, DESCRIPTION, PackageID) VALUES ('47562', 'Laparoscopic cholecystectomy', 'P3'), "
                 "('44950', 'Appendectomy', NULL)",
                 "INSERT INTO MEDICARE..TBMEDRVS (NODE_KEY, DESCRIPTION, UNIT) VALUES ('47562', 'Laparoscopic cholecystectomy', 20), "
                 "('44950', 'Appendectomy', 10)"})
            QVERIFY2(exec(QLatin1String(sql)), sql);
    }
    void cleanup()
    {
        core::sharedComponents().IcdSearch.reset();
        m_station.close();
        m_db.close();
    }

    void opensOnTheSavedOrder_data()
    {
        QTest::addColumn<QStringList>("setup"); // "icd,rvs,caseType,order" saved rows; "posted:item,rvs[,R]"
        QTest::addColumn<QStringList>("grid");
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("totals"); // lblHF|lblPF|floors
        const QString appendicitis = QStringLiteral("K35.8||ACUTE APPENDICITIS||APPENDICITIS|21,000|9,000|");
        const QString cholecystectomy = QStringLiteral("|47562|Laparoscopic cholecystectomy|20|CHOLECYSTECTOMY|21,000|10,000|");
        QTest::newRow("nothing saved") << QStringList{} << QStringList{} << 10 << "Attending Doctor:" << "||0/0";
        QTest::newRow("first case rate and a posted procedure")
            << QStringList{QStringLiteral("K35.8,,1,1"), QStringLiteral("R10.4,,,2"), QStringLiteral("posted:OR1,47562"),
                           QStringLiteral("posted:OR2,44950,R")}
            << QStringList{QStringLiteral("1:") + appendicitis.chopped(0) + u'1', QStringLiteral("2:R10.4||ABDOMINAL PAIN||No case rate.|||"),
                           QStringLiteral("3:") + cholecystectomy}
            << 10 << "Case Rate 1 Doctor:" << "21,000|9,000|9000/0";
        QTest::newRow("second case rate on a posted procedure's row")
            << QStringList{QStringLiteral("K35.8,47562,2,1"), QStringLiteral("posted:OR1,47562")}
            << QStringList{QStringLiteral("1:K35.8|47562|LAPAROSCOPIC CHOLECYSTECTOMY|20|CHOLECYSTECTOMY|21,000|10,000|2")} << 10
            << "Attending Doctor:" << "21,000|10,000|0/10000";
        QTest::newRow("a posted procedure without a case rate keeps the cell empty")
            << QStringList{QStringLiteral("posted:OR2,44950")} << QStringList{QStringLiteral("1:|44950|Appendectomy|20||||")} << 10
            << "Attending Doctor:" << "||0/0";
        QTest::newRow("saved procedure no longer posted")
            << QStringList{QStringLiteral("K35.8,47562,1,1")} << QStringList{QStringLiteral("1:") + appendicitis} << 10 << "Attending Doctor:"
            << "||0/0";
        QStringList nine;
        for (int i = 0; i < 9; ++i)
            nine << QStringLiteral("K35.8,,,%1").arg(i + 1);
        QStringList nineRows;
        for (int i = 1; i <= 9; ++i)
            nineRows << QString::number(i) + u':' + appendicitis;
        QTest::newRow("nine saved, then the procedure and one empty row")
            << (nine << QStringLiteral("posted:OR1,47562")) << (nineRows << QStringLiteral("10:") + cholecystectomy) << 12
            << "Attending Doctor:" << "||0/0";
    }
    void opensOnTheSavedOrder()
    {
        QFETCH(QStringList, setup);
        QFETCH(QStringList, grid);
        QFETCH(int, rowCount);
        QFETCH(QString, caption);
        QFETCH(QString, totals);
        for (const QString &s : setup) {
            if (s.startsWith(QLatin1String("posted:"))) {
                const QStringList p = s.mid(7).split(u',');
                QVERIFY(posted(p.at(0), p.at(1), p.value(2)));
            } else {
                const QStringList p = s.split(u',');
                QVERIFY(saved(p.at(0), p.at(1), p.at(2), p.at(3).toInt()));
            }
        }
        MessageScript script;
        withOrder(script, [&](frmHBPSCaseRate &f) {
            FlexGrid &g = *icd(f);
            QCOMPARE(rows(g), grid);
            QCOMPARE(g.Rows(), rowCount);
            QCOMPARE(label(f, "lblCase1"), caption);
            QCOMPARE(label(f, "lblHF") + u'|' + label(f, "lblPF") + u'|' + QString::number(f.FirstCaseRatePF()) + u'/'
                         + QString::number(f.SecondCaseRatePF()),
                     totals);
            // Red where a coded row has no case rate, the empty cell of a procedure included.
            for (int row = 1; row < g.Rows(); ++row) {
                const QString caseRate = g.TextMatrix(row, 5);
                if (!g.TextMatrix(row, 1).isEmpty() || !g.TextMatrix(row, 2).isEmpty())
                    QCOMPARE(g.CellForeColor(row, 5), caseRate.isEmpty() || caseRate == u"No case rate." ? QColor(Qt::red) : QColor(Qt::blue));
            }
            // The posted procedures stand in the operation grid, the revoked one left out.
            FlexGrid &procedures = *::grid(f, "flxRVS");
            QString posted;
            for (const QString &s : setup)
                if (s.startsWith(QLatin1String("posted:")) && posted.isEmpty() && !s.endsWith(QLatin1String(",R")))
                    posted = s.section(u',', 1, 1);
            QCOMPARE(procedures.Rows(), 2);
            QCOMPARE(procedures.TextMatrix(1, 0), posted);
            if (!posted.isEmpty())
                QCOMPARE(procedures.TextMatrix(1, 3), QStringLiteral("12/20/2026"));
        });
        QVERIFY(script.done());
    }

    // The opening reads the order's diagnoses, procedures and their case rates in as many statements for
    // four diagnoses and two procedures as for two and one, and no record twice.
    void theOpeningReadsEachRecordOnceWhateverItShows()
    {
        const auto opening = [&](int &rowsShown) {
            StatementLog log(m_db.conn());
            MessageScript script;
            withOrder(script, [&](frmHBPSCaseRate &f) {
                log.stop();
                rowsShown = int(rows(*icd(f)).size());
            });
            [&] { QVERIFY(script.done()); }();
            [&] { QVERIFY2(log.repeatedReads().isEmpty(), qPrintable(log.repeatedReads().join(u'\n'))); }();
            return log.size();
        };
        QVERIFY(saved(QStringLiteral("K35.8"), {}, QStringLiteral("1"), 1));
        QVERIFY(saved(QStringLiteral("R10.4"), {}, {}, 2));
        QVERIFY(posted(QStringLiteral("OR1"), QStringLiteral("47562")));
        {
            // The chart itself opens with the first order.
            MessageScript script;
            withOrder(script, [](frmHBPSCaseRate &) {});
            QVERIFY(script.done());
        }
        int shown = 0;
        const qsizetype few = opening(shown);
        QCOMPARE(shown, 3);
        QVERIFY(saved(QStringLiteral("J18.9"), {}, QStringLiteral("2"), 3));
        QVERIFY(saved(QStringLiteral("Z99.9"), {}, {}, 4));
        QVERIFY(posted(QStringLiteral("OR2"), QStringLiteral("44950")));
        const qsizetype more = opening(shown);
        QCOMPARE(shown, 6);
        QCOMPARE(more, few);
    }

    void searchButtonsStandBesideTheFirstNineRows()
    {
        MessageScript script;
        withOrder(script, [&](frmHBPSCaseRate &f) {
            FlexGrid &g = *icd(f);
            QList<QPushButton *> buttons;
            for (int i = 0; i <= 9; ++i)
                buttons << f.findChild<QPushButton *>(QStringLiteral("cmdICDSearch_%1").arg(i));
            for (int i = 0; i < 9; ++i) {
                QVERIFY(buttons.at(i) && buttons.at(i)->isVisible());
                const QRect rect = g.visualRect(g.model()->index(i, 1));
                QCOMPARE(buttons.at(i)->y(), g.viewport()->mapTo(buttons.at(i)->parentWidget(), rect.topLeft()).y());
            }
            QVERIFY(buttons.at(9) && !buttons.at(9)->isVisible());
            // Scrolled down one row, button 2 serves row TopRow + 2 and stays where it was.
            g.setRows(20);
            const int y = buttons.at(2)->y();
            g.setTopRow(2);
            QCOMPARE(buttons.at(2)->y(), y);
            script.expectDialog<components::frmPickList>([](components::frmPickList &list) {
                QVERIFY(list.selectCode(QStringLiteral("K35.8")));
                QTest::mouseClick(list.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
            });
            buttons.at(2)->click();
            QCOMPARE(g.TextMatrix(4, 1), QStringLiteral("K35.8"));
            QCOMPARE(g.Col(), 3);
        });
        QVERIFY(script.done());
    }

    void sentOrderRefusesClicksAndButtons()
    {
        QVERIFY(exec(QStringLiteral("INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNUM, RECORDSTATUS, USERID, OrderedDate, BillUpTo, "
                                    "NOTICEDATE) VALUES ('A1', 'F', '1002', '2026-12-26 09:00:00', '2026-12-27 00:00:00', '2026-12-26 10:00:00')")));
        QVERIFY(saved(QStringLiteral("K35.8"), {}, QStringLiteral("1"), 1));
        MessageScript script;
        withOrder(script, [&](frmHBPSCaseRate &f) {
            FlexGrid &g = *icd(f);
            const QString refusal = QStringLiteral("Sorry, you're no longer allowed to alter this information.");
            script.expectMessage(refusal, QStringLiteral("Notification"), ui::Icon::Information);
            clickCell(g, 1, 1);
            QVERIFY(!g.editor()->isVisible());
            script.expectMessage(refusal, QStringLiteral("Notification"), ui::Icon::Information);
            f.findChild<QPushButton *>(QStringLiteral("cmdICDSearch_0"))->click();
            QCOMPARE(g.TextMatrix(1, 1), QStringLiteral("K35.8"));
        });
        QVERIFY(script.done());
    }

    void entersCodes_data()
    {
        QTest::addColumn<QStringList>("setup"); // saved rows "icd,rvs,caseType,order"
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("answer"); // "custom:text", "pick", "choose:n", "cancel"
        QTest::addColumn<QStringList>("grid");
        QTest::addColumn<QString>("after"); // lblCase1|lblHF|box shown
        const QString appendicitis = QStringLiteral("K35.8||ACUTE APPENDICITIS||APPENDICITIS|21,000|9,000|");
        QTest::newRow("a code in another row, typed in lower case")
            << QStringList{QStringLiteral("K35.8,,,1")} << 2 << "k35.8"
            << "custom:K35.8 is already selected. Please double-check the code." << QStringList{QStringLiteral("1:") + appendicitis}
            << "Attending Doctor:||1";
        QTest::newRow("its own code retyped in its row") << QStringList{QStringLiteral("K35.8,,,1")} << 1 << "K35.8" << ""
                                                        << QStringList{QStringLiteral("1:") + appendicitis} << "Attending Doctor:||0";
        QTest::newRow("two characters") << QStringList{} << 1 << "K3"
                                        << "custom:Please enter at least three characters for the search keyword." << QStringList{}
                                        << "Attending Doctor:||1";
        QTest::newRow("empty box searches without a keyword")
            << QStringList{} << 1 << "" << "pick" << QStringList{QStringLiteral("1:") + appendicitis}
            << "Attending Doctor:||0";
        QTest::newRow("no case rate, red") << QStringList{} << 1 << "R10.4" << "" << QStringList{QStringLiteral("1:R10.4||ABDOMINAL PAIN||No case rate.|||")}
                                           << "Attending Doctor:||0";
        QTest::newRow("a package, blue") << QStringList{} << 1 << "K35.8" << "" << QStringList{QStringLiteral("1:") + appendicitis}
                                         << "Attending Doctor:||0";
        QTest::newRow("a choice of descriptions") << QStringList{} << 1 << "J18.9" << "choose:1"
                                                  << QStringList{QStringLiteral("1:J18.9||PNEUMONIA, UNSPECIFIED||PNEUMONIA|10,500|4,500|")}
                                                  << "Attending Doctor:||0";
        QTest::newRow("the choice cancelled") << QStringList{} << 1 << "J18.9" << "cancel" << QStringList{} << "Attending Doctor:||1";
        QTest::newRow("a tagged row retyped loses its tag")
            << QStringList{QStringLiteral("K35.8,,1,1")} << 1 << "R10.4" << ""
            << QStringList{QStringLiteral("1:R10.4||ABDOMINAL PAIN||No case rate.|||")} << "Attending Doctor:||0";
    }
    void entersCodes()
    {
        QFETCH(QStringList, setup);
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QString, answer);
        QFETCH(QStringList, grid);
        QFETCH(QString, after);
        for (const QString &s : setup) {
            const QStringList p = s.split(u',');
            QVERIFY(saved(p.at(0), p.at(1), p.at(2), p.at(3).toInt()));
        }
        MessageScript script;
        withOrder(script, [&](frmHBPSCaseRate &f) {
            FlexGrid &g = *icd(f);
            FlexGrid &first = *::grid(f, "flxCaseRate1Dr");
            first.setTextMatrix(1, 2, QStringLiteral("9,000"));
            typeInto(g, row, typed);
            if (answer.startsWith(QLatin1String("custom:")))
                expectCustom(script, answer.mid(7));
            else if (answer == u"pick")
                script.expectDialog<components::frmPickList>([](components::frmPickList &list) {
                    // Only codes under a case rate are offered.
                    QVERIFY(!list.selectCode(QStringLiteral("R10.4")));
                    QVERIFY(list.selectCode(QStringLiteral("K35.8")));
                    QTest::mouseClick(list.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
                });
            else if (answer.startsWith(QLatin1String("choose:")) || answer == u"cancel")
                script.expectDialog<case_rate::frmSpecificDiagnosis>([answer](case_rate::frmSpecificDiagnosis &d) {
                    auto *choices = d.findChild<FlexGrid *>(QStringLiteral("flxDiagnoses"));
                    QCOMPARE(choices->TextMatrix(1, 0), QStringLiteral("PNEUMONIA"));
                    if (answer == u"cancel") {
                        d.findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
                        return;
                    }
                    const int pick = answer.mid(7).toInt() + 1;
                    d.show();
                    const QPoint at = choices->visualRect(choices->model()->index(pick - 1, 0)).center();
                    QTest::mouseClick(choices->viewport(), Qt::LeftButton, {}, at);
                    QTest::mouseDClick(choices->viewport(), Qt::LeftButton, {}, at);
                    d.findChild<QPushButton *>(QStringLiteral("cmdOk"))->click();
                });
            QTest::keyClick(g.editor(), Qt::Key_Return);
            QVERIFY(g.isEnabled());
            QCOMPARE(rows(g), grid);
            for (int r = 1; r < g.Rows(); ++r)
                if (!g.TextMatrix(r, 5).isEmpty())
                    QCOMPARE(g.CellForeColor(r, 5), g.TextMatrix(r, 5) == u"No case rate." ? QColor(Qt::red) : QColor(Qt::blue));
            QCOMPARE(label(f, "lblCase1") + u'|' + label(f, "lblHF") + u'|' + (g.editor()->isVisible() ? u'1' : u'0'), after);
            // The first case rate's doctor gives up the amount with the tag.
            if (setup.value(0).contains(QLatin1String(",1,")))
                QCOMPARE(first.TextMatrix(1, 2), QString());
        });
        QVERIFY(script.done());
    }

    // The search button enters a code without a keystroke, so the row still has its tag and text.
    void aCaseRateWithoutDescriptionChangesNothing()
    {
        QVERIFY(saved(QStringLiteral("K35.8"), {}, QStringLiteral("1"), 1));
        MessageScript script;
        withOrder(script, [&](frmHBPSCaseRate &f) {
            FlexGrid &g = *icd(f);
            const QStringList before = rows(g);
            QCOMPARE(before, QStringList{QStringLiteral("1:K35.8||ACUTE APPENDICITIS||APPENDICITIS|21,000|9,000|1")});
            script.expectDialog<components::frmPickList>([](components::frmPickList &list) {
                QVERIFY(list.selectCode(QStringLiteral("Z99.9")));
                QTest::mouseClick(list.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
            });
            f.findChild<QPushButton *>(QStringLiteral("cmdICDSearch_0"))->click();
            QCOMPARE(rows(g), before);
            QCOMPARE(label(f, "lblCase1"), QStringLiteral("Case Rate 1 Doctor:"));
            QCOMPARE(f.FirstCaseRatePF(), 9000);
        });
        QVERIFY(script.done());
    }

    // With the RVS search on, column 2 takes a procedure code: a known code at once, anything else
    // through the RVS code dialog; a code in another row is refused and emptied.
    void entersProcedureCodes()
    {
        QVERIFY(settings({QStringLiteral("HBPSSearchRVS")}));
        MessageScript script;
        withOrder(script, [&](frmHBPSCaseRate &f) {
            FlexGrid &g = *icd(f);
            auto type = [&](int row, const QString &text) {
                clickCell(g, row, 2);
                QVERIFY(g.editor()->isVisible());
                QTest::keyClicks(g.editor(), text);
                QTest::keyClick(g.editor(), Qt::Key_Return);
            };
            type(1, QStringLiteral("47562"));
            QCOMPARE(g.TextMatrix(1, 2) + u'|' + g.TextMatrix(1, 4), QStringLiteral("47562|LAPAROSCOPIC CHOLECYSTECTOMY"));
            QVERIFY(!g.editor()->isVisible());
            QCOMPARE(g.Col(), 3);
            QCOMPARE(g.TextMatrix(1, 5), QString()); // no case rate or fee for a typed code

            script.expectDialog<operative_record::frmPHICRVS>([](operative_record::frmPHICRVS &d) { d.reject(); });
            type(2, QStringLiteral("chole"));
            QCOMPARE(g.TextMatrix(2, 2) + u'|' + g.TextMatrix(2, 4), QStringLiteral("|"));
            QVERIFY(g.editor()->isVisible());

            script.expectDialog<operative_record::frmPHICRVS>(
                [](operative_record::frmPHICRVS &d) { d.findChild<QPushButton *>(QStringLiteral("cmdSelect"))->click(); });
            expectCustom(script, QStringLiteral("47562 already exists. Please double-check the code."));
            QTest::keyClick(g.editor(), Qt::Key_Return);
            QCOMPARE(g.TextMatrix(2, 2) + u'|' + g.TextMatrix(2, 4), QStringLiteral("|"));
            QVERIFY(g.isEnabled());
        });
        QVERIFY(script.done());
    }

    // The hospital that keeps the RVS description apart sees no case rates: the entry fills the
    // description only and no totals are made.
    void zovaSeesNoCaseRates()
    {
        QVERIFY(posted(QStringLiteral("OR1"), QStringLiteral("47562")));
        core::session().HospitalInfo.ClientCode = QStringLiteral("ZOVA");
        MessageScript script;
        withOrder(script, [&](frmHBPSCaseRate &f) {
            FlexGrid &g = *icd(f);
            QCOMPARE(g.ColWidth(2), 0);
            QCOMPARE(g.ColWidth(3), 5750);
            for (int col = 5; col <= 8; ++col)
                QCOMPARE(g.ColWidth(col), 0);
            QCOMPARE(rows(g), QStringList{});
            typeInto(g, 1, QStringLiteral("K35.8"));
            QTest::keyClick(g.editor(), Qt::Key_Return);
            QCOMPARE(rows(g), QStringList{QStringLiteral("1:K35.8||ACUTE APPENDICITIS|||||")});
            QCOMPARE(label(f, "lblPF"), QString());
        });
        QVERIFY(script.done());
    }

    // The operation grid's entry box: a search that chooses nothing, or any other key, empties the
    // current procedure but keeps its case rate.
    void theOperationEntryClearsItsRow()
    {
        QVERIFY(posted(QStringLiteral("OR1"), QStringLiteral("47562")));
        MessageScript script;
        withOrder(script, [&](frmHBPSCaseRate &f) {
            FlexGrid &procedures = *grid(f, "flxRVS");
            auto *box = f.findChild<QLineEdit *>(QStringLiteral("txtOREntry"));
            procedures.setRow(1);
            const auto row = [&] {
                QStringList cells;
                for (int col = 0; col < 7; ++col)
                    cells << procedures.TextMatrix(1, col);
                return cells.join(u'|');
            };
            QCOMPARE(row(), QStringLiteral("47562|Laparoscopic cholecystectomy|20|12/20/2026|21000|10000|Cholecystectomy"));
            script.expectDialog<components::frmPickList>([](components::frmPickList &list) { list.reject(); });
            QTest::keyClick(box, Qt::Key_Return);
            QCOMPARE(row(), QStringLiteral("||||||Cholecystectomy"));
            procedures.setTextMatrix(1, 0, QStringLiteral("X"));
            QTest::keyClick(box, Qt::Key_A);
            QCOMPARE(row(), QStringLiteral("||||||Cholecystectomy"));
        });
        QVERIFY(script.done());
    }

    void theLastRowAddsARowAndScrolls()
    {
        for (int i = 1; i <= 9; ++i)
            QVERIFY(saved(i == 1 ? QStringLiteral("K35.8") : QStringLiteral("J18.9"), {}, {}, i));
        MessageScript script;
        withOrder(script, [&](frmHBPSCaseRate &f) {
            FlexGrid &g = *icd(f);
            // Every row holds a code: the procedures would go on a new last row.
            QCOMPARE(g.Rows(), 11);
            typeInto(g, 10, QStringLiteral("R10.4"));
            QTest::keyClick(g.editor(), Qt::Key_Return);
            QCOMPARE(g.TextMatrix(10, 1), QStringLiteral("R10.4"));
            QCOMPARE(g.Rows(), 12);
            // Scrolled towards row count less 8, as far as the grid scrolls, so that the new row shows.
            QVERIFY(g.TopRow() > 1 && g.TopRow() <= 4);
            QVERIFY(g.RowIsVisible(11));
        });
        QVERIFY(script.done());
    }

    void withdrawsACodeAsItIsRetyped()
    {
        QVERIFY(saved(QStringLiteral("K35.8"), {}, QStringLiteral("1"), 1));
        QVERIFY(saved(QStringLiteral("R10.4"), QStringLiteral("47562"), QStringLiteral("2"), 2));
        QVERIFY(posted(QStringLiteral("OR1"), QStringLiteral("47562")));
        MessageScript script;
        withOrder(script, [&](frmHBPSCaseRate &f) {
            FlexGrid &g = *icd(f);
            QCOMPARE(label(f, "lblPF"), QStringLiteral("19,000"));
            FlexGrid &first = *::grid(f, "flxCaseRate1Dr");
            first.setTextMatrix(1, 2, QStringLiteral("9,000"));
            typeInto(g, 1, QStringLiteral("X"));
            QCOMPARE(rows(g).value(0), QStringLiteral("2:R10.4|47562|LAPAROSCOPIC CHOLECYSTECTOMY|20|CHOLECYSTECTOMY|21,000|10,000|2"));
            QCOMPARE(label(f, "lblCase1"), QStringLiteral("Attending Doctor:"));
            QCOMPARE(first.TextMatrix(1, 2), QString());
            QCOMPARE(label(f, "lblPF"), QStringLiteral("10,000"));
            QCOMPARE(f.FirstCaseRatePF(), 0);
            // A row with a procedure keeps its description, fees and tag when its ICD code goes.
            typeInto(g, 2, QStringLiteral("Y"));
            QCOMPARE(rows(g), QStringList{QStringLiteral("2:|47562|LAPAROSCOPIC CHOLECYSTECTOMY|20|CHOLECYSTECTOMY|21,000|10,000|2")});
            QCOMPARE(f.SecondCaseRatePF(), 10000);
            // A code entered on it again changes only its ICD code and ICD description.
            g.editor()->selectAll();
            QTest::keyClicks(g.editor(), QStringLiteral("K35.8"));
            QTest::keyClick(g.editor(), Qt::Key_Return);
            QCOMPARE(rows(g), QStringList{QStringLiteral("2:K35.8|47562|LAPAROSCOPIC CHOLECYSTECTOMY|20|CHOLECYSTECTOMY|21,000|10,000|2")});
            QCOMPARE(g.TextMatrix(2, 0), QStringLiteral("ACUTE APPENDICITIS"));
        });
        QVERIFY(script.done());
    }

    // A withdrawn code takes the second case rate's doctor with it once no row left allows a second
    // case rate, whichever row it was; the doctor is then not saved as one.
    void theSecondCaseRateDoctorGoesWithTheLastRowAllowingOne_data()
    {
        QTest::addColumn<QStringList>("setup"); // saved rows "icd,rvs,caseType,order"; "posted:item,rvs"
        QTest::addColumn<QString>("doctor");    // row 1 of the second case rate's doctors after the withdrawal
        QTest::newRow("the first case rate goes, the rest allows none")
            << QStringList{QStringLiteral("K35.8,,1,1"), QStringLiteral("J18.9,,,2")} << "|";
        QTest::newRow("an untagged row goes, the rest allows none") << QStringList{QStringLiteral("K35.8,,,1"), QStringLiteral("J18.9,,,2")}
                                                                    << "|";
        QTest::newRow("a diagnosis allowing one stays") << QStringList{QStringLiteral("K35.8,,1,1"), QStringLiteral("Z99.9,,,2")}
                                                        << "D7|DR. SY";
        QTest::newRow("a procedure allowing one stays") << QStringList{QStringLiteral("K35.8,,,1"), QStringLiteral("posted:OR1,47562")}
                                                        << "D7|DR. SY";
    }
    void theSecondCaseRateDoctorGoesWithTheLastRowAllowingOne()
    {
        QFETCH(QStringList, setup);
        QFETCH(QString, doctor);
        for (const QString &s : setup) {
            const QStringList p = s.mid(s.startsWith(QLatin1String("posted:")) ? 7 : 0).split(u',');
            QVERIFY(s.startsWith(QLatin1String("posted:")) ? posted(p.at(0), p.at(1)) : saved(p.at(0), p.at(1), p.at(2), p.at(3).toInt()));
        }
        QVERIFY(exec(QStringLiteral("INSERT INTO STATION..tbNurseProfFees (IDNUM, DoctorID, DoctorName, PF, ORDERNUMBER, CASETYPE) "
                                    "VALUES ('A1', 'D7', 'DR. SY', 3000, 1, '2')")));
        MessageScript script;
        withOrder(script, [&](frmHBPSCaseRate &f) {
            FlexGrid &second = *::grid(f, "flxCaseRate2Dr");
            QCOMPARE(second.TextMatrix(1, 0) + u'|' + second.TextMatrix(1, 1), QStringLiteral("D7|DR. SY"));
            typeInto(*icd(f), 1, QStringLiteral("X"));
            QCOMPARE(icd(f)->TextMatrix(1, 1), QString());
            QCOMPARE(second.TextMatrix(1, 0) + u'|' + second.TextMatrix(1, 1), doctor);
            validation::expectValidation(script, User, Code, {});
            expectCustom(script, QString(Saved).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            f.findChild<QPushButton *>(QStringLiteral("Command1_0"))->click();
        });
        QVERIFY(script.done());
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseProfFees WHERE CASETYPE = '2'")).toInt(),
                 doctor == u"|" ? 0 : 1);
    }

    void aFailedLookupGivesTheGridBack()
    {
        MessageScript script;
        withOrder(script, [&](frmHBPSCaseRate &f) {
            FlexGrid &g = *icd(f);
            typeInto(g, 1, QStringLiteral("K35.8"));
            m_db.conn().failStatement(2);
            script.expectErrorBox();
            QTest::keyClick(g.editor(), Qt::Key_Return);
            QVERIFY(g.isEnabled());
            QVERIFY(g.editor()->isVisible());
            QCOMPARE(g.TextMatrix(1, 1), QString());
        });
        QVERIFY(script.done());
    }

    void tagsRowsFromThePopup_data()
    {
        QTest::addColumn<QStringList>("actions"); // "row:item" in turn
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("tags");     // rows 1 to 3
        QTest::addColumn<QString>("fees");     // each row's hospital/professional fee, rows 1 to 3
        QTest::addColumn<QString>("captions"); // lblCase1|flxCaseRate2Dr enabled|lblHF|lblPF|floors
        QTest::addColumn<QString>("amounts");  // the doctors' amounts: first grid|second grid
        const QString untaggedFees = QStringLiteral("21,000/9,000 10,500/4,500 21,000/10,000");
        QTest::newRow("first") << QStringList{QStringLiteral("1:mnuCase1")} << "" << "1--" << untaggedFees
                               << "Case Rate1 Doctor:|1|21,000|9,000|9000/0" << "|2,000";
        QTest::newRow("first again keeps its doctor's amount")
            << QStringList{QStringLiteral("1:mnuCase1"), QStringLiteral("1:mnuCase1")} << "" << "1--" << untaggedFees
            << "Case Rate1 Doctor:|1|21,000|9,000|9000/0" << "|2,000";
        QTest::newRow("second of a 50 % package") << QStringList{QStringLiteral("1:mnuCase2")} << "" << "2--"
                                                  << QStringLiteral("24,000/6,000 10,500/4,500 21,000/10,000")
                                                  << "Attending Doctor:|1|24,000|6,000|0/6000" << "5,000|";
        QTest::newRow("first and second") << QStringList{QStringLiteral("1:mnuCase1"), QStringLiteral("3:mnuCase2")} << "" << "1-2"
                                          << untaggedFees << "Case Rate1 Doctor:|1|42,000|19,000|9000/10000" << "|";
        QTest::newRow("first moves to another row") << QStringList{QStringLiteral("1:mnuCase1"), QStringLiteral("3:mnuCase1")} << "" << "--1"
                                                    << untaggedFees << "Case Rate1 Doctor:|1|21,000|10,000|10000/0" << "|2,000";
        QTest::newRow("the first becomes the second") << QStringList{QStringLiteral("1:mnuCase1"), QStringLiteral("1:mnuCase2")} << "" << "2--"
                                                      << QStringLiteral("24,000/6,000 10,500/4,500 21,000/10,000")
                                                      << "Attending Doctor:|1|24,000|6,000|0/6000" << "|";
        QTest::newRow("the second becomes the first") << QStringList{QStringLiteral("1:mnuCase2"), QStringLiteral("1:mnuCase1")} << "" << "1--"
                                                      << untaggedFees << "Case Rate1 Doctor:|0|21,000|9,000|9000/0" << "|";
        QTest::newRow("a second not allowed keeps the earlier second")
            << QStringList{QStringLiteral("3:mnuCase2"), QStringLiteral("2:mnuCase2")}
            << "Case rate PNEUMONIA is not allowed for PHIC Second Case Rate." << "--2" << untaggedFees
            << "Attending Doctor:|1|21,000|10,000|0/10000" << "5,000|";
        QTest::newRow("untag") << QStringList{QStringLiteral("1:mnuCase2"), QStringLiteral("1:mnuUntag")} << "" << "---" << untaggedFees
                               << "Attending Doctor:|0|||0/0" << "5,000|";
        QTest::newRow("nothing chosen") << QStringList{QStringLiteral("1:")} << "" << "---" << untaggedFees << "Attending Doctor:|1|||0/0"
                                        << "5,000|2,000";
    }
    void tagsRowsFromThePopup()
    {
        QFETCH(QStringList, actions);
        QFETCH(QString, refusal);
        QFETCH(QString, tags);
        QFETCH(QString, fees);
        QFETCH(QString, captions);
        QFETCH(QString, amounts);
        QVERIFY(saved(QStringLiteral("K35.8"), {}, {}, 1));
        QVERIFY(saved(QStringLiteral("J18.9"), {}, {}, 2));
        QVERIFY(posted(QStringLiteral("OR1"), QStringLiteral("47562")));
        MessageScript script;
        withOrder(script, [&](frmHBPSCaseRate &f) {
            FlexGrid &g = *icd(f);
            FlexGrid &first = *::grid(f, "flxCaseRate1Dr");
            FlexGrid &second = *::grid(f, "flxCaseRate2Dr");
            first.setTextMatrix(1, 2, QStringLiteral("5,000"));
            second.setTextMatrix(1, 2, QStringLiteral("2,000"));
            if (!refusal.isEmpty())
                expectCustom(script, refusal);
            for (const QString &action : actions)
                popup(g, action.section(u':', 0, 0).toInt(), action.section(u':', 1));
            QString shownTags, shownFees;
            for (int row = 1; row <= 3; ++row) {
                shownTags += tagOf(g, row).isEmpty() ? QStringLiteral("-") : tagOf(g, row);
                shownFees += (row > 1 ? QStringLiteral(" ") : QString()) + g.TextMatrix(row, 6) + u'/' + g.TextMatrix(row, 7);
            }
            QCOMPARE(shownTags, tags);
            QCOMPARE(shownFees, fees);
            QCOMPARE(label(f, "lblCase1") + u'|' + (second.isEnabled() ? u'1' : u'0') + u'|' + label(f, "lblHF") + u'|' + label(f, "lblPF")
                         + u'|' + QString::number(f.FirstCaseRatePF()) + u'/' + QString::number(f.SecondCaseRatePF()),
                     captions);
            QCOMPARE(first.TextMatrix(1, 2) + u'|' + second.TextMatrix(1, 2), amounts);
        });
        QVERIFY(script.done());
    }

    void thePopupOffersByRow()
    {
        QVERIFY(saved(QStringLiteral("K35.8"), {}, QStringLiteral("1"), 1));
        QVERIFY(saved(QStringLiteral("R10.4"), {}, {}, 2));
        QVERIFY(posted(QStringLiteral("OR1"), QStringLiteral("47562")));
        MessageScript script;
        withOrder(script, [&](frmHBPSCaseRate &f) {
            FlexGrid &g = *icd(f);
            popup(g, 1, {});
            QCOMPARE(m_popupItems, (QStringList{QStringLiteral("mnuCase1"), QStringLiteral("mnuCase2"), QStringLiteral("mnuUntag"),
                                                QStringLiteral("mnuEdit")}));
            popup(g, 2, {});
            QCOMPARE(m_popupItems, QStringList{QStringLiteral("mnuEdit")});
            popup(g, 3, {});
            QCOMPARE(m_popupItems, (QStringList{QStringLiteral("mnuCase1"), QStringLiteral("mnuCase2"), QStringLiteral("mnuEditRVS")}));
            popup(g, 4, {});
            QCOMPARE(m_popupItems, QStringList{QStringLiteral("none")});
        });
        QVERIFY(script.done());
    }

    void savedAndOpenedAgain()
    {
        QVERIFY(posted(QStringLiteral("OR1"), QStringLiteral("47562")));
        QStringList before;
        {
            MessageScript script;
            withOrder(script, [&](frmHBPSCaseRate &f) {
                FlexGrid &g = *icd(f);
                // The posted procedure stands in row 1.
                typeInto(g, 2, QStringLiteral("K35.8"));
                QTest::keyClick(g.editor(), Qt::Key_Return);
                typeInto(g, 3, QStringLiteral("J18.9"));
                script.expectDialog<case_rate::frmSpecificDiagnosis>([](case_rate::frmSpecificDiagnosis &d) {
                    d.findChild<QLineEdit *>(QStringLiteral("txtFinal"))->setText(QStringLiteral("PNEUMONIA, RIGHT LOWER LOBE"));
                    d.findChild<QPushButton *>(QStringLiteral("cmdOk"))->click();
                });
                QTest::keyClick(g.editor(), Qt::Key_Return);
                popup(g, 2, QStringLiteral("mnuCase1"));
                popup(g, 1, QStringLiteral("mnuCase2"));
                script.expectDialog<case_rate::frmSpecificProcedure>([](case_rate::frmSpecificProcedure &d) {
                    d.findChild<QLineEdit *>(QStringLiteral("txtProcedure"))->setText(QStringLiteral("LAP CHOLE"));
                    d.findChild<QPushButton *>(QStringLiteral("cmdOk"))->click();
                });
                popup(g, 1, QStringLiteral("mnuEditRVS"));
                before = rows(g);
                validation::expectValidation(script, User, Code, {});
                expectCustom(script, QString(Saved).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
                f.findChild<QPushButton *>(QStringLiteral("Command1_0"))->click();
            });
            QVERIFY(script.done());
        }
        const QString procedure = QStringLiteral("|47562|LAP CHOLE|20|CHOLECYSTECTOMY|21,000|10,000|2");
        const QString appendicitis = QStringLiteral("K35.8||ACUTE APPENDICITIS||APPENDICITIS|21,000|9,000|1");
        const QString pneumonia = QStringLiteral("J18.9||PNEUMONIA, RIGHT LOWER LOBE||PNEUMONIA|10,500|4,500|");
        QCOMPARE(before, (QStringList{QStringLiteral("1:") + procedure, QStringLiteral("2:") + appendicitis, QStringLiteral("3:") + pneumonia}));
        // Opened again: the diagnoses in their order, then the procedures.
        MessageScript script;
        withOrder(script, [&](frmHBPSCaseRate &f) {
            QCOMPARE(rows(*icd(f)), (QStringList{QStringLiteral("1:") + appendicitis, QStringLiteral("2:") + pneumonia,
                                                 QStringLiteral("3:") + procedure}));
            QCOMPARE(label(*&f, "lblCase1"), QStringLiteral("Case Rate 1 Doctor:"));
        });
        QVERIFY(script.done());
    }
};

SURGIVANT_TEST_MAIN(tst_FinalDiagnosisGrid)
#include "tst_FinalDiagnosisGrid.moc"
