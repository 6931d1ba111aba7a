#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace db {
class Connection;
}

// The rest of a hospital's day at one workstation, each kind through the program's own save: orders with
// direct charging, cash and clinical assessments, pharmacy and central-supply requests, a charge slip
// with a medicine and a service, the medicine's return with a credit memo, transcription notes, late
// charges, a discharge notice and a case-rate order, with the revocations of a request, an assessment
// line, a charge line, the notice and the order. What each save was told is kept, to be checked against
// the database afterwards.
namespace load {

// The kinds, as the report names them.
extern const QStringList DayKinds;

// Runs `work` as one action of `kind`: timed, its failure kept by the kind of error.
using TimedAction = std::function<void(const char *kind, const std::function<void()> &work)>;

class HospitalDay
{
public:
    HospitalDay(db::Connection &connection, int workstation, const QString &user);

    // One round of every kind.
    void round(const TimedAction &timed);
    // What the workstation was told stands.
    QJsonObject told() const;

private:
    db::Connection &m_c;
    int m_number;
    QString m_user;
    QString m_idNum;
    QString m_hospNum;
    int m_round = 0;
    QJsonObject m_told;
    // Keeps what a save was told under `list`, with the admission it was for.
    void keep(const char *list, QJsonObject told);
};

// The rows every workstation of the day was told stand, as each kind stores them: each number drawn
// once, each save whole (every line of it), each revocation in place. Every mismatch goes to
// `duplicates` or `lost`.
void checkHospitalDay(db::Connection &c, const QList<QJsonObject> &told, QStringList &duplicates, QStringList &lost);

// The admissions each workstation works on, made once before the day starts.
void addWorkstationAdmissions(db::Connection &c, int workstations);
// Stock enough for a day of issues at the pharmacy location the day draws from.
void stockTheDay(db::Connection &c);

} // namespace load
