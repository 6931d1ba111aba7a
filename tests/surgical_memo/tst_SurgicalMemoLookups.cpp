/*
 * Presses Enter in the memorandum's code fields and follows what a look-up writes, which
 * signatures it withdraws and where the focus ends up. openSigned() opens a stored memorandum with
 * chosen roles signed, while openFromIndex() with an empty reference opens the form without one.
 * The tests queue the expected questions and pickers in a MessageScript, then call pressEnter();
 * pickCode() answers the pick list used for doctors and codes, pickStaff() the staff dialog used
 * for nurses. Further tests cover the length warning, the save's checks called directly on the
 * form, and how typed keys are altered.
 */
#include "MemoFixture.h"
#include "KeyPress.h"
#include "SessionDatabase.h"
#include "SharedComponents.h"
#include "SigningRoles.h"
#include "TestMain.h"
#include "clsCodeSearch.h"
#include "clsPatientSearch.h"
#include "frmPHICRVS.h"
#include "frmPickList.h"
#include "frmStaff.h"

#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace operative_record;
using surgical_memo::frmSurgicalMemo;

namespace {

// Title of the questions asked before a signed member changes.
const QString Clarification = QStringLiteral("Clarification");

// Focus goes to the field first, because several tests check afterwards whether Enter moved it on.
// sendEvent() delivers the key at once, so the dialogs it raises have been dealt with when this
// returns, and their expectations must be queued beforehand.
void pressEnter(QWidget &form, const QString &field)
{
    QWidget *w = child<QWidget>(form, field);
    w->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(w, &press);
}

void pickCode(MessageScript &script, const QString &code)
{
    // `code` is captured by copy, since the handler runs when the dialog opens, after pickCode()
    // has returned. The search text is emptied first so that it cannot hide the wanted entry.
    script.expectDialog<components::frmPickList>([code](components::frmPickList &list) {
        list.setSearchText(QString());
        QVERIFY(list.selectCode(code));
        list.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    });
}

// The staff picker opened on a code lists that one member: the user double-clicks it.
void pickStaff(MessageScript &script)
{
    script.expectDialog<core::frmStaff>([](core::frmStaff &picker) {
        auto *list = picker.findChild<controls::FlexGrid *>(QStringLiteral("MSHFlexGrid1"));
        // The heading and the one match make two rows, so the member is in row 1.
        QCOMPARE(list->Rows(), 2);
        doubleClickRow(*list, 1);
    });
}

// `button` is the number from the role table's button field, which is also the one in the widget's
// name.
bool isSigned(QWidget &form, int button)
{
    return isSignedButton(*child<QPushButton>(form, indexed("cmdSignature", button)));
}

} // namespace

// The memorandum's team and code fields: the look-ups on Enter, the signed members that are asked for
// before they change, the technique warning and the checks of the save.
class tst_SurgicalMemoLookups : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // Has no WHERE clause, so it is meaningful just as long as the table holds the single
    // memorandum that openSigned() stored.
    QVariant storedColumn(const QString &column)
    {
        return m_db.scalar(QStringLiteral("SELECT %1 FROM STATION..tbORMasterFile").arg(column));
    }

    // A stored memorandum with only these roles signed, opened from the index with its signatures shown.
    bool openSigned(const QList<SigningRole> &signedRoles, const std::function<void(frmSurgicalMemo &)> &act)
    {
        // The fixture's columns have every role signed; the loop takes away the signatures that
        // are not asked for.
        QList<std::pair<QString, QVariant>> columns = memorandumColumns();
        // The pairs are bound by reference, so the assignment changes the list itself. With just
        // the surgeon in signedRoles, the other roles' signature columns become nulls of text type
        // and still take part in the insert.
        for (auto &[column, value] : columns)
            for (const SigningRoleColumns &role : signingRoles)
                if (column == role.signId.name() && !signedRoles.contains(role.role))
                    value = QVariant(QMetaType(QMetaType::QString));
        // Both must be in place before the form opens. A memorandum number of 0 is treated as a
        // failed insert, and the caller's QVERIFY then reports the false.
        if (!setting(m_db, QStringLiteral("ORShowSignature")) || storeMemorandum(m_db, columns) == 0)
            return false;
        return openFromIndex(QStringLiteral("REF1"), [&act](frmSurgicalMemo &form) {
            // Keyboard focus is reliable only in an active window, and the tests ask QApplication
            // for the focused widget, so the callback waits for that.
            QVERIFY(QTest::qWaitForWindowActive(&form));
            act(form);
        });
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(storeChartFixture(m_db));
        QVERIFY(setting(m_db, QStringLiteral("EnableSurgicalMemoForm")));
        QVERIFY(billAppendectomy(m_db));
        // EA001 is the entry picked for the anaesthesia type further down, where its name and not
        // its code ends up in the field.
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
                            {{QStringLiteral("OtherRevenueID"), QStringLiteral("EA001")},
                             {QStringLiteral("OtherRevenue"), QStringLiteral("General anesthesia")},
                             {QStringLiteral("OtherSectionID"), QStringLiteral("EA")}}));
        // A doctor and a nurse of no stored memorandum, to change a member to.
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoDoctor"), {{QStringLiteral("DoctorID"), QStringLiteral("D4")},
                                                                      {QStringLiteral("LastName"), QStringLiteral("Lopez")},
                                                                      {QStringLiteral("FirstName"), QStringLiteral("Ramon")}}));
        QVERIFY(m_db.insert(QStringLiteral("PASSWORD..tbpasswordmain"),
                            {{QStringLiteral("EmployeeID"), QStringLiteral("1004")}, {QStringLiteral("LastName"), QStringLiteral("Bautista")},
                             {QStringLiteral("FirstName"), QStringLiteral("Carmen")}, {QStringLiteral("MiddleName"), QStringLiteral("B")},
                             {QStringLiteral("originaldepartment"), QStringLiteral("29")}}));
        // The staff picker shows this name as its heading, which the Esc test compares.
        core::session().HospitalInfo.Company = QStringLiteral("Northfield General");
        QVERIFY(installMemoComponents(m_db));
    }
    void cleanup()
    {
        removeMemoComponents();
        m_db.close();
    }

    void aSignedMemberIsChangedOnlyAfterTheQuestion_data()
    {
        QTest::addColumn<QString>("field");
        // The enumeration travels as an int and is turned back with SigningRole(role) in the test,
        // so the column needs no metatype for it.
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("doctor");
        QTest::addColumn<QString>("label");
        // Derives the doctor column from the role: surgeon, assistant and anaesthesiologist are
        // doctors, the nurses are not. That one flag later selects the new code, the question's
        // icon, the kind of picker and where the focus is expected.
        const auto row = [](const char *field, SigningRole role, const char *question, const char *label) {
            QTest::newRow(field) << QString::fromLatin1(field) << int(role) << QString::fromLatin1(question)
                                 << (role == SigningRole::Surgeon || role == SigningRole::SurgicalAssistant
                                     || role == SigningRole::Anesthesiologist)
                                 << QString::fromLatin1(label);
        };
        row("txtSurgeon0", SigningRole::Surgeon, "Do you want to change the Surgeon?", "lblInfo0");
        row("txtSurgeon1", SigningRole::SurgicalAssistant, "Do you want to change the Surgical Assistant?", "lblInfo1");
        // The second assistant shares the assistant's signature.
        row("txtSurgeon2", SigningRole::SurgicalAssistant, "Do you want to change the Surgical Assistant?", "lblInfo2");
        row("txtAnesthesiologist", SigningRole::Anesthesiologist, "Do you want to change the Anesthesiologist?", "lblInfo7");
        row("txtCNurse0", SigningRole::CirculatingNurse, "Do you want to edit Circulating Nurse?", "lblInfo5");
        row("txtCNurse1", SigningRole::CirculatingNurse, "Do you want to edit Circulating Nurse?", "lblInfo6");
        row("txtSNurse0", SigningRole::ScrubNurse, "Do you want to edit Scrub Nurse?", "lblInfo3");
        row("txtSNurse1", SigningRole::ScrubNurse, "Do you want to edit Scrub Nurse?", "lblInfo4");
        // The procedure group's nurse: her own label, under the scrub nurse's signature.
        row("txtSNurse2", SigningRole::ScrubNurse, "Do you want to edit Scrub Nurse?", "lblInfo13");
    }
    // Asks twice on the same form. No must leave the text, the signature and the list of withdrawn
    // signatures as they were; Yes must change one field with its label and withdraw one
    // signature.
    void aSignedMemberIsChangedOnlyAfterTheQuestion()
    {
        QFETCH(QString, field);
        QFETCH(int, role);
        QFETCH(QString, question);
        QFETCH(bool, doctor);
        QFETCH(QString, label);
        const SigningRoleColumns &r = signingRole(SigningRole(role));
        QList<SigningRole> everyone;
        for (const SigningRoleColumns &each : signingRoles)
            everyone << each.role;
        QVERIFY(openSigned(everyone, [&](frmSurgicalMemo &form) {
            const QString before = textOf(form, field);
            const QString code = doctor ? QStringLiteral("D4") : QStringLiteral("1004");
            const QString name = doctor ? QStringLiteral("Lopez, Ramon") : QStringLiteral("Bautista, Carmen B");
            const ui::Icon icon = doctor ? ui::Icon::Question : ui::Icon::Information;
            MessageScript script;
            script.expectMessage(question, Clarification, icon, QMessageBox::No);
            pressEnter(form, field);
            QVERIFY(script.done());
            QCOMPARE(textOf(form, field), before);
            QVERIFY(isSigned(form, r.button));
            QVERIFY(form.withdrawnSignatures().empty());

            // Nothing but the field and its name changes.
            const auto team = [&form] {
                // A snapshot of nine code fields and the sixteen labels lblInfo0 to lblInfo15, so
                // that a name written into a neighbouring label is noticed as well.
                QMap<QString, QString> texts;
                for (const QString &name : {"txtSurgeon0", "txtSurgeon1", "txtSurgeon2", "txtAnesthesiologist", "txtCNurse0",
                                            "txtCNurse1", "txtSNurse0", "txtSNurse1", "txtSNurse2"})
                    texts.insert(name, textOf(form, name));
                for (int i = 0; i < 16; ++i)
                    texts.insert(indexed("lblInfo", i), textOf(form, indexed("lblInfo", i)));
                return texts;
            };
            QMap<QString, QString> others = team();
            MessageScript yes;
            yes.expectMessage(question, Clarification, icon, QMessageBox::Yes);
            // A doctor is chosen inside the pick list, whatever the field holds. A nurse's code
            // has to be typed into the field first, because the staff picker opens on that code.
            if (doctor) {
                pickCode(yes, code);
            } else {
                child<QLineEdit>(form, field)->setText(code);
                pickStaff(yes);
            }
            pressEnter(form, field);
            QVERIFY(yes.done());
            QCOMPARE(textOf(form, field), code);
            QCOMPARE(textOf(form, label), name);
            // Puts the two permitted changes into the old snapshot: for txtSurgeon0 these are D4
            // in the field and Lopez, Ramon in lblInfo0. The new snapshot must then match it entry
            // for entry.
            others[field] = code;
            others[label] = name;
            QCOMPARE(team(), others);
            // Just the button of the member's own role goes back to unsigned. Changing
            // txtSurgeon2, for instance, clears the assistant's button and leaves the surgeon's
            // signed.
            for (const SigningRoleColumns &each : signingRoles)
                QCOMPARE(isSigned(form, each.button), each.role != r.role);
            // One entry exactly: the withdrawn role is noted in the form, and the earlier No added
            // nothing to it.
            QCOMPARE(form.withdrawnSignatures(), std::vector<SigningRole>{r.role});
            // A doctor's choice moves on; a nurse's leaves the Enter with the field.
            QCOMPARE(QApplication::focusWidget() == child<QWidget>(form, field), !doctor);
            // The stored signature stands until the memorandum is saved.
            QVERIFY(!storedColumn(r.signId.name()).toString().isEmpty());
        }));
    }

    void anUnsignedMemberIsLookedUpWithoutAQuestion_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("name");
        QTest::newRow("anaesthesiologist") << "txtAnesthesiologist" << "D4" << "lblInfo7" << "Lopez, Ramon";
        QTest::newRow("assistant anaesthesiologist") << "txtAnesth1" << "D4" << "lblInfo12" << "Lopez, Ramon";
        QTest::newRow("the procedure group's nurse") << "txtSNurse2" << "1004" << "lblInfo13" << "Bautista, Carmen B";
        QTest::newRow("assistant nurse") << "txtANurse0" << "1004" << "lblInfo11" << "Bautista, Carmen B";
    }
    void anUnsignedMemberIsLookedUpWithoutAQuestion()
    {
        QFETCH(QString, field);
        QFETCH(QString, code);
        QFETCH(QString, label);
        QFETCH(QString, name);
        // The surgeon is signed and none of the rows is a surgeon's field, so the test also shows
        // that another role's signature neither raises a question nor suffers from the look-up.
        QVERIFY(openSigned({SigningRole::Surgeon}, [&](frmSurgicalMemo &form) {
            MessageScript script;
            // The prefix fits txtAnesthesiologist and txtAnesth1, which take doctors; txtSNurse2
            // and txtANurse0 go through the staff picker.
            if (field.startsWith(u"txtAnes")) {
                pickCode(script, code);
            } else {
                child<QLineEdit>(form, field)->setText(code);
                pickStaff(script);
            }
            // lblInfo4 is the label of txtSNurse1. It is kept to show that the procedure group's
            // nurse, txtSNurse2, writes her name into lblInfo13 and not there.
            const QString scrubNurseName = textOf(form, "lblInfo4");
            pressEnter(form, field);
            QVERIFY(script.done());
            QCOMPARE(textOf(form, field), code);
            QCOMPARE(textOf(form, label), name);
            QCOMPARE(textOf(form, "lblInfo4"), scrubNurseName);
            // Without a question the focus moves on for nurses too, unlike the confirmed change of
            // a signed nurse, which keeps it in the field.
            QVERIFY(QApplication::focusWidget() != child<QWidget>(form, field));
            QVERIFY(isSigned(form, 0));
            for (int button : {1, 3, 6, 8})
                QVERIFY(!isSigned(form, button));
            QVERIFY(form.withdrawnSignatures().empty());
        }));
    }

    void escInTheStaffPickerEmptiesTheNurse_data()
    {
        QTest::addColumn<bool>("signedFirst");
        QTest::newRow("unsigned") << false;
        QTest::newRow("signed: the signature goes as well") << true;
    }
    void escInTheStaffPickerEmptiesTheNurse()
    {
        QFETCH(bool, signedFirst);
        const QList<SigningRole> roles = signedFirst ? QList<SigningRole>{SigningRole::CirculatingNurse} : QList<SigningRole>{};
        QVERIFY(openSigned(roles, [&](frmSurgicalMemo &form) {
            MessageScript script;
            // The question precedes the picker and comes up only for a signed role, so it is
            // queued first and on that condition.
            if (signedFirst)
                script.expectMessage(QStringLiteral("Do you want to edit Circulating Nurse?"), Clarification,
                                     ui::Icon::Information, QMessageBox::Yes);
            // Leaving the picker by Esc counts as choosing nobody: the code and the name are
            // emptied, whereas a No to the question would have kept both.
            script.expectDialog<core::frmStaff>([](core::frmStaff &picker) {
                QCOMPARE(picker.headingLabel()->text(), QStringLiteral("Northfield General"));
                QTest::keyClick(&picker, Qt::Key_Escape);
            });
            pressEnter(form, QStringLiteral("txtCNurse1"));
            QVERIFY(script.done());
            QCOMPARE(textOf(form, "txtCNurse1"), QString());
            QCOMPARE(textOf(form, "lblInfo6"), QString());
            // Both circulating nurses stand under one signature, yet the first keeps her code when
            // the second is emptied.
            QCOMPARE(textOf(form, "txtCNurse0"), QStringLiteral("1001"));
            QVERIFY(!isSigned(form, 6));
            // A role that was not signed has nothing to withdraw, so the list stays empty in that
            // case.
            QCOMPARE(form.withdrawnSignatures().size(), std::size_t(signedFirst ? 1 : 0));
        }));
    }

    void aFoundCodeKeepsTheEnterAndTheNextKeyClearsIt()
    {
        QVERIFY(openSigned({}, [](frmSurgicalMemo &form) {
            auto *code = child<QLineEdit>(form, "txtPhicCode");
            // The field is given four digits and the typed 0 completes 44950. The label is still
            // empty then: the full code alone starts no look-up, Enter does.
            code->setText(QStringLiteral("4495"));
            code->setFocus();
            QTest::keyClick(code, Qt::Key_0);
            QCOMPARE(textOf(form, "lblInfo15"), QString());
            // Nothing is queued, because a code that is found fills in its description and value
            // without opening a dialog.
            MessageScript script;
            pressEnter(form, QStringLiteral("txtPhicCode"));
            QVERIFY(script.done());
            QCOMPARE(textOf(form, "txtRVSDescription"), QStringLiteral("APPENDECTOMY"));
            QCOMPARE(textOf(form, "lblInfo15"), QStringLiteral("90"));
            QCOMPARE(QApplication::focusWidget(), code);
            // The typed letter is appended in capitals, making 44950A, and the description and the
            // 90 of the former code are emptied at once, so they cannot stand beside a code they
            // do not belong to.
            QTest::keyClicks(code, QStringLiteral("a"));
            QCOMPARE(code->text(), QStringLiteral("44950A"));
            QCOMPARE(textOf(form, "txtRVSDescription"), QString());
            QCOMPARE(textOf(form, "lblInfo15"), QString());
            // An unknown code opens the code dialog on it; closed, it leaves no code.
            script.expectMessage(QStringLiteral("Sorry, no match for code or description was found."),
                                 QStringLiteral("Notification"), ui::Icon::Information);
            script.expectDialog<frmPHICRVS>([](frmPHICRVS &codes) { codes.reject(); });
            pressEnter(form, QStringLiteral("txtPhicCode"));
            QVERIFY(script.done());
            QCOMPARE(code->text(), QString());
        }));
    }

    void theTechniqueWarningCountsTheTrimmedText_data()
    {
        QTest::addColumn<bool>("warns");
        QTest::addColumn<QString>("technique");
        QTest::addColumn<bool>("shown");
        QTest::newRow("1999") << true << QString(1999, u'x') << false;
        // 2 + 1999 + 2 makes 2003 characters in the field but 1999 after trimming, one short of
        // the limit, so no warning is due.
        QTest::newRow("1999 within blanks") << true << QStringLiteral("  ") + QString(1999, u'x') + QStringLiteral("  ") << false;
        // The limit itself already warns: 2000 characters are enough, 2001 are not needed.
        QTest::newRow("2000") << true << QString(2000, u'x') << true;
        QTest::newRow("2000, the warning off") << false << QString(2000, u'x') << false;
    }
    void theTechniqueWarningCountsTheTrimmedText()
    {
        QFETCH(bool, warns);
        QFETCH(QString, technique);
        QFETCH(bool, shown);
        if (warns)
            QVERIFY(setting(m_db, QStringLiteral("ORShowOrtechWarning")));
        QVERIFY(openSigned({}, [&](frmSurgicalMemo &form) {
            // isHidden() reads the label's own flag. isVisible() would also be false while a
            // parent, such as a tab page, is not showing.
            QCOMPARE(!child<QLabel>(form, "lblWarningORTech")->isHidden(), warns);
            child<QPlainTextEdit>(form, "txtEntry7")->setPlainText(technique);
            // `shown` is about the label's text, not its visibility: below the limit the label can
            // be unhidden and still not carry the warning.
            QCOMPARE(textOf(form, "lblWarningORTech").startsWith(QStringLiteral("WARNING: Daily course in the ward limit of 2000")),
                     shown);
        }));
    }

    void aLongTechniqueWarnsAsItLoads()
    {
        QVERIFY(setting(m_db, QStringLiteral("ORShowOrtechWarning")));
        // The long text is put into the table before the form opens, so the warning has to come
        // from loading the record and not from an edit.
        QVERIFY(m_db.insert(QStringLiteral("STATION..tbORMasterFile"),
                            {{QStringLiteral("IdNum"), QStringLiteral("2612001")}, {QStringLiteral("HospNum"), QStringLiteral("100001")},
                             {QStringLiteral("RefNum"), QStringLiteral("REF1")}, {QStringLiteral("ot"), QString(2000, u'x')}}));
        QVERIFY(openFromIndex(QStringLiteral("REF1"), [](frmSurgicalMemo &form) {
            QVERIFY(!textOf(form, "lblWarningORTech").isEmpty());
        }));
    }

    void theChecksAnswerAsTheSearchFindsTheCodes_data()
    {
        QTest::addColumn<QStringList>("surgeons");
        QTest::addColumn<QString>("anesthesiologist");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("procedure");
        // In the order the checks are called: surgeons, anaesthesiologist, anaesthesia type,
        // procedure.
        QTest::addColumn<QList<bool>>("answers");
        QTest::newRow("all known") << QStringList{"D1", "", ""} << "D2" << "General anesthesia" << "OR001"
                                   << QList<bool>{true, true, true, true};
        // One known code among the three surgeon fields is enough: ZZ9 is unknown, D2 is found, so
        // the answer is true. The anaesthesia type is not looked up, and any text that is not
        // blank passes.
        QTest::newRow("an unknown surgeon, a known assistant") << QStringList{"ZZ9", "D2", ""} << "ZZ9" << "anything typed"
                                                               << "ZZ9" << QList<bool>{true, false, true, false};
        QTest::newRow("only the second assistant") << QStringList{"", "", "D3"} << "D1" << "x" << "OR001"
                                                   << QList<bool>{true, true, true, true};
        // Blanks count as nothing entered, even for the anaesthesia type, which otherwise accepts
        // free text.
        QTest::newRow("blanks") << QStringList{"  ", "", " "} << " " << "   " << " " << QList<bool>{false, false, false, false};
        // 1001 and D1 do exist, but as a nurse and a doctor; entered as anaesthesiologist and as
        // procedure they are unknown.
        QTest::newRow("unknown codes only") << QStringList{"ZZ9", "ZZ8", "ZZ7"} << "1001" << "y" << "D1"
                                            << QList<bool>{false, false, true, false};
    }
    void theChecksAnswerAsTheSearchFindsTheCodes()
    {
        QFETCH(QStringList, surgeons);
        QFETCH(QString, anesthesiologist);
        QFETCH(QString, type);
        QFETCH(QString, procedure);
        QFETCH(QList<bool>, answers);
        QVERIFY(openFromIndex(QString(), [&](frmSurgicalMemo &form) {
            for (int i = 0; i < 3; ++i)
                child<QLineEdit>(form, indexed("txtSurgeon", i))->setText(surgeons[i]);
            child<QLineEdit>(form, "txtAnesthesiologist")->setText(anesthesiologist);
            child<QLineEdit>(form, "txtAnesthesia")->setText(type);
            child<QLineEdit>(form, "txtOPerformed")->setText(procedure);
            // Nothing is queued, as the checks are to answer through their return value without a
            // dialog.
            MessageScript script;
            // The elements of a braced list are evaluated from left to right, so the checks run in
            // the order in which `answers` lists them.
            const QList<bool> checked{form.ValidateSurgeons(), form.ValidateAnesthesiologist(), form.ValidateAnesthesiaType(),
                                      form.ValidateProcedure()};
            QVERIFY(script.done());
            QCOMPARE(checked, answers);
            // The checks use the shared CodeSearch and leave its mode off, the state from which
            // the next test starts.
            QVERIFY(!core::sharedComponents().CodeSearch->SearchMode());
        }));
    }

    // After a check has left the search silent, the anaesthesia type still offers its pick list.
    void theAnesthesiaTypeOffersItsListWhateverModeACheckLeft()
    {
        QVERIFY(openFromIndex(QString(), [](frmSurgicalMemo &form) {
            // Run for its effect on the shared search. The form has no surgeon yet, so the check
            // itself answers false.
            QVERIFY(!form.ValidateSurgeons());
            MessageScript script;
            pickCode(script, QStringLiteral("EA001"));
            pressEnter(form, QStringLiteral("txtAnesthesia"));
            QVERIFY(script.done());
            // The field takes the name of the picked entry, not its code EA001.
            QCOMPARE(textOf(form, "txtAnesthesia"), QStringLiteral("General anesthesia"));
        }));
    }

    void theProcedureIsLookedUpOnlyWhereNoChargePostsIt_data()
    {
        QTest::addColumn<bool>("clinical");
        QTest::newRow("posted by charges") << false;
        QTest::newRow("clinical operations without a posted charge") << true;
    }
    void theProcedureIsLookedUpOnlyWhereNoChargePostsIt()
    {
        QFETCH(bool, clinical);
        if (clinical)
            QVERIFY(setting(m_db, QStringLiteral("ClinicalOperationWithNoPostCharge")));
        QVERIFY(openFromIndex(QString(), [&](frmSurgicalMemo &form) {
            auto *procedure = child<QLineEdit>(form, "txtOPerformed");
            procedure->setFocus();
            QTest::keyClicks(procedure, QStringLiteral("or"));
            // With the setting on, the typed letters arrive in capitals; with it off they are
            // swallowed and the field stays empty.
            QCOMPARE(procedure->text(), clinical ? QStringLiteral("OR") : QString());
            MessageScript script;
            // Without the setting nothing is queued: Enter must then open no list and leave both
            // the field and its label empty.
            if (clinical)
                pickCode(script, QStringLiteral("OR001"));
            pressEnter(form, QStringLiteral("txtOPerformed"));
            QVERIFY(script.done());
            QCOMPARE(procedure->text(), clinical ? QStringLiteral("OR001") : QString());
            QCOMPARE(textOf(form, "lblInfo9"), clinical ? QStringLiteral("Appendectomy") : QString());
        }));
    }

    void anApostropheTypedAnywhereArrivesAsABackquote()
    {
        QVERIFY(openFromIndex(QString(), [](frmSurgicalMemo &form) {
            // The replacement has to hold for plain entries, text areas and code fields alike.
            // txtSurgeon0 also turns its input into capitals, so the same three keys give O`K
            // there and o`k in the other three.
            for (const char *field : {"txtGravida", "txtRemarks", "txtSurgeon0", "txtEntry6"}) {
                QWidget *w = child<QWidget>(form, field);
                w->setFocus();
                QTest::keyClicks(w, QStringLiteral("o'k"));
                QCOMPARE(textOf(form, field), QString::fromLatin1(field) == u"txtSurgeon0" ? QStringLiteral("O`K")
                                                                                          : QStringLiteral("o`k"));
            }
        }));
    }
};

SURGIVANT_TEST_MAIN(tst_SurgicalMemoLookups)
#include "tst_SurgicalMemoLookups.moc"
