/*
 * Turns the comma text of one journal line into typed fields. LaesKladdelinje splits the text and
 * sends the voucher, account, invoice, Id and case fields through heltal or valgfritHeltal, which
 * end in feltFejl when the text does not parse, so the caller gets a complete record or an
 * exception.
 */
#include "ledger/journal_line.h"

#include "foundation/comma_text.h"
#include "foundation/errors.h"

#include <QStringList>

namespace kvist {

namespace {

[[noreturn]] void feltFejl(int linjenr, const char* felt, const QString& tekst) {
    // Field and text go in with one arg call, so a percent marker typed in the text is not itself
    // replaced.
    throw ConversionError(
        QStringLiteral("Linje %1 i kassekladden kan ikke læses: %2 \"%3\" er ikke et gyldigt tal.")
            .arg(linjenr)
            .arg(QString::fromUtf8(felt), tekst));
}

qint64 heltal(const QString& tekst, int linjenr, const char* felt) {
    qint64 v = 0;
    if (!TryStrToInt64(tekst.trimmed(), v)) feltFejl(linjenr, felt, tekst);
    return v;
}

// A number that may be left empty.
std::optional<qint64> valgfritHeltal(const QString& tekst, int linjenr, const char* felt) {
    if (tekst.trimmed().isEmpty()) return std::nullopt;
    return heltal(tekst, linjenr, felt);
}

} // namespace

TKladdelinje LaesKladdelinje(const QString& tekst, int linjenr) {
    QStringList f = LeesKommatekst(tekst);
    // Padding lets a short line be read: the fields it lacks count as empty.
    while (f.size() < 10)
        f.append(QString());
    TKladdelinje l;
    try {
        l.Dato = StrToFloatLenient(f[0]);
    } catch (const ConversionError&) {
        feltFejl(linjenr, "datoen", f[0]);
    }
    l.Bilagsnr = static_cast<quint32>(valgfritHeltal(f[1], linjenr, "bilagsnummeret").value_or(0));
    l.Tekst = f[2];
    l.Afstemningskonto = f[3];
    l.Beloeb = Oere(StrToInt64Lenient(f[4]));
    l.Konto = valgfritHeltal(f[5], linjenr, "kontoen");
    l.Momskode = f[6].trimmed();
    l.Fakturanr = valgfritHeltal(f[7], linjenr, "fakturanummeret");
    l.Id = static_cast<quint16>(heltal(f[8], linjenr, "linjens Id"));
    // The cast keeps the low 32 bits, so case number 4294967293 is held as -3.
    l.Sag = static_cast<qint32>(valgfritHeltal(f[9], linjenr, "sagsnummeret").value_or(0));
    return l;
}

} // namespace kvist
