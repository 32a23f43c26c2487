/*
 * Holds two sides of the reminders: the main program's starting and stopping of the separate
 * reminder program, and the logic that program runs on. On the first side the stored setting leads
 * to a direct start or to a desktop autostart entry, and both ways of starting go through
 * StartPaamindelsesprogram, which reports failures. On the other side lines become TPaamindelse
 * records, PaamindelseForfalden decides when one is due, and TPaamindelsesLytter answers requests
 * on a local socket once Lyt has succeeded. Times are doubles whose whole part is the day.
 */
#include "cases_calendar/reminder_program.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <cerrno>
#include <cmath>

#include "cases_calendar/activity_texts.h"
#include "cases_calendar/calendar_list.h"
#include "cases_calendar/calendar_reminders.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/file_write.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/text_lists.h"
#include "foundation/texts.h"
#include "platform/reg_ini.h"

namespace kvist {

namespace {

// The static inside the function is made at first use, so it does not depend on the order in which
// globals are set up. It starts empty, which StartPaamindelsesprogram takes as
// StartProgramAdskilt.
PaamindelsesStarter& paamindelsesStarter() {
    static PaamindelsesStarter starter;
    return starter;
}

const QString kPaamindelsesStartSektion = QStringLiteral("Start");
const QString kPaamindelsesStartNoegle = QStringLiteral("AlarmStart");

// A value of a desktop entry's Exec key: the path in double quotes, with the characters the
// quoting reserves escaped, then the escapes every string value of the file takes.
QString autostartExec(const QString& program) {
    // The quoting has to come first, because the second pass must also double the backslashes it
    // adds. The path /opt/a$b becomes "/opt/a\$b" and then "/opt/a\\$b"; one backslash in a path
    // ends up as four.
    QString citeret;
    for (const QChar c : program) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') citeret += u'\\';
        citeret += c;
    }
    citeret = u'"' + citeret + u'"';
    QString ud;
    for (const QChar c : std::as_const(citeret)) {
        if (c == u'\\')
            ud += QStringLiteral("\\\\");
        else if (c == u'%')
            ud += QStringLiteral("%%");
        else
            ud += c;
    }
    return ud;
}

} // namespace

QString PaamindelsesprogrammetsFil() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("KvistAlarm"));
}

int StartProgramAdskilt(const QString& program) {
    const QFileInfo info(program);
    // startDetached tells only whether it worked, so these checks supply the reason: a missing
    // file or one that cannot be run. Any other failure becomes EIO.
    if (!info.exists()) return ENOENT;
    if (!info.isFile() || !info.isExecutable()) return EACCES;
    QProcess proces;
    proces.setProgram(program);
    proces.setArguments({});
    proces.setStandardInputFile(QProcess::nullDevice());
    proces.setStandardOutputFile(QProcess::nullDevice());
    proces.setStandardErrorFile(QProcess::nullDevice());
    // A 0 means that the program was started, not that it keeps running.
    return proces.startDetached() ? 0 : EIO;
}

PaamindelsesStarter SaetPaamindelsesStarter(PaamindelsesStarter starter) {
    PaamindelsesStarter gammel = std::move(paamindelsesStarter());
    paamindelsesStarter() = std::move(starter);
    // The caller gets something it can call and can later hand back to restore the earlier state,
    // even if nothing was set before.
    if (!gammel) gammel = StartProgramAdskilt;
    return gammel;
}

int StartPaamindelsesprogram(BeskedSvarer& svarer) {
    const PaamindelsesStarter& starter = paamindelsesStarter();
    const QString fil = PaamindelsesprogrammetsFil();
    const int kode = starter ? starter(fil) : StartProgramAdskilt(fil);
    // StartProgramAdskilt does not give ENOTDIR itself, but a replaced starter may; a path through
    // something that is no folder counts as a missing program.
    if (kode == ENOENT || kode == ENOTDIR) {
        QString tekst = txt::PaamindelsesprogramMangler();
        // Each step fills the first "%s" still left, so the text must hold three, in the order
        // product, company, product.
        tekst.replace(tekst.indexOf(QLatin1String("%s")), 2, txt::Produktnavn());
        tekst.replace(tekst.indexOf(QLatin1String("%s")), 2, txt::Firmanavn());
        tekst.replace(tekst.indexOf(QLatin1String("%s")), 2, txt::Produktnavn());
        svarer.Besked(tekst, txt::Information(), MB_OK | MB_ICONINFORMATION);
    } else if (kode != 0) {
        svarer.Besked(txt::PaamindelsesprogramFejl()
                          .replace(QLatin1String("%s"), txt::Produktnavn())
                          .replace(QLatin1String("%d"), QString::number(kode)),
                      txt::Fejl(), MB_OK | MB_ICONERROR);
    }
    return kode;
}

QString PaamindelsesAutostartFil() {
    // The generic location carries no application name, which is needed here: the desktop looks
    // for autostart entries in the shared configuration folder.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("autostart/KvistAlarm.desktop"));
}

// The group header must come before the keys. Only the program path is escaped; the title goes in
// as it is.
QByteArray PaamindelsesAutostartIndhold(const QString& program) {
    QString linjer;
    linjer += QStringLiteral("[Desktop Entry]\n");
    linjer += QStringLiteral("Type=Application\n");
    linjer += QStringLiteral("Name=") + txt::PaamindelsesprogrammetsTitel() + u'\n';
    linjer += QStringLiteral("Exec=") + autostartExec(program) + u'\n';
    linjer += QStringLiteral("Terminal=false\n");
    linjer += QStringLiteral("X-GNOME-Autostart-enabled=true\n");
    return linjer.toUtf8();
}

void SaetPaamindelserAutostart(bool til, BeskedSvarer& svarer) {
    const QString fil = PaamindelsesAutostartFil();
    if (!til) {
        // The result is not looked at, so an entry that was never there is no error.
        QFile::remove(fil);
        LukPaamindelsesprogram();
        return;
    }
    const QString program = PaamindelsesprogrammetsFil();
    // A line break cannot stand in an entry's value: such a path gets no entry.
    if (!program.contains(u'\n') && !program.contains(u'\r')) {
        try {
            // A new user account may have no autostart folder yet.
            QDir().mkpath(QFileInfo(fil).absolutePath());
            writeFileAtomic(fil, PaamindelsesAutostartIndhold(program));
        } catch (const KvistError& e) {
            svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        }
    }
    // Also reached when no entry could be written, so the reminders at least run in this session.
    StartPaamindelsesprogram(svarer);
}

// Only 1 and a missing value lead to action. With 2 the desktop session does the starting, and
// with 0 nothing should run.
void StartPaamindelser(TRegIni& reg, BeskedSvarer& svarer) {
    const qint64 valg = reg.readInteger(kPaamindelsesStartSektion, kPaamindelsesStartNoegle, -1);
    if (valg == pvMedProgrammet) {
        StartPaamindelsesprogram(svarer);
    } else if (valg == -1) {
        // Stored before the autostart is tried, so the next start finds a 2 and does not come this
        // way again, even if the entry could not be written.
        reg.writeInteger(kPaamindelsesStartSektion, kPaamindelsesStartNoegle, pvMedSkrivebordet);
        SaetPaamindelserAutostart(true, svarer);
    }
}

// From 2 to 1 the entry is removed and the program asked to end, then it is started directly. From
// 0 to 2 the autostart call does everything. Between 0 and 1 the entry is not touched.
void SkiftPaamindelsesValg(int gammel, int ny, BeskedSvarer& svarer) {
    if (gammel == ny) return;
    if (gammel == pvMedSkrivebordet || ny == pvMedSkrivebordet) {
        // Switching the autostart on starts the program too; switching it off ends it.
        SaetPaamindelserAutostart(ny == pvMedSkrivebordet, svarer);
        if (ny == pvMedSkrivebordet) return;
    }
    if (ny == pvMedProgrammet)
        StartPaamindelsesprogram(svarer);
    else if (ny == pvIngen)
        LukPaamindelsesprogram();
}

QString TPaamindelse::Noegle() const {
    // All six fields take part, so a reminder whose text or time is edited counts as a new one,
    // while two that agree in everything share a key.
    return SkrivKommatekst({QString::number(Nr), FloatToStr(Tid), FloatToStr(Start), FloatToStr(Slut), Tekst, Stempel});
}

std::vector<TPaamindelse> LaesPaamindelser(const QStringList& alarmLinjer) {
    std::vector<TPaamindelse> ud;
    for (const QString& linje : alarmLinjer) {
        const QString vaerdi = VaerdiILinje(linje);
        if (vaerdi.isEmpty()) continue;
        // Comma text is nested here: the value of a line is a list of records, and each record is
        // itself a list of fields.
        for (const QString& post : LeesKommatekst(vaerdi)) {
            const QStringList f = LeesKommatekst(post);
            // The stamp may be absent, in which case value() below gives an empty one.
            if (f.size() < 5) continue;
            try {
                TPaamindelse p;
                // An unreadable number becomes 0 and the record is kept, whereas an unreadable
                // time throws and drops it. The record is added last, so a throw leaves nothing
                // half read in the result.
                p.Nr = TryParseInteger(f.at(alNr)).value_or(0);
                p.Tid = StrToFloatLenient(f.at(alTid));
                p.Start = StrToFloatLenient(f.at(alStart));
                p.Slut = StrToFloatLenient(f.at(alSlut));
                p.Tekst = f.at(alTekst);
                p.Stempel = f.value(alStempel);
                ud.push_back(p);
            } catch (const ConversionError&) {
            }
        }
    }
    return ud;
}

// Take Tid 10 and Slut 12. At nu 11 it is due whatever sidst is, as the entry still runs. At nu 13
// it is due with sidst 9, since its time came in between, but not with sidst 12.5. The answer
// stays true at each look until the entry ends, so it does not tell whether the reminder has been
// shown.
bool PaamindelseForfalden(const TPaamindelse& p, double sidst, double nu) {
    return p.Tid <= nu && (p.Slut > nu || p.Tid > sidst);
}

QString PaamindelsesTekst(const TPaamindelse& p) {
    // An entry from 45000.5 to 45000.75 shows just a time for its end. One ending at 45001.0,
    // midnight, falls on the next day and gets the full form.
    const bool sammeDag = std::floor(p.Slut) == std::floor(p.Start);
    const QString slut = sammeDag ? FormatHourMinute(p.Slut) : FormatDateTimeText(p.Slut, true);
    // The three values go in with one call, so a "%1" inside the user's text is left as it is.
    return QStringLiteral("%1-%2  %3").arg(FormatDateTimeText(p.Start, true), slut, p.Tekst);
}

QStringList DagensAftaler(const QStringList& kalenderLinjer, double nu) {
    QStringList ud;
    const QStringList poster = KalenderposterPaaDag(kalenderLinjer, qint64(std::floor(nu)));
    for (const QString& post : poster) {
        const QStringList f = LeesKommatekst(post);
        double start = 0, slut = 0;
        try {
            start = StrToFloatLenient(f.value(kalStart));
            slut = StrToFloatLenient(f.value(kalSlut));
        } catch (const KvistError&) {
            continue; // an entry that cannot be read is left out
        }
        // Unlike in PaamindelsesTekst, the start also loses its date within one day, because the
        // whole list is for that day.
        const bool sammeDag = std::floor(start) == std::floor(slut);
        const QString fra = sammeDag ? FormatHourMinute(start) : FormatDateTimeText(start, true);
        const QString til = sammeDag ? FormatHourMinute(slut) : FormatDateTimeText(slut, true);
        ud << QStringLiteral("%1-%2  %3").arg(fra, til, f.value(kalTekst));
    }
    return ud;
}

void KopierStandardlyd(const QString& programMappe, const QString& dataMappe) {
    const QString kilde = QDir(programMappe).filePath(QStringLiteral("klokke.wav"));
    const QString maal = QDir(dataMappe).filePath(QStringLiteral("klokke.wav"));
    // An empty data folder is turned away because QDir would take it as the current folder. An
    // existing file is left alone, so a sound of the user's own under that name survives.
    if (dataMappe.isEmpty() || QFileInfo::exists(maal) || !QFileInfo(kilde).isFile()) return;
    QFile::copy(kilde, maal);
}

TPaamindelsesLytter::TPaamindelsesLytter(QObject* parent) : QObject(parent) {}

TPaamindelsesLytter::~TPaamindelsesLytter() {
    // The listener removes its socket through the path it listened on, which may need m_sti.
    delete m_server;
    m_server = nullptr;
}

QString TPaamindelsesLytter::Sokkelnavn() const {
    // After a failed listen both m_server and m_sti can still be set, so isListening has to
    // decide.
    return m_server && m_server->isListening() && m_sti ? m_sti->navn() : QString();
}

bool TPaamindelsesLytter::Lyt(const QString& navn) {
    // Lyt can be called again: the old listener goes first, while the path it must clean up is
    // still held in m_sti.
    delete m_server;
    m_server = nullptr;
    m_fejl.clear();
    // Sets the message and gives false, so that a failing step can return it directly.
    const auto kanIkke = [this](const QString& hvorfor) {
        m_fejl = QStringLiteral("Påmindelsesprogrammet kan ikke modtage besked fra Kvistborg, fordi den lokale sokkel "
                                "ikke kan oprettes: %1. Påmindelser vises derfor ikke.")
                     .arg(hvorfor);
        return false;
    };
    if (navn.isEmpty())
        return kanIkke(QStringLiteral("der findes ingen mappe, som kun denne bruger har adgang til (XDG_RUNTIME_DIR "
                                      "eller den midlertidige mappe)"));
    m_sti = std::make_unique<TSokkelsti>(navn);
    if (m_sti->navn().isEmpty()) return kanIkke(m_sti->fejl());
    const QString sti = m_sti->navn();
    // Another reminder program that answers keeps the name (listening with access options would
    // take it over); a name left behind by one that died is taken over.
    {
        QLocalSocket proeve;
        proeve.connectToServer(sti);
        // Waits half a second at most. m_fejl stays empty here, which is how the caller tells a
        // running program from a failure.
        if (proeve.waitForConnected(500)) return false;
    }
    m_server = new QLocalServer(this);
    // The option has to be set before listen to take effect. Removing the old name comes after the
    // probe, since a leftover socket file would make listen fail.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(sti);
    if (!m_server->listen(sti)) return kanIkke(QStringLiteral("%1 (%2)").arg(navn, m_server->errorString()));
    connect(m_server, &QLocalServer::newConnection, this, [this] { forbindelse(); });
    return true;
}

void TPaamindelsesLytter::forbindelse() {
    // One signal may stand for several waiting connections, so all of them are taken.
    while (QLocalSocket* s = m_server->nextPendingConnection()) {
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QLocalSocket::readyRead, this, [this, s] { laes(s); });
        // Data that came before readyRead was connected would give no signal of its own.
        if (s->bytesAvailable() > 0) laes(s);
    }
}

void TPaamindelsesLytter::laes(QLocalSocket* s) {
    // A request is one short line; a peer that sends more without a line break is cut off.
    while (s->canReadLine()) {
        // Reads at most 256 bytes at a time; trimming drops the line break, and a carriage return
        // before it.
        const QByteArray linje = s->readLine(256).trimmed();
        if (linje == "genindlaes") {
            // Without a Genindlaes function the answer is a plain "ok".
            s->write((Genindlaes ? Genindlaes() : QByteArrayLiteral("ok")) + '\n');
            s->flush();
        } else if (linje == "luk") {
            s->write("ok\n");
            s->flush();
            // The answer must be on its way before Luk runs, as that may end the program; the wait
            // is one second at most. After Luk neither s nor this object is touched again.
            s->waitForBytesWritten(1000);
            if (Luk) Luk();
            return;
        } else {
            s->write("?\n");
            s->flush();
        }
    }
    // Whole lines are gone by now, so what remains is an unfinished one: 256 bytes may stay and
    // wait for the rest, 257 end the connection.
    if (s->bytesAvailable() > 256) s->abort();
}

} // namespace kvist
