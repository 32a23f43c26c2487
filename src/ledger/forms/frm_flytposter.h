#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace kvist {

class BeskedSvarer;

// The sender card of a move: number, name, debtor and creditor numbers (empty when none).
struct FlytKort {
    QString nr, navn, debNr, kredNr;
};

// "Flyt poster og bilag": moves a card's debtor and creditor postings and documents to another
// card, in the open set and on request in earlier years, and optionally merges the card fields.
class TfrmFlytPoster : public QDialog {
    Q_OBJECT
public:
    // The card picker: debtor mode or creditor mode, starting at a card number; on OK the chosen
    // card's fields (0 number, 1 name, 19 debtor number, 20 creditor number ...) and true.
    using VaelgKortFn = std::function<bool(bool debitor, const QString& fra, QStringList& felter)>;
    // The earlier years' folders, nearest first. Unset: found by the open set's stamps in the data
    // folder.
    using TidligereMapperFn = std::function<QStringList()>;

    TfrmFlytPoster(const FlytKort& afsender, const QString& mappe, QStringList& kortListe, VaelgKortFn vaelgKort,
                   TidligereMapperFn tidligereMapper, QWidget* parent = nullptr);

    void SaetSvarer(BeskedSvarer& svarer) { m_svarer = &svarer; }
    // The receiver as the picker gave it; the sender itself is refused with a message.
    void SaetModtager(const QStringList& felter);

    QLabel* lblNr = nullptr;
    QLabel* lblNavn = nullptr;
    QLabel* lblDebKonto = nullptr;
    QLabel* lblKredKonto = nullptr;
    QLabel* lblNrTil = nullptr;
    QLabel* lblNavnTil = nullptr;
    QLabel* lblTilDebKonto = nullptr;
    QLabel* lblTilKredKonto = nullptr;
    QCheckBox* chkDeb = nullptr;
    QCheckBox* chkKred = nullptr;
    QCheckBox* chkTidlAar = nullptr;
    QCheckBox* chkOpdKort = nullptr;
    QPushButton* btnVaelg = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAnnuller = nullptr;

protected:
    void done(int r) override;

private:
    void btnVaelgClick();
    void MovePostings();
    BeskedSvarer& svarer() const;
    // True, after telling the user, when the card (number, debtor and creditor number) is the sender.
    bool modtagerErAfsender(const QString& nr, const QString& deb, const QString& kred) const;

    QString m_mappe;
    QStringList& m_kortListe;
    VaelgKortFn m_vaelgKort;
    TidligereMapperFn m_tidligereMapper;
    BeskedSvarer* m_svarer = nullptr;
};

} // namespace kvist
