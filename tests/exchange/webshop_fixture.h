#pragma once

// A small open set for the webshop's order import and data send: a set folder with its
// "status.dat", a chart with a sales account on VAT code U25 (25 %) and a freight account, the
// webshop item W1 (100,00, changed), the freight item FRAGT, one debtor group "Webshop", and the
// contexts of the import and the send over them.

#include <QTemporaryDir>

#include "cards_items/card_lists.h"
#include "common/online_standin.h"
#include "cards_items/item_lists.h"
#include "common/record_fixtures.h"
#include "documents/document_files.h"
#include "documents/orders.h"
#include "exchange/online_requests.h"
#include "exchange/webshop_orders.h"
#include "exchange/webshop_send.h"
#include "exchange/webshop_service.h"
#include "foundation/dates.h"
#include "foundation/ini_text.h"
#include "foundation/message_box.h"
#include "foundation/text_file.h"
#include "ledger/chart.h"
#include "ledger/lookups.h"
#include "sets/set_files.h"
#include "sets/set_properties.h"

namespace kvist::test {

// The contexts hold addresses of sibling members and lambdas that capture this, so the object must
// stay in place and outlive any import or send that uses them.
struct WebshopSaet {
    QTemporaryDir dir;
    QString mappe;
    Kontoplan kontoplan;
    RegnskabsEgenskaber egenskaber;
    TFakturaListe salg, koeb;
    BilagTekster tekster;
    VareLister varer;
    KortLister kort;
    TIniStrList ini;
    TOrdreKontekst ordre;
    TWebshopImportKontekst import;
    TWebshopSendKontekst send;
    ScriptetSvarer svarer;

    // Data first, then the contexts over it. The folder path gets its trailing slash here because
    // file names are appended to it directly.
    WebshopSaet() {
        mappe = dir.path() + u'/';
        SkrivTekstfil(mappe + QStringLiteral("status.dat"), {});
        kontoplan.tilfoejLinje({"1000", "Salg", "Drift", "U25", "", "", "", "0,00", "", "0"});
        kontoplan.tilfoejLinje({"1010", "Fragt", "Drift", "U25", "", "", "", "0,00", "", "0"});
        egenskaber.Moms.linjer = {Momslinje("U25", "25", EncodeDate(2000, 1, 1), "1000"),
                                  Momslinje("I25", "25", EncodeDate(2000, 1, 1), "1000", "K")};
        // Tests address the items by position: FRAGT is 0, W1 is 1, and appended items start at 2.
        // Only W1 has fields 27 and 28 set to 1, so a send of the untouched set uploads W1 alone.
        varer.VareListe = {Varepost({{0, "FRAGT"}, {1, "Fragt"}, {4, "1010"}, {24, "0"}}),
                           Varepost({{0, "W1"}, {1, "Webvare"}, {2, "stk."}, {3, "100,00"}, {4, "1000"},
                                     {15, "7"}, {24, "0"}, {27, "1"}, {28, "1"}, {29, "2500"}})};
        // A list of its own, not a view of VareListe: a test that appends items and wants them
        // among the shown ones must assign it again.
        varer.VisteVarer = varer.VareListe;
        kort.Grupper.Debitorgrupper = {QStringLiteral("Webshop")};

        ordre.Linjer.Kontoplanen = &kontoplan;
        ordre.Linjer.Egenskaber = &egenskaber;
        ordre.Linjer.VareListe = &varer.VareListe;
        // The same rate whatever is asked for, so amounts in these tests do not depend on a
        // currency table.
        ordre.Linjer.HentKurs = [](const QString&) { return 100.0; };
        ordre.Mappe = mappe;
        ordre.Salgsbilag = &salg;
        ordre.Koebsbilag = &koeb;
        ordre.Tekster = &tekster;
        ordre.Varer = &varer;
        ordre.KortListe = &kort.KortListe;
        ordre.Ini = &ini;
        // A fixed day, the same one the VAT rate is looked up for below, keeps results independent
        // of when the tests run.
        ordre.Idag = EncodeDate(2026, 12, 14);

        import.Mappe = mappe;
        import.Kort.Kort = &kort;
        import.Kort.Mappe = mappe;
        import.Kort.Debitorgruppe = QStringLiteral("Webshop");
        import.Kort.Brugerfeltnavne = {QStringLiteral("CVR-nr."), QStringLiteral("CPR"), QString(), QString()};
        import.Faktura.Ordre = &ordre;
        import.Faktura.Varenr = {QStringLiteral("FRAGT"), QString()};
        import.Faktura.Konto = {QString(), QStringLiteral("1010")};

        send.Mappe = mappe;
        send.Varer = &varer;
        // The account lookups read the chart when they are called, so accounts a test adds after
        // construction are found too.
        send.Vare.KontoFindes = [this](qint64 k) { return KontoFindes(kontoplan.kontoNavne(), k); };
        send.Vare.KontoMomskode = [this](qint64 k) {
            QString kode;
            KontoMomskode(kontoplan, k, kode);
            return kode;
        };
        // Gives W1 its gross price: account 1000 has code U25, 25 %, so 100.00 net becomes 125.00.
        send.Vare.Momssats = [this](const QString& kode) -> std::optional<qint64> {
            return MomssatsForKode(egenskaber.Moms, false, kode, EncodeDate(2026, 12, 14));
        };
    }

    QString status(const char* noegle) const { return LaesStatusVaerdiIMappe(mappe, QString::fromLatin1(noegle)); }
    void saetStatus(const char* noegle, const QString& v) const {
        SkrivStatusVaerdiIMappe(mappe, QString::fromLatin1(noegle), v);
    }
};

// An order of one W1 line (2 at 125.00 with 50.00 VAT, prices including VAT), no freight or fee:
// total 250.00, from a private customer.
inline TWebshopOrdre WebshopOrdre(qint64 nr, qint64 kunde) {
    TWebshopOrdre o;
    o.Nr = nr;
    o.Kundenr = kunde;
    o.InklMoms = true;
    // Keyed by the field numbers under which WebshopOnline::ordre scripts the texts.
    o.Tekster = {{4, "2026-12-10"}, {12, "0101701234"}, {14, "kunde@example.dk"}, {15, "12345678"},
                 {17, "Eva"},       {18, "Holm"},       {20, "Skovvej 3"},        {22, "8000"},
                 {23, "Aarhus C"},  {24, "DK"},         {32, "0.00"},             {33, "0.00"},
                 {43, "250.00"}};
    // The figures must agree with field 43: 2 x 125.00 = 250.00, of which 250.00 x 25 / 125 =
    // 50.00 is VAT. Change them together.
    o.Linjer = {{"W1", "Webvare", "2.000", "125.00", "U25", "25.00", "50.00"}};
    return o;
}

// The online library's stand-in with the webshop's orders scripted, and the webshop's side of an
// import and a send over it.
struct WebshopOnline {
    TOnlineStandin standin;
    TOnlineHoved hoved;

    WebshopOnline() {
        hoved.brugernavn = QStringLiteral("butik@example.dk");
        hoved.firmaId = QStringLiteral("{G-1}");
        hoved.os = QStringLiteral("6.1.0.0.0.0");
    }
    // Scripts one order field by field, as type, field number and value; the customer number and
    // the two flags come from members of their own, the rest from Tekster.
    void ordre(const TWebshopOrdre& o) {
        const QString n = QString::number(o.Nr);
        standin.Script(QStringLiteral("order|%1|int|2|%2").arg(n).arg(o.Kundenr));
        standin.Script(QStringLiteral("order|%1|bool|44|%2").arg(n).arg(o.Kortbetaling ? 1 : 0));
        standin.Script(QStringLiteral("order|%1|bool|45|%2").arg(n).arg(o.InklMoms ? 1 : 0));
        // The value is filled in last, so a percent sign and digit inside a text cannot be taken
        // for a placeholder.
        for (const auto& [felt, tekst] : o.Tekster)
            standin.Script(QStringLiteral("order|%1|str|%2|%3").arg(n).arg(felt).arg(tekst));
        // Lines are numbered from 0 in the order they have in Linjer.
        for (int i = 0; i < o.Linjer.size(); ++i) {
            const TWebshopOrdrelinje& l = o.Linjer[i];
            const std::pair<int, QString> felter[] = {{47, l.Varenr}, {49, l.Tekst},    {50, l.Antal}, {51, l.Pris},
                                                      {53, l.Momskode}, {54, l.Momssats}, {55, l.Moms}};
            for (const auto& [felt, tekst] : felter)
                standin.Script(QStringLiteral("line|%1|%2|%3|%4").arg(n).arg(i).arg(felt).arg(tekst));
        }
    }
    // Scripts an error code for this one order number.
    void ordrefejl(qint64 nr, int kode) { standin.Script(QStringLiteral("ordererror|%1|%2").arg(nr).arg(kode)); }
    std::unique_ptr<TWebshopOrdrekildeOnline> ordrekilde() {
        return std::make_unique<TWebshopOrdrekildeOnline>(*standin.bib, hoved);
    }
    std::unique_ptr<TWebshopVaretjenesteOnline> varetjeneste() {
        return std::make_unique<TWebshopVaretjenesteOnline>(*standin.bib, hoved);
    }
    // The orders fetched, in order: "=n" exactly, ">n" the first after n.
    QStringList hentet() {
        // The number and the exact flag are set by separate calls before the request goes out, so
        // both are remembered until the call itself. For example, last order number 7 with exact
        // 1, then a call, gives "=7"; with any other flag value it gives ">7".
        QStringList ud;
        QString nr, eksakt;
        for (const QString& l : standin.Log()) {
            const QStringList f = l.split(u'|');
            if (f[0] == QLatin1String("CGetOrder_SetLastOrderNo")) nr = f.value(2);
            if (f[0] == QLatin1String("CGetOrder_SetOrderNoExact")) eksakt = f.value(2);
            // Other requests go through the same call; they are passed over because no order
            // number is waiting.
            if (f[0] == QLatin1String("NOCWebServiceBase_Call") && !nr.isEmpty()) {
                ud << (eksakt == QLatin1String("1") ? QStringLiteral("=") : QStringLiteral(">")) + nr;
                // Cleared so that a later call without a new order number is not counted as a
                // second fetch.
                nr.clear();
            }
        }
        return ud;
    }
};

} // namespace kvist::test
