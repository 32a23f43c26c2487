#pragma once

#include <QDialog>
#include <array>

#include "shell/search_fields.h"

class QListWidget;
class QPushButton;
class QTabWidget;

namespace kvist {

// The search-field dialog "Vilkår til søgning": one tab per kind of record with a check list of its
// fields. The main window makes it once and keeps it, so the choices last for the run; every start
// begins with all fields chosen. The searches of the list pages read the masks each time they run.
class TfrmSearchConstraints : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSearchConstraints(QWidget* parent = nullptr);

    // Opens on the tab of the page (documents, cards, items, cases, activities); on any other page
    // on the tab shown last. Modal.
    int VisForSide(int side);

    // The mask of a check list over its field list: bit n for every ticked entry whose number is n.
    static qint64 Feltmaske(const std::vector<TSoegefelt>& felter, const QListWidget* liste);
    qint64 KartotekMaske() const { return m_vilkaar.Maske(sfKartotek); }
    qint64 VarerMaske() const { return m_vilkaar.Maske(sfVarer); }
    qint64 SagerMaske() const { return m_vilkaar.Maske(sfSager); }
    qint64 AktiviteterMaske() const { return m_vilkaar.Maske(sfAktiviteter); }
    const TSoegeVilkaar& Vilkaar() const { return m_vilkaar; }
    // The document search reads the two document tabs entry by entry.
    const std::vector<TSoegefelt>& BilagHeaderFelter() const { return SoegeFelter(sfBilagHeader); }
    const std::vector<TSoegefelt>& BilagLinjeFelter() const { return SoegeFelter(sfBilagLinjer); }
    QListWidget* chkLBFakturaStr() const { return m_lister[sfBilagHeader]; }
    QListWidget* chkLBFakturaVarer() const { return m_lister[sfBilagLinjer]; }

    QListWidget* Tjekliste(int fane) const { return m_lister.at(size_t(fane)); }
    QTabWidget* pcSearchConstraints = nullptr;
    QPushButton* BtnCheckAll = nullptr;
    QPushButton* BtnOK = nullptr;

    // "Vælg alt" on the tab shown: every entry gets that tab's next value, which then turns over.
    void BtnCheckAllClick();

private:
    void visValg(int fane);

    TSoegeVilkaar m_vilkaar;
    std::array<QListWidget*, AntalSoegeFaner> m_lister{};
};

} // namespace kvist
