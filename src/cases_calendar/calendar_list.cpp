/*
 * Holds the calendar in memory as one shared list of lines, one line per day, and moves it to and
 * from its file. Adding and deleting change only the list and set Aendret; a save writes it,
 * clears the mark and then calls the listener. An entry over several days is stored as the same
 * text under each day it touches, so changes walk through all its days. Loading again from the
 * file is how a refused entry is undone, which makes it matter what was saved beforehand.
 */
#include "cases_calendar/calendar_list.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "cases_calendar/calendar_texts.h"
#include "cases_calendar/file_damage.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "foundation/text_lists.h"
#include "foundation/userdata.h"
#include "sets/set_step.h"

namespace kvist {

namespace {

// The index of the day's line; -1 when the day has none.
int dagIndeks(const QStringList& aftaler, qint64 dag) {
    return NavnIndeks(aftaler, QString::number(dag));
}

// A date-time text of a file as a number; nothing when it is none.
std::optional<double> kalenderTal(const QString& tekst) {
    // An unreadable time becomes no value, so callers can pass over one bad entry instead of
    // stopping.
    try {
        return StrToFloatLenient(tekst);
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

// The minute of the month: (day of the month - 1) x 1440 + hour x 60 + minute.
int maanedsminut(double t) {
    int aar = 0, maaned = 0, dag = 0, time = 0, minut = 0, sekund = 0, ms = 0;
    DecodeDate(t, aar, maaned, dag);
    DecodeTime(t, time, minut, sekund, ms);
    // The 3rd at 14:30 gives 2 x 1440 + 14 x 60 + 30 = 3750; seconds are dropped.
    return (dag - 1) * 1440 + time * 60 + minut;
}

// The new entry's own start or end falls strictly inside an existing entry.
bool kolliderer(double start, double slut, const QStringList& poster) {
    // The minutes are compared besides the times themselves, so entries that only meet do not
    // collide even if their fractions differ slightly: after 10:00-11:00 one may start at 11:00,
    // but not at 10:30.
    const int mStart = maanedsminut(start), mSlut = maanedsminut(slut);
    for (const QString& post : poster) {
        const std::optional<double> xs = kalenderTal(HentFelt(post, kalStart)), xe = kalenderTal(HentFelt(post, kalSlut));
        if (!xs || !xe) continue;
        const int ms = maanedsminut(*xs), me = maanedsminut(*xe);
        if (start > *xs && start < *xe && mStart != ms && mStart != me) return true;
        if (slut > *xs && slut < *xe && mSlut != ms && mSlut != me) return true;
    }
    return false;
}

// Kept inside a function so that it exists at the first use, whatever the start order of other
// files.
std::function<void()>& kalenderLytter() {
    static std::function<void()> lytter;
    return lytter;
}

qint64 kalenderDagnummer(double t) {
    return qint64(std::floor(t));
}

} // namespace

TKalenderliste& Kalenderliste() {
    static TKalenderliste liste;
    return liste;
}

void IndlaesKalender() {
    TKalenderliste& g = Kalenderliste();
    // Unsaved changes are dropped here, which OpretKalenderpost relies on to take back a
    // half-filed entry.
    g.Aftaler.clear();
    g.Aendret = false;
    g.Aftaler = LaesSagsfil(KalenderFil(), TSagsfilArt::Kalender);
}

void GemKalender() {
    TKalenderliste& g = Kalenderliste();
    // A damaged calendar file was never read whole: the list does not replace it unasked.
    SikrUbeskadigetSagsfil(KalenderFil(), TSagsfilArt::Kalender);
    SkrivTekstfil(KalenderFil(), g.Aftaler);
    // Cleared only after the write, so a write that throws leaves the list marked as changed.
    g.Aendret = false;
    // A copy is called, so the listener may itself set another one while it runs.
    if (const std::function<void()> lytter = kalenderLytter()) lytter();
}

void GemKalenderMed(std::vector<TSkridtfil> andre) {
    const QString fil = KalenderFil();
    if (fil.isEmpty() || andre.empty()) {
        // Without a data folder there is nowhere to write: the writer tells so.
        GemKalender();
        return;
    }
    TKalenderliste& g = Kalenderliste();
    SikrUbeskadigetSagsfil(fil, TSagsfilArt::Kalender);
    // The calendar and the other files go into one step, so they are not saved by separate writes
    // that could leave one without the other.
    std::vector<TSkridtfil> filer{{QFileInfo(fil).fileName(), TekstfilBytes(g.Aftaler), false}};
    for (TSkridtfil& f : andre) {
        f.Kontrol = false;
        filer.push_back(std::move(f));
    }
    SkrivSkridt(QFileInfo(fil).absolutePath(), filer, KalenderskridtetsFiler());
    g.Aendret = false;
    if (const std::function<void()> lytter = kalenderLytter()) lytter();
}

// There is one listener: a new one replaces the old, and an empty function turns the call off.
void SaetKalenderLytter(std::function<void()> lytter) {
    kalenderLytter() = std::move(lytter);
}

QStringList KalenderposterPaaDag(const QStringList& aftaler, qint64 dag) {
    const int i = dagIndeks(aftaler, dag);
    if (i < 0) return {};
    // The line is "day=entries", a comma text whose items are themselves comma texts, so an
    // entry's fields need a second reading.
    const QString vaerdi = VaerdiILinje(aftaler.at(i));
    return vaerdi.isEmpty() ? QStringList() : LeesKommatekst(vaerdi);
}

QString DagensPosterKort(const QStringList& aftaler, qint64 dag) {
    // The 5th of March starts the text as "5.3.", and each entry with a readable start follows
    // after a dash.
    QString tekst = SerialToQDate(double(dag)).toString(QStringLiteral("d.M."));
    for (const QString& post : KalenderposterPaaDag(aftaler, dag)) {
        QString start;
        try {
            start = FormatHourMinute(StrToFloatLenient(HentFelt(post, kalStart)));
        } catch (const ConversionError&) {
            continue; // an entry without a readable start is not shown in the columns either
        }
        tekst += QStringLiteral(" - ") + start + u' ' + HentFelt(post, kalTekst);
    }
    return tekst;
}

void SaetKalenderposterPaaDag(QStringList& aftaler, qint64 dag, const QStringList& poster) {
    const int i = dagIndeks(aftaler, dag);
    // A day without entries keeps no line. A new day is appended at the end, as days are found by
    // name and not by position.
    if (poster.isEmpty()) {
        if (i >= 0) aftaler.removeAt(i);
        return;
    }
    const QString linje = QString::number(dag) + u'=' + SkrivKommatekst(poster);
    if (i >= 0)
        aftaler[i] = linje;
    else
        aftaler.append(linje);
}

TKalenderpostNoegle KalenderpostNoegle(const QString& post) {
    const std::optional<double> start = kalenderTal(HentFelt(post, kalStart)),
                                slut = kalenderTal(HentFelt(post, kalSlut));
    // Without both times the days to search are unknown; the empty key makes SletKalenderpost do
    // nothing.
    if (!start || !slut) return {};
    const qint64 nr = TryParseInteger(HentFelt(post, kalNr)).value_or(0);
    // An entry with an activity number is known by number and stamp, so it is found even if its
    // text has changed; others are known by their whole text.
    if (nr != 0) return AktivitetsNoegle(nr, HentFelt(post, kalStempel), *start, *slut);
    TKalenderpostNoegle k;
    k.Post = post;
    k.Start = *start;
    k.Slut = *slut;
    return k;
}

// Post stays empty, which tells SletKalenderpost to match by number and stamp. The times must
// cover the days the entry is filed under, as no other days are searched.
TKalenderpostNoegle AktivitetsNoegle(qint64 nr, const QString& stempel, double start, double slut) {
    TKalenderpostNoegle k;
    k.Nr = nr;
    k.Stempel = stempel;
    k.Start = start;
    k.Slut = slut;
    return k;
}

bool SletKalenderpost(const TKalenderpostNoegle& noegle) {
    if (noegle.Tom()) return false;
    TKalenderliste& g = Kalenderliste();
    const auto egen = [&](const QString& p) {
        return HentFelt(p, kalStempel) == noegle.Stempel &&
               TryParseInteger(HentFelt(p, kalNr)).value_or(0) == noegle.Nr;
    };
    bool fjernet = false;
    for (qint64 d = kalenderDagnummer(noegle.Start); d <= kalenderDagnummer(noegle.Slut); ++d) {
        QStringList poster = KalenderposterPaaDag(g.Aftaler, d);
        const qsizetype foer = poster.size();
        if (!noegle.Post.isEmpty())
            poster.removeOne(noegle.Post);
        else
            poster.erase(std::remove_if(poster.begin(), poster.end(), egen), poster.end());
        if (poster.size() == foer) continue;
        SaetKalenderposterPaaDag(g.Aftaler, d, poster);
        fjernet = true;
    }
    if (fjernet) g.Aendret = true;
    return fjernet;
}

bool OpretKalenderpost(const QString& tekst, const QString& stempel, const TKalenderpostNoegle& erstattet,
                       double start, double slut, qint64 nr, qint64 alarmMinutter, bool alarm, bool gemFoerst) {
    TKalenderliste& g = Kalenderliste();
    // A refusal below reloads the file, so changes not saved by then are lost too. A caller
    // passing false must save first itself, as GemAftale does before a series.
    if (gemFoerst && g.Aendret) GemKalender();
    // The replaced entry goes first, or moving an appointment by half an hour could collide with
    // its own old place.
    SletKalenderpost(erstattet);

    const qint64 foersteDag = kalenderDagnummer(start), sidsteDag = kalenderDagnummer(slut);
    // The first character tells of a reminder, the second that the entry runs past its first day.
    QString flag = QStringLiteral("000");
    if (alarm) flag[0] = u'1';
    if (sidsteDag > foersteDag) flag[1] = u'1';
    const QString post = SkrivKommatekst({QString::number(nr), flag, FloatToStr(start), FloatToStr(slut),
                                          tekst, stempel, QString::number(alarmMinutter)});
    // An end on a day before the start is refused like a collision.
    bool ok = sidsteDag >= foersteDag;
    // From 45000.5 to 45002.25 the entry is filed under 45000, 45001 and 45002. A collision on the
    // last comes after the first two are filed, hence the reload.
    for (qint64 d = foersteDag; ok && d <= sidsteDag; ++d) {
        QStringList poster = KalenderposterPaaDag(g.Aftaler, d);
        if (kolliderer(start, slut, poster)) {
            ok = false;
            break;
        }
        poster.append(post);
        // Entries with equal starts keep their order, the new one last; an unreadable start counts
        // as 0.
        std::stable_sort(poster.begin(), poster.end(), [](const QString& a, const QString& b) {
            return kalenderTal(HentFelt(a, kalStart)).value_or(0) < kalenderTal(HentFelt(b, kalStart)).value_or(0);
        });
        SaetKalenderposterPaaDag(g.Aftaler, d, poster);
    }
    if (ok) {
        g.Aendret = true;
        return true;
    }
    // The file holds the calendar as it was before this call.
    IndlaesKalender();
    return false;
}

} // namespace kvist
