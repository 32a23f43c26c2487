/*
 * Transfers selected sales invoices to debt collection and builds the file that goes with them.
 * LavInkassofil sorts the selection with InkassoOrden, drops what is not to be transferred, lets
 * Inkassoposter turn the rest into fixed-width records when a file is wanted, and then sets the
 * marks in the invoice list. Inkassoposter starts a new debtor when the account changes from one
 * invoice to the next, so it depends on that sorting. Files are written before the caller's list
 * is changed, and a failed write leaves that list as it was.
 */
#include "documents/debt_collection.h"

#include <algorithm>

#include "cards_items/card_balances.h"
#include "cards_items/card_file.h"
#include "documents/bank_payment_records.h"
#include "documents/documents_texts.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/document_header.h"
#include "foundation/errors.h"
#include "foundation/file_write.h"
#include "foundation/message_box.h"
#include "foundation/payment_ids.h"
#include "foundation/text_file.h"
#include "foundation/texts.h"
#include "ledger/debkred_postings.h"

namespace kvist {

namespace {

// A record: a line of blanks of its length with values put in from 1-based positions, each cut to
// its width. Values lose what would end a line or a field.
class TInkassopost {
public:
    explicit TInkassopost(int laengde) : m_linje(laengde, u' ') {}
    TInkassopost& saet(int fra, int til, const QString& vaerdi) {
        const QString v = RensBetalingsfelt(vaerdi).left(til - fra + 1);
        // As many characters are replaced as v has, so the line keeps its length and the rest of a
        // field stays blank: AB at 3 to 22 fills just 3 and 4.
        m_linje.replace(fra - 1, v.size(), v);
        return *this;
    }
    const QString& linje() const { return m_linje; }

private:
    QString m_linje;
};

QString inkassoTo(int tal) {
    return QStringLiteral("%1").arg(tal, 2, 10, QLatin1Char('0'));
}

} // namespace

QStringList Inkassoposter(const std::vector<TFakturaRec>& fakturaer, const QStringList& kortListe,
                          const TInkassokoersel& k) {
    double rente = 0;
    bool medRente = true;
    try {
        rente = StrToFloatLenient(k.Rentetekst.trimmed());
    } catch (const ConversionError&) {
        // Text that is no number leaves positions 41 to 55 blank in each 30 record instead of
        // showing an interest of 0.
        medRente = false;
    }
    QStringList poster;
    quint32 forrige = 0;
    bool foerste = true;
    for (const TFakturaRec& f : fakturaer) {
        // foerste is needed because forrige starts at 0: a first invoice on account 0 would
        // otherwise get no header records.
        if (foerste || f.Konto != forrige) {
            foerste = false;
            forrige = f.Konto;
            QStringList kort;
            const int i = FindKortVedDebKredNr(kortListe, f.Konto);
            if (i >= 0) kort = KortFelter(kortListe[i]);
            // Gives an empty text past the end of the card's fields, so a missing card, with kort
            // empty, leaves blanks instead of reading outside the list.
            const auto felt = [&kort](int n) { return n < kort.size() ? kort[n] : QString(); };
            const QStringList adresse = LeesKommatekst(felt(KfAdresse));
            poster << TInkassopost(102)
                          .saet(1, 2, QStringLiteral("10"))
                          .saet(3, 22, QString::number(f.Fakturanr))
                          .saet(23, 102, QStringLiteral("Inkassosager, ") + k.Firmanavn)
                          .linje();
            poster << TInkassopost(242).saet(1, 2, QStringLiteral("11")).linje();
            poster << TInkassopost(202)
                          .saet(1, 2, QStringLiteral("20"))
                          .saet(3, 42, felt(KfNavn))
                          .saet(83, 122, adresse.value(0))
                          .saet(123, 162, adresse.value(1))
                          .saet(163, 177, felt(KfPostnr))
                          .saet(178, 202, felt(KfBy))
                          .linje();
            poster << TInkassopost(143).saet(1, 2, QStringLiteral("21")).saet(3, 52, felt(KfAtt)).saet(84, 113, felt(12)).linje();
        }
        const QDate dato = SerialToQDate(f.Dato);
        TInkassopost p(169);
        p.saet(1, 2, QStringLiteral("30"))
            .saet(3, 8, dato.isValid() ? inkassoTo(dato.day()) + inkassoTo(dato.month()) + inkassoTo(dato.year() % 100)
                                       : QString())
            .saet(11, 25, FormatAmount(f.Brutto))
            .saet(26, 40, FormatAmount(f.Brutto - f.Saldo))
            .saet(56, 70, k.Gebyrtekst)
            .saet(101, 140, QStringLiteral("Faktura ") + QString::number(f.Fakturanr));
        // Positions are fixed, so this field can be set after the later ones. Interest is counted
        // on the open balance, not on the full amount.
        if (medRente) p.saet(41, 55, FormatAmount(BeregnRente(f.Saldo, rente, f.Forfald, k.Idag)));
        poster << p.linje();
    }
    return poster;
}

std::vector<TFakturaRec> InkassoOrden(const std::vector<TFakturaRec>& markerede, bool faldende) {
    std::vector<TFakturaRec> v = markerede;
    std::stable_sort(v.begin(), v.end(), [faldende](const TFakturaRec& a, const TFakturaRec& b) {
        const auto ka = std::pair(a.Konto, a.Id);
        const auto kb = std::pair(b.Konto, b.Id);
        // Swapping the operands, not reversing the list, keeps invoices with equal keys in their
        // given order both ways.
        return faldende ? kb < ka : ka < kb;
    });
    return v;
}

int LavInkassofil(const std::vector<TFakturaRec>& markerede, TFakturaListe& salg, const QStringList& kortListe,
                  const QString& saetMappe, const TInkassokoersel& k, bool faldende, BeskedSvarer& svarer) {
    std::vector<TFakturaRec> med;
    int sprunget = 0;
    for (const TFakturaRec& f : InkassoOrden(markerede, faldende)) {
        // Invoices without a number, or already marked above 0, are counted instead of
        // transferred.
        if (f.Fakturanr == 0 || f.Inkasso > 0)
            ++sprunget;
        else
            med.push_back(f);
    }
    // The file first: an invoice is marked as transferred only once it stands in a whole file.
    if (k.Type == kInkassoMedFil) writeFileAtomic(k.Filnavn, TekstfilBytes(Inkassoposter(med, kortListe, k)));
    // The marks go into a copy, so if writing the header file throws, salg still holds the old
    // state.
    TFakturaListe markeret = salg;
    for (const TFakturaRec& f : med) {
        const int i = markeret.Nr(f.Fakturanr);
        if (i >= 0) markeret.Ret(size_t(i), [&](TFakturaRec& m) { m.Inkasso = ForfaldsDage(f.Forfald, k.Dato); });
    }
    SkrivFakturafil(FakturafilNavn(saetMappe, 0), markeret);
    salg = std::move(markeret);
    if (sprunget > 0)
        svarer.Besked(txt::Udfyld(txt::InkassobilagSprunget(), {QString::number(sprunget)}), txt::Information(),
                      MB_OK | MB_ICONINFORMATION);
    return int(med.size());
}

} // namespace kvist
