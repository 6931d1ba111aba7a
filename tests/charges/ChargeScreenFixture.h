/*
 * Sets up an in-process Post Charges screen on a session database and drives it through the grid's
 * cell editor as a user would. open() seeds the tables and shows a main window, and openScreen()
 * then places the screen in it and installs the shared code search on the same connection. The
 * accessors look the screen up in that window on every call, so they need a successful
 * openScreen() first. Rates come from service(), keystrokes from typeLine(), and cell() reads back
 * what the grid shows. close() takes everything down in the reverse direction.
 */
#pragma once

#include "ChargeEntryGrid.h"
#include "ChargesScreens.h"
#include "ComponentFactory.h"
#include "FlexGrid.h"
#include "ProcessState.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "SettingRows.h"
#include "SharedComponents.h"
#include "frmCharge.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QTest>
#include <memory>

// A Post Charges screen over a small hospital: the charging departments, a code search that takes the
// typed code as it stands, and the patients the pricing rules tell apart. Admissions: "A1" in room "R1"
// (class "B", international), "A2" of an HMO company in "R1", "A3" a special patient in "R1", "A4" in
// room "R9" whose class is no price letter; visits: "V1B" an emergency visit on the HMO's account,
// "V2B" on another company's account.
class ChargeScreenFixture
{
public:
    SessionDatabase db;
    // Null until open() has stored every row. Declared after db, so it is also destroyed before db
    // when the fixture goes out of scope without close().
    std::unique_ptr<QMainWindow> main;

    // Returns false at the first step that fails and leaves main null, so nothing that reaches
    // through main may be used after a false result.
    bool open()
    {
        if (!db.open())
            return false;
        charges::registerChargesScreens();
        int order = 0;
        // The position in this list becomes the sort order: "OR" is stored with 1, "LB" with 2 and
        // so on to "IH" with 7. Only "PK" is flagged as a package department.
        for (const char *code : {"OR", "LB", "MR", "PK", "MD", "SU", "IH"}) {
            if (!db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, Ispackage) VALUES (?, ?, ?)"),
                         {QString::fromLatin1(code), QStringLiteral("Dept ") + QString::fromLatin1(code),
                          QString::fromLatin1(code) == u"PK" ? 1 : 0})
                || !db.exec(QStringLiteral("INSERT INTO STATION..tbNurseChargingCodes (StationID, Purpose, RevenueID, SortOrder) "
                                           "VALUES ('OR', 'C', ?, ?)"),
                            {QString::fromLatin1(code), ++order}))
                return false;
        }
        // The && chain stops at the first insert that fails. Account numbers decide who pays: A1,
        // A3 and A4 carry the patient's own number, while A2 and V1B carry C1, the company with
        // IsHMO 1, and V2B carries C2, which has IsHMO 0. H1 is the one patient given the
        // nationality flagged international.
        const bool rows =
            db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbHospitalInfo (Company, clientname, IsShowAmount) VALUES ('H', 'H', 1)"))
            && db.exec(QStringLiteral("INSERT INTO STATION..tbNursing_Settings (ORNoPreprinted) VALUES (0)"))
            && db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, RoomClassID) VALUES ('R1', 'B')"))
            && db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, RoomClassID) VALUES ('R9', 'SUITE')"))
            && db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoCompany (AccountNum, Company, IsHMO) VALUES ('C1', 'Care HMO', 1)"))
            && db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoCompany (AccountNum, Company, IsHMO) VALUES ('C2', 'Steel Works', 0)"))
            && db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoNationality (NationalityID, Nationality, IsInternational) VALUES ('AME', 'American', 1)"))
            && patient(QStringLiteral("H1"), QStringLiteral("AME")) && patient(QStringLiteral("H2")) && patient(QStringLiteral("H3"))
            && admission(QStringLiteral("A1"), QStringLiteral("H1"), QStringLiteral("R1"), QStringLiteral("H1"), 0)
            && admission(QStringLiteral("A2"), QStringLiteral("H2"), QStringLiteral("R1"), QStringLiteral("C1"), 0)
            && admission(QStringLiteral("A3"), QStringLiteral("H3"), QStringLiteral("R1"), QStringLiteral("H3"), 1)
            && admission(QStringLiteral("A4"), QStringLiteral("H3"), QStringLiteral("R9"), QStringLiteral("H3"), 0)
            && visit(QStringLiteral("V1B"), QStringLiteral("H2"), QStringLiteral("C1"), QStringLiteral("ER-1"))
            && visit(QStringLiteral("V2B"), QStringLiteral("H3"), QStringLiteral("C2"), QVariant());
        if (!rows)
            return false;
        main = std::make_unique<QMainWindow>();
        // The main window takes ownership of the MDI area, so resetting main deletes it along with
        // any screen inside.
        main->setCentralWidget(new QMdiArea);
        main->resize(1200, 800);
        main->show();
        return true;
    }

    // The order matters: the window and its screens go first, then the shared code search that was
    // handed this connection, and the database last, so neither outlives the connection it works
    // on.
    void close()
    {
        main.reset();
        // The code search sits in a process-wide holder, not in this object, so it would stay
        // there for the next test if it were not reset here.
        core::sharedComponents().CodeSearch.reset();
        db.close();
    }

    // Opens the screen for the admission; the settings as the rows hold them, the code search started.
    bool openScreen(const QString &idNum, const QString &room = QStringLiteral("R1"))
    {
        // The result of opening is not read here; success is judged at the end by whether the
        // screen can be found in the window. InOut is fixed at "I", whatever number is passed.
        core::screens().open(QStringLiteral("frmCharge"), main.get(),
                             {{QStringLiteral("txtId"), idNum},
                              {QStringLiteral("txtPno"), QStringLiteral("H") + idNum},
                              {QStringLiteral("txtRoom"), room},
                              {QStringLiteral("IdNum"), idNum},
                              {QStringLiteral("InOut"), QStringLiteral("I")}});
        // Taken by reference, so the assignment below replaces the shared instance itself and not
        // a local copy.
        auto &search = core::sharedComponents().CodeSearch;
        search = components::CreateComponentAs<components::clsCodeSearch>(QStringLiteral("Drelbix.clsCodeSearch"));
        search->setConnection(db.conn());
        search->setSearchMode(false);
        return screen() != nullptr;
    }

    // Searches the window's whole child tree and gives null when no such screen is open. entry(),
    // grid() and cell() dereference the result without a check.
    charges::frmCharge *screen() const { return main->findChild<charges::frmCharge *>(); }
    charges::ChargeEntryGrid &entry() const { return screen()->entryGrid(); }
    controls::FlexGrid &grid() const { return entry().grid(); }
    QString cell(int row, int col) const { return grid().TextMatrix(row, col); }

    // True when the line holds nothing but its number and the empty editor waits on its department.
    bool emptiedForANewDepartment(int row) const
    {
        // Starts at the department column, so the line number is left out here and checked on its
        // own below.
        for (int col = charges::DeptCodeColumn; col < charges::ChargeColumnCount; ++col)
            if (!cell(row, col).isEmpty())
                return false;
        // For row 3 the number cell must read "3" once blanks are trimmed, and the cursor must
        // stand on row 3 in the department column. The editor's text is read last, after
        // isEditorOpen() has held.
        return cell(row, charges::RowNoColumn).trimmed() == QString::number(row) && grid().Row() == row
               && grid().Col() == charges::DeptCodeColumn && grid().isEditorOpen() && grid().editor()->text().isEmpty();
    }

    // A service of the department's section with the nine rates A to I.
    bool service(const QString &code, const QString &section, std::array<QVariant, 9> rates,
                 const QString &sectionId = QStringLiteral("USE"))
    {
        // The section argument fills OtherSectionID and sectionId fills SectionID. Rates are
        // variants, so a test can pass a null one; rates[0] goes to RateA and rates[8] to RateI.
        return db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID, "
                                      "SectionID, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {code, QStringLiteral("Service ") + code, section, sectionId, rates[0], rates[1], rates[2],
                        rates[3], rates[4], rates[5], rates[6], rates[7], rates[8]});
    }

    // Types the department and the item code into the editor of the row, each with Enter.
    void typeLine(int row, const QString &department, const QString &item)
    {
        grid().setRow(row);
        grid().setCol(charges::DeptCodeColumn);
        // Called directly after the row and column are set, because type() requires an open
        // editor.
        entry().EnterCell();
        // The cursor is not moved between the two calls: the item code lands in its own cell only
        // because Enter on the department moves the editor on.
        type(department);
        type(item);
    }
    // Returns nothing because QVERIFY leaves the function with a plain return. A failure ends this
    // call only, so typeLine() still goes on to its next step.
    void type(const QString &text)
    {
        // Fetched anew for each text, and not used until the check below has passed.
        QLineEdit *editor = grid().editor();
        QVERIFY(grid().isEditorOpen());
        // Removes what the cell already held, so the typed text replaces it instead of being added
        // to it.
        editor->clear();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }

private:
    // The hospital number doubles as the first name. The default "FIL" gets no nationality row in
    // open(), which adds one for "AME" alone.
    bool patient(const QString &hospNum, const QString &nationality = QStringLiteral("FIL"))
    {
        return db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, NationalityID) "
                                      "VALUES (?, 'Patient', ?, ?)"),
                       {hospNum, hospNum, nationality});
    }
    // An admission takes two rows under the same IDNum: the stay with its room and account, and a
    // second one with the special flag and OkeyOR set to 1. The second is not tried if the first
    // fails.
    bool admission(const QString &idNum, const QString &hospNum, const QString &room, const QString &account, int special)
    {
        return db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, RoomID, AccountNum) "
                                      "VALUES (?, ?, '2026-12-01 08:00:00', ?, ?)"),
                       {idNum, hospNum, room, account})
               && db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, isSpecial, OkeyOR) VALUES (?, ?, 1)"),
                          {idNum, special});
    }
    // An invalid QVariant for erNum stores NULL, which is how V2B differs from the emergency visit
    // V1B with "ER-1". Visits are never special here and always have rate type "A".
    bool visit(const QString &idNum, const QString &hospNum, const QString &account, const QVariant &erNum)
    {
        return db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AdmDate, AccountNum, OPDStatus, "
                                      "ERNum, isSpecial, RateType) VALUES (?, ?, '2026-12-01 08:00:00', ?, ' ', ?, 0, 'A')"),
                       {idNum, hospNum, account, erNum});
    }
};
