#pragma once

// Recognising an e-invoice file and reading values out of it, and finding the card a party
// identifier belongs to. Elements are matched by namespace URI and local name, whatever prefixes
// the file binds: an OIOUBL document's aggregate elements are in the UBL "CommonAggregate"
// namespace and its basic elements in "CommonBasic"; an OIOXML document's both in the OIOXML 0.7
// common namespace.

#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <QStringList>

namespace kvist {

// The namespace of a UBL 2 schema module ("Invoice", "CreditNote", "CommonAggregateComponents",
// "CommonBasicComponents", ...), as UBL documents must name it.
QString UblNavnerum(const char* modul);
// The UN/CEFACT unqualified data types' namespace that OIOUBL documents declare as "udt".
QString UdtNavnerum();
inline constexpr char kOioXmlFaellesNavnerum[] = "http://rep.oio.dk/ubl/xml/schemas/0p71/common/";
// The OIOXML 0.7 namespace of the few elements right under the root that are not common ones
// ("InvoiceCurrencyCode").
inline constexpr char kOioXmlHovedNavnerum[] = "http://rep.oio.dk/ubl/xml/schemas/0p71/maindoc/";

// Loads an XML file with its namespaces into dok. False, with a Danish text naming the file and
// what is wrong in fejl, when it is missing, no regular file, too large or not well-formed XML, or
// when it has a document type declaration: an e-invoice has none, and one would bring entities
// (internal ones that grow without end, external ones that point at other files) into the reading;
// and when it nests elements deeper than any e-invoice does (refused by a first pass before the
// document is built, whose time grows far faster than the depth).
bool IndlaesEBilag(const QString& filnavn, QDomDocument& dok, QString* fejl = nullptr);

// "OIOUBL", "OIOXML" or empty: what kind of e-invoice the file is, for the purchase kind asked for
// (2 purchase invoice, 3 purchase credit note). An OIOUBL document with a prepaid amount is not
// recognised; a file that cannot be read is not either.
QString DetectEInvoiceFormat(const QString& filnavn, int art);
// The same for a loaded document.
QString EInvoiceFormatOf(const QDomDocument& dok, int art);

// The value at a slash path ("LegalMonetaryTotal/PayableAmount", "cac:Party/cbc:ID/@schemeID")
// under the root, or under start when it is given (the first segment then names start itself).
// Segments before the last are aggregate elements, the last a basic one; a prefix in a segment is
// ignored. A last segment with "@" names an attribute of the element before it. Format "OIOUBL"
// or any other text (OIOXML). Empty when a node is missing or is not a text-only element.
QString GetXmlPathValue(const QDomDocument& dok, const QString& sti, const QString& format,
                        const QDomElement& start = QDomElement());
// The element at such a path (without "@"); null when a node is missing. An OIOXML element right
// under the root is looked for in the common namespace, then in the main-document one.
QDomElement GetXmlPathElement(const QDomDocument& dok, const QString& sti, const QString& format,
                              const QDomElement& start = QDomElement());
// The first aggregate element of the name right under the root ("InvoiceLine", "PaymentMeans");
// null when there is none.
QDomElement EBilagRodElement(const QDomDocument& dok, const QString& navn, const QString& format);
// The next sibling element of the same namespace and local name; null after the last.
QDomElement NaesteEBilagElement(const QDomElement& e);

// The CVR number (cvr true, scheme "DK:CVR") or GLN number (scheme "GLN") of the customer (part
// 1) or the supplier (any other part) of an OIOUBL document: the first of EndpointID,
// PartyIdentification/ID and PartyLegalEntity/CompanyID under the party's Party element whose
// schemeID is the scheme, its text with every "DK" removed. Empty when none, or when the party is
// missing.
QString GetOioUblPartyId(const QDomDocument& dok, bool cvr, int part);

// The card number (field 0) of the first card of kortListe whose user field captioned with "CVR"
// (cvr true) or "EAN" equals id exactly. brugerfeltNavne are the captions of the four card user
// fields (settings "Ex1" to "Ex4"); the first that contains the key word picks the field (card
// fields 7, 14, 18 and 27). Empty when no caption has the word, the id is empty or no card has it.
QString FindCardByPartyId(bool cvr, const QString& id, const QStringList& kortListe,
                          const QStringList& brugerfeltNavne);

// The lines each in double quotes, joined by commas; with beholdFelt22 false the line of index 22
// is written as "". Quotes inside a line are not doubled.
QString QuoteFields(const QStringList& liste, bool beholdFelt22);

} // namespace kvist
