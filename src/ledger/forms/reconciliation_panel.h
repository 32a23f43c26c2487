#pragma once

#include <QWidget>
#include <vector>

#include "ledger/page_info_line.h"

class QTreeWidget;

namespace kvist {

// The reconciliation accounts above the journal grid ("panAfstem"): a title bar with "Luk" and the
// list "lwAfstem" of name, number, balance, the journal's change and the balance after posting.
class TAfstemPanel : public QWidget {
    Q_OBJECT
public:
    explicit TAfstemPanel(QWidget* parent = nullptr);

    QTreeWidget* Liste() const { return m_liste; }
    // One row per account with its balance; change and new balance empty until computed.
    void VisKonti(const std::vector<AfstemningsPost>& poster);
    // The changes (in the order of the accounts shown) and the balances after posting.
    void VisBevaegelser(const std::vector<qint64>& bevaegelser);

signals:
    // "Luk" was clicked; the panel has hidden itself.
    void lukket();

private:
    QTreeWidget* m_liste;
};

} // namespace kvist
