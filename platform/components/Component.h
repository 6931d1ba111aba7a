#pragma once

#include <QObject>
#include <QString>

namespace db {
class Connection;
}

// The in-house components of the hospital system: sign-in and the connection, patient, code, drug and
// ICD-10 look-ups, and the components of the wards' requests, created by their ProgIDs.
namespace components {

// The text by which a connection is handed to a component; it names the database and never holds a password.
QString ConnectionString(const db::Connection &connection);

// The connection of the user signed in with the login component, which publishes it to the other
// components while the user stays signed in; nullptr before sign-in.
db::Connection *signedInConnection();
void setSignedInConnection(db::Connection *connection);

// What every component shares: the ProgID it was created by, and the connection it works on.
class Component : public QObject
{
    Q_OBJECT

public:
    explicit Component(const QString &progId, QObject *parent = nullptr);

    QString progId() const { return m_progId; }

    // The connection handed to this component, else the signed-in user's; throws db::DbError when there
    // is none.
    db::Connection &connection() const;

protected:
    void setConnection(db::Connection *connection) { m_connection = connection; }
    // Takes the signed-in connection that `connectionString` names; false when it names none.
    bool attach(const QString &connectionString);

private:
    QString m_progId;
    db::Connection *m_connection = nullptr;
};

} // namespace components
