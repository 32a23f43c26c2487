#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

#include "cases_calendar/case_lists.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace kvist {

class TDokumentliste;
class TKontaktliste;

// What the case dialogs work on: the open set's case lists and folder, and what they tell the
// window.
struct TSagsKontekst {
    SagLister* Sager = nullptr;
    QString Mappe; // the set folder
    // The set has a linked next year: new and changed cases are not carried over (the user is told).
    bool NytAarTilknyttet = false;
    // The case list has changes to be written at the next idle moment.
    std::function<void()> SagerAendret;
    // The group a new case starts in (the group chosen on the cases page); empty: none.
    QString ForvalgtGruppe;
    // The name of the card with that debtor number; unset or empty: no name shown.
    std::function<QString(const QString& debitor)> Debitornavn;
};

// The case editor: number, name, group, customer, notes and the totals read-only. Contacts and
// attached documents are kept as they are stored.
class TfrmSag : public QDialog {
    Q_OBJECT
public:
    // index: the line of SagListe edited, -1 for a new case.
    TfrmSag(TSagsKontekst& kontekst, int index, QWidget* parent = nullptr);
    ~TfrmSag() override;

    QLineEdit* txtNr = nullptr;
    QLineEdit* txtNavn = nullptr;
    QComboBox* cmbGruppe = nullptr;
    QLineEdit* txtDebitor = nullptr;
    QLabel* txbDebitor = nullptr;
    QLabel *lblDebet = nullptr, *lblKredit = nullptr, *lblSaldo = nullptr, *lblProcent = nullptr;
    QLabel *lblDebIalt = nullptr, *lblKredIalt = nullptr, *lblSaldoIalt = nullptr, *lblProcentIalt = nullptr;
    QTabWidget* pagSag = nullptr;
    QPlainTextEdit* memNoter = nullptr;
    QPushButton* btnDebitor = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAnnuller = nullptr;

    // The case line built from the fields (after OK).
    QString Linje() const;
    // The contacts and the attached documents; the documents field the case was opened with.
    TKontaktliste* Kontaktliste() const { return m_kontakter; }
    TDokumentliste* Dokumentliste() const { return m_dok; }
    QString GemteDokumenter() const { return m_felter.value(10); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void btnOKClick();
    void visDebitornavn();

    TSagsKontekst& m_k;
    int m_index = -1;
    bool m_redigerer = false; // an existing case
    bool m_vist = false;
    qint64 m_foerNr = 0;  // the number it was opened with
    qint64 m_nr = 0;      // the number OK accepted
    QStringList m_felter; // the stored line, padded to 13 fields
    TKontaktliste* m_kontakter = nullptr;
    TDokumentliste* m_dok = nullptr;
};

// Creates (index -1) or edits a case (RedigerSag): tells about a linked next year first, shows the
// editor, and after OK creates a new group typed in, stores the line sorted by number and flags
// the list changed. True on OK, with the case's number in nr when given.
bool RedigerSag(QWidget* parent, TSagsKontekst& kontekst, int index, QString* nr = nullptr);

} // namespace kvist
