/*
 * Builds the texts the webshop reads from item lines and VAT rows, then sends them in a fixed
 * order: core data, queued deletions, changed items. WebshopStamdata and WebshopArtikel only
 * compute, while SendWebshopData and UploadWebshopArticles talk to the service and change the
 * set's lists. Both senders add to one TWebshopSendResultat, so a failed item becomes a result
 * line and the rest go on. The changed mark in an item's line decides what is sent, and it is
 * cleared only after the service has accepted the article.
 */
#include "exchange/webshop_send.h"

#include "cards_items/item_lists.h"
#include "cards_items/item_records.h"
#include "cards_items/webshop_queue.h"
#include "exchange/einvoice_units.h"
#include "exchange/webshop_texts.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "ledger/journal_tools.h"
#include "ledger/lookups.h"
#include "sets/vat_codes.h"

namespace kvist {

namespace {

// Positions in an item's comma text line, where 0 is the item number. The mark and changed fields
// count as set only when they hold exactly "1".
constexpr int kWebshopVareNavn = 1, kWebshopVareEnhed = 2, kWebshopVarePris = 3, kWebshopVareKonto = 4,
              kWebshopVareLager = 15, kWebshopVareMarke = 27, kWebshopVareAendret = 28, kWebshopVareVaegt = 29;
constexpr int kWebshopIdLaengde = 50;
// 7,000,000,000 kroner in ten-thousandths.
constexpr qint64 kWebshopMaksPris = 70000000000000LL;

// The key is an item number, or empty when the line concerns the core data.
QString webshopResultatlinje(const QString& noegle, const QString& tekst, const QString& art) {
    return SkrivKommatekst({noegle, txt::WebshopInfotypeFejl(), tekst, art});
}

} // namespace

QString WebshopTaltekst(const QString& beloeb) {
    return NormalizeDecimalText(beloeb).replace(DecimalSeparator, u'.');
}

// Unreadable text gives "0.00" just as an empty field does. With unit 1 a field of "25" becomes
// 2.5 kg, and with unit 2 "500" becomes 0.5 kg.
QString WebshopVaegt(const QString& felt, int vaegtenhed) {
    double v = 0;
    if (felt.trimmed().isEmpty() || !TryStrToFloat(NormalizeDecimalText(felt), v)) return QStringLiteral("0.00");
    if (vaegtenhed == 1)
        v /= 10;
    else if (vaegtenhed != 0)
        v /= 1000;
    return FloatToDotText(v);
}

// indeks must be a valid row of vareListe. The checks run account, VAT code, price, and the first
// that fails gives the only message, with Artikel left empty.
TWebshopArtikelSvar WebshopArtikel(const QStringList& vareListe, int indeks, const TWebshopVareKontekst& k) {
    TWebshopArtikelSvar svar;
    const QString& linje = vareListe.at(indeks);
    TWebshopArtikel a;
    a.Id = HentFelt(linje, 0).left(kWebshopIdLaengde);
    a.Navn = HentFelt(linje, kWebshopVareNavn).left(kWebshopIdLaengde);

    // The account comes first because the VAT code and the rate are both looked up from it. A
    // context without KontoFindes refuses the item here.
    const std::optional<qint64> konto = TryParseInteger(HentFelt(linje, kWebshopVareKonto));
    if (!konto || !k.KontoFindes || !k.KontoFindes(*konto)) {
        svar.Fejl = txt::WebshopIngenKonto();
        return svar;
    }
    a.Momskode = k.KontoMomskode ? k.KontoMomskode(*konto) : QString();
    const std::optional<qint64> sats = a.Momskode.isEmpty() || !k.Momssats ? std::nullopt : k.Momssats(a.Momskode);
    if (!sats) {
        svar.Fejl = txt::Udfyld(txt::WebshopIngenMomskode(), {QString::number(*konto)});
        return svar;
    }
    const QString pris = HentFelt(linje, kWebshopVarePris);
    // Counted in ten-thousandths, so "12,50" is 125000. A price of zero passes; an empty field
    // does not.
    const qint64 pris4 = ParseAmount4(pris);
    if (pris.trimmed().isEmpty() || pris4 > kWebshopMaksPris) {
        svar.Fejl = txt::WebshopIngenPris();
        return svar;
    }
    a.Nettopris = WebshopTaltekst(pris);
    // VAT is added to the whole number of ten-thousandths before the division: 100 kroner at 25 %
    // goes from 1000000 to 1250000, which is sent as 125.
    a.Bruttopris = FloatToDotText(double(TillaegEllerFratraekMoms(true, *sats, pris4)) / 10000.0);
    a.Lagerfoert = VareHarLagerstyring(vareListe, indeks);
    const QString lager = HentFelt(linje, kWebshopVareLager);
    a.Lagerantal = a.Lagerfoert && !lager.isEmpty() ? WebshopTaltekst(lager) : QStringLiteral("0.00");
    a.Vaegt = WebshopVaegt(HentFelt(linje, kWebshopVareVaegt), k.Vaegtenhed);
    a.Enhedskode = UnitNameToUneceCode(HentFelt(linje, kWebshopVareEnhed));
    svar.Artikel = a;
    return svar;
}

TWebshopStamdata WebshopStamdata(const QString& basisvaluta, const Momskoder& moms) {
    TWebshopStamdata d;
    d.Valuta = basisvaluta;
    QStringList set;
    for (const MomsLinje& l : moms.linjer) {
        // The first row of a code wins: later rows with the same code are skipped together with
        // their name and rate.
        if (l.side != QLatin1String("S") || l.type != QLatin1String("0") || l.kode.isEmpty() || set.contains(l.kode))
            continue;
        set.append(l.kode);
        // The row's rate is set first, so it stands if the lookup below throws. A rate found for
        // today replaces it, 250000 becoming 25.
        QString sats = WebshopTaltekst(l.sats);
        try {
            sats = FloatToDotText(double(MomssatsForKode(moms, false, l.kode, Today())) / 10000.0);
        } catch (const KvistError&) {
            // No rate valid today: the row's own rate.
        }
        d.Momskoder.append({l.kode, sats, l.navn});
    }
    return d;
}

TWebshopSendResultat SendWebshopData(TWebshopVaretjeneste& tjeneste, TWebshopSendKontekst& k, BeskedSvarer& svarer) {
    TWebshopSendResultat r;
    if (k.Fremdrift) k.Fremdrift(0, txt::WebshopSenderStamdata());

    const int stamdata = tjeneste.SendStamdata(k.Stamdata);
    if (stamdata == 0) {
        r.StamdataSendt = true;
    } else if (stamdata == 913 || stamdata == 914) {
        r.Resultatlinjer.append(webshopResultatlinje(QString(), tjeneste.Fejltekst(stamdata), txt::WebshopOpdatererStamdata()));
    } else {
        svarer.Besked(tjeneste.Fejltekst(stamdata), txt::Fejl(), MB_OK | MB_ICONERROR);
        r.Stoppet = true;
        return r;
    }

    // The removed items: one that is a webshop item again leaves the queue without a request.
    const QStringList koe = FjernedeWebshopVarer(k.Mappe);
    if (!koe.isEmpty()) {
        QStringList beholdt;
        for (const QString& nr : koe) {
            const int i = k.Varer ? FindVare(k.Varer->VareListe, nr) : -1;
            // Deleting this article would take a current webshop item out of the shop.
            if (i >= 0 && HentFelt(k.Varer->VareListe.at(i), kWebshopVareMarke) == QLatin1String("1")) continue;
            // A failed deletion gives no result line; the number stays in the queue and is tried
            // at the next send.
            if (tjeneste.SletArtikel(nr) == 0)
                ++r.Antal;
            else
                beholdt.append(nr);
        }
        // Written once after the loop, with only the failed numbers left in it.
        GemFjernedeWebshopVarer(k.Mappe, beholdt);
    }

    UploadWebshopArticles(tjeneste, k, r);
    return r;
}

void UploadWebshopArticles(TWebshopVaretjeneste& tjeneste, TWebshopSendKontekst& k, TWebshopSendResultat& r) {
    if (!k.Varer) return;
    QStringList& liste = k.Varer->VareListe;
    const int antal = int(liste.size());
    int sendt = 0;
    for (int i = 0; i < antal; ++i) {
        // A copy, not a reference: the old text is needed below, after the list's row has been
        // replaced, to find the same item in VisteVarer.
        const QString linje = liste.at(i);
        if (HentFelt(linje, kWebshopVareMarke) != QLatin1String("1") ||
            HentFelt(linje, kWebshopVareAendret) != QLatin1String("1"))
            continue;
        const QString id = HentFelt(linje, 0).left(kWebshopIdLaengde);
        // Asked only for items about to be sent, so the percent jumps over the others: row 3 of 8
        // gives 37. A cancel names the item that was not sent.
        if (k.Fremdrift && k.Fremdrift((i + 1) * 100 / antal, txt::WebshopSenderVarer() + u' ' + id)) {
            r.Resultatlinjer.append(webshopResultatlinje(id, txt::WebshopAfbrudt(), txt::WebshopOpdatererVarer()));
            break;
        }
        const TWebshopArtikelSvar svar = WebshopArtikel(liste, i, k.Vare);
        if (!svar.Artikel) {
            r.Resultatlinjer.append(webshopResultatlinje(id, svar.Fejl, txt::WebshopOpdatererVarer()));
            continue;
        }
        const int kode = tjeneste.SendArtikel(*svar.Artikel);
        if (kode != 0) {
            r.Resultatlinjer.append(webshopResultatlinje(id, tjeneste.Fejltekst(kode), txt::WebshopOpdatererVarer()));
            continue;
        }
        ++r.Antal;
        // Counted apart from Antal, which may already hold deletions that change nothing in the
        // item list.
        ++sendt;
        const QString ny = SaetFelt(linje, kWebshopVareAendret, QStringLiteral("0"));
        liste[i] = ny;
        // Rows are matched on their whole text, so the shown list must get the same new line; an
        // item that is not shown there is passed over.
        const qsizetype vist = k.Varer->VisteVarer.indexOf(linje);
        if (vist >= 0) k.Varer->VisteVarer[vist] = ny;
    }
    // Marks cleared before a cancel are written too, so those items are not sent again.
    if (sendt > 0) r.VarerAendret = true;
}

} // namespace kvist
