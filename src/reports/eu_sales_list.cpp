/*
 * Sums the EU-marked invoices and credit notes of a period into one entry per VAT number, then
 * writes the entries as a printed declaration or as records of comma text. Each document passes
 * through the filters, is converted to whole kroner, gets its VAT number from its own texts or
 * else from the customer's card, and is added to one of three sums. The flag for missing country
 * codes leaves through a shared pointer, so that the caller can hand it to GemMomsnrFelt
 * afterwards. The chosen field is a 0-based index in settings and choices, but runs from 1 to 6 in
 * the calculation.
 */
#include "reports/eu_sales_list.h"

#include <QDate>
#include <QHash>
#include <cmath>

#include "cards_items/card_balances.h"
#include "documents/document_files.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/document_header.h"
#include "foundation/message_box.h"
#include "foundation/record_lists.h"
#include "foundation/text_file.h"
#include "foundation/text_helpers.h"
#include "foundation/texts.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"
#include "reports/printout_columns.h"
#include "reports/report_dispatch_texts.h"
#include "reports/report_window_texts.h"
#include "reports/vat_return_texts.h"
#include "sets/set_files.h"
#include "sets/set_properties.h"

namespace kvist {

namespace {

constexpr int kEUVenstre = 0;
constexpr int kEUHoejre = 1;
constexpr int kEUMidte = 2;
constexpr int kEUMomsnrLaengde = 15;
constexpr int kEULandekodeLaengde = 2;
// The texts of a document that hold user fields 1 to 6.
constexpr int kEUBrugerfeltTekst[6] = {4, 5, 9, 10, 11, 12};
const QString kEUMomsnrFeltNoegle = txt::MomsnrFelt();

// A key of the settings dialog with the dialog's own default.
QString euIndstilling(const TRegIni* reg, const QString& noegle) {
    // Stays empty when the catalogue lacks the key, and is the answer itself when there are no
    // settings to read.
    QString standard;
    for (const Indstilling& i : IndstillingsKatalog(QString(), QString()))
        if (i.noegle == noegle) {
            standard = i.standard;
            break;
        }
    return reg ? reg->readString(QString::fromLatin1(IndstillingSektion), noegle, standard) : standard;
}

// The card field that document user field n is taken from when the document leaves it empty;
// -1 for none.
int euKortfelt(const TEUListeKilde& kilde, int n) {
    // Expects n from 1 to 6, which BeregnEUListe ensures by clamping. The set's own field choices
    // replace those of the settings entirely when it overrides them; the two are not mixed.
    int listepost = 0;
    if (kilde.Egenskaber && kilde.Egenskaber->OverrideBrugerfelter)
        listepost = kilde.Egenskaber->KarFelter.at(size_t(n - 1));
    else
        listepost = int(TekstTilHeltal(euIndstilling(kilde.Indstillinger, QStringLiteral("KarFelt%1").arg(n)), 0));
    return DatabladFelt(listepost);
}

// "country name=code" of the file, the names in lower case; the first line of a name counts.
QHash<QString, QString> euLandekoder(const QString& fil) {
    QHash<QString, QString> koder;
    for (const QString& linje : LaesTekstfil(fil)) {
        const qsizetype lig = linje.indexOf(u'=');
        // Skips lines without "=" and lines with nothing before it. A name with an empty code is
        // still stored, and is later treated as not found.
        if (lig <= 0) continue;
        const QString navn = linje.left(lig).trimmed().toLower();
        if (!koder.contains(navn)) koder.insert(navn, linje.mid(lig + 1).trimmed());
    }
    return koder;
}

// The last line of an address block that holds anything.
QString euSidsteAdresselinje(const QString& adresse) {
    const QStringList linjer = LeesKommatekst(adresse);
    for (qsizetype i = linjer.size() - 1; i >= 0; --i)
        if (!linjer.at(i).trimmed().isEmpty()) return linjer.at(i).trimmed();
    return {};
}

// Drops the time of day so that both end days count in full: 45000.75 becomes 45000 and still
// falls within a period ending on 45000.
qint64 euDag(double dato) {
    return qint64(std::floor(dato));
}

} // namespace

// The match is exact, including case and inner spaces, so two spellings of one number make two
// entries.
int FindEUPost(const std::vector<TEUListePost>& poster, const QString& momsnr) {
    for (size_t i = 0; i < poster.size(); ++i)
        if (poster[i].Momsnr == momsnr) return int(i);
    return -1;
}

// The position in this list is the 0-based index that is stored and chosen; OpbygEUListe adds 1 to
// get the field number.
QStringList MomsnrFeltValg(const TRegIni* indstillinger, const RegnskabsEgenskaber& egenskaber) {
    QStringList valg;
    for (int n = 1; n <= 6; ++n) {
        const QString titel = egenskaber.OverrideBrugerfelter
                                  ? egenskaber.FakEx.at(size_t(n - 1))
                                  : euIndstilling(indstillinger, QStringLiteral("FakEx%1").arg(n));
        valg << (titel.isEmpty() ? QStringLiteral("%1 %2 %3").arg(txt::EUFaktura(), txt::EUBrugerfelt()).arg(n) : titel);
    }
    return valg;
}

TEUListe BeregnEUListe(const TEUListeKilde& kilde, double fraDato, double tilDato, int brugerfelt) {
    // Read before the check for documents, so a missing country file throws even when there is
    // nothing to sum.
    const QHash<QString, QString> landekoder = euLandekoder(kilde.Landekodefil);
    const int n = std::clamp(brugerfelt, 1, 6);
    const int kortfelt = euKortfelt(kilde, n);
    const qint64 fra = euDag(fraDato);
    const qint64 til = euDag(tilDato);
    TEUListe liste;
    if (!kilde.Salgsbilag) return liste;
    for (const TFakturaRec& bilag : *kilde.Salgsbilag) {
        // 0 leaves the document out of the list; 1 counts as goods, 2 as services and any other
        // value as triangular trade.
        const int euArt = HentEUListe(bilag.Flag);
        if (bilag.Fakturanr == 0 || euArt == 0) continue;
        // Only invoices and credit notes are sales; an offer or order is no sale to declare.
        if (!bilag.erArt(Bilagsart::Salgsfaktura) && !bilag.erArt(Bilagsart::Salgskreditnota)) continue;
        const qint64 dag = euDag(bilag.Dato);
        if (dag < fra || dag > til) continue;

        // Brutto is in hundredths and Kurs is per 100, hence the division by 10000: 12550 at rate
        // 100 is 125.5 and rounds to 126, and the same credit note gives -126. Floating point
        // keeps the fraction until the rounding.
        const long double brutto = bilag.erArt(Bilagsart::Salgsfaktura) ? bilag.Brutto : -static_cast<long double>(bilag.Brutto);
        const qint64 kroner = RoundHalfAway(brutto * bilag.Kurs / 10000.0L);
        // Each document is rounded before it is added, and the same figure goes into one entry
        // below, so Total equals the sum of the three columns over the entries.
        liste.Total += kroner;

        TFakturaTekster tekster;
        const bool harTekster = kilde.Bilagstekster &&
                                HentFakturaTekster(bilag.Id, bilag.Type, QString(), *kilde.Bilagstekster, tekster);
        QString momsnr = harTekster ? tekster[size_t(kEUBrugerfeltTekst[n - 1])].trimmed() : QString();
        // The card is consulted only when the document gives no number, so a number on the
        // document wins over the card's.
        if (momsnr.isEmpty() && kilde.KortListe) {
            const int kort = FindKortVedFelter(*kilde.KortListe, QString::number(bilag.Konto), qint32(1) << 19);
            if (kort >= 0) {
                const QString& kortlinje = kilde.KortListe->at(kort);
                if (kortfelt >= 0) momsnr = HentFelt(kortlinje, kortfelt).trimmed();
                if (momsnr.isEmpty()) {
                    const QString mangler = HentFelt(kortlinje, 0) + QLatin1Char('-') + HentFelt(kortlinje, 1);
                    // A card with several such documents in the period is named once in the
                    // message.
                    if (!liste.ManglendeCVR.contains(mangler)) liste.ManglendeCVR << mangler;
                }
            }
        }
        // The entry keeps 15 characters: a longer number is looked up by the same 15, so all the
        // customer's documents meet in one entry.
        momsnr = momsnr.left(kEUMomsnrLaengde);

        // An empty number is never looked up, so each document without one gets an entry of its
        // own instead of being merged with other customers' sales.
        const int fundet = momsnr.isEmpty() ? -1 : FindEUPost(liste.Poster, momsnr);
        TEUListePost* post = nullptr;
        if (fundet >= 0) {
            post = &liste.Poster[size_t(fundet)];
        } else {
            TEUListePost ny;
            ny.Momsnr = momsnr;
            // The country is taken from the last filled address line of the document that creates
            // the entry; later documents with the same number do not change the code.
            const QString land = harTekster ? euSidsteAdresselinje(tekster[0]) : QString();
            const auto kode = land.isEmpty() ? landekoder.cend() : landekoder.constFind(land.toLower());
            if (kode == landekoder.cend() || kode->isEmpty()) {
                ny.Landekode = QStringLiteral("__");
                liste.LandekoderMangler = true;
            } else {
                ny.Landekode = kode->left(kEULandekodeLaengde);
            }
            liste.Poster.push_back(ny);
            // Taken after push_back, which may move the entries, and used only within this pass of
            // the loop.
            post = &liste.Poster.back();
        }
        if (euArt == 1) post->Varer += kroner;
        else if (euArt == 2) post->Ydelser += kroner;
        else post->Trekant += kroner;
    }
    return liste;
}

void OpbygEUListe(QStringList& linjer, QStringList& hoved, bool kommasepareret, const TEUListeKilde& kilde,
                  const TRapportValg& valg) {
    const TEUListe liste = BeregnEUListe(kilde, valg.FraDato, valg.TilDato, valg.AfdIndeks + 1);
    // Written on every build, also when false, so that a rebuilt list clears the mark of the
    // previous one. The pointer is shared, so it can be set although kilde is const.
    if (kilde.LandekoderMangler) *kilde.LandekoderMangler = liste.LandekoderMangler;
    if (!liste.ManglendeCVR.isEmpty() && kilde.Svarer)
        kilde.Svarer->Besked(txt::EUManglendeCVR().arg(liste.ManglendeCVR.join(QStringLiteral(",\r\n"))),
                             txt::TitelEUSalgUdenMoms(), MB_OK | MB_ICONERROR);

    const QString cvr = kilde.Egenskaber ? kilde.Egenskaber->SE : QString();
    // Everything goes into hoved here, in the order opening record, entries, closing record with
    // the entry count and total. Each record is filled up to nine cells.
    if (kommasepareret) {
        const QString til = SerialToQDate(valg.TilDato).toString(QStringLiteral("yyyy-MM-dd"));
        hoved << SkrivKommatekst({QStringLiteral("0"), cvr, QStringLiteral("LISTE"), {}, {}, {}, {}, {}, {}});
        // The amounts stand as goods, triangular trade, services, whereas the printed list has
        // services before triangular trade.
        for (const TEUListePost& p : liste.Poster)
            hoved << SkrivKommatekst({QStringLiteral("2"), QStringLiteral("X"), til, cvr, p.Landekode, p.Momsnr,
                                      QString::number(p.Varer), QString::number(p.Trekant),
                                      QString::number(p.Ydelser)});
        hoved << SkrivKommatekst({QStringLiteral("10"), QString::number(liste.Poster.size()),
                                  QString::number(liste.Total), {}, {}, {}, {}, {}, {}});
        return;
    }

    const TKolonnebredder kb = LaesKolonnebredder(kilde.Indstillinger, QString::fromLatin1(KolEUlisteNoegle),
                                                  QString::fromLatin1(KolEUlisteStandard), 5);
    std::vector<int> b;
    int l = 0;
    // Negative widths count as 0. l includes a gap after the last column too: the default widths
    // give 72 + 10 = 82, while a row itself is 80 wide.
    for (const int w : kb.Bredder) {
        b.push_back(std::max(0, w));
        l += b.back() + 2;
    }
    // Needs one cell and one alignment for each width, so a sixth column means changing the array
    // size, both alignment tables and the width count together.
    const auto raekke = [&b](const QStringList& celler, const int (&justering)[5]) {
        QString linje;
        for (size_t k = 0; k < b.size(); ++k) {
            if (k > 0) linje += QStringLiteral("  ");
            linje += TilpasTekst(celler.at(qsizetype(k)), b[k], justering[k], {}, u' ');
        }
        return linje;
    };

    hoved << TilpasTekst(txt::TitelEUSalgUdenMoms().toUpper(), l, kEUMidte, {}, u' ') << QString();
    if (kilde.Egenskaber) hoved << kilde.Egenskaber->Firmanavn << kilde.Egenskaber->Adresse;
    hoved << QString()
          << QStringLiteral("%1: %2").arg(txt::MomsPeriode(),
                                          SerialToQDate(valg.TilDato).toString(QStringLiteral("yyMMdd")))
          << QStringLiteral("%1: %2").arg(txt::CvrNr(), cvr)
          << QStringLiteral("%1: %2").arg(txt::EUPeriodensSalg()).arg(liste.Total) << Streg(TegnStreg, l);
    constexpr int kEUTitelJustering[5] = {kEUMidte, kEUMidte, kEUMidte, kEUMidte, kEUMidte};
    hoved << raekke({txt::Landekode(), txt::MomsNr(), txt::SamletVaresalg(), txt::SamletYdelsesalg(),
                     txt::Trekantshandel()},
                    kEUTitelJustering)
          << Streg(TegnPrikker, l);

    constexpr int kEURaekkeJustering[5] = {kEUVenstre, kEUVenstre, kEUHoejre, kEUHoejre, kEUHoejre};
    for (const TEUListePost& p : liste.Poster)
        linjer << raekke({p.Landekode, p.Momsnr, QString::number(p.Varer), QString::number(p.Ydelser),
                          QString::number(p.Trekant)},
                         kEURaekkeJustering);
    // The dashes are right-aligned with length (text + l) / 2, which makes them begin where the
    // centred text begins: with l 82 and a text of 20, both start after 31 characters.
    const QString underskrift = txt::EUDatoOgUnderskrift();
    linjer << QString() << TilpasTekst(underskrift, l, kEUMidte, {}, u' ') << QString() << QString() << QString()
           << TilpasTekst(QString(int((underskrift.size() + l) / 2), u'-'), l, kEUHoejre, {}, u' ');
}

// The source is copied into the builder, so the caller's struct may go away, but the objects its
// raw pointers refer to must outlive the builder. The copy shares the LandekoderMangler flag with
// the original.
RapportByggerFn EUListeBygger(const TEUListeKilde& kilde) {
    return [kilde](QStringList& linjer, QStringList& hoved, bool kommasepareret, const TRapportValg& valg) {
        OpbygEUListe(linjer, hoved, kommasepareret, kilde, valg);
    };
}

// A negative index, as when nothing is chosen, is stored as 0, the first field. The choice is
// written before the message is shown.
void GemMomsnrFelt(TRegIni& indstillinger, int indeks, bool landekoderMangler, BeskedSvarer& svarer) {
    indstillinger.writeInteger(QString::fromLatin1(IndstillingSektion), kEUMomsnrFeltNoegle, std::max(0, indeks));
    if (landekoderMangler)
        svarer.Besked(txt::EULandekoderMangler().arg(txt::Produktnavn()),
                      txt::TitelEUSalgUdenMoms(), MB_OK | MB_ICONINFORMATION);
}

// Only negative values are corrected here; a stored index that is too high is caught by the clamp
// in BeregnEUListe when it is used for a list.
int LaesMomsnrFelt(const TRegIni& indstillinger) {
    return int(std::max<qint64>(0, indstillinger.readInteger(QString::fromLatin1(IndstillingSektion),
                                                             kEUMomsnrFeltNoegle, 0)));
}

} // namespace kvist
