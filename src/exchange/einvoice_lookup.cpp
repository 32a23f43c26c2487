#include "exchange/einvoice_lookup.h"


#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "exchange/oioubl_texts.h"
#include "foundation/text_file.h"

namespace kvist {

QString UblNavnerum(const char* modul) {
    // Fixed by the UBL 2 standard; a document with any other name is no UBL document.
    static const QString praefiks = QStringLiteral("urn:oasis:names:specification:ubl:schema:xsd:");
    return praefiks + QLatin1String(modul) + QStringLiteral("-2");
}

namespace {

// An e-invoice is far smaller than this; a larger file is not one.
constexpr qint64 kEBilagMaksStoerrelse = 32LL * 1024 * 1024;

QString EBilagLokaltNavn(const QString& segment) {
    const qsizetype kolon = segment.indexOf(u':');
    return kolon < 0 ? segment : segment.mid(kolon + 1);
}

QDomElement EBilagBarn(const QDomNode& forael, const QString& navnerum, const QString& segment) {
    const QString navn = EBilagLokaltNavn(segment);
    for (QDomElement e = forael.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.localName() == navn && e.namespaceURI() == navnerum) return e;
    return QDomElement();
}

bool EBilagKunTekst(const QDomElement& e) {
    return e.firstChildElement().isNull();
}

} // namespace

bool IndlaesEBilag(const QString& filnavn, QDomDocument& dok, QString* fejl) {
    dok.clear();
    QByteArray bytes;
    try {
        bytes = LaesFilBytes(filnavn, kEBilagMaksStoerrelse);
    } catch (const FileError& e) {
        if (fejl) *fejl = e.message();
        return false;
    }
    QString xmlFejl;
    int linje = 0, kolonne = 0;
    if (!dok.setContent(bytes, true, &xmlFejl, &linje, &kolonne)) {
        dok.clear();
        if (fejl)
            *fejl = txt::Udfyld(txt::EBilagIkkeXml(),
                                {filnavn, QString::number(linje), QString::number(kolonne), xmlFejl});
        return false;
    }
    return true;
}

QString DetectEInvoiceFormat(const QString& filnavn, int art) {
    QDomDocument dok;
    if (!IndlaesEBilag(filnavn, dok)) return QString();
    const QDomElement rod = dok.documentElement();
    if (rod.isNull()) return QString();
    const QString navnerum = rod.namespaceURI();
    if (navnerum.isEmpty()) return QString();
    if ((art == 2 && navnerum == UblNavnerum("Invoice")) ||
        (art == 3 && navnerum == UblNavnerum("CreditNote"))) {
        if (GetXmlPathValue(dok, QStringLiteral("LegalMonetaryTotal/PrepaidAmount"), QStringLiteral("OIOUBL"))
                .isEmpty())
            return QStringLiteral("OIOUBL");
    }
    if ((art == 2 && navnerum.contains(QLatin1String("0p71/pie"))) ||
        (art == 3 && navnerum.contains(QLatin1String("0p71/pcm"))))
        return QStringLiteral("OIOXML");
    return QString();
}

QString GetXmlPathValue(const QDomDocument& dok, const QString& sti, const QString& format,
                        const QDomElement& start) {
    QStringList segmenter = sti.split(u'/');
    QString attribut;
    if (sti.contains(u'@')) {
        attribut = segmenter.takeLast();
        attribut.remove(u'@');
        attribut = EBilagLokaltNavn(attribut);
    }
    if (segmenter.isEmpty() || (start.isNull() && dok.documentElement().isNull())) return QString();
    const bool ubl = format == QLatin1String("OIOUBL");
    const QString samlet = ubl ? UblNavnerum("CommonAggregateComponents") : QLatin1String(kOioXmlFaellesNavnerum);
    const QString basis = ubl ? UblNavnerum("CommonBasicComponents") : QLatin1String(kOioXmlFaellesNavnerum);

    QDomElement node = !start.isNull()
                           ? start
                           : EBilagBarn(dok.documentElement(), segmenter.size() == 1 ? basis : samlet,
                                        segmenter.first());
    for (qsizetype i = 1; i < segmenter.size() && !node.isNull(); ++i)
        node = EBilagBarn(node, i == segmenter.size() - 1 ? basis : samlet, segmenter[i]);
    if (node.isNull()) return QString();
    if (!attribut.isEmpty()) return node.hasAttribute(attribut) ? node.attribute(attribut) : QString();
    return EBilagKunTekst(node) ? node.text() : QString();
}

QString GetOioUblPartyId(const QDomDocument& dok, bool cvr, int part) {
    const QString skema = cvr ? QStringLiteral("DK:CVR") : QStringLiteral("GLN");
    const QString cac = UblNavnerum("CommonAggregateComponents");
    const QString cbc = UblNavnerum("CommonBasicComponents");
    const QDomElement partElement =
        EBilagBarn(dok.documentElement(), cac,
                   part == 1 ? QStringLiteral("AccountingCustomerParty") : QStringLiteral("AccountingSupplierParty"));
    const QDomElement party = EBilagBarn(partElement, cac, QStringLiteral("Party"));
    if (party.isNull()) return QString();
    const QDomElement kandidater[] = {
        EBilagBarn(party, cbc, QStringLiteral("EndpointID")),
        EBilagBarn(EBilagBarn(party, cac, QStringLiteral("PartyIdentification")), cbc, QStringLiteral("ID")),
        EBilagBarn(EBilagBarn(party, cac, QStringLiteral("PartyLegalEntity")), cbc, QStringLiteral("CompanyID")),
    };
    for (const QDomElement& k : kandidater)
        if (!k.isNull() && k.attribute(QStringLiteral("schemeID")) == skema)
            return k.text().remove(QStringLiteral("DK"));
    return QString();
}

QString FindCardByPartyId(bool cvr, const QString& id, const QStringList& kortListe,
                          const QStringList& brugerfeltNavne) {
    if (id.isEmpty()) return QString();
    static constexpr int kKortBrugerfelter[] = {7, 14, 18, 27};
    const QString noegleord = cvr ? QStringLiteral("CVR") : QStringLiteral("EAN");
    int felt = -1;
    for (int i = 0; i < 4 && i < brugerfeltNavne.size(); ++i)
        if (brugerfeltNavne[i].contains(noegleord)) {
            felt = kKortBrugerfelter[i];
            break;
        }
    if (felt < 0) return QString();
    for (const QString& kort : kortListe)
        if (HentFelt(kort, felt) == id) return HentFelt(kort, 0);
    return QString();
}

QString QuoteFields(const QStringList& liste, bool beholdFelt22) {
    QString ud;
    for (qsizetype i = 0; i < liste.size(); ++i) {
        if (i > 0) ud += u',';
        ud += u'"';
        if (beholdFelt22 || i != 22) ud += liste[i];
        ud += u'"';
    }
    return ud;
}

} // namespace kvist
