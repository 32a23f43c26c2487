/*
 * Turns chosen activities into order rows and puts them on new orders or on an existing one.
 * OverfoerAktiviteterTilOrdre leads the way: it asks the user through the dialog hook, has
 * AktiviteterTilOrdreRaekker sort out and gather the lines, and then calls OpretOrdrer or
 * FoejRaekkerTilOrdre. The rows carry the activity numbers along, which is how the order's lines
 * later tell which activities they cover. When an existing order is extended, the files are stored
 * before the lists in memory change.
 */
#include "cases_calendar/activity_orders.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "cases_calendar/activity_list.h"
#include "cards_items/stock_engine.h"
#include "cases_calendar/activity_texts.h"
#include "documents/document_files.h"
#include "documents/documents_texts.h"
#include "documents/orders.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/texts.h"
#include "ledger/debkred_postings.h"

namespace kvist {

namespace {

constexpr int kAktOrdreFelter = 26;
// Positions in a row of kAktOrdreFelter fields. aoAktiviteter holds the activity numbers as comma
// text, nested inside the row's own comma text.
enum AktOrdreFelt : int { aoKort = 0, aoVare = 2, aoTekst = 3, aoAntal = 5, aoSag = 20, aoAktiviteter = 21 };

// Unreadable text counts as 0, so one bad field does not stop the whole transfer.
double aktOrdreTal(const QString& tekst) {
    try {
        return StrToFloatLenient(tekst);
    } catch (const ConversionError&) {
        return 0;
    }
}

double aktOrdreTid(const QString& tekst) {
    double v = 0;
    // The stricter reading is tried first and the lenient one is the fallback; text that neither
    // can read gives 0.
    return TryStrToFloat(tekst, v) ? v : aktOrdreTal(tekst);
}

// The period of an activity: start and end as date and time, the end's date left out when it is the
// start's day.
QString aktOrdrePeriode(double start, double slut) {
    const QString fra = FormatDateTimeText(start, true);
    const QString til = std::floor(slut) > std::floor(start) ? FormatDateTimeText(slut, true) : FormatHourMinute(slut);
    return fra + u'-' + til;
}

QString aktOrdreRaekke(const QStringList& felter) {
    return SkrivKommatekst(felter);
}

} // namespace

TAktOrdreRaekker AktiviteterTilOrdreRaekker(QStringList linjer, bool forskellige, const QString& valgtDebitor,
                                            bool medNavn, bool medPeriode) {
    // linjer is a copy, so sorting leaves the caller's order alone. The sort is stable: activities
    // of one customer keep their order among themselves.
    if (forskellige)
        std::stable_sort(linjer.begin(), linjer.end(), [](const QString& a, const QString& b) {
            return StrToInt64Lenient(HentFelt(a, akDebitor)) < StrToInt64Lenient(HentFelt(b, akDebitor));
        });
    TAktOrdreRaekker ud;
    std::vector<QStringList> raekker;
    // Goes from the last line to the first. Each line either adds to exactly one of the three
    // counters or ends up in a row, and the order of the tests decides which: a line that is both
    // not invoiceable and without hours counts as not invoiceable.
    for (qsizetype i = linjer.size() - 1; i >= 0; --i) {
        const QString& linje = linjer.at(i);
        const double start = aktOrdreTid(HentFelt(linje, akStart));
        const double slut = aktOrdreTid(HentFelt(linje, akSlut));
        // A fixed price counts as one piece whatever the times are, so such a line cannot fail the
        // interval test below.
        const double antal = HarAktivitetFlag(linje, akfFastPris) ? 1.0 : HoursBetween(start, slut);
        if (!HarAktivitetFlag(linje, akfFakturerbar)) {
            ++ud.IkkeFakturerbare;
            continue;
        }
        if (HarAktivitetFlag(linje, akfOverfoert) || HarAktivitetFlag(linje, akfFaktureret)) {
            ++ud.AlleredeOverfoert;
            continue;
        }
        // Written as a negation so that a quantity that is not a number is refused along with zero
        // and negative ones.
        if (!(antal > 0)) {
            ++ud.UgyldigtInterval;
            continue;
        }
        QString kunde = HentFelt(linje, akDebitor);
        // An activity without a customer goes to the one chosen in the dialog.
        if (kunde.isEmpty()) kunde = valgtDebitor;
        const QString nr = HentFelt(linje, akNr);
        QStringList vare(kAktOrdreFelter);
        vare[aoKort] = kunde;
        vare[aoVare] = HentFelt(linje, akVare);
        vare[aoAntal] = FormatFloat(antal, 2, false);
        vare[aoSag] = HentFelt(linje, akSag);
        vare[aoAktiviteter] = nr;

        // The text row has the customer but no activity number, and that is what tells it from an
        // item row in the search below.
        QStringList tekst(kAktOrdreFelter);
        tekst[aoKort] = kunde;
        const QString navn = HentFelt(linje, akNavn);
        const QString periode = aktOrdrePeriode(start, slut);
        if (medNavn && medPeriode)
            tekst[aoTekst] = navn + u' ' + periode;
        else if (medPeriode)
            tekst[aoTekst] = periode;
        else if (medNavn)
            tekst[aoTekst] = navn;

        auto fundet = std::find_if(raekker.begin(), raekker.end(), [&](const QStringList& r) {
            // Only item rows gather (they carry activity numbers): an activity without item or case
            // must not land on another's text row.
            return !r.at(aoAktiviteter).isEmpty() && r.at(aoVare) == vare.at(aoVare) && r.at(aoKort) == kunde &&
                   r.at(aoSag) == vare.at(aoSag);
        });
        // Same item, customer and case: the hours are added up in one row. Activity 3 with 2.5
        // hours and 8 with 1.25 meet as 8 first, then 3: the quantity becomes 3.75 and the numbers
        // "8,3". The row is changed before the insert, which may move the rows and make fundet
        // invalid.
        if (fundet != raekker.end()) {
            (*fundet)[aoAntal] = FloatToStr(aktOrdreTal(fundet->at(aoAntal)) + antal);
            (*fundet)[aoAktiviteter] += u',' + nr;
            // Placed right after the item row, ahead of the texts already there. As the lines are
            // walked backwards, the texts end up in forward order.
            if (medNavn || medPeriode) raekker.insert(fundet + 1, tekst);
        } else {
            raekker.push_back(vare);
            // Added even when neither name nor period was chosen; the row then has no text.
            raekker.push_back(tekst);
        }
    }
    for (const QStringList& r : raekker)
        ud.Raekker << aktOrdreRaekke(r);
    return ud;
}

QString AktTilOrdreInfo(int antal, int udenDebitor, bool forskellige, const QString& kortnavn) {
    QString endelse;
    if (!forskellige && udenDebitor == 0)
        endelse = QStringLiteral(" til ") + kortnavn;
    else if (udenDebitor > 0)
        endelse = QStringLiteral(". ") + txt::AktUdenDebitorSelvstaendig().arg(udenDebitor);
    else
        endelse = QStringLiteral(" til forskellige debitorer.");
    // The ending goes in last, so a "%1" inside a card name is not taken for a placeholder.
    return txt::AktMarkeretTilOverfoersel().arg(antal).arg(endelse);
}

// False means that the order was not found or could not be updated in the list; nothing is stored
// then. linjer is set only on success, while rec may already have been filled.
bool FoejRaekkerTilOrdre(qint32 ordreId, const QStringList& raekker, TOrdreKontekst& k, BeskedSvarer& svarer,
                         TFakturaRec& rec, QString& linjer) {
    if (!k.Salgsbilag || !FindFakturaRec(ordreId, *k.Salgsbilag, rec)) return false;
    const QString gamleLinjer = HentFakturalinjer(ordreId, 0, k.Mappe);
    QStringList liste = LeesKommatekst(gamleLinjer);
    // Remembers where the added lines begin, so that mid(foer) below picks out just those.
    const qsizetype foer = liste.size();
    qint64 moms = 0, beloeb = 0;
    for (const QString& raekkeTekst : raekker) {
        QStringList r = LeesKommatekst(raekkeTekst);
        // Filled up to kOrdrefelter, so OpretOrdrelinje gets a row with all the fields of an order
        // line.
        while (r.size() < kOrdrefelter)
            r.append(QString());
        bool stykliste = false;
        const QString linje = OpretOrdrelinje(r, stykliste, 0, rec.Valuta, k);
        // Field 7 of the finished line is added up as VAT and field 8 as the amount without it.
        moms += StrToInt64Lenient(HentFelt(linje, 7));
        beloeb += StrToInt64Lenient(HentFelt(linje, 8));
        liste << linje;
    }
    TFakturaRec ny = rec;
    ny.Moms += moms;
    // Gross takes both sums: lines of 2000 with 500 in VAT raise Moms by 500 and Brutto by 2500.
    // Saldo is then set to the new gross.
    ny.Brutto += beloeb + moms;
    ny.Saldo = ny.Brutto;
    // Changed in a copy, so an exception before the files are stored leaves the list in memory as
    // it was.
    TFakturaListe efter = *k.Salgsbilag;
    if (!OpdaterBilagIListe(ny, efter)) return false;
    const QString alle = SkrivKommatekst(liste);
    // The lines added reserve their items; a deletion or a posting gives back what every line of
    // the order reserved. The activities of all its lines are the order's.
    TAktivitetsskift skift;
    skift.Id = ny.Id;
    skift.Fakturanr = ny.Fakturanr;
    skift.NyeLinjer = alle;
    TBilagsfoelger foelger =
        BeregnBilagsfoelger({{SkrivKommatekst(liste.mid(foer)), ny.Type, ny.Kurs, false}}, {skift}, k, svarer);
    // Order lines, order list and the files that follow from the change go into one call, so that
    // they are stored together.
    std::vector<TSaetfilSkrivning> filer{
        {QFileInfo(FakturavarerFilnavn(k.Mappe, 0)).fileName(), FakturalinjeBytes(ordreId, 0, k.Mappe, alle)},
        {QFileInfo(FakturafilNavn(k.Mappe, 0)).fileName(), FakturafilBytes(efter)}};
    filer.insert(filer.end(), foelger.Filer.begin(), foelger.Filer.end());
    const QString rest = GemBilagsaendring(k.Mappe, false, filer, {}, {});
    // From here the change is stored: the lists follow it.
    *k.Salgsbilag = std::move(efter);
    AnvendBilagsfoelger(foelger, k);
    rec = ny;
    linjer = alle;
    // A text in rest means the change is stored but something after it was not finished. The user
    // is told, and the result is still true because the order does hold the rows.
    if (!rest.isEmpty()) svarer.Besked(txt::BilagGemtIkkeFaerdig().arg(rest), txt::Fejl(), MB_OK | MB_ICONERROR);
    return true;
}

// Gives the number of orders made, or 1 when rows were added to an existing one. 0 covers the ways
// out without a transfer: no lines, a cancelled dialog, a No to the question, no usable rows or an
// order not found.
int OverfoerAktiviteterTilOrdre(const QStringList& linjer, int udenDebitor, bool forskellige,
                                TAktTilOrdreKontekst& k, BeskedSvarer& svarer) {
    if (linjer.isEmpty() || !k.Ordre) return 0;
    TAktTilOrdreValg valg;
    valg.VisOverfoerTil = !forskellige;
    valg.VisDebitor = udenDebitor > 0;
    valg.VisAngivDebitor = udenDebitor > 0 && forskellige;
    QString kortnavn;
    if (!forskellige && udenDebitor == 0) {
        // The first line stands for all of them: the caller's forskellige and udenDebitor say that
        // they share one customer.
        const QString kort = HentFelt(linjer.front(), akDebitor);
        valg.EnsKortnr = StrToInt64Lenient(kort);
        if (k.Kortnavn) kortnavn = k.Kortnavn(kort);
    }
    valg.Info = AktTilOrdreInfo(int(linjer.size()), udenDebitor, forskellige, kortnavn);
    // valg goes both ways: what to show is set above, and the hook leaves the user's choices in
    // it.
    if (!k.VisDialog || !k.VisDialog(valg)) return 0;

    const TAktOrdreRaekker r = AktiviteterTilOrdreRaekker(linjer, forskellige, valg.Debitor, valg.MedNavn, valg.MedPeriode);
    if (r.Sprunget() > 0) {
        const QString spoergsmaal = txt::AktIkkeOverfoert()
                                        .arg(r.Sprunget())
                                        .arg(r.IkkeFakturerbare)
                                        .arg(r.AlleredeOverfoert)
                                        .arg(r.UgyldigtInterval)
                                        .arg(txt::OenskerDuAtFortsaette());
        if (svarer.Besked(spoergsmaal, txt::AktOverfoerTilOrdreTitel(),
                          MB_YESNO | MB_ICONWARNING) != IDYES) return 0;
    }
    if (r.Raekker.isEmpty()) return 0;

    // Different customers cannot share one order, so new ones are made even if an order was
    // chosen.
    if (forskellige || valg.OrdreId == 0) {
        const int lavet = OpretOrdrer(SkrivKommatekst(r.Raekker), 0, false, false, true, *k.Ordre, svarer);
        // Reports activities, not rows, since several may have been gathered: 5 chosen with 2
        // skipped gives 3.
        svarer.Besked(txt::AktOverfoertNyeOrdrer()
                          .arg(txt::Produktnavn())
                          .arg(linjer.size() - r.Sprunget())
                          .arg(lavet),
                      txt::Information(), MB_OK | MB_ICONINFORMATION);
        // Opened for editing only when it is clear which order is meant: all lines had one
        // customer, or exactly one order was made.
        if ((!forskellige || lavet == 1) && k.NyesteSalgsbilag && k.RedigerBilag && k.Ordre->Salgsbilag) {
            TFakturaRec rec;
            if (FindFakturaRec(k.NyesteSalgsbilag(), *k.Ordre->Salgsbilag, rec)) k.RedigerBilag(rec);
        }
        return lavet;
    }

    TFakturaRec rec;
    QString nyeLinjer;
    if (!FoejRaekkerTilOrdre(valg.OrdreId, r.Raekker, *k.Ordre, svarer, rec, nyeLinjer)) {
        svarer.Besked(txt::AktFakturaIkkeFundet().arg(txt::Produktnavn()), txt::Fejl(), MB_OK | MB_ICONERROR);
        return 0;
    }
    // rec has the new totals by now, so the editor opens the order as it was stored.
    if (k.RedigerBilag) k.RedigerBilag(rec);
    return 1;
}

} // namespace kvist
