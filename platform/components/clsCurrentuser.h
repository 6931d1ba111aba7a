#pragma once

#include "Component.h"
#include "clsKorvexClasses.h"
#include "currentuser_queries.h"
#include "frmLogin.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace components {

// Ostrevan.clsCurrentuser, the login component: its own sign-in window, the one connection to the
// hospital database (which it owns and hands to the session), the signed-in user and the class library.
// Which database: SURGIVANT_DATABASE, else the Database= line of ~/.config/Surgivant/surgivant.conf,
// else the embedded demo database.
class clsCurrentuser : public Component
{
    Q_OBJECT

public:
    clsCurrentuser();
    ~clsCurrentuser() override;

    QString PasswordDeptCode() const { return m_passwordDeptCode; }
    // Told of each refused sign-in (the user code as typed and the department asked for), so that the
    // station can log who tried; it is never given the access code.
    using RefusedSignIn = std::function<void(db::Connection &, const QString &userCode, const QString &department)>;
    void setRefusedSignInHandler(RefusedSignIn handler) { m_onRefused = std::move(handler); }
    void setPasswordDeptCode(const QString &code) { m_passwordDeptCode = code; }
    QWidget *hwndParentForm() const { return m_parentForm; }
    void setHwndParentForm(QWidget *form) { m_parentForm = form; }

    // Opens the connection and shows the sign-in window for department PasswordDeptCode; true once a
    // user has signed in. Failures are shown to the user here.
    bool showmain();
    bool Connected() const { return m_connected; }

    QString EmployeeCode() const { return m_user.employeeCode; }
    // Last name, ", ", first name, " ", middle name.
    QString EmployeeName() const;
    QString Initial() const { return m_user.initial; }

    // The connection; throws db::DbError before sign-in.
    db::Connection &sqlconnection() const;

    // Report log-on data. Reports read through the shared connection, and no password is ever handed
    // on: the connection holds none (the server takes it from the workstation's password file).
    QString servername() const;
    QString Database() const;
    QString UserID() const;
    QString ServerPassword() const { return {}; }

    // Asks the signed-in user's access code again; true when it is right and the user may open the
    // user-rights editor.
    bool checkusersettings();

    clsKorvexClasses &KORVEXCLASSES() { return m_classes; }

private:
    bool openConnection();
    SignInAnswer checkCode(const QString &userCode, const QString &accessCode, QWidget *window, SignedInUser &user);

    QString m_passwordDeptCode;
    RefusedSignIn m_onRefused;
    QPointer<QWidget> m_parentForm;
    std::unique_ptr<db::Connection> m_connection;
    bool m_connected = false;
    SignedInUser m_user;
    clsKorvexClasses m_classes;
};

} // namespace components
