#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace kvist {

class NavnVaerdiListe;

// The set's VAT and duty codes. Each VAT code has a name, a sales code and a purchase code, one
// VAT account per side, a type and dated rates. They are held as two lists: one entry per VAT code
// (the code list of the properties' VAT tab) and one row per code and rate period (its overview);
// "moms.dat" holds the rows, one comma-text line each.

// Type of a VAT code; stored as its index.
inline const QString kMomsTypeStandard = QStringLiteral("Standard");
inline const QString kMomsTypeUdland = QStringLiteral("Moms af køb mv. i udlandet");

// One VAT code.
struct MomsKode {
    QString navn;      // unique among the set's VAT codes
    QString salgskode; // typed in the journal and set on accounts
    QString koebskode;
    // The codes the entry had before its last edit in the dialog; set only after such an edit.
    bool harGamleKoder = false;
    QString gammelSalgskode;
    QString gammelKoebskode;
};

// One code and rate period.
struct MomsLinje {
    QString kode;             // sales or purchase code
    QString sats;             // rate in percent as typed ("25", "12,5")
    double startdato = 0;     // first day of the rate, day serial
    bool harStartdato = true; // false when the stored date is no date: such a row never gives a rate
    QString konto;            // VAT account number
    QString kontonavn;        // looked up when loaded, never stored
    QString navn;             // name of the VAT code the row belongs to
    QString side;             // "S" sales, "K" purchase
    QString type = QStringLiteral("0"); // "0" Standard, "1" VAT on purchases abroad

    // The rate in 1/10,000 percent, read from the rate text once and kept while the text stays.
    // Throws ConversionError when the text is no number.
    qint64 satsEnheder() const;

    // Cache of satsEnheder(); not part of the row.
    mutable QString m_satsLaest = {};
    mutable qint64 m_enheder = 0;
    mutable bool m_harEnheder = false;
};

// One rate of a code while it is edited.
struct MomsSats {
    QString sats;
    double startdato = 0;
    bool harStartdato = true;
};

// A VAT code as the edit dialog holds it.
struct MomsKodeRedigering {
    QString navn;
    int type = 0; // 0 Standard, 1 VAT on purchases abroad
    QString salgskode;
    QString koebskode;
    QString salgskonto, salgskontonavn;
    QString koebskonto, koebskontonavn;
    std::vector<MomsSats> satser;
};

// A changed code found when the properties are confirmed.
struct AendretMomskode {
    QString ord;  // "salgsafgiften" or "købsafgiften"
    QString navn; // the VAT code's name
    QString gammel;
    QString ny;
};

class Momskoder {
public:
    std::vector<MomsKode> koder;
    std::vector<MomsLinje> linjer;
    // Sales and purchase codes of VAT codes removed since the properties were last confirmed.
    QStringList slettede;

    // Reads the lines of "moms.dat"; kontoNavn gives an account's name (empty when unknown).
    // A line of six fields reads with type "0". The first "S" row of a name gives its sales code,
    // the first "K" row its purchase code.
    void indlaesLinjer(const QStringList& fillinjer, const std::function<QString(qint64)>& kontoNavn);
    // The file's lines: code, rate text, first day as whole day serial (empty when no date),
    // account, name, side, type.
    QStringList filLinjer() const;
    // Reads "moms.dat" of a folder (any letter case); a missing file gives no codes.
    void indlaesFil(const QString& mappe, const std::function<QString(qint64)>& kontoNavn);
    // Writes "moms.dat" of a folder whole.
    void gemFil(const QString& mappe) const;
    // The bytes gemFil writes; whether "moms.dat" of the folder holds them already (it then stays
    // the file it is, and keeps its record).
    QByteArray filBytes() const;
    bool somFilen(const QString& mappe) const;
    // The status.dat bytes status with the removed codes' note (kFjernedeMomskoderNoegle) as a
    // write of these codes over the folder's "moms.dat" leaves it, for a step that writes both.
    QByteArray MedFjernedeKoder(const QByteArray& status, const QString& mappe) const;

    int findKode(const QString& navn) const;

    // Removes a VAT code with all its rows and remembers its two codes as deleted.
    void fjern(int indeks);

    // The choices of a VAT code field: one empty entry, then every distinct code of the rows in
    // row order, leaving out codes that begin with "*"; only the empty entry when the set has no VAT.
    QStringList UdfyldMomskoder(bool ingenMoms) const;

    // The VAT code at indeks as the edit dialog shows it.
    MomsKodeRedigering tilRedigering(int indeks) const;
    // The checks of the edit dialog's OK, in order; gives the first message, empty when all pass.
    // redigeret is the edited entry's index, -1 for a new code. With type 1 the purchase code
    // becomes "*" + the sales code. Codes are compared without regard to letter case.
    QString tjekRedigering(MomsKodeRedigering& r, int redigeret) const;
    // Writes a checked code into the lists (replacing the edited one's rows); gives its index.
    int gemRedigering(const MomsKodeRedigering& r, int redigeret);
    // A code is in use when a row has it and the row belongs to another VAT code than the edited
    // one (or the dialog makes a new code).
    bool KodeIBrug(const QString& kode, int redigeret) const;

    // Codes changed by the dialog since the properties were loaded, sales side then purchase side
    // per entry in list order.
    std::vector<AendretMomskode> TjekAendretMomskoder() const;
    // After a confirmed close: the deleted list is emptied and the old codes forgotten.
    void bekraeftet();

    // True when the account is the VAT account of some row.
    bool erMomskonto(qint64 konto) const;
};

// VAT codes are the same without regard to letter case.
bool SammeMomskode(const QString& a, const QString& b);

// The VAT codes the program itself took out of "moms.dat" and has not put back since (a code the
// user renamed or removed under "Egenskaber for regnskab", rows a chart import dropped, a code the
// user was told is lost and chose to open the set without), kept in status.dat under this key as
// comma text. Posted journal lines may still use them: the opening's check of "moms.dat" does not
// count them as lost, while a code cut from the file in any other way stays damage. Every write of
// "moms.dat" (Momskoder::gemFil) keeps the list: the codes it takes out are added before the file is
// written, those it holds are taken off after.
inline const QString kFjernedeMomskoderNoegle = QStringLiteral("FjernedeMomskoder");
// The codes of that key among status.dat's Name=Value lines, trimmed and in upper case.
QStringList FjernedeMomskoder(const QStringList& status);
// Adds the codes fjernede to the key in the status.dat of a folder and takes off those of
// iFilen (letter case ignored); status.dat is written only when the list changes, and not at all
// in a folder without one. Throws FileError.
void NoterFjernedeMomskoder(const QString& mappe, const QStringList& fjernede, const QStringList& iFilen = {});
// The same in status.dat's lines as read (for a step that writes them with other files); true when
// the list changed.
bool NoterFjernedeMomskoder(NavnVaerdiListe& status, const QStringList& fjernede,
                            const QStringList& iFilen = {});

// Rate text to 1/10,000 percent, rounded to the nearest unit. Throws ConversionError.
qint64 MomssatsEnheder(const QString& sats);

// Checks of the rate dialog's OK. forrigeDato: the first day of the rate before it (adding: the
// last rate of the list; editing: the rate just above), or none for the first rate. Gives the
// message to show (title "Ugyldig startdato" or "Fejl"), empty when the date and rate are good.
struct SatsTjek {
    QString besked;
    QString titel;
    // The first rate of a code dated after the set's start: the question to ask, or empty.
    QString spoergsmaal;
};
SatsTjek TjekSats(const QString& sats, double startdato, const double* forrigeDato, double regnskabStart);

} // namespace kvist

namespace kvist {

} // namespace kvist
