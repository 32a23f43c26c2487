#pragma once

// What the two e-invoice writers share: what they read besides the document (the company, the
// settings' field mapping, the document's texts and lines), the choices of the e-invoice dialog,
// and the step both end in, which names the file, saves it in the chosen folder and delivers it to
// the user's e-invoice provider by FTP or e-mail.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

#include "documents/document_files.h"
#include "exchange/ftp.h"
#include "foundation/faktura_rec.h"

namespace kvist {

class BeskedSvarer;
class RegnskabsEgenskaber;
class TAdgangskodeLager;
class TRegIni;
struct BilagTekster;

// The providers and ways of sending the settings offer (compared exactly).
inline constexpr const char* kVansXomilo = "Xomilo";
inline constexpr const char* kVansDigitalCab = "Digital Cab";
inline constexpr const char* kVansAnden = "Anden";
// The send ways by their index in the settings: 0 "E-mail", 1 "FTP", 2 "Manuelt".
QString SendeMaadeTekst(int indeks);

// The choices of the e-invoice dialog for one run.
struct TEBilagValg {
    int BetMaade = 0;   // 0 "Kontooverførsel", 1 "Indbetalingskort", 2 "NemKonto"
    int Strafrente = 2; // promille per started month
    bool Send = false;  // "S&end bilag"
    bool Test = false;  // "&Test"
    QString Mappe;      // the folder the file is saved in
};

// How the settings say e-invoices are delivered.
struct TEBilagForsendelse {
    QString Udbyder;    // the provider's name as the settings show it
    int SendeMaade = 0; // index: 0 "E-mail", 1 "FTP", 2 "Manuelt"
    TFtpOpgave EgenFtp; // "Anden" by FTP: the user's own server, port, account and password
    QString EgenEmail;  // "Anden" by e-mail: the user's own address
    // The providers' own accounts (server, folder, account and password), from the configuration.
    TFtpOpgave XomiloFtp, DigitalCabFtp;
    QString XomiloEmail; // where Xomilo takes e-invoices by e-mail
};

// The delivery settings: provider, send way, the user's own account (its password from the store)
// and the providers' accounts. A provider's server, account and e-mail address are settings of the
// section "VANS" ("XomiloServer", "XomiloBruger", "XomiloEmail", "DigitalCabServer",
// "DigitalCabBruger"), with the providers' published servers and account names as defaults; their
// passwords live in the password store (under "VANS.Xomilo" and "VANS.Digital Cab"), never in the
// program or the settings file.
TEBilagForsendelse LaesEBilagForsendelse(const TRegIni& regIni, TAdgangskodeLager& lager);

// Everything a writer reads besides the document and the dialog's choices.
struct TEBilagKilde {
    const RegnskabsEgenskaber* Firma = nullptr; // the company (CVR, EAN, name, address, bank, giro)
    const BilagTekster* Tekster = nullptr;      // the open set's document texts
    QString RegnskabsMappe;                     // the open set's folder, with its separator
    const QStringList* KortListe = nullptr;     // the open set's cards (the payment id's card number)
    QString Basisvaluta = QStringLiteral("DKK");
    // The settings' field mapping: 0 none, 1 to 6 the document's user field 1 to 6.
    int MapRekv = 2, MapDeresRef = 3, MapCVR = 4, MapEAN = 5, MapInternKonto = 6;
    TEBilagForsendelse Forsendelse;
    // Delivery; unset: nothing can be sent (the result is false).
    std::function<bool(const TFtpOpgave& opgave)> SendFtp;
    std::function<bool(const QString& emne, const QString& tekst, const QStringList& vedhaeftninger,
                       const QStringList& modtagere)>
        SendEmail;
};

// The settings' field mapping of the section "Start" ("MapRekv" ... "MapInternKonto").
void LaesEBilagFeltmapning(const TRegIni& regIni, TEBilagKilde& kilde);

// The document's texts and lines as the writers read them: from the open set when andetRegnskab is
// empty, else from the files of that set's folder.
struct TEBilagData {
    TFakturaTekster Tekster;
    QStringList Adresse;        // text 0, one line per address line
    QString LinjeTekst;         // the lines as stored (HentFakturalinjer)
    QStringList Linjer;         // one comma-text line per document line, padded to 19 fields
    QString Brugerfelt(int nr) const; // user field 1 to 6 (texts 4, 5, 9, 10, 11, 12); "" for 0
};
// Throws FileError when a file of the other set cannot be read.
TEBilagData HentEBilagData(const TFakturaRec& bilag, const QString& andetRegnskab, const TEBilagKilde& kilde);

// The e-document's file name without folder. Named for the provider: "<CVR>-<invoice number>.oio"
// for Xomilo when not testing, ".xml" for Xomilo in test, Digital Cab and "Anden" unless sent by
// hand; any other case "oio<set folder>_<I invoice number | O document id>_<0|1>.xml". The CVR
// number and the set folder's name keep every character a file name can hold ("DK12345678", "FirmaA"),
// so two sets never share a name; blanks, \ / : * ? " < > | and control characters are removed. The
// name has no separator left and always a fixed part beside what the user typed, so it stays a file
// of the e-invoice folder.
QString EBilagFilnavn(const QString& udbyder, const QString& sendeMaade, qint32 id, qint32 fakturanr, bool test,
                      const QString& cvr, const QString& regnskabsMappe);

// The step both writers end in, with the finished XML: asks about what the document lacks
// (mangler: "- name\r" entries; No saves nothing and gives false), saves the file in the dialog's
// folder (created when missing; a file of that name is replaced), and when sending was chosen
// delivers it as the settings say. An unposted document is saved but not sent (told through
// svarer). False when the file was not saved or its delivery failed; a failed delivery keeps the
// file. The saved path goes to gemtSti.
bool EkspederEBilag(const QByteArray& xml, const QString& mangler, const TFakturaRec& bilag, const TEBilagValg& valg,
                    const TEBilagKilde& kilde, BeskedSvarer& svarer, QString* gemtSti = nullptr);

} // namespace kvist
