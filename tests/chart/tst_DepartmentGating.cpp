/*
 * Checks which chart controls decideDepartmentGate() opens for a set of facts: in-patient or
 * out-patient, clearance flags, rate type and two settings. A table row gives the facts in short
 * form; the test turns them into an admission and a GatingFacts, and picture() writes the
 * resulting gate as seven letters to compare with the row's last column. No database or widget
 * takes part.
 */
#include "DepartmentGating.h"
#include "PatientRecords.h"
#include "TestMain.h"

using chart::DepartmentGate;
using chart::GatingFacts;

Q_DECLARE_METATYPE(GatingFacts)

// The gate as a word per control, so that a table row reads like the chart: L laboratory, X x-ray,
// U ultrasound, O other exams, P pharmacy, C central supply, A clinical assessment; a capital is
// enabled, a small letter disabled.
static QString picture(const DepartmentGate &g)
{
    // The order of the letters is fixed, since the table compares whole strings: "lXUOpCA" has
    // laboratory and pharmacy closed and the rest open.
    const auto mark = [](bool on, char c) { return QChar::fromLatin1(on ? char(std::toupper(c)) : c); };
    return QString() + mark(g.orders.laboratory, 'l') + mark(g.orders.xray, 'x') + mark(g.orders.ultrasound, 'u')
           + mark(g.orders.others, 'o') + mark(g.pharmacy, 'p') + mark(g.centralSupply, 'c')
           + mark(g.clinicalAssessment, 'a');
}

class tst_DepartmentGating : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gateFollowsClearanceAndRateType_data()
    {
        QTest::addColumn<QString>("uncleared");
        QTest::addColumn<bool>("outpatient");
        QTest::addColumn<QString>("rateType");
        QTest::addColumn<bool>("allowPersonal");
        QTest::addColumn<bool>("withoutValidation");
        QTest::addColumn<QString>("gate");
        // An AdmissionData as constructed counts as cleared, so a row names just the flags that
        // differ. With everything cleared the departments are open and the clinical assessment is
        // closed.
        QTest::newRow("in-patient cleared everywhere") << "" << false << "" << false << false << "LXUOPCa";
        // CT, like the four flags of the loop below, closes no department; being off, it opens the
        // assessment.
        QTest::newRow("in-patient not cleared by CT") << "CT" << false << "" << false << false << "LXUOPCA";
        for (const char *flag : {"PT", "HS", "RTS", "NU"})
            QTest::addRow("in-patient not cleared by %s", flag) << flag << false << "" << false << false << "LXUOPCA";
        QTest::newRow("in-patient not cleared by lab and pharmacy") << "Lab,PH" << false << "" << false << false << "lXUOpCA";
        QTest::newRow("in-patient not cleared by x-ray, ultrasound, supply")
            << "Xray,Ultra,CS" << false << "" << false << false << "LxuOPcA";
        // A Null flag ("?") enables its control as an on flag does.
        QTest::newRow("in-patient with Null flags") << "Lab?,Xray?,Ultra?,PH?,CS?,CT?,PT?,HS?,RTS?,NU?" << false << ""
                                                    << false << false << "LXUOPCa";
        // For an in-patient the personal rate type "A" closes the other exams and nothing else.
        // For an out-patient, in the next row, it closes all departments and opens the assessment,
        // unless the setting allows personal accounts.
        QTest::newRow("in-patient with a personal rate type") << "" << false << "A" << false << false << "LXUoPCa";
        QTest::newRow("personal out-patient") << "" << true << "A" << false << false << "lxuopcA";
        QTest::newRow("personal out-patient, allowed") << "" << true << "A" << true << false << "LXUOPCa";
        QTest::newRow("company out-patient") << "" << true << "H" << false << false << "LXUOPCa";
        QTest::newRow("out-patient without classification") << "" << true << "" << false << false << "LXUOPCa";
        // With the gate off everything is open, the assessment too, whatever the rate type or a
        // missing clearance would have closed.
        QTest::newRow("gate off, personal out-patient") << "" << true << "A" << false << true << "LXUOPCA";
        QTest::newRow("gate off, in-patient not cleared by lab") << "Lab" << false << "A" << false << true << "LXUOPCA";
    }
    void gateFollowsClearanceAndRateType()
    {
        QFETCH(QString, uncleared);
        components::AdmissionData admission;
        // The names used in the table, each with the field it sets in the local admission. A new
        // name in a row needs an entry here: value() gives a null pointer for an unknown one, and
        // it is dereferenced below.
        const QHash<QString, components::ChargeFlag *> flags = {
            {QStringLiteral("Lab"), &admission.OkeyLab}, {QStringLiteral("Xray"), &admission.OkeyXray},
            {QStringLiteral("Ultra"), &admission.OkeyUltra}, {QStringLiteral("PH"), &admission.OkeyPH},
            {QStringLiteral("CS"), &admission.OkeyCS}, {QStringLiteral("CT"), &admission.OkeyCT},
            {QStringLiteral("PT"), &admission.OkeyPT}, {QStringLiteral("HS"), &admission.OkeyHS},
            {QStringLiteral("RTS"), &admission.OkeyRTS}, {QStringLiteral("NU"), &admission.OkeyNU}};
        // "Lab?" loses its mark and sets OkeyLab to Null; "CT" stays whole and sets OkeyCT to Off.
        // An empty cell gives no parts and leaves the admission cleared.
        for (const QString &name : uncleared.split(u',', Qt::SkipEmptyParts))
            *flags.value(name.chopped(name.endsWith(u'?') ? 1 : 0)) =
                name.endsWith(u'?') ? components::ChargeFlag::Null : components::ChargeFlag::Off;
        GatingFacts facts;
        QFETCH(bool, outpatient);
        facts.outpatient = outpatient;
        // An out-patient has no admission here, so the decision must not read the clearance flags
        // without looking at this pointer first.
        facts.admission = outpatient ? nullptr : &admission;
        QFETCH(QString, rateType);
        facts.rateType = rateType;
        QFETCH(bool, allowPersonal);
        facts.allowPersonal = allowPersonal;
        QFETCH(bool, withoutValidation);
        facts.assessWithoutValidation = withoutValidation;
        QTEST(picture(chart::decideDepartmentGate(facts)), "gate");
    }
};

SURGIVANT_TEST_MAIN(tst_DepartmentGating)
#include "tst_DepartmentGating.moc"
