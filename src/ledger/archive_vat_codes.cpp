/*
 * Collects the distinct VAT codes in field 6 of archive lines and stores them as one text together
 * with the archive's size. While the size matches, GemteArkivMomskoder gives the stored codes;
 * otherwise it gives nothing, and LaesArkivetsMomskoder can read them from the file. Every source
 * adds its codes through tilfoej, so the same limits hold for all.
 */
#include "ledger/archive_vat_codes.h"

#include "foundation/amounts.h"
#include "foundation/codepage.h"
#include "foundation/comma_text.h"
#include "foundation/text_file.h"
#include "sets/set_files.h"

namespace kvist {

// The spelling met first is kept: after "Abc", "ABC" is dropped. Codes that are empty, too long or
// hold control characters are passed over silently.
void TArkivMomskoder::tilfoej(const QString& kode) {
    const QString k = kode.trimmed();
    if (k.isEmpty() || k.size() > MaksArkivMomskode) return;
    for (const QChar c : k)
        if (c.unicode() < 0x20) return;
    const QString stor = k.toUpper();
    if (m_store.contains(stor)) return;
    m_koder << k;
    m_store << stor;
}

void TArkivMomskoder::tilfoejLinjer(const QStringList& linjer) {
    for (const QString& l : linjer)
        tilfoej(HentFelt(l, 6));
}

bool TArkivMomskoder::indeholder(const QString& kode) const {
    return m_store.contains(kode.trimmed().toUpper());
}

QString TArkivMomskoder::vaerdi() const {
    // An empty value would take the key out of status.dat: no codes is one empty field.
    return m_koder.isEmpty() ? QStringLiteral("\"\"") : SkrivKommatekst(m_koder);
}

TArkivMomskoder TArkivMomskoder::fraVaerdi(const QString& vaerdi) {
    TArkivMomskoder k;
    if (vaerdi.trimmed().isEmpty()) return k;
    for (const QString& kode : LeesKommatekst(vaerdi))
        k.tilfoej(kode);
    return k;
}

TArkivMomskoder LaesArkivetsMomskoder(const QString& fil) {
    TArkivMomskoder k;
    QByteArray kode, forrige; // the code of the line, and of the line before (which most lines repeat)
    GennemloebLinjer(fil, [&](QByteArrayView linje) {
        HentFeltAnsi(linje, 6, kode);
        // Comparing bytes first spares the conversion for a repeated code; tilfoej would drop it
        // anyway.
        if (kode.isEmpty() || kode == forrige) return;
        forrige = kode;
        k.tilfoej(fromAnsi(kode));
    });
    return k;
}

std::optional<TArkivMomskoder> GemteArkivMomskoder(const QStringList& status, qint64 arkivStoerrelse) {
    const NavnVaerdiListe s(status);
    // A missing key means nothing is recorded, unlike a stored empty field, which gives a set
    // without codes.
    if (s.indeks(kArkivMomskoderNoegle) < 0) return std::nullopt;
    const std::optional<qint64> stoerrelse = TryParseInteger(s.vaerdi(kArkivMomskoderStoerrelseNoegle).trimmed());
    if (!stoerrelse || *stoerrelse != arkivStoerrelse) return std::nullopt;
    return TArkivMomskoder::fraVaerdi(s.vaerdi(kArkivMomskoderNoegle));
}

std::vector<std::pair<QString, QString>> ArkivMomskodeNoegler(const TArkivMomskoder& koder, qint64 arkivStoerrelse) {
    return {{kArkivMomskoderNoegle, koder.vaerdi()}, {kArkivMomskoderStoerrelseNoegle, QString::number(arkivStoerrelse)}};
}

} // namespace kvist
