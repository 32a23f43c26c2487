/*
 * Builds two VAT reports from the posting files: a declaration in whole kroner for the accounts
 * named in the set's properties, and a specification of the VAT carried by the postings of each
 * account. Both take a figure up to the day before the period and one up to its last day, and
 * report the difference. In comma text the rows go straight out; for print they are held back
 * until the figures have settled the column widths, and then header, rows and total are laid out
 * on the same widths.
 */
#include "reports/vat_return.h"

#include <QDir>
#include <QtEndian>

#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/text_helpers.h"
#include "ledger/balances.h"
#include "ledger/chart.h"
#include "ledger/lookups.h"
#include "ledger/posting_files.h"
#include "reports/printout_columns.h"
#include "reports/vat_return_texts.h"
#include "sets/set_properties.h"

namespace kvist {

namespace {

constexpr int kMomsVenstre = 0;
constexpr int kMomsHoejre = 1;
constexpr int kMomsMidte = 2;

// Below one krone an opening balance is a settlement's rounding left behind, not VAT of the period.
constexpr qint64 kMomsPrimoGraense = 100;

bool momsTilHeltal(const QString& tekst, qint64& tal) {
    bool ok = false;
    tal = tekst.trimmed().toLongLong(&ok);
    return ok;
}

// The four widths (number, name, debit, credit) of the kind's list and the report's width.
struct TMomsBredder {
    int Nr = 8, Navn = 32, Debet = 12, Kredit = 12;
    // Number and name are each followed by two blanks while debit and credit adjoin, which gives 8
    // + 32 + 12 + 12 + 4 = 68.
    int L() const { return Nr + Navn + Debet + Kredit + 4; }
};

TMomsBredder momsBredder(const TMomsrapportKilde& kilde, const char* noegle) {
    const TKolonnebredder kb = LaesKolonnebredder(kilde.Indstillinger, QString::fromLatin1(noegle),
                                                  QString::fromLatin1(KolMomsStandard), 4);
    TMomsBredder b;
    // A negative width from the settings counts as 0, which keeps L and the runs of blanks built
    // from these widths from going negative.
    b.Nr = std::max(0, kb.Bredder.at(0));
    b.Navn = std::max(0, kb.Bredder.at(1));
    b.Debet = std::max(0, kb.Bredder.at(2));
    b.Kredit = std::max(0, kb.Bredder.at(3));
    return b;
}

// One account row of the printout, kept until the widths are known.
struct TMomsRaekke {
    QString Nr, Navn, Debet, Kredit;
};

// A figure wider than its column widens the column for the whole printout: the debit and credit
// columns adjoin, so each keeps one blank in front of its widest figure; the number column takes
// its widest number whole.
void momsUdvid(TMomsBredder& b, const std::vector<TMomsRaekke>& raekker, const QString& totalDebet,
               const QString& totalKredit, bool samlet) {
    const auto udvid = [](int& bredde, const QString& tal, int luft) {
        // A column set to 0 stays at 0 however wide its figures are. Otherwise a figure of 12
        // characters in a debit column of 12 needs one blank more and makes it 13.
        if (bredde > 0 && int(tal.size()) + luft > bredde) bredde = int(tal.size()) + luft;
    };
    for (const TMomsRaekke& r : raekker) {
        udvid(b.Nr, r.Nr, 0);
        udvid(b.Debet, r.Debet, 1);
        udvid(b.Kredit, r.Kredit, 1);
    }
    if (samlet) {
        // The total stands in the two amount columns together.
        const int mangler = int(totalDebet.size()) + 1 - (b.Debet + b.Kredit);
        // The credit column takes the whole shortfall: a total of 26 characters needs 27, so with
        // 12 + 12 there are 3 missing and credit becomes 15.
        if (mangler > 0) b.Kredit += mangler;
    } else {
        udvid(b.Debet, totalDebet, 1);
        udvid(b.Kredit, totalKredit, 1);
    }
}

QStringList momsKolonnetitler() {
    return {txt::MomsKontonr(), txt::MomsKontonavn(), txt::MomsDebet(), txt::MomsKredit()};
}

// One row: number and name each followed by two blanks, the two amounts joined.
QString momsRaekke(const TMomsBredder& b, const QString& nr, int nrJustering, const QString& navn, int navnJustering,
                   const QString& debet, const QString& kredit, int beloebJustering) {
    return TilpasTekst(nr, b.Nr, nrJustering, {}, u' ') + QStringLiteral("  ") +
           TilpasTekst(navn, b.Navn, navnJustering, {}, u' ') + QStringLiteral("  ") +
           TilpasTekst(debet, b.Debet, beloebJustering, {}, u' ') + TilpasTekst(kredit, b.Kredit, beloebJustering, {}, u' ');
}

// Call it after momsUdvid: the rules, the titles and the caption row take their lengths from b,
// and widening it later would leave them out of step with the rows.
void momsHoved(QStringList& hoved, const TMomsrapportKilde& kilde, const TMomsBredder& b, const QString& titel,
               int periodeJustering, double fraDato, double tilDato) {
    const int l = b.L();
    const QString streg = Streg(TegnStreg, l);
    const QString periode = QStringLiteral("%1: %2 - %3").arg(txt::MomsPeriode(), DateToStr(fraDato), DateToStr(tilDato));
    const QStringList t = momsKolonnetitler();
    hoved << streg << Rapporttitel(kilde.Regnskabsnavn, l, Now()) << TilpasTekst(titel.toUpper(), l, kMomsMidte, {}, u' ')
          << QString() << TilpasTekst(periode, l, periodeJustering, {}, u' ') << streg
          << momsRaekke(b, t.at(0), kMomsMidte, t.at(1), kMomsMidte, t.at(2), t.at(3), kMomsMidte)
          << Streg(TegnPrikker, l);
}

// The rule under the amount columns, then the total line and the closing rule.
void momsTotal(QStringList& linjer, const TMomsBredder& b, const QString& tekst, const QString& debet,
               const QString& kredit, bool samlet) {
    // The indent covers number, name and both gaps, 44 blanks for widths 8 and 32, so the rule
    // starts where the debit column does.
    linjer << QString(b.Nr + b.Navn + 4, u' ') + Streg(TegnStreg, b.Debet + b.Kredit);
    QString linje = QString(b.Nr, u' ') + QStringLiteral("  ") + TilpasTekst(tekst, b.Navn, kMomsVenstre, {}, u' ') +
                    QStringLiteral("  ");
    // A combined total spans both amount columns and leaves kredit unused.
    if (samlet) linje += TilpasTekst(debet, b.Debet + b.Kredit, kMomsHoejre, {}, u' ');
    else linje += TilpasTekst(debet, b.Debet, kMomsHoejre, {}, u' ') + TilpasTekst(kredit, b.Kredit, kMomsHoejre, {}, u' ');
    linjer << linje << Streg(TegnStreg, b.L());
}

QString momsKontonavn(const TMomsrapportKilde& kilde, qint64 konto) {
    return kilde.Kontoplanen ? KontoNavn(kilde.Kontoplanen->kontoNavne(), konto) : QString();
}

// The VAT of the account's postings up to the end of each of two days, from one pass over its file.
// A sum that leaves 64 bits can only come from a damaged record and is refused, naming the file.
std::pair<qint64, qint64> momsTilToDatoer(const QString& mappe, qint64 konto, double dato1, double dato2) {
    const QString fil = PosteringsfilNavn(konto, mappe);
    // Comparing with the start of the next day keeps postings that carry a time of day: 45000.75
    // is below 45001 and counts for day 45000.
    const double slut1 = dato1 + 1;
    const double slut2 = dato2 + 1;
    qint64 moms1 = 0;
    qint64 moms2 = 0;
    // Runs on across the blocks, so the error names the posting's place in the whole file and not
    // in its block.
    qint64 nr = 0;
    GennemloebPosteringsblokke(fil, [&](const char* p, int antal) {
        for (int i = 0; i < antal; ++i, p += TPostering::Stoerrelse) {
            ++nr;
            const double dato = qFromLittleEndian<double>(p);
            // Read straight from the record's bytes: the date at offset 0 and the VAT at offset
            // 72, both eight bytes, little-endian. A change of the record layout must be followed
            // here.
            const qint64 moms = qFromLittleEndian<qint64>(p + 72);
            // The builtin stores the sum and tells whether it overflowed. Each sum has its own
            // date test, so a posting inside the period counts for the second one only.
            if ((dato < slut1 && __builtin_add_overflow(moms1, moms, &moms1)) ||
                (dato < slut2 && __builtin_add_overflow(moms2, moms, &moms2)))
                throw FileError(QStringLiteral("Posteringsfilen %1 er beskadiget: momsbeløbet i post %2 gør summen "
                                               "for stor.")
                                    .arg(QDir::toNativeSeparators(fil))
                                    .arg(nr));
        }
        return true;
    });
    return {moms1, moms2};
}

} // namespace

bool KontoIListe(qint64 konto, const std::vector<qint64>& liste) {
    return std::find(liste.begin(), liste.end(), konto) != liste.end();
}

// The numbers come out ascending whatever their order in the properties, and the declaration
// prints its rows in this order. An entry that is no whole number is passed over without a
// message.
std::vector<qint64> Momsangivelseskonti(const RegnskabsEgenskaber& egenskaber) {
    std::vector<qint64> liste;
    qint64 konto = 0;
    for (const MomsLinje& l : egenskaber.Moms.linjer)
        if (momsTilHeltal(l.konto, konto) && !KontoIListe(konto, liste)) liste.push_back(konto);
    // A duty account that is already listed (a VAT account, or listed twice) is counted once: twice
    // would declare its amount twice.
    for (const KontoPost& p : egenskaber.AfgiftKonti)
        if (momsTilHeltal(p.nummer, konto) && !KontoIListe(konto, liste)) liste.push_back(konto);
    std::stable_sort(liste.begin(), liste.end());
    return liste;
}

void OpbygMomsangivelse(QStringList& linjer, QStringList& hoved, bool kommasepareret,
                        const TMomsrapportKilde& kilde, double fraDato, double tilDato) {
    const std::vector<qint64> konti =
        kilde.Egenskaber ? Momsangivelseskonti(*kilde.Egenskaber) : std::vector<qint64>{};
    TMomsBredder b = momsBredder(kilde, KolMomsNoegle);
    if (kommasepareret) hoved << SkrivKommatekst(momsKolonnetitler());

    std::vector<TMomsRaekke> raekker;
    qint64 total = 0;
    for (const qint64 konto : konti) {
        // One pass over the account's file gives the balance before the period and at its end.
        const TToSaldi s = KontoSaldiForSag(kilde.Mappe, konto, fraDato - 1, tilDato, AlleSager);
        // Subtracting the opening balance leaves the movement of the period. A remainder below one
        // krone on either side of zero is ignored: with 40 before the period and 125020 at its end
        // the row shows 1250 instead of 1249.
        const qint64 primo = (s.saldo1 > -kMomsPrimoGraense && s.saldo1 < kMomsPrimoGraense) ? 0 : s.saldo1;
        const qint64 beloeb = s.saldo2 - primo;
        // The division cuts toward zero before adding, so the total agrees with the whole kroner
        // printed in the rows: 199 counts as 1 and -199 as -1.
        total += beloeb / 100;
        const QString debet = beloeb >= 0 ? FormatThousands(beloeb / 100) : QString();
        const QString kredit = beloeb < 0 ? FormatThousands(-(beloeb / 100)) : QString();
        const QString navn = momsKontonavn(kilde, konto);
        if (kommasepareret) linjer << SkrivKommatekst({QString::number(konto), navn, debet, kredit});
        else raekker.push_back({QString::number(konto), navn, debet, kredit});
    }
    if (kommasepareret) {
        // The sign is turned so that an excess of credit comes out positive: 300 in debit and 1000
        // in credit sum to -700, shown as 700.
        linjer << SkrivKommatekst({QString(), txt::AfgiftsbeloebIAlt(), QString(), FormatThousands(-total)});
        return;
    }
    momsUdvid(b, raekker, FormatThousands(-total), {}, true);
    momsHoved(hoved, kilde, b, txt::Momsangivelse(), kMomsHoejre, fraDato, tilDato);
    for (const TMomsRaekke& r : raekker)
        linjer << momsRaekke(b, r.Nr, kMomsHoejre, r.Navn, kMomsVenstre, r.Debet, r.Kredit, kMomsHoejre);
    momsTotal(linjer, b, txt::AfgiftsbeloebIAlt(), FormatThousands(-total), {}, true);
}

void OpbygMomsspecifikation(QStringList& linjer, QStringList& hoved, bool kommasepareret,
                            const TMomsrapportKilde& kilde, bool visTomme, const QString& afdeling,
                            double fraDato, double tilDato) {
    TKontoArray tabel;
    IndlaesKontoArray(kilde.Mappe, afdeling, tabel);
    TMomsBredder b = momsBredder(kilde, KolMomsSpecNoegle);
    if (kommasepareret) hoved << SkrivKommatekst(momsKolonnetitler());

    std::vector<TMomsRaekke> raekker;
    qint64 debetTotal = 0;
    qint64 kreditTotal = 0;
    for (const TKontoRaekke& r : tabel) {
        // Rows of another type are passed over before their posting file is read.
        if (r[kaType] != 0 && r[kaType] != 1) continue;
        const qint64 konto = r[kaKonto];
        // fraDato - 1 makes the first sum end with the day before the period, so the difference
        // also takes in the postings of the first day.
        const auto [moms0, moms1] = momsTilToDatoer(kilde.Mappe, konto, fraDato - 1, tilDato);
        const qint64 moms = moms1 - moms0;
        // Tests the net figure, so an account whose VAT cancels out within the period is also
        // hidden when visTomme is off.
        if (!visTomme && moms == 0) continue;
        QString debet, kredit;
        if (moms >= 0) {
            debet = FormatAmount(moms);
            debetTotal += moms;
        } else {
            kredit = FormatAmount(-moms);
            // moms is negative here, so subtracting it adds its size. Debit and credit are
            // totalled apart and not set off against each other, unlike in the declaration.
            kreditTotal -= moms;
        }
        const QString navn = momsKontonavn(kilde, konto);
        if (kommasepareret) linjer << SkrivKommatekst({QString::number(konto), navn, debet, kredit});
        else raekker.push_back({QString::number(konto), navn, debet, kredit});
    }
    if (kommasepareret) {
        linjer << SkrivKommatekst({QString(), txt::MomsIAlt(), FormatAmount(debetTotal), FormatAmount(kreditTotal)});
        return;
    }
    momsUdvid(b, raekker, FormatAmount(debetTotal), FormatAmount(kreditTotal), false);
    momsHoved(hoved, kilde, b, txt::Momsspecifikation(), kMomsMidte, fraDato, tilDato);
    for (const TMomsRaekke& r : raekker)
        linjer << momsRaekke(b, r.Nr, kMomsHoejre, r.Navn, kMomsVenstre, r.Debet, r.Kredit, kMomsHoejre);
    momsTotal(linjer, b, txt::MomsIAlt(), FormatAmount(debetTotal), FormatAmount(kreditTotal), false);
}

// Every kind other than ArtMomsspecifikation gets the declaration, which takes no notice of
// VisTomme or Afdeling. Both builders copy kilde, but the pointers in it must stay valid while
// they are in use.
RapportByggerFn MomsrapportBygger(int art, const TMomsrapportKilde& kilde) {
    if (art == ArtMomsspecifikation)
        return [kilde](QStringList& linjer, QStringList& hoved, bool kommasepareret, const TRapportValg& valg) {
            OpbygMomsspecifikation(linjer, hoved, kommasepareret, kilde, valg.VisTomme, valg.Afdeling, valg.FraDato,
                                   valg.TilDato);
        };
    return [kilde](QStringList& linjer, QStringList& hoved, bool kommasepareret, const TRapportValg& valg) {
        OpbygMomsangivelse(linjer, hoved, kommasepareret, kilde, valg.FraDato, valg.TilDato);
    };
}

} // namespace kvist
