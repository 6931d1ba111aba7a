/*
 * Checks the record searches of clsSearcher against a small seeded database. A typed text must end
 * in a direct hit, a refusal box or the pick list, frmSearcher. The expected boxes are queued on a
 * MessageScript, the pick list with a lambda that works it; the search call then brings them up,
 * and the test looks at its bool result, at script.done() and at Code() and Description(). The
 * lambdas run while the search call is still going on, so the queue must be filled before the
 * search, in the order in which the boxes appear.
 */
#include "Connection.h"
#include "FlexGrid.h"
#include "MessageScript.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "clsSearcher.h"
#include "frmSearcher.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using discharge::clsSearcher;
using discharge::frmSearcher;

namespace {

const QString Notification = QStringLiteral("Notification");

// Lets the data tables choose a search by a word. A word that matches none of the first three
// falls through to the admission types, which the tables call "admission".
bool run(clsSearcher &s, const QString &search, const QString &typed)
{
    if (search == u"hospital")
        return s.SearchHospital(typed);
    if (search == u"vessel")
        return s.SearchVessel(typed);
    if (search == u"membership")
        return s.SearchMembership(typed);
    return s.SearchAdmissionType(typed);
}

// The dialog must hold a grid under this name, since the result of findChild is dereferenced at
// once.
controls::FlexGrid &grid(frmSearcher &d)
{
    return *d.findChild<controls::FlexGrid *>(QStringLiteral("grdDispWindow"));
}

// The descriptions sit in column 1, and reading starts at row 1 because row 0 is the heading. An
// empty list gives an empty string, which the tests tell apart from "-", no list at all.
QString listed(frmSearcher &d)
{
    QStringList rows;
    for (int r = 1; r < grid(d).Rows(); ++r)
        rows.append(grid(d).TextMatrix(r, 1));
    return rows.join(u',');
}

} // namespace

// Qt Test calls init() and cleanup() around each data row, so rows one case adds are not carried
// along by hand to the next; the seed is inserted anew each time.
class tst_clsSearcher : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        // Kept in the shared session rather than passed to the search; the pick list must show
        // this number in lblHospital.
        core::session().CurrentPatient.HospNum = QStringLiteral("H77");
        // The names are chosen to collide. SAINT begins two of them; "100%" begins only H4 as
        // plain text, but as a wildcard it would take in H5 too. Bound values let the apostrophe
        // of H3 through without escaping.
        for (const auto &[id, name] : {std::pair{"H1", "SAINT LUKE"}, {"H2", "SAINT JUDE"}, {"H3", "ST. ANNE'S HOSPITAL"},
                                       {"H4", "100% CARE CLINIC"}, {"H5", "100 PALMS HOSPITAL"}})
            QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbcoHospital (HospitalID, HospitalName) VALUES (?, ?)"),
                              {QLatin1String(id), QLatin1String(name)}));
        // Codes, names and insertion order all disagree, so a list sorted by code (BETA, GAMMA,
        // ALPHA) cannot be mistaken for one sorted by name or left unsorted.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoVessel (vesselcode, vesselname) VALUES "
                                         "('V3', 'MV ALPHA'), ('V1', 'MV BETA'), ('V2', 'MT GAMMA')")));
        // S has Status 0 and must stay out of both the direct hit and the list, although its
        // description contains MEMBER.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO MEDICARE..tbAdmPHICTable (PHICCode, PHICDescription, Status) VALUES "
                                         "('M', 'MEMBER', 1), ('D', 'DEPENDENT', 1), ('S', 'SPONSORED MEMBER', 0), "
                                         "('I', 'INDIGENT MEMBER', 1)")));
        // Code 12 begins with 1, so typing "1" shows that an exact code wins before any partial
        // match is tried.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbAdmissionType (AdmissionTypeID, AdmissionType) VALUES "
                                         "('1', 'REGULAR'), ('2', 'EMERGENCY'), ('12', 'DAY SURGERY')")));
    }
    void cleanup() { m_db.close(); }

    // Each search: the direct hit, the refusal, or the pick list with the rows it lists and what the
    // user does there (the row picked; 0 "CANCEL"; -1 the close box).
    void aSearchEndsInAHitARefusalOrThePickList_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("list"); // "-": no pick list
        QTest::addColumn<int>("pick");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("description");
        QTest::newRow("hospital, one by its beginning") << "hospital" << "saint l" << "-" << 0 << QString() << true << "H1" << "SAINT LUKE";
        QTest::newRow("hospital, none") << "hospital" << "MERCY" << "-" << 0 << "No record found." << false << "" << "";
        // The lower-case "saint l" above shows that case is ignored; here two names share the
        // beginning, so the list opens and row 2, in name order, is H1.
        QTest::newRow("hospital, several") << "hospital" << "SAINT" << "SAINT JUDE,SAINT LUKE" << 2 << QString() << true << "H1" << "SAINT LUKE";
        QTest::newRow("hospital, empty lists all by name") << "hospital" << ""
                                                           << "100 PALMS HOSPITAL,100% CARE CLINIC,SAINT JUDE,SAINT LUKE,ST. ANNE'S HOSPITAL" << 0
                                                           << QString() << false << "" << "";
        QTest::newRow("hospital, % taken literally") << "hospital" << "100%" << "-" << 0 << QString() << true << "H4" << "100% CARE CLINIC";
        QTest::newRow("hospital, apostrophe") << "hospital" << "ST. ANNE'" << "-" << 0 << QString() << true << "H3" << "ST. ANNE'S HOSPITAL";
        QTest::newRow("vessel, one") << "vessel" << "MT" << "-" << 0 << QString() << true << "V2" << "MT GAMMA";
        // MV matches two vessels, yet all three are listed: the match only decides that the list
        // opens, not what it holds.
        QTest::newRow("vessel, several list every vessel by code") << "vessel" << "MV" << "MV BETA,MT GAMMA,MV ALPHA" << 3 << QString() << true
                                                                  << "V3" << "MV ALPHA";
        QTest::newRow("vessel, none") << "vessel" << "XX" << "-" << 0 << "Invalid code." << false << "" << "";
        QTest::newRow("membership, active code") << "membership" << "D" << "-" << 0 << QString() << true << "D" << "DEPENDENT";
        // No active description contains an S either, so the pick list opens with no rows. The
        // empty string here means an empty list, not a missing one.
        QTest::newRow("membership, inactive code lists by description")
            << "membership" << "S" << "" << 0 << QString() << false << "" << "";
        QTest::newRow("membership, part of the description") << "membership" << "MEM" << "INDIGENT MEMBER,MEMBER" << 1 << QString() << true << "I"
                                                             << "INDIGENT MEMBER";
        QTest::newRow("membership, closed") << "membership" << "" << "DEPENDENT,INDIGENT MEMBER,MEMBER" << -1 << QString() << false << "" << "";
        QTest::newRow("admission type, exact code") << "admission" << "1" << "-" << 0 << QString() << true << "1" << "REGULAR";
        QTest::newRow("admission type, none") << "admission" << "9" << "-" << 0 << "Invalid code." << false << "" << "";
        // GE stands inside SURGERY and EMERGENCY, so the description is matched anywhere, not just
        // at its beginning.
        QTest::newRow("admission type, several") << "admission" << "GE" << "DAY SURGERY,EMERGENCY" << 2 << QString() << true << "2"
                                                 << "EMERGENCY";
    }
    void aSearchEndsInAHitARefusalOrThePickList()
    {
        QFETCH(QString, search);
        QFETCH(QString, typed);
        QFETCH(QString, list);
        QFETCH(int, pick);
        QFETCH(QString, message);
        QFETCH(bool, found);
        QFETCH(QString, code);
        QFETCH(QString, description);
        MessageScript script;
        // An empty message means that no box may appear, so nothing is queued for it.
        if (!message.isEmpty())
            script.expectMessage(message, Notification, ui::Icon::Critical);
        if (list != u"-")
            script.expectDialog<frmSearcher>([&](frmSearcher &d) {
                QCOMPARE(listed(d), list);
                QCOMPARE(d.findChild<QLabel *>(QStringLiteral("lblHospital"))->text(), QStringLiteral("H77"));
                // With no rows there is nothing to choose, so cmdSelect must be disabled; the case
                // of the inactive code S reaches this.
                QCOMPARE(d.findChild<QPushButton *>(QStringLiteral("cmdSelect"))->isEnabled(), !list.isEmpty());
                // The heading takes row 0, so picks count from 1 and go to setRow() unchanged.
                if (pick > 0) {
                    grid(d).setRow(pick);
                    d.findChild<QPushButton *>(QStringLiteral("cmdSelect"))->click();
                } else if (pick == 0) {
                    d.findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
                } else {
                    d.close();
                }
            });
        // A new searcher for each case: its code and description start empty, which is what the
        // cases that find nothing compare against.
        clsSearcher searcher;
        QCOMPARE(run(searcher, search, typed), found);
        QVERIFY(script.done());
        QCOMPARE(searcher.Code(), code);
        QCOMPARE(searcher.Description(), description);
    }

    // The search box: row 1's description after the first fill, and Enter searches what it holds;
    // the vessels stay all listed whatever is searched; Esc does nothing.
    void theSearchBoxFollowsTheListAndSearchesOnEnter()
    {
        // Three dialogs are queued for the three searches below; the first two are cancelled and
        // the third is answered with Enter.
        MessageScript script;
        script.expectDialog<frmSearcher>([](frmSearcher &d) {
            auto *box = d.findChild<QLineEdit *>(QStringLiteral("txtSearchStr"));
            QCOMPARE(box->text(), QStringLiteral("SAINT JUDE"));
            // The whole text is selected, so typing replaces it without clearing the box first.
            QCOMPARE(box->selectedText(), QStringLiteral("SAINT JUDE"));
            grid(d).setRow(2);
            QCOMPARE(box->text(), QStringLiteral("SAINT LUKE"));
            // Searching again inside the list works by the beginning of the name as well: "1"
            // leaves the two names that start with 100.
            box->setText(QStringLiteral("1"));
            QTest::keyClick(box, Qt::Key_Return);
            QCOMPARE(listed(d), QStringLiteral("100 PALMS HOSPITAL,100% CARE CLINIC"));
            // Sent to the dialog itself, where a plain QDialog would close on Esc.
            QTest::keyClick(&d, Qt::Key_Escape);
            QVERIFY(d.isVisible());
            d.findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
        });
        script.expectDialog<frmSearcher>([](frmSearcher &d) {
            auto *box = d.findChild<QLineEdit *>(QStringLiteral("txtSearchStr"));
            box->setText(QStringLiteral("ALPHA"));
            QTest::keyClick(box, Qt::Key_Return);
            QCOMPARE(listed(d), QStringLiteral("MV BETA,MT GAMMA,MV ALPHA"));
            d.findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
        });
        // The keys of the list: Down from the box takes the top row, Enter there chooses it.
        script.expectDialog<frmSearcher>([](frmSearcher &d) {
            auto *box = d.findChild<QLineEdit *>(QStringLiteral("txtSearchStr"));
            // Moves off the top row first, so that row 1 afterwards is the work of the Down key
            // and not the starting position.
            grid(d).setRow(2);
            QTest::keyClick(box, Qt::Key_Down);
            QCOMPARE(grid(d).Row(), 1);
            QTest::keyClick(&grid(d), Qt::Key_Return);
        });
        clsSearcher searcher;
        QVERIFY(!searcher.SearchHospital(QStringLiteral("SAINT")));
        QVERIFY(!searcher.SearchVessel(QStringLiteral("MV")));
        QVERIFY(searcher.SearchHospital(QStringLiteral("SAINT")));
        QCOMPARE(searcher.Description(), QStringLiteral("SAINT JUDE"));
        QVERIFY(script.done());
    }

    // A long catalogue is listed whole, its last row as well as its first.
    void thePickListListsEveryMatch_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("listedRows");
        // The vessel list is not narrowed, so the 3 seeded vessels are counted with the 600 added
        // ones. The other searches match ZONE, which no seeded row contains, and so list exactly
        // 600.
        QTest::newRow("vessels") << "vessel" << "BUILD_FILE..tbCoVessel" << "vesselcode, vesselname" << "MV" << 3 + 600;
        QTest::newRow("hospitals") << "hospital" << "BUILD_FILE..tbcoHospital" << "HospitalID, HospitalName" << "ZONE" << 600;
        QTest::newRow("memberships") << "membership" << "MEDICARE..tbAdmPHICTable" << "PHICCode, PHICDescription" << "ZONE" << 600;
        QTest::newRow("admission types") << "admission" << "PATIENT_DATA..tbAdmissionType" << "AdmissionTypeID, AdmissionType" << "ZONE"
                                         << 600;
    }
    void thePickListListsEveryMatch()
    {
        QFETCH(QString, search);
        QFETCH(QString, table);
        QFETCH(QString, columns);
        QFETCH(QString, typed);
        QFETCH(int, listedRows);
        QStringList values;
        // The number is padded to three digits because the lists sort as text: unpadded, ZONE 99
        // would come after ZONE 600. Both places of %1 get the same number, giving ('Z001', 'ZONE
        // 001') up to ('Z600', 'ZONE 600').
        for (int i = 1; i <= 600; ++i)
            values << QStringLiteral("('Z%1', 'ZONE %1')").arg(i, 3, 10, QLatin1Char('0'));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, columns) + values.join(u',')));
        MessageScript script;
        int shown = 0;
        QString last;
        script.expectDialog<frmSearcher>([&](frmSearcher &d) {
            // Less one for the heading row; the same number is then the index of the last row, 603
            // for the vessels.
            shown = grid(d).Rows() - 1;
            last = grid(d).TextMatrix(shown, 1);
            d.findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
        });
        clsSearcher searcher;
        QVERIFY(!run(searcher, search, typed));
        QVERIFY(script.done());
        QCOMPARE(shown, listedRows);
        // Holds for the vessels too, although they sort by code, since Z600 comes after the seeded
        // V codes.
        QCOMPARE(last, QStringLiteral("ZONE 600"));
    }

    // The result stays from the last search that found one: a later pick list closed finds nothing.
    void aClosedPickListKeepsTheEarlierResult()
    {
        MessageScript script;
        // Meant for the second search; "SAINT L" fits one hospital and opens no list.
        script.expectDialog<frmSearcher>([](frmSearcher &d) { d.close(); });
        clsSearcher &searcher = discharge::RecordSearcher();
        QVERIFY(searcher.SearchHospital(QStringLiteral("SAINT L")));
        QVERIFY(!searcher.SearchHospital(QStringLiteral("SAINT")));
        QVERIFY(script.done());
        // Fetched through RecordSearcher() again, not through the reference above, to show that
        // callers share one searcher and its result.
        QCOMPARE(discharge::RecordSearcher().Code(), QStringLiteral("H1"));
    }

    void aFailingReadShowsTheErrorBoxAndFindsNothing()
    {
        MessageScript script;
        script.expectErrorBox();
        // Set after the inserts of init(), so that the failure falls on the search. MT would
        // otherwise be a direct hit on V2, which is why an empty code proves something here.
        m_db.conn().failStatement(1);
        clsSearcher searcher;
        QVERIFY(!searcher.SearchVessel(QStringLiteral("MT")));
        QVERIFY(script.done());
        QCOMPARE(searcher.Code(), QString());
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included here,
// after the class.
SURGIVANT_TEST_MAIN(tst_clsSearcher)
#include "tst_clsSearcher.moc"
