/*
 * Loads an e-invoice file into a DOM tree, tells which format it has and looks up values in it by
 * path. IndlaesEBilag comes first, since the lookups compare local names and namespaces, which the
 * tree only holds when built with namespace processing. EInvoiceFormatOf gives the format name
 * that the path functions take to choose their namespaces. The last functions find a party's
 * number, match it to a card and write fields as quoted text.
 */
#include "exchange/einvoice_lookup.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "exchange/oioubl_texts.h"
#include "foundation/text_file.h"

namespace kvist {

namespace {
// The class segment that the OASIS and UN/CEFACT namespace names share, after their owner. Its
// bytes are fixed by those standards; they are kept here in Base64.
QString EBilagNavnerumsKlasse() {
    static const QString klasse = QString::fromLatin1(QByteArray::fromBase64("c3BlY2lmaWNhdGlvbjo="));
    return klasse;
}
} // namespace

QString UblNavnerum(const char* modul) {
    // Fixed by the UBL 2 standard; a document with any other name is no UBL document.
    static const QString praefiks =
        QStringLiteral("urn:oasis:names:") + EBilagNavnerumsKlasse() + QStringLiteral("ubl:schema:xsd:");
    return praefiks + QLatin1String(modul) + QStringLiteral("-2");
}

QString UdtNavnerum() {
    static const QString navnerum = QStringLiteral("urn:un:unece:uncefact:data:") + EBilagNavnerumsKlasse() +
                                    QStringLiteral("UnqualifiedDataTypesSchemaModule:2");
    return navnerum;
}

namespace {

// No e-invoice nests its elements more than a few dozen deep. A document nested deeper is refused
// by the first pass: the document builder's time grows far faster than the depth.
constexpr qint64 kEBilagMaksDybde = 100;

// Cuts the prefix, "cac:Party" to "Party". Prefixes are free for each document to choose, so a
// lookup goes by namespace instead.
QString EBilagLokaltNavn(const QString& segment) {
    const qsizetype kolon = segment.indexOf(u':');
    return kolon < 0 ? segment : segment.mid(kolon + 1);
}

// Returns the first direct child that fits, not deeper descendants. A null parent has no children
// and gives a null element, so calls can be nested without a check between them.
QDomElement EBilagBarn(const QDomNode& forael, const QString& navnerum, const QString& segment) {
    const QString navn = EBilagLokaltNavn(segment);
    for (QDomElement e = forael.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.localName() == navn && e.namespaceURI() == navnerum) return e;
    return QDomElement();
}

// Lets GetXmlPathValue tell a value from a container, whose text() would run the texts of all its
// descendants together.
bool EBilagKunTekst(const QDomElement& e) {
    return e.firstChildElement().isNull();
}

} // namespace

// Whenever this gives false, dok is empty; the reason goes to fejl if the caller passed one.
bool IndlaesEBilag(const QString& filnavn, QDomDocument& dok, QString* fejl) {
    dok.clear();
    QByteArray bytes;
    try {
        bytes = LaesFilBytes(filnavn);
    } catch (const FileError& e) {
        if (fejl) *fejl = e.message();
        return false;
    }
    // A first pass that stops at a document type declaration, before any entity in it is read,
    // and at a depth no e-invoice has, before the document is built.
    QXmlStreamReader forsyn(bytes);
    qint64 dybde = 0;
    while (!forsyn.atEnd()) {
        const QXmlStreamReader::TokenType type = forsyn.readNext();
        if (type == QXmlStreamReader::DTD) {
            if (fejl) *fejl = txt::Udfyld(txt::EBilagDokumenttype(), {filnavn});
            return false;
        }
        if (type == QXmlStreamReader::EndElement) {
            // The root element is depth 1, so an element at depth 100 passes and one at depth 101
            // is refused. The increment stands behind the type test so that only start elements
            // count.
            --dybde;
        } else if (type == QXmlStreamReader::StartElement && ++dybde > kEBilagMaksDybde) {
            if (fejl)
                *fejl = txt::Udfyld(txt::EBilagForDybt(),
                                    {filnavn, QString::number(kEBilagMaksDybde), QString::number(forsyn.lineNumber())});
            return false;
        }
    }
    QString xmlFejl;
    int linje = 0, kolonne = 0;
    // An error from the first pass is reported with its own position and the tree is not built.
    // The true passed to setContent turns on namespace processing, without which localName() and
    // namespaceURI() would be empty.
    if (forsyn.hasError()) {
        xmlFejl = forsyn.errorString();
        linje = int(forsyn.lineNumber());
        kolonne = int(forsyn.columnNumber());
    } else if (dok.setContent(bytes, true, &xmlFejl, &linje, &kolonne)) {
        return true;
    }
    // A failed setContent may have left something in the tree.
    dok.clear();
    if (fejl)
        *fejl = txt::Udfyld(txt::EBilagIkkeXml(), {filnavn, QString::number(linje), QString::number(kolonne), xmlFejl});
    return false;
}

// A file that cannot be loaded gives the same empty text as an unknown format; call IndlaesEBilag
// directly to learn the reason.
QString DetectEInvoiceFormat(const QString& filnavn, int art) {
    QDomDocument dok;
    if (!IndlaesEBilag(filnavn, dok)) return QString();
    return EInvoiceFormatOf(dok, art);
}

QString EInvoiceFormatOf(const QDomDocument& dok, int art) {
    const QDomElement rod = dok.documentElement();
    if (rod.isNull()) return QString();
    const QString navnerum = rod.namespaceURI();
    if (navnerum.isEmpty()) return QString();
    // art 2 asks for an invoice and 3 for a credit note; with any other value the result is empty.
    // Root name and namespace must both fit.
    if ((art == 2 && navnerum == UblNavnerum("Invoice") && rod.localName() == QLatin1String("Invoice")) ||
        (art == 3 && navnerum == UblNavnerum("CreditNote") && rod.localName() == QLatin1String("CreditNote"))) {
        // A document with text in PrepaidAmount is not accepted as OIOUBL here and goes on to the
        // test below.
        if (GetXmlPathValue(dok, QStringLiteral("LegalMonetaryTotal/PrepaidAmount"), QStringLiteral("OIOUBL"))
                .isEmpty())
            return QStringLiteral("OIOUBL");
    }
    if ((art == 2 && navnerum.contains(QLatin1String("0p71/pie"))) ||
        (art == 3 && navnerum.contains(QLatin1String("0p71/pcm"))))
        return QStringLiteral("OIOXML");
    return QString();
}

// Walks the path one child at a time. In OIOUBL the last segment is sought among the basic
// components and those before it among the aggregates: "LegalMonetaryTotal/PrepaidAmount" finds
// the first as an aggregate and the second as a basic component. A step that finds nothing ends
// the walk with a null element.
QDomElement GetXmlPathElement(const QDomDocument& dok, const QString& sti, const QString& format,
                              const QDomElement& start) {
    const QStringList segmenter = sti.split(u'/');
    if (sti.isEmpty() || (start.isNull() && dok.documentElement().isNull())) return QDomElement();
    const bool ubl = format == QLatin1String("OIOUBL");
    const QString samlet = ubl ? UblNavnerum("CommonAggregateComponents") : QLatin1String(kOioXmlFaellesNavnerum);
    const QString basis = ubl ? UblNavnerum("CommonBasicComponents") : QLatin1String(kOioXmlFaellesNavnerum);

    QDomElement node = start;
    // A given start already stands for the first segment, whose name is then not compared: the
    // walk continues with the second, and a path of one segment returns start itself. Without a
    // start, the first segment is sought under the root.
    if (node.isNull()) {
        node = EBilagBarn(dok.documentElement(), segmenter.size() == 1 ? basis : samlet, segmenter.first());
        // In OIOXML a child of the root may also belong to the main namespace; deeper segments are
        // sought in the common one only.
        if (node.isNull() && !ubl)
            node = EBilagBarn(dok.documentElement(), QLatin1String(kOioXmlHovedNavnerum), segmenter.first());
    }
    for (qsizetype i = 1; i < segmenter.size() && !node.isNull(); ++i)
        node = EBilagBarn(node, i == segmenter.size() - 1 ? basis : samlet, segmenter[i]);
    return node;
}

QString GetXmlPathValue(const QDomDocument& dok, const QString& sti, const QString& format,
                        const QDomElement& start) {
    QString elementSti = sti;
    QString attribut;
    // An attribute is written as the last segment: "LegalMonetaryTotal/PayableAmount/@currencyID"
    // becomes the element path "LegalMonetaryTotal/PayableAmount" and the attribute "currencyID".
    // With no element before it the result is empty.
    if (sti.contains(u'@')) {
        const qsizetype skel = sti.lastIndexOf(u'/');
        if (skel < 0) return QString();
        attribut = EBilagLokaltNavn(sti.mid(skel + 1).remove(u'@'));
        elementSti = sti.left(skel);
    }
    const QDomElement node = GetXmlPathElement(dok, elementSti, format, start);
    if (node.isNull()) return QString();
    if (!attribut.isEmpty()) return node.hasAttribute(attribut) ? node.attribute(attribut) : QString();
    return EBilagKunTekst(node) ? node.text() : QString();
}

// Gives the first such child of the root; NaesteEBilagElement then steps through its repetitions
// until it returns null, passing over other elements between them.
QDomElement EBilagRodElement(const QDomDocument& dok, const QString& navn, const QString& format) {
    const bool ubl = format == QLatin1String("OIOUBL");
    return EBilagBarn(dok.documentElement(),
                      ubl ? UblNavnerum("CommonAggregateComponents") : QLatin1String(kOioXmlFaellesNavnerum), navn);
}

QDomElement NaesteEBilagElement(const QDomElement& e) {
    for (QDomElement n = e.nextSiblingElement(); !n.isNull(); n = n.nextSiblingElement())
        if (n.localName() == e.localName() && n.namespaceURI() == e.namespaceURI()) return n;
    return QDomElement();
}

// Reads the customer when part is 1, otherwise the supplier.
QString GetOioUblPartyId(const QDomDocument& dok, bool cvr, int part) {
    const QString skema = cvr ? QStringLiteral("DK:CVR") : QStringLiteral("GLN");
    const QString cac = UblNavnerum("CommonAggregateComponents");
    const QString cbc = UblNavnerum("CommonBasicComponents");
    const QDomElement partElement =
        EBilagBarn(dok.documentElement(), cac,
                   part == 1 ? QStringLiteral("AccountingCustomerParty") : QStringLiteral("AccountingSupplierParty"));
    const QDomElement party = EBilagBarn(partElement, cac, QStringLiteral("Party"));
    if (party.isNull()) return QString();
    // The order is the priority: endpoint, party identification, legal entity. The first whose
    // schemeID is exactly the wanted scheme wins, so an endpoint with a GLN is passed over when
    // the CVR number is asked for.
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
    // An empty id would otherwise match the first card whose field is blank.
    if (id.isEmpty()) return QString();
    // The card's field numbers for its four user fields, in the order of brugerfeltNavne. If the
    // second name is the first to contain "CVR", index 1 gives field 14, and the id is compared
    // with that field.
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
        // Field 22 is emptied rather than dropped, so the fields after it keep their positions.
        if (beholdFelt22 || i != 22) ud += liste[i];
        ud += u'"';
    }
    return ud;
}

} // namespace kvist
