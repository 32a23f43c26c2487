#include "cases_calendar/activity_calendar.h"

#include <cmath>

#include "cases_calendar/calendar_list.h"
#include "cases_calendar/calendar_reminders.h"
#include "cases_calendar/calendar_texts.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/hourglass.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "foundation/text_lists.h"
#include "foundation/userdata.h"

namespace kvist {

namespace {

qint64 dagnummer(double t) {
    return qint64(std::floor(t));
}

std::optional<double> tal(const QString& tekst) {
    try {
        return StrToFloatLenient(tekst);
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

// Takes the records of the period's days whose stamp field equals stempel out of a Name=Value list
// of comma-text lists.
void fjernStempel(QStringList& liste, double start, double slut, int stempelFelt, const QString& stempel) {
    for (int i = liste.size() - 1; i >= 0; --i) {
        const std::optional<qint64> dag = TryParseInteger(liste.at(i).section(u'=', 0, 0));
        if (!dag || *dag < dagnummer(start) || *dag > dagnummer(slut)) continue;
        const QString vaerdi = VaerdiILinje(liste.at(i));
        QStringList poster = vaerdi.isEmpty() ? QStringList() : LeesKommatekst(vaerdi);
        const qsizetype foer = poster.size();
        poster.erase(std::remove_if(poster.begin(), poster.end(),
                                    [&](const QString& p) { return HentFelt(p, stempelFelt) == stempel; }),
                     poster.end());
        if (poster.size() == foer) continue;
        if (poster.isEmpty())
            liste.removeAt(i);
        else
            liste[i] = QString::number(*dag) + u'=' + SkrivKommatekst(poster);
    }
}

} // namespace

int SletAktiviteter(AktivitetLister& aktiviteter, const QStringList& numre, const QString& mappe,
                    const QString& stempel) {
    TKalenderliste& g = Kalenderliste();
    const QStringList kalenderFoer = g.Aftaler;
    const bool aendretFoer = g.Aendret;
    AktivitetLister efter = aktiviteter;
    std::optional<QStringList> alarmer;
    bool alarmFjernet = false;
    TAktivitetKalenderKroge k;
    // The reminders are read once, and only when an activity had one.
    k.SletAlarm = [&](qint64 nr, double tid) {
        if (!alarmer) alarmer = IndlaesAlarmer();
        alarmFjernet |= FjernAlarm(*alarmer, AktivitetensAlarm(nr, stempel, tid));
    };
    k.SletKalenderpost = [&](qint64 nr, double start, double slut) {
        return SletKalenderpost(AktivitetsNoegle(nr, stempel, start, slut));
    };
    int antal = 0;
    try {
        for (const QString& nr : numre)
            antal += SletAktivitet(efter, nr, k) ? 1 : 0;
        if (antal == 0) return 0;
        // The activities, their entries and their reminders as one step: a kill never leaves an
        // activity gone with its reminder still ringing, nor an entry without its reminder.
        std::vector<TSkridtfil> saetfiler;
        if (!mappe.isEmpty()) saetfiler.push_back(AktivitetsfilISkridt(mappe, efter));
        if (alarmFjernet)
            GemKalenderOgAlarmer(*alarmer, std::move(saetfiler));
        else if (g.Aendret)
            GemKalenderMed(std::move(saetfiler));
        else if (!mappe.isEmpty())
            GemAktiviteter(mappe, efter);
    } catch (const KvistError&) {
        g.Aftaler = kalenderFoer;
        g.Aendret = aendretFoer;
        throw;
    }
    aktiviteter = std::move(efter);
    return antal;
}

bool OpdaterKalenderMedAktiviteter(const QStringList& aktiviteter, double start, double slut,
                                   const QString& stempel) {
    Timeglas timeglas;
    TKalenderliste& g = Kalenderliste();
    const QStringList foer = g.Aftaler;
    const bool aendretFoer = g.Aendret;
    SkrivTekstfil(BrugerdataFil(kKalenderBAK), foer);

    fjernStempel(g.Aftaler, start, slut, kalStempel, stempel);
    g.Aendret = true;
    QStringList alarmer = IndlaesAlarmer();
    fjernStempel(alarmer, start, slut, alStempel, stempel);

    bool ok = true;
    for (const QString& linje : aktiviteter) {
        const QStringList f = LeesKommatekst(linje);
        const auto felt = [&](int i) { return i < f.size() ? f.at(i) : QString(); };
        const std::optional<double> fra = tal(felt(akStart)), til = tal(felt(akSlut));
        // An activity without its times has nothing to put in the calendar.
        if (!fra || !til) continue;
        const qint64 nr = TryParseInteger(felt(akNr)).value_or(0);
        if (HarAktivitetFlag(linje, akfAlarm)) {
            const qint64 minutter = TryParseInteger(felt(akAlarmMinutter), 0, 1000000000).value_or(0);
            if (!TilfoejAlarm(felt(akNavn), stempel, alarmer, nr, *til, *fra,
                              *fra - double(minutter) / 1440.0, {})) {
                ok = false;
                break;
            }
        }
        // The calendar is not written part-way: a refusal puts back the list held before the rebuild.
        if (HarAktivitetFlag(linje, akfKalender) &&
            !OpretKalenderpost(felt(akNavn), stempel, {}, *fra, *til, nr, 0, false, false)) {
            ok = false;
            break;
        }
    }
    if (!ok) {
        g.Aftaler = foer;
        g.Aendret = aendretFoer;
        return false;
    }
    // The calendar and the reminders as one step, a kill cannot leave one rebuilt without the other.
    GemKalenderOgAlarmer(alarmer);
    return true;
}

bool GemAktivitetIKalender(const TAktivitetIKalender& a, BeskedSvarer& svarer, std::vector<TSkridtfil> saetfiler) {
    const bool brugAlarmer = a.Alarm || a.HavdeAlarm;
    QStringList alarmer;
    if (brugAlarmer) alarmer = IndlaesAlarmer();
    // Whatever was changed before this OK is on the disk, so a refusal below takes back exactly
    // what this OK did.
    if (Kalenderliste().Aendret) GemKalender();
    // The activity's own entry as it was opened: another set's activity at the same time stays.
    const TKalenderpostNoegle egenPost = AktivitetsNoegle(a.FoerNr, a.Stempel, a.FoerStart, a.FoerSlut);
    if (a.Kalender) {
        bool ok = true;
        if (!a.VarIKalender)
            ok = OpretKalenderpost(a.Navn, a.Stempel, {}, a.Start, a.Slut, a.Nr, -1, a.Alarm, true);
        else if (a.Aendret)
            ok = OpretKalenderpost(a.Navn, a.Stempel, egenPost, a.Start, a.Slut, a.Nr, 0, a.Alarm, true);
        if (!ok) {
            svarer.Besked(txt::IkkeLedigtIKalenderen(), txt::Fejl(), MB_OK | MB_ICONWARNING);
            return false;
        }
    }
    if (brugAlarmer) {
        const TAlarmNoegle foerAlarm =
            a.HavdeAlarm ? AktivitetensAlarm(a.FoerNr, a.Stempel, a.FoerStart - double(a.FoerMinutter) / 1440.0)
                         : TAlarmNoegle();
        if (a.Alarm) {
            const double alarmTid = a.Start - double(std::max<qint64>(0, a.AlarmMinutter)) / 1440.0;
            // Only a reminder the activity had is taken away: another one at that time is not its own.
            if (!TilfoejAlarm(a.Navn, a.Stempel, alarmer, a.Nr, a.Slut, a.Start, alarmTid, foerAlarm)) {
                const QString spoergsmaal =
                    QStringLiteral("Der er allerede oprettet en alarm på det angivne tidspunkt %1. %2")
                        .arg(FormatDateTimeText(alarmTid, true), txt::OenskerDuAtFortsaette());
                if (svarer.Besked(spoergsmaal, txt::Advarsel(), MB_YESNO | MB_ICONQUESTION) != IDYES) {
                    // The file holds the calendar from before this OK.
                    if (Kalenderliste().Aendret) IndlaesKalender();
                    return false;
                }
            }
        } else {
            FjernAlarm(alarmer, foerAlarm);
        }
    }
    if (!a.Kalender && a.VarIKalender) SletKalenderpost(egenPost);
    // The calendar, the reminders and the activity as one step: a kill never leaves the activity's
    // entry without its reminder, a reminder of an entry that is not there, nor the activity
    // without the entry and the reminder it was saved with.
    if (brugAlarmer) {
        GemKalenderOgAlarmer(alarmer, std::move(saetfiler));
    } else if (Kalenderliste().Aendret) {
        GemKalenderMed(std::move(saetfiler));
    } else if (!saetfiler.empty()) {
        // Nothing of the calendar changes: the set's files are a step of their own folder.
        const QString mappe = saetfiler.front().Mappe;
        for (TSkridtfil& f : saetfiler)
            f.Mappe.clear();
        SkrivSkridt(mappe, saetfiler);
    }
    return true;
}

} // namespace kvist
