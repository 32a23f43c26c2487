/*
 * Backs the card editor: it suggests free numbers, checks what was typed before a card is stored,
 * and turns a card's web and e-mail texts into addresses that can be opened. TjekKort applies its
 * rules in a fixed order and hands the ticked sides to tjekSide; the first broken rule ends the
 * check with its Danish message. Numbers are parsed first and then looked up in the used lists as
 * plain decimal text. The functions keep no state between calls and change none of the lists they
 * are given.
 */
#include "cards_items/card_editor.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

#include "cards_items/cards_texts.h"
#include "foundation/amounts.h"
#include "foundation/texts.h"

namespace kvist {

namespace {

// The %s slots of these templates are filled in order by txt::Udfyld, so the argument list at a
// call must follow the order of the words in the text.
const QString kF1 = txt::Sagsnummerinterval();
const QString kF2 = txt::NummerAnvendesAllerede();
const QString kF3 = QStringLiteral("Der skal angives en %sgruppe.");
const QString kF4 = QStringLiteral("Den angivne gruppe %s findes ikke.");
const QString kF5 = QStringLiteral("Kortet skal oprettes som %s.");
const QString kF6 = QStringLiteral("Du kan ikke fjerne %smarkeringen, da der er poster på %skontoen.");
// Both sides draw on one number space, so a card that is debtor and creditor at once needs two
// numbers.
const QString kForskellige = QStringLiteral("Debitor- og kreditorkontonummer skal være forskellige.");

// Gives the form used for lookups as well as messages: a typed "007" is parsed to 7 and searched
// for as "7".
QString n(qint64 v) {
    return QString::number(v);
}

// Rules 7 and 8: a debtor or creditor side that is ticked.
std::optional<QString> tjekSide(const QString& ord, const QString& nr, const QString& gruppe, bool ny,
                                const QStringList& grupper, const SortedTextList& brugte) {
    // The parsed key, not the typed text, goes into the later messages and lookups; a text without
    // a valid key is answered with the two bounds.
    const std::optional<qint64> v = DebKrednoegle(nr);
    if (!v) return txt::Udfyld(kF1, {ord, n(MindsteDebKredNr), n(StoersteDebKredNr)});
    if (ny && brugte.contains(n(*v))) return txt::Udfyld(kF2, {ord, n(*v)});
    if (gruppe.isEmpty()) return txt::Udfyld(kF3, {ord});
    if (!grupper.contains(gruppe)) return txt::Udfyld(kF4, {gruppe});
    return std::nullopt;
}

} // namespace

quint32 ForeslaaKortnr(const SortedTextList& brugteKortnr) {
    quint32 nr = 1;
    // With 1, 2 and 4 used the answer is 3. The upper bound keeps ++nr from wrapping round to 0,
    // which would make the loop endless on a full list.
    while (nr < 0xFFFFFFFFu && brugteKortnr.contains(n(nr)))
        ++nr;
    return nr;
}

quint32 ForeslaaKontonr(const QString& kortnr, const QString& debitornr, const QString& kreditornr,
                        const SortedTextList& brugteDebKred) {
    if (const std::optional<qint64> v = TryParseInteger(kortnr);
        v && *v > MindsteDebKredNr && *v < StoersteDebKredNr) {
        // The shown numbers are compared as text, so the candidate is first put in plain decimal
        // form.
        const QString t = n(*v);
        if (t != debitornr && t != kreditornr && !brugteDebKred.contains(t)) return quint32(*v);
        // Card number 123456, when taken, gives the candidate 1234560. The product is 64-bit, so
        // it can be tested against the range before it is narrowed to quint32.
        const qint64 ti = *v * 10;
        if (ti >= MindsteDebKredNr && ti <= StoersteDebKredNr && !brugteDebKred.contains(n(ti))) return quint32(ti);
    }
    for (qint64 m = MindsteDebKredNr; m <= StoersteDebKredNr; ++m) {
        const QString t = n(m);
        if (!brugteDebKred.contains(t) && t != debitornr && t != kreditornr) return quint32(m);
    }
    // Zero tells the caller that the whole range is taken.
    return 0;
}

std::optional<QString> TjekKort(const TKortIndtastning& k, const SortedTextList& brugteKortnr,
                                const SortedTextList& brugteDebKred, const TKortgrupper& grupper,
                                const std::function<bool(qint64)>& harPosteringer) {
    // 1-2: the card number.
    const std::optional<qint64> nr = Kortnoegle(k.Nr);
    if (!nr) return txt::Udfyld(kF1, {QStringLiteral("kartotekskort"), n(1), n(HoejesteKortnr)});
    // A card being edited finds its own number in the used list, so an unchanged number skips that
    // test. Values are compared, not texts: opened as "007" and typed as "7" is unchanged.
    const bool beholder = k.Redigerer && TryParseInteger(k.OrigKortnr) == nr;
    if (!beholder && brugteKortnr.contains(n(*nr)))
        return txt::Udfyld(kF2, {QStringLiteral("kartotekskort"), n(*nr)});
    // 3-6: the kind asked for, and a mark that postings hold.
    const auto holdt = [&](const QString& orig) {
        // A number that cannot be parsed, or a missing harPosteringer, counts as having no
        // postings and does not hold the mark.
        const std::optional<qint64> v = TryParseInteger(orig, 0, 0xFFFFFFFFLL);
        return v && harPosteringer && harPosteringer(*v);
    };
    if (k.KraevetArt == KraevetDebitor && !k.Debitor) return txt::Udfyld(kF5, {QStringLiteral("debitor")});
    // Asks about the number shown when the editor was set up, since the typed field may have been
    // cleared along with the mark.
    if (!k.Debitor && !k.OrigDebitornr.isEmpty() && holdt(k.OrigDebitornr))
        return txt::Udfyld(kF6, {QStringLiteral("debitor"), QStringLiteral("debitor")});
    if (k.KraevetArt == KraevetKreditor && !k.Kreditor) return txt::Udfyld(kF5, {QStringLiteral("kreditor")});
    if (!k.Kreditor && !k.OrigKreditornr.isEmpty() && holdt(k.OrigKreditornr))
        return txt::Udfyld(kF6, {QStringLiteral("kreditor"), QStringLiteral("kreditor")});
    // 7-8: the ticked sides.
    if (k.Debitor)
        if (auto fejl = tjekSide(QStringLiteral("debitorkonto"), k.Debitornr, k.DebGruppe, !k.Redigerer,
                                 grupper.Debitorgrupper, brugteDebKred))
            return fejl;
    if (k.Kreditor)
        if (auto fejl = tjekSide(QStringLiteral("kreditorkonto"), k.Kreditornr, k.KredGruppe, !k.Redigerer,
                                 grupper.Kreditorgrupper, brugteDebKred))
            return fejl;
    // 9
    if (!k.Debitornr.isEmpty() && k.Debitornr == k.Kreditornr) return kForskellige;
    return std::nullopt;
}

QStringList LaesLandekoder(const QString& fil) {
    QStringList ud;
    if (!QFileInfo(fil).isFile()) return ud;
    QFile f(fil);
    if (!f.open(QIODevice::ReadOnly)) return ud;
    QStringDecoder d("windows-1252");
    // At most 1048576 bytes are read, which bounds the memory used whatever file is given.
    const QString tekst = d.decode(f.read(1 << 20));
    for (QString linje : tekst.split(QLatin1Char('\n'))) {
        // Trimming also takes the carriage return that a CRLF line keeps after the split at the
        // newline.
        linje = linje.trimmed();
        const qsizetype lig = linje.indexOf(QLatin1Char('='));
        // "Danmark=45" gives "Danmark" and a line without "=" is a name as a whole; "=45" leaves
        // an empty name and is skipped.
        const QString navn = (lig < 0 ? linje : linje.left(lig)).trimmed();
        if (!navn.isEmpty()) ud << navn;
    }
    return ud;
}

QStringList GruppenavneForType(const TKortgrupper& grupper, int art) {
    if (art == GruppeDebitor) return grupper.Debitorgrupper;
    if (art == GruppeKreditor) return grupper.Kreditorgrupper;
    QStringList ud;
    if (art == GruppeGenerel)
        for (const TGenerelGruppe& g : grupper.Generelle)
            ud << g.Navn;
    return ud;
}

std::optional<QString> WebadresseForKort(const QString& tekst) {
    const QString t = tekst.trimmed();
    if (t.isEmpty()) return std::nullopt;
    static const QRegularExpression skema(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
    QString adresse = t;
    const QRegularExpressionMatch m = skema.match(t);
    // "host:8080/x" is a port, not a scheme.
    const QString rest = t.mid(m.capturedEnd());
    const bool harSkema = m.hasMatch() && !(!rest.isEmpty() && rest.front().isDigit());
    if (harSkema) {
        const QString s = m.captured(1).toLower();
        if (s != QLatin1String("http") && s != QLatin1String("https")) return std::nullopt;
    } else {
        adresse = QStringLiteral("http://") + t;
    }
    // StrictMode makes a malformed text invalid, where the tolerant mode would try to repair it.
    const QUrl url(adresse, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
    return url.toString(QUrl::FullyEncoded);
}

std::optional<QString> MailadresseForKort(const QString& tekst) {
    const QString t = tekst.trimmed();
    // Neither side admits "@", so exactly one can occur, with text on both sides. "?" and "&"
    // would begin header fields in a mailto address, and "," could add a second recipient.
    static const QRegularExpression adresse(QStringLiteral("^[^@\\s?&#%,;:<>\"\\\\/]+@[^@\\s?&#%,;:<>\"\\\\/]+$"));
    if (!adresse.match(t).hasMatch()) return std::nullopt;
    // "@" is exempt from the encoding to stay a separator; "a+b@c" becomes "mailto:a%2Bb@c". The
    // encoded bytes are plain ASCII, so fromLatin1 loses nothing.
    return QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(t, "@"));
}

} // namespace kvist
