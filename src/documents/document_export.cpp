/*
 * Flattens documents into comma-text rows for export. For each header in turn, one shared reader
 * fetches the stored lines, the texts come from the lists in memory and the card number from the
 * account; these are then joined into rows. Header values and texts sit only on a document's first
 * row, so row widths differ.
 */
#include "documents/document_export.h"

#include "cards_items/card_balances.h"
#include "documents/document_files.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/document_header.h"
#include "foundation/record_lists.h"

namespace kvist {

void EksporterBilagslinjer(const TFakturaRec& bilag, const QString& linjer, const QStringList* tekster,
                           quint32 kortnr, QStringList& raekker) {
    if (linjer.isEmpty()) return;
    const QStringList alle = LeesKommatekst(linjer);
    for (qsizetype i = 0; i < alle.size(); ++i) {
        QStringList r{QString::number(bilag.Id), QString::number(bilag.Fakturanr), QString::number(bilag.Konto)};
        QStringList felter = LeesKommatekst(alle.at(i));
        // Both a short and a long line must give exactly 19 fields, or the header columns after
        // them would shift.
        while (felter.size() < 19)
            felter << QString();
        r << felter.mid(0, 19);
        // 3 document numbers and 19 line fields make 22, so column 23 is left empty.
        while (r.size() < BilagseksportLinjekolonner)
            r << QString();
        if (i == 0) {
            // These 15 values take the row from 23 to 38 columns.
            r << QString::number(bilag.Type) << QString::number(bilag.KredFakNr) << DateToStr(bilag.Dato)
              << DateToStr(bilag.Forfald) << FormatAmount(bilag.Brutto) << FormatAmount(bilag.Moms)
              << FormatAmount(bilag.Saldo) << FloatToStr(bilag.Kurs) << bilag.Valuta << QString::number(bilag.Sprog)
              << QString::number(bilag.Paamindelse) << QString::number(bilag.Rykker1)
              << QString::number(bilag.Rykker2) << QString::number(HentEUListe(bilag.Flag)) << QString::number(kortnr);
            if (tekster) {
                const auto tekst = [tekster](int k) { return k < tekster->size() ? tekster->at(k) : QString(); };
                for (int k = 0; k <= 12; ++k)
                    r << tekst(k);
                // Text 13 is skipped: 13 texts above and 4 here make 17, so 38 becomes 55.
                // Anything but "1" in text 15 is written as "0".
                r << tekst(14) << (tekst(15) == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0"))
                  << tekst(16) << tekst(17);
            }
        }
        raekker << SkrivKommatekst(r);
    }
}

QStringList Bilagseksport(const QList<TFakturaRec>& bilag, const QString& mappe, const BilagTekster& tekster,
                          const QStringList& kortListe) {
    QStringList raekker;
    TFakturalinjeLaeser laeser(mappe);
    for (const TFakturaRec& b : bilag) {
        // Must be fresh for each document: only fields present in the entry are set, so a reused
        // array would carry over the previous document's texts.
        TFakturaTekster felter;
        const bool harTekster = HentFakturaTekster(b.Id, b.Type, QString(), tekster, felter);
        const QStringList tekstliste(felter.begin(), felter.end());
        EksporterBilagslinjer(b, laeser.Hent(b.Id, b.Type), harTekster ? &tekstliste : nullptr,
                              KortnrForDebKredNr(kortListe, b.Konto), raekker);
    }
    return raekker;
}

QString BilagseksportFilnavn(int antal) {
    return QStringLiteral("Eksport %1 Bilag").arg(antal);
}

} // namespace kvist
