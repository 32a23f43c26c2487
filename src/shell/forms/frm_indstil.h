#pragma once

#include <QDialog>
#include <QMap>
#include <QStringList>
#include <memory>

#include "platform/settings.h"
#include "platform/settings_check.h"

class QPushButton;
class QTabWidget;

namespace kvist {

class RegnskabsEgenskaber;
class TRegIni;
class TfrmIndstilBilag;
class TfrmIndstilBrugerfelter;
class TfrmIndstilData;
class TfrmIndstilEfaktura;
class TfrmIndstilEmail;
class TfrmIndstilFane;
class TfrmIndstilGenerelt;
class TfrmIndstilKalender;
class TfrmIndstilKassekladde;
class TfrmIndstilRykker;
class TfrmIndstilUdskriv;
class TfrmIndstilValuta;
class TfrmIndstilVarer;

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

// The settings dialog: the program-wide preferences of the user, in twelve tabs, each its own
// class. One object lives for the whole run; its controls hold the settings in force. OK checks the
// input (the first fault is shown and its field gets the focus) and writes every key to the
// settings section "Start"; Cancel restores the controls from the settings.
class TfrmIndstil : public QDialog {
    Q_OBJECT
public:
    // lager keeps the FTP and mail passwords; nullptr uses the e-invoice delivery's store.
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
    // The currency table was written by another part of the program (a rate kept when it was
    // asked for): the tab reads it again, so OK does not write the old table over it.
    void ValutaerAendret();
    // The properties of the set open in the main window (nullptr while none is open): the window
    // points the dialog at its set when it opens one and away when it closes it, and the controls
    // take over its choices at once (OvertagRegnskabetsValg).
    void SaetAabentRegnskab(const RegnskabsEgenskaber* egenskaber);

    // The FTP password in force (from the keyring, or typed this session when none answers).
    QString FtpAdgangskode() const;

    bool SprogAendret = false;
    bool NyDatamappeGenstart = false;
    bool KunKladdelayout = false;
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
    IndstillingsVaerdier vaerdierFraKontroller() const;
    std::vector<Indstilling> katalog() const;
    bool tjekOgLuk(); // validation on OK; false keeps the dialog open
    void fokuser(IndstillingFelt felt);
    void visFoersteGang(bool kunLayout);

    TRegIni& regIni() const;
    TAdgangskodeLager& lager() const;

    TAdgangskodeLager* m_lager = nullptr;
    const RegnskabsEgenskaber* m_regnskab = nullptr; // the open set's properties, nullptr: none
    TIndstilAendringer m_aendringer;

    QTabWidget* pagIndstil = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAnnuller = nullptr;
    TfrmIndstilGenerelt* m_generelt = nullptr;
    TfrmIndstilKassekladde* m_kassekladde = nullptr;
    TfrmIndstilData* m_data = nullptr;
    TfrmIndstilBrugerfelter* m_brugerfelter = nullptr;
    TfrmIndstilUdskriv* m_udskriv = nullptr;
    TfrmIndstilVarer* m_varer = nullptr;
    TfrmIndstilValuta* m_valuta = nullptr;
    TfrmIndstilKalender* m_kalender = nullptr;
    TfrmIndstilEfaktura* m_efaktura = nullptr;
    TfrmIndstilEmail* m_email = nullptr;
    // The FTP and mail passwords as they were read: OK stores (and tells about) only a changed one.
    QString m_ftpKodeIndlaest, m_smtpKodeIndlaest;
    TfrmIndstilBilag* m_bilag = nullptr;
    TfrmIndstilRykker* m_rykker = nullptr;
    std::vector<TfrmIndstilFane*> m_faner; // in tab order
};

// The one settings dialog of the program, created on first use with the main window as parent.
TfrmIndstil& frmIndstil(QWidget* parent = nullptr);
// The settings dialog when it has been created, else nullptr.
TfrmIndstil* frmIndstilHvisOprettet();

// Shows the settings dialog modally (foersteGang: the first-run mode that asks only for the
// journal layout) and gives what changed. True when closed with OK.
bool VisIndstillinger(QWidget* parent, bool foersteGang, TIndstilAendringer* aendringer = nullptr);

} // namespace kvist
