#include "cases_calendar/appointments.h"

#include <cmath>

#include "cases_calendar/calendar_list.h"
#include "cases_calendar/calendar_notes.h"
#include "cases_calendar/calendar_reminders.h"
#include "cases_calendar/calendar_texts.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/text_lists.h"

namespace kvist {

qint64 AlarmMinutterFraTekst(const QString& tekst) {
    const std::optional<qint64> tal = TryParseInteger(tekst.trimmed());
    return tal && *tal >= 0 ? *tal : 0;
}

namespace {

// A date-time text of a file as "d-m-yyyy h:mm"; empty when it is none.
QString kalDataTid(const QString& tekst) {
    try {
        const double t = StrToFloatLenient(tekst);
        if (t <= 0) return {};
        return DateToStr(t) + u' ' + FormatHourMinute(t);
    } catch (const ConversionError&) {
        return {};
    }
}

} // namespace

namespace {

struct AftaleFelter {
    QString tekst;
    double start = 0, slut = 0;
    bool alarm = false;
    qint64 minutter = 0;
};

std::optional<AftaleFelter> aftaleFelter(const QString& post) {
    try {
        AftaleFelter f;
        f.tekst = HentFelt(post, kalTekst);
        f.start = StrToFloatLenient(HentFelt(post, kalStart));
        f.slut = StrToFloatLenient(HentFelt(post, kalSlut));
        f.alarm = HentFelt(post, kalFlag).startsWith(u'1');
        f.minutter = AlarmMinutterFraTekst(HentFelt(post, kalAlarmMinutter));
        return f;
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

// Whether the calendar holds another appointment alike in every field to post (the two then share
// one reminder, which stays while either is left).
bool harTvilling(const QString& post, double start) {
    return KalenderposterPaaDag(Kalenderliste().Aftaler, qint64(std::floor(start))).count(post) > 1;
}

// The reminder an appointment as stored has, unless an appointment alike in every field keeps it.
TAlarmNoegle egenAlarm(const QString& post, const AftaleFelter& f) {
    if (!f.alarm || harTvilling(post, f.start)) return {};
    return AftalensAlarm(f.tekst, f.start, f.slut, f.start - double(f.minutter) / 1440);
}

} // namespace

void SletAftale(const QString& post) {
    const std::optional<AftaleFelter> f = aftaleFelter(post);
    if (!f) return;
    const TAlarmNoegle alarm = egenAlarm(post, *f);
    // The entry and its reminder go as one step.
    QStringList alarmer;
    if (!alarm.Tom()) alarmer = IndlaesAlarmer();
    SletKalenderpost(KalenderpostNoegle(post));
    if (!alarm.Tom()) {
        FjernAlarm(alarmer, alarm);
        GemKalenderOgAlarmer(alarmer);
    } else if (Kalenderliste().Aendret) {
        GemKalender();
    }
}

QList<TKalDataRaekke> KalDataRaekker(int tilstand, double fra, double til, const QStringList& kilde,
                                     const QHash<QString, QString>& regnskaber) {
    QList<TKalDataRaekke> raekker;
    // An entry over several days is filed under each of them: it is listed on the first day of the
    // span that holds it. Two entries alike in every field on one day are two rows.
    QStringList forrigeDag;
    for (qint64 dag = qint64(std::floor(fra)); dag <= qint64(std::floor(til)); ++dag) {
        const int i = NavnIndeks(kilde, QString::number(dag));
        const QString vaerdi = i < 0 ? QString() : VaerdiILinje(kilde.at(i));
        const QStringList poster = vaerdi.isEmpty() ? QStringList() : LeesKommatekst(vaerdi);
        for (const QString& post : poster) {
            TKalDataRaekke r;
            r.Post = post;
            if (tilstand == 2) {
                r.Dato = DateToStr(double(dag));
                r.Tekst = post;
                raekker.append(r);
                continue;
            }
            if (forrigeDag.contains(post)) continue;
            const bool alarmListe = tilstand == 1;
            if (alarmListe) r.Paamindelse = kalDataTid(HentFelt(post, alTid));
            r.Fra = kalDataTid(HentFelt(post, alarmListe ? int(alStart) : int(kalStart)));
            r.Til = kalDataTid(HentFelt(post, alarmListe ? int(alSlut) : int(kalSlut)));
            r.Tekst = HentFelt(post, alarmListe ? int(alTekst) : int(kalTekst));
            const QString nr = HentFelt(post, alarmListe ? int(alNr) : int(kalNr));
            r.Aktivitet = nr.isEmpty() || nr == u"0" ? txt::Nej() : nr;
            const QString stempel = HentFelt(post, alarmListe ? int(alStempel) : int(kalStempel));
            if (!stempel.isEmpty()) r.Regnskab = regnskaber.value(stempel);
            r.Alarm = !alarmListe && HentFelt(post, kalFlag).startsWith(u'1');
            raekker.append(r);
        }
        forrigeDag = poster;
    }
    return raekker;
}

bool GemAftale(const TAftale& a, BeskedSvarer& svarer) {
    const std::optional<AftaleFelter> gl = a.GlPost.isEmpty() ? std::nullopt : aftaleFelter(a.GlPost);
    const bool havdeAlarm = gl && gl->alarm;
    const bool brugAlarmer = a.Alarm || havdeAlarm;
    QStringList alarmer;
    if (brugAlarmer) alarmer = IndlaesAlarmer();
    const qint64 minutter = AlarmMinutterFraTekst(a.AlarmMinutter);
    if (std::round((a.Slut - a.Start) * 24 * 60) < 15) {
        svarer.Besked(txt::AftaleMin15(), txt::Fejl(), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // Whatever was changed before this OK is on the disk, so a refusal below takes back exactly
    // what this OK did.
    if (Kalenderliste().Aendret) GemKalender();
    int afvist = 0;
    const double alarmTid = a.Start - double(minutter) / 1440;
    const TAlarmNoegle glAlarm = gl ? egenAlarm(a.GlPost, *gl) : TAlarmNoegle();
    bool ok = OpretKalenderpost(a.Tekst, QString(), gl ? KalenderpostNoegle(a.GlPost) : TKalenderpostNoegle(),
                                a.Start, a.Slut, 0, minutter, a.Alarm, false);
    if (ok) {
        if (a.Alarm) {
            if (!TilfoejAlarm(a.Tekst, QString(), alarmer, 0, a.Slut, a.Start, alarmTid, glAlarm))
                ++afvist;
        } else if (havdeAlarm) {
            FjernAlarm(alarmer, glAlarm);
        }
    }
    for (int k = 1; ok && k < a.Antal; ++k) {
        const double start = GentagTid(a.Start, a.Interval, k), slut = GentagTid(a.Slut, a.Interval, k);
        if (a.Alarm &&
            !TilfoejAlarm(a.Tekst, QString(), alarmer, 0, slut, start, start - double(minutter) / 1440, {}))
            ++afvist;
        ok = OpretKalenderpost(a.Tekst, QString(), {}, start, slut, 0, minutter, a.Alarm, false);
    }
    if (!ok) {
        // A refused entry has reloaded the calendar from the file: nothing of this OK remains.
        if (Kalenderliste().Aendret) IndlaesKalender();
        svarer.Besked(txt::IkkeLedigtIKalenderen(), txt::Fejl(), MB_OK | MB_ICONWARNING);
        return false;
    }
    if (a.Alarm && afvist > 0 &&
        svarer.Besked(txt::Udfyld(txt::AlarmerIkkeOprettet(), {txt::Produktnavn(), QString::number(afvist),
                                                               txt::OenskerDuAtFortsaette()}),
                      txt::Advarsel(), MB_YESNO | MB_ICONWARNING) != IDYES) {
        // Not going on leaves nothing of this OK: the file still holds the calendar from before it.
        IndlaesKalender();
        return true;
    }
    // The calendar and the reminders as one step: a kill never leaves an appointment without its
    // reminder, nor a reminder of an appointment that is not there.
    if (brugAlarmer)
        GemKalenderOgAlarmer(alarmer);
    else if (Kalenderliste().Aendret)
        GemKalender();
    return true;
}

} // namespace kvist
