#include "cases_calendar/calendar_reminders.h"

#include <QDir>
#include <QLocalSocket>
#include <algorithm>
#include <cmath>
#include <optional>

#include "cases_calendar/file_damage.h"
#include "cases_calendar/calendar_list.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "foundation/text_lists.h"
#include "foundation/userdata.h"
#include "platform/reg_ini.h"

namespace kvist {

namespace {

const QString kAlarmFil = QStringLiteral("alarm.dat");

// The two requests the reminder program understands, one line each.
const QByteArray kGenindlaes = QByteArrayLiteral("genindlaes\n");
const QByteArray kLuk = QByteArrayLiteral("luk\n");

bool send(const QByteArray& besked) {
    const QString navn = PaamindelsesprogrammetsNavn();
    if (navn.isEmpty()) return false;
    const TSokkelsti sti(navn);
    if (sti.navn().isEmpty()) return false;
    QLocalSocket socket;
    socket.connectToServer(sti.navn());
    if (!socket.waitForConnected(500)) return false;
    socket.write(besked);
    if (!socket.waitForBytesWritten(1000)) return false;
    // The program answers once it has handled the request; a program that does not answer is left.
    socket.waitForReadyRead(2000);
    socket.disconnectFromServer();
    return true;
}

qint64 paamindelseDagnummer(double t) {
    return qint64(std::floor(t));
}

} // namespace

QStringList IndlaesAlarmer() {
    return LaesSagsfil(BrugerdataFil(kAlarmFil), TSagsfilArt::Alarmer);
}

namespace {

// The days before today are pruned when the last pruning lies more than 30 days back; then gives
// the day to note as the last pruning once the list is written.
std::optional<qint64> rydGamleAlarmer(QStringList& liste) {
    const qint64 idag = paamindelseDagnummer(Today());
    const qint64 sidst = RegIni().readInteger(QStringLiteral("Kalender"), QStringLiteral("SletGlAlarm"), 0);
    if (idag <= sidst + 30) return std::nullopt;
    // Day numbers of equal length sort by date as text.
    std::sort(liste.begin(), liste.end());
    while (!liste.isEmpty()) {
        const std::optional<qint64> dag = TryParseInteger(liste.first().section(u'=', 0, 0));
        if (dag && *dag >= idag) break;
        liste.removeFirst();
    }
    return idag;
}

void alarmerSkrevet(std::optional<qint64> ryddet) {
    if (ryddet) RegIni().writeInteger(QStringLiteral("Kalender"), QStringLiteral("SletGlAlarm"), *ryddet);
    GenindlaesPaamindelser();
}

} // namespace

void GemAlarmer(QStringList& liste) {
    // A damaged reminder file was never read whole: the list does not replace it unasked.
    SikrUbeskadigetSagsfil(BrugerdataFil(kAlarmFil), TSagsfilArt::Alarmer);
    const std::optional<qint64> ryddet = rydGamleAlarmer(liste);
    SkrivTekstfil(BrugerdataFil(kAlarmFil), liste);
    alarmerSkrevet(ryddet);
}

void GemKalenderOgAlarmer(QStringList& liste, std::vector<TSkridtfil> saetfiler) {
    const QString fil = BrugerdataFil(kAlarmFil);
    if (fil.isEmpty()) {
        // Without a data folder there is nowhere to write: the writers tell so.
        GemKalender();
        GemAlarmer(liste);
        return;
    }
    SikrUbeskadigetSagsfil(fil, TSagsfilArt::Alarmer);
    const std::optional<qint64> ryddet = rydGamleAlarmer(liste);
    saetfiler.insert(saetfiler.begin(), TSkridtfil{kAlarmFil, TekstfilBytes(liste), false});
    GemKalenderMed(std::move(saetfiler));
    alarmerSkrevet(ryddet);
}

bool TilfoejAlarm(const QString& tekst, const QString& stempel, QStringList& liste, qint64 nr, double slut,
                  double start, double alarmTid, const TAlarmNoegle& gl) {
    FjernAlarm(liste, gl);
    const qint64 dag = paamindelseDagnummer(start);
    const int i = NavnIndeks(liste, QString::number(dag));
    QStringList poster;
    if (i >= 0 && !VaerdiILinje(liste.at(i)).isEmpty()) poster = LeesKommatekst(VaerdiILinje(liste.at(i)));
    // Compared as the file keeps them: the time as its text reads back.
    const double ny = StrToFloatLenient(FloatToStr(alarmTid));
    for (const QString& p : std::as_const(poster)) {
        try {
            if (StrToFloatLenient(HentFelt(p, alTid)) == ny) return false;
        } catch (const ConversionError&) {
        }
    }
    poster.append(SkrivKommatekst(
        {QString::number(nr), FloatToStr(alarmTid), FloatToStr(start), FloatToStr(slut), tekst, stempel}));
    const QString linje = QString::number(dag) + u'=' + SkrivKommatekst(poster);
    if (i >= 0)
        liste[i] = linje;
    else
        liste.append(linje);
    return true;
}

TAlarmNoegle AftalensAlarm(const QString& tekst, double start, double slut, double alarmTid) {
    TAlarmNoegle k;
    k.Tid = alarmTid;
    k.Tekst = tekst;
    k.Start = start;
    k.Slut = slut;
    return k;
}

TAlarmNoegle AktivitetensAlarm(qint64 nr, const QString& stempel, double alarmTid) {
    TAlarmNoegle k;
    k.Tid = alarmTid;
    k.Nr = nr;
    k.Stempel = stempel;
    return k;
}

bool FjernAlarm(QStringList& liste, const TAlarmNoegle& noegle) {
    if (noegle.Tom()) return false;
    const bool aftale = noegle.Nr == 0;
    const auto egen = [&](const QString& p) {
        if (!SammeTidspunkt(HentFelt(p, alTid), noegle.Tid) || HentFelt(p, alStempel) != noegle.Stempel ||
            TryParseInteger(HentFelt(p, alNr)).value_or(0) != noegle.Nr)
            return false;
        return !aftale || (HentFelt(p, alTekst) == noegle.Tekst && SammeTidspunkt(HentFelt(p, alStart), noegle.Start) &&
                           SammeTidspunkt(HentFelt(p, alSlut), noegle.Slut));
    };
    bool fundet = false;
    for (int i = liste.size() - 1; i >= 0; --i) {
        const QString vaerdi = VaerdiILinje(liste.at(i));
        if (vaerdi.isEmpty()) continue;
        QStringList poster = LeesKommatekst(vaerdi);
        const qsizetype foer = poster.size();
        if (aftale) {
            const auto it = std::find_if(poster.begin(), poster.end(), egen);
            if (it != poster.end()) poster.erase(it);
        } else {
            poster.erase(std::remove_if(poster.begin(), poster.end(), egen), poster.end());
        }
        if (poster.size() == foer) continue;
        fundet = true;
        if (poster.isEmpty())
            liste.removeAt(i);
        else
            liste[i] = liste.at(i).section(u'=', 0, 0) + u'=' + SkrivKommatekst(poster);
        // One appointment has one reminder.
        if (aftale) break;
    }
    return fundet;
}

void SletAlarm(const TAlarmNoegle& noegle) {
    QStringList liste = IndlaesAlarmer();
    FjernAlarm(liste, noegle);
    GemAlarmer(liste);
}

QString PaamindelsesprogrammetsNavn() {
    // A folder of the user's own, so only the user's own program is reached. Without one there is
    // no name, and the reminder program is neither told nor listening.
    const QString mappe = EgenSokkelmappe();
    if (mappe.isEmpty()) return QString();
    return QDir(mappe).filePath(QStringLiteral("KvistAlarm.paamindelser"));
}

bool GenindlaesPaamindelser() {
    return send(kGenindlaes);
}

bool LukPaamindelsesprogram() {
    return send(kLuk);
}

} // namespace kvist
