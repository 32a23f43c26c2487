/*
 * Reads, changes and writes the check list and the day notes, and works out repeat dates. The note
 * functions change a list the caller holds; nothing reaches the disk until GemNoter or
 * GemHuskOgNoter is called. Before either file is written, SikrUbeskadigetSagsfil is called for
 * it. Repeats go from an interval index through a table to a shift in days or months.
 */
#include "cases_calendar/calendar_notes.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "cases_calendar/calendar_list.h"
#include "cases_calendar/file_damage.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/text_file.h"
#include "foundation/text_lists.h"
#include "foundation/userdata.h"
#include "sets/set_step.h"

namespace kvist {

namespace {

struct GentagSkridt {
    int dage, maaneder;
};
// Indexed by the position in Gentagelsesintervaller, so both must keep the same order; a row with
// months has no days.
constexpr GentagSkridt kGentagSkridt[] = {{1, 0}, {7, 0}, {14, 0}, {0, 1}, {0, 3}, {0, 6}, {0, 12}};

double flytMaaneder(double tid, int maaneder) {
    int aar = 0, maaned = 0, dag = 0;
    DecodeDate(tid, aar, maaned, dag);
    const double klokken = tid - std::floor(tid);
    // Months count from zero so that division and remainder split them: January 2023 plus 1 gives
    // 24277, which is year 2023 and month 2.
    int m = (aar * 12 + (maaned - 1)) + maaneder;
    aar = m / 12;
    maaned = m % 12 + 1;
    // 31 January moved one month becomes 28 February in a common year.
    dag = std::min(dag, DaysInMonth(aar, maaned));
    return EncodeDate(aar, maaned, dag) + klokken;
}

} // namespace

QStringList LaesHuskepunkter() {
    return LaesSagsfil(HuskFil(), TSagsfilArt::Huskeliste);
}

void GemHuskepunkter(const QStringList& punkter) {
    SikrUbeskadigetSagsfil(HuskFil(), TSagsfilArt::Huskeliste);
    SkrivTekstfil(HuskFil(), punkter);
}

QStringList LaesNoter() {
    return LaesSagsfil(NoterFil(), TSagsfilArt::Noter);
}

void GemNoter(QStringList& noter) {
    SikrUbeskadigetSagsfil(NoterFil(), TSagsfilArt::Noter);
    std::sort(noter.begin(), noter.end());
    SkrivTekstfil(NoterFil(), noter);
}

void GemHuskOgNoter(const QStringList& punkter, QStringList& noter) {
    const QString husk = HuskFil(), noterFil = NoterFil();
    if (husk.isEmpty() || noterFil.isEmpty()) {
        // Without a data folder there is nowhere to write: the writers tell so.
        GemHuskepunkter(punkter);
        GemNoter(noter);
        return;
    }
    // Both checks come before the sort and the write: if one throws, the caller's list keeps its
    // order and neither file is touched.
    SikrUbeskadigetSagsfil(husk, TSagsfilArt::Huskeliste);
    SikrUbeskadigetSagsfil(noterFil, TSagsfilArt::Noter);
    std::sort(noter.begin(), noter.end());
    std::vector<TSkridtfil> filer{{QFileInfo(husk).fileName(), TekstfilBytes(punkter), false},
                                  {QFileInfo(noterFil).fileName(), TekstfilBytes(noter), false}};
    if (Kalenderliste().Aendret)
        GemKalenderMed(std::move(filer));
    else
        SkrivSkridt(QFileInfo(husk).absolutePath(), filer, KalenderskridtetsFiler());
}

QStringList Notelinjer(const QStringList& noter, qint64 dag) {
    const int i = NavnIndeks(noter, QString::number(dag));
    if (i < 0) return {};
    const QString vaerdi = VaerdiILinje(noter.at(i));
    return vaerdi.isEmpty() ? QStringList() : LeesKommatekst(vaerdi);
}

void SaetNote(QStringList& noter, qint64 dag, const QStringList& linjer) {
    const int i = NavnIndeks(noter, QString::number(dag));
    // A single empty line counts as no note, so TilfoejNotelinje with an empty line on a day
    // without a note stores nothing.
    const bool tom = linjer.isEmpty() || (linjer.size() == 1 && linjer.first().isEmpty());
    if (tom) {
        if (i >= 0) noter.removeAt(i);
        return;
    }
    const QString linje = QString::number(dag) + u'=' + SkrivKommatekst(linjer);
    if (i >= 0)
        noter[i] = linje;
    else
        noter.append(linje);
}

void TilfoejNotelinje(QStringList& noter, qint64 dag, const QString& linje) {
    QStringList linjer = Notelinjer(noter, dag);
    linjer.append(linje);
    SaetNote(noter, dag, linjer);
}

QStringList Gentagelsesintervaller() {
    return {QStringLiteral("Dag"),   QStringLiteral("Uge"),     QStringLiteral("14 dage"),
            QStringLiteral("Måned"), QStringLiteral("Kvartal"), QStringLiteral("Halvår"),
            QStringLiteral("År")};
}

double GentagTid(double tid, int interval, int k) {
    // An index outside 0 to 6 takes the nearest end: 9 repeats yearly.
    const GentagSkridt s = kGentagSkridt[std::clamp(interval, 0, 6)];
    if (s.maaneder == 0) return tid + double(k) * s.dage;
    // Counted from the first time, not the previous step: 31 January gives 31 March at k = 2, not
    // 28 March.
    return flytMaaneder(tid, k * s.maaneder);
}

// The time of day is dropped, and k = 0 puts the first date itself in the list.
QList<double> Notedatoer(double foerste, int interval, int antal) {
    QList<double> datoer;
    for (int k = 0; k < antal; ++k)
        datoer.append(GentagTid(std::floor(foerste), interval, k));
    return datoer;
}

} // namespace kvist
