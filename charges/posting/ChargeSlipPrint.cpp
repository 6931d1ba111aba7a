/*
 * Gathers a charge slip's values from the screen and the session, orders them for a report
 * template and opens the report in a viewer. PrintChargeSlip runs the whole path:
 * patientSlipHeader copies the patient's texts, the session adds date, doctor and user,
 * LoadChargeSlipTemplate picks a template with its matching parameter list, and ShowReport comes
 * last because it needs a loaded report. slipDateText stands apart from that path and only
 * rewrites a listed time.
 */
#include "ChargeSlipPrint.h"

#include "ClientCodes.h"
#include "MessageBox.h"
#include "PatientLookups.h"
#include "ReportEngine.h"
#include "Session.h"
#include "frmCharge.h"
#include "posting_queries.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

namespace charges {

QVariantList chargeSlipParameters(const ChargeSlipHeader &h)
{
    // The sixteen values are matched by position, so the repeated date and user name must stay
    // where they are. Age "45 " and sex "F" are joined as "45 / F".
    return {h.SlipNumber,
            h.Patient,
            h.HospNum,
            h.Age.trimmed() + QStringLiteral(" / ") + h.Sex.trimmed(),
            h.Membership,
            h.AccountHolder,
            h.Room,
            h.IdNum,
            h.Date,
            h.Date,
            h.RequestingDoctorName,
            h.ADMType,
            h.UserName,
            QStringLiteral("(") + h.UserID.trimmed() + QStringLiteral(") ") + h.UserName,
            h.UserName,
            h.Copy};
}

QVariantList discountSlipParameters(const ChargeSlipHeader &h)
{
    // Positions ten and eleven are constants that keep the later values in their places.
    return {h.SlipNumber, h.Date,          h.Patient,       h.IdNum,    h.HospNum,
            h.Room,       h.Age,           h.Sex,           h.PatientClassLabel,
            QString(),    0,               h.Doctor1,       h.AccountHolder,
            h.UserName,   h.OldHospNum};
}

ChargeSlipHeader headerSlipFields(const ChargeEntryScreen &screen)
{
    ChargeSlipHeader h;
    h.Patient = screen.entryHeaderText("txtPatient");
    h.HospNum = screen.entryHeaderText("txtPno");
    h.Age = screen.entryHeaderText("txtAge");
    h.Sex = screen.entryHeaderText("txtSex");
    h.Room = screen.entryHeaderText("txtRoom");
    h.IdNum = screen.entryHeaderText("txtId");
    h.Doctor1 = screen.entryHeaderText("txtDoctor1");
    return h;
}

ChargeSlipHeader patientSlipHeader(const frmCharge &form)
{
    // The screen's header texts are its copy of the chart's.
    const PostChargesContext &c = form.context();
    // Slip number, date, doctor and user are still empty in the result; the caller has to set them
    // before loading a template.
    ChargeSlipHeader h = headerSlipFields(form);
    h.Membership = c.Membership;
    h.AccountHolder = c.AccountHolder;
    h.ADMType = c.ADMType;
    h.PatientClassLabel = c.PatientClassLabel;
    return h;
}

void LoadChargeSlipTemplate(QWidget *parent, const ChargeSlipHeader &h, const QString &paperQuestion)
{
    const QString folder = QCoreApplication::applicationDirPath();
    // This client returns before the paper question, so ORNoPreprinted plays no part for it.
    if (core::ClientCodes::IsClient(core::ClientCodes::ZOVA)) {
        reports::LoadReport(folder + QStringLiteral("\\Reports\\Charge_Slip_Discount.RPT"), discountSlipParameters(h));
        return;
    }
    // Blank paper is the outcome unless the user answers Yes; with ORNoPreprinted set nobody is
    // asked.
    bool preprinted = false;
    if (!core::session().NursingSettings.ORNoPreprinted)
        preprinted = ui::showMessage(parent, paperQuestion, QStringLiteral("Notification"), ui::Icon::Information,
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                     == QMessageBox::Yes;
    reports::LoadReport(folder
                            + (preprinted ? QStringLiteral("\\Reports\\Charge_Slip_New.RPT")
                                          : QStringLiteral("\\Reports\\Charge_Slip_BlankForm.RPT")),
                        chargeSlipParameters(h));
}

void PrintChargeSlip(frmCharge &form)
{
    core::Session &s = core::session();
    const QString slip = form.CurrentSlipNumber;
    // This stands before the printing test, so the package slip's lines are handled even when slip
    // printing is off.
    if (s.SystemSettings.OnlyShowPackageCSlip())
        reprintChargeSlip(core::connection(), slip.trimmed());
    if (!s.SystemSettings.EnableChargeSlipPrinting() && !s.HospitalInfo.IsPrintChargeSlip)
        return;
    ChargeSlipHeader h = patientSlipHeader(form);
    h.SlipNumber = slip;
    // The C locale keeps the text the same on every machine: 14:05:09 prints as "02:05:09 PM".
    h.Date = QLocale::c().toString(s.ServerDate, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    h.RequestingDoctorName = s.RequestingDoctorName;
    h.UserID = s.ValidatedUserID;
    h.UserName = s.ValidatedUserName;
    // Only the discount slip has a place for the old number, so the lookup is made for that client
    // alone.
    if (core::ClientCodes::IsClient(core::ClientCodes::ZOVA))
        h.OldHospNum = core::FindOldHospNum(h.HospNum);
    LoadChargeSlipTemplate(&form, h, QStringLiteral("Print Charge Slip! [YES] Preprinted Form [NO] Blank Paper"));
    reports::ShowReport(reports::GroupTree::Hidden, QStringLiteral("Print ChargeSlip"), reports::Output::Viewer);
}

QString slipDateText(const QString &listed)
{
    static const QString SlipDateFormat = QStringLiteral("MM/dd/yyyy hh:mm:ss AP");
    const QString text = listed.trimmed();
    // The slip's own format is tried first, then ISO with the space turned into "T", so a time
    // listed as 14:30:00 after an ISO date comes out as "02:30:00 PM". A text that fits neither is
    // returned trimmed.
    QDateTime when = QLocale::c().toDateTime(text, SlipDateFormat);
    if (!when.isValid())
        when = QDateTime::fromString(QString(text).replace(u' ', u'T'), Qt::ISODate);
    return when.isValid() ? QLocale::c().toString(when, SlipDateFormat) : text;
}

} // namespace charges
