#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace components {

struct SignInEntry
{
    QString userCode;
    QString accessCode;
};

enum class SignInAnswer { Accepted, Refused, Failed };

// The login component's sign-in window: user code and access code, checked by its owner. The window
// closes when the check accepts, when the user cancels, and when the refusals allowed are used up.
class frmLogin : public QDialog
{
    Q_OBJECT

public:
    explicit frmLogin(QWidget *parent = nullptr);

    void setCheck(std::function<SignInAnswer(const SignInEntry &)> check) { m_check = std::move(check); }
    void setAttempts(int attempts) { m_attemptsLeft = attempts; }
    // Shown after each refusal; empty shows nothing.
    void setRefusalMessage(const QString &message) { m_refusalMessage = message; }
    // Asks the access code of this user only.
    void setFixedUser(const QString &userCode);
    void setHeading(const QString &heading);
    void setDatabaseName(const QString &name);

    SignInEntry entry() const;

private Q_SLOTS:
    void txtUserID_ReturnPressed();
    void cmdOK_Click();

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();

    QLabel *lblHeading = nullptr;
    QLabel *lblDatabase = nullptr;
    QLineEdit *txtUserID = nullptr;
    QLineEdit *txtAccessCode = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    std::function<SignInAnswer(const SignInEntry &)> m_check;
    int m_attemptsLeft = 3;
    QString m_refusalMessage = QStringLiteral("The user code or access code is not valid for this department.");
};

} // namespace components
