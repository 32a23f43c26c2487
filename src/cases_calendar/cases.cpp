/*
 * Keeps the cases of one open set in memory as comma-text lines and writes them back to the set's
 * files. IndlaesSager fills a SagLister, the other functions search or change it, and the caller
 * then stores the result with GemSager and GemSagsgrupper; TagSagsnr and TilfoejSagsbevaegelse
 * also write a file themselves. The shown and found lists hold copies of the lines in SagListe,
 * matched by their exact text, so a changed line has to be replaced there by its old text.
 * Functions that change groups or delete a case leave VisteSager alone, and FyldVisteSager has to
 * be called again after them.
 */
#include "cases_calendar/cases.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>
#include <vector>

#include "cards_items/cards_texts.h"
#include "cases_calendar/cases_texts.h"
#include "cases_calendar/file_damage.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/record_lists.h"
#include "foundation/side_by_side.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "foundation/user_names.h"
#include "sets/set_files.h"

namespace kvist {

namespace {

const QString kSagerFil = QStringLiteral("sager.dat");
const QString kSagsnrFil = QStringLiteral("sagsnr.dat");
const QString kSagsgrupper = QStringLiteral("Sagsgrupper");

// Totals read from a file may be anything: a sum that does not fit stops at the largest amount.
qint64 sagSum(qint64 a, qint64 b) {
    qint64 r = 0;
    if (!__builtin_add_overflow(a, b, &r)) return r;
    // Two numbers can only overflow when both have the same sign, so the sign of b alone tells
    // which limit was passed.
    return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}
// The lowest qint64 has no positive counterpart, and negating it would be undefined, so it becomes
// the highest value instead.
qint64 sagMinus(qint64 a) {
    return a == std::numeric_limits<qint64>::min() ? std::numeric_limits<qint64>::max() : -a;
}

// Replaces the line of equal text in a list (the shown and found lists hold copies).
void erstatSagslinje(QStringList& liste, const QString& gammel, const QString& ny) {
    // Only the first line of that text is replaced; a list without it, such as a search that did
    // not find the case, stays as it is.
    const qsizetype i = liste.indexOf(gammel);
    if (i >= 0) liste[i] = ny;
}

} // namespace

void IndlaesSager(const QString& mappe, SagLister& sager) {
    // The caller's lists are emptied first and the new ones are built aside in ny. When a read
    // throws halfway, sager is therefore empty and not a mix of two sets or a half-filled one.
    sager = SagLister{};
    SagLister ny;
    ny.BrugteSagsnr.setLines(LaesTekstfilEllerTom(FilIMappe(mappe, kSagsnrFil)));
    ny.SagListe = LaesSagsfil(FilIMappe(mappe, kSagerFil), TSagsfilArt::Sager);
    const QString grupper = LaesRegnskabVaerdiIMappe(mappe, kSagsgrupper);
    if (!grupper.isEmpty()) ny.Sagsgrupper = LeesKommatekst(grupper);
    ny.VisteSager = ny.SagListe;
    sager = std::move(ny);
}

void GemSager(const QString& mappe, const SagLister& sager) {
    // A damaged file was never read whole: what the list holds does not replace it unasked.
    SikrUbeskadigetSagsfil(FilIMappe(mappe, kSagerFil), TSagsfilArt::Sager);
    SkrivTekstfil(FilIMappe(mappe, kSagerFil), sager.SagListe);
}

void GemBrugteSagsnr(const QString& mappe, const SagLister& sager) {
    SkrivTekstfil(FilIMappe(mappe, kSagsnrFil), sager.BrugteSagsnr.lines());
}

// No groups are stored as an empty value, which IndlaesSager reads back as an empty list without
// splitting it.
void GemSagsgrupper(const QString& mappe, const SagLister& sager) {
    SkrivRegnskabVaerdiIMappe(mappe, kSagsgrupper,
                              sager.Sagsgrupper.isEmpty() ? QString() : SkrivKommatekst(sager.Sagsgrupper));
}

int FindSag(const SagLister& sager, qint64 nr) {
    // The range is tested before the cast, since a quint32 wraps around: 4294967297 would turn
    // into 1 and find the wrong case.
    if (nr < 0 || nr > std::numeric_limits<quint32>::max()) return -1;
    return FindLinjeMedNr(quint32(nr), sager.SagListe);
}

bool SagFindes(const SagLister& sager, qint64 nr) {
    return FindSag(sager, nr) >= 0;
}

QString SagsnavnForNr(const SagLister& sager, qint64 nr) {
    const int i = FindSag(sager, nr);
    return i < 0 ? QString() : HentFelt(sager.SagListe.at(i), sfNavn);
}

bool TilfoejSagsbevaegelse(const QString& mappe, SagLister& sager, quint32 sag, bool tilbagefoer,
                           qint64 beloeb, double nu) {
    const int i = FindLinjeMedNr(sag, sager.SagListe);
    if (i >= 0) {
        const QString gammel = sager.SagListe.at(i);
        QStringList felter = LeesKommatekst(gammel);
        // A line may have fewer fields than the totals need. One with 5 fields gets four empty
        // ones here, so that indexes 5 to 8 can be read and set below.
        while (felter.size() <= sfProcent)
            felter.append(QString());
        qint64 debet = StrToInt64Lenient(felter[sfDebet]);
        qint64 kredit = StrToInt64Lenient(felter[sfKredit]);
        // A removal takes the amount off the side it was added to.
        if ((beloeb > 0 && !tilbagefoer) || (tilbagefoer && beloeb < 0)) {
            // For a removal beloeb carries the opposite sign of the posting. A posting of 500
            // raises the debit by 500, and its removal, given as -500, also comes here and lowers
            // it by 500.
            debet = sagSum(debet, beloeb);
            felter[sfDebet] = FormatAmount(debet);
        } else {
            // Credit is kept as a positive total, so the sign is turned: a posting of -300 adds
            // 300, and its removal, given as 300, takes 300 off. An amount of 0 ends here too and
            // changes nothing.
            kredit = sagSum(kredit, sagMinus(beloeb));
            felter[sfKredit] = FormatAmount(kredit);
        }
        // The balance is credit less debit: a debit of 500 and a credit of 800 give 300, and a
        // case with more debit than credit gets a negative balance.
        felter[sfSaldo] = FormatAmount(sagSum(kredit, sagMinus(debet)));
        felter[sfProcent] = DaekningsgradTekst(kredit, debet);
        const QString ny = SkrivKommatekst(felter);
        erstatSagslinje(sager.VisteSager, gammel, ny);
        erstatSagslinje(sager.SagSoegeresultat, gammel, ny);
        sager.SagListe[i] = ny;
    }
    const std::optional<qint64> antal =
        TryParseInteger(LaesStatusVaerdiIMappe(mappe, QStringLiteral("SRAntal")));
    SkrivStatusVaerdiIMappe(mappe, QStringLiteral("SRDato"), FloatToStr(nu));
    // The counter goes from 7 to 8. A value that is no number, is negative or is the largest
    // qint64 starts it again at 1, which also keeps the addition from overflowing.
    SkrivStatusVaerdiIMappe(
        mappe, QStringLiteral("SRAntal"),
        QString::number(antal && *antal >= 0 && *antal < std::numeric_limits<qint64>::max() ? *antal + 1
                                                                                            : 1));
    return i >= 0;
}

// Tries the numbers from 1 upwards against BrugteSagsnr, not against SagListe: with 1, 2 and 4
// given the result is 3, and the number of a deleted case is passed over because SletSag leaves it
// in BrugteSagsnr. The search does not go above MaksSagsnr.
qint64 LavesteLedigeSagsnr(const SagLister& sager) {
    qint64 nr = 1;
    while (nr < MaksSagsnr && sager.BrugteSagsnr.contains(QString::number(nr)))
        ++nr;
    return nr;
}

QString TjekSagsnr(const QString& tekst, qint64 foer, const SagLister& sager, qint64& nr) {
    const std::optional<qint64> tal = TryParseInteger(tekst);
    if (!tal || *tal < 1 || *tal > MaksSagsnr)
        return txt::Udfyld(txt::Sagsnummerinterval(),
                           {txt::SagLille(), QStringLiteral("1"), QString::number(MaksSagsnr)});
    // nr is set only once the number is within range; after the interval message above it still
    // has the caller's value.
    nr = *tal;
    // An existing case's own number is already among the given ones, so foer is let through. For a
    // new case foer is 0, which no number that got this far can equal.
    if (nr != foer && sager.BrugteSagsnr.contains(QString::number(nr)))
        return txt::Udfyld(txt::NummerAnvendesAllerede(), {txt::SagLille(), QString::number(nr)});
    return QString();
}

// The number enters the list before the file is written, so it counts as given in memory even when
// the write throws.
void TagSagsnr(const QString& mappe, SagLister& sager, qint64 nr) {
    sager.BrugteSagsnr.add(QString::number(nr));
    GemBrugteSagsnr(mappe, sager);
}

void GemSagslinje(SagLister& sager, int index, const QString& linje) {
    // The old line goes out before the new place is looked for, so the edited case is not compared
    // with itself. An index outside the list, such as -1, removes nothing.
    if (index >= 0 && index < sager.SagListe.size()) sager.SagListe.removeAt(index);
    const QString nrTekst = HentFoersteFelt(linje);
    for (QString& fundet : sager.SagSoegeresultat)
        if (HentFoersteFelt(fundet) == nrTekst) {
            // The found list keeps its own order: the line is replaced where it stands and not
            // moved.
            fundet = linje;
            break;
        }
    // SagListe is in ascending number, and the new line goes before the first higher one: among 1,
    // 3 and 7, number 5 passes 1 and 3 and lands at index 2. A line of equal number stays ahead of
    // it.
    int pos = 0;
    while (pos < sager.SagListe.size() &&
           CompareIntegerText(HentFoersteFelt(sager.SagListe.at(pos)), nrTekst) <= 0)
        ++pos;
    sager.SagListe.insert(pos, linje);
    sager.VisteSager = sager.SagListe;
}

QStringList SagerIGruppe(const SagLister& sager, const QString& gruppe) {
    if (gruppe.isEmpty()) return sager.SagListe;
    QStringList ud;
    for (const QString& linje : sager.SagListe) {
        // A line that does not hold the name anywhere is skipped before it is split.
        if (!linje.contains(gruppe)) continue;
        // The text may have been found in another field, such as the case's name or notes, so
        // field 2 itself decides.
        if (HentFelt(linje, sfGruppe) == gruppe) ud.append(linje);
    }
    return ud;
}

bool TilfoejSagsgruppe(SagLister& sager, const QString& navn) {
    if (navn.isEmpty() || sager.Sagsgrupper.contains(navn)) return false;
    sager.Sagsgrupper.append(navn);
    // The whole list is sorted again, which also orders names read from the file in another order.
    // Names that compare equal keep their places, with the new one last.
    std::stable_sort(sager.Sagsgrupper.begin(), sager.Sagsgrupper.end(),
                     [](const QString& a, const QString& b) { return AnsiCompareText(a, b) < 0; });
    return true;
}

namespace {

// Runs lav(fra, til, hoved) over [0, n) in parts side by side when the list is long: hoved tells
// the calling thread's part. An exception of any part is thrown again here, after every part ended.
template <typename F> void iDele(qsizetype n, F lav) {
    constexpr qsizetype PrTraad = 8000;
    // One part is used per 8000 lines begun, with at most 8 parts and no more than there are
    // processors: 8000 lines stay on the calling thread, 8001 give two parts and 20000 give three.
    const qsizetype traade = std::min<qsizetype>(
        {(n + PrTraad - 1) / PrTraad, static_cast<qsizetype>(AntalProcessorer()), 8});
    if (traade <= 1) {
        lav(qsizetype(0), n, true);
        return;
    }
    // The part size is rounded up so that the parts cover every line, and the limits below are cut
    // at n. With 20000 lines in three parts it is 6667, and the last part runs from 13334 to 20000
    // instead of 20001.
    const qsizetype del = (n + traade - 1) / traade;
    SideOmSide(static_cast<size_t>(traade), [&](size_t t) {
        const qsizetype i = static_cast<qsizetype>(t);
        lav(std::min(n, i * del), std::min(n, (i + 1) * del), t == 0);
    });
}

} // namespace

void SorterSager(QStringList& linjer, int kolonne, bool faldende) {
    // The order SammenlignSager defines, with each line's key read once: comparing the lines
    // themselves splits both at every comparison. Other columns compare equal, and a stable sort
    // then leaves the lines as they are. The keys of a long list are read in parts side by side.
    const qsizetype n = linjer.size();
    if (n < 2 || kolonne < 0 || kolonne > 5) return;
    // Indexes are sorted instead of the lines, so that each key stays at its line's original index
    // and the strings are copied just once, at the end.
    std::vector<qsizetype> orden(static_cast<size_t>(n));
    std::iota(orden.begin(), orden.end(), 0);
    const auto sorter = [&](const auto& noegler, auto mindre) {
        std::stable_sort(orden.begin(), orden.end(), [&](qsizetype a, qsizetype b) {
            const auto& x = noegler[static_cast<size_t>(a)];
            const auto& y = noegler[static_cast<size_t>(b)];
            // Descending order swaps the operands instead of turning the result round, so lines
            // with equal keys keep their original order in both directions.
            return faldende ? mindre(y, x) : mindre(x, y);
        });
    };
    const QStringList& l = linjer;
    if (kolonne == 0) {
        // CompareIntegerText: what is no whole number comes first, all of it equal.
        std::vector<std::optional<qint64>> noegler(static_cast<size_t>(n));
        // noegler has its full size beforehand and each part writes only the elements of its own
        // range, so the threads need no lock.
        iDele(n, [&](qsizetype fra, qsizetype til, bool) {
            for (qsizetype i = fra; i < til; ++i) {
                qint64 v = 0;
                if (TryStrToInt64(HentFelt(l.at(i), sfNr), v)) noegler[static_cast<size_t>(i)] = v;
            }
        });
        sorter(noegler, [](const std::optional<qint64>& a, const std::optional<qint64>& b) {
            return b && (!a || *a < *b);
        });
    } else if (kolonne == 1) {
        // AnsiCompareText's collation, as sort keys; a collator is not shared between threads.
        static const QCollator kollator = [] {
            // The locale is named outright, so the order does not follow the program's default
            // locale.
            QCollator c(QLocale(QLocale::Danish, QLocale::Denmark));
            c.setCaseSensitivity(Qt::CaseInsensitive);
            return c;
        }();
        // QCollatorSortKey has no default constructor, hence the optional. The parts together fill
        // every element, which the comparison below relies on when it dereferences both sides
        // without a test.
        std::vector<std::optional<QCollatorSortKey>> noegler(static_cast<size_t>(n));
        iDele(n, [&](qsizetype fra, qsizetype til, bool hoved) {
            std::optional<QCollator> egen;
            if (!hoved) {
                // These settings must match those of kollator above: sort keys made under
                // different rules cannot be compared, and a long list would come out in a mixed
                // order.
                egen.emplace(kollator.locale());
                egen->setCaseSensitivity(Qt::CaseInsensitive);
            }
            const QCollator& c = hoved ? kollator : *egen;
            for (qsizetype i = fra; i < til; ++i)
                noegler[static_cast<size_t>(i)].emplace(c.sortKey(HentFelt(l.at(i), sfNavn)));
        });
        sorter(noegler, [](const std::optional<QCollatorSortKey>& a, const std::optional<QCollatorSortKey>& b) {
            return a->compare(*b) < 0;
        });
    } else {
        // CompareNumberText on the amount fields 5 to 8, an empty field as -0,01.
        std::vector<double> noegler(static_cast<size_t>(n));
        iDele(n, [&](qsizetype fra, qsizetype til, bool) {
            for (qsizetype i = fra; i < til; ++i) {
                // Columns 2 to 5 are fields 5 to 8, so column 2 reads the debit and column 5 the
                // coverage.
                const QString felt = HentFelt(l.at(i), kolonne + 3);
                const QString ren = CleanNumberForCompare(felt.isEmpty() ? QStringLiteral("-0,01") : felt);
                // A text with nothing left after cleaning counts as 0, whereas an empty field has
                // become -0,01 and comes just before the zero amounts in ascending order.
                noegler[static_cast<size_t>(i)] = ren.isEmpty() ? 0.0 : StrToFloatLenient(ren);
            }
        });
        sorter(noegler, [](double a, double b) { return a < b; });
    }
    QStringList ud;
    ud.reserve(n);
    for (const qsizetype i : orden)
        ud.append(linjer.at(i));
    // The caller's list is changed only here, so it is still whole and in its old order if reading
    // the keys throws.
    linjer.swap(ud);
}

int LaesSagsgruppeIndeks(const QString& mappe) {
    // Only an index from 0 to 1048576 is accepted, which also keeps the cast to int within range.
    const std::optional<qint64> i =
        TryParseInteger(LaesStatusVaerdiIMappe(mappe, QStringLiteral("Sagsgruppe")), 0, 1 << 20);
    return i ? int(*i) : 0;
}

void GemSagsgruppeIndeks(const QString& mappe, int indeks) {
    SkrivStatusVaerdiIMappe(mappe, QStringLiteral("Sagsgruppe"), QString::number(indeks));
}

SagsTotaler TotalerInklTidligere(const QStringList& felter) {
    // A field the line does not have counts as 0, so a line without fields 11 and 12 gives this
    // year's totals alone.
    const auto felt = [&](int i) { return i < felter.size() ? StrToInt64Lenient(felter.at(i)) : 0; };
    const qint64 debet = sagSum(felt(sfDebetTidligere), felt(sfDebet));
    const qint64 kredit = sagSum(felt(sfKreditTidligere), felt(sfKredit));
    // With 100 earlier and 200 this year in debit, and 50 and 400 in credit, the totals are 300
    // and 450 and the balance is 150. Coverage is worked out from these sums, not from the two
    // years' percentages.
    return {FormatAmount(debet), FormatAmount(kredit), FormatAmount(sagSum(kredit, sagMinus(debet))),
            DaekningsgradTekst(kredit, debet) + QLatin1Char('%')};
}

void FyldVisteSager(SagLister& sager, TSagsknude knude, const QString& gruppe) {
    switch (knude) {
    case TSagsknude::Soegeresultat:
        sager.VisteSager = sager.SagSoegeresultat;
        break;
    case TSagsknude::Alle:
        sager.VisteSager = sager.SagListe;
        break;
    case TSagsknude::Gruppe:
        // An empty group name would give every case; a group node always has a name.
        sager.VisteSager = gruppe.isEmpty() ? QStringList() : SagerIGruppe(sager, gruppe);
        break;
    }
}

bool SletSag(SagLister& sager, const QString& nr) {
    const std::optional<qint64> tal = TryParseInteger(nr.trimmed());
    if (!tal) return false;
    const int i = FindSag(sager, *tal);
    if (i < 0) return false;
    // The found copy is looked up by the text of the line in SagListe, so it has to go before that
    // line is removed.
    sager.SagSoegeresultat.removeOne(sager.SagListe.at(i));
    sager.SagListe.removeAt(i);
    return true;
}

int OmdoebSagsgruppe(SagLister& sager, const QString& gammel, const QString& ny) {
    int antal = 0;
    for (QString& linje : sager.SagListe) {
        if (!linje.contains(gammel) || HentFelt(linje, sfGruppe) != gammel) continue;
        const QString aendret = SaetFelt(linje, sfGruppe, ny);
        // This must come before linje is overwritten, since the found copy can only be recognised
        // by the old text.
        erstatSagslinje(sager.SagSoegeresultat, linje, aendret);
        linje = aendret;
        ++antal;
    }
    return antal;
}

QString TjekSagsgruppenavn(const SagLister& sager, const QString& navn, const QString& eget) {
    return TjekNavn(Navneart::Sagsgruppe, navn, sager.Sagsgrupper, eget).fejl;
}

bool OmdoebSagsgruppeIListe(SagLister& sager, const QString& gammel, const QString& ny) {
    const qsizetype i = sager.Sagsgrupper.indexOf(gammel);
    // Every test stands before the first change, so a refusal leaves both the group list and the
    // cases as they were. gammel is passed as the group's own name, so that changing only its
    // letter case is not refused as taken.
    if (i < 0 || gammel == ny || ny != ny.trimmed() || !TjekSagsgruppenavn(sager, ny, gammel).isEmpty()) return false;
    // The old name goes out first, and TilfoejSagsgruppe then puts the new one in its sorted
    // place, which may differ from index i.
    sager.Sagsgrupper.removeAt(i);
    TilfoejSagsgruppe(sager, ny);
    OmdoebSagsgruppe(sager, gammel, ny);
    return true;
}

QString NytSagsgruppenavn(const SagLister& sager) {
    const QString grund = txt::NySagsgruppe();
    QString navn = grund;
    // With "Ny sagsgruppe" and "Ny sagsgruppe (1)" taken, the second round gives "Ny sagsgruppe
    // (2)". The name is only proposed: it is not in the group list until TilfoejSagsgruppe adds
    // it.
    for (int n = 1; !TjekSagsgruppenavn(sager, navn).isEmpty(); ++n)
        navn = txt::Udfyld(txt::NySagsgruppeNr(), {grund, QString::number(n)});
    return navn;
}

bool SletSagsgruppe(SagLister& sager, const QString& navn) {
    return sager.Sagsgrupper.removeOne(navn);
}

int FlytSagerTilGruppe(SagLister& sager, const QStringList& linjer, const QString& navn) {
    int antal = 0;
    for (const QString& linje : linjer) {
        const qsizetype i = sager.SagListe.indexOf(linje);
        if (i < 0) continue;
        const QString ny = SaetFelt(linje, sfGruppe, navn);
        erstatSagslinje(sager.SagSoegeresultat, linje, ny);
        sager.SagListe[i] = ny;
        // A line whose group was already navn is counted too.
        ++antal;
    }
    return antal;
}

} // namespace kvist
