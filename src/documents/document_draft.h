#pragma once

// A sales or purchase document while it is written, without its window: the kind, date and
// currency the lines are computed for, the lines as rows of their 19 fields (document_lines.h),
// and what follows from them alone: a line computed, the totals, weight and volume, the margin in
// the document's currency, a price with its VAT taken out, and the checks made before the
// document is stored. The document editor (documents/forms/frm_faktura.h) keeps the widgets and
// asks the questions; it fills a draft from the form and calls it.

#include <QList>
#include <QString>
#include <QStringList>

#include "documents/document_lines.h"

namespace kvist {

// Net and cost of one line, or of all, in øre of the document's currency. Kurs is the rate the
// cost was converted by (0 when none was needed); KursMangler tells that the currency has no rate,
// the cost then left in the base currency.
struct TSalgOgKost {
    qint64 Netto = 0;
    qint64 Kost = 0;
    double Kurs = 0;
    bool KursMangler = false;
    // The figures pass the largest amount: nothing is shown (the totals say why).
    bool ForStort = false;
};

// The margin of all lines: net, cost, margin and margin percent (0 without net).
struct TDaekningsbidrag : TSalgOgKost {
    qint64 Bidrag() const { return Netto - Kost; }
    double Grad = 0;
};

// The lines sold below cost: the message lines ("\r\nLinje n, salg med tab: ..."), empty for
// none, and the rate found or missing on the way.
struct TTabslinjer {
    QString Tekst;
    double Kurs = 0;
    bool KursMangler = false;
};

class TBilagsudkast {
public:
    // k is kept by reference: it must outlive the draft.
    explicit TBilagsudkast(const TBilagslinjeKontekst& k) : m_k(k) {}

    // 0 sales invoice/order, 1 sales credit note, 2 purchase invoice/order, 3 purchase credit
    // note, 12 offer.
    int Art = 0;
    double Dato = 0;             // the document date: the VAT rates valid then
    QString Valuta;              // the document's currency
    bool Bogfoert = false;       // a posted document is only looked at
    bool MomsLinjevis = true;    // VAT computed per line (else per rate)
    QList<QStringList> Raekker;  // the lines, each of kLinjefelter fields

    bool ErKoeb() const { return Art == 2 || Art == 3; }
    // The set keeps no VAT.
    bool IngenMoms() const;

    // Computes the row's derived fields in place for the draft's date (BeregnBilagslinje); a row
    // with every field empty is left as it is (false). Throws what BeregnBilagslinje throws.
    bool BeregnLinje(QStringList& raekke) const;
    TBilagstotaler Totaler() const;
    TVaegtOgRumfang VaegtOgRumfang() const;

    // Unposted sales documents and offers show their margin.
    bool ViserDaekningsbidrag() const;
    // Net (field 8) and cost (the purchase price per unit, field 15, times the quantity, rounded
    // to the nearest øre) of one row; a cost in the base currency is converted by the currency's
    // rate.
    TSalgOgKost SalgOgKost(const QStringList& raekke) const;
    // The margin of all rows; rows with neither net nor cost are left out.
    TDaekningsbidrag Daekningsbidrag() const;

    // The unit price of the row with the VAT of its account at the draft's date taken out
    // (FratraekMoms), as an amount text. Empty with fejl and titel set when the row names no
    // account; throws what the line computation throws for its VAT code.
    QString PrisUdenMoms(const QStringList& raekke, QString& fejl, QString& titel) const;

    // Field 15 of every row with an item number: the item's cost today (KostprisForVare). A row
    // whose item is not in the list keeps its field when behold, else it is emptied; a component
    // of a bill without its prices (IStyklisteUdenPriser) has none.
    void SaetDagensKostpriser(bool behold);
    // Row r belongs, directly or through a bill inside a bill, to an item line whose bill is used
    // without its prices (usage 2): it carries no price, account or cost.
    bool IStyklisteUdenPriser(int r) const;
    // Rows stored with an amount but without their VAT-inclusive amount or rate are computed
    // again; a row that cannot be computed stays as stored (the posting's check names it).
    void BeregnUfaerdigeLinjer();
    // The print kind of the document's output: an offer 12, a credit note its kind, a posted or
    // now posted invoice its kind, else an order (a purchase order 11, a sales order 7).
    int Udskriftsart(bool bogfoeres) const;
    // A side-grid date as days from basis (0 for an empty cell, 255 for a text in brackets or
    // one that is no date).
    static quint8 DageFraTekst(const QString& tekst, double basis);

    // The checks before the document is stored.
    // A creditor's voucher number beyond 32 bits: the message, else empty.
    static QString KreditorbilagsnrFejl(const QString& tekst);
    // One question per row with an amount but no account ("Linje n: ... Ønsker du at fortsætte?").
    QStringList KontoloeseLinjer() const;
    // The rows sold below cost (net above 0 and below the cost).
    TTabslinjer Tabslinjer() const;

private:
    const TBilagslinjeKontekst& m_k;
};

} // namespace kvist
