#pragma once

// A document as a plain-text e-mail: the layout built for output kind 2 (no pictures, tables as
// fixed-pitch lines, labels always on) and its elements written one below the other into the body.

#include <QList>
#include <QString>

#include "foundation/design_element.h"

namespace kvist {

class BeskedSvarer;
struct TFakturaRec;
struct TUdData;
struct TUdskriftKilde; // layouts/document_elements.h

// The message body of an element list: the elements ordered by Y and, for equal Y, by X (a stable
// order); a rule element gives a line of 70 "-", every other element its lines; each element is
// followed by an empty line and a line of one blank. Lines end in CR LF.
QString DokumentTekstKrop(const QList<TDesignElement>& liste);

// Writes the body of the list and hands it to the mail client (UdskriftTjenester().SendEmail)
// with the subject, no attachments and the address as recipient (none when it is empty). True
// when the client took it.
bool MailDokumentTekst(const QList<TDesignElement>& liste, const TFakturaRec& bilag, const QString& adresse,
                       const QString& emne, BeskedSvarer& svarer);

// Builds the document for output kind 2 and sends it as a plain-text e-mail; the build's title is
// the subject. mappe is the set folder (empty: the open set). True when the client took it; false
// when the build failed or the message was not sent (the user has been told).
bool SendDokumentSomTekst(const TUdskriftKilde& kilde, const TFakturaRec& bilag, const TUdData& job,
                          const QString& adresse, int art, const QString& mappe);

} // namespace kvist
