#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <functional>
#include <vector>

#include "foundation/faktura_rec.h"
#include "foundation/tables.h"
#include "ledger/posting_record.h"

// Sets made by older versions keep their postings in 65-byte records and their document headers in
// 63-byte records, and carry the file "poster.dat" as the mark of that format. Opening such a set
// converts it once into the current records.

namespace kvist {

class BeskedSvarer;

// The old posting record, 65 bytes, little-endian, no alignment:
//   0 Dato double, 8 Bilagsnr uint32, 12 Tekst length byte + 32 characters, 45 Konto int32,
//  49 Beloeb int32 øre, 53 Moms int32 øre, 57 Nr uint32, 61 Id uint16, 63 two bytes not used.
struct TGammelPostering {
    static constexpr int Stoerrelse = 65;
    static constexpr int MaksTekst = 32;

    double Dato = 0;
    quint32 Bilagsnr = 0;
    std::array<quint8, 33> TekstRaa{}; // length byte, then the characters
    qint32 Konto = 0;
    qint32 Beloeb = 0;
    qint32 Moms = 0;
    quint32 Nr = 0;
    quint16 Id = 0;

    static TGammelPostering laes(const char* ind);
    // The current record: amounts widened with their sign, case 0, gaps zero.
    TPostering tilPostering() const;
};

// The old document header, 63 bytes, little-endian, no alignment:
//   0 Fakturanr int32, 4 Id int32, 8 KredFakNr uint32, 12 Dato double, 20 Forfald double,
//  28 Moms int32, 32 Brutto int32, 36 Saldo int32 (øre), 40 Kurs double, 48 Valuta length byte +
//  3 characters, 52 Konto int32, 56 Type, 57 Sprog, 58 Paamindelse, 59 Rykker1, 60 Rykker2,
//  61 Flag, 62 not used.
struct TGammelFaktura {
    static constexpr int Stoerrelse = 63;

    qint32 Fakturanr = 0;
    qint32 Id = 0;
    quint32 KredFakNr = 0;
    double Dato = 0;
    double Forfald = 0;
    qint32 Moms = 0;
    qint32 Brutto = 0;
    qint32 Saldo = 0;
    double Kurs = 0;
    std::array<quint8, 4> ValutaRaa{}; // length byte, then the characters
    qint32 Konto = 0;
    quint8 Type = 0;
    quint8 Sprog = 0;
    quint8 Paamindelse = 0;
    quint8 Rykker1 = 0;
    quint8 Rykker2 = 0;
    quint8 Flag = 0;

    static TGammelFaktura laes(const char* ind);
    // The current record: amounts widened with their sign, Inkasso and Udskrevet 0.
    TFakturaRec tilFakturaRec() const;
};

// Reads a whole old file. A missing file gives an empty list. Throws FileError naming the file when
// it cannot be read, is not a whole number of old records, or holds a record whose text (or
// currency) is longer than its field.
std::vector<TGammelPostering> LaesGamlePosteringer(const QString& fil);
std::vector<TGammelFaktura> LaesGamleFakturaer(const QString& fil);

// The bytes of a whole old file in the current format (same checks and errors as the readers).
QByteArray KonverterPosteringsbytes(const QByteArray& gamle, const QString& fil);
QByteArray KonverterFakturabytes(const QByteArray& gamle, const QString& fil);

// The set in the folder still has its files in the old format ("poster.dat" is there).
bool HarGammeltFormat(const QString& mappe);

// Converts every file of the set in the folder: the posting file of each Drift and Status account
// of its chart, "debkredposter.dat", "fakturaer_s.dat" and "fakturaer_k.dat". All are written as
// new files beside the old ones first; only when every one of them is written does a marker
// ("konvertering.igang") name them, after which they replace the old files, the control file is
// written anew with the password, "poster.dat" is deleted, and the marker last. A failure before the
// marker removes what was written and leaves the old files as they were; a failure after it is
// completed by FuldfoerKonvertering at the next opening. Throws FileError (or KvistError) on
// failure. fortrydelig: before the marker, every file the conversion replaces, writes or deletes
// (the converted files, the control file, "poster.dat") is first kept whole in the set's subfolder
// "konvertering.fortryd", so the conversion can be taken back whole (FortrydKonvertering) until it
// is accepted (GodkendKonvertering).
void KonverterRegnskabsfiler(const QString& mappe, const QString& adgangskode, bool fortrydelig = false);

// A conversion that can still be taken back (its copies are whole) is in the folder.
bool HarFortrydeligKonvertering(const QString& mappe);
// Takes such a conversion back: every file is as it was before it, and the copies go; a stop part-way
// is taken up again by the next call. Copies that were never whole are removed (the conversion had
// not replaced a file yet). The new files of a conversion stopped before its marker go too. True
// when a conversion was taken back. Throws FileError.
bool FortrydKonvertering(const QString& mappe);
// Accepts such a conversion: its copies go. True when there was one. Throws FileError.
bool GodkendKonvertering(const QString& mappe);

// Completes a conversion that stopped after its new files were all written (the marker is there):
// the new files replace the old, the control file is written with the set's own password, then
// "poster.dat" and the marker go. True when there was one to complete. Throws FileError.
bool FuldfoerKonvertering(const QString& mappe);

// A test seam: when set, it is called with each file's name just before its new file is written,
// and may throw to stop the conversion there. Gives the one installed before.
using KonverteringsKrog = std::function<void(const QString& fil)>;
KonverteringsKrog SaetKonverteringsKrog(KonverteringsKrog krog);

// What KonverterGammeltFormat did.
struct TKonverteringsUdfald {
    bool fundet = false;      // the folder held "poster.dat"
    bool konverteret = false; // and its files are now in the current format
};

// Makes a backup of the set (name, folder) in the given archive format; true when it was made.
using KonverteringsKopi =
    std::function<bool(const QString& navn, const QString& mappe, TBUFileVersion format)>;

// The backup the user asked for before a conversion, made through kopi in the given format: true
// when it was made. A fault is told and logged; a backup not made (failed, stopped, or no kopi) is
// told ("Sikkerhedskopien blev ikke oprettet, ..."), and nothing may then be converted.
bool LavKopiFoerKonvertering(const QString& navn, const QString& mappe, TBUFileVersion format,
                             const KonverteringsKopi& kopi, BeskedSvarer& svarer);

// Converts an old-format set when it is opened (KonverterGammeltFormat). Without "poster.dat"
// nothing happens. After a restore the user is told that the files will be converted; otherwise
// asked whether to make a backup first (in the oldest format, through kopi); a backup asked for and
// not made (failed, stopped, or no kopi) is told, and nothing is converted. A failure is told
// with the reason; the set's files are then as they were, and the set must not be opened.
// fortrydelig: the conversion can be taken back (KonverterRegnskabsfiler).
TKonverteringsUdfald KonverterGammeltFormat(const QString& navn, const QString& mappe, bool efterGendan,
                                            const QString& adgangskode, BeskedSvarer& svarer,
                                            const KonverteringsKopi& kopi = {}, bool fortrydelig = false);

// "Regnskabet indeholder filer i gammelt format, ..." with the product name, and its caption.
QString KonverteringsBesked();
QString KonverteringsTitel();
// "Ønsker du at oprette en sikkerhedskopi af regnskabet, før konverteringen foretages?"
QString KonverteringsKopiSpoergsmaal();

} // namespace kvist
