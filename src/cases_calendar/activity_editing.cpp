#include "cases_calendar/activity_editing.h"

#include <cmath>

#include "cases_calendar/activity_list.h"
#include "cases_calendar/cases_texts.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/text_file.h"
#include "sets/set_files.h"

namespace kvist {

namespace {

// A number is taken when it was given before or an activity of the list carries it (a set whose
// "aktivitetnr.dat" is missing or behind its activities must not give a number twice).
bool aktivitetsnrOptaget(const AktivitetLister& aktiviteter, qint64 nr) {
    return aktiviteter.BrugteAktivitetsnr.contains(QString::number(nr)) ||
           FindAktivitet(aktiviteter, QString::number(nr)) >= 0;
}

} // namespace

qint64 LavesteLedigeAktivitetsnr(const AktivitetLister& aktiviteter) {
    qint64 nr = 1;
    while (nr < MaksAktivitetsnr && aktivitetsnrOptaget(aktiviteter, nr))
        ++nr;
    return nr;
}

QString TjekAktivitetsnr(const QString& tekst, qint64 foer, const AktivitetLister& aktiviteter, qint64& nr) {
    const std::optional<qint64> tal = TryParseInteger(tekst.trimmed());
    if (!tal || *tal < 1 || *tal > MaksAktivitetsnr)
        return txt::Udfyld(txt::Sagsnummerinterval(), {QStringLiteral("aktivitet"), QStringLiteral("1"),
                                                       QString::number(MaksAktivitetsnr)});
    nr = *tal;
    if (nr != foer && aktivitetsnrOptaget(aktiviteter, nr))
        return txt::Udfyld(txt::NummerAnvendesAllerede(), {QStringLiteral("aktivitet"), QString::number(nr)});
    return QString();
}

std::vector<TSkridtfil> AktivitetsfilerEfterOK(const QString& mappe, const AktivitetLister& aktiviteter, int index,
                                               const QString& linje, qint64 nyNr, AktivitetLister& efter) {
    efter = aktiviteter;
    GemAktivitetslinje(efter, index, linje);
    if (nyNr != 0) efter.BrugteAktivitetsnr.add(QString::number(nyNr));
    if (mappe.isEmpty()) return {};
    std::vector<TSkridtfil> filer{AktivitetsfilISkridt(mappe, efter)};
    // A number given is never given again: it is stored with the activity that took it.
    if (nyNr != 0)
        filer.push_back({QStringLiteral("aktivitetnr.dat"), TekstfilBytes(efter.BrugteAktivitetsnr.lines()), false,
                         false, mappe});
    return filer;
}

void GemAktivitetslinje(AktivitetLister& aktiviteter, int index, const QString& linje) {
    if (index >= 0 && index < aktiviteter.AktivitetListe.size()) aktiviteter.AktivitetListe.removeAt(index);
    const QString nrTekst = HentFoersteFelt(linje);
    if (index >= 0)
        for (QString& fundet : aktiviteter.AktivitetSoegeresultat)
            if (HentFoersteFelt(fundet) == nrTekst) {
                fundet = linje;
                break;
            }
    int pos = 0;
    while (pos < aktiviteter.AktivitetListe.size() &&
           CompareIntegerText(HentFoersteFelt(aktiviteter.AktivitetListe.at(pos)), nrTekst) <= 0)
        ++pos;
    aktiviteter.AktivitetListe.insert(pos, linje);
    aktiviteter.VisteAktiviteter = aktiviteter.AktivitetListe;
}

double SlutEfterStart(double start, double slut) {
    const double startDag = std::floor(start);
    double slutDag = std::floor(slut);
    if (startDag > slutDag) slutDag = startDag;
    if (slutDag > startDag) return slut - std::floor(slut) + slutDag;
    // Half-hour steps, counted in whole minutes so that a time list entry compares exactly.
    const auto minutter = [](double t) { return qint64(std::llround((t - std::floor(t)) * 1440.0)); };
    const qint64 fra = minutter(start);
    qint64 til = minutter(slut);
    if (til > fra) return slutDag + double(til) / 1440.0;
    if (fra >= 23 * 60 + 30) return slutDag + 1;
    // Step the end through the list entries (or from its own odd minute) until it is after the start.
    til = (til / 30) * 30;
    while (til <= fra)
        til += 30;
    return slutDag + double(til) / 1440.0;
}

} // namespace kvist
