/*
 * Runs saved sales documents through the chosen e-invoice writer and words the outcome for the
 * user. LavEBilagForBilag takes the documents one by one through SkrivEBilag, which turns a
 * KvistError into a message and false, so a document that fails this way does not end the run.
 * What it gathers in TEBilagKoersel is then put into sentences by EBilagRapport.
 */
#include "exchange/edocument_run.h"

#include "cards_items/card_balances.h"
#include "exchange/edocument_texts.h"
#include "exchange/oioubl_writer.h"
#include "exchange/oioxml_writer.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"

namespace kvist {

const QStringList& EFormater() {
    static const QStringList f{QStringLiteral("OIOUBL"), QStringLiteral("OIOXML")};
    return f;
}

bool SkrivEBilag(int format, const TFakturaRec& bilag, const TEBilagValg& valg, const QString& andetRegnskab,
                 const TEBilagKilde& kilde, BeskedSvarer& svarer) {
    try {
        // This writer gets the dialog's choices and the delivery settings itself, so its result is
        // final; the OIOUBL writer below only returns XML and the list of missing data, which
        // still have to be delivered.
        if (format == kEFormatOioXml) return WriteOioXml(bilag, valg, andetRegnskab, kilde, svarer);
        if (format != kEFormatOioUbl) return false;
        const TEBilagData data = HentEBilagData(bilag, andetRegnskab, kilde);
        OioUblKilde k;
        k.firma = kilde.Firma;
        k.basisvaluta = kilde.Basisvaluta;
        k.felter = {kilde.MapRekv, kilde.MapDeresRef, kilde.MapCVR, kilde.MapEAN, kilde.MapInternKonto};
        k.tekster = data.Tekster;
        k.linjer = data.LinjeTekst;
        k.debitorKortnr = kilde.KortListe ? KortnrForDebKredNr(*kilde.KortListe, bilag.Konto) : 0;
        const std::optional<OioUblDokument> dok =
            WriteOioUbl(bilag, {valg.BetMaade, valg.Strafrente, valg.Test}, k, svarer);
        // Without a document from the writer nothing reaches the delivery step and the result is
        // false.
        return dok && EkspederEBilag(dok->xml, dok->mangler, bilag, valg, kilde, svarer);
    } catch (const KvistError& e) {
        svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
}

TEBilagKoersel LavEBilagForBilag(const std::vector<TFakturaRec>& bilag, int format, const TEBilagValg& valg,
                                 const TEBilagKilde& kilde, BeskedSvarer& svarer) {
    TEBilagKoersel k;
    for (const TFakturaRec& b : bilag) {
        if (b.Fakturanr == 0) {
            ++k.IkkeBogfoert;
            continue;
        }
        if (SkrivEBilag(format, b, valg, QString(), kilde, svarer)) {
            ++k.Filer;
            k.Overfoert << QString::number(b.Fakturanr);
        } else {
            // Filled whether or not sending was chosen; EBilagRapport shows the two number lists
            // only for a run that sends.
            k.IkkeOverfoert << QString::number(b.Fakturanr);
        }
    }
    return k;
}

QString EBilagRapport(const TEBilagKoersel& k, bool send) {
    QString rapport;
    if (k.IkkeBogfoert != 0) rapport = txt::Udfyld(txt::EBilagIkkeBogfoertAntal(), {QString::number(k.IkkeBogfoert)});
    // Each list brings its own leading line break: Filer 2, IkkeBogfoert 1 and Overfoert 101 and
    // 102 with send true give three lines, the last ending in "101, 102".
    if (send && !k.Overfoert.isEmpty())
        rapport += QLatin1Char('\r') + txt::EBilagOverfoert() + k.Overfoert.join(QStringLiteral(", "));
    if (send && !k.IkkeOverfoert.isEmpty())
        rapport += QLatin1Char('\r') + txt::EBilagIkkeOverfoert() + k.IkkeOverfoert.join(QStringLiteral(", "));
    return txt::Udfyld(txt::EBilagGenereret(), {txt::Produktnavn(), QString::number(k.Filer)}) + QLatin1Char('\r') +
           rapport;
}

} // namespace kvist
