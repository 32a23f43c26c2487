#pragma once

#include <QDialog>
#include <QMap>
#include <QStringList>
#include <memory>

#include "platform/settings.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace kvist {

class RegnskabsEgenskaber;
class TRegIni;

// What a closing with OK changed, for the main window to apply.
struct TIndstilAendringer {
    bool ok = false; // closed with OK (else nothing below is set)
    bool kladdelayoutAendret = false;
    int gammelKladdelayout = 2, nyKladdelayout = 2;
    bool farveskemaAendret = false;
    int farveskema = 1;
    bool autoStdTeksterAendret = false;
    bool kalenderTimerAendret = false;
    int kalFraKl = 8, kalTilKl = 20;
    bool alarmStartAendret = false;
    int gammelAlarmStart = 2, nyAlarmStart = 2;
    bool datamappeFlyttet = false; // the data moved; the program's folders point at the new one
    QString gammelDatamappe, nyDatamappe;
    bool nyDatamappeGenstart = false; // the program must end; the new folder is used at next start
};

// The settings dialog: the program-wide preferences of the user, in twelve tabs. One object lives
// for the whole run; its controls hold the settings in force, and other windows read them. OK
// checks the input and writes every key to the settings section "Start"; Cancel restores the
// controls from the settings.
class TfrmIndstil : public QDialog {
    Q_OBJECT
public:
    // lager keeps the FTP password; nullptr uses the desktop's keyring.
    explicit TfrmIndstil(QWidget* parent = nullptr, TAdgangskodeLager* lager = nullptr);
    ~TfrmIndstil() override;

    // Shows the dialog modally (first-run mode: only the journal layout) and gives what changed.
    // The signals below are sent as well, before this returns.
    TIndstilAendringer Vis(bool foersteGang = false);

    // Posting mode 0, 1 or 2 of the ticked button; 0 when none is ticked.
    int HentKladdelayout() const;
    // The card field copied into document user field n (1..6); -1 for none.
    int DatabladFelt(int n) const;

    void IndlaesIndstillinger();
    void GemIndstillinger();
    void IndlaesSortering();
    void GemSortering();
    void UdfyldDesignlister();
    void VaelgStandardDesigns();
    void UdfyldFakturafeltlister();
    void OpdaterForsendelsesformer();
    void VisForsendelsesfelter();
    void VisTimeoutFelt();

    // The open set's own choices where the set overrides the program's ("Overstyr generelle
    // felter" of its properties): its default designs, by name; its user-field names and the card
    // field copied into each document field, by index. Each does nothing when no set is open or
    // the set does not override. OverstyrBrugerfelter then rebuilds the e-invoice field lists.
    void OverstyrDesigns();
    void OverstyrBrugerfelter();
    // The design group and the two user-field groups are off, with every control in them, while
    // the open set overrides them.
    void SaetOverstyredeGrupperAktive();
    // After the open set's properties changed, or a set was opened or closed: the controls show
    // the settings in force again, with the set's own choices where it overrides them.
    void OvertagRegnskabetsValg();
    // The properties of the set open in the main window (nullptr while none is open): the window
    // points the dialog at its set when it opens one and away when it closes it, and the controls
    // take over its choices at once (OvertagRegnskabetsValg).
    void SaetAabentRegnskab(const RegnskabsEgenskaber* egenskaber);

    // The FTP password in force (from the keyring, or typed this session when none answers).
    QString FtpAdgangskode() const;

    bool SprogAendret = false;
    bool NyDatamappeGenstart = false;
    bool KunKladdelayout = false;
    QStringList EmailTekster;
    int BilagSortIndex = 0, KartotekSortIndex = 0, VarekartotekSortIndex = 0, SagSortIndex = 0,
        AktivitetSortIndex = 0;
    bool BilagSortDirection = false, KartotekSortDirection = false, VarekartotekSortDirection = false,
         SagSortDirection = false, AktivitetSortDirection = false;

signals:
    // The posting mode changed on OK: the main window puts the open journal into the new mode
    // (AnvendKladdelayout) and sets up its grid columns again.
    void kladdelayoutAendret(int gammel, int ny);
    // The colour scheme changed on OK.
    void farveskemaAendret(int skema);
    // "Vis standardtekster automatisk" changed on OK.
    void autoStdTeksterAendret(bool automatisk);
    // The data were moved to another folder (the program's folders already point there).
    void datamappeFlyttet(const QString& gammel, const QString& ny);
    // A new data folder was accepted without moving: the main window offers to save the journal
    // and the budget and ends the program.
    void genstartKraevet();

public:
    void done(int resultat) override;

private:
    void opbyg();
    QWidget* fanebladGenerelt();
    QWidget* fanebladKassekladde();
    QWidget* fanebladData();
    QWidget* fanebladBrugerfelter();
    QWidget* fanebladUdskriv();
    QWidget* fanebladVarer();
    QWidget* fanebladValuta();
    QWidget* fanebladKalender();
    QWidget* fanebladEfaktura();
    QWidget* fanebladEmail();
    QWidget* fanebladBilag();
    QWidget* fanebladRykker();
    void bind(const char* noegle, QWidget* kontrol);
    IndstillingsVaerdier vaerdierFraKontroller() const;
    void visVaerdier(const IndstillingsVaerdier& v);
    std::vector<Indstilling> katalog() const;
    bool tjekOgLuk(); // validation on OK; false keeps the dialog open
    void vaelgDatamappe();
    void visFoersteGang(bool kunLayout);
    void indlaesFeltmapning();

    TRegIni& regIni() const;

    std::unique_ptr<TAdgangskodeLager> m_egetLager;
    TAdgangskodeLager* m_lager = nullptr;
    const RegnskabsEgenskaber* m_regnskab = nullptr; // the open set's properties, nullptr: none
    QString m_sessionsKode; // the password typed when no keyring answers
    bool m_noeglringSvarer = true;
    TIndstilAendringer m_aendringer;
    std::vector<std::pair<QString, QWidget*>> m_bindinger;

public:
    // Controls other windows read.
    QTabWidget* pagIndstil = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAnnuller = nullptr;
    QCheckBox *chkVisValg, *chkShowVersionAtOpenAccount, *chkGlimtvis, *chkAutoBU, *chkKeepSorting;
    QSpinBox* updBUDage;
    QLabel* lblBUDage;
    QComboBox* cmbFarveskema;
    QWidget* panLayout;
    QRadioButton *RadioButton1, *RadioButton2;
    QRadioButton *optAfstem, *optDrift, *optDebetKredit;
    QButtonGroup* grpKladdelayout;
    QGroupBox *grpBeloeb, *grpDataudfyldelse;
    QLabel* lblLayout;
    QCheckBox *chkTjekUdskriv, *chkMomsKol, *chkFakturaKol, *chkSagKol, *chkGentagBilagNr, *chkGentagAfstem,
        *chkDatoSidstePost, *chkAutoStdTekster, *chkDebKredMenu, *chkOverskrivTekst;
    QLineEdit *txtMaxMail, *txtEmailMappe, *txtDataMappe, *txtEksportMappe;
    QPushButton *btnEmailSti, *btnDataMappe, *btnEksportmappe;
    QCheckBox *chkFlytData, *chkEetBeloebsfelt;
    QLineEdit* txtEx[4];
    QLineEdit* txtFakEx[6];
    QComboBox* cmbKarFelter[6];
    QGroupBox *grpKartotek, *grpBilag, *grpStandarddesign;
    QComboBox* cmbDesign[12];
    QCheckBox *chkFlerePriser, *chkLagerstyring;
    QComboBox* cmbBasisValuta;
    QComboBox *cmbFraKl, *cmbTilKl, *cmbAlarm;
    QLineEdit* txtAlarmLyd;
    QPushButton* btnAlarmLyd;
    QCheckBox* chkAlarmVisDag;
    QComboBox *cmbRekv, *cmbDeresRef, *cmbCVR, *cmbEAN, *cmbInternKonto;
    QComboBox *cmbVANS, *cmbSendeMaade;
    QLabel* lblSendeMaade;
    QWidget *PanAndenFtp, *PanEmailAddress, *PanManualInfo, *panTimeout;
    QLineEdit *txtFTPServer, *txtFTPPort, *txtVANSkonto, *txtFTPPassword, *txtEmailAddress;
    QSpinBox* updFtpTimeout;
    QCheckBox* chkAutoEmail;
    QCheckBox *chkWarnVarer, *chkWarnBooking, *chkWarnDebitorBalance, *chkWarnStock;
    QSpinBox *updRykkerDage, *updPaamin, *updRyk1, *updRyk2, *updInkasso;
    QCheckBox* chkReminderOriginalPDF;
};

// The one settings dialog of the program, created on first use with the main window as parent.
TfrmIndstil& frmIndstil(QWidget* parent = nullptr);
// The settings dialog when it has been created, else nullptr.
TfrmIndstil* frmIndstilHvisOprettet();

// Shows the settings dialog modally (foersteGang: the first-run mode that asks only for the
// journal layout) and gives what changed. True when closed with OK.
bool VisIndstillinger(QWidget* parent, bool foersteGang, TIndstilAendringer* aendringer = nullptr);

} // namespace kvist
