/*
 * Drives the ICD-10 search against three catalogue entries, with a script playing the user in the
 * pick list. A typed code that exists is taken without a window; other text opens the list already
 * filtered by it, and OK or cancel decides whether the stored result changes. The result record
 * clsICD() is both output and input, since it also carries the switch that limits the list to case
 * rates. Scripted dialogs must be queued before the call to ValidateICDCode that opens them.
 */
#include "ComponentFactory.h"
#include "ICDCodeSearch.h"
#include "MessageScript.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "frmPickList.h"

#include <QPushButton>

using namespace components;

class tst_ICDCodeSearch : public QObject
{
    Q_OBJECT

    TestDatabase m_db;
    // Works on the connection owned by m_db, so cleanup destroys it before closing the database.
    std::unique_ptr<ICDCodeSearch> m_icd;

    bool addCode(const QString &code, const QString &description)
    {
        return m_db.insert(QStringLiteral("BUILD_FILE..tbicddiagmain"),
                           {{QStringLiteral("code"), code}, {QStringLiteral("Description"), description}});
    }

private Q_SLOTS:
    void init()
    {
        core::resetProcessState();
        QVERIFY(m_db.open());
        // Two codes share the start K35 and the word appendicitis, while the third shares neither;
        // the row counts expected below rest on this.
        QVERIFY(addCode(QStringLiteral("K35.8"), QStringLiteral("Acute appendicitis, other")));
        QVERIFY(addCode(QStringLiteral("K35.2"), QStringLiteral("Acute appendicitis with peritonitis")));
        QVERIFY(addCode(QStringLiteral("K80.2"), QStringLiteral("Calculus of gallbladder")));
        m_icd = CreateComponentAs<ICDCodeSearch>(QStringLiteral("Mornavel.ICDCodeSearch"));
        QVERIFY(m_icd);
        m_icd->setActiveConnection(&m_db.conn());
        QCOMPARE(m_icd->ActiveConnection(), &m_db.conn());
    }
    void cleanup()
    {
        m_icd.reset();
        m_db.close();
    }

    void codeInTheCatalogueIsTakenAtOnce()
    {
        MessageScript script;
        // Blanks around the text and its case do not matter: " k80.2 " is stored as K80.2. The
        // script expects no dialog.
        QVERIFY(m_icd->ValidateICDCode(QStringLiteral(" k80.2 "), QStringLiteral("Diagnosis")));
        QVERIFY(script.done());
        QCOMPARE(m_icd->clsICD().ICDCode, QStringLiteral("K80.2"));
        QCOMPARE(m_icd->clsICD().Description, QStringLiteral("Calculus of gallbladder"));
    }

    void otherTextOpensTheListFilteredByIt_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("rows");
        // K35 fits K35.8 and K35.2 by code, APPENDIC fits the same two by description whatever the
        // case, and empty text leaves all three.
        QTest::newRow("start of a code") << "K35" << 2;
        QTest::newRow("word of the description") << "APPENDIC" << 2;
        QTest::newRow("nothing typed") << "" << 3;
    }
    void otherTextOpensTheListFilteredByIt()
    {
        QFETCH(QString, typed);
        QFETCH(int, rows);
        MessageScript script;
        script.expectDialog<frmPickList>([=](frmPickList &list) {
            QCOMPARE(list.windowTitle(), QStringLiteral("ICD-10 Diagnosis"));
            QCOMPARE(list.searchText(), typed);
            QCOMPARE(list.rowCount(), rows);
            QVERIFY(list.selectCode(QStringLiteral("K35.2")));
            QTest::mouseClick(list.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        });
        QVERIFY(m_icd->ValidateICDCode(typed));
        QVERIFY(script.done());
        QCOMPARE(m_icd->clsICD().ICDCode, QStringLiteral("K35.2"));
    }

    // For the insurer's final diagnoses the list offers only the codes under a case rate; the switch
    // stays through the searches.
    void theInsurersListOffersCaseRatesOnly()
    {
        // Only K35.8 gets a case rate. The search text K fits all three codes, so the drop to one
        // row can come only from the switch.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO MEDICARE..tbMed_MedicalCaseRates (ICDCode, PackageId, Description) "
                                         "VALUES ('K35.8', 'CR001', 'Acute appendicitis')")));
        m_icd->clsICD().isphilhealth = true;
        MessageScript script;
        QStringList offered;
        // Captured by reference because the lambda runs inside ValidateICDCode and fills offered
        // for the comparison afterwards.
        script.expectDialog<frmPickList>([&](frmPickList &list) {
            for (const QString &code : {QStringLiteral("K35.2"), QStringLiteral("K35.8"), QStringLiteral("K80.2")})
                if (list.selectCode(code))
                    offered << code;
            // Selected again so that the row taken by OK does not depend on how the probing loop
            // ended.
            QVERIFY(list.selectCode(QStringLiteral("K35.8")));
            QTest::mouseClick(list.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        });
        QVERIFY(m_icd->ValidateICDCode(QStringLiteral("K")));
        QVERIFY(script.done());
        QCOMPARE(offered, QStringList{QStringLiteral("K35.8")});
        QVERIFY(m_icd->clsICD().isphilhealth);
    }

    void cancellingTheListKeepsTheCodeBefore()
    {
        QVERIFY(m_icd->ValidateICDCode(QStringLiteral("K80.2")));
        MessageScript script;
        script.expectDialog<frmPickList>([](frmPickList &list) { list.reject(); });
        // Z99 is not in the catalogue, so the list opens. Rejecting it gives false and leaves
        // K80.2 from the first call in place.
        QVERIFY(!m_icd->ValidateICDCode(QStringLiteral("Z99")));
        QVERIFY(script.done());
        QCOMPARE(m_icd->clsICD().ICDCode, QStringLiteral("K80.2"));
    }
};

SURGIVANT_TEST_MAIN(tst_ICDCodeSearch)
#include "tst_ICDCodeSearch.moc"
