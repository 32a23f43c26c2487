#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "foundation/krog.h"
#include "ledger/page_info_line.h"

class QLabel;
class QMenu;
class QTreeWidget;

namespace kvist {

// The reconciliation accounts above the journal grid ("panAfstem"): a title bar with "Luk" and the
// list "lwAfstem" of name, number, balance, the journal's change and the balance after posting.
class TAfstemPanel : public QWidget {
    Q_OBJECT
public:
    explicit TAfstemPanel(QWidget* parent = nullptr);

    QTreeWidget* Liste() const { return m_liste; }
    // The account number of the one selected row; 0 with none or several.
    qint64 ValgtKonto() const;
    // Whether the list has the focus (its key hint then names the account card's key).
    bool ListeHarFokus() const;
    // One row per account with its balance; change and new balance empty until computed. An
    // account whose balance could not be found shows no balance and no new balance; its fault
    // stands under the list ("lblAfstemFejl") and as the row's tip.
    void VisKonti(const std::vector<AfstemningsPost>& poster);
    // The changes (in the order of the accounts shown) and the balances after posting.
    void VisBevaegelser(const std::vector<qint64>& bevaegelser);

    // The list's pop-up menu "popAfstem" (right click, the menu key, Shift+F10): "Kontokort" for the
    // selected account; without a selected row it has nothing to offer and stays closed.
    QMenu* Menu() const { return m_popAfstem; }
    // Opens the account card of the account number; the menu entry is hidden without it.
    Krog<void(qint64)> VisKontokort;
    // Makes the menu's entries fit the selection and opens it at pos (list viewport coordinates).
    void AabnMenu(const QPoint& pos);

    // The panel's height: the one given until it has been laid out shown, then the one the user
    // left it at with the splitter under it. Kept with the window's layout.
    int Hoejde() const { return m_hoejde; }
    void SaetHoejde(int hoejde);
    QSize sizeHint() const override;

signals:
    // "Luk" was clicked; the panel has hidden itself.
    void lukket();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void visAltHelt();

    QTreeWidget* m_liste;
    QLabel* m_fejl;
    QMenu* m_popAfstem;
    int m_hoejde = 120;
};

} // namespace kvist
