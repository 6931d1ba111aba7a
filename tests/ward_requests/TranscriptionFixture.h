#pragma once

#include "PharmacyRequestFixture.h"
#include "frmTranscription.h"
#include "frmTranscriptionStatus.h"

#include <QLabel>

// The pharmacy of PharmacyRequestFixture with the billing counters at 900, the attending doctor D100
// on admission A1, the company account C1 on the patient of A2 and the nurse RN100 signed in; the transcription screen opened as the pharmacy menu
// opens it, through the registry.
struct TranscriptionFixture : PharmacyRequestFixture
{
    bool open()
    {
        if (!PharmacyRequestFixture::open())
            return false;
        core::session().CurrentUser.EmployeeCode = QStringLiteral("RN100");
        return db.exec(QStringLiteral("INSERT INTO BILLING..tbAssessmentNum (AssessmentNum, CMAdvisenum) VALUES (900, 50)"))
               && db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AttendingDoctorID1 = 'D100' WHERE IDNum = 'A1'"))
               && db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET AccountNum = 'C1' WHERE HospNum = 'H2'"));
    }

    // The hospital's switches a case turns on: "bygeneric" (with the generics' pick list) and "nodosage".
    bool apply(const QStringList &flags)
    {
        if (flags.contains(u"nodosage")
            && !db.insert(QStringLiteral("STATION..tbNurseSetup"),
                          {{QStringLiteral("Field"), QStringLiteral("ORNoDefaultDosage")}, {QStringLiteral("value"), QStringLiteral("1")}}))
            return false;
        if (!flags.contains(u"bygeneric"))
            return true;
        return db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET Bygeneric = 1")) && startComponents(true);
    }

    // The chart's header as it hands it over; `header` puts other values in some of its boxes.
    void openTranscription(MessageScript &script, std::function<void(ward_requests::frmTranscription &)> work,
                           const QString &idNum = QStringLiteral("A1"), const core::ScreenProperties &header = {})
    {
        script.expectDialog<ward_requests::frmTranscription>(std::move(work));
        core::ScreenProperties properties{{QStringLiteral("txtId"), idNum},
                                          {QStringLiteral("txtPno"), idNum == u"A2" ? QStringLiteral("H2") : QStringLiteral("H1")},
                                          {QStringLiteral("txtPatient"), QStringLiteral("CRUZ, ANA")}, {QStringLiteral("txtAge"), QStringLiteral("34")},
                                          {QStringLiteral("txtSex"), QStringLiteral("F")}, {QStringLiteral("txtRoom"), QStringLiteral("301")},
                                          {QStringLiteral("txtDoctor1"), QStringLiteral("REYES, JUAN")},
                                          {QStringLiteral("txtDoctor2"), QStringLiteral("DELA CRUZ, JOSE")},
                                          {QStringLiteral("txtDateAdmitted"), QStringLiteral("12/20/2026")},
                                          {QStringLiteral("txtStatus"), QStringLiteral("ADMITTED")},
                                          {QStringLiteral("txtADMDiagnosis"), QStringLiteral("APPENDICITIS")},
                                          {QStringLiteral("txtPxAccount"), QStringLiteral("PERSONAL")}, {QStringLiteral("InOut"), QStringLiteral("I")}};
        for (auto value = header.cbegin(); value != header.cend(); ++value)
            properties.insert(value.key(), value.value());
        core::screens().open(QStringLiteral("frmTranscription"), nullptr, properties);
    }

    template<class F>
    static controls::FlexGrid &grid(F &form, const char *name = "mshflexEntry")
    {
        return *form.template findChild<controls::FlexGrid *>(QLatin1String(name));
    }
    static QLineEdit &editor(QWidget &form) { return *form.findChild<QLineEdit *>(QStringLiteral("txtEntry")); }
    static QPushButton &button(QWidget &form, const QString &name) { return *form.findChild<QPushButton *>(name); }
    // Types into the editor over the current cell and presses Enter, as the nurse does.
    static void enter(QWidget &form, const QString &text)
    {
        QLineEdit &box = editor(form);
        box.clear();
        QTest::keyClicks(&box, text);
        QTest::keyClick(&box, Qt::Key_Return);
    }
    // Columns 1 to 8 of a line, "|"-joined.
    static QString line(ward_requests::frmTranscription &form, int row)
    {
        QStringList cells;
        for (int col = ward_requests::CodeColumn; col <= ward_requests::RequestUnitPriceColumn; ++col)
            cells << grid(form).TextMatrix(row, col);
        return cells.join(u'|');
    }
    static QStringList lines(ward_requests::frmTranscription &form)
    {
        QStringList out;
        for (int row = 1; row < grid(form).Rows(); ++row)
            out << line(form, row);
        return out;
    }
    // A catalogue line typed in full: the code, the dosage's own code, the quantity, Enter on Remarks;
    // the cursor then stands on the next line's code.
    static void typeLine(ward_requests::frmTranscription &form, const QString &code,
                         const QString &dosage = QStringLiteral("PRN"), const QString &quantity = QStringLiteral("2"),
                         const QString &remarks = QString())
    {
        enter(form, code);
        enter(form, dosage);
        enter(form, quantity);
        enter(form, remarks);
    }
};
