#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "foundation/document_lists.h"

namespace kvist {

class BeskedSvarer;
class Kontoplan;
class RegnskabsEgenskaber;
class TKladde;
struct TKontoplanRaekke;

// The journal check: every line of the open journal is tested before it is posted (and whenever
// the user asks), and the journal must balance. Errors go to the error list under the grid and
// stop a posting; warnings are collected as text for the posting run to ask about.

// What the check reads besides the journal. The journal's own lookups (reconciliation accounts,
// the collective account of a debtor or creditor number) come from TKladde::Opslag.
struct TKladdeTjekKontekst {
    TKladde* Kladde = nullptr;                       // the open journal; the check writes column 0 only
    const class Kontoplan* Kontoplanen = nullptr;    // the chart
    const RegnskabsEgenskaber* Egenskaber = nullptr; // period, lock date, VAT codes, options
    const TFakturaListe* Salgsbilag = nullptr;       // the in-memory documents (none: no invoice exists)
    const TFakturaListe* Koebsbilag = nullptr;
    // Today; 0 takes the clock.
    double Idag = 0;
    // The debtor group (card field 10) and the creditor group (field 11) of the card that holds a
    // debtor or creditor number; empty when none.
    std::function<QString(qint64 debKredNr)> DebitorgruppeForDebKredNr;
    std::function<QString(qint64 debKredNr)> KreditorgruppeForDebKredNr;
    // The set has a case of this number. Unset: the set's "sager.dat" is read.
    std::function<bool(qint64 sag)> SagFindes;
    // The invoice has been settled wholly or partly in the linked next year. Unset: no linked year.
    std::function<bool(qint64 fakturanr, bool salg, qint64 beloeb)> ErBilagUdlignetINytAar;
};

// The error-list heading put first when the journal has errors.
QString FejlIKladdeOverskrift();

class TKladdeTjek {
public:
    // Messages (a VAT code's missing account, the verdict of a failed check) go through svarer.
    TKladdeTjek(TKladdeTjekKontekst kontekst, BeskedSvarer& svarer);

    // The error list (lbFejl): one message per entry; line messages begin "Linje N:".
    QStringList Fejl;
    // Warnings, each ending with CR LF.
    QString KladdeAdvarsler;
    // The lines dated after today: " 3, 5," for lines 3 and 5.
    QString FremtidigeDatoer;

    // Checks one row. With rapport every failure adds its message to Fejl, warnings go to
    // KladdeAdvarsler and the customer and supplier rules run; without it nothing is written but
    // column 0 ("n", or "*n" when the line fails) and FremtidigeDatoer. fakturaMarkoer: 0, the
    // invoice number of a sales document settled, or minus that of a purchase document.
    bool TjekKladdeLinje(int row, bool rapport, qint64& fakturaMarkoer);
    bool TjekKladdeLinje(int row, bool rapport) {
        qint64 m = 0;
        return TjekKladdeLinje(row, rapport, m);
    }
    // Checks the whole journal: every line, invoices settled twice (a warning), and the balance in
    // total and per date. Fills the lists; when there are errors puts the heading first, tells the
    // user ("Kvistborg fandt fejl ved gennemgang af kassekladden.") and gives false.
    bool TjekKladde();

    // A VAT settlement line may lie just before the lock date: the lock date is the line's date
    // plus one day and the text begins "MP: Momsafregning".
    bool ErMomsafregningslinje(int row) const;
    // The collective account of the group of the card that holds the invoice's debtor (sales) or
    // creditor (purchase) equals the account.
    bool SamlekontoPasserTilFaktura(qint64 samlekonto, const TFakturaRec& faktura) const;

private:
    struct Linjetjek;
    void fejlPaaLinje(Linjetjek& t, const QString& tekst);
    void tjekDatoBilagTekst(Linjetjek& t);
    void tjekKonti(Linjetjek& t);
    void tjekMomskode(Linjetjek& t);
    void tjekBeloeb(Linjetjek& t);
    void tjekDebKred(Linjetjek& t, qint64& fakturaMarkoer);
    void fejl(bool rapport, const QString& besked);
    const TKontoplanRaekke* raekke(qint64 konto) const;
    int kontotype(qint64 konto) const; // 0..3, -1 when not in the chart
    bool sagFindes(qint64 sag);
    double idag() const;
    const TFakturaRec* findFaktura(bool salg, qint64 fakturanr);

    TKladdeTjekKontekst m_k;
    BeskedSvarer& m_svarer;
    mutable double m_idag = 0; // today, read at the first line that needs it
    mutable std::optional<QHash<QString, const TKontoplanRaekke*>> m_kontoIndeks;
    std::optional<QSet<qint64>> m_sager;
    std::optional<QHash<qint64, const TFakturaRec*>> m_salgIndeks, m_koebIndeks;
    QSet<QString> m_viseMomskoder; // VAT codes whose missing account was already shown
    // During the whole check the codes' explanations are gathered and shown in one box at the end,
    // so a damaged journal gives one message, not one box per code.
    std::optional<QStringList> m_momskodeForklaringer;
};

// The whole check as the posting run and the report window call it: the lines dated after today
// and the warnings come back in the two texts; the errors in fejl. False when the journal has
// errors. Messages go through svarer.
bool TjekKladde(TKladdeTjekKontekst kontekst, BeskedSvarer& svarer, QStringList& fejl,
                QString& fremtidigeDatoer, QString& advarsler);

// The action "Tjek kassekladde": the check; when it passes, the sign warnings (when the set asks
// for them, fortegnsadvarsler gives them) or "Kvistborg fandt ingen fejl i kassekladden." shown
// with caption "Tjek kassekladde", through svarer. The errors come back in fejl. True when the
// journal passed.
bool actTjekKladdeExecute(TKladdeTjekKontekst kontekst, BeskedSvarer& svarer, QStringList& fejl,
                          const std::function<QString()>& fortegnsadvarsler);
// The message of a check that passed: the sign warnings when the set asks for them and there are
// some, else "Kvistborg fandt ingen fejl i kassekladden."; caption "Tjek kassekladde".
void VisTjekUdenFejl(const RegnskabsEgenskaber* egenskaber, const std::function<QString()>& fortegnsadvarsler,
                     BeskedSvarer& svarer);

// Accounts by type and usage in the chart.
bool KontoAfTypeOgBrug(const Kontoplan& kontoplan, qint64 konto, const QString& brug, const QString& type);
bool ErDriftskonto(const Kontoplan& kontoplan, qint64 konto);
bool ErIndtaegtskonto(const Kontoplan& kontoplan, qint64 konto);
bool ErUdgiftskonto(const Kontoplan& kontoplan, qint64 konto);

// The row a line message is about ("Linje 12: ..." gives 12); 0 for other messages.
int LinjeIFejlbesked(const QString& besked);

} // namespace kvist
