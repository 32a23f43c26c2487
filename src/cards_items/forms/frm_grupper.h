#pragma once

#include <QDialog>
#include <QString>

#include "cards_items/card_groups.h"

class QListWidget;
class QPushButton;

namespace kvist {

// The group chooser: the debtor or creditor groups of the set by name; Enter, a double click or
// OK choose the selected one.
class TfrmGrupper : public QDialog {
    Q_OBJECT
public:
    TfrmGrupper(const TKortgrupper& grupper, int art, const QString& valgt, QWidget* parent = nullptr);
    QString Valgt() const;

    QListWidget* lstGrupper = nullptr;
    QPushButton* btnOK = nullptr;
};

// Runs the chooser for debtor (GruppeDebitor) or creditor (GruppeKreditor) groups; true and the
// chosen name in navn when the user confirmed a group.
bool VaelgGruppe(QWidget* parent, const TKortgrupper& grupper, int art, QString& navn);

} // namespace kvist
