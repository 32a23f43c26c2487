#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "sets/set_properties.h"
#include "ledger/vat_code_changes.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTreeWidget;

namespace kvist {

class Kontoplan;
class TRegnskab;

// The properties dialog of a set ("Egenskaber for <name>"): ten pages of names, period,
// accounts, VAT codes, standard texts, posting options, company details, liquidity accounts, online
// shop, designs and user fields. It edits the given set's properties and password; nothing reaches
// the set's files until OK, and OK writes nothing while a check fails (the message is shown and the
// dialog stays open). Cancel drops every change.
class TfrmE : public QDialog {
    Q_OBJECT
public:
    TfrmE(TRegnskab& regnskab, QWidget* parent = nullptr);
    ~TfrmE() override;

    // Replaces a VAT code in the open journal (the journal page installs it); without one only the
    // chart is changed.
    ErstatIKladdeFn ErstatIKladde;
    // Shows the voucher-number series of the open set (the main window installs it); without one
    // the button "Bilagsnummerserier" is hidden.
    std::function<void()> VisBilagsnummerserier;

    // Fills the controls from the set's properties, state and control file (FormShow).
    void IndlaesKontroller();
    // The checks and saving of OK (FormCloseQuery); true when the dialog may close.
    bool FormCloseQuery();

    // The account lists' kinds of TilfoejKonto.
    enum KontoArt { kaAlm = 0, kaDebitor = 1, kaKreditor = 2 };
    bool TilfoejKonto(QTreeWidget* liste, int art);
    void SaetMomsAktiv(bool aktiv);
    // The design choices offer the layouts of the layout folder with the program's choices
    // selected; IndlaesDesignvalg then selects the set's own (the kind's standard design when the
    // set's is not a layout).
    void KopierDesignvalgFraIndstil();
    void IndlaesDesignvalg();
    // The program's names of the user fields and card-field choices; IndlaesBrugerfelter then the
    // set's own.
    void KopierBrugerfelterFraIndstil();
    void IndlaesBrugerfelter();
    void cmbGiroartChange();

    QTabWidget* pagE = nullptr;
    // Generelt
    QLineEdit* txtNavn = nullptr;
    QDateEdit* dtpStart = nullptr;
    QDateEdit* dtpSlut = nullptr;
    QLabel *lblOprettet = nullptr, *lblSidsteBF = nullptr, *lblSti = nullptr, *lblStiWrap = nullptr;
    QLabel *lblFoerstedato = nullptr, *lblSidsteDato = nullptr, *lblPoster = nullptr, *lblSidsteBU = nullptr;
    QLineEdit* txtAdgangskode = nullptr;
    QLineEdit* txtBackupPath = nullptr;
    QPushButton* btnSelectBackupPath = nullptr;
    // Faste konti
    QTreeWidget* lwAfstemKonti = nullptr;
    QPushButton *btnTilfoej = nullptr, *btnSlet = nullptr, *btnOp = nullptr, *btnNed = nullptr;
    QGroupBox* grpValutaDif = nullptr;
    QLineEdit *txtKursDifSalg = nullptr, *txtKursDifKoeb = nullptr;
    QPushButton *btnKursDifSalg = nullptr, *btnKursDifKoeb = nullptr;
    QTreeWidget *lwDebSamlekonti = nullptr, *lwKredSamlekonti = nullptr;
    QPushButton *btnNyDebSamle = nullptr, *btnFjernDebSamle = nullptr;
    QPushButton *btnNyKredSamle = nullptr, *btnFjernKredSamle = nullptr;
    // Moms
    QTreeWidget *lwMoms = nullptr, *lwMomskonti = nullptr, *lwAfgiftkonti = nullptr;
    QPushButton *btnNyMoms = nullptr, *btnRedMoms = nullptr, *btnFjernMoms = nullptr;
    QPushButton *btnTilfoejAfgift = nullptr, *btnFjernAfgift = nullptr, *btnMomsafregning = nullptr;
    QComboBox* cmbMomsAfregning = nullptr;
    QLineEdit* txtMomsAfregningskonto = nullptr;
    QCheckBox *chkFakturaInklMoms = nullptr, *chkMomsLinjeVis = nullptr;
    // Standardtekster
    QLineEdit* txtAntalTekster = nullptr;
    QComboBox* cmbTekstHaandtering = nullptr;
    QTableWidget* isgTekster = nullptr;
    // Postering
    QLineEdit* txtBilagsNr = nullptr;
    QDateEdit* dtpLaas = nullptr;
    QLineEdit* txtSidsteFaktura = nullptr;
    QPushButton* btnBilagsnr = nullptr;
    QCheckBox *chkAdvarsel = nullptr, *chkFakKronologi = nullptr, *chkTilladPostPaaSamleK = nullptr;
    QCheckBox *chkIsolateFakNrSerie = nullptr, *chkBilagLineAsBookingText = nullptr;
    // Firmaoplysninger
    QLineEdit *txtFirmanavn = nullptr, *txtCVR = nullptr, *txtCPR = nullptr, *txtEAN = nullptr;
    QLineEdit *txtTlf = nullptr, *txtMobil = nullptr, *txtFax = nullptr, *txtEmail = nullptr,
              *txtWWW = nullptr;
    QLineEdit *txtBank = nullptr, *txtGiro = nullptr, *txtKrednr = nullptr;
    QPlainTextEdit* memAdresse = nullptr;
    QComboBox *cmbGiroart = nullptr, *cmbIDcifre = nullptr, *cmbBetID = nullptr, *cmbBetKonto = nullptr;
    // Likviditetskonti
    QTreeWidget* lwLiquidityPrognose = nullptr;
    QPushButton *btnAddLiquidityPrognose = nullptr, *btnRemoveLiquidityPrognose = nullptr;
    QPushButton *BtnUp = nullptr, *BtnDown = nullptr;
    // Norvane Online
    QLabel* lblEmailSet = nullptr;
    QCheckBox *chkNorvaneTresselWebshop = nullptr, *chkUpdateCustomerData = nullptr;
    QComboBox* cmbWeight = nullptr;
    QLineEdit* txtDebGrp = nullptr;
    QTableWidget* isgWebshopBookingAlt = nullptr;
    // Udskriv
    QGroupBox* grpDesign = nullptr;
    std::array<QComboBox*, 12> cmbDesign{}; // in the order of StdDesignNoegler()
    QCheckBox* chkOverrideDesign = nullptr;
    // Brugerfelter
    QGroupBox *grpExKar = nullptr, *grpExBilag = nullptr;
    std::array<QLineEdit*, 4> txtEx{};
    std::array<QLineEdit*, 6> txtFakEx{};
    std::array<QComboBox*, 6> cmbKarFelter{};
    QCheckBox* chkOverrideBrugerfelter = nullptr;

    QPushButton* btnOK = nullptr;
    QPushButton* btnAnnuller = nullptr;

    // The VAT codes as edited in the dialog.
    Momskoder& moms() { return m_moms; }
    bool teksterAendret() const { return m_teksterAendret; }

signals:
    // After a confirmed close, for the main window's views.
    void momsSlaaetTilFra(bool ingenMoms);
    void afstemningskontiAendret();
    void likviditetskontiAendret();
    void standardteksterIBrug(bool iBrug);

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void opretGenerelt();
    void opretFasteKonti();
    void opretMoms();
    void opretTekster();
    void opretPostering();
    void opretFirma();
    void opretLikviditet();
    void opretOnline();
    void opretUdskriv();
    void opretBrugerfelter();
    void visMoms();
    void lwMomsChange();
    void visAfgift(bool ny);
    void fjernMoms();
    void opdaterListeKnapper();
    void flyt(QTreeWidget* liste, int retning);
    void fjernSamlekonto(QTreeWidget* liste, bool debitor);
    void txtAntalTeksterChange();
    void vaelgTekstKonto(int raekke);
    void vaelgWebshopKonto(int raekke);
    void lblStiWrapText();
    bool tjekKontoFelt(QLineEdit* felt, const QString& navn, quint8 maske, QStringList& fejl) const;
    void gemKontroller(RegnskabsEgenskaber& e) const;

    TRegnskab& m_regnskab;
    Kontoplan& m_kontoplan; // the set's chart
    Momskoder m_moms;
    QString m_bilagsNrVedVisning, m_sidsteFakturaVedVisning, m_adgangskodeVedVisning;
    bool m_adgangskodeLaest = false;
    bool m_navnAendret = false;
    bool m_teksterAendret = false;
    bool m_afstemAendret = false;
    bool m_likviditetAendret = false;
    bool m_fylder = false;
};

// Shows the properties of the set modally, on page side (0 "Generelt", 1 "Faste konti", ...);
// true when confirmed. The main window's "Egenskaber" command calls this.
// bilagsnummerserier shows the voucher-number series (the button on the page "Postering").
bool VisEgenskaber(QWidget* parent, TRegnskab& regnskab, int side = 0, ErstatIKladdeFn erstatIKladde = {},
                   std::function<void()> bilagsnummerserier = {});

} // namespace kvist
