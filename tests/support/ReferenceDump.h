/*
 * Holds a dump to its stored reference byte for byte, or rewrites that reference on request; diff
 * only explains a mismatch and never decides the result.
 */
#pragma once

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// Compares a report's text dump with the checked-in reference `expected/<name>.txt` beside the test and
// prints the difference when they part. SURGIVANT_UPDATE_REFERENCES=1 writes the references anew.
inline bool matchesReference(const QString &dump, const QString &folder, const QString &name)
{
    const QString reference = folder + QStringLiteral("/expected/") + name + QStringLiteral(".txt");
    // Any value counts as set, even 0, and nothing is compared then.
    if (qEnvironmentVariableIsSet("SURGIVANT_UPDATE_REFERENCES")) {
        QFile out(reference);
        // An empty dump writes 0 bytes and still succeeds; only -1 is a failure.
        return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(dump.toUtf8()) >= 0;
    }
    QFile in(reference);
    if (!in.open(QIODevice::ReadOnly)) {
        qWarning("No reference %s; the dump is:\n%s", qPrintable(reference), qPrintable(dump));
        return false;
    }
    if (QString::fromUtf8(in.readAll()) == dump)
        return true;
    QTemporaryDir dir;
    QFile actual(dir.filePath(name + QStringLiteral(".txt")));
    if (actual.open(QIODevice::WriteOnly))
        actual.write(dump.toUtf8());
    // Flushes the buffered text to disk, or diff could read a short file.
    actual.close();
    QProcess diff;
    // Reference first: "-" lines are expected, "+" lines are the dump's.
    diff.start(QStringLiteral("diff"), {QStringLiteral("-u"), reference, actual.fileName()});
    diff.waitForFinished();
    qWarning("The dump differs from %s:\n%s", qPrintable(reference), diff.readAllStandardOutput().constData());
    return false;
}
