#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "cards_items/card_groups.h"

class QListWidget;
class QPushButton;

namespace kvist {

// The group chooser of a kind (0 debtor, 1 creditor, 2 general groups): "&Ny..." and
// "&Egenskaber" run the group editor through rediger (name, kind, edit flag; true on OK) and are
// hidden without it. Enter, a double click or OK choose the selected group; Alt+Enter opens it.
class TfrmGrupper : public QDialog {
    Q_OBJECT
public:
    using Rediger = std::function<bool(const QString& navn, int art, bool redigerer)>;
    TfrmGrupper(const TKortgrupper& grupper, int art, const QString& valgt, Rediger rediger = {},
                QWidget* parent = nullptr);
    QString Valgt() const;

    QListWidget* lstGrupper = nullptr;
    QPushButton *btnOK = nullptr, *btnAnnuller = nullptr, *btnNy = nullptr, *btnEgenskaber = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void fyldListe(const QString& valgt);
    void opdaterKnapper();
    void egenskaber();

    const TKortgrupper& m_grupper;
    int m_art;
    Rediger m_rediger;
};

// Runs the chooser; true and the chosen name in navn when the user confirmed a group.
bool VaelgGruppe(QWidget* parent, const TKortgrupper& grupper, int art, QString& navn,
                 const TfrmGrupper::Rediger& rediger = {});

} // namespace kvist
