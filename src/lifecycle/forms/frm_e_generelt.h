#pragma once

#include "lifecycle/forms/frm_e_fane.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kvist {

// "Generelt": the set's name and period, where and when it was made, posted and backed up, its
// password and its folder for automatic backups.
class TfrmEGenerelt : public TfrmEFane {
    Q_OBJECT
public:
    TfrmEGenerelt(QTabWidget* pagE, TfrmEFaelles& faelles);

    void Indlaes(const RegnskabsEgenskaber& e, const RegnskabsTilstand& t) override;
    void Gem(RegnskabsEgenskaber& e) const override;
    QWidget* FejlFelt(const EgenskabsFejl& f) override;

    // The name was typed in since the tab was filled.
    bool NavnAendret() const { return m_navnAendret; }
    double Start() const;
    // A password changed since the tab was filled is asked for again; typed twice alike it goes
    // into the set's control file, else it is put back.
    // True when the new password was confirmed and written to the control file.
    // A new password typed is asked for again before anything is written: true when it was typed
    // alike (the caller writes it with the properties, then AdgangskodeGemt); otherwise it is
    // told, the field holds the old password again and false is given. No change: false.
    bool SpoergNyAdgangskode();
    void AdgangskodeGemt();
    QString Adgangskode() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The folder is cut at lblSti's width and goes on in lblStiWrap.
    void lblStiWrapText();

    QLineEdit* txtNavn = nullptr;
    QDateEdit* dtpStart = nullptr;
    QDateEdit* dtpSlut = nullptr;
    QLabel *lblOprettet = nullptr, *lblSidsteBF = nullptr, *lblSti = nullptr, *lblStiWrap = nullptr;
    QLabel *lblFoerstedato = nullptr, *lblSidsteDato = nullptr, *lblPoster = nullptr, *lblSidsteBU = nullptr;
    QLineEdit* txtAdgangskode = nullptr;
    QLineEdit* txtBackupPath = nullptr;
    QPushButton* btnSelectBackupPath = nullptr;

    QString m_adgangskodeVedVisning;
    bool m_navnAendret = false;
    bool m_fylder = false;
};

} // namespace kvist
