/*
 * Signs a user in through a modal window, over one database connection that the object owns.
 * showmain forgets the earlier sign-in, opens the connection if there is none yet, and has the
 * window call checkCode for an entry; an accepted check fills m_user, and only after that is the
 * connection handed to the session. checkusersettings runs the same check again for the user
 * already signed in and adds a query of that user's rights. m_connected guards sqlconnection,
 * while the server, database and user names need only an open connection.
 */
#include "clsCurrentuser.h"

#include "Connection.h"
#include "DbError.h"
#include "ErrorBox.h"
#include "HospitalDatabase.h"
#include "MessageBox.h"
#include "modEncryption.h"

#include <QFileInfo>

namespace components {

clsCurrentuser::clsCurrentuser() : Component(QStringLiteral("Ostrevan.clsCurrentuser")), m_classes(*this) {}

// The session holds a plain pointer to this connection, so it is cleared before the member is
// destroyed. It is left alone when it points to some other connection.
clsCurrentuser::~clsCurrentuser()
{
    if (m_connection && signedInConnection() == m_connection.get())
        setSignedInConnection(nullptr);
}

QString clsCurrentuser::EmployeeName() const
{
    if (m_user.employeeCode.isEmpty())
        return {};
    // The outer trim removes the space that an empty middle name leaves behind. With only a last
    // name the comma stays, as in "Last,".
    return (m_user.lastName.trimmed() + QStringLiteral(", ") + m_user.firstName.trimmed() + u' '
            + m_user.middleName.trimmed())
        .trimmed();
}

db::Connection &clsCurrentuser::sqlconnection() const
{
    // Both are tested because the connection stays open after a refused or cancelled sign-in, so
    // having one does not prove that a user signed in.
    if (!m_connected || !m_connection)
        throw db::DbError(QStringLiteral("The connection cannot be used to perform this operation. It is either "
                                         "closed or invalid in this context."),
                          QStringLiteral("3709"));
    return *m_connection;
}

QString clsCurrentuser::servername() const
{
    return m_connection ? m_connection->settings().serverName() : QString();
}

QString clsCurrentuser::Database() const
{
    if (!m_connection)
        return {};
    const db::ConnectionSettings &s = m_connection->settings();
    // For SQLite the name is the last part of the path: "/data/demo.db" gives "demo.db".
    return s.engine == db::Engine::SQLite ? QFileInfo(s.sqlitePath).fileName() : s.database;
}

QString clsCurrentuser::UserID() const
{
    return m_connection ? m_connection->settings().user : QString();
}

bool clsCurrentuser::openConnection()
{
    // A second attempt reuses the connection of the first and does not read the settings again.
    if (m_connection)
        return true;
    QString error;
    const db::ConnectionSettings settings = db::ConnectionSettings::configured(&error);
    // On a settings error m_connection stays null, so the next call starts afresh.
    if (!error.isEmpty()) {
        ui::ShowErrorMessage(error, m_parentForm);
        return false;
    }
    try {
        m_connection = hospital_db::open(settings);
    } catch (const db::DbError &e) {
        ui::ShowErrorMessage(e, m_parentForm);
        return false;
    }
    setConnection(m_connection.get());
    return true;
}

SignInAnswer clsCurrentuser::checkCode(const QString &userCode, const QString &accessCode, QWidget *window,
                                       SignedInUser &user)
{
    // Whatever is thrown here, by the refusal handler too, is shown and answered as Failed, which
    // keeps a database failure apart from a wrong code.
    try {
        const QString enciphered = components::EncipherAccessCode(*m_connection, accessCode);
        const std::optional<SignedInUser> found = checkedUser(*m_connection, userCode.trimmed(), enciphered, m_passwordDeptCode);
        if (!found) {
            if (m_onRefused)
                m_onRefused(*m_connection, userCode, m_passwordDeptCode);
            return SignInAnswer::Refused;
        }
        user = *found;
        return SignInAnswer::Accepted;
    } catch (const std::exception &e) {
        ui::ShowErrorMessage(e, window);
        return SignInAnswer::Failed;
    }
}

bool clsCurrentuser::showmain()
{
    // Cleared before anything can fail, so that a cancelled or failed new sign-in does not leave
    // the previous user in place.
    m_connected = false;
    m_user = {};
    if (!openConnection())
        return false;
    frmLogin window(m_parentForm);
    window.setDatabaseName(servername() + QStringLiteral(" : ") + Database());
    window.setCheck([this, &window](const SignInEntry &entry) {
        return checkCode(entry.userCode, entry.accessCode, &window, m_user);
    });
    // An accepted window alone is not enough: without an employee code nobody counts as signed in.
    m_connected = ui::execModal(window) == QDialog::Accepted && !m_user.employeeCode.isEmpty();
    if (!m_connected) {
        m_user = {};
        return false;
    }
    setSignedInConnection(m_connection.get());
    return true;
}

bool clsCurrentuser::checkusersettings()
{
    if (!m_connected)
        return false;
    frmLogin window(m_parentForm);
    window.setWindowTitle(QStringLiteral("User Settings"));
    window.setHeading(QStringLiteral("Please enter your access code to change user rights."));
    window.setFixedUser(m_user.employeeCode);
    window.setAttempts(1);
    window.setRefusalMessage({});
    bool allowed = false;
    window.setCheck([this, &window, &allowed](const SignInEntry &entry) {
        // The repeated check fills a scratch record, so m_user stays as the sign-in left it.
        SignedInUser again;
        const SignInAnswer answer = checkCode(m_user.employeeCode, entry.accessCode, &window, again);
        if (answer == SignInAnswer::Accepted) {
            try {
                // If this query fails, allowed stays false while the answer is still Accepted, so
                // the right access code alone does not make the method return true.
                allowed = allowsUserSettings(*m_connection, m_user.employeeCode);
            } catch (const db::DbError &e) {
                ui::ShowErrorMessage(e, &window);
            }
        }
        return answer;
    });
    return ui::execModal(window) == QDialog::Accepted && allowed;
}

} // namespace components
