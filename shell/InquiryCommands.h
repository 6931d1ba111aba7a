#pragma once

#include "ReportEngine.h"
#include "ScreenRegistry.h"

#include <QList>
#include <QString>

class QWidget;

namespace components {
class ComponentFactory;
}
namespace core {
struct PatientContext;
}
namespace db {
class Connection;
}

// The commands of the "&Inquiry" menu, which is also the patient list's right-click menu. Every one of
// them acts on the current patient, whoever set it last.
namespace shell {

// A document screen opened for the current patient: the refusal without a patient, the screen, and
// the members it is given, in the order it takes them.
struct DocumentCommand
{
    enum class PatientCheck {
        None,  // opens with empty values
        Empty, // refuses an empty admission number
        Blank, // refuses one of blanks as well
    };
    QString menu;
    PatientCheck check = PatientCheck::None;
    QString form;
    core::ScreenMembers (*members)(const core::PatientContext &patient) = nullptr;
};
const QList<DocumentCommand> &documentCommands();

// A report of one patient (or of none): the template, what its one value is, the viewer's caption and
// whether the viewer shows the group tree.
struct InquiryReport
{
    enum class Value {
        Admission,        // the current patient's admission number; refused without one
        TrimmedAdmission, // the same, trimmed
        EmptyText,        // needs no patient
    };
    QString menu;
    QString templateFile; // the file name in Reports/
    Value value = Value::Admission;
    QString caption;
    reports::GroupTree groupTree = reports::GroupTree::Hidden;
};
const QList<InquiryReport> &inquiryReports();

// What the commands take from the main window.
struct InquiryContext
{
    const components::ComponentFactory *factory = nullptr;
    QString programFolder;
    // The caption of "Tag as CVOR/RR Patient", which the last right-click in the patient list set.
    QString cvorCaption;
};

// Runs the Inquiry command of that menu item; false when the item is none of them. Errors reach the
// caller, which shows the common error box.
bool runInquiryCommand(QWidget *parent, const QString &menu, const InquiryContext &context);

void runDocumentCommand(QWidget *parent, const DocumentCommand &command);
void runInquiryReport(QWidget *parent, const InquiryReport &report);
void NewORSchedule(QWidget *parent);
void PhilHealthCF4Entry(QWidget *parent, const QString &programFolder);
void TagAsCVORPatient(QWidget *parent, const QString &caption);
// Sets or clears the admission's CVOR/RR flag and writes its log row, both or neither; gives the rows
// changed, 0 (and no log row) when no such admission exists.
int tagCVORPatient(db::Connection &c, const QString &idNum, bool tag, const QString &userCode, const QString &station);
void ViewStatementOfAccount(QWidget *parent, const components::ComponentFactory &factory);

} // namespace shell
