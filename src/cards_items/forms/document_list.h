#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "cards_items/card_documents.h"

class QAction;
class QPushButton;
class QTreeWidget;

namespace kvist {

class BeskedSvarer;

// The list of a record's attached documents, as the card, case and activity editors show it: the
// documents by name with their type, opened, added (a copy into the data folder's "Dokumenter"),
// renamed in place and deleted; the buttons beside the list share the list's commands.
class TDokumentliste : public QWidget {
    Q_OBJECT
public:
    // svarer gives the answerer of the editor the list sits in (asked when a box is shown).
    TDokumentliste(std::function<BeskedSvarer&()> svarer, QWidget* parent = nullptr);

    // The documents folder attached files are copied into and opened from (the data folder's
    // "Dokumenter"); the file to attach (a file dialog unless set; empty: none chosen).
    QString Dokumentmappe;
    std::function<QString()> VaelgDokumentfil;
    // Opens a document's file with the desktop (unless set: the desktop's own opening).
    std::function<void(const QString&)> AabnFil;

    // Fills the list from a record's documents field: entries of an earlier data folder are
    // pointed at this folder's copies; a file that is gone is told once and its entry stays,
    // marked "(filen findes ikke)", so storing the record keeps the link.
    void Indlaes(const QString& felt);
    std::vector<TKortDokument> Dokumenter() const;
    // The documents field of the list; empty without any.
    QString Felt() const;
    // The editor was cancelled: the copies made meanwhile that the stored field does not name go.
    void FjernUgemte(const QString& gemtFelt) const;
    // Nothing can be added or deleted (the editor cannot store).
    void SaetLaast(bool laast);

    void TilfoejDokument();
    void SletDokument();
    void AabnDokument();

    QTreeWidget* Liste() const { return lwDok; }
    QAction* actOpenDoc = nullptr;
    QAction* actAddDoc = nullptr;
    QAction* actEditDoc = nullptr;
    QAction* actRemoveDoc = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnRemove = nullptr;
    QPushButton* btnProperties = nullptr;

private:
    void tilfoejRaekke(const TKortDokument& d);
    void opdaterHandlinger();

    std::function<BeskedSvarer&()> m_svarer;
    QTreeWidget* lwDok = nullptr;
    bool m_laast = false;
};

} // namespace kvist
