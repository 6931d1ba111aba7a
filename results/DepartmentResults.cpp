/*
 * Describes seven department lists as data and loads any of them through one routine. The table is
 * built on the first lookup and stays constant; a load takes an entry, empties the detail panel,
 * lays out the grid, calls the stored procedure and fills the rows. Differences between
 * departments sit in the entry's flags, so the loader does not branch on the tab number. Controls
 * are found by object name under the page, so the names here must match those given when the tabs
 * are built.
 */
#include "DepartmentResults.h"

#include "Connection.h"
#include "FlexGrid.h"
#include "ResultSet.h"
#include "RtfText.h"
#include "Session.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace results {

namespace {

// Both ends are included: names("txtPT", 0, 2) gives txtPT0, txtPT1 and txtPT2.
QStringList names(const char *array, int first, int last)
{
    QStringList out;
    for (int i = first; i <= last; ++i)
        out.append(QString::fromLatin1(array) + QString::number(i));
    return out;
}

// Eight fields for columns 1 to 8. Without a middle name an empty string holds place 7; dropping
// it would move the interpretation out of column 8.
QStringList radiologyFields(const QString &number, bool middleName)
{
    return {number,
            QStringLiteral("EXAM. NAME"),
            QStringLiteral("TRANS. DATE"),
            QStringLiteral("RESULT DATE"),
            QStringLiteral("DR. LASTNAME"),
            QStringLiteral("DR. FIRSTNAME"),
            middleName ? QStringLiteral("Dr. MiddleName") : QString(),
            QStringLiteral("Interpretation")};
}

std::array<DepartmentList, 7> makeLists()
{
    std::array<DepartmentList, 7> l;
    l[0] = {4,
            "mshflexHeart",
            "STATION..Nurse_GetHrt",
            {QStringLiteral(" |<Trans. No |<Exam. Name               |<Trans. Date        |<Result Date       |<FORM "
                            "|<ATTN. DOCTOR             |<CARDIOLOGIST             |"),
             // The reader's code is for the double-click, not to be seen.
             {1000, 3000, 2000, 2000, 1000, 4000, 4000, 0}},
            {QStringLiteral("Request No."), QStringLiteral("EXAMINATION NAME"), QStringLiteral("TRANS. DATE"),
             QStringLiteral("RESULT DATE"), QStringLiteral("Form"), QStringLiteral("ATTN. DOCTOR"),
             QStringLiteral("CARDIOLOGIST"), QStringLiteral("ReaderID")},
            names("lblHEart", 6, 11)};
    // Result, initial evaluation and endorsement must stay in columns 5 to 7, where
    // mshflexPT_Click reads them.
    l[1] = {5,
            "mshflexPT",
            "STATION..Nurse_GetPT",
            {QStringLiteral(" |<REF. NO |<REQ. NO |<EXAM. NAME |<RESULT DATE |<RESULT |<INITIALEVALUATION |<ENDORSEMENT "),
             {1000, 1000, 2500, 1200, 2000, 2000, 2000}},
            {QStringLiteral("REF. NO"), QStringLiteral("REQ. NO"), QStringLiteral("EXAM. NAME"),
             QStringLiteral("RESULT DATE"), QStringLiteral("result"), QStringLiteral("INITIALEVALUATION"),
             QStringLiteral("Endorsement")},
            names("txtPT", 0, 2)};
    l[2] = {6, "mshflexNuclear", "STATION..Nurse_GetNuclear", radiologyListLayout(),
            radiologyFields(QStringLiteral("TRANS. NO."), true),
            names("lblNuclearInfo", 5, 9) << QStringLiteral("txtNucInterp")};
    // A copy, so the added width stays out of the other lists with the radiology layout. FormType,
    // the ninth field, goes to column 9.
    ListLayout pulmonary = radiologyListLayout();
    pulmonary.widthAddends.append(0);
    l[3] = {7, "mshflexPulmo", "STATION..Nurse_GetPulmo", pulmonary,
            radiologyFields(QStringLiteral("TRANS. NO."), true) << QStringLiteral("FormType"),
            names("lblPulmoInfo", 5, 9) << QStringLiteral("txtPulmoInterpretation")};
    l[3].lastFieldBySetting = true;
    l[4] = {8,
            "mshflexNeuro",
            "STATION..Nurse_GetNeuro",
            {QStringLiteral(" |<Exam. No  |<Exam. Name               |<Trans. Date        |<Charge Slip|<Request No.|<Section|<File Number"),
             {1000, 3000, 2000, 1000, 1000, 1000, 1000}},
            {QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Request Date/Time"),
             QStringLiteral("Charge Slip"), QStringLiteral("Request No."), QStringLiteral("Section"),
             QStringLiteral("File Number")},
            {}};
    l[4].viewOffWhenEmpty = "cmdNeuro1";
    l[5] = {9, "mshWCResults", "STATION..Nurse_GetWC", radiologyListLayout(),
            radiologyFields(QStringLiteral("TRANS. NO"), false),
            names("lblXrayInfo", 36, 41) << QStringLiteral("txtWCInterpretation"), true};
    l[6] = {10, "MSHFlexMRI", "STATION..Nurse_GetMRI", radiologyListLayout(),
            radiologyFields(QStringLiteral("TRANS. NO"), false),
            names("lblMRIInfo", 6, 11) << QStringLiteral("txtMRIInterp"), true};
    for (DepartmentList *imaging : {&l[5], &l[6]})
        imaging->interpretationAsText = imaging->enableByNumber = true;
    return l;
}

// Clears by the widget's actual class; a name that finds no widget is passed over.
void emptyPanel(QWidget &page, const QStringList &panel)
{
    for (const QString &name : panel) {
        QWidget *w = page.findChild<QWidget *>(name);
        if (auto *label = qobject_cast<QLabel *>(w))
            label->clear();
        else if (auto *text = qobject_cast<QTextEdit *>(w))
            text->clear();
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
            plain->clear();
    }
}

} // namespace

// Tab 4 gives index 0 and tab 10 index 6, so the entries must stand in tab order. The table is
// static, so the pointer stays valid after the call.
const DepartmentList *departmentList(int tab)
{
    static const std::array<DepartmentList, 7> lists = makeLists();
    return tab >= 4 && tab <= 10 ? &lists[std::size_t(tab - 4)] : nullptr;
}

void loadDepartmentList(QWidget &page, const DepartmentList &list, db::Connection &connection, const QString &idNum)
{
    // Panel and grid are reset before the call, so a procedure that throws does not leave the
    // previous admission's results on the page.
    emptyPanel(page, list.panel);
    auto *grid = page.findChild<controls::FlexGrid *>(QString::fromLatin1(list.grid));
    layOutList(*grid, list.layout);
    // Copied because the shared entry is constant while the setting is asked at each load. With it
    // off, column 9 stays blank and cmdPulmo1_Click finds no "A" there.
    QStringList fields = list.fields;
    if (list.lastFieldBySetting && !core::session().SystemSettings.EnablePulmoResultPrint())
        fields.last().clear();
    db::ResultSet rows =
        connection.call(QString::fromLatin1(list.procedure), {list.trimAdmission ? idNum.trimmed() : idNum});
    // Line breaks become spaces to keep a result on one line. The lambda captures nothing, which
    // lets the + below turn it into a plain function pointer.
    const auto asText = [](int column, const QString &text) {
        return column == 8 ? controls::rtfPlainText(text).replace(u'\n', u' ') : text;
    };
    const int count = fillList(*grid, rows, fields, list.interpretationAsText ? +asText : nullptr);
    // Row() is raised to at least 1 so that the heading is not read as a result. Rows() counts the
    // heading, so above 2 means two or more result rows.
    if (list.enableByNumber)
        grid->setEnabled(!grid->TextMatrix(qMax(grid->Row(), 1), 1).isEmpty() || grid->Rows() > 2);
    else
        grid->setEnabled(count > 0);
    if (count == 0 && list.viewOffWhenEmpty)
        if (auto *view = page.findChild<QPushButton *>(QString::fromLatin1(list.viewOffWhenEmpty)))
            view->setEnabled(false);
}

} // namespace results
