#pragma once

#include <functional>

#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/document_header.h" // StandardDesignNavn, used with the catalogue

namespace kvist {

class BeskedSvarer;
class TRegIni;

// The program-wide preferences of the settings dialog, all in the settings section "Start". This is
// the part of the dialog that needs no windows: the catalogue of keys with their types and
// defaults, reading and writing them, the checks made on OK, the data-folder move and the posting
// mode switch of the open journal.

inline constexpr const char* IndstillingSektion = "Start";

enum class IndstillingArt { Bool, Heltal, Tekst };

struct Indstilling {
    QString noegle;
    IndstillingArt art;
    QString standard; // the default as stored text ("0"/"1" for booleans)
};

// Key -> value as stored text.
using IndstillingsVaerdier = QMap<QString, QString>;

// Every key the dialog writes on OK, in the order they are written, with its default. dataMappe is
// the data folder in use (with a trailing separator), dokumentMappe the user's documents folder.
// "Basisvaluta" is not here (it is written by the base-currency check) nor are the FTP and mail
// server passwords (they live in the desktop's keyring, see TAdgangskodeLager).
std::vector<Indstilling> IndstillingsKatalog(const QString& dataMappe, const QString& dokumentMappe);

// The layouts a default design is chosen from: the names of the "*.fds" files of the layout
// folder without their extension, sorted by name without regard to letter case.
QStringList DesignNavne(const QString& formularMappe);

// Reads every key of the catalogue: a missing value gives its default; an integer or boolean that
// is no whole number gives its default too. Booleans come back as "0" or "1".
IndstillingsVaerdier LaesIndstillinger(const TRegIni& regIni, const std::vector<Indstilling>& katalog);
// One text of the catalogue as LaesIndstillinger gives it: the stored value, else its default (the
// user fields' names "Ex1".."Ex4" before the settings were ever stored).
QString LaesIndstillingTekst(const TRegIni& regIni, const QString& noegle);
// Writes the keys of the catalogue that vaerdier holds, except those in udelad, in catalogue
// order; integers and booleans as decimal text. A missing value writes the default.
void SkrivIndstillinger(TRegIni& regIni, const std::vector<Indstilling>& katalog,
                        const IndstillingsVaerdier& vaerdier, const QStringList& udelad = {});

// The base currency must be an ISO code of exactly three characters. Gives the Danish message when
// it is not, else an empty text.
QString TjekBasisvaluta(const QString& kode);

// ---- E-invoice providers -------------------------------------------------------------------------

const QStringList& VansUdbydere(); // "Digital Cab", "Xomilo", "Anden", "Norvane NemHandel"
// The provider index of a stored "VANS": its text, or (an older form) its item index; the last
// provider when neither fits.
int VansIndeks(const QString& gemt);

// ---- Card fields ---------------------------------------------------------------------------------

// The 18 items of the card-field lists ("Intet", "Nr.", ... "Brugerfelt 4").
const QStringList& KartotekFeltListe();
// Card-record field number of a list item; -1 for item 0 ("Intet") or an unknown item.
int DatabladFelt(int listepost);
// The list item of a card-record field; -1 when the field has no item (the address, field 2).
int FeltTilListepost(int felt);

// ---- Data folder ---------------------------------------------------------------------------------

// True when the folder is missing or holds no entries at all.
bool MappeErTom(const QString& mappe);

struct DataflytResultat {
    bool ok = false;
    int regnskaber = 0; // set folders moved
    int andre = 0;      // user folders moved ("Formularer", "Backup", "Brugerdata", "Dokumenter")
    QString fejl;       // the Danish message when ok is false
};

// Moves the data of folder fra into folder til (which must be missing or empty): every set folder
// (a whole number) and the user folders "Formularer", "Backup", "Brugerdata" and "Dokumenter", each
// with its whole tree; other entries stay. A file is deleted only after its copy is complete. On
// success the program's data and layout folders point at til. On failure nothing of the program's
// folders changes, and the message names both folders so the user can finish by hand. The move is
// one step a kill cannot half-do (FlytDatamappensMapper): gemNyDatamappe stores the new folder (as
// given it, with the separator) as the data folder setting once every copy is whole and before the
// old folder is emptied; false from it takes the move back.
DataflytResultat FlytDatamappeHelt(const QString& fra, const QString& til,
                                   const std::function<bool(const QString&)>& gemNyDatamappe = {});

// ---- Password store ------------------------------------------------------------------------------

// Where the dialog keeps the FTP password of e-invoicing: never in the settings file.
class TAdgangskodeLager {
public:
    virtual ~TAdgangskodeLager() = default;
    // False when the store could not keep it.
    virtual bool Gem(const QString& navn, const QString& kode) = 0;
    // std::nullopt when the store could not be asked; an empty text when nothing is stored.
    virtual std::optional<QString> Hent(const QString& navn) = 0;
    virtual bool Slet(const QString& navn) = 0;
};

// A store that keeps passwords in memory only, for the session (and for tests).
class THukommelsesLager : public TAdgangskodeLager {
public:
    bool Gem(const QString& navn, const QString& kode) override;
    std::optional<QString> Hent(const QString& navn) override;
    bool Slet(const QString& navn) override;
    // When set, every call fails as if no keyring answered.
    bool SvarerIkke = false;

private:
    QMap<QString, QString> m_koder;
};

// A store in front of another (the desktop's keyring) that holds, for as long as it lives, each
// password the other could not keep: Gem still answers false then (the caller says the password is
// only remembered until the program closes), and Hent gives the held password before asking the
// other. Held passwords live in memory only.
class TSessionsLager : public TAdgangskodeLager {
public:
    explicit TSessionsLager(TAdgangskodeLager& bag) : m_bag(bag) {}
    bool Gem(const QString& navn, const QString& kode) override;
    std::optional<QString> Hent(const QString& navn) override;
    bool Slet(const QString& navn) override;

private:
    TAdgangskodeLager& m_bag;
    QMap<QString, QString> m_holdt;
};

// The name the FTP password is kept under.
inline constexpr const char* FtpAdgangskodeNavn = "FTPPassword";
// The name the mail server's password is kept under.
inline constexpr const char* SmtpAdgangskodeNavn = "SMTPPassword";

// The message shown when the keyring does not answer.
QString NoeglringSvarerIkkeTekst();

} // namespace kvist
