#pragma once

#include <QWidget>
#include <functional>
#include <optional>

class QAction;
class QPushButton;
class QTreeWidget;

namespace kvist {

class BeskedSvarer;

// The contact cards of a case or an activity: one row per card number with the card's name, phone
// and e-mail, added from the card picker (the same card may come twice), removed after a question,
// opened in the card editor, printed as a list, and mailed through the e-mail window.
class TKontaktliste : public QWidget {
    Q_OBJECT
public:
    TKontaktliste(std::function<BeskedSvarer&()> svarer, QWidget* parent = nullptr);

    // The card to add (the card picker of every card unless set): its line, nothing when cancelled.
    std::function<std::optional<QString>()> VaelgKort;
    // The card line of a card number (the open set's cards unless set); empty when unknown.
    std::function<QString(const QString& nr)> KortLinje;

    // Fills the list from a contacts field (a comma-text list of card numbers).
    void Indlaes(const QString& felt);
    // The contacts field of the list.
    QString Felt() const;

    void TilfoejKontakt();
    void SletKontakt();
    void VisKort();
    void Udskriv();
    // "E-mail...": the e-mail window for the selected contacts.
    void Email();

    QTreeWidget* Liste() const { return lwKontakt; }
    QAction* actTilfoej = nullptr;
    QAction* actSlet = nullptr;
    QAction* actEgenskaber = nullptr;
    QAction* actUdskrivKontakter = nullptr;
    QAction* actEmail = nullptr;

private:
    void tilfoejRaekke(const QString& kortLinje, const QString& nr);
    void opdaterHandlinger();
    QString kortLinje(const QString& nr) const;

    std::function<BeskedSvarer&()> m_svarer;
    QTreeWidget* lwKontakt = nullptr;
};

} // namespace kvist
