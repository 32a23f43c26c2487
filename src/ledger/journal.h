#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "foundation/grid_cells.h"

namespace kvist {

// status.dat's keys of a voucher series: the last number the journals have given out, and the
// last number posted.
inline QString SerieSidsteNrNoegle(int serie) {
    return QStringLiteral("BS%1_SidsteNr").arg(serie);
}
inline QString SerieBogfoertNrNoegle(int serie) {
    return QStringLiteral("BSBogf%1_SidsteNr").arg(serie);
}

class BeskedSvarer;
class TRegIni;

// Posting modes of the journal ("Kladdelayout").
enum TBogfoeringsmaade : int { optAfstem = 0, optDrift = 1, optDebetKredit = 2 };

// Fixed journal columns; the five that move with the posting mode are in KladdeKolonner.
inline constexpr int KladdeKolNr = 0;
inline constexpr int KladdeKolDato = 1;
inline constexpr int KladdeKolBilag = 2;
inline constexpr int KladdeKolTekst = 3;
inline constexpr int KladdeKolFaktura = 9;
inline constexpr int KladdeKolSag = 10;
inline constexpr int KladdeAntalKolonner = 11;
inline constexpr int KladdeMaksTekst = 40;

// The columns of reconciliation account, amount (or debit), credit, account and VAT code. They
// depend only on whether mode 0 is chosen.
struct KladdeKolonner {
    int Afstem, Debet, Kredit, Konto, Moms;
    static KladdeKolonner For(int mode);
};

// The digest of one journal row, read by the rest of the ledger instead of the cells. 32 bytes.
struct TKladdeLinjeSum {
    qint32 Dag = 0;              // the line's day (today when the date cell is not a date)
    qint32 Afstemningskonto = 0; // reconciliation account number, 0 when the name is unknown
    qint32 Konto = 0;            // account; a debtor/creditor number gives its collective account
    qint64 Beloeb = 0;           // øre on the account's side
    qint64 Moms = 0;             // the VAT part of Beloeb, øre
    friend bool operator==(const TKladdeLinjeSum&, const TKladdeLinjeSum&) = default;
};
static_assert(sizeof(TKladdeLinjeSum) == 32);

// What the journal asks of the open set: reconciliation accounts, the chart, VAT codes and cards.
// The main window fills these when a set is opened; unset lookups find nothing.
struct TKladdeOpslag {
    // Number of the reconciliation account with this name (whole name, case ignored); 0 when none.
    std::function<int(const QString& navn)> AfstemningskontoNummer;
    // Name of a reconciliation account; empty when the number is none.
    std::function<QString(int nummer)> AfstemningskontoNavn;
    // Collective account of a debtor's or creditor's group; 0 when none.
    std::function<int(qint64 kortnr)> Samlekonto;
    // Rate of a VAT code on a day in 1/10,000 percent; false when the code is unknown.
    std::function<bool(const QString& kode, double dag, qint64& sats)> MomsSats;
    // True for codes of the type "Moms af køb mv. i udlandet".
    std::function<bool(const QString& kode)> MomsAfKoebIUdlandet;
    // The VAT code the chart gives an account; false when the account is not in the chart.
    std::function<bool(int konto, QString& momskode)> KontoMomskode;
    // True when the account is a Drift or Status account of the chart.
    std::function<bool(int konto)> ErDriftStatusKonto;
    // Account found by its one-letter shortcut; 0 when none.
    std::function<int(QChar genvej)> KontoForGenvej;
    // The names of the set's reconciliation accounts and its VAT codes (the cells' pick lists).
    std::function<QStringList()> AfstemningskontoNavne;
    std::function<QStringList()> Momskoder;
    // Drift and Status accounts of the chart (for the register of posted vouchers).
    std::function<std::vector<int>()> DriftStatusKonti;
    // The voucher-series dialog: returns the chosen series; for a new journal also the first
    // voucher number (0 when none was typed). Throws AbortError when cancelled.
    std::function<int(bool nyKladde, qint64& startNr)> VaelgBilagsnummerserie;
};

// The journal settings of the settings dialog ("Start" section).
struct TKladdeIndstillinger {
    int Kladdelayout = optDebetKredit;
    bool GentagBilagNr = false;
    bool GentagAfstem = true;
    bool AutoStdTekster = false;
    bool DatoSidstePost = false;
    bool MomsKol = false;
    bool FakturaKol = false;
    bool SagKol = false;
    static TKladdeIndstillinger Laes(const TRegIni& regIni);
};

// Evaluates "a op b" with op one of + - * / : (a leading minus belongs to a); the result in
// two decimals. Anything else, or a division by zero, is returned unchanged.
QString BeregnUdtryk(const QString& tekst);
// An amount typed as an expression that BeregnUdtryk cannot work out ("100/0", "12*x", "5+"): it
// stays in its cell as typed, counts as no amount, and the check finds no valid amount in it.
bool ErUberegneligtUdtryk(const QString& tekst);

// Status of the journal.
// A journal's name: its file's name without the extension.
QString KladdenavnForFil(const QString& kladdefil);
QString KladdeVisningsnavnFor(const QString& kladdefil);

// The open journal: its rows of cell texts (row 0 holds the titles, column 0 the row numbers), the
// digest of every row, the posting mode its columns follow, the file it came from, the voucher
// state and the flag of unsaved changes.
class TKladde : public QObject {
    Q_OBJECT
public:
    explicit TKladde(QObject* parent = nullptr);

    TGridCells& Celler() { return m_celler; }
    const TGridCells& Celler() const { return m_celler; }
    QString Celle(int col, int row) const { return m_celler.cell(col, row); }
    void SaetCelle(int col, int row, const QString& tekst) { m_celler.setCell(col, row, tekst); }
    // Number of journal lines (rows below the title row).
    int AntalLinjer() const { return m_celler.rowCount() - 1; }

    // The set the journal belongs to.
    QString RegnskabsMappe; // with a trailing separator
    double PeriodeStart = 0;
    double PeriodeSlut = 0;
    bool RegnskabAfsluttet = false;
    bool IngenMoms = false;   // the set keeps no VAT: no VAT code is put on a line
    int TekstHaandtering = 0; // 0 "Automatisk", 1 "Manuelt af bruger", 2 none
    TKladdeOpslag Opslag;
    TKladdeIndstillinger Indstillinger;

    int Bogfoeringsmaade() const { return m_mode; }
    const KladdeKolonner& Kol() const { return m_kol; }
    // Sets the columns and titles for a mode without touching the lines.
    void OpsaetKladdeKolonner(int mode);
    // Rebuilds the lines in place for another mode: every amount keeps its meaning. A line that
    // cannot be rebuilt is reported through svarer.
    void SkiftBogfoeringsmaade(int mode, BeskedSvarer& svarer);

    // ---- Lines and their text form --------------------------------------------------------
    bool KladdeLinjeTilListe(int row, QStringList& felter, QString& fejltekst, bool bogfoering, int mode);
    // One comma-text line per row. With the posting flag a trailing row without amounts is left
    // out, and wrong dates give false with their rows in fejlRaekker and the message in fejltekst;
    // the message is also shown through svarer when one is given.
    bool KladdeTilListe(QStringList& linjer, int mode, bool bogfoering, BeskedSvarer* svarer,
                        QString* fejltekst = nullptr, QList<int>* fejlRaekker = nullptr);
    // The lines of a posting run, as KladdeTilListe with the posting flag gives them, numbered on
    // from the line-Id counter idTaeller without writing it (the run writes it with its status);
    // idTaeller ends at the last Id given. False with the faults in fejltekst when a line cannot be
    // posted.
    bool KladdeTilBogfoeringslinjer(QStringList& linjer, int mode, int& idTaeller, QString& fejltekst);
    // Replaces the rows by the lines. A line that fails is reported through svarer and left empty.
    // An empty list changes nothing.
    void ListeTilKladde(const QStringList& linjer, int mode, BeskedSvarer& svarer);

    // ---- Digests --------------------------------------------------------------------------
    std::vector<TKladdeLinjeSum> KladdeLinjeSummer; // entry i belongs to row i + 1
    TKladdeLinjeSum LinjeOpsummering(int row) const;
    void OpdaterLinjeOpsummering(int row);
    void GenopbygLinjeSummer();
    // The journal's balance (KladdeDifference): accounts without reconciliation account minus
    // lines without account.
    qint64 KladdeDifference() const;

    bool KladdeErTom() const;
    bool KladdelinjeErTom(int row) const;

    // ---- Rows -----------------------------------------------------------------------------
    void NummererRaekker();
    // One fresh line.
    void ToemKladde();
    // Appends an empty line; returns its row.
    int TilfoejTomLinje();
    // Puts antal empty rows in before row foer (1 to the row count + 1, which appends), in one
    // change of the grid; the rows are numbered and their digests are those of empty rows.
    void TilfoejRaekke(int foer, int antal = 1);
    // Puts the rows in before row foer (as TilfoejRaekke places them), in one change of the grid,
    // taking each over whole (cells past the ones given are empty; the row-number cell is set):
    // numbered, with their digests.
    void IndsaetRaekker(int foer, std::vector<QStringList>&& raekker);
    void SletLinje(int row);
    // Every line goes in one change of the grid, leaving one fresh line (as the last line deleted
    // does); the voucher counter follows as it does when a line goes.
    void SletAlleLinjer();
    // A row dragged elsewhere: the digest moves with it.
    void LinjeFlyttet(int from, int to);

    // ---- Finishing a cell ------------------------------------------------------------------
    // Completes a typed date against the earlier of today and the period end.
    bool UdfyldDato(QString& tekst) const;
    QString StandardLinjedato() const;
    // Normalises the cell that is left (date completion, amount formatting, text length,
    // digests). Returns false with a message (shown through svarer) when an edited date cannot be
    // completed or an edited amount is too large; the cell keeps its text. Left without an edit,
    // such a cell passes silently with its text.
    bool AfslutKladdecelle(int col, int row, bool redigeret, BeskedSvarer& svarer, QString* fejl = nullptr);
    void SaetKontoMomskode(int row);

    // ---- Files and the journal's life ------------------------------------------------------
    QString AktuelKladdefil;
    bool Aendret() const { return m_aendret; }
    void SaetAendret(bool aendret);
    QString KladdeVisningsnavn() const { return KladdeVisningsnavnFor(AktuelKladdefil); }
    // A file of the set's folder as the journal reads and writes it: the file of the name whatever
    // its letter case (FindBrugerfil), so the choice, the read and the save all find one file.
    QString KladdeSti(const QString& fil) const;

    // The journal's questions and load errors go through the answerer the caller passes.

    // While the lines are rebuilt in place (another posting mode, emptied on loading or with the
    // set), the grid showing them leaves the cells' changes alone.
    bool Opbygges() const { return m_opbygges; }
    class Opbygning {
    public:
        explicit Opbygning(TKladde& kladde) : m_kladde(kladde), m_foer(kladde.m_opbygges) {
            kladde.m_opbygges = true;
        }
        ~Opbygning() { m_kladde.m_opbygges = m_foer; }
        Opbygning(const Opbygning&) = delete;
        Opbygning& operator=(const Opbygning&) = delete;

    private:
        TKladde& m_kladde;
        bool m_foer;
    };

    // Writes the journal to the file (every row as its line, as KladdeTilListe gives it, in one
    // whole-file write); false when it cannot, with the fault (naming the file and the cause) in fejl when
    // given. A file that could not be read by the last IndlaesKladdeFil is never written over.
    // In the set's own folder the file goes in with status.dat's last voucher number of its series
    // (and, given kladdenavn, the journal's series key "BS_<name>") as one step (SkrivSkridt,
    // sets/set_step.h), so a kill never leaves the journal with its series or its last number lost.
    bool SkrivKladdeFil(const QString& sti, QString* fejl = nullptr, const QString* kladdenavn = nullptr);
    // Replaces the lines by those of the file, read a line at a time (a missing file gives one
    // fresh line). A file that cannot be read (a read fault, no regular file, too little memory)
    // gives one fresh line too; a file with lines that hold a NUL byte gives the other lines, the
    // lines left out named. Either file is kept: moved aside in its folder under a name of its own,
    // or, where it cannot be moved, left in place and never written over by SkrivKladdeFil; the
    // message through svarer says which and where. False when the file could not be read whole.
    // The lines are marked unsaved (Aendret) when they are shown from a file moved aside, so that
    // leaving the journal asks to save them; otherwise the journal loads unchanged.
    bool IndlaesKladdeFil(const QString& sti, BeskedSvarer& svarer);
    bool SpoergGemKladde(BeskedSvarer& svarer);
    bool NyKladde(BeskedSvarer& svarer);
    bool AabnKladde(const QString& fil, BeskedSvarer& svarer);
    bool GemKladde(BeskedSvarer& svarer);
    bool GemKladdeSom(BeskedSvarer& svarer);
    void SletKladdeFil(const QString& fil, BeskedSvarer& svarer);
    // Journals of the set: "Standard" and the names of the "*.kla" files, sorted; " " stands for
    // a new unsaved journal while it has no name.
    QStringList Kladdeliste;
    QString ValgtKladde;
    void HentKladdeliste();
    void FjernBlanktKladdenavn();

    // ---- Voucher numbers ------------------------------------------------------------------
    // The highest voucher number: the posting record holds an unsigned 32-bit number.
    static constexpr qint64 StoersteBilagsnr = 4294967294LL;
    int AktuelBilagsserie = 1;
    qint64 SidsteBilagsnr = 0;
    qint64 RedigeretBilagsnr = 0;
    qint64 SidsteBilagsnrISerie(int serie, bool tving);
    qint64 BeregnSidsteBilagsnr(int serie);
    qint64 SidsteBogfoerteBilagsnr(int serie) const;
    qint64 HoejesteBilagsnrIKladdefil(const QString& kladdenavn) const;
    qint64 HoejesteBilagsnrIKladde() const;
    void GemSerieSidsteNr();
    qint64 HentSidsteBilagsnr() const { return SidsteBilagsnr; }
    void SaetSidsteBilagsnr(qint64 nr) { SidsteBilagsnr = nr; }
    // The number a new line gets: the line above's, or the series' next. Empty when the series'
    // next would pass the highest voucher number (BilagsserieOpbrugt).
    QString NaesteBilagsnr(const QString& bilagOver, bool tving);
    bool BilagsserieOpbrugt() const { return SidsteBilagsnr >= StoersteBilagsnr; }
    // Hands out the series' next number: SidsteBilagsnr + 1, which becomes SidsteBilagsnr and
    // RedigeretBilagsnr. None when the series is used up (nothing changes then); every road that
    // gives a line a new number goes through it and tells the user with BilagsserieBrugtOpBesked.
    std::optional<qint64> NytBilagsnr();
    // The message of a used-up series, and its caption.
    QString BilagsserieBrugtOpBesked() const;
    static QString BilagsserieBrugtOpTitel();
    void BilagsnrRettet(const QString& bilagstekst);
    // The series a journal is bound to ("BS_" + name; 1 when missing or not a number).
    int SerieForKladde(const QString& kladdenavn) const;
    // The status.dat of the set.
    QString StatusVaerdi(const QString& navn) const;
    void SkrivStatusVaerdi(const QString& navn, const QString& vaerdi);
    // The status value of a named journal's series (LaesKladdeserieIMappe); empty when none.
    QString KladdeserieVaerdi(const QString& kladdenavn) const;

signals:
    void aendretChanged(bool aendret);
    // The journal was replaced (new, opened): titles, lists and totals follow, and the cursor
    // goes to its first line.
    void kladdeSkiftet();
    // The journal was saved under a new name: titles and lists follow; its lines, and the place
    // of the cursor in them, stay.
    void kladdeOmdoebt();

private:
    void tjekIndlaesFejl(const QString& trin, const QString& besked, BeskedSvarer& svarer) const;
    // The rows replaced by these (row 1 on), numbered, with their digests.
    void saetRaekker(std::vector<QStringList>&& raekker);
    // Puts antal rows in before row foer (clamped to 1 to the row count), in one change of the grid:
    // fyld(r, i) fills the i-th of them, row r; the rows after them are moved down and every row
    // from foer on numbered; their digests are made (one for all when ens: the rows are alike).
    void indsaetRaekker(int foer, int antal, bool ens, const std::function<void(int r, int i)>& fyld);
    void saetTitler();

    TGridCells m_celler;
    QString m_ulaestFil; // the absolute path of a file that could not be read and stayed in place
    int m_mode = optDebetKredit;
    KladdeKolonner m_kol;
    bool m_aendret = false;
    bool m_opbygges = false;
    int m_idTaeller = -1; // the line-Id counter while a whole journal is numbered
};

// Puts the open journal into a new posting mode: every line keeps its date, voucher, text,
// accounts and amounts; only the columns that show them change. Nothing happens when the journal
// already has that mode. True when the mode changed. A line that cannot be carried over is reported
// through svarer.
bool AnvendKladdelayout(TKladde& kladde, int nyMaade, BeskedSvarer& svarer);

} // namespace kvist
