/*
 * Turns a message into an argument list and runs the mail program with it, blocking until that
 * program has ended or a time limit has passed. The attachments are checked while the list is
 * built, so no process starts until the last of them has been found. A failure reaches the user
 * through svarer and the caller as false. SendEmail reads the program's name from one static
 * string, which SaetMailProgram replaces.
 */
#include "platform/mail.h"

#include "foundation/message_box.h"
#include "foundation/texts.h"

#include <QFileInfo>
#include <QProcess>

namespace kvist {

namespace {

QString& mailProgram() {
    static QString program = QStringLiteral("xdg-email");
    return program;
}

const QString kIkkeAfsendt = QStringLiteral(
    "E-mailen blev ikke afsendt. Dette kan skyldes at:\r\n1) Afsendelsen blev afbrud af brugeren\r\n2) "
    "E-mailprogrammet ikke er MAPI-kompatibelt\r\n3) MAPI-serveren ikke er aktiv, selv om e-mailprogrammet "
    "er "
    "startet");
const QString kVedhaeftningMangler =
    QStringLiteral("MAPI forsendelsen mislykkedes, da den vedhæftede fil ikke kunne findes. Tjek at filen er "
                   "placeret som angivet og at filnavnet er gyldigt.");

} // namespace

QString SaetMailProgram(const QString& program) {
    QString forrige = mailProgram();
    mailProgram() = program.isEmpty() ? QStringLiteral("xdg-email") : program;
    return forrige;
}

bool SendEmail(const QString& emne, const QString& tekst, const QStringList& vedhaeftninger,
               const QStringList& modtagere, BeskedSvarer& svarer) {
    // Every text goes as one argument of its own: nothing in a subject, a file name or an address
    // is ever read by a shell.
    QStringList argumenter{QStringLiteral("--utf8")};
    if (!emne.isEmpty()) argumenter << QStringLiteral("--subject") << emne;
    if (!tekst.isEmpty()) argumenter << QStringLiteral("--body") << tekst;
    for (const QString& fil : vedhaeftninger) {
        const QFileInfo fi(fil);
        // A path that names a directory is refused here just like one that does not exist.
        if (!fi.isFile()) {
            svarer.Besked(kVedhaeftningMangler, txt::Fejl(), MB_OK | MB_ICONERROR);
            return false;
        }
        argumenter << QStringLiteral("--attach") << fi.absoluteFilePath();
    }
    for (const QString& m : modtagere) {
        // A skipped entry gives no message; if none is left, the message is handed over without a
        // recipient.
        const QString adresse = m.trimmed();
        // An address never starts like an option of the mail program.
        if (adresse.isEmpty() || adresse.startsWith(QLatin1Char('-'))) continue;
        argumenter << adresse;
    }
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(mailProgram(), argumenter);
    // The calling thread stands still for up to 10 seconds while the program starts and 60 while
    // it runs. A crash or a non-zero exit code counts as failure.
    const bool ok = p.waitForStarted(10000) && p.waitForFinished(60000) &&
                    p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!ok) {
        // Still running means a time limit ran out; a program that could not be started is already
        // NotRunning.
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(1000);
        }
        svarer.Besked(kIkkeAfsendt, txt::Fejl(), MB_OK | MB_ICONWARNING);
    }
    return ok;
}

} // namespace kvist
