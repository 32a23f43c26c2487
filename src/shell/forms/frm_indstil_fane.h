#pragma once

#include <QString>
#include <QWidget>
#include <initializer_list>
#include <vector>

#include "platform/settings.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace kvist {

// One tab of the settings dialog: its controls, each bound to a key of the settings section
// "Start", filled from the stored values and put back into them on OK.
class TfrmIndstilFane : public QWidget {
    Q_OBJECT
public:
    explicit TfrmIndstilFane(const char* navn);

    // Shows the stored values in the bound controls; a tab fills what it shows otherwise itself.
    virtual void Indlaes(const IndstillingsVaerdier& v);
    // The bound controls' values: a check box "0" or "1", a spin box its number, a list its item
    // index (or its text, see bind), a line edit its text.
    virtual void Gem(IndstillingsVaerdier& v) const;

protected:
    struct Binding {
        QString noegle;
        QWidget* kontrol;
        bool tekstVaerdi;  // a list whose value is the text of its item
        bool selvIndlaest; // Indlaes leaves it to the tab
    };
    void bind(const char* noegle, QWidget* kontrol, bool tekstVaerdi = false, bool selvIndlaest = false);

    std::vector<Binding> m_bindinger;
};

// Control helpers of the tabs.
namespace indstil {

QCheckBox* afkryds(const char* navn, const QString& tekst);
QSpinBox* opNed(const char* navn);
// A read-only folder edit whose hint always shows its whole text.
QLineEdit* mappeFelt(const char* navn);
// The widgets side by side; the first that takes the focus takes it for the row (a form label's
// access key reaches it).
QWidget* raekke(std::initializer_list<QWidget*> ws);
// Selects the item; an index outside the list selects none.
void saetCombo(QComboBox* c, qint64 indeks);

} // namespace indstil

} // namespace kvist
