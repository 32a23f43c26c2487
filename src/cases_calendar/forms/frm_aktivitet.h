#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "cases_calendar/case_lists.h"
#include "sets/set_step.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace kvist {

class TDokumentliste;
class TKontaktliste;

// An item chosen for an activity: its number, the text of its bar and its unit of measure.
struct TAktivitetsvare {
    QString Nr, Beskrivelse, Enhed;
};

// What the activity editor works on: the open set's activity lists and folder, and what it asks
// the window.
struct TAktivitetsKontekst {
    AktivitetLister* Aktiviteter = nullptr;
    QString Mappe;   // the set folder
    QString Stempel; // the set's creation stamp, which marks its calendar entries and reminders
    // The set has a linked next year: the user is told new and changed activities are not carried.
    bool NytAarTilknyttet = false;
    // Reminders are in use (the settings' reminder choice is not "none").
    bool PaamindelserIBrug = true;
    QStringList Typer; // the type names of the activities tree
    QString ValgtType; // the type node chosen in the tree; a new activity starts with it
    std::function<void()> AktiviteterAendret; // the list is to be written at the next idle moment
    // The names shown beside a customer's and a case's number; unset: none shown.
    std::function<QString(const QString& debitor)> Debitornavn;
    std::function<QString(const QString& sag)> Sagsnavn;
    // The item bar's text for an item number; unset or empty: none shown.
    std::function<QString(const QString& vare)> Varebeskrivelse;
    // The pickers; unset: their buttons are greyed. Empty (or none): cancelled.
    std::function<QString(const QString& start, QWidget* parent)> VaelgDebitor;
    std::function<QString(QWidget* parent)> VaelgSag;
    std::function<std::optional<TAktivitetsvare>(QWidget* parent)> VaelgVare;
};

// The activity editor: one activity of "aktivitet.dat" created, copied or changed, and its calendar
// entry and reminder kept in step with it when OK is pressed. Contacts and attached documents are
// kept as they are stored.
class TfrmAktivitet : public QDialog {
    Q_OBJECT
public:
    // index: the line of AktivitetListe copied or edited, -1 for a new activity.
    TfrmAktivitet(TAktivitetsKontekst& kontekst, int index, bool kopi, QWidget* parent = nullptr);
    ~TfrmAktivitet() override;

    // The presets of a new activity (not a copy): customer and case when not empty, start and end
    // from tid when not 0, and "Vis i kalender".
    void Forudfyld(const QString& debitor, const QString& sag, double tid, bool kalender);

    QLineEdit* txtNr = nullptr;
    QLineEdit* txtNavn = nullptr;
    QComboBox* cmbType = nullptr;
    QComboBox* cmbStatus = nullptr;
    QDateEdit* dtpFra = nullptr;
    QComboBox* cmbFraKl = nullptr;
    QDateEdit* dtpTil = nullptr;
    QComboBox* cmbTilKl = nullptr;
    QPushButton* btnStart = nullptr;
    QPushButton* btnSlut = nullptr;
    QCheckBox* chkAlarm = nullptr;
    QComboBox* cmbAlarm = nullptr;
    QCheckBox* chkKalender = nullptr;
    QCheckBox* chkFaktureres = nullptr;
    QWidget* panOrdre = nullptr;
    QCheckBox* chkOverfoert = nullptr;
    QLineEdit* txtOrdreNr = nullptr;
    QWidget* panFaktura = nullptr;
    QCheckBox* chkFaktureret = nullptr;
    QLineEdit* txtFakturanr = nullptr;
    QComboBox* cmbPrisType = nullptr;
    QPushButton* btnVare = nullptr;
    QLineEdit* txtVare = nullptr;
    QLabel* txbVare = nullptr;
    QPushButton* btnDebitor = nullptr;
    QLineEdit* txtDebitor = nullptr;
    QLabel* txbDebitor = nullptr;
    QPushButton* btnSag = nullptr;
    QLineEdit* txtSag = nullptr;
    QLabel* txbSag = nullptr;
    QTabWidget* pagAktivitet = nullptr;
    QPlainTextEdit* memNoter = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAnnuller = nullptr;

    // The start and end as the fields hold them (day count with time).
    double Start() const;
    double Slut() const;
    // The activity line built from the fields (after OK).
    QString Linje() const;
    // The contacts and the attached documents; the documents field of the line opened.
    TKontaktliste* Kontaktliste() const { return m_kontakter; }
    TDokumentliste* Dokumentliste() const { return m_dok; }
    QString GemteDokumenter() const { return m_felter.value(15); }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void opretFelter();
    void lagLayout();
    void fyld(bool fraLinje);
    void forbind();
    void btnOKClick();
    // The calendar entry and the reminder with the set's files as this OK leaves them, as one step.
    bool opdaterKalenderOgAlarm(std::vector<TSkridtfil> saetfiler);
    void holdSlutEfterStart();
    void saetTid(QComboBox* kl, double tid);
    void visNavne();
    void fakturerbarSkiftet();

    TAktivitetsKontekst& m_k;
    int m_index = -1;
    bool m_kopi = false;
    bool m_redigerer = false; // an existing activity (not a copy)
    bool m_vist = false;
    QStringList m_felter; // the line opened, padded to 16 fields
    TKontaktliste* m_kontakter = nullptr;
    TDokumentliste* m_dok = nullptr;
    // An edited activity as it was opened.
    qint64 m_foerNr = 0;
    double m_foerStart = 0, m_foerSlut = 0;
    qint64 m_foerMinutter = 0;
    bool m_varIKalender = false, m_havdeAlarm = false;
    // What changed since the dialog was shown.
    bool m_tiderAendret = false, m_navnAendret = false, m_alarmKlikket = false;
    qint64 m_nr = 0; // the number OK accepted
};

// Creates (index -1), copies (kopi) or edits the activity at index of AktivitetListe
// (RedigerAktivitet): tells about a linked next year first, shows the editor with the presets of a
// new activity, and after OK stores the line sorted by number and flags the list changed. True on
// OK; the stored line in linje when given.
bool RedigerAktivitet(QWidget* parent, TAktivitetsKontekst& kontekst, int index, const QString& debitor,
                      const QString& sag, bool kopi, bool kalender, double tid, QString* linje = nullptr);

} // namespace kvist
