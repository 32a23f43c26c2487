#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "foundation/text_lists.h"
#include "sets/set_state.h"
#include "sets/vat_codes.h"

namespace kvist {

class BeskedSvarer;

// One entry of an account list of the properties: caption = the account's name, first sub-item =
// the account number as text.
struct KontoPost {
    QString navn;
    QString nummer;
};

// The VAT settlement period, in the order of its choice box.
enum class MomsPeriode { Maaned = 0, Kvartal = 1, Halvaar = 2, Ingen = 3 };
// Stored value of "MomsPeriode": "3" month, "0" quarter, "1" half year, "2" none.
QString MomsPeriodeKode(MomsPeriode p);
// Anything but "1", "2" and "3" reads as quarter.
MomsPeriode MomsPeriodeFraKode(const QString& kode);

// The payment-slip kinds of "Giroart": none, then "+01", "+04", ... in the order of their choice box.
const QStringList& Giroarter();

// The names of the twelve default designs of a set, in the order of the properties' choices.
const QStringList& StdDesignNoegler();

// What loading the status asks the opener to do next; the steps belong to the chart of accounts.
struct StatusIndlaesning {
    QString forrigeVersion;              // "SidsteVer" as it stood: the version that last opened the set
    bool gammelStatusOpgraderet = false; // lines of the old layout were removed: recompute chart balances
    bool budgetSkalFlettes = false;      // "budget.dat" exists: merge it into the chart, then delete it
};

// Records the running program version as the set's "SidsteVer" (status.dat of the folder), after
// the last of the upgrades that version asks for: an opening killed before it upgrades again.
// Nothing for an empty version. Throws FileError.
void StemplSidsteVersion(const QString& mappe, const QString& programVersion);

// The properties, VAT codes and status fields of one set, filled from its files when it is opened
// and written back when the properties are confirmed. Each open set has its own (the set object
// of the life cycle layer); the properties dialog edits the one it is given.
class RegnskabsEgenskaber {
public:
    // ---- identity ----
    QString Sti;  // the set folder, ending in the separator
    QString Navn; // the set's name as shown

    // ---- "regnskab.dat" ----
    double Start = 0; // first day of the fiscal period (day serial)
    double Slut = 0;  // last day
    QString Oprettet; // creation stamp as stored
    QString BUSti;
    QString Firmanavn;
    QStringList Adresse; // address lines
    QString SE, CPR, EAN, Fax, Tlf, Mobil, Bank, Giro, Krednr, Email, WWW;
    QString Giroart;  // "" or one of "+01", "+04", ...
    QString IDCifre;  // "", "15" or "16"
    int BetKonto = 1; // 0 "Giro", 1 "Kreditornr."
    int BetId = 0;    // 0 "Fakturanr.", 1 "Debitornr.", 2 "Debitor- og fakturanr."
    QString Username;
    int WeightUnit = 0;
    QString WebshopStdGruppe;
    QStringList Afdelinger;        // departments as read
    SortedTextList AfdelingsListe; // the departments as the pages share them; saved from here
    std::vector<KontoPost> AfstemKonti, DebitorKonti, KreditorKonti, AfgiftKonti, LiquidityPrognoseAccounts;
    QString KursDifSalg, KursDifKoeb;
    MomsPeriode Periode = MomsPeriode::Kvartal;
    QString Momsafregningskonto;
    bool FakturaInklMoms = false, MomsLinievis = false;
    int TekstHaandtering = 0; // 0 automatic, 1 manual, 2 no standard texts
    int AntalTekster = 25;
    bool Advarsel = false, TilladKronologibrud = false, TilladPostPaaSamleK = false;
    bool BilagLineAsBookingText = false, IsolateFakNrSerie = false;
    bool Webshop = false, WebshopUpdateCustomer = true;
    QString FreightItemNo, FreightAccount, PaymentItemNo, PaymentAccount, CardAccount;
    bool OverrideBrugerfelter = false;
    std::array<QString, 4> Ex;
    std::array<QString, 6> FakEx;
    std::array<int, 6> KarFelter{};
    bool OverrideDesign = false;
    std::array<QString, 12> StdDesign; // by StdDesignNoegler()

    // ---- "moms.dat" ----
    Momskoder Moms;

    // ---- "status.dat" ----
    quint16 Id = 0;                                      // last transaction id
    QString FoersteDato, SidsteDato, SidsteBF, SidsteBU; // as stored
    QString SidsteFaktura;                               // last invoice number as shown
    QString Bilagsnr = QStringLiteral("0");
    double DatoLaas = 0; // postings before this day are refused
    QString AfstemKonto; // reconciliation account of the last posted journal line
    QString PostDato;    // date of the last posted journal line
    QString Oversigt;    // saved overview chosen on the overview page
    double MomsAfregDato = 30000;
    // As they stood when the properties dialog was last shown (a cancelled dialog puts them back).
    QString BilagsnrVedVisning, SidsteFakturaVedVisning;
    bool AfstemKontiAendret = false;

    // ---- loading and saving ----

    // Fills the properties from "regnskab.dat" and "moms.dat" of the folder; the name shown is the
    // one "regnskab.dat" keeps (navn only where it keeps none). kontoNavne is the "number=name" list of the chart. Messages of the set's data (an
    // unreadable creation stamp, a currency that differs, a missing company name) are shown
    // through svarer; basisValuta is the program's base currency. tilstand is the set's own state:
    // its posting count is read, its no-VAT flag follows the period read. Throws FileError when
    // "regnskab.dat" is missing or unreadable, ConversionError when "BetKonto" or "BetId" is no
    // number.
    void IndlaesEgenskaber(const QString& navn, const QString& mappe, const QStringList& kontoNavne,
                           RegnskabsTilstand& tilstand, BeskedSvarer& svarer,
                           const QString& basisValuta = QString());
    // Writes "regnskab.dat" (sorted, keys of other writers kept) and "moms.dat" of the set in Sti;
    // the departments come from AfdelingsListe. The properties' OK writes them with the status and
    // the chart as one step (GemEgenskabsskridt, ledger/vat_code_changes.h).
    void GemEgenskaber() const;
    // The bytes "regnskab.dat" of the set in Sti gets (as GemEgenskaber writes it).
    QByteArray EgenskabsBytes() const;
    // Fills the status fields from "status.dat" of the folder (created empty when missing) and
    // drops lines of the old layout; "SidsteVer" is read (the opening records the running version
    // once the set's upgrades are done, StemplSidsteVersion). The
    // closed and linked-year flags and the count at closing go into the set's state. A last invoice
    // number that cannot be found is reported through svarer.
    StatusIndlaesning IndlaesStatus(const QString& mappe, RegnskabsTilstand& tilstand, BeskedSvarer& svarer);
    // Writes the status fields the dialog changes into "status.dat" of the set in Sti (sorted). A
    // lowered last invoice number is asked about first, through svarer; No puts the stored number
    // back. Throws FileError when "status.dat" is missing (it is made when the set is opened).
    void GemStatus(BeskedSvarer& svarer);
    // The bytes GemStatus writes, asked about the same way.
    QByteArray StatusBytes(BeskedSvarer& svarer);

    bool IngenMoms() const { return Periode == MomsPeriode::Ingen; }
    // Sets the set's no-VAT flag from the period; true when it changed, so the VAT columns of the
    // journal and the chart and the VAT report actions must be shown or hidden.
    bool IndlaesMomsperiode(RegnskabsTilstand& tilstand) const;
    // Adds a duty account; an account that is the VAT account of a code is refused with the
    // message given back ("Den valgte konto anvendes som momskonto."), empty when added.
    QString TilfoejAfgiftskonto(const QString& nummer, const QString& navn);

    // ---- single keys of the set in Sti ----
    QString LaesRegnskabVaerdi(const QString& navn) const;
    QString LaesStatusVaerdi(const QString& navn) const;
    int LaesStatusTal(const QString& navn, int standard) const;
    void SkrivRegnskabVaerdi(const QString& navn, const QString& vaerdi) const;
    void SkrivStatusVaerdi(const QString& navn, const QString& vaerdi) const;
};

// An account list value as stored: the numbers joined by "," in list order.
QString KontolisteTekst(const std::vector<KontoPost>& liste);
// Reads an account list value: entries that are no integer are skipped; names from kontoNavne.
std::vector<KontoPost> KontolisteFraTekst(const QString& tekst, const QStringList& kontoNavne);

// True when the sales document file of the folder holds an issued invoice (number not 0).
bool HarUdstedteFakturaer(const QString& mappe);

} // namespace kvist
