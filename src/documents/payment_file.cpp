/*
 * Turns a selection of purchase invoices into the lines of one bank's payment file and marks the
 * invoices written as paid. LavBetalingsfil drives the run: KanBetales sifts each invoice by its
 * header and texts, BetalingsLinje formats those that pass, and the numbers written are kept for
 * the marking afterwards. The mark is a nonzero Inkasso, the same field KanBetales tests, and that
 * is how one run keeps the next from paying again. The order is fixed: payment file, then header
 * file, then the list in memory.
 */
#include "documents/payment_file.h"

#include <QFileInfo>

#include "documents/documents_texts.h"
#include "foundation/amounts.h"
#include "foundation/document_header.h"
#include "foundation/errors.h"
#include "foundation/file_write.h"
#include "foundation/message_box.h"
#include "foundation/text_file.h"
#include "foundation/texts.h"
#include "ledger/debkred_postings.h"

namespace kvist {

namespace {

// A code counts wherever it stands in the text, so "71" and "+71" both match "71".
bool pfHar(const QString& tekst, std::initializer_list<const char*> koder) {
    for (const char* k : koder)
        if (tekst.contains(QLatin1String(k))) return true;
    return false;
}

// Copies the definition files that are missing beside the payment file from the program folder;
// a file that is not there, or cannot be copied, is passed over.
void kopierDefinitionsfiler(const QString& programMappe, const QString& betalingsfil) {
    if (programMappe.isEmpty()) return;
    const QString maal = QFileInfo(betalingsfil).absolutePath() + u'/';
    QString kilde = programMappe;
    if (!kilde.endsWith(u'/')) kilde += u'/';
    for (const QString& navn : JyskeBankDefinitionsfiler()) {
        const QFileInfo fra(kilde + navn);
        // A definition file already beside the payment file is kept as it is, and a symbolic link
        // in the program folder is not followed.
        if (!fra.isFile() || fra.isSymLink() || QFileInfo::exists(maal + navn)) continue;
        try {
            writeFileAtomic(maal + navn, LaesFilBytes(fra.filePath()));
        } catch (const KvistError&) {
            // The bank's import finds its definitions elsewhere as well; the payment file stands.
        }
    }
}

} // namespace

bool GyldigtKontonr(const QString& tekst) {
    const qint64 v = StripToInt64(tekst);
    // The range is tested on the number, so leading zeros do not count as digits: "0012345" is
    // 12345 and passes, "0001234" is 1234 and fails.
    return v >= 10000 && v <= 99999999999999LL;
}

bool GyldigtKreditornr(const QString& tekst) {
    const qint64 v = StripToInt64(tekst);
    return v >= 1 && v <= 99999999;
}

QString BetalingskontoNoegle(TBank bank) {
    switch (bank) {
    case TBank::BEC: return QStringLiteral("BetalingskontoBEC");
    case TBank::DanskeBank: return QStringLiteral("Betalingskonto");
    case TBank::JyskeBank: return QStringLiteral("BetalingskontoJyskeBank");
    case TBank::Nordea: return QStringLiteral("BetalingskontoNordea");
    case TBank::SDC: return QStringLiteral("BetalingskontoSDC");
    case TBank::Sydbank: return QStringLiteral("BetalingskontoSydbank");
    }
    // Reached only by a value outside the cases above; the switch has no default, so a compiler
    // can warn when a bank is added without its key.
    return {};
}

const QStringList& JyskeBankDefinitionsfiler() {
    static const QStringList navne{QStringLiteral("bank.def"), QStringLiteral("indbet.def"),
                                   QStringLiteral("faelles.def")};
    return navne;
}

bool KanBetales(const TFakturaRec& rec, const TFakturaTekster& t) {
    if (!rec.erArt(Bilagsart::Koebsfaktura) || rec.Fakturanr <= 0 || rec.Inkasso != 0) return false;
    const QString& kortart = t[6];
    const QString& id = t[7];
    const QString& modtager = t[8];
    if (kortart.isEmpty()) {
        // Without a card type the receiver is a bank account, and the payment id is not looked at.
        if (!GyldigtKontonr(modtager)) return false;
    } else {
        if (!GyldigtKreditornr(modtager)) return false;
        // The card type decides whether a payment id must be absent or present: "73" passes only
        // with an empty id, "71" only with one filled in.
        const bool udenId = id.isEmpty() && pfHar(kortart, {"01", "73"});
        const bool medId = !id.isEmpty() && pfHar(kortart, {"04", "15", "71", "75"});
        if (!udenId && !medId) return false;
    }
    return rec.Valuta == QLatin1String("DKK");
}

TBetalingsresultat LavBetalingsfil(const std::vector<TFakturaRec>& markerede, TFakturaListe& koeb,
                                   const BilagTekster& tekster, const QString& saetMappe,
                                   const TBetalingskoersel& k, BeskedSvarer& svarer) {
    TBetalingsresultat r;
    QStringList linjer;
    std::vector<qint32> betalte;
    int sydbankAntal = 0;
    qint64 sydbankSum = 0;
    for (const TFakturaRec& rec : markerede) {
        TFakturaTekster t;
        // Texts that cannot be fetched count as a skipped invoice. The record is judged as passed
        // in, not looked up in koeb, so the caller must hand over current records.
        if (!HentFakturaTekster(rec.Id, 2, QString(), tekster, t) || !KanBetales(rec, t)) {
            ++r.Sprunget;
            continue;
        }
        TBetalingspost p;
        p.Kortart = t[6];
        p.BetalingsId = t[7];
        p.Modtagerkonto = t[8];
        p.Adressetekst = t[0];
        p.Navn = FakturaKortNavn(tekster, rec.Id, rec.Type);
        p.KredFakNr = rec.KredFakNr;
        p.Oere = rec.Saldo;
        p.Forfald = rec.Forfald;
        p.Valuta = rec.Valuta;
        // Throws for an amount the bank's widths cannot hold, so it bounds the Sydbank sum too.
        const QString linje = BetalingsLinje(k.Bank, p, k.Betaler);
        if (k.Bank == TBank::Sydbank) {
            // The opening record waits for the first payable invoice, so a run where all are
            // skipped leaves linjer empty and writes no payment file.
            if (linjer.isEmpty()) linjer << SydbankHoved(k.Idag);
            ++sydbankAntal;
            sydbankSum += rec.Saldo;
        }
        linjer << linje;
        betalte.push_back(rec.Fakturanr);
    }
    if (k.Bank == TBank::Sydbank && sydbankAntal > 0) linjer << SydbankSlut(k.Idag, sydbankAntal, sydbankSum);

    // The file first: an invoice is marked as paid only once its payment stands in a whole file.
    if (!linjer.isEmpty()) {
        writeFileAtomic(k.Filnavn, TekstfilBytes(linjer));
        // Comes after the payment file is written, and a KvistError while copying is swallowed
        // there, so it does not hold back the marking.
        if (k.Bank == TBank::JyskeBank) kopierDefinitionsfiler(k.ProgramMappe, k.Filnavn);
    }
    // The marks go on a copy; if writing the header file throws, koeb is left as it was.
    TFakturaListe markeret = koeb;
    for (const qint32 nr : betalte) {
        const int i = markeret.Nr(nr);
        // Counted from the day before the document's date, so an invoice paid on its own date
        // still has one day between the two; a zero would read as unpaid in KanBetales.
        if (i >= 0) markeret.Ret(size_t(i), [&](TFakturaRec& f) { f.Inkasso = ForfaldsDage(f.Dato - 1, k.Idag); });
    }
    SkrivFakturafil(FakturafilNavn(saetMappe, 2), markeret);
    koeb = std::move(markeret);
    r.Skrevet = int(betalte.size());

    // Told last, when the files and koeb already stand, so the message has no say in the result.
    if (r.Sprunget > 0)
        svarer.Besked(txt::Udfyld(txt::BetalingsbilagSprunget(), {QString::number(r.Sprunget)}), txt::Information(),
                      MB_OK | MB_ICONINFORMATION);
    return r;
}

} // namespace kvist
