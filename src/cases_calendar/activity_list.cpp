/*
 * Works on activities as plain comma-text lines: loading and storing them, reading single fields
 * and flags, picking the lines of a tree node, and marking activities as sales documents take them
 * up or let them go. The same line may sit in AktivitetListe, VisteAktiviteter and
 * AktivitetSoegeresultat at once, and the copies are matched by equal text, so a change needs the
 * old text at hand to reach the other lists. The functions that change the lists do so in memory;
 * storing is a separate call, and what writes or prepares the activity file checks it for damage
 * first.
 */
#include "cases_calendar/activity_list.h"

#include <algorithm>
#include <limits>

#include "cases_calendar/file_damage.h"
#include "cases_calendar/activity_texts.h"
#include "documents/orders.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/record_lists.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "foundation/user_names.h"
#include "sets/set_files.h"

namespace kvist {

namespace {

const QString kAktivitetFil = QStringLiteral("aktivitet.dat");
const QString kAktivitetsnrFil = QStringLiteral("aktivitetnr.dat");
const QString kAktivitetTyper = QStringLiteral("AktivitetTyper");

// nr must be 1 to 6, which HarAktivitetFlag checks before it calls here. AktivitetFlag pads the
// field, so a short or empty one still has the character.
QChar flagTegn(const QString& linje, int nr) {
    const QString f = AktivitetFlag(linje);
    return f.at(nr - 1);
}

// The fields of a line, padded so that every field up to nr exists.
QStringList felterTil(const QString& linje, int nr) {
    QStringList felter = LeesKommatekst(linje);
    // The test is <= so that index nr itself exists: nr 14 gives at least 15 fields. Fields beyond
    // nr are kept, so a line written back loses none of them.
    while (felter.size() <= nr)
        felter.append(QString());
    return felter;
}

// Goes on after a hit, so a line held more than once is replaced everywhere in the list.
void erstatLinje(QStringList& liste, const QString& gammel, const QString& ny) {
    for (QString& l : liste)
        if (l == gammel) l = ny;
}

// The integer entries of field 14 of every document line with more than 14 fields.
QList<qint64> aktivitetsnumre(const QString& linjer) {
    QList<qint64> numre;
    if (linjer.isEmpty()) return numre;
    // Three levels of comma text are unpacked: the document's lines, the fields of a line, and the
    // numbers in field 14. A field 14 of "12,15" gives 12 and 15; a number named twice is kept
    // twice.
    for (const QString& linje : LeesKommatekst(linjer)) {
        const QStringList felter = LeesKommatekst(linje);
        if (felter.size() <= 14) continue;
        for (const QString& nr : LeesKommatekst(felter.at(14)))
            if (const std::optional<qint64> tal = TryParseInteger(nr)) numre.append(*tal);
    }
    return numre;
}

} // namespace

const QStringList& StandardAktivitetstyper() {
    // Built on the first call and kept for the rest of the run, so the reference handed out stays
    // valid.
    static const QStringList t = LeesKommatekst(QStringLiteral(
        "Behandling,Besøg,Brev,Demonstration,E-mail,Fax,Ferie,Konsulentarbejde,Konsultation,Kursus,Møde,"
        "Seminar,Service,Support,Sygdom,Telefon"));
    return t;
}

QString AktivitetFlag(const QString& linje) {
    QString f = HentFelt(linje, akFlag);
    // "101" becomes "101000". A longer field is not cut, so writing the flags back keeps its extra
    // characters.
    if (f.size() < 6) f += QString(6 - f.size(), u'0');
    return f;
}

bool HarAktivitetFlag(const QString& linje, int nr) {
    // The range test comes first because flagTegn indexes without checking.
    return nr >= 1 && nr <= 6 && flagTegn(linje, nr) == u'1';
}

bool AktivitetErUdfoert(const QString& linje) {
    // Compares text, not a number: "04" is not done.
    return HentFelt(linje, akStatus) == QLatin1String("4");
}

QString AktivitetStatusTekst(const QString& linje) {
    const std::optional<qint64> i = TryParseInteger(HentFelt(linje, akStatus), 0, 4);
    return i ? OpgaveStatusNavne().at(int(*i)) : QString();
}

int AktivitetTilstandsbillede(const QString& linje) {
    const std::optional<qint64> status = TryParseInteger(HentFelt(linje, akStatus), 0, 4);
    if (!status) return -1;
    switch (*status) {
    case 0:
        return 4;
    case 1:
        return 5;
    case 2:
        return 0;
    case 3:
        return 2;
    default:
        // Only state 4 gets here, as the parse has refused anything outside 0 to 4. Flags "001000"
        // give 9, done and waiting to be carried over; "001100" and "000000" both give 1.
        return HarAktivitetFlag(linje, akfFakturerbar) && !HarAktivitetFlag(linje, akfOverfoert) ? 9 : 1;
    }
}

void IndlaesAktiviteter(const QString& mappe, AktivitetLister& aktiviteter) {
    // The caller's lists are emptied first and the new ones built aside, so an exception while
    // reading leaves neither the old set's lines nor half of the new ones. The found list starts
    // empty too.
    aktiviteter = AktivitetLister{};
    AktivitetLister ny;
    ny.BrugteAktivitetsnr.setLines(LaesTekstfilEllerTom(FilIMappe(mappe, kAktivitetsnrFil)));
    ny.AktivitetListe = LaesSagsfil(FilIMappe(mappe, kAktivitetFil), TSagsfilArt::Aktiviteter);
    const QString typer = LaesRegnskabVaerdiIMappe(mappe, kAktivitetTyper);
    // An empty stored value counts as none stored, so the default types come back then.
    ny.Aktivitetstyper = typer.isEmpty() ? StandardAktivitetstyper() : LeesKommatekst(typer);
    ny.VisteAktiviteter = ny.AktivitetListe;
    aktiviteter = std::move(ny);
}

void GemAktiviteter(const QString& mappe, const AktivitetLister& aktiviteter) {
    // A damaged file was never read whole: what the list holds does not replace it unasked.
    SikrUbeskadigetSagsfil(FilIMappe(mappe, kAktivitetFil), TSagsfilArt::Aktiviteter);
    SkrivTekstfil(FilIMappe(mappe, kAktivitetFil), aktiviteter.AktivitetListe);
}

TSkridtfil AktivitetsfilISkridt(const QString& mappe, const AktivitetLister& aktiviteter) {
    // The check comes before the bytes are made, so a damaged file stops the step before it has
    // anything to write. Nothing is written here.
    SikrUbeskadigetSagsfil(FilIMappe(mappe, kAktivitetFil), TSagsfilArt::Aktiviteter);
    return TSkridtfil{kAktivitetFil, TekstfilBytes(aktiviteter.AktivitetListe), false, false, mappe};
}

std::optional<TSaetfilSkrivning> AktivitetsfilEfterBilag(const QString& mappe, const AktivitetLister& aktiviteter,
                                                         const std::vector<TAktivitetsskift>& skift) {
    // The changes are tried on a copy, so the caller's lists stay as they are whether or not the
    // documents are stored in the end.
    AktivitetLister efter = aktiviteter;
    bool aendret = false;
    // Each change builds on the one before it. The |= always runs its right side; a
    // short-circuiting || would skip the remaining documents after the first that changed
    // something.
    for (const TAktivitetsskift& s : skift)
        aendret |= OpdaterAktiviteterFraBilag(efter, s.Id, s.Fakturanr, s.GamleLinjer, s.NyeLinjer, s.Kreditnota,
                                              s.Faktureret);
    if (!aendret) return std::nullopt;
    // Checked only when there is something to write: a damaged activity file does not stop
    // documents that touch no activity.
    SikrUbeskadigetSagsfil(FilIMappe(mappe, kAktivitetFil), TSagsfilArt::Aktiviteter);
    return TSaetfilSkrivning{kAktivitetFil, TekstfilBytes(efter.AktivitetListe), false};
}

void GemAktivitetstyper(const QString& mappe, const AktivitetLister& aktiviteter) {
    SkrivRegnskabVaerdiIMappe(mappe, kAktivitetTyper, SkrivKommatekst(aktiviteter.Aktivitetstyper));
}

int FindAktivitet(const AktivitetLister& aktiviteter, const QString& nr) {
    // The upper bound keeps the cast below from wrapping: 4294967297 would otherwise turn into 1
    // and find the wrong activity.
    const std::optional<qint64> tal = TryParseInteger(nr, 0, std::numeric_limits<quint32>::max());
    if (!tal) return -1;
    return FindLinjeMedNr(quint32(*tal), aktiviteter.AktivitetListe);
}

AktivitetKnude AktivitetKnudeVedPosition(int position, int antal) {
    if (position <= 0) return AktivitetKnude::Alle;
    // Counts from the end, since the number of types varies while the last six nodes are fixed.
    // With 3 types antal is 10: position 3 gives 7, a type; position 4 gives 6, Fakturerbare;
    // position 9 gives 1, Soegeresultat. The position must lie inside the tree, as one at or past
    // antal also comes out as Type.
    switch (antal - position) {
    case 1:
        return AktivitetKnude::Soegeresultat;
    case 2:
        return AktivitetKnude::IkkeFakturerbare;
    case 3:
        return AktivitetKnude::UdfoertIkkeOverfoert;
    case 4:
        return AktivitetKnude::IkkeUdfoertIkkeOverfoert;
    case 5:
        return AktivitetKnude::UdfoertOgOverfoert;
    case 6:
        return AktivitetKnude::Fakturerbare;
    default:
        return AktivitetKnude::Type;
    }
}

QStringList AktiviteterForKnude(const AktivitetLister& aktiviteter, AktivitetKnude knude,
                                const QString& type) {
    const QStringList& alle = aktiviteter.AktivitetListe;
    QStringList ud;
    // Appends the lines that meet the condition to ud, in list order.
    const auto hvor = [&](auto betingelse) {
        for (const QString& linje : alle)
            if (betingelse(linje)) ud.append(linje);
    };
    const auto fakturerbar = [](const QString& l) { return HarAktivitetFlag(l, akfFakturerbar); };
    const auto overfoert = [](const QString& l) { return HarAktivitetFlag(l, akfOverfoert); };
    switch (knude) {
    case AktivitetKnude::Alle:
        return alle;
    case AktivitetKnude::Soegeresultat:
        return aktiviteter.AktivitetSoegeresultat;
    case AktivitetKnude::Fakturerbare:
        hvor(fakturerbar);
        break;
    // The three state nodes do not add up to Fakturerbare: an activity carried to an order but not
    // yet done is listed there and under none of the three.
    case AktivitetKnude::UdfoertOgOverfoert:
        hvor([&](const QString& l) { return fakturerbar(l) && overfoert(l) && AktivitetErUdfoert(l); });
        break;
    case AktivitetKnude::IkkeUdfoertIkkeOverfoert:
        hvor([&](const QString& l) { return fakturerbar(l) && !overfoert(l) && !AktivitetErUdfoert(l); });
        break;
    case AktivitetKnude::UdfoertIkkeOverfoert:
        hvor([&](const QString& l) { return fakturerbar(l) && !overfoert(l) && AktivitetErUdfoert(l); });
        break;
    case AktivitetKnude::IkkeFakturerbare:
        hvor([&](const QString& l) { return !fakturerbar(l); });
        break;
    case AktivitetKnude::Type:
        // A line that does not hold the name anywhere is skipped before it is split.
        hvor([&](const QString& l) { return l.contains(type) && HentFelt(l, akType) == type; });
        break;
    }
    return ud;
}

QString NytAktivitetstypenavn(const QStringList& knudetekster) {
    const QString grund = txt::NyAktivitetstype();
    if (!knudetekster.contains(grund, Qt::CaseInsensitive)) return grund;
    // Ends because the node texts are finite. With "Ny aktivitetstype" and "ny aktivitetstype (1)"
    // in the tree the result is "Ny aktivitetstype (2)".
    for (int n = 1;; ++n) {
        const QString navn = QStringLiteral("%1 (%2)").arg(grund).arg(n);
        if (!knudetekster.contains(navn, Qt::CaseInsensitive)) return navn;
    }
}

int OmdoebAktivitetstype(AktivitetLister& aktiviteter, const QString& gammel, const QString& ny) {
    // The lines before the change are needed to find their copies in the other two lists. Old and
    // new are paired by index, which relies on ErstatFeltVaerdi changing lines in place without
    // moving, adding or removing any.
    const QStringList foer = aktiviteter.AktivitetListe;
    const int antal = ErstatFeltVaerdi(gammel, ny, akType, aktiviteter.AktivitetListe);
    for (int i = 0; i < foer.size(); ++i) {
        if (foer.at(i) == aktiviteter.AktivitetListe.at(i)) continue;
        erstatLinje(aktiviteter.VisteAktiviteter, foer.at(i), aktiviteter.AktivitetListe.at(i));
        erstatLinje(aktiviteter.AktivitetSoegeresultat, foer.at(i), aktiviteter.AktivitetListe.at(i));
    }
    return antal;
}

QString TjekAktivitetstypenavn(const QString& ny, const QStringList& knudetekster, const QString& eget) {
    return TjekNavn(Navneart::Aktivitetstype, ny, knudetekster, eget).fejl;
}

int SoegAktiviteter(AktivitetLister& aktiviteter, const QString& tekst, qint64 feltmaske) {
    QStringList fundet;
    // Looks through the shown lines, not the whole list, so a search while an earlier result is
    // shown narrows that result.
    SoegILinjer(tekst, true, aktiviteter.VisteAktiviteter, feltmaske, fundet);
    // No hit leaves the last result as it was: the page stays where it is.
    if (!fundet.isEmpty()) aktiviteter.AktivitetSoegeresultat = fundet;
    return int(fundet.size());
}

void SorterAktiviteter(QStringList& linjer, int kolonne, bool faldende) {
    SorterEfterKolonne(linjer, kolonne, faldende, SammenlignAktiviteter);
}

bool SletAktivitetVedIndeks(AktivitetLister& aktiviteter, int index, const TAktivitetKalenderKroge& kroge) {
    if (index < 0 || index >= aktiviteter.AktivitetListe.size()) return false;
    // A copy, since the line is still needed to clear the found list and is then removed from its
    // own. VisteAktiviteter is not touched here; the caller has to refill it.
    const QString linje = aktiviteter.AktivitetListe.at(index);
    double start = 0, slut = 0;
    bool tider = true;
    try {
        start = StrToFloatLenient(HentFelt(linje, akStart));
        slut = StrToFloatLenient(HentFelt(linje, akSlut));
    } catch (const ConversionError&) {
        // Without its times the activity has no entry or reminder to find.
        tider = false;
    }
    if (tider && HarAktivitetFlag(linje, akfAlarm)) {
        const qint64 minutter =
            TryParseInteger(HentFelt(linje, akAlarmMinutter), -1000000000, 1000000000).value_or(0);
        // The reminder is looked up by the time it goes off. Times are in days, so a start of
        // 45000.5 (noon) with 30 minutes' lead gives 45000.5 - 30/1440, about 45000.4792, which is
        // 11:30.
        kroge.SletAlarm(TryParseInteger(HentFelt(linje, akNr)).value_or(0), start - double(minutter) / 1440.0);
    }
    if (tider && HarAktivitetFlag(linje, akfKalender))
        kroge.SletKalenderpost(TryParseInteger(HentFelt(linje, akNr)).value_or(0), start, slut);
    aktiviteter.AktivitetSoegeresultat.removeAll(linje);
    aktiviteter.AktivitetListe.removeAt(index);
    return true;
}

bool SletAktivitet(AktivitetLister& aktiviteter, const QString& nr, const TAktivitetKalenderKroge& kroge) {
    // An unknown number gives index -1, which the range check there turns into false before any
    // hook is called.
    return SletAktivitetVedIndeks(aktiviteter, FindAktivitet(aktiviteter, nr), kroge);
}

bool MarkerAktivitet(AktivitetLister& aktiviteter, const QString& nr, qint64 ordreId, qint64 fakturanr,
                     bool faktureret, bool fjern) {
    const int i = FindAktivitet(aktiviteter, nr);
    if (i < 0) return false;
    const QString gammel = aktiviteter.AktivitetListe.at(i);
    // Padded up to field 14, so that the flag, order and invoice fields can be assigned by index
    // even in a short line.
    QStringList felter = felterTil(gammel, akFaktura);
    QString flag = AktivitetFlag(gammel);
    // An invoiced activity stays as its invoice left it.
    if (flag.at(akfFaktureret - 1) == u'1') return false;
    // Taking the mark off leaves field 14 alone; only the invoiced mark sets it, and an activity
    // with that mark does not get this far.
    if (fjern) {
        flag[akfOverfoert - 1] = u'0';
        felter[akOrdre].clear();
    } else {
        flag[akfOverfoert - 1] = u'1';
        if (faktureret) {
            flag[akfFaktureret - 1] = u'1';
            felter[akFaktura] = QString::number(fakturanr);
        }
        felter[akOrdre] = QString::number(ordreId);
    }
    felter[akFlag] = flag;
    const QString ny = SkrivKommatekst(felter);
    aktiviteter.AktivitetListe[i] = ny;
    erstatLinje(aktiviteter.VisteAktiviteter, gammel, ny);
    erstatLinje(aktiviteter.AktivitetSoegeresultat, gammel, ny);
    // True means that the activity was found and not yet invoiced, even if the new text happens to
    // equal the old.
    return true;
}

bool OpdaterAktiviteterFraBilag(AktivitetLister& aktiviteter, qint64 ordreId, qint64 fakturanr,
                                const QString& gamleLinjer, const QString& nyeLinjer, bool kreditnota,
                                bool faktureret) {
    // Numbers are struck from gamle as they turn up in the new lines; what remains has left the
    // document. With 5 and 7 before and 7 and 9 now, an ordinary order leaves 7 alone, marks 9 and
    // clears 5.
    QList<qint64> gamle = aktivitetsnumre(gamleLinjer);
    bool aendret = false;
    for (const qint64 nr : aktivitetsnumre(nyeLinjer)) {
        // On invoicing, numbers already on the document are marked again too, to get the invoiced
        // mark and the invoice number. A credit note works the other way round: its numbers lose
        // the transfer mark.
        if (faktureret || !gamle.contains(nr))
            aendret |=
                MarkerAktivitet(aktiviteter, QString::number(nr), ordreId, fakturanr, faktureret, kreditnota);
        gamle.removeOne(nr);
    }
    // Lines taken off the document.
    for (const qint64 nr : std::as_const(gamle))
        aendret |= MarkerAktivitet(aktiviteter, QString::number(nr), ordreId, fakturanr, false, !kreditnota);
    return aendret;
}

} // namespace kvist
